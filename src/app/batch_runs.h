// Lists of input files opened and calculated one after another: the command line (with
// its options), files dropped on the main window, and several files chosen together in
// the Open dialog. Each file is opened (fncMdiOpenFile) and then calculated by Start, the
// job command "mnuFileJob" with Index 0, which returns when its run has ended. gBatch is
// true while a list of two or more files runs, and false again when the list ends. A list
// stops when the program was closed during one of its runs.
#pragma once

#include <QString>
#include <QStringList>

namespace kova::app {

// Start, through the dispatcher (a run that fails is reported and the list goes on).
void runStart();

// The working folder the program was started in, which relative paths from the command
// line and from drops are taken against. The program's entry records it; until then it
// is the current folder.
void setStartFolder(const QString& folder);
QString startFolder();
// A path from the command line or a drop as every later use needs it (recent list,
// caption, document path, solver text file, log): absolute against the start folder,
// with its "." and ".." steps resolved.
QString absoluteInputPath(const QString& path);

// The command line's arguments (without the program's name). Options come first: an
// argument of "-" or "/" alone gives "Option (null) ignored."; in a longer one each
// character after the first is an option: "h" or "?" shows the About box on its
// "Version" page and then closes the main window, and nothing more is processed; any
// other character gives `Option "c" ignored.`. An argument beginning with "/" that holds
// another "/" is an absolute path, not options. The first argument that is no option
// and every later one are input files, made absolute against the start folder. The
// first file that cannot be opened ends the list.
void processCommandLine(const QStringList& args);

// Files and folders dropped on the main window, in the order of the drop. Taken only in
// job states 0 and 4, after the unsaved-edits question and Close All; folders are
// skipped (but counted for gBatch); each path is made absolute against the start folder;
// the first file that cannot be opened ends the list (when it is the first file, before
// Close All: the windows stay as they were).
void fncMdiDropFiles(const QStringList& paths);

// Several files chosen in the Open dialog (the question and Close All are behind):
// calculated from the last to the first; a file that cannot be opened is skipped.
void openAndRunChosenFiles(const QStringList& paths);

} // namespace kova::app
