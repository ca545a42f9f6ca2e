// The row commands every editable grid shares (insert and delete rows, each one undo
// step) and the header rows that follow a grid's merge mode.
#pragma once

#include "platform/flexgrid.h"

#include <cstdint>

namespace kova::sheets {

// As many empty rows as the selection has, inserted above its first row; headers
// highlighted, rows renumbered (255 twips, ascending), the same coordinates selected
// again (now the new rows); one undo step.
void fncFlexGridRowsInsert(platform::FlexGrid& grid, int16_t& level, int16_t& redo,
                           int16_t index);

// The selected rows removed one at a time; whenever one data row is left, an empty row is
// appended first, so a grid keeps at least one data row. The former coordinates, limited
// to the grid, are selected again; headers highlighted, rows renumbered; one undo step.
void fncFlexGridRowsDelete(platform::FlexGrid& grid, int16_t& level, int16_t& redo,
                           int16_t index);

// The header rows of the three-row sheets and tables for the grid's merge mode: merging
// off (0) shows row 2 (the full column names) and hides rows 0 and 1; merging on shows
// rows 0 and 1 (group captions and merged names) and hides row 2.
void showHeaderRowsForMerge(platform::FlexGrid& grid);

} // namespace kova::sheets
