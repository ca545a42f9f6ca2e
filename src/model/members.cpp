/*
 * Moves the six member sheets of an input document, one per object kind, between grids and the
 * working copy, an archive in the temporary folder named "$" plus the document's file name.
 * Loading reads a member's bytes from the archive straight into a grid. Saving writes the grid to
 * a temporary file, adds that file to the archive as the member, then deletes it.
 * isInputDocumentText vets a document before it opens. Reasons go out through an optional QString
 * pointer, which is cleared on success.
 */
#include "model/members.h"

#include "model/readers.h"
#include "platform/archive.h"
#include "platform/files.h"
#include "platform/gridfile.h"
#include "platform/internal_error.h"
#include "util/document.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kova::model {

namespace {

constexpr int kMemberCount = 6; // one member sheet per object kind

// Codes outside these ranges are a program error, not a user's: they raise an internal error
// instead of returning false.
void checkCodes(const char* where, int16_t kind, int16_t content) {
    if (kind < 0 || kind >= kMemberCount)
        platform::raiseInternalError(std::string(where) + ": kind " + std::to_string(kind));
    if (content != ContentAll && content != ContentData)
        platform::raiseInternalError(std::string(where) + ": content " + std::to_string(content));
}

// The member's file in the temporary folder while it travels.
QString memberFilePath(int kind) {
    return QDir(util::gTempDir()).filePath(memberName(kind));
}

// Callers may pass a null pointer when they need no reason.
void setError(QString* error, const QString& text) {
    if (error) *error = text;
}

} // namespace

QString workingCopyPath() {
    return workingCopyPath(util::gFilePath);
}

QString workingCopyPath(const QString& documentPath) {
    // A document "D:/work/Beam.kova" gets the working copy "$Beam.kova" in the temporary folder,
    // because the folder part of the path is dropped.
    return QDir(util::gTempDir()).filePath("$" + QFileInfo(documentPath).fileName());
}

QString memberName(int kind) {
    return "$" + QString::number(kind) + ".Kova";
}

bool isInputDocument(const QString& path, QString* error) {
    QString why;
    const std::optional<QByteArray> bytes = platform::readWholeFile(path, &why);
    if (!bytes) {
        setError(error, why);
        return false;
    }
    return isInputDocumentText(*bytes, error);
}

bool isInputDocumentText(const QByteArray& document, QString* error) {
    QString why;
    if (!platform::archiveMemberCountIn(document, &why)) {
        setError(error, QStringLiteral("not an input document: ") + why);
        return false;
    }
    // Every member as the readers load it (layout and data), so that nothing opens whose
    // sheet would later show empty.
    for (int16_t kind = 0; kind < kMemberCount; ++kind) {
        bool missing = false;
        const std::optional<QByteArray> text =
            platform::archiveMemberIn(document, memberName(kind), &why, &missing);
        platform::GridFileTable table;
        if (text && platform::readGridFileTable(*text, table, &why)) {
            // A member that parses is still rejected when a column its kind needs is missing. An
            // empty reason moves on to the next kind.
            why = missingColumnError(static_cast<ObjectKind>(kind), table.keys);
            if (why.isEmpty()) continue;
            setError(error, why);
            return false;
        }
        // A member absent from the archive means the file is no input document at all. A member
        // present but unparsable is reported under its member name.
        setError(error, missing ? QStringLiteral("not an input document: ") + why
                                : memberTextError(kind, why));
        return false;
    }
    if (error) error->clear();
    return true;
}

platform::FlexGrid& workGrid() {
    // One grid shared by every caller, built on first use and kept for the program's life.
    static platform::FlexGrid grid;
    return grid;
}

std::optional<QByteArray> readMemberText(int16_t kind, QString* error) {
    checkCodes("readMemberText", kind, ContentAll);
    const QString archive = workingCopyPath();
    const QString member = memberName(kind);
    // No bytes with a cleared error tells the caller there is nothing to load, unlike a failure,
    // which sets the error.
    if (!QFileInfo(archive).isFile()) { // a document without a working copy: nothing to load
        if (error) error->clear();
        return std::nullopt;
    }
    QString why;
    const auto count = platform::archiveMemberCount(archive, &why);
    if (!count) {
        setError(error, why);
        return std::nullopt;
    }
    // An archive holding 5 members fails here even when the wanted member is among them.
    if (*count < kMemberCount) {
        setError(error, QStringLiteral("Can't load member \"%1\": the input document \"%2\" "
                                       "holds %3 member sheets instead of %4.")
                            .arg(member, QFileInfo(archive).fileName())
                            .arg(*count)
                            .arg(kMemberCount));
        return std::nullopt;
    }
    std::optional<QByteArray> bytes = platform::archiveReadMember(archive, member, &why);
    if (!bytes) {
        setError(error, why);
        return std::nullopt;
    }
    if (error) error->clear();
    return bytes;
}

QString memberTextError(int16_t kind, const QString& why) {
    return QStringLiteral("Member \"%1\": %2").arg(memberName(kind), why);
}

bool fncMainLoadObjectGrid(platform::FlexGrid& grid, int16_t kind, int16_t content,
                           QString* error) {
    checkCodes("fncMainLoadObjectGrid", kind, content);
    // The member's bytes straight from the archive into the grid: no file in between.
    const std::optional<QByteArray> bytes = readMemberText(kind, error);
    // The reason from readMemberText passes on as it stands, and it is empty when there is no
    // working copy.
    if (!bytes) return false;
    QString why;
    if (!platform::loadGridFileText(grid, *bytes, content, &why)) {
        setError(error, memberTextError(kind, why));
        return false;
    }
    if (error) error->clear();
    return true;
}

bool fncMainSaveObjectGrid(const platform::FlexGrid& grid, int16_t kind, int16_t content,
                           QString* error) {
    checkCodes("fncMainSaveObjectGrid", kind, content);
    const QString file = memberFilePath(kind);
    QString why;
    // The && skips archiveAddMember when the grid file could not be written.
    const bool ok = platform::saveGridFile(grid, file, content, &why) &&
                    platform::archiveAddMember(workingCopyPath(), memberName(kind), file, &why);
    // Removed on success and failure alike, so no member file is left in the temporary folder.
    QFile::remove(file);
    if (!ok) {
        setError(error, why);
        return false;
    }
    if (error) error->clear();
    return true;
}

} // namespace kova::model
