/*
 * Runs the checks that come before the main window and holds the command-line hook. fncMainStartUp
 * takes the single-instance lock through the guard first, then checks the system version text, and
 * writes the own-file list only after both pass, so a refused start leaves the settings untouched.
 * The handler sits in a function-local static that setCommandLineHandler replaces and
 * fncMdiCommandLine calls only when it is set.
 */
#include "app/startup.h"

#include "app/single_instance.h"
#include "platform/ports.h"
#include "solver/log.h"
#include "util/settings.h"
#include "util/text_path.h"
#include "util/version.h"

#include <QFileInfo>
#include <QLocale>


namespace kova::app {

namespace {

// A function-local static exists by its first use, so setting or running the handler does not
// depend on the order in which static objects are initialised.
std::function<void()>& commandLine() {
    static std::function<void()> handler;
    return handler;
}

} // namespace

ProgramVersion programVersion() {
    const util::VersionInfo& v = util::programVersion();
    return {v.major, v.minor, v.revision};
}

QString versionCaption() {
    const ProgramVersion v = programVersion();
    return platform::kAppTitle + QStringLiteral(" Ver.") + QString::number(v.major) +
           QLatin1Char('.') + QString::number(v.minor) + QStringLiteral(" Rev.") +
           QString::number(v.revision);
}

bool systemVersionRefused(const QString& versionText) {
    bool ok = false;
    // The C locale always reads the dot as the decimal point, whatever the user's locale: "4.10"
    // reads 4.1 and passes, "3.95" is refused, and an unreadable text falls to 0.0 and is refused
    // too.
    const double v = QLocale::c().toDouble(versionText.trimmed(), &ok);
    return (ok ? v : 0.0) < 4.0;
}

void writeOwnFileList() {
    const QString section = platform::kAppTitle;
    const QList<OwnFile> files = ownFiles();
    // The count goes first, so a reader knows how many Clean<i> pairs follow; with two files the
    // keys are Clean0Name, Clean0Type, Clean1Name and Clean1Type.
    util::fncUtilIniWrite(section, QStringLiteral("Cleans"), QString::number(files.size()));
    for (int i = 0; i < files.size(); ++i) {
        const QString clean = QStringLiteral("Clean") + QString::number(i);
        util::fncUtilIniWrite(section, clean + QStringLiteral("Name"), files[i].path);
        util::fncUtilIniWrite(section, clean + QStringLiteral("Type"), files[i].type);
    }
}

bool fncMainStartUp(SingleInstance& guard, const QString& systemVersion) {
    using namespace platform;
    if (!guard.acquire()) {
        messageBox(QStringLiteral("PrevInstance=True"), Buttons::Ok, Icon::None, 0, kAppTitle);
        // The message comes before the request, and the request's failures are ignored, so this
        // start still ends with false.
        guard.askRunningToRaise();
        return false;
    }
    if (systemVersionRefused(systemVersion)) {
        messageBox(QStringLiteral("Use on Windows 95 or later."), Buttons::Ok, Icon::Information, 0,
                   versionCaption());
        return false;
    }
    // The help file is util::helpFilePath(), worked out where it is used.
    writeOwnFileList();
    return true;
}

void setCommandLineHandler(std::function<void()> handler) {
    commandLine() = std::move(handler);
}

void fncMdiCommandLine() {
    if (commandLine()) commandLine()();
}

} // namespace kova::app
