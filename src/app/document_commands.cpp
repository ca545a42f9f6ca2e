#include "app/document_commands.h"

#include "app/batch_runs.h"
#include "app/close_chain.h"
#include "frame/dispatcher.h"
#include "frame/document.h"
#include "frame/frame.h"
#include "app/new_document.h"
#include "app/object_commands.h"
#include "app/startup.h"
#include "frame/window_port.h"
#include "model/members.h"
#include "platform/files.h"
#include "platform/internal_error.h"
#include "util/findable_file.h"
#include "util/recent_paths.h"
#include "util/text_path.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <optional>
#include <string>

namespace kova::app {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using platform::messageBox;

namespace {

const QString kInputExtension = QStringLiteral("inp");

void information(const QString& text) {
    messageBox(text, Buttons::Ok, Icon::Information);
}

bool discardUnsaved(const QString& question) {
    if (gSaved) return true;
    return messageBox(QStringLiteral("Object(s) have not been saved.  ") + question, Buttons::YesNo,
                      Icon::Question, 1) == Answer::Yes;
}

// The file dialogs of input files: "Kova - " + what they do, input files first, then
// all files; a typed name without a suffix gets ".inp".
platform::FileDialogRequest inputFileDialog(const QString& what) {
    platform::FileDialogRequest r;
    r.title = platform::kAppTitle + QStringLiteral(" - ") + what;
    r.filters = {QStringLiteral("Input Files (*.") + kInputExtension + QLatin1Char(')'),
                 QStringLiteral("All Files (*.*)")};
    r.filterIndex = 1;
    r.defaultSuffix = kInputExtension;
    return r;
}

// File > Open...: the dialog after the question and Close All; one file is opened, two
// or more are calculated one by one.
void openFromDialog() {
    if (!discardUnsavedToOpen()) return;
    if (!fncMdiWindowCloseAll()) return;
    const platform::FileDialogResult chosen = platform::chooseOpenFile(openDialogRequest());
    if (chosen.cancelled || chosen.paths.isEmpty()) return;
    if (chosen.paths.size() == 1) {
        gBatch = false;
        fncMdiOpenFile(chosen.paths.first());
        return;
    }
    openAndRunChosenFiles(chosen.paths);
}

bool saveAs() {
    const platform::FileDialogResult chosen = platform::chooseSaveFile(saveDialogRequest());
    if (chosen.cancelled || chosen.paths.isEmpty()) return false;
    if (!fncMdiWindowCloseAll()) return false;
    return fncMdiSaveFile(chosen.paths.first());
}

} // namespace

QString documentCaption(const QString& path, int16_t maxLength) {
    return platform::kAppTitle + QStringLiteral(" - ") + util::fncUtilShortenPath(path, maxLength);
}

bool discardUnsavedToCreate() {
    return discardUnsaved(QStringLiteral("Create a file ?"));
}

bool discardUnsavedToOpen() {
    return discardUnsaved(QStringLiteral("Open a file ?"));
}

std::optional<QByteArray> readInputFile(const QString& path) {
    // Only an input document opens: any other file is as unopenable as a missing one,
    // and the document stays as it was (a later Save cannot overwrite a foreign file).
    // Every member is read here, before anything is replaced: a document that opens
    // never shows an empty sheet in place of a member that could not be read.
    const bool found = util::isFindableFile(path);
    QString why;
    if (found) {
        const platform::BusyCursor busy;
        std::optional<QByteArray> bytes = platform::readWholeFile(path, &why);
        if (bytes && model::isInputDocumentText(*bytes, &why)) return bytes;
    }
    if (why.endsWith(QLatin1Char('.'))) why.chop(1);
    information(found ? QStringLiteral("Can't open %1 (%2).").arg(path, why)
                      : QStringLiteral("Can't open ") + path);
    util::fncControlRecentPathRemove(frame().recentPathMenu(), path);
    return std::nullopt;
}

bool fncMdiOpenFile(const QString& path) {
    // The bytes checked are the bytes copied: the file may change after the check.
    const std::optional<QByteArray> bytes = readInputFile(path);
    if (!bytes) return false;
    const platform::BusyCursor busy;
    const QString copy = model::workingCopyPath(path);
    QString why;
    if (!platform::writeWholeFile(copy, *bytes, &why)) {
        information(QStringLiteral("Can't write %1 (%2).").arg(copy, why));
        return false;
    }
    util::fncControlRecentPathAdd(frame().recentPathMenu(), path);
    frame().setCaption(documentCaption(path, 128));
    gFilePath = path;
    gSaved = true;
    return true;
}

bool fncMdiSaveFile(const QString& path) {
    const platform::BusyCursor busy;
    const QString oldCopy = model::workingCopyPath();
    const QString newCopy = model::workingCopyPath(path);
    QString error;
    // A working copy that lost a member or holds one that cannot be read (damaged after
    // it was opened) is not written over the user's file.
    if (QFileInfo(oldCopy).isFile() && !model::isInputDocument(oldCopy, &error)) {
        if (error.endsWith(QLatin1Char('.'))) error.chop(1);
        information(QStringLiteral("Can't write %1 (%2).").arg(path, error));
        return false;
    }
    if (!platform::copyWholeFile(oldCopy, path, &error)) {
        information(error);
        return false;
    }
    if (newCopy != oldCopy) {
        if (!platform::copyWholeFile(path, newCopy, &error)) {
            information(error);
            return false;
        }
        QFile::remove(oldCopy);
    }
    util::fncControlRecentPathAdd(frame().recentPathMenu(), path);
    frame().setCaption(documentCaption(path, 40));
    gFilePath = path;
    gSaved = true;
    return true;
}

platform::FileDialogRequest openDialogRequest() {
    platform::FileDialogRequest r = inputFileDialog(QStringLiteral("Open"));
    r.initialName = QStringLiteral("*.") + kInputExtension;
    r.multiSelect = true;
    return r;
}

platform::FileDialogRequest saveDialogRequest() {
    platform::FileDialogRequest r = inputFileDialog(QStringLiteral("Save As"));
    r.initialName = gFilePath;
    r.overwritePrompt = true;
    r.createPrompt = true;
    r.refuseReadOnly = true;
    return r;
}

bool fncMdiFileManage(int16_t index) {
    switch (index) {
    case 0:
        if (!discardUnsavedToCreate()) return false;
        if (!fncMdiWindowCloseAll()) return false;
        fncMdiNewDocument();
        return true;
    case 1:
        openFromDialog();
        return true;
    case 2:
        if (gFilePath.isEmpty()) return saveAs();
        if (!fncMdiWindowCloseAll()) return false;
        return fncMdiSaveFile(gFilePath);
    case 3:
        return saveAs();
    }
    platform::raiseInternalError("mnuFileManage_Click: index " + std::to_string(index));
}

void fncMdiRecentPath(const QString& path) {
    if (!discardUnsavedToOpen()) return;
    if (!readInputFile(path)) return; // the windows stay open on the current document
    if (!fncMdiWindowCloseAll()) return;
    fncMdiOpenFile(path);
}

bool fncMdiQueryUnsaved() {
    if (gSaved) return true;
    const QString where = gFilePath.isEmpty() ? QStringLiteral("a new file") : gFilePath;
    switch (messageBox(QStringLiteral("Save changes of objects in ") + where + QStringLiteral(" ?"),
                       Buttons::YesNoCancel, Icon::Question, 0)) {
    case Answer::Yes:
        return fncMdiFileManage(2);
    case Answer::No:
        return true;
    default:
        return false;
    }
}

void registerDocumentCommands() {
    registerCommand("mnuFileManage", [](const Command& c) { fncMdiFileManage(c.index); });
    registerCommand("mnuFileRecentPath",
                    [](const Command& c) { fncMdiRecentPath(c.data.toString()); });
    registerObjectCommands();
    setCloseCheck(CloseCheck::UnsavedDocument, fncMdiQueryUnsaved);
    setCommandLineHandler(
        [] { processCommandLine(util::commandArgsFrom(QCoreApplication::arguments().mid(1))); });
}

} // namespace kova::app
