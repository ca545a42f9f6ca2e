#include "app/new_document.h"

#include "frame/document.h"
#include "app/enable_commands.h"
#include "frame/frame.h"
#include "app/startup.h"
#include "frame/window_port.h"
#include "model/members.h"
#include "platform/archive.h"
#include "platform/files.h"
#include "platform/gridfile.h"
#include "platform/job.h"
#include "platform/ports.h"
#include "sheets/sheet_layout.h"
#include "util/text_path.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kova::app {

namespace {

void information(const QString& text) {
    platform::messageBox(text, platform::Buttons::Ok, platform::Icon::Information);
}

// The blank document to start from: the template, built again when it is missing or is
// no input document. When the template cannot be written, the document just built in
// the temporary folder serves (and the user is told). Empty when neither exists.
QString blankDocument() {
    const QString templ = blankTemplatePath();
    if (model::isInputDocument(templ)) return templ;
    const QString built = QDir(gTempDir()).filePath(QStringLiteral("blank.inp"));
    QString error;
    if (!writeBlankDocument(built, &error)) {
        information(error);
        return {};
    }
    if (!platform::copyWholeFile(built, templ, &error)) {
        information(error);
        return built;
    }
    QFile::remove(built);
    return templ;
}

} // namespace

QString newDocumentCaption() {
    return platform::kAppTitle + QStringLiteral(" - (New File)");
}

QString defaultMediaFolder() {
    const QString registry = util::fncUtilRegGetString(
        util::kRegistryLocalMachine, QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion"),
        QStringLiteral("MediaPath"));
    if (!registry.isEmpty()) return registry;
    const QString beside =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("media"));
    return QFileInfo(beside).isDir() ? beside : QString();
}

bool writeBlankDocument(const QString& path, QString* error) {
    // Built beside the target and renamed over it, so that the target is whole or absent.
    const QString building = path + QStringLiteral(".new");
    QFile::remove(building);
    QString why;
    for (int kind = model::KindBeam; kind <= model::KindExternal; ++kind) {
        platform::FlexGrid sheet;
        sheets::layOutDefaultSheet(sheet, static_cast<model::ObjectKind>(kind));
        if (!platform::archiveWriteMember(building, model::memberName(kind),
                                          platform::gridFileText(sheet, platform::GridContentAll),
                                          &why)) {
            QFile::remove(building);
            if (error) *error = QStringLiteral("Can't write %1 (%2).").arg(path, why);
            return false;
        }
    }
    QFile::remove(path);
    if (!QFile::rename(building, path)) {
        QFile::remove(building);
        if (error)
            *error =
                QStringLiteral("Can't write %1 (%2).").arg(path, QStringLiteral("not replaced"));
        return false;
    }
    return true;
}

void fncMdiNewDocument() {
    platform::setStatusText(QStringLiteral("Calculation"), QStringLiteral("Edit"));
    platform::setStatusText(QStringLiteral("Status"), QStringLiteral("Idle"));
    platform::gJobState = platform::JobEdit;
    fncMdiEnableCommands();
    gFilePath.clear();
    gBatch = false;
    gSaved = true;
    // The working copy "$" starts as the blank template (built from the six default
    // sheets when it is missing; never from a working copy left behind).
    const QString blank = blankDocument();
    const QString workingCopy = model::workingCopyPath();
    QString error;
    if (blank.isEmpty())
        QFile::remove(workingCopy);
    else if (!platform::copyWholeFile(blank, workingCopy, &error))
        information(error);
    gMediaPath = defaultMediaFolder();
    frame().setCaption(newDocumentCaption());
    fncMdiInitStatusBar(windows().statusBarChecked());
}

} // namespace kova::app
