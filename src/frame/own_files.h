// The program's own files: the settings file, the blank input template and the log. The
// start-up records them in the settings and the About box's "Clean" removes them, so they
// are named below both.
#pragma once

#include <QList>
#include <QString>

namespace kova::app {

// The program's own files, in the order the settings list them: the settings file,
// the blank input template and the log, where the program really keeps them.
struct OwnFile {
    QString path;
    QString type; // "Setting", "Blank", "Log"
};
QList<OwnFile> ownFiles();
// The blank input template "Kova.inp", beside the settings file.
QString blankTemplatePath();

} // namespace kova::app
