// The grid toolkit's services that act on one FlexGrid alone and that every grid of the
// program shares, the solver's and the readers' work grids as much as the windows': the
// input method switch, the fitted column width, the empty-row test and used-row count,
// the header highlight of the selection, the row mark, the list search, the scroll step,
// the renumbering, the merge set-up and the redraw suspension. They sit beside FlexGrid so
// that every layer may use them. Stateless: everything lives in the grid.
#pragma once

#include "platform/flexgrid.h"

#include <QColor>
#include <QFont>
#include <QString>

namespace kova::platform {

// Back colour of the header cells beside and above the selection.
inline const QColor kHeaderHighlightColor = QColor(184, 184, 184);

// Switches the grid's redrawing off for a scope and restores the former setting.
class RedrawSuspended {
public:
    explicit RedrawSuspended(FlexGrid& grid) : grid_(grid), was_(grid.redraw()) {
        grid_.setRedraw(false);
    }
    ~RedrawSuspended() { grid_.setRedraw(was_); }
    RedrawSuspended(const RedrawSuspended&) = delete;
    RedrawSuspended& operator=(const RedrawSuspended&) = delete;

private:
    FlexGrid& grid_;
    bool was_;
};

// Opens (non-zero) or closes (0) the input method editor of the grid's view and of
// every cell editor it creates.
void fncFlexGridSetIme(FlexGrid& grid, long open);

// The font every grid draws in: the application's font at 9 points, or 8 points where a
// line of 9 would not fit a 255-twip row. Needs the display's application object.
QFont gridTextFont();

// Width of a text in the grid font on the screen, in twips, without cell margins: in the
// view's font where the grid has a view, else on the screen's metrics, else (no display)
// an estimate of the character widths. Numbers are measured digit by digit from a cache,
// so that a column of many thousand numbers is measured fast.
double gridTextWidthTwips(const FlexGrid& grid, const QString& text, bool bold);

// Sizes a column to its widest cell: text measured in the view's grid font (bold where
// bold, and the header cells in bold always, as the highlight of the selection draws
// them), check boxes counted, cells merged across and hidden rows left out, the cell
// margins and nothing more.
void fitColumnWidth(FlexGrid& grid, int col);

// The width a column needs to show rows row1..row2 of its content: numbers at `digits`
// significant digits at least (all of them when they have fewer, see numberAtDigits),
// dates and other texts whole, header captions wrapped onto the lines their rows have, in
// bold, beside their check box where they have one; the cell margins added; no less than
// `least` twips, numbers within `cap` and other texts within `textCap` (header captions
// excepted, whose longest word is always given room). Cells merged across and hidden rows
// left out.
int contentColumnWidth(const FlexGrid& grid, int col, int row1, int row2, int digits, int least,
                       int cap, int textCap);

// What a column the user never sized opens with: numbers at 6 significant digits at least
// (the 0.00000E+00 form of the result tables whole), never narrower than the 800-twip
// default (room to type in an empty sheet); numbers within 2400 twips (a longer one is
// rounded to fit), texts within what their window gives them.
inline constexpr int kContentDigits = 6;
inline constexpr int kContentWidthLeast = 800;
inline constexpr int kContentWidthCap = 2400;

// Whether the selection spans every data row and column (Select All), started from
// either corner.
bool selectionIsWholeGrid(const FlexGrid& grid);

// The index of the first item of the edited cell's list (the cursor cell's when no
// editor is open) whose value equals the text exactly; -1 when none does.
int fncFlexGridComboFind(const FlexGrid& grid, const QString& text);

// A scroll of exactly one row (new - old = +1 or -1) goes on 3 rows further the same way;
// not the scroll of a table following its newest row (FlexGrid::showNewestRow).
void fncFlexGridScrollStep(FlexGrid& grid, int oldTopRow, int newTopRow);

// True when every data-column cell of rows row1..row2 (row2 0: row1 alone) is empty: its
// text is empty, or it has text and an unchecked check box (state 2 or 4). A check-box
// state outside 0..5 met on a cell with text is internal error 51.
bool fncFlexGridRowsEmpty(const FlexGrid& grid, int row1, int row2);

// The index after the last row that is not empty, scanning up from the last row with the
// fixed rows included; 0 when every row is empty.
int fncFlexGridUsedRows(FlexGrid& grid);

// One header cell's look: bold on the highlight colour, or normal (not bold, the fixed back
// colour). Views hear only of a cell whose look changes.
void setHeaderLook(FlexGrid& grid, int row, int col, bool highlighted);

// Header cells back to normal (not bold, the fixed back colour), then the fixed-row cells
// above the selected columns and the fixed-column cells beside the selected rows bold on
// the highlight colour. The grid needs at least one fixed row and one fixed column.
void fncFlexGridHighlightHeaders(FlexGrid& grid);

// Marks the cursor row: the cursor cell bold on the fixed back colour, the text in
// column 0 of that row in place of its number; then the header highlight.
void fncFlexGridMarkRow(FlexGrid& grid, const QString& text);

// Every data row gets the height (twips) and its number in column 0 (ascending: 1 on the
// first data row; descending: 1 on the last row), and every data column's data cells take
// the fore colour of that column's cell in row 0.
void fncFlexGridRenumber(FlexGrid& grid, int rowHeight, bool descending);

// Every column may merge downward; of the fixed rows only `row` may merge across (the
// others keep their setting); no data row merges across.
void fncFlexGridMergeSetup(FlexGrid& grid, int row);

} // namespace kova::platform
