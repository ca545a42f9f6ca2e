// The generators' row writers: one template row inserted into a grid laid out as the
// kind's sheet (the hidden work grid while a generator dialog is open), made the current
// row, and filled with the template's cell texts by column key. The generators then
// overwrite the cells their geometry decides.
#pragma once

#include "generators/row_templates.h"
#include "platform/flexgrid.h"

#include <cstdint>

namespace kova::generators {

// Writes the Solid template `mSolid` into a new row. row >= 0: the row is inserted before
// that row (which moves down); row < 0: after the last used row, appended when the
// grid's last row is in use. The new row becomes the grid's current row and its index is
// returned in newRow. Every field is written in the table's order ("No" stays empty);
// nothing is recomputed or validated. A kind other than 1, or a template of another
// kind, is internal error 51 raised before the grid changes.
void fncAddRectAddRow(platform::FlexGrid& grid, const RowTemplate& mSolid, int16_t kind,
                      int32_t row, int32_t& newRow);

// The same for the point kinds 2..5 (Bar, PreTendon, PosTendon, External) with the
// kind's template.
void fncAddPointAddRow(platform::FlexGrid& grid, const RowTemplate& tmpl, int16_t kind, int32_t row,
                       int32_t& newRow);

} // namespace kova::generators
