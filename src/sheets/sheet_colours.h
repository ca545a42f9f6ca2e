// The text colours of an input sheet, which tell the user which cells are input: black
// cells take input, grey cells (the grid's grey-text marker, platform::kGrayTextColor)
// are worked out by the sheet or not used by the row's material law, and the sheet never
// opens its cell editor on them. The header rows get one colour per column at load (the
// renumbering copies it down to the data cells); the material cells of every data row
// are then coloured by the row's "Type".
#pragma once

#include "platform/flexgrid.h"

#include <QColor>
#include <cstdint>

namespace kova::sheets {

// The colour of input cells.
inline const QColor kInputTextColor = QColor(0, 0, 0);

// Colours the header rows of every data column of the kind's sheet: input columns
// black, derived and read-only columns grey, the material-law columns (Solid "Flexural
// Stress", bar and tendon "Yield Stress", "Ultimate Stress" and "Ultimate Strain") in
// `lawColour`. Column 0 is left as it is. A kind outside 0..5 is internal error 51.
void fncGridHeaderColors(platform::FlexGrid& grid, int16_t kind, const QColor& lawColour);

// Colours the material cells of every data row, empty rows included, black or grey by the
// row's "Type" text, compared whole and case-sensitively with the kind's law names (any
// other text counts as a stress-strain file name). Solid, Bar, PreTendon and PosTendon
// only; other kinds are left alone. Redrawing is suspended meanwhile.
void fncMainSetTypeCellColors(platform::FlexGrid& grid, int16_t kind);
// The same for the data rows firstRow..lastRow alone (limited to the data rows): an edit
// changes the Type of its own row only.
void setTypeCellColorsOfRows(platform::FlexGrid& grid, int16_t kind, int firstRow, int lastRow);

// True when the cell carries the grey-text marker: the editor never opens on it.
bool isGreyCell(const platform::FlexGrid& grid, int row, int col);

} // namespace kova::sheets
