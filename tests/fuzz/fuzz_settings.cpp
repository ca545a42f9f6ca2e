// The settings store: the bytes as the settings file "Kova.ini". Every typed read is made
// on sections and keys the file names (and on names it lacks), the solver reads and
// checks its options as a run does, and one write must change the key written and no
// other. The store reads the whole file at every call, so the reads are few per input.
#include "support.h"

#include "solver/settings.h"
#include "util/settings.h"

#include <QDir>
#include <QStringList>
#include <utility>
#include <vector>

using namespace kova;

namespace {

using Name = std::pair<QString, QString>; // section, key

// Up to three (section, key) pairs as a plain scan of the text finds them, and pairs
// that cannot be found.
std::vector<Name> namesIn(const QByteArray& bytes) {
    std::vector<Name> names;
    QString section = QStringLiteral("Option");
    for (const QString& raw : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            section = line.mid(1).section(QLatin1Char(']'), 0, 0);
        } else if (line.contains(QLatin1Char('=')) && names.size() < 3) {
            names.emplace_back(section, line.section(QLatin1Char('='), 0, 0));
        }
    }
    names.emplace_back(section, QStringLiteral("NoSuchKey"));
    names.emplace_back(QStringLiteral("No Such Section"), QStringLiteral("Key"));
    return names;
}

void readEveryKind(const Name& n, const QString& file) {
    const auto& [section, key] = n;
    util::fncUtilProfileGetString(section, key, QStringLiteral("default"), file);
    util::fncUtilProfileGetInteger(section, key, 7, file);
    util::fncUtilProfileGetLong(section, key, -7, file);
    util::fncUtilProfileGetSingle(section, key, 0.15f, file);
    util::fncUtilProfileGetDouble(section, key, 25e-6, file);
    util::fncUtilProfileGetBoolean(section, key, true, file);
    util::fncUtilProfileGetVariant(section, key, QVariant(1.5), file);
}

bool sameName(const Name& a, const Name& b) {
    return a.first.trimmed().compare(b.first.trimmed(), Qt::CaseInsensitive) == 0 &&
           a.second.trimmed().compare(b.second.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::initApplication();
    util::setSettingsFolder(fuzz::folder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString file = util::settingsFilePath();
    fuzz::writeFile(file, bytes);

    const std::vector<Name> names = namesIn(bytes);
    for (const Name& n : names)
        readEveryKind(n, file);

    // The solver's options, read and checked as a run starts (its section must be there for
    // the reads to find anything).
    if (bytes.toLower().contains("option")) {
        solver::fncSolverLoadSettings();
        solver::fncSolverCheckSettings(solver::SolverSettings, QStringLiteral("Scheme"));
        solver::fncSolverCheckSettings(solver::SolverSettings, QStringLiteral("0.5"));
    }

    // A write changes the key written and leaves every other key as it read before.
    std::vector<QString> before;
    for (const Name& n : names)
        before.push_back(util::fncUtilProfileGetString(n.first, n.second, "(none)", file));
    const Name& target = names.front();
    const QString value = QStringLiteral(" \"written\" ");
    if (util::fncUtilProfileWrite(target.first, target.second, value, file) == 1) {
        fuzz::require(util::fncUtilProfileGetString(target.first, target.second, "", file) == value,
                      "a written value reads back");
        for (size_t i = 0; i < names.size(); ++i) {
            if (sameName(names[i], target)) continue;
            fuzz::require(util::fncUtilProfileGetString(names[i].first, names[i].second, "(none)",
                                                        file) == before[i],
                          "a write changes no other key");
        }
    }
    return 0;
}
