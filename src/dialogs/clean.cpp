/*
 * Reads the clean list from a settings file, deletes the listed files that are the program's own,
 * and then ends the program at once. runCleanSequence asks for confirmation, then walks the rows
 * from last to first. For each row it deletes an existing own file, removes the row from the list
 * and through the hook, and waits 200 ms. Deletion failures are gathered into one message before
 * the end. CleanHooks and setEndProgramAtOnce let the deletion, the row removal, the wait and the
 * end each be replaced.
 */
#include "dialogs/clean.h"

#include "frame/document.h"
#include "platform/ports.h"
#include "solver/log.h"
#include "util/settings.h"
#include "util/text_path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstdlib>

namespace kova::dialogs {

namespace {

const QString& ownSection() {
    return platform::kAppTitle;
}

// Paths are compared in absolute, cleaned form, so relative and ".." spellings of the same path
// match. Case is not folded and links are not followed.
QString comparable(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

std::function<void()>& endHook() {
    static std::function<void()> hook;
    return hook;
}

// Deletes the file (or link) at a path; false with the reason when it stays.
bool deleteFile(const QString& path, QString* reason) {
    QFile f(path);
    if (f.remove()) return true; // a link goes as a link: its target stays
    *reason = f.errorString();
    return false;
}

} // namespace

QList<CleanRow> readCleanList(const QString& settingsFile) {
    // A count of 0 or below gives no rows. Row i's path is read from key "Clean" + i + "Name" and
    // its type from "Clean" + i + "Type".
    const int16_t n =
        util::fncUtilProfileGetInteger(ownSection(), QStringLiteral("Cleans"), 0, settingsFile);
    QList<CleanRow> rows;
    for (int i = 0; i < n; ++i) {
        const QString prefix = QStringLiteral("Clean") + QString::number(i);
        rows.append({util::fncUtilProfileGetString(ownSection(), prefix + QStringLiteral("Name"),
                                                   QString(), settingsFile),
                     util::fncUtilProfileGetString(ownSection(), prefix + QStringLiteral("Type"),
                                                   QString(), settingsFile)});
    }
    return rows;
}

bool fileExistsAt(const QString& path) {
    if (path.isEmpty()) return false;
    const QFileInfo fi(path);
    // A link counts even when its target is gone, so it can still be removed. A directory never
    // counts.
    return fi.isSymLink() || fi.isFile();
}

bool isOwnFile(const QString& path) {
    if (path.isEmpty()) return false;
    const QString p = comparable(path);
    for (const CleanRow& own : app::ownFiles())
        if (comparable(own.path) == p) return true;
    return false;
}

QString cleanCaption() {
    return QStringLiteral("Press OK to remove all of the following system files and exit ") +
           platform::kAppTitle + QStringLiteral(" for cleaning without saving anything.");
}

bool runCleanSequence(QList<CleanRow>& rows, const CleanHooks& hooks) {
    // Any answer but Yes returns false with the list untouched.
    if (platform::messageBox(QStringLiteral("Are you sure ?"), platform::Buttons::YesNo,
                             platform::Icon::Question, 1) != platform::Answer::Yes)
        return false;
    QStringList failures;
    // Walking backwards keeps removeAt(i) from shifting the rows still to be visited, and
    // removeRow(i) sees the same index in the shown list.
    for (auto i = static_cast<int>(rows.size()) - 1; i >= 0; --i) {
        const QString path = rows[i].path;
        // Rows naming anything but an own file are passed over: the list is only text.
        if (isOwnFile(path) && fileExistsAt(path)) {
            QString reason;
            if (!(hooks.deleteFile ? hooks.deleteFile(path, &reason) : deleteFile(path, &reason)))
                failures << QStringLiteral("Can't delete %1 (%2).").arg(path, reason);
        }
        // The row goes whether its file was deleted, failed or passed over.
        rows.removeAt(i);
        if (hooks.removeRow) hooks.removeRow(i);
        if (hooks.wait)
            hooks.wait(200);
        else
            util::fncUtilWait(200);
    }
    if (!failures.isEmpty())
        platform::messageBox(failures.join(QLatin1Char('\r')), platform::Buttons::Ok,
                             platform::Icon::Information);
    if (hooks.endProgram)
        hooks.endProgram();
    else
        endProgramAtOnce();
    return true;
}

void setEndProgramAtOnce(std::function<void()> end) {
    endHook() = std::move(end);
}

void endProgramAtOnce() {
    // An installed hook replaces the whole real end, so the temporary directory is left in place.
    if (endHook()) {
        endHook()();
        return;
    }
    // No destructor or exit handler runs after this: nothing writes the settings again.
    QDir(app::gTempDir()).removeRecursively();
    std::_Exit(0);
}

} // namespace kova::dialogs
