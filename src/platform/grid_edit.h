// The edit pipeline of a grid, without a display: the cell editor's state (cell, text,
// selection, list position), the edit events with their by-reference arguments and the
// one handler a window installs per grid. The grid view drives it from keys and mouse;
// code drives it the same way (paste, a list rule), so a sheet's rules run and are
// tested without a view.
//
// Sequences:
//  - open (user or code) on the cursor cell, a data cell without a check box:
//    beforeEdit (cancel: nothing opens), the editor takes the cell's text, startEdit
//    (cancel: the editor closes again);
//  - each character typed into the editor: keyPressEdit (0 drops it);
//  - commit: validateEdit with the editor's text readable (editText()); cancel is the
//    veto: a user's edit stays open on its cell with its text and the cursor comes back
//    to it, an edit opened by code is abandoned; otherwise the text is stored and
//    afterEdit runs;
//  - cancel (Escape): the editor closes, no validateEdit, no afterEdit;
//  - a list pick puts the item's value into the editor and raises comboCloseUp with
//    finishEdit true; the edit commits unless the handler cleared finishEdit, changed
//    the editor's text or ended the edit;
//  - a check-box toggle: beforeEdit, validateEdit (editor text "True" / "False"),
//    the new state through setCellChecked, afterEdit.
// A cursor change while the editor is open commits it (one made by a handler during
// keyPressEdit or comboCloseUp once that handler returns). A commit asked for while
// validateEdit runs (a box shown by the handler takes the focus) is ignored.
//
// A window installs its handler with grid.edit().setHandler(&handler) and sets the
// edit mode with grid.edit().setEditable(mode).
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace kova::platform {

class FlexGrid;

// Key codes of the key events: the platform's virtual-key numbers.
namespace gridkey {
inline constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18,
                     Escape = 27, Space = 32, PageUp = 33, PageDown = 34, End = 35, Home = 36,
                     Left = 37, Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46,
                     F1 = 112, F2 = 113, F4 = 115;
// Letters and digits are their capital ASCII codes ('A' = 65, '0' = 48).
} // namespace gridkey

// Shift states, added together.
enum GridShift : int { ShiftMask = 1, CtrlMask = 2, AltMask = 4 };
// Mouse buttons, added together.
enum GridButton : int { ButtonLeft = 1, ButtonRight = 2, ButtonMiddle = 4 };
// Who may edit: nobody (tables), the keyboard, keyboard and mouse (sheets).
enum GridEditable : int { EditNone = 0, EditKeyboard = 1, EditKeyboardMouse = 2 };

// A mouse event of the grid: buttons and shift state, the pointer in twips from the
// grid's top-left corner, and the cell under it (fixed cells included, -1 outside).
struct GridMouse {
    int button = 0;
    int shift = 0;
    double x = 0;
    double y = 0;
    int row = -1;
    int col = -1;
};

// The events of one grid. Every method has an empty default; a window overrides those
// it needs. The by-reference arguments are the handler's answers.
class GridHandler {
public:
    virtual ~GridHandler() = default;
    virtual void beforeEdit(int row, int col, bool& cancel) {}
    virtual void startEdit(int row, int col, bool& cancel) {}
    virtual void keyPressEdit(int row, int col, int& keyAscii) {}
    virtual void comboCloseUp(int row, int col, bool& finishEdit) {}
    virtual void validateEdit(int row, int col, bool& cancel) {}
    virtual void afterEdit(int row, int col) {}
    // Keys on the grid outside the editor; keyDown may consume the key (keyCode 0).
    virtual void keyDown(int& keyCode, int shift) {}
    virtual void keyPress(int& keyAscii) {}
    virtual void keyUp(int& keyCode, int shift) {}
    virtual void mouseDown(const GridMouse& m) {}
    virtual void mouseMove(const GridMouse& m) {}
    virtual void mouseUp(const GridMouse& m) {}
    virtual void dblClick() {}
    virtual void afterScroll(int oldTopRow, int oldLeftCol, int newTopRow, int newLeftCol) {}
    // Rows firstRow..lastRow were added by code (a paste that grows the grid), already
    // numbered and coloured down from the headers: the window gives them whatever else a
    // row of it has, before any value is written into them.
    virtual void afterRowsAdded(int firstRow, int lastRow) {}
    // The cells of the block were emptied by a clear command (Delete, Backspace, Cut),
    // directly and without edit events: the window brings the cells it keeps in step
    // with them up to date, before the clear's undo step is recorded.
    virtual void afterClear(int row1, int col1, int row2, int col2) {}
};

// A drop-down list in the grid's list form: items separated by "|", a leading "|"
// making it editable (typing allowed), a TAB inside an item separating the value put
// into the cell from the text shown beside it.
struct GridList {
    bool editable = false;
    QStringList values;
    QStringList descriptions; // "" where an item has no TAB
    bool isEmpty() const { return values.isEmpty(); }
};
GridList parseGridList(const QString& list);

// What the view does with a character typed into the open editor.
enum class EditKeyAction {
    Drop,   // the handler refused it (keyAscii 0), or a pick-only list
    Insert, // the editor takes the character (keyAscii, possibly changed by the handler)
    Done,   // the key ended the edit or was used up (commit, veto, cancel)
};
struct EditKeyResult {
    EditKeyAction action = EditKeyAction::Drop;
    int keyAscii = 0;
};

class GridEdit : public QObject {
    Q_OBJECT
public:
    enum class Origin { User, Code };

    explicit GridEdit(FlexGrid& grid);

    FlexGrid& grid() const { return grid_; }
    int editable() const { return editable_; }
    void setEditable(int mode);
    GridHandler* handler() const { return handler_; }
    void setHandler(GridHandler* handler) { handler_ = handler; }

    // Check-box cells never open a text editor: a Boolean column's data cells and data
    // cells with a check-box state 1 to 5.
    bool isCheckCell(int row, int col) const;
    // The drop-down list of a column (empty when it has none).
    GridList list(int col) const;

    // The editor.
    bool isOpen() const { return open_; }
    bool isUserEdit() const { return open_ && origin_ == Origin::User; }
    int editRow() const { return row_; }
    int editCol() const { return col_; }
    QString editText() const { return text_; }
    // Sets the editor's text by code (the view shows it).
    void setEditText(const QString& text);
    // Selection inside the editor's text, by code; the view applies it.
    void setEditSelection(int start, int length);
    int editSelStart() const { return selStart_; }
    int editSelLength() const { return selLength_; }
    // List position: the picked item while the editor text still equals its value,
    // otherwise the first item whose value equals the text exactly, otherwise -1.
    // After the editor closed: the position it had when it was committed.
    int comboIndex() const;

    // Opens the editor on the cursor cell. selectAll: the whole text selected (opened by
    // typing), otherwise the caret after it. True when the editor is open on the cursor
    // cell afterwards.
    bool open(Origin origin = Origin::Code, bool selectAll = false);
    // Commits the open editor; true when the text was stored.
    bool commit();
    // Abandons the open editor: the cell keeps its text; no further events.
    void cancel();
    // Before a grid command while an editor is open: commits it. False when the
    // validation refused, and the command must not run.
    bool commitBeforeCommand();

    // The user's actions, as the view reports them.
    // A character typed into the open editor (Backspace 8, Tab 9, Enter 13, Escape 27 and
    // Ctrl+letter codes included).
    EditKeyResult editorKey(int keyAscii);
    // The editor's text as the user changed it.
    void userText(const QString& text);
    // An item picked from the open editor's list (ignored while the handler of an
    // earlier pick or key still runs).
    void pick(int index);
    // Toggles the check box of a cell through the edit events; true when it changed.
    bool toggle(int row, int col);

    // The cell under the mouse, as the view last reported it (-1 outside cells).
    int mouseRow() const { return mouseRow_; }
    int mouseCol() const { return mouseCol_; }
    void setMouseCell(int row, int col);

    // The view's events, passed to the handler.
    void raiseKeyDown(int& keyCode, int shift);
    void raiseKeyPress(int& keyAscii);
    void raiseKeyUp(int& keyCode, int shift);
    void raiseMouseDown(const GridMouse& m);
    void raiseMouseMove(const GridMouse& m);
    void raiseMouseUp(const GridMouse& m);
    void raiseDblClick();
    void raiseRowsAdded(int firstRow, int lastRow);
    void raiseClear(int row1, int col1, int row2, int col2);

signals:
    // The editor opened (the view shows an editor) or closed.
    void opened(bool byUser);
    void closed();
    // Text or selection set by code while the editor is open.
    void textSet(const QString& text);
    void selectionSet(int start, int length);

private:
    void onCursorChanged();
    void onScrolled(int oldTop, int oldLeft, int newTop, int newLeft);
    void close();
    void restoreCursor();
    bool runUserEvent(const std::function<void()>& event);

    FlexGrid& grid_;
    GridHandler* handler_ = nullptr;
    int editable_ = EditNone;
    bool open_ = false;
    bool checkEdit_ = false; // a toggle in progress (no editor shown)
    Origin origin_ = Origin::Code;
    int row_ = -1, col_ = -1;
    QString text_;
    int selStart_ = 0, selLength_ = 0;
    int picked_ = -1;
    int closedIndex_ = -1;
    int mouseRow_ = -1, mouseCol_ = -1;
    bool opening_ = false;
    bool validating_ = false;
    bool restoring_ = false;
    int userEvent_ = 0;          // depth of keyPressEdit / comboCloseUp calls
    // Each column's list as last parsed, with the text it was parsed from.
    struct ParsedList {
        bool parsed = false;
        QString text;
        GridList list;
    };
    mutable std::vector<ParsedList> lists_;
    bool cursorMoved_ = false;   // the cursor left the edited cell during one of them
};

} // namespace kova::platform
