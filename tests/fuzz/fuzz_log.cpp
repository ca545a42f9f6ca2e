// The log file: the bytes as "Kova.log" beside the settings file. The Log table opens
// (its layout, then the file's rows), the solver logs a row on top, and the table closes
// (saved when the file was read). A saved log must open again with the same rows.
#include "support.h"

#include "platform/flexgrid.h"
#include "solver/log.h"
#include "solver/settings.h"
#include "util/settings.h"

#include <QDateTime>
#include <QStringList>

using namespace kova;

namespace {

// Every cell text, row by row.
QStringList cellTexts(const platform::FlexGrid& g) {
    QStringList texts;
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c)
            texts << g.textMatrix(r, c);
    return texts;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::initApplication();
    util::setSettingsFolder(fuzz::folder());
    solver::installLogClock([] { return QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)); });
    solver::SolverSettings.TableLog = 1;
    solver::SolverSettings.ConvergenceContinueOnFailure = 1; // no box for the row
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = solver::logFilePath();
    fuzz::writeFile(path, fuzz::bytesOf(data, size));

    QString error;
    const bool read = solver::loadLogTable(&error);
    fuzz::require(read == error.isEmpty(), "a read log or a reason");
    const int rowsRead = solver::logTable().rows();
    solver::fncSolverLog(QStringLiteral("Solver start."), 0, 0);
    fuzz::require(solver::logTable().rows() == rowsRead + 1, "one row logged on top");

    const QStringList shown = cellTexts(solver::logTable());
    const bool saved = solver::closeLogTable(&error);
    fuzz::require(saved == read, "a log is saved exactly when it was read");
    if (saved) {
        fuzz::require(solver::loadLogTable(&error), "a saved log opens again");
        fuzz::require(cellTexts(solver::logTable()) == shown,
                      "a saved log opens with the rows it was saved with");
        solver::closeLogTable(&error);
    }
    return 0;
}
