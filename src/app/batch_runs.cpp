#include "app/batch_runs.h"

#include "app/close_chain.h"
#include "frame/dispatcher.h"
#include "frame/document.h"
#include "app/document_commands.h"
#include "frame/frame.h"
#include "frame/openers.h"
#include "frame/window_port.h"
#include "platform/job.h"
#include "platform/ports.h"

#include <QDir>
#include <QFileInfo>

namespace kova::app {

namespace {

void information(const QString& text) {
    platform::messageBox(text, platform::Buttons::Ok, platform::Icon::Information);
}

// gBatch for the life of one list: two or more items make a batch; the list's end, early
// or not, clears it.
class BatchList {
public:
    explicit BatchList(qsizetype items) { gBatch = items >= 2; }
    ~BatchList() { gBatch = false; }
    BatchList(const BatchList&) = delete;
    BatchList& operator=(const BatchList&) = delete;
};

bool isOptionArgument(const QString& arg) {
    if (arg.startsWith(QLatin1Char('-'))) return true;
    // On this system "/" also begins every absolute path: "/h" and "/?" are options,
    // "/home/user/a.inp" is a file.
    return arg.startsWith(QLatin1Char('/')) && !arg.mid(1).contains(QLatin1Char('/'));
}

// The end of one document of a list. The list runs inside one command, and a window
// closed inside a command goes only once the command has returned: without this, the
// windows of every document would stay (hidden) until the list ends. Between two
// documents none of them is on the stack, so they go now, with the memory they held.
void documentDone() {
    windows().destroyClosedChildren();
}

QString& startFolderSlot() {
    static QString folder;
    return folder;
}

} // namespace

void runStart() {
    dispatchCommand(QStringLiteral("mnuFileJob"), 0);
}

void setStartFolder(const QString& folder) {
    startFolderSlot() = folder;
}

QString startFolder() {
    const QString& folder = startFolderSlot();
    return folder.isEmpty() ? QDir::currentPath() : folder;
}

QString absoluteInputPath(const QString& path) {
    return QDir::cleanPath(QDir(startFolder()).absoluteFilePath(path));
}

void processCommandLine(const QStringList& args) {
    qsizetype first = 0;
    for (; first < args.size() && isOptionArgument(args[first]); ++first) {
        const QString& arg = args[first];
        if (arg.size() == 1) {
            information(QStringLiteral("Option (null) ignored."));
            continue;
        }
        for (qsizetype i = 1; i < arg.size(); ++i) {
            const QChar c = arg[i];
            if (c == QLatin1Char('h') || c == QLatin1Char('?')) {
                if (openers().about) openers().about(QStringLiteral("Version"));
                frame().closeMainWindow();
                return;
            }
            information(QStringLiteral("Option \"") + c + QStringLiteral("\" ignored."));
        }
    }
    const QStringList files = args.mid(first);
    if (files.isEmpty()) return;
    const BatchList batch(files.size());
    for (const QString& file : files) {
        if (!fncMdiOpenFile(absoluteInputPath(file))) return;
        runStart();
        if (programEnding()) return;
        documentDone();
    }
}

void fncMdiDropFiles(const QStringList& paths) {
    using namespace platform;
    if (gJobState != JobEdit && gJobState != JobEnded) return;
    if (!discardUnsavedToOpen()) return;
    // The first file that will not open ends the list: when that is the first file, the
    // windows stay open on the current document.
    for (const QString& dropped : paths) {
        const QString path = absoluteInputPath(dropped);
        if (QFileInfo(path).isDir()) continue;
        if (!readInputFile(path)) return;
        break;
    }
    if (!fncMdiWindowCloseAll()) return;
    const BatchList batch(paths.size());
    for (const QString& dropped : paths) {
        const QString path = absoluteInputPath(dropped);
        if (QFileInfo(path).isDir()) continue;
        if (!fncMdiOpenFile(path)) return;
        runStart();
        if (programEnding()) return;
        documentDone();
    }
}

void openAndRunChosenFiles(const QStringList& paths) {
    const BatchList batch(paths.size());
    for (qsizetype k = paths.size() - 1; k >= 0 && !programEnding(); --k) {
        if (!fncMdiOpenFile(paths[k])) continue;
        runStart();
        if (!programEnding()) documentDone();
    }
}

} // namespace kova::app
