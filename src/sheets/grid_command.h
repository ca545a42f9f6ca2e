// What the grid toolkit's commands share: the ordered selection they act on, and the
// rule under which a command runs at all.
#pragma once

#include "platform/flexgrid.h"

#include <algorithm>

namespace kova::sheets {

// The selection as first row to last row and first column to last column.
struct OrderedSelection {
    int r1, c1, r2, c2;
};

inline OrderedSelection orderedSelection(const platform::FlexGrid& g) {
    return {std::min(g.row(), g.rowSel()), std::min(g.col(), g.colSel()),
            std::max(g.row(), g.rowSel()), std::max(g.col(), g.colSel())};
}

// A grid command runs when the grid has cells, no paste is pumping events, and an open
// editor was committed (its validation did not refuse).
bool gridCommandMayRun(platform::FlexGrid& grid);

} // namespace kova::sheets
