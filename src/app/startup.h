// The program's start: the refusals that end a second instance or a system too old,
// the record of the program's own files in the settings, and the hook through which the
// command line is processed once the main window is up.
#pragma once

#include "frame/own_files.h"

#include <QList>
#include <QString>
#include <functional>

namespace kova::app {

class SingleInstance;

// The program's version, from the build (the project's one version number).
struct ProgramVersion {
    int major = 0;
    int minor = 0;
    int revision = 0;
};
ProgramVersion programVersion();
// "Kova Ver." + major + "." + minor + " Rev." + revision, each a plain decimal.
QString versionCaption();

// True when the system version text ("4.10": major plus minor / 100) reads below 4.0.
// A text that is no number reads as 0.
bool systemVersionRefused(const QString& versionText);

// Writes the list into the section "Kova": "Cleans" = "3", then Clean<i>Name and
// Clean<i>Type for i = 0, 1, 2.
void writeOwnFileList();

// Start-up before the main window, in order: another instance running ("PrevInstance=True",
// no icon; the running one is asked to come to the front), a system version below 4.0
// ("Use on Windows 95 or later.", titled with the version caption), then the own-file
// list. False when the program must end; nothing is written then.
bool fncMainStartUp(SingleInstance& guard, const QString& systemVersion);

// The command line, processed right after the main window has come up. Filled by the
// part that owns the command line; empty, nothing happens.
void setCommandLineHandler(std::function<void()> handler);
void fncMdiCommandLine();

} // namespace kova::app
