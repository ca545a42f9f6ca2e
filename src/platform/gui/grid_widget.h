// The grid view: one widget on QTableView that shows a FlexGrid and lets the user work in
// it. The fixed rows stay at the top and the fixed columns at the left (three frozen
// panes laid over the margins of the scrolling view), sizes are the grid's twips at the
// screen's logical resolution, merged blocks, check boxes, flood bars, pictures, colours
// and alignments are drawn by the shared cell painter.
//
// The view only forwards: keys and mouse go to the grid's edit pipeline (grid.edit()),
// which raises the events to the handler the window installed there; the cursor,
// selection, top row and left column live in the grid and are kept in step both ways.
// Changes of the grid's cells, rows, cursor and scroll position are painted at the frames
// of the shared refresh clock (platform/gui/refresh_clock.h): at most once per screen
// refresh interval, however often a long run rewrites them. What the user does to the
// view itself (dragging the scroll bars, editing a cell) paints at once. A window builds
// one like this:
//
//     FlexGrid& grid = ...;                   // the window's grid (often in a registry)
//     auto* view = new GridWidget(grid, this);
//     grid.edit().setEditable(EditKeyboardMouse);
//     grid.edit().setHandler(&handler);       // handler: a GridHandler of the window
//
// Keys outside the editor: KeyDown (a handler may consume the key by setting it to 0),
// then the grid's own keys (arrows, Shift+arrows, Page Up/Down, Home/End, Tab; F2,
// F4 / Alt+Down and Space on a check box when editable), then KeyPress for a character,
// which opens the editor when printable; KeyUp on release. Mouse: a left press moves
// cursor and selection first (a row's fixed cell selects the row, a column's the column,
// the corner every cell), toggles a check box under the pointer or opens the editor of
// the drop-down button under it (its list shows when the button is released); then
// MouseDown. A click that made a data cell current scrolls the cell whole into view when
// released, as an editor opening on a cell does. Column borders can be dragged in the
// fixed rows.
#pragma once

#include "platform/flexgrid.h"
#include "platform/grid_cursor.h"
#include "platform/grid_edit.h"
#include "platform/gui/grid_painter.h"

#include <QHash>
#include <QPointer>
#include <QRegion>
#include <QTableView>

class QComboBox;
class QHelpEvent;
class QLineEdit;

namespace kova::platform {

class GridPane;
class GridScrollBar;

class GridWidget : public QTableView, public GridViewLink {
    Q_OBJECT
public:
    explicit GridWidget(FlexGrid& grid, QWidget* parent = nullptr);
    ~GridWidget() override;

    FlexGrid& grid() const { return grid_; }

    // The view follows the scroll box while it is dragged (on by default).
    void setScrollTrack(bool on);
    bool scrollTrack() const;
    // Texts other than numbers wrap in cells taller than one line: QTableView's wordWrap
    // (on by default). A text that does not fit its cell is cut with an ellipsis (a
    // number after its point, or shown as "###") and offered whole as the cell's tool tip.

    // Pixels for twips at the screen's logical resolution.
    int widthPx(int twips) const;
    int heightPx(int twips) const;

    // The grid as shown, as a picture (the copy of a legend).
    QImage picture();

    // Where a cell is shown: its visible rectangle in this widget's coordinates (empty
    // when it is not in view), and the widget whose coordinates mouse events on it use
    // with the cell's centre there. For windows' tests and pop-ups.
    QRect cellRect(int row, int col) const;
    QWidget* cellViewport(int row, int col) const;
    QPoint cellCenter(int row, int col) const;
    // How often the cells' area has been painted, and whether changes of the model wait
    // for the next frame (for tests and benchmarks).
    int paintCount() const { return paints_; }
    bool repaintPending() const {
        return !changed_.isEmpty() || !changedCells_.isEmpty() || rowsAddedFrom_ >= 0;
    }
    // The open cell editor (a line edit or a combo box), or null.
    QWidget* editor() const;
    QComboBox* comboEditor() const;

    // GridViewLink
    int lastTopRow() const override;
    int lastLeftCol() const override;
    void showCell(int row, int col) override;
    int textWidthTwips(const QString& text, bool bold) const override;

    // What the panes forward (not for windows).
    void paintView(QTableView* view, QPaintEvent* e);
    void pressOn(QTableView* view, QMouseEvent* e);
    void moveOn(QTableView* view, QMouseEvent* e);
    void releaseOn(QTableView* view, QMouseEvent* e);
    void doubleClickOn(QTableView* view, QMouseEvent* e);
    // Notes a change of cells rows1..2 x cols1..2 in the view, repainted at the next frame.
    void updateRange(QTableView* view, int row1, int col1, int row2, int col2);
    // The whole text of a cell shown cut, as the tool tip under the pointer; false when
    // the cell there shows its whole text (the window's own tip applies then).
    bool cellToolTip(QTableView* view, QHelpEvent* e);
    static void layoutWithoutRepaint(QTableView* view);
    void doItemsLayout() override;

