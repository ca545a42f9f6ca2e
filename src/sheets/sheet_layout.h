// The column layouts of the six input sheets (Beam, Solid, Bar, PreTendon, PosTendon,
// External): captions, column keys, the three header rows, data types and drop-down
// lists. The sheet windows, the member files of the input document and the test inputs
// are all laid out from this one description.
#pragma once

#include "model/records.h"
#include "platform/flexgrid.h"

#include <QString>
#include <vector>

namespace kova::sheets {

// The drop-down list a column offers.
enum class SheetList { None, Material, SolidType, BarType, BarSize, TendonSize };

struct SheetColumn {
    QString key;     // header row 2
    QString header0; // group caption (the key itself where the column has no group)
    QString header1; // caption within the group
    platform::ColDataType type;
    SheetList list;
};

struct SheetLayout {
    QString caption;
    std::vector<SheetColumn> columns; // column 0 ("No") first
};

// Header rows above the data, and the empty data rows of a new sheet.
inline constexpr int kSheetFixedRows = 3;
inline constexpr int kSheetNewRows = 10;

// The layout of an object kind; a kind outside 0..5 is internal error 51.
const SheetLayout& sheetLayout(model::ObjectKind kind);

// The text of a drop-down list in the grid's list form ("|item|item", a TAB inside an
// item separating the value from the text shown beside it); empty for SheetList::None.
QString sheetListText(SheetList list);

// The unit volume weights of the materials (N/mm3, "0.00E+00") with their names.
QString fncGridMaterialList();

// Lays the grid out as a freshly loaded sheet of the kind: 3 fixed rows and 10 empty
// data rows, the fixed column "No" and the data columns with their keys, the three
// header rows, the data types and the drop-down lists. Widths, header mode and contents
// are the window's business.
void layOutSheetGrid(platform::FlexGrid& grid, model::ObjectKind kind);

// The shape of a stored member without its colours, as the example inputs were made:
// merging set up for header row 0 and off, one visible header row (the full names; rows
// 0 and 1 hidden), header rows 255, 510 and 510 twips high, and the data rows numbered
// and 255 high. Widths stay at 800 twips. (A sheet's load reads members as cell data
// only, so these read like the members the sheets write.)
void finishSheetAsStored(platform::FlexGrid& grid);

// The kind's default sheet (ten empty rows) as the blank input document holds it: what a
// sheet of the kind writes when it is loaded without settings or member and closed at
// once (widths 800, header mode 0, header and Type colours, rows numbered).
void layOutDefaultSheet(platform::FlexGrid& grid, model::ObjectKind kind);

} // namespace kova::sheets
