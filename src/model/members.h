// Moving one member sheet of the input document between the working copy (an archive of
// six grid files in the temporary folder) and a grid. The model readers load members
// into the main window's hidden work grid; the input sheets load and save their own.
#pragma once

#include "platform/flexgrid.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace kova::model {

// Contents of a member: 0 layout and data, 1 cell data only.
enum MemberContent : int16_t { ContentAll = 0, ContentData = 1 };

// "$" + the file name of gFilePath, in the temporary folder.
QString workingCopyPath();
// The working copy of the document at `documentPath` ("$" alone for an empty path).
QString workingCopyPath(const QString& documentPath);
// "$<kind>.Kova"
QString memberName(int kind);

// True when the file is an input document: a readable archive that holds the six member
// sheets by their names, each a grid file with its layout that the sheets and the readers
// can load, with every column key its reader takes. `error` says why not: the file's or
// the archive's reason, "not an input document: no member "$1.Kova"", or for a member
// that cannot be read its own message (memberTextError), such as
// "Member "$2.Kova": no column "Depth"". The second form checks the document's bytes.
bool isInputDocument(const QString& path, QString* error = nullptr);
bool isInputDocumentText(const QByteArray& document, QString* error = nullptr);

// Loads member `kind` of the working copy into the grid. Returns false, leaving the grid
// as it was, when the working copy is missing, holds fewer than six members, or the
// member cannot be read; `error` then says why, naming the member or file (empty for a
// missing working copy). A kind outside 0..5 or a content other than 0 or 1 is internal
// error 51. The member travels from the archive straight into the grid.
bool fncMainLoadObjectGrid(platform::FlexGrid& grid, int16_t kind, int16_t content,
                           QString* error = nullptr);
// The grid-file text of member `kind` of the working copy, as fncMainLoadObjectGrid loads
// it (content 0), with the same failures; and the text of a failure to read that text
// as a grid, naming the member.
std::optional<QByteArray> readMemberText(int16_t kind, QString* error = nullptr);
QString memberTextError(int16_t kind, const QString& why);

// Stores the grid as member `kind` of the working copy (created when missing), replacing
// a member of that name. Returns false with `error` set when the member cannot be
// written; the working copy is then unchanged.
bool fncMainSaveObjectGrid(const platform::FlexGrid& grid, int16_t kind, int16_t content,
                           QString* error = nullptr);

// The main window's hidden work grid: the readers, the section geometry and the
// generators use it one after the other. Owned by the core; never shown.
platform::FlexGrid& workGrid();

} // namespace kova::model