    // How the view paints its cells: its font, resolution, palette and selection marks.
    GridPaintStyle paintStyle() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    void updateEditorGeometries() override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    void rowsAdded(int oldCount, int newCount);
    QModelIndex moveCursor(CursorAction, Qt::KeyboardModifiers) override { return {}; }

private:
    enum class Region { Body, Top, Left, Corner };

    QTableView* viewFor(int row, int col) const;
    bool rowIn(const QTableView* v, int row) const;
    bool colIn(const QTableView* v, int col) const;
    int regionRowAt(const QTableView* v, int y) const;
    int regionColAt(const QTableView* v, int x) const;
    QRectF blockRect(const QTableView* v, int row, int col) const;
    GridMouse mouseEvent(const QTableView* v, QMouseEvent* e, int row, int col) const;
    int columnBorderAt(const QTableView* v, const QPoint& pos) const;

    void syncAll();
    void syncRows(int first, int last);
    void syncCols(int first, int last);
    void layoutPanes();
    void placePanes();
    void applyScrollFromGrid();
    void snapScroll(Qt::Orientation o, int action);
    void scrollViewTo(int top, int left);
    void updateAll();
    // A repaint the model's changes call for, made at the refresh clock's next frame.
    void deferUpdate(QWidget* viewport, const QRegion& area);
    void deferAll();
    // Runs a change the model made with the scroll bars' repaints held for the frame.
    void holdScrollBars(const std::function<void()>& change);
    // The grid's own top row and left column, set by code, applied to the view.
    void applyModelScroll();
    void scrollNow(int dx, int dy);
    // Sets the grid's top row and (or) left column to what the view shows, its scroll
    // handlers running as after any scroll; nothing while the grid is set from the view.
    void gridFollowsView(bool rows, bool cols);
    void refreshFrame();
    // The area a change of cells can alter in a view, as the view is laid out now.
    QRegion changedArea(QTableView* view, int row1, int col1, int row2, int col2) const;
    void setFrozen(bool frozen);
    int pageRows() const;
    // Scrolls a data cell the view shows cut, or not at all, whole into view as the keys
    // do (a cell wider than the view: its left part); true when the view moved.
    bool bringCellIntoView(int row, int col);

    // The bodies of the event entries above, run inside the command boundary.
    void pressAt(QTableView* v, QMouseEvent* e);
    void moveAt(QTableView* v, QMouseEvent* e);
    void releaseAt(QTableView* v, QMouseEvent* e);
    void doubleClickAt(QTableView* v, QMouseEvent* e);
    void keyPressAt(QKeyEvent* e);
    void keyReleaseAt(QKeyEvent* e);
    bool filterEditorEvent(QObject* watched, QEvent* e);

    void openEditorWidget(bool byUser);
    void closeEditorWidget();
    void placeEditor();
    bool editorKey(QKeyEvent* e);
    void editorFocusOut(QFocusEvent* e);
    bool openByUser(bool selectAll);
    void openList();
    void typeIntoNewEditor(int keyAscii);
    void applyIme();

    FlexGrid& grid_;
    GridPane* top_ = nullptr;
    GridPane* left_ = nullptr;
    GridPane* corner_ = nullptr;
    QFont font_;
    GridMouseSelection selection_;
    QPointer<QWidget> editor_;
    QPointer<QLineEdit> lineEdit_;
    QPointer<QComboBox> combo_;
    bool syncingScroll_ = false;
    bool closingEditor_ = false;
    bool frozen_ = false;
    bool listOnRelease_ = false; // the drop-down button was pressed: the list opens on release
    bool clickScrolled_ = false; // the last click scrolled its cell into view
    int resizeCol_ = -1; // column whose border is dragged
    int resizeStartX_ = 0;
    int resizeStartWidth_ = 0;
    int insertedFrom_ = 0;
    bool addedRowsPending_ = false; // the scroll range waits for the next pass
    QHash<QWidget*, QRegion> pending_; // regions to paint once redraw is on again
    QHash<QWidget*, QRegion> changed_; // regions to paint at the next frame
    // Cells changed since the last frame, by view (the rectangle around them), and the
    // first of the rows added meanwhile (-1: none): their areas are found at the frame,
    // once, not at every change (each look-up of a row's place in a long table costs as
    // much as its rows).
    struct CellRange {
        int row1, col1, row2, col2;
    };
    QHash<QTableView*, CellRange> changedCells_;
    int rowsAddedFrom_ = -1;
    int paints_ = 0;
    bool deferringAll_ = false;
    bool allDeferred_ = false; // every viewport waits whole for the next frame
    int userScrolling_ = 0; // inside the user's own event on a scroll bar
    int quietScroll_ = 0;   // inside the view's layout: scrolls move the offsets only

    friend class GridPane;
    friend class GridScrollBar;
};

} // namespace kova::platform
