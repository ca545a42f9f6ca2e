// What the keyboard and the mouse do to a grid's cursor and selection, without a view.
// The keyboard never puts the cursor into a fixed cell or a hidden row or column; the
// mouse selects a cell, a whole row (on its fixed cell), a whole column (on its fixed
// cell) or every cell (on the corner), and a drag extends what the press began.
#pragma once

namespace kova::platform {

class FlexGrid;

// Moves the cursor for an arrow, Page Up/Down, Home/End or Tab key (Shift extends the
// selection instead, Shift+Tab goes left; Ctrl with Home/End goes to the first / last
// data cell). pageRows: rows a page key moves. False for any other key.
bool gridNavigate(FlexGrid& grid, int keyCode, int shift, int pageRows);

// A mouse selection in progress: what the left press hit decides what a drag extends.
class GridMouseSelection {
public:
    enum class Kind { None, Cell, Row, Column, All };

    // A left press on the cell (-1: outside cells); extend: Shift held.
    void press(FlexGrid& grid, int row, int col, bool extend);
    // The pointer moved with the left button held.
    void drag(FlexGrid& grid, int row, int col);
    void release() { kind_ = Kind::None; }
    Kind kind() const { return kind_; }

private:
    Kind kind_ = Kind::None;
};

} // namespace kova::platform
