// The events of an input sheet's grid, headless: what the sheet does while a value is
// typed, picked or pasted (grey cells refused, the key filter of the column, Enter moving
// down, the whole old text selected, the Type column's file choice), the check before a
// value is stored, the derived cells, colours and undo step after it, the spreadsheet
// keys, and the mouse (Edit pop-up on the right button; the row, delete and column-width
// commands by where the left button was pressed). The sheet window installs one on its
// grid; tests drive it through the grid's edit pipeline.
#pragma once

#include "platform/flexgrid.h"
#include "platform/grid_edit.h"

#include <cstdint>
#include <functional>

namespace kova::sheets {

class SheetEvents final : public platform::GridHandler {
public:
    explicit SheetEvents(platform::FlexGrid& grid) : grid_(grid) {}

    // The sheet's kind (0..5), set by the window's load.
    int16_t kind() const { return kind_; }
    void setKind(int16_t kind) { kind_ = kind; }

    // A right press: the window takes the focus and the main window's Edit menu pops up
    // at the pointer. Set by the window; without it nothing happens.
    std::function<void()> onRightPress;

    void beforeEdit(int row, int col, bool& cancel) override;
    void startEdit(int row, int col, bool& cancel) override;
    void keyPressEdit(int row, int col, int& keyAscii) override;
    void comboCloseUp(int row, int col, bool& finishEdit) override;
    void validateEdit(int row, int col, bool& cancel) override;
    void afterEdit(int row, int col) override;
    void keyDown(int& keyCode, int shift) override;
    void keyPress(int& keyAscii) override;
    void keyUp(int& keyCode, int shift) override;
    void mouseDown(const platform::GridMouse& m) override;
    void mouseMove(const platform::GridMouse& m) override;
    void afterScroll(int oldTopRow, int oldLeftCol, int newTopRow, int newLeftCol) override;
    // Rows added by a paste get the Type colours of an empty row before their cells are
    // written, so that each pasted value meets the checks of any existing row.
    void afterRowsAdded(int firstRow, int lastRow) override;
    // A clear leaves no derived cell disagreeing with its inputs (sheetDeriveCleared).
    void afterClear(int row1, int col1, int row2, int col2) override;

private:
    // "File..." picked in a Type list: the file dialog; a chosen file's path is stored
    // as a typed value would be, a cancelled dialog abandons the edit.
    void chooseTypeFile();

    platform::FlexGrid& grid_;
    int16_t kind_ = 0;
};

} // namespace kova::sheets
