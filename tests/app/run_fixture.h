// Test support of the calculation-run tests: input files built from the fixture folders
// (with member texts swapped for a case), and the solver text file read back by column.
#pragma once

#include "common/input_builder.h"
#include "model/readers.h"
#include "util/settings.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <ostream>
#include <vector>

// Texts in test messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace kova::testing {

inline QString fixturePath(const QString& name) {
    return QDir(QStringLiteral(KOVA_FIXTURES_DIR)).filePath(name);
}

// Points the settings store at `folder`, holding a writable copy of the settings of a
// short loading (ten steps). False when the copy failed.
inline bool useShortRunSettings(const QString& folder) {
    const QString ini = QDir(folder).filePath(QStringLiteral("Kova.ini"));
    if (!QFile::copy(fixturePath(QStringLiteral("short-run.ini")), ini)) return false;
    QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    util::setSettingsFolder(folder);
    return true;
}

// Copies fixture folder `fixture` into `work`/`name`, replaces the member texts given
// (an empty text: a blank sheet), and builds `work`/`name`.inp from it. Returns the
// input file's path, or an empty text with `error` set.
inline QString buildFixtureInput(const QString& work, const QString& fixture, const QString& name,
                                 const std::map<model::ObjectKind, QString>& replaced = {},
                                 QString* error = nullptr) {
    const QDir from(fixturePath(fixture));
    const QString src = QDir(work).filePath(name);
    QDir().mkpath(src);
    for (const QString& f : from.entryList(QDir::Files)) {
        QFile::remove(QDir(src).filePath(f));
        QFile::copy(from.filePath(f), QDir(src).filePath(f));
    }
    for (const auto& [kind, text] : replaced) {
        QFile f(QDir(src).filePath(memberTextName(kind)));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
        f.write(text.toUtf8());
    }
    const QString input = QDir(work).filePath(name + QStringLiteral(".inp"));
    QString why;
    if (!buildInputFile(src, input, &why)) {
        if (error) *error = why;
        return {};
    }
    return input;
}

// The solver text file: its raw bytes, header names and rows of numbers.
struct SolverText {
    QByteArray bytes;
    QStringList header;
    std::vector<std::vector<double>> rows;

    int column(const QString& name) const { return static_cast<int>(header.indexOf(name)); }
    double value(size_t row, const QString& name) const {
        return rows.at(row).at(static_cast<size_t>(column(name)));
    }
};

// Lines end with a TAB and CR LF; every value is a number.
inline std::optional<SolverText> readSolverText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    SolverText t;
    t.bytes = f.readAll();
    QList<QByteArray> lines = t.bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (!line.endsWith("\t\r")) return std::nullopt;
        line.chop(2);
        const QList<QByteArray> fields = line.split('\t');
        if (i == 0) {
            for (const QByteArray& name : fields)
                t.header << QString::fromUtf8(name);
            continue;
        }
        std::vector<double> row;
        for (const QByteArray& v : fields) {
            bool ok = false;
            row.push_back(v.toDouble(&ok));
            if (!ok) return std::nullopt;
        }
        t.rows.push_back(row);
    }
    return t;
}

// The 18 columns that open every header line, in their order.
inline QByteArray solverTextLeadingHeader() {
    return "Load Total\tLoad Live\tLoad Dead\tLoad PreLoading\t"
           "Displacement Total\tDisplacement PreLoading + Dead\tDisplacement PreLoading\t"
           "Moment Total\tMoment Live\tMoment Dead\tMoment PreLoading\t"
           "Curvature Total\tCurvature PreLoading + Dead\tCurvature PreLoading\t"
           "Neutral Axis Depth Calc\tNeutral Axis Depth Zero\tNeutral Axis Depth Moment Min.\t"
           "Compression Force\t";
}

} // namespace kova::testing
