// The export of a grid as comma-separated text, tab-separated text or a spreadsheet
// workbook (Office Open XML), chosen in a save dialog. The export writes from the grid's
// model: every row (header rows, empty and hidden rows included) and every column (the
// row-number column included); the grid itself is not touched.
#pragma once

#include "platform/flexgrid.h"

#include <QByteArray>
#include <QString>

namespace kova::sheets {

// The export types, numbered as the save dialog's filters.
enum class ExportType : int { Csv = 1, Text = 2, Workbook = 3 };

// The type last used ("SaveAsExtention" in section "FlexGrid"): "csv" and "txt" name the
// text types; "xls", "xlsx", a missing key and any other value the workbook.
ExportType storedExportType();

// One grid row per line, fields separated by `separator`, CR LF after every line, UTF-8.
// A field holding the separator, a double quote or a line break goes in double quotes,
// its inner quotes doubled.
QByteArray delimitedGridText(const platform::FlexGrid& grid, QChar separator);

// The workbook's sheet name: the proposed name's last path component, ":\/?*[]" replaced
// by "_", cut to 31 characters; an apostrophe at either end replaced too; "Sheet1" when
// nothing is left.
QString exportSheetName(const QString& proposedName);

// Writes the grid as a workbook of one sheet: cell texts that read as numbers stored as
// numbers, other non-empty texts as text. The target is replaced only when complete.
// False with `error` (the reason) set on failure.
bool writeGridWorkbook(const platform::FlexGrid& grid, const QString& path,
                       const QString& sheetName, QString* error);

// The save dialog ("Kova - Save As", the proposed name, the filters "Grid Files (*.csv)",
// "Grid Files (*.txt)", "Grid Files (*.xlsx)" with the stored type preselected; asks
// before replacing and before creating a file, refuses a read-only one), then the file,
// and "SaveAsExtention" stored. The type is the one the typed extension names (".csv",
// ".txt", ".xlsx", in any letter case); a name without one of these gets the chosen
// filter's extension added and is written in that filter's type. Cancel writes and says
// nothing; a failed write says "Can't write PATH (REASON)." and leaves no file behind.
void fncFlexGridSaveAs(platform::FlexGrid& grid, const QString& proposedName);

} // namespace kova::sheets
