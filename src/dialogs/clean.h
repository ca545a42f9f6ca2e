// The program's own files (the settings file, the blank input template, the log) and
// their removal from the About box's "Clean" page. The list shown comes from the settings
// file, which anyone can edit, so a row's file is deleted only when its path is one of
// the own files as this run computes them, and only as a file: a link is removed as a
// link, a folder never. After the removal the program ends at once.
#pragma once

#include "frame/own_files.h"

#include <QList>
#include <QString>
#include <functional>

namespace kova::dialogs {

// A row of the list: "Clean" + i + "Name" and "Clean" + i + "Type" ("Setting", "Blank"
// or "Log"). The own files themselves are app::ownFiles(), written at start-up.
using CleanRow = app::OwnFile;

// The list of the settings file: "Cleans" rows (none for 0, a negative or a missing count).
QList<CleanRow> readCleanList(const QString& settingsFile);
// Whether a file (or a link) stands at the path; a folder is no file.
bool fileExistsAt(const QString& path);
// Whether the path names one of this run's own files.
bool isOwnFile(const QString& path);

// "Press OK to remove all of the following system files and exit Kova ...".
QString cleanCaption();

// What the clean sequence needs of its surroundings.
struct CleanHooks {
    std::function<void(int row)> removeRow; // drop the row from the shown list
    std::function<void(int ms)> wait;       // waits while pumping events (default fncUtilWait)
    std::function<void()> endProgram;       // default: endProgramAtOnce()
    // Deletes a file or link, false with the reason when it stays (default QFile::remove).
    std::function<bool(const QString& path, QString* reason)> deleteFile;
};

// The clean sequence on the rows shown: asks "Are you sure ?" and returns false on No.
// On Yes goes through the rows from the last to the first, deletes each own file that
// exists (a folder is no file and stays), removes the row whatever happened and waits
// 200 ms; names every file that could not be deleted in one information box; then ends
// the program. Returns true when the
// program was to end (the end hook returned, as it does only in tests).
bool runCleanSequence(QList<CleanRow>& rows, const CleanHooks& hooks);

// Ends the program at once, skipping every closing and unload handling: removes the
// private temporary folder and leaves the process without running anything that could
// write the settings file again. The main window may install its own form of this
// (which must also free its single-instance lock); tests install a recorder.
void setEndProgramAtOnce(std::function<void()> end);
void endProgramAtOnce();

} // namespace kova::dialogs
