// The grid toolkit's commands that run under the grid command rule (see grid_command.h):
// default and fitted widths of the selected columns, and printing. The services that act
// on a grid alone live in platform/flexgrid_toolkit.h and are named here too.
#pragma once

#include "platform/flexgrid.h"
#include "platform/flexgrid_toolkit.h"

#include <QString>

namespace kova::sheets {

using platform::kHeaderHighlightColor;
using platform::RedrawSuspended;
using platform::fncFlexGridSetIme;
using platform::fitColumnWidth;
using platform::fncFlexGridComboFind;
using platform::fncFlexGridScrollStep;
using platform::fncFlexGridRowsEmpty;
using platform::fncFlexGridUsedRows;
using platform::setHeaderLook;
using platform::fncFlexGridHighlightHeaders;
using platform::fncFlexGridMarkRow;
using platform::fncFlexGridRenumber;
using platform::fncFlexGridMergeSetup;

// Columns from the cursor column to the far column get 800 twips; when the selection
// spans every data column (in either order), the fixed columns too.
void fncFlexGridColumnWidthDefault(platform::FlexGrid& grid);

// The same columns sized to their contents (see fitColumnWidth).
void fncFlexGridColumnAutoSize(platform::FlexGrid& grid);

// Prints the grid through the print port with the document name as the job name and
// margins of 720 twips. With a single cell selected, the used area: the empty rows
// below the last filled one (unless keepRows) and the empty columns right of the last
// filled one (unless keepCols) are left out; with a range, its rows and columns with all
// fixed rows and columns. Sizes, top row, left column and the highlight come back
// afterwards; the data slots of the rows and columns left out keep their sizes.
void fncFlexGridPrint(platform::FlexGrid& grid, const QString& documentName, bool keepRows,
                      bool keepCols);

} // namespace kova::sheets
