// Test helper: the messages of the Log table's rows, oldest first.
#pragma once

#include "solver/log.h"

#include <QStringList>

namespace kova::testing {

inline QStringList logMessages() {
    QStringList out;
    auto& g = kova::solver::logTable();
    for (int r = g.rows() - 1; r >= g.fixedRows(); --r)
        out << g.text(r, "Message");
    return out;
}

} // namespace kova::testing
