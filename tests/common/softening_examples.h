// The two examples with every Solid on the softening "Plane (e-Function)" law in place of
// their design curve, nothing else changed: their member texts copied, each Solid row's
// Type changed, and built into an input file.
#pragma once

#include "common/input_builder.h"

#include <QDir>
#include <QFile>
#include <QString>

namespace kova::testing {

// Builds `work`/`example`-plane.inp from examples/`example`; its path, or an empty text
// with `error` set.
inline QString planeExampleInput(const QString& work, const QString& example, QString* error) {
    const QDir from(QStringLiteral(KOVA_FIXTURES_DIR "/../../examples/") + example);
    const QString name = example + QStringLiteral("-plane");
    const QDir to(QDir(work).filePath(name));
    QDir().mkpath(to.path());
    for (const QString& f : from.entryList(QDir::Files)) {
        QFile in(from.filePath(f));
        if (!in.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("can't read ") + in.fileName();
            return {};
        }
        QString text = QString::fromUtf8(in.readAll());
        if (f == QLatin1String("Solid.txt")) {
            const int before = text.count(QStringLiteral("Design (JSCE)"));
            text.replace(QStringLiteral("Design (JSCE)"), QStringLiteral("Plane (e-Function)"));
            if (before == 0) {
                *error = QStringLiteral("no Solid row on the design curve in ") + in.fileName();
                return {};
            }
        }
        QFile out(to.filePath(f));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            out.write(text.toUtf8()) < 0) {
            *error = QStringLiteral("can't write ") + out.fileName();
            return {};
        }
    }
    const QString input = QDir(work).filePath(name + QStringLiteral(".inp"));
    return buildInputFile(to.path(), input, error) ? input : QString();
}

} // namespace kova::testing
