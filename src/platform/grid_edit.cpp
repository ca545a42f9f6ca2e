/*
 * Runs the in-cell edit of a FlexGrid: opening on the cursor cell, keeping the edited text and
 * selection, committing it back through setTextMatrix or cancelling, and toggling check boxes.
 * Each step asks the optional handler (beforeEdit, startEdit, validateEdit, afterEdit and the key
 * and list events), which may cancel, move the cursor or close the editor. Flags such as opening_,
 * validating_ and userEvent_ stop those handlers from re-entering open, commit or pick. Grid
 * signals close the editor when its cell vanishes and commit it when the cursor leaves the cell.
 */
#include "platform/grid_edit.h"

#include "platform/flexgrid.h"

#include <QScopedValueRollback>
#include <algorithm>

namespace kova::platform {

// A leading '|' makes the list editable. Items are split on '|', the value before a tab and the
// description after it. Example: "|A\tfirst|B" gives editable, values A and B, descriptions
// "first" and an empty one.
GridList parseGridList(const QString& list) {
    GridList out;
    QString items = list;
    if (items.startsWith(QLatin1Char('|'))) {
        out.editable = true;
        items.remove(0, 1);
    }
    if (items.isEmpty()) return out;
    for (const QString& item : items.split(QLatin1Char('|'))) {
        const qsizetype tab = item.indexOf(QLatin1Char('\t'));
        out.values << (tab < 0 ? item : item.left(tab));
        out.descriptions << (tab < 0 ? QString() : item.mid(tab + 1));
    }
    return out;
}

GridEdit::GridEdit(FlexGrid& grid) : grid_(grid) {
    connect(&grid_, &FlexGrid::cursorChanged, this, &GridEdit::onCursorChanged);
    connect(&grid_, &FlexGrid::scrolled, this, &GridEdit::onScrolled);
    // A structural change can take the edited cell away: the editor is abandoned.
    const auto dropEditor = [this] {
        // Only removals that take away the edited row or column close it; a reset always does.
        if (open_ && (row_ >= grid_.rows() || col_ >= grid_.cols())) close();
    };
    connect(&grid_, &QAbstractItemModel::modelReset, this, [this] {
        if (open_) close();
    });
    connect(&grid_, &QAbstractItemModel::rowsRemoved, this, dropEditor);
    connect(&grid_, &QAbstractItemModel::columnsRemoved, this, dropEditor);
}

void GridEdit::setEditable(int mode) {
    editable_ = mode;
    // The drop-down button and merging depend on this mode, so views are told to redraw.
    emit grid_.appearanceChanged(); // the drop-down button and merging follow it
}

bool GridEdit::isCheckCell(int row, int col) const {
    // Fixed cells never hold a check box. Boolean data columns always count as check cells, even
    // in state CheckNone.
    if (row < grid_.fixedRows() || col < grid_.fixedCols()) return false;
    if (grid_.colDataType(col) == ColDataType::Boolean) return true;
    return grid_.cellChecked(row, col) != CheckNone;
}

GridList GridEdit::list(int col) const {
    // Asked for several times by every edit (a paste's thousands of them): each column's
    // list is kept while its text stays the same.
    const QString text = grid_.colComboList(col);
    if (static_cast<size_t>(col) >= lists_.size()) lists_.resize(static_cast<size_t>(col) + 1);
    ParsedList& kept = lists_[static_cast<size_t>(col)];
    // The column's list is parsed again only when its combo-list text has changed since it was
    // kept.
    if (!kept.parsed || kept.text != text) kept = {true, text, parseGridList(text)};
    return kept.list;
}

void GridEdit::setEditText(const QString& text) {
    if (!open_) return;
    text_ = text;
    emit textSet(text);
}

void GridEdit::setEditSelection(int start, int length) {
    if (!open_) return;
    // Clamped into the text. Example with text "abc": start 5 gives 3, and length 2 then gives 0.
    selStart_ = std::clamp(start, 0, static_cast<int>(text_.size()));
    selLength_ = std::clamp(length, 0, static_cast<int>(text_.size()) - selStart_);
    emit selectionSet(selStart_, selLength_);
}

int GridEdit::comboIndex() const {
    // When closed, this gives the index recorded at the last close: -1 after a cancel.
    if (!open_) return closedIndex_;
    const GridList items = list(col_);
    // The picked index is preferred while its value still matches the text, so a duplicated value
    // reports the item picked and not the first equal one.
    if (picked_ >= 0 && picked_ < items.values.size() && items.values[picked_] == text_)
        return picked_;
    return static_cast<int>(items.values.indexOf(text_));
}

bool GridEdit::open(Origin origin, bool selectAll) {
    const int r = grid_.row(), c = grid_.col();
    // A second open succeeds only when the editor is already on the cursor cell.
    if (open_) return r == row_ && c == col_;
    if (opening_ || grid_.rows() == 0 || grid_.cols() == 0) return false;
    if (r < grid_.fixedRows() || c < grid_.fixedCols() || isCheckCell(r, c)) return false;
    // Opens from code ignore the editable mode; only user opens need it.
    if (origin == Origin::User && editable_ == EditNone) return false;
    bool cancel = false;
    {
        // Flags are set back on every way out, an error in a handler included.
        const QScopedValueRollback opening(opening_, true);
        // opening_ makes open and toggle refuse while beforeEdit runs.
        if (handler_) handler_->beforeEdit(r, c, cancel);
    }
    // Also gives up if the editor became open while the handler ran.
    if (cancel || open_) return false;
    open_ = true;
    origin_ = origin;
    row_ = r;
    col_ = c;
    text_ = grid_.textMatrix(r, c);
    picked_ = -1;
    // selectAll selects the whole text; otherwise the caret goes to its end.
    selStart_ = selectAll ? 0 : static_cast<int>(text_.size());
    selLength_ = selectAll ? static_cast<int>(text_.size()) : 0;
    emit opened(origin == Origin::User);
    cancel = false;
    if (handler_) handler_->startEdit(r, c, cancel);
    // startEdit may cancel the edit, or close it itself.
    if (cancel && open_) close();
    return open_;
}

void GridEdit::close() {
    open_ = false;
    // Resets the toggle and deferred-commit flags. The grid's text is not touched.
    checkEdit_ = false;
    cursorMoved_ = false;
    emit closed();
}

void GridEdit::restoreCursor() {
    // restoring_ makes onCursorChanged ignore the cursor move this select causes.
    restoring_ = true;
    grid_.select(row_, col_, row_, col_);
    restoring_ = false;
}

bool GridEdit::commit() {
    // validating_ stops a commit that the handler's own validateEdit would start.
    if (!open_ || validating_) return false;
    const int r = row_, c = col_;
    bool cancel = false;
    {
        const QScopedValueRollback validating(validating_, true);
        if (handler_) handler_->validateEdit(r, c, cancel);
    }
    if (!open_) return false; // the handler abandoned the edit
    // A refused edit from code is dropped. A refused user edit stays open, and the cursor is put
    // back on its cell.
    if (cancel) {
        if (origin_ == Origin::Code) {
            closedIndex_ = -1;
            close();
        } else if (grid_.row() != r || grid_.col() != c) {
            restoreCursor();
        }
        return false;
    }
    // Taken while still open, since comboIndex reads the edited text and list only then.
    closedIndex_ = comboIndex();
    const QString text = text_;
    // Closed before the grid is written, so signals the write raises find no open edit.
    close();
    grid_.setTextMatrix(r, c, text);
    if (handler_) handler_->afterEdit(r, c);
    return true;
}

void GridEdit::cancel() {
    // The editor of a check-box toggle cannot be cancelled: it exists only during that toggle's
    // validation.
    if (!open_ || checkEdit_) return;
    closedIndex_ = -1;
    close();
}

bool GridEdit::commitBeforeCommand() {
    if (!open_) return true;
    commit();
    // True when no edit is left open: either none was open, or the commit closed it.
    return !open_;
}

void GridEdit::onCursorChanged() {
    if (!open_ || restoring_ || checkEdit_) return;
    if (grid_.row() == row_ && grid_.col() == col_) return;
    // A move made by a key or list handler is committed after it returns, in runUserEvent.
    if (userEvent_ > 0) {
        cursorMoved_ = true; // committed once the handler returns
        return;
    }
    // During validation a cursor move does not commit again.
    if (validating_) return;
    commit();
}

void GridEdit::onScrolled(int oldTop, int oldLeft, int newTop, int newLeft) {
    if (handler_) handler_->afterScroll(oldTop, oldLeft, newTop, newLeft);
}

// Runs keyPressEdit or comboCloseUp; when the handler moved the cursor off the edited
// cell, the edit is committed afterwards. True when that commit was made (or tried).
bool GridEdit::runUserEvent(const std::function<void()>& event) {
    {
        // A depth, not a flag: nested user events defer their commits to the outermost one.
        const QScopedValueRollback depth(userEvent_, userEvent_ + 1);
        event();
    }
    // Only the outermost event commits, and only if the cursor moved and the edit is still open.
    if (userEvent_ == 0 && cursorMoved_ && open_) {
        cursorMoved_ = false;
        commit();
        return true;
    }
    return false;
}

EditKeyResult GridEdit::editorKey(int keyAscii) {
    if (!open_) return {EditKeyAction::Drop, 0};
    const int r = row_, c = col_;
    if (runUserEvent([&] {
            if (handler_) handler_->keyPressEdit(r, c, keyAscii);
        }))
        return {EditKeyAction::Done, keyAscii};
    // The handler may have closed the edit; the key then counts as handled.
    if (!open_) return {EditKeyAction::Done, keyAscii};
    switch (keyAscii) {
    case 0:
        return {EditKeyAction::Drop, 0};
    case gridkey::Return:
    case gridkey::Tab:
        commit();
        return {EditKeyAction::Done, keyAscii};
    case gridkey::Escape:
        cancel();
        return {EditKeyAction::Done, keyAscii};
    default:
        break;
    }
    // A pick-only list takes no typed characters (its editor has no text box).
    const GridList items = list(c);
    // A non-empty list that is not editable drops typed characters; an empty list takes them.
    if (!items.isEmpty() && !items.editable) return {EditKeyAction::Drop, 0};
    return {EditKeyAction::Insert, keyAscii};
}

void GridEdit::userText(const QString& text) {
    if (open_) text_ = text;
}

void GridEdit::pick(int index) {
    // A pick while the handler of an earlier one runs is dropped: the list's text box
    // losing the focus to that handler's dialog reports its item again.
    if (!open_ || userEvent_ > 0) return;
    const GridList items = list(col_);
    // Indices outside the list are ignored.
    if (index < 0 || index >= items.values.size()) return;
    const QString value = items.values[index];
    text_ = value;
    picked_ = index;
    emit textSet(value);
    // comboCloseUp may clear finish to keep the edit open after the pick.
    bool finish = true;
    const int r = row_, c = col_;
    if (runUserEvent([&] {
            if (handler_) handler_->comboCloseUp(r, c, finish);
        }))
        return;
    // Committed only if the edit is still open, finish stayed true and the handler did not change
    // the text.
    if (!open_ || !finish || text_ != value) return;
    commit();
}

namespace {
// The state a click or Space gives a check box.
int toggled(int state) {
    // Checked goes to Unchecked and TSChecked to TSUnchecked. TSUnchecked and TSGrayed go to
    // TSChecked. Any other state, including CheckNone and Unchecked, goes to Checked.
    switch (state) {
    case CheckChecked:
        return CheckUnchecked;
    case CheckTSChecked:
        return CheckTSUnchecked;
    case CheckTSUnchecked:
    case CheckTSGrayed:
        return CheckTSChecked;
    default:
        return CheckChecked;
    }
}
} // namespace

bool GridEdit::toggle(int row, int col) {
    if (validating_ || opening_ || !isCheckCell(row, col)) return false;
    // An open text edit is committed first; if its validation refuses, nothing is toggled.
    if (open_ && !commit()) return false;
    bool cancel = false;
    {
        const QScopedValueRollback opening(opening_, true);
        if (handler_) handler_->beforeEdit(row, col, cancel);
    }
    if (cancel || open_) return false;
    const int next = toggled(grid_.cellChecked(row, col));
    const bool on = next == CheckChecked || next == CheckTSChecked;
    origin_ = Origin::User;
    row_ = row;
    col_ = col;
    // The new state as text, for validateEdit to read like any edited value.
    text_ = on ? QStringLiteral("True") : QStringLiteral("False");
    picked_ = -1;
    {
        // The toggle's editor exists only while its validation runs.
        const QScopedValueRollback open(open_, true);
        const QScopedValueRollback check(checkEdit_, true);
        const QScopedValueRollback validating(validating_, true);
        closedIndex_ = -1;
        if (handler_) handler_->validateEdit(row, col, cancel);
    }
    if (cancel) return false;
    // The state is written only after validation accepts it, and then afterEdit is raised.
    grid_.setCellChecked(row, col, next);
    if (handler_) handler_->afterEdit(row, col);
    return true;
}

void GridEdit::setMouseCell(int row, int col) {
    // Only stored here; no handler is called.
    mouseRow_ = row;
    mouseCol_ = col;
}

// Each raise forwards to the handler when one is set and does nothing otherwise.
void GridEdit::raiseKeyDown(int& keyCode, int shift) {
    if (handler_) handler_->keyDown(keyCode, shift);
}
void GridEdit::raiseKeyPress(int& keyAscii) {
    if (handler_) handler_->keyPress(keyAscii);
}
void GridEdit::raiseKeyUp(int& keyCode, int shift) {
    if (handler_) handler_->keyUp(keyCode, shift);
}
void GridEdit::raiseMouseDown(const GridMouse& m) {
    if (handler_) handler_->mouseDown(m);
}
void GridEdit::raiseMouseMove(const GridMouse& m) {
    if (handler_) handler_->mouseMove(m);
}
void GridEdit::raiseMouseUp(const GridMouse& m) {
    if (handler_) handler_->mouseUp(m);
}
void GridEdit::raiseDblClick() {
    if (handler_) handler_->dblClick();
}
void GridEdit::raiseRowsAdded(int firstRow, int lastRow) {
    if (handler_) handler_->afterRowsAdded(firstRow, lastRow);
}
void GridEdit::raiseClear(int row1, int col1, int row2, int col2) {
    if (handler_) handler_->afterClear(row1, col1, row2, col2);
}

} // namespace kova::platform
