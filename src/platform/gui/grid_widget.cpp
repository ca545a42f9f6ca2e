#include "platform/gui/grid_widget.h"

#include "platform/event_boundary.h"
#include "platform/grid_edit.h"
#include "platform/grid_merge.h"
#include "platform/grid_metrics.h"
#include "platform/gui/refresh_clock.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <utility>
#include <cmath>

namespace kova::platform {

// The view's header, standing in the margins the frozen panes cover: its extent is the
// height of the shown fixed rows (the width of the shown fixed columns), so the view
// keeps exactly that room for the panes.
class GridHeader : public QHeaderView {
public:
    GridHeader(Qt::Orientation o, QWidget* parent) : QHeaderView(o, parent) {
        // It is never seen: a repaint of it would only repaint the pane over it.
        viewport()->setUpdatesEnabled(false);
    }
    int extent = 0;
    QSize sizeHint() const override {
        return orientation() == Qt::Horizontal ? QSize(0, extent) : QSize(extent, 0);
    }

protected:
    void paintEvent(QPaintEvent*) override {} // covered by a pane
};

namespace {

// Where a shown section of a header lies (pixels from the header's start); -1 for a
// hidden section or one the header does not have.
int sectionAt(const QHeaderView* h, int i) {
    if (i < 0 || i >= h->count() || h->isSectionHidden(i)) return -1;
    return h->sectionPosition(i);
}

} // namespace

// A frozen pane: the fixed rows (top), the fixed columns (left) or both (corner), laid
// over the grid view's margins. It paints and hands its mouse events to the view.
class GridPane : public QTableView {
public:
    GridPane(GridWidget* owner, GridWidget::Region region)
        : QTableView(owner), owner_(owner), region_(region) {
        setModel(&owner->grid());
        horizontalHeader()->hide();
        verticalHeader()->hide();
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollMode(ScrollPerPixel);
        setVerticalScrollMode(ScrollPerPixel);
        setFocusPolicy(Qt::NoFocus);
        setEditTriggers(NoEditTriggers);
        setSelectionMode(NoSelection);
        horizontalHeader()->setMinimumSectionSize(0);
        verticalHeader()->setMinimumSectionSize(0);
        viewport()->setMouseTracking(true);
        viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
        // Rows added only need the scroll range, which the owner sets for its panes too;
        // the owner repaints what shows them.
        disconnect(verticalHeader(), &QHeaderView::sectionCountChanged, this,
                   &GridPane::rowCountChanged);
        connect(verticalHeader(), &QHeaderView::sectionCountChanged, this,
                [this](int oldCount, int newCount) {
                    if (newCount < oldCount) rowCountChanged(oldCount, newCount);
                });
    }
    GridWidget::Region region() const { return region_; }

protected:
    void paintEvent(QPaintEvent* e) override { owner_->paintView(this, e); }
    void mousePressEvent(QMouseEvent* e) override { owner_->pressOn(this, e); }
    void mouseMoveEvent(QMouseEvent* e) override { owner_->moveOn(this, e); }
    void mouseReleaseEvent(QMouseEvent* e) override { owner_->releaseOn(this, e); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { owner_->doubleClickOn(this, e); }
    void scrollTo(const QModelIndex&, ScrollHint) override {} // scrolled by the view only
    // Moved along with the view: at once when the user scrolls, else painted at the
    // refresh clock's next frame (the view's own rule).
    void scrollContentsBy(int dx, int dy) override {
        if (owner_->userScrolling_ > 0) {
            QTableView::scrollContentsBy(dx, dy);
            return;
        }
        const bool was = viewport()->testAttribute(Qt::WA_UpdatesDisabled);
        viewport()->setAttribute(Qt::WA_UpdatesDisabled, true);
        QTableView::scrollContentsBy(dx, dy);
        viewport()->setAttribute(Qt::WA_UpdatesDisabled, was);
        owner_->deferUpdate(viewport(), viewport()->rect());
    }
    // The pane scrolls along with the view: its range and position are the view's (the
    // item view's own range, which can end short of the view's, may have moved it).
    void updateGeometries() override {
        QTableView::updateGeometries();
        if (region_ == GridWidget::Region::Top) {
            horizontalScrollBar()->setRange(0, owner_->horizontalScrollBar()->maximum());
            horizontalScrollBar()->setValue(owner_->horizontalScrollBar()->value());
        }
        if (region_ == GridWidget::Region::Left) {
            verticalScrollBar()->setRange(0, owner_->verticalScrollBar()->maximum());
            verticalScrollBar()->setValue(owner_->verticalScrollBar()->value());
        }
    }
    QModelIndex moveCursor(CursorAction, Qt::KeyboardModifiers) override { return {}; }
    void doItemsLayout() override { GridWidget::layoutWithoutRepaint(this); }
    void dataChanged(const QModelIndex& a, const QModelIndex& b, const QList<int>&) override {
        owner_->updateRange(this, a.row(), a.column(), b.row(), b.column());
    }
    bool viewportEvent(QEvent* e) override {
        if (e->type() == QEvent::ToolTip && owner_->cellToolTip(this, static_cast<QHelpEvent*>(e)))
            return true;
        return QTableView::viewportEvent(e);
    }

private:
    friend class GridWidget;
    GridWidget* owner_;
    GridWidget::Region region_;
};

// The view's scroll bars. What the user does to one (mouse, wheel, keys) paints and
// scrolls at once; a range or position set by the program (a table growing by a row at
// every step of a run) paints at the refresh clock's next frame.
class GridScrollBar : public QScrollBar {
public:
    GridScrollBar(Qt::Orientation o, GridWidget* owner) : QScrollBar(o, owner), owner_(owner) {}

protected:
    bool event(QEvent* e) override {
        if (!byUser(e->type())) return QScrollBar::event(e);
        ++owner_->userScrolling_;
        const bool done = QScrollBar::event(e);
        --owner_->userScrolling_;
        return done;
    }
    void sliderChange(SliderChange change) override {
        if (owner_->userScrolling_ > 0)
            QScrollBar::sliderChange(change);
        else
            owner_->deferUpdate(this, rect());
    }

private:
    static bool byUser(QEvent::Type t) {
        switch (t) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
        }
    }
    GridWidget* owner_;
};

namespace {

// The platform's key code of a Qt key.
int keyCode(int key) {
    switch (key) {
    case Qt::Key_Backspace:
        return gridkey::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return gridkey::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return gridkey::Return;
    case Qt::Key_Shift:
        return gridkey::Shift;
    case Qt::Key_Control:
        return gridkey::Control;
    case Qt::Key_Alt:
        return gridkey::Menu;
    case Qt::Key_Escape:
        return gridkey::Escape;
    case Qt::Key_Space:
        return gridkey::Space;
    case Qt::Key_PageUp:
        return gridkey::PageUp;
    case Qt::Key_PageDown:
        return gridkey::PageDown;
    case Qt::Key_End:
        return gridkey::End;
    case Qt::Key_Home:
        return gridkey::Home;
    case Qt::Key_Left:
        return gridkey::Left;
    case Qt::Key_Up:
        return gridkey::Up;
    case Qt::Key_Right:
        return gridkey::Right;
    case Qt::Key_Down:
        return gridkey::Down;
    case Qt::Key_Insert:
        return gridkey::Insert;
    case Qt::Key_Delete:
        return gridkey::Delete;
    default:
        break;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return gridkey::F1 + (key - Qt::Key_F1);
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return key; // same numbers
    return 0;
}

int shiftState(Qt::KeyboardModifiers m) {
    return ((m & Qt::ShiftModifier) ? ShiftMask : 0) | ((m & Qt::ControlModifier) ? CtrlMask : 0) |
           ((m & Qt::AltModifier) ? AltMask : 0);
}

// The shift state of a key: Backtab is Shift+Tab, also where it comes without the Shift
// modifier (the item view's focus chain passes Tab and Backtab on without modifiers).
int shiftState(const QKeyEvent* e) {
    return shiftState(e->modifiers()) | (e->key() == Qt::Key_Backtab ? ShiftMask : 0);
}

// The character code of a key: control codes for Backspace, Tab, Enter, Escape and
// Ctrl+letter (Ctrl+V = 22); 0 for keys that type nothing.
int keyAscii(const QKeyEvent* e) {
    const Qt::KeyboardModifiers m = e->modifiers();
    switch (e->key()) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Delete:
        return 0;
    default:
        break;
    }
    if ((m & Qt::ControlModifier) && !(m & Qt::AltModifier) && e->key() >= Qt::Key_A &&
        e->key() <= Qt::Key_Z)
        return e->key() - Qt::Key_A + 1;
    const QString t = e->text();
    if (t.size() != 1) return 0;
    const ushort u = t[0].unicode();
    return u == 127 ? 0 : u;
}

[[maybe_unused]] int mouseButtons(Qt::MouseButtons b) {
    return ((b & Qt::LeftButton) ? ButtonLeft : 0) | ((b & Qt::RightButton) ? ButtonRight : 0) |
           ((b & Qt::MiddleButton) ? ButtonMiddle : 0);
}

bool isPrintable(int ascii) {
    return ascii >= 32 && ascii != 127;
}

} // namespace

GridWidget::GridWidget(FlexGrid& grid, QWidget* parent) : QTableView(parent), grid_(grid) {
    font_ = gridFont();
    setFont(font_);
    connect(&grid_, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex&, int first, int) { insertedFrom_ = first; });
    setHorizontalHeader(new GridHeader(Qt::Horizontal, this));
    setVerticalHeader(new GridHeader(Qt::Vertical, this));
    setCornerButtonEnabled(false);
    setModel(&grid_);
    // Added rows are laid out here, without the full relayout and repaint of the view.
    disconnect(verticalHeader(), &QHeaderView::sectionCountChanged, this,
               &GridWidget::rowCountChanged);
    connect(verticalHeader(), &QHeaderView::sectionCountChanged, this, &GridWidget::rowsAdded);
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(heightPx(255));
    horizontalHeader()->setDefaultSectionSize(widthPx(800));
    // Scrolled by pixels, always to a row's and a column's edge (see snapScroll).
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    setVerticalScrollBar(new GridScrollBar(Qt::Vertical, this));
    setHorizontalScrollBar(new GridScrollBar(Qt::Horizontal, this));
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { snapScroll(Qt::Vertical, action); });
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { snapScroll(Qt::Horizontal, action); });
    setEditTriggers(NoEditTriggers);
    setSelectionMode(NoSelection);
    setTabKeyNavigation(true);
    setFocusPolicy(Qt::StrongFocus);
    setWordWrap(true);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);

    top_ = new GridPane(this, Region::Top);
    left_ = new GridPane(this, Region::Left);
    corner_ = new GridPane(this, Region::Corner);
    for (GridPane* pane : {top_, left_, corner_}) {
        pane->setFont(font_);
        pane->verticalHeader()->setDefaultSectionSize(heightPx(255));
        pane->horizontalHeader()->setDefaultSectionSize(widthPx(800));
    }

    connect(&grid_, &QAbstractItemModel::modelReset, this, &GridWidget::syncAll);
    connect(&grid_, &QAbstractItemModel::layoutChanged, this, &GridWidget::updateAll);
    connect(&grid_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int a, int b) { holdScrollBars([&] { syncRows(a, b); }); });
    connect(&grid_, &QAbstractItemModel::columnsInserted, this,
            [this](const QModelIndex&, int a, int b) { holdScrollBars([&] { syncCols(a, b); }); });
    connect(&grid_, &QAbstractItemModel::rowsRemoved, this, [this] {
        layoutPanes();
        updateAll();
    });
    connect(&grid_, &QAbstractItemModel::columnsRemoved, this, [this] {
        layoutPanes();
        updateAll();
    });
    connect(&grid_, &QAbstractItemModel::headerDataChanged, this,
            [this](Qt::Orientation o, int a, int b) {
                holdScrollBars([&] {
                    if (o == Qt::Vertical)
                        syncRows(a, b);
                    else
                        syncCols(a, b);
                });
            });
    // The cursor and the scroll position set by code (a long run keeps its last row in
    // view) are painted at the clock's frames too.
    connect(&grid_, &FlexGrid::cursorChanged, this, &GridWidget::deferAll);
    connect(&grid_, &FlexGrid::appearanceChanged, this, &GridWidget::updateAll);
    connect(&grid_, &FlexGrid::scrolled, this, [this] {
        if (!syncingScroll_) applyModelScroll();
    });
    connect(&grid_, &FlexGrid::redrawChanged, this, [this](bool on) { setFrozen(!on); });
    connect(&grid_, &FlexGrid::imeChanged, this, &GridWidget::applyIme);

    GridEdit& edit = grid_.edit();
    connect(&edit, &GridEdit::opened, this, &GridWidget::openEditorWidget);
    connect(&edit, &GridEdit::closed, this, &GridWidget::closeEditorWidget);
    connect(&edit, &GridEdit::textSet, this, [this](const QString& text) {
        if (lineEdit_) {
            lineEdit_->setText(text);
        } else if (combo_) {
            combo_->setCurrentIndex(static_cast<int>(grid_.edit().list(grid_.edit().editCol()).values.indexOf(text)));
        }
    });
    connect(&edit, &GridEdit::selectionSet, this, [this](int start, int length) {
        if (lineEdit_) lineEdit_->setSelection(start, length);
    });

    grid_.setViewLink(this);
    syncAll();
    applyIme();
    frozen_ = !grid_.redraw();
}

GridWidget::~GridWidget() {
    if (grid_.viewLink() == this) grid_.setViewLink(nullptr);
    disconnect(&grid_, nullptr, this, nullptr);
    disconnect(&grid_.edit(), nullptr, this, nullptr);
}

int GridWidget::widthPx(int twips) const {
    return static_cast<int>(std::lround(twips * double(logicalDpiX()) / kTwipsPerInch));
}

int GridWidget::heightPx(int twips) const {
    return static_cast<int>(std::lround(twips * double(logicalDpiY()) / kTwipsPerInch));
}

void GridWidget::setScrollTrack(bool on) {
    horizontalScrollBar()->setTracking(on);
    verticalScrollBar()->setTracking(on);
}

bool GridWidget::scrollTrack() const {
    return verticalScrollBar()->hasTracking();
}

QImage GridWidget::picture() {
    return grab().toImage();
}

// ---- regions and geometry ------------------------------------------------------------

bool GridWidget::rowIn(const QTableView* v, int row) const {
    const bool fixed = row < grid_.fixedRows();
    if (v == this || v == left_) return !fixed;
    return fixed;
}

bool GridWidget::colIn(const QTableView* v, int col) const {
    const bool fixed = col < grid_.fixedCols();
    if (v == this || v == top_) return !fixed;
    return fixed;
}

QTableView* GridWidget::viewFor(int row, int col) const {
    const bool fr = row < grid_.fixedRows(), fc = col < grid_.fixedCols();
    if (fr && fc) return corner_;
    if (fr) return top_;
    if (fc) return left_;
    return const_cast<GridWidget*>(this);
}

int GridWidget::regionRowAt(const QTableView* v, int y) const {
    const int r = v->rowAt(y);
    return r >= 0 && rowIn(v, r) ? r : -1;
}

int GridWidget::regionColAt(const QTableView* v, int x) const {
    const int c = v->columnAt(x);
    return c >= 0 && colIn(v, c) ? c : -1;
}

// The rectangle of the merged block holding the cell, within the view's viewport.
QRectF GridWidget::blockRect(const QTableView* v, int row, int col) const {
    const int top = v->rowAt(0), bottom = v->rowAt(v->viewport()->height() - 1);
    const GridBlock b = mergedBlock(grid_, row, col, top < 0 ? row : std::min(top, row),
                                    bottom < 0 ? grid_.rows() - 1 : std::max(bottom, row));
    QRectF r;
    for (int i = b.row1; i <= b.row2; ++i)
        for (int j : {b.col1, b.col2})
            if (!v->isRowHidden(i) && !v->isColumnHidden(j))
                r |= QRectF(v->columnViewportPosition(j), v->rowViewportPosition(i),
                            v->columnWidth(j), v->rowHeight(i));
    return r;
}

QRect GridWidget::cellRect(int row, int col) const {
    const QTableView* v = viewFor(row, col);
    const QRect r = blockRect(v, row, col).toAlignedRect();
    const QRect visible = r & v->viewport()->rect();
    if (visible.isEmpty()) return {};
    return visible.translated(v->viewport()->mapTo(const_cast<GridWidget*>(this), QPoint(0, 0)));
}

QWidget* GridWidget::cellViewport(int row, int col) const {
    return viewFor(row, col)->viewport();
}

QPoint GridWidget::cellCenter(int row, int col) const {
    const QTableView* v = viewFor(row, col);
    return (blockRect(v, row, col).toAlignedRect() & v->viewport()->rect()).center();
}

QWidget* GridWidget::editor() const {
    return editor_;
}

QComboBox* GridWidget::comboEditor() const {
    return combo_;
}

GridPaintStyle GridWidget::paintStyle() const {
    GridPaintStyle s;
    s.font = font_;
    s.pxPerTwipX = logicalDpiX() / double(kTwipsPerInch);
    s.pxPerTwipY = logicalDpiY() / double(kTwipsPerInch);
    const QPalette& pal = palette();
    s.base = pal.color(QPalette::Base);
    s.text = pal.color(QPalette::Text);
    s.disabledText = pal.color(QPalette::Disabled, QPalette::Text);
    s.highlight = pal.color(QPalette::Highlight);
    s.highlightedText = pal.color(QPalette::HighlightedText);
    const int hl = grid_.highLight();
    s.markSelection = hl == 1 || (hl == 2 && (hasFocus() || (editor_ && editor_->hasFocus())));
    s.comboButton = grid_.edit().editable() == EditKeyboardMouse && !grid_.edit().isOpen();
    s.wordWrap = wordWrap();
    return s;
}

// ---- sizes ----------------------------------------------------------------------------

void GridWidget::syncAll() {
    syncRows(0, grid_.rows() - 1);
    syncCols(0, grid_.cols() - 1);
    applyScrollFromGrid();
    updateAll();
}

void GridWidget::syncRows(int first, int last) {
    last = std::min(last, grid_.rows() - 1);
    const int top = grid_.topRow();
    const int topAt = top >= first ? sectionAt(verticalHeader(), top) : -1;
    for (QTableView* v : {static_cast<QTableView*>(this), static_cast<QTableView*>(left_),
                          static_cast<QTableView*>(top_), static_cast<QTableView*>(corner_)}) {
        for (int r = std::max(0, first); r <= last; ++r) {
            const bool in = rowIn(v, r);
            // Sections outside a pane's region lie beyond its extent: only the view's own
            // region and the body's hidden fixed rows are kept in step.
            if (!in && v != this && v != left_) continue;
            const bool hidden = !in || grid_.rowHidden(r) || grid_.rowHeight(r) <= 0;
            if (v->isRowHidden(r) != hidden) v->setRowHidden(r, hidden);
            if (!hidden) {
                const int px = heightPx(grid_.rowHeight(r));
                if (v->rowHeight(r) != px) v->setRowHeight(r, px);
            }
        }
    }
    if (first < grid_.fixedRows()) layoutPanes();
    // Rows above the top row that changed size leave the top row at the view's edge.
    if (topAt >= 0 && sectionAt(verticalHeader(), top) != topAt) applyModelScroll();
    if (editor_) placeEditor();
}

void GridWidget::syncCols(int first, int last) {
    last = std::min(last, grid_.cols() - 1);
    const int left = grid_.leftCol();
    const int leftAt = left >= first ? sectionAt(horizontalHeader(), left) : -1;
    for (QTableView* v : {static_cast<QTableView*>(this), static_cast<QTableView*>(top_),
                          static_cast<QTableView*>(left_), static_cast<QTableView*>(corner_)}) {
        for (int c = std::max(0, first); c <= last; ++c) {
            const bool in = colIn(v, c);
            if (!in && v != this && v != top_) continue;
            const bool hidden = !in || grid_.colHidden(c) || grid_.colWidth(c) <= 0;
            if (v->isColumnHidden(c) != hidden) v->setColumnHidden(c, hidden);
            if (!hidden) {
                const int px = widthPx(grid_.colWidth(c));
                if (v->columnWidth(c) != px) v->setColumnWidth(c, px);
            }
        }
    }
    if (first < grid_.fixedCols()) layoutPanes();
    // Columns left of the left column that changed size leave the left column at the
    // view's edge, never partly hidden behind the fixed columns.
    if (leftAt >= 0 && sectionAt(horizontalHeader(), left) != leftAt) applyModelScroll();
    if (editor_) placeEditor();
}

// The frozen panes over the view's margins: as high as the shown fixed rows and as wide
// as the shown fixed columns. The headers keep the room (see GridHeader).
void GridWidget::layoutPanes() {
    int fixedHeight = 0, fixedWidth = 0;
    for (int r = 0; r < grid_.fixedRows(); ++r)
        if (!grid_.rowHidden(r) && grid_.rowHeight(r) > 0) fixedHeight += heightPx(grid_.rowHeight(r));
    for (int c = 0; c < grid_.fixedCols(); ++c)
        if (!grid_.colHidden(c) && grid_.colWidth(c) > 0) fixedWidth += widthPx(grid_.colWidth(c));
    auto* top = static_cast<GridHeader*>(horizontalHeader());
    auto* left = static_cast<GridHeader*>(verticalHeader());
    if (top->extent == fixedHeight && left->extent == fixedWidth && top->isHidden() == (fixedHeight == 0) &&
        left->isHidden() == (fixedWidth == 0)) {
        placePanes();
        return;
    }
    top->extent = fixedHeight;
    left->extent = fixedWidth;
    top->setHidden(fixedHeight == 0);
    left->setHidden(fixedWidth == 0);
    updateGeometries(); // the view's margins follow the headers; the panes follow
}

void GridWidget::placePanes() {
    if (!top_) return;

    const QRect inner = contentsRect();
    const QRect vp = viewport()->geometry();
    const int height = std::min(static_cast<GridHeader*>(horizontalHeader())->extent, vp.top() - inner.top());
    const int width = std::min(static_cast<GridHeader*>(verticalHeader())->extent, vp.left() - inner.left());
    corner_->setGeometry(inner.left(), inner.top(), width, height);
    top_->setGeometry(vp.left(), inner.top(), vp.width(), height);
    left_->setGeometry(inner.left(), vp.top(), width, vp.height());
    for (GridPane* pane : {top_, left_, corner_}) {
        const bool show = pane->width() > 0 && pane->height() > 0;
        if (pane->isVisibleTo(this) != show) pane->setVisible(show);
    }
}

void GridWidget::resizeEvent(QResizeEvent* e) {
    QTableView::resizeEvent(e);
    placePanes();
    applyScrollFromGrid();
}

void GridWidget::showEvent(QShowEvent* e) {
    QTableView::showEvent(e);
    layoutPanes();
    applyScrollFromGrid();
    changed_.clear(); // painted whole now
    updateAll();
}

void GridWidget::updateGeometries() {
    // The table's own range ends where the last pixel fits, short of ours: a position it
    // cuts back to is put back, the view's offsets moved and moved back quietly, so that
    // the view never rests between two columns (rows) and the grid's scroll position
    // (which may be ahead of the view, waiting for added rows) is left as it is.
    const int wasV = verticalScrollBar()->value(), wasH = horizontalScrollBar()->value();
    ++quietScroll_;
    QTableView::updateGeometries();
    // The range ends where the last rows (columns) just fit, at a row's (column's) edge.
    const int lastTop = lastTopRow(), lastLeft = lastLeftCol();
    verticalScrollBar()->setRange(
        0, lastTop < grid_.fixedRows() ? 0 : std::max(0, verticalHeader()->sectionPosition(lastTop)));
    horizontalScrollBar()->setRange(
        0, lastLeft < grid_.fixedCols() ? 0
                                        : std::max(0, horizontalHeader()->sectionPosition(lastLeft)));
    for (const auto& [bar, was] :
         {std::pair(verticalScrollBar(), wasV), std::pair(horizontalScrollBar(), wasH)})
        if (bar->value() != was) bar->setValue(std::min(was, bar->maximum()));
    --quietScroll_;
    verticalScrollBar()->setSingleStep(heightPx(255));
    horizontalScrollBar()->setSingleStep(widthPx(800));
    placePanes();
    for (GridPane* pane : {top_, left_, corner_})
        if (pane) pane->updateGeometries();
    // Where the range has shrunk below the position, the view has moved: the grid follows.
    const bool movedV = verticalScrollBar()->value() != wasV;
    const bool movedH = horizontalScrollBar()->value() != wasH;
    if (movedV || movedH) {
        deferAll();
        gridFollowsView(movedV, movedH);
    }
    // The range may have shrunk below the grid's top row: the grid clamps it.
    if (isVisible()) {
        grid_.setTopRow(grid_.topRow());
        grid_.setLeftCol(grid_.leftCol());
    }
}

// ---- scrolling -------------------------------------------------------------------------

namespace {

// Shown sections of a header from `first` on, in order.
int nextShown(const QHeaderView* h, int from, int step, int first, int count) {
    for (int i = from + step; i >= first && i < count; i += step)
        if (!h->isSectionHidden(i)) return i;
    return -1;
}

} // namespace

// The first row (column) of the last page: the earliest one from which every later
// shown row (column) fits into the view.
int GridWidget::lastTopRow() const {
    if (!isVisible() || grid_.rows() <= grid_.fixedRows()) return grid_.rows() - 1;
    const int room = viewport()->height();
    int used = 0, last = -1;
    for (int r = grid_.rows() - 1; r >= grid_.fixedRows(); --r) {
        if (isRowHidden(r)) continue;
        used += rowHeight(r);
        if (used > room && last >= 0) break;
        last = r;
        if (used > room) break;
    }
    return last < 0 ? grid_.fixedRows() : last;
}

int GridWidget::lastLeftCol() const {
    if (!isVisible() || grid_.cols() <= grid_.fixedCols()) return grid_.cols() - 1;
    const int room = viewport()->width();
    int used = 0, last = -1;
    for (int c = grid_.cols() - 1; c >= grid_.fixedCols(); --c) {
        if (isColumnHidden(c)) continue;
        used += columnWidth(c);
        if (used > room && last >= 0) break;
        last = c;
        if (used > room) break;
    }
    return last < 0 ? grid_.fixedCols() : last;
}

// Scroll bar actions move by whole rows (columns): an arrow one shown row, a page click
// a page, a drag or the wheel to the row (column) under the new position.
void GridWidget::snapScroll(Qt::Orientation o, int action) {
    const bool vertical = o == Qt::Vertical;
    QScrollBar* bar = vertical ? verticalScrollBar() : horizontalScrollBar();
    const QHeaderView* h = vertical ? verticalHeader() : horizontalHeader();
    const int first = vertical ? grid_.fixedRows() : grid_.fixedCols();
    const int count = vertical ? grid_.rows() : grid_.cols();
    const int room = vertical ? viewport()->height() : viewport()->width();
    const int current = h->logicalIndexAt(0);
    if (current < 0) return;
    int target = -1;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        target = nextShown(h, current, 1, first, count);
        break;
    case QAbstractSlider::SliderSingleStepSub:
        target = nextShown(h, current, -1, first, count);
        break;
    case QAbstractSlider::SliderPageStepAdd: {
        const int below = h->logicalIndexAt(room);
        target = below < 0 ? -2 : (below == current ? nextShown(h, current, 1, first, count) : below);
        break;
    }
    case QAbstractSlider::SliderPageStepSub: {
        int used = 0;
        target = current;
        for (int i = nextShown(h, current, -1, first, count); i >= 0;
             i = nextShown(h, i, -1, first, count)) {
            used += h->sectionSize(i);
            if (used > room) break;
            target = i;
        }
        if (target == current) target = nextShown(h, current, -1, first, count);
        break;
    }
    case QAbstractSlider::SliderMove: {
        const int at = h->logicalIndexAt(bar->sliderPosition() - h->offset());
        target = at < 0 ? -2 : at;
        break;
    }
    default:
        return;
    }
    if (target == -2) {
        bar->setSliderPosition(bar->maximum());
        return;
    }
    if (target < 0) return;
    bar->setSliderPosition(std::min(bar->maximum(), h->sectionPosition(target)));
}

void GridWidget::scrollViewTo(int top, int left) {
    const int v = top < grid_.fixedRows() || top >= grid_.rows() ? 0 : verticalHeader()->sectionPosition(top);
    const int h =
        left < grid_.fixedCols() || left >= grid_.cols() ? 0 : horizontalHeader()->sectionPosition(left);
    verticalScrollBar()->setValue(std::max(0, v));
    horizontalScrollBar()->setValue(std::max(0, h));
}

void GridWidget::applyScrollFromGrid() {
    scrollViewTo(grid_.topRow(), grid_.leftCol());
}

void GridWidget::applyModelScroll() {
    // While the scroll range waits for added rows, the position waits with it: the range
    // as it is may be short of the grid's top row.
    if (addedRowsPending_) return;
    // The view's scroll position follows at once (the geometry the mouse meets); the
    // picture at the next frame (see scrollContentsBy).
    holdScrollBars([this] { applyScrollFromGrid(); });
}

void GridWidget::scrollContentsBy(int dx, int dy) {
    if (quietScroll_ > 0) {
        // Within a layout (see updateGeometries): the view's offsets follow, its picture
        // stays; where the layout leaves the view moved, it is painted at the next frame
        // and the grid is told then.
        QWidget* const vp = viewport();
        const bool was = vp->testAttribute(Qt::WA_UpdatesDisabled);
        vp->setAttribute(Qt::WA_UpdatesDisabled, true);
        QTableView::scrollContentsBy(dx, dy);
        vp->setAttribute(Qt::WA_UpdatesDisabled, was);
        return;
    }
    if (userScrolling_ > 0 || deferringAll_) {
        scrollNow(dx, dy);
        return;
    }
    // Scrolled by the program: the viewports neither move nor repaint now; they are
    // painted whole at the next frame.
    QWidget* const viewports[] = {viewport(), top_->viewport(), left_->viewport(),
                                  corner_->viewport()};
    bool was[4];
    for (int i = 0; i < 4; ++i) {
        was[i] = viewports[i]->testAttribute(Qt::WA_UpdatesDisabled);
        viewports[i]->setAttribute(Qt::WA_UpdatesDisabled, true);
    }
    deferringAll_ = true;
    scrollNow(dx, dy);
    deferringAll_ = false;
    for (int i = 0; i < 4; ++i)
        viewports[i]->setAttribute(Qt::WA_UpdatesDisabled, was[i]);
    deferAll();
}

void GridWidget::scrollNow(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    // A position between two rows (columns), set by other means than the actions, goes
    // on to the next edge.
    for (QHeaderView* h : {verticalHeader(), horizontalHeader()}) {
        const int at = h->logicalIndexAt(0);
        if (at < 0) continue;
        const int edge = h->sectionPosition(at);
        if (edge == h->offset()) continue;
        QScrollBar* bar = h == verticalHeader() ? verticalScrollBar() : horizontalScrollBar();
        const int next = nextShown(h, at, 1, h == verticalHeader() ? grid_.fixedRows() : grid_.fixedCols(),
                                   h->count());
        bar->setValue(std::min(bar->maximum(), next < 0 ? edge : h->sectionPosition(next)));
        return;
    }
    top_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    left_->verticalScrollBar()->setValue(verticalScrollBar()->value());
    // Merged blocks are drawn over their visible part: scrolling repaints rather than
    // moving the old picture.
    updateAll();
    if (syncingScroll_) return;
    gridFollowsView(true, true);
    // A handler of the scroll (the scroll step) may have moved the grid further.
    if (grid_.topRow() != std::max(regionRowAt(this, 0), grid_.fixedRows()) ||
        grid_.leftCol() != std::max(regionColAt(this, 0), grid_.fixedCols()))
        applyScrollFromGrid();
}

void GridWidget::gridFollowsView(bool rows, bool cols) {
    if (syncingScroll_) return;
    const int top = regionRowAt(this, 0), left = regionColAt(this, 0);
    syncingScroll_ = true;
    runGuarded(QStringLiteral("grid scroll"), [&] {
        if (rows) grid_.setTopRow(top < 0 ? grid_.fixedRows() : top);
        if (cols) grid_.setLeftCol(left < 0 ? grid_.fixedCols() : left);
    });
    syncingScroll_ = false;
}

void GridWidget::showCell(int row, int col) {
    if (!isVisible()) {
        // Without a shown view the headless rule holds: scroll back up only.
        if (row >= grid_.fixedRows() && row < grid_.topRow()) grid_.setTopRow(row);
        if (col >= grid_.fixedCols() && col < grid_.leftCol()) grid_.setLeftCol(col);
        return;
    }
    // The earliest top row (left column) that still shows the cell's row (column) whole.
    const auto firstShowing = [](const QHeaderView* h, int target, int first, int room) {
        int used = h->sectionSize(target), top = target;
        for (int i = nextShown(h, target, -1, first, h->count()); i >= 0;
             i = nextShown(h, i, -1, first, h->count())) {
            used += h->sectionSize(i);
            if (used > room) break;
            top = i;
        }
        return top;
    };
    int top = grid_.topRow(), left = grid_.leftCol();
    if (row >= grid_.fixedRows() && !isRowHidden(row)) {
        if (row < top)
            top = row;
        else
            top = std::max(top, firstShowing(verticalHeader(), row, grid_.fixedRows(),
                                             viewport()->height()));
    }
    if (col >= grid_.fixedCols() && !isColumnHidden(col)) {
        if (col < left)
            left = col;
        else
            left = std::max(left, firstShowing(horizontalHeader(), col, grid_.fixedCols(),
                                               viewport()->width()));
    }
    grid_.setTopRow(top);
    grid_.setLeftCol(left);
}

bool GridWidget::bringCellIntoView(int row, int col) {
    if (row < grid_.fixedRows() || col < grid_.fixedCols() || row >= grid_.rows() ||
        col >= grid_.cols() || isRowHidden(row) || isColumnHidden(col))
        return false;
    const QRect cell(columnViewportPosition(col), rowViewportPosition(row), columnWidth(col),
                     rowHeight(row));
    if (viewport()->rect().contains(cell)) return false;
    const int top = grid_.topRow(), left = grid_.leftCol();
    grid_.showCell(row, col);
    return grid_.topRow() != top || grid_.leftCol() != left;
}

int GridWidget::pageRows() const {
    int rows = 0, height = 0;
    for (int r = std::max(grid_.topRow(), grid_.fixedRows()); r < grid_.rows(); ++r) {
        if (isRowHidden(r)) continue;
        height += rowHeight(r);
        if (height > viewport()->height()) break;
        ++rows;
    }
    return std::max(1, rows);
}

int GridWidget::textWidthTwips(const QString& text, bool bold) const {
    QFont f = font_;
    f.setBold(bold);
    const QFontMetricsF fm(f, this);
    double widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return static_cast<int>(std::ceil(widest * kTwipsPerInch / logicalDpiX()));
}

// ---- painting --------------------------------------------------------------------------

void GridWidget::setFrozen(bool frozen) {
    frozen_ = frozen;
    if (frozen) return;
    // What was asked for while frozen is painted now.
    const auto pending = std::move(pending_);
    pending_.clear();
    for (auto it = pending.begin(); it != pending.end(); ++it)
        it.key()->update(it.value());
}

// The item view's own layout pass repaints its whole viewport; the grid view repaints
// only what changed, so the pass runs with the viewport's updates held back.
void GridWidget::layoutWithoutRepaint(QTableView* v) {
    QWidget* vp = v->viewport();
    const bool was = vp->testAttribute(Qt::WA_UpdatesDisabled);
    vp->setAttribute(Qt::WA_UpdatesDisabled, true);
    if (auto* grid = qobject_cast<GridWidget*>(v))
        grid->QTableView::doItemsLayout();
    else
        static_cast<GridPane*>(v)->QTableView::doItemsLayout();
    vp->setAttribute(Qt::WA_UpdatesDisabled, was);
}

void GridWidget::doItemsLayout() {
    layoutWithoutRepaint(this);
}

void GridWidget::deferUpdate(QWidget* viewport, const QRegion& area) {
    changed_[viewport] |= area;
    RefreshClock::instance().request(this, [this] { refreshFrame(); });
}

void GridWidget::refreshFrame() {
    allDeferred_ = false;
    auto changed = std::move(changed_);
    changed_.clear();
    const auto cells = std::move(changedCells_);
    changedCells_.clear();
    const int rowsAdded = std::exchange(rowsAddedFrom_, -1);
    // A hidden view, or one in a minimized window, is painted whole when it shows.
    if (!isVisible() || window()->isMinimized()) return;
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        const CellRange& r = it.value();
        changed[it.key()->viewport()] |= changedArea(it.key(), r.row1, r.col1, r.row2, r.col2);
    }
    if (rowsAdded >= 0 && grid_.rows() > 0) {
        const int y = std::max(0, rowViewportPosition(std::min(rowsAdded, grid_.rows() - 1)));
        for (QWidget* vp : {viewport(), left_->viewport()})
            if (y < vp->height()) changed[vp] |= QRect(0, y, vp->width(), vp->height() - y);
    }
    for (auto it = changed.begin(); it != changed.end(); ++it)
        if (!it.value().isEmpty()) it.key()->update(it.value());
}

void GridWidget::holdScrollBars(const std::function<void()>& change) {
    // A growing table moves its scroll bars with every row; they repaint at the frame.
    struct Hold {
        GridWidget* view;
        QScrollBar* bar;
        bool was;
        Hold(GridWidget* v, QScrollBar* b)
            : view(v), bar(b), was(b->testAttribute(Qt::WA_UpdatesDisabled)) {
            bar->setAttribute(Qt::WA_UpdatesDisabled, true);
        }
        ~Hold() {
            bar->setAttribute(Qt::WA_UpdatesDisabled, was);
            view->deferUpdate(bar, bar->rect());
        }
    };
    const Hold vertical(this, verticalScrollBar()), horizontal(this, horizontalScrollBar());
    change();
}

void GridWidget::deferAll() {
    // The cursor moves at every cell a paste writes: once the whole view waits for the
    // next frame, nothing is left to add.
    if (allDeferred_) return;
    allDeferred_ = true;
    for (QWidget* w : {viewport(), top_->viewport(), left_->viewport(), corner_->viewport()})
        deferUpdate(w, w->rect());
}

void GridWidget::updateAll() {
    if (deferringAll_) return; // painted whole at the next frame
    for (QWidget* w : {viewport(), top_->viewport(), left_->viewport(), corner_->viewport()})
        w->update();
}

void GridWidget::paintEvent(QPaintEvent* e) {
    paintView(this, e);
}

void GridWidget::paintView(QTableView* v, QPaintEvent* e) {
    QWidget* vp = v->viewport();
    if (frozen_) {
        // Redraw is off: the last picture stays; the region is painted when it comes on.
        pending_[vp] |= e->region();
        return;
    }
    if (v == this) ++paints_;
    QPainter p(vp);
    const GridPaintStyle style = paintStyle();
    const QColor back =
        grid_.backColor().isValid() ? grid_.backColor() : palette().color(QPalette::Window);
    // Blocks are laid out over every shown row and column of the view (a merged block
    // looks the same whatever part of it is repainted); only those in the region paint.
    const int top = v->rowAt(0), bottom = v->rowAt(vp->height() - 1);
    const int left = v->columnAt(0), right = v->columnAt(vp->width() - 1);
    const auto axis = [](int from, int to, int first, int last,
                         const std::function<bool(int)>& shown,
                         const std::function<std::pair<int, int>(int)>& geometry) {
        GridAxisSegment seg;
        seg.first = std::max(from, first);
        seg.last = std::min(to, last);
        for (int i = seg.first; i <= seg.last; ++i) {
            if (!shown(i)) continue;
            const auto [pos, size] = geometry(i);
            seg.entries.push_back({i, double(pos), double(size)});
        }
        return GridAxis{seg};
    };
    const bool fixedRows = v == top_ || v == corner_, fixedCols = v == left_ || v == corner_;
    const int rowFirst = fixedRows ? 0 : grid_.fixedRows();
    const int rowLast = fixedRows ? grid_.fixedRows() - 1 : grid_.rows() - 1;
    const int colFirst = fixedCols ? 0 : grid_.fixedCols();
    const int colLast = fixedCols ? grid_.fixedCols() - 1 : grid_.cols() - 1;
    const GridAxis rows = axis(
        top < 0 ? rowFirst : top, bottom < 0 ? rowLast : bottom, rowFirst, rowLast,
        [v](int r) { return !v->isRowHidden(r); },
        [v](int r) { return std::pair{v->rowViewportPosition(r), v->rowHeight(r)}; });
    const GridAxis cols = axis(
        left < 0 ? colFirst : left, right < 0 ? colLast : right, colFirst, colLast,
        [v](int c) { return !v->isColumnHidden(c); },
        [v](int c) { return std::pair{v->columnViewportPosition(c), v->columnWidth(c)}; });
    // One pass over the blocks in the region, however many rectangles it has: a block
    // reaching into two of them is drawn once.
    const QRegion& region = e->region();
    p.setClipRegion(region);
    for (const QRect& r : region)
        p.fillRect(r, back);
    if (top >= 0) paintGrid(p, grid_, rows, cols, style, region);
}

void GridWidget::updateRange(QTableView* v, int row1, int col1, int row2, int col2) {
    if (!v || row1 < 0 || col1 < 0) return;
    const auto it = changedCells_.find(v);
    if (it == changedCells_.end()) {
        changedCells_.insert(v, {row1, col1, row2, col2});
    } else {
        CellRange& r = it.value();
        r = {std::min(r.row1, row1), std::min(r.col1, col1), std::max(r.row2, row2),
             std::max(r.col2, col2)};
    }
    RefreshClock::instance().request(this, [this] { refreshFrame(); });
}

// What a change of cells rows1..2 x cols1..2 can alter in a view: the cells and, where
// cells merge, the blocks next to them (a block that lost or gained the cells).
QRegion GridWidget::changedArea(QTableView* v, int row1, int col1, int row2, int col2) const {
    const int top = v->rowAt(0), bottom = v->rowAt(v->viewport()->height() - 1);
    const int left = v->columnAt(0), right = v->columnAt(v->viewport()->width() - 1);
    const int shownBottom = bottom < 0 ? grid_.rows() - 1 : bottom;
    const int shownRight = right < 0 ? grid_.cols() - 1 : right;
    const int r1 = std::max(row1, std::max(top, 0)), r2 = std::min(row2, shownBottom);
    const int c1 = std::max(col1, std::max(left, 0)), c2 = std::min(col2, shownRight);
    QRegion area;
    const auto add = [&](int r, int c) {
        if (r < 0 || c < 0 || r >= grid_.rows() || c >= grid_.cols()) return;
        if (!rowIn(v, r) || !colIn(v, c)) return;
        area |= blockRect(v, r, c).toAlignedRect();
    };
    if (r1 <= r2 && c1 <= c2) {
        for (int c = c1; c <= c2; ++c) {
            add(r1, c);
            add(r2, c);
            add(row1 - 1, c);
            add(row2 + 1, c);
        }
        for (int r = r1; r <= r2; ++r) {
            add(r, c1);
            add(r, c2);
            add(r, col1 - 1);
            add(r, col2 + 1);
        }
        area |= QRect(QPoint(v->columnViewportPosition(c1), v->rowViewportPosition(r1)),
                      QPoint(v->columnViewportPosition(c2) + v->columnWidth(c2),
                             v->rowViewportPosition(r2) + v->rowHeight(r2)));
    } else {
        // Nothing of the range is in view; a block reaching into view may still change.
        if (row1 - 1 >= 0 && row1 - 1 <= shownBottom)
            for (int c = c1; c <= c2; ++c)
                add(row1 - 1, c);
    }
    return area;
}

void GridWidget::dataChanged(const QModelIndex& a, const QModelIndex& b, const QList<int>&) {
    updateRange(this, a.row(), a.column(), b.row(), b.column());
}

// Rows added below what is shown need no repaint. The scroll range and the grid's scroll
// position follow at the next pass of the event loop, once for every row added meanwhile:
// a run adds a row at every step, far more often than the view can show.
void GridWidget::rowsAdded(int oldCount, int newCount) {
    if (newCount <= oldCount) {
        QTableView::rowCountChanged(oldCount, newCount);
        return;
    }
    if (!addedRowsPending_) {
        addedRowsPending_ = true;
        QMetaObject::invokeMethod(this, [this] {
            addedRowsPending_ = false;
            holdScrollBars([this] { updateGeometries(); });
            applyModelScroll();
        }, Qt::QueuedConnection);
    }
    if (insertedFrom_ < grid_.fixedRows()) {
        updateAll();
        return;
    }
    // From the first row added down, painted at the frame.
    rowsAddedFrom_ = rowsAddedFrom_ < 0 ? insertedFrom_ : std::min(rowsAddedFrom_, insertedFrom_);
    RefreshClock::instance().request(this, [this] { refreshFrame(); });
}

// ---- mouse ----------------------------------------------------------------------------

GridMouse GridWidget::mouseEvent(const QTableView* v, QMouseEvent* e, int row, int col) const {
    GridMouse m;
    m.button = mouseButtons(e->type() == QEvent::MouseButtonRelease ? e->button() : e->buttons());
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
        m.button = mouseButtons(e->buttons()) | mouseButtons(e->button());
    m.shift = shiftState(e->modifiers());
    const QPoint inGrid =
        v->viewport()->mapTo(const_cast<GridWidget*>(this), e->position().toPoint()) -
        contentsRect().topLeft();
    m.x = inGrid.x() * double(kTwipsPerInch) / logicalDpiX();
    m.y = inGrid.y() * double(kTwipsPerInch) / logicalDpiY();
    m.row = row;
    m.col = col;
    return m;
}

// The column whose right border lies under the pointer, in the fixed rows; -1 if none.
int GridWidget::columnBorderAt(const QTableView* v, const QPoint& pos) const {
    if (v != top_ && v != corner_) return -1;
    const int slack = 3;
    for (int dx : {0, -slack, slack}) {
        const int c = v->columnAt(pos.x() + dx);
        if (c < 0 || !colIn(v, c)) continue;
        const int right = v->columnViewportPosition(c) + v->columnWidth(c);
        if (std::abs(pos.x() - right) <= slack) return c;
    }
    return -1;
}

void GridWidget::pressAt(QTableView* v, QMouseEvent* e) {
    clickScrolled_ = false;
    const QPoint pos = e->position().toPoint();
    const int r = regionRowAt(v, pos.y()), c = regionColAt(v, pos.x());
    GridEdit& edit = grid_.edit();
    edit.setMouseCell(r, c);
    if (edit.isOpen()) {
        if (!edit.commit() && edit.isOpen()) {
            if (editor_) editor_->setFocus(); // the veto: the editor keeps its text and focus
            return;
        }
    }
    if (!hasFocus()) setFocus(Qt::MouseFocusReason);
    const GridMouse m = mouseEvent(v, e, r, c);
    if (e->button() == Qt::LeftButton) {
        const int border = columnBorderAt(v, pos);
        if (border >= 0) {
            resizeCol_ = border;
            resizeStartX_ = v->viewport()->mapToGlobal(pos).x();
            resizeStartWidth_ = v->columnWidth(border);
            return;
        }
        selection_.press(grid_, r, c, e->modifiers() & Qt::ShiftModifier);
        if (r >= grid_.fixedRows() && c >= grid_.fixedCols() &&
            edit.editable() == EditKeyboardMouse) {
            const QRectF cell = blockRect(v, r, c);
            const GridPaintStyle style = paintStyle();
            if (edit.isCheckCell(r, c)) {
                if (checkBoxRect(grid_, r, c, cell, style).adjusted(-2, -2, 2, 2).contains(pos))
                    edit.toggle(r, c);
            } else if (!edit.list(c).isEmpty() &&
                       comboButtonRect(cell, style).contains(QPointF(pos))) {
                // The list opens when the button is released: a list shown during the
                // press takes that release for a click outside it and closes at once.
                if (edit.isOpen() || openByUser(false)) listOnRelease_ = true;
            }
        }
    }
    edit.raiseMouseDown(m);
}

void GridWidget::moveAt(QTableView* v, QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    if (resizeCol_ >= 0) {
        const int px = std::max(0, resizeStartWidth_ + v->viewport()->mapToGlobal(pos).x() - resizeStartX_);
        grid_.setColWidth(resizeCol_, static_cast<int>(std::lround(px * double(kTwipsPerInch) / logicalDpiX())));
        return;
    }
    // The split pointer over a column border; elsewhere the grid's own pointer.
    if (columnBorderAt(v, pos) >= 0)
        v->viewport()->setCursor(Qt::SplitHCursor);
    else
        v->viewport()->unsetCursor();
    const int r = regionRowAt(v, pos.y()), c = regionColAt(v, pos.x());
    grid_.edit().setMouseCell(r, c);
    if ((e->buttons() & Qt::LeftButton) && selection_.kind() != GridMouseSelection::Kind::None) {
        // Beyond the view's edge the drag goes on from the last cell reached.
        selection_.drag(grid_, r, c);
    }
    grid_.edit().raiseMouseMove(mouseEvent(v, e, r, c));
}

void GridWidget::releaseAt(QTableView* v, QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    if (resizeCol_ >= 0) {
        resizeCol_ = -1;
        return;
    }
    // A click that made a data cell current shows it whole, as the keys do; a drag that
    // selected a range leaves the view where the drag left it.
    const bool clickedCell = e->button() == Qt::LeftButton &&
                             selection_.kind() == GridMouseSelection::Kind::Cell &&
                             grid_.row() == grid_.rowSel() && grid_.col() == grid_.colSel();
    selection_.release();
    if (clickedCell) clickScrolled_ = bringCellIntoView(grid_.row(), grid_.col());
    if (listOnRelease_) {
        listOnRelease_ = false;
        if (combo_) combo_->showPopup();
    }
    const int r = regionRowAt(v, pos.y()), c = regionColAt(v, pos.x());
    grid_.edit().raiseMouseUp(mouseEvent(v, e, r, c));
}

void GridWidget::doubleClickAt(QTableView* v, QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    int r = regionRowAt(v, pos.y()), c = regionColAt(v, pos.x());
    // The first click scrolled its cell into view: the second click meant that cell,
    // which has moved from under the pointer.
    const bool scrolled = std::exchange(clickScrolled_, false);
    if (scrolled) {
        r = grid_.row();
        c = grid_.col();
    }
    GridEdit& edit = grid_.edit();
    edit.raiseDblClick();
    if (e->button() != Qt::LeftButton || r < grid_.fixedRows() || c < grid_.fixedCols()) return;
    if (edit.editable() != EditKeyboardMouse || edit.isOpen()) return;
    if (edit.isCheckCell(r, c)) {
        if (scrolled) return; // its box is no longer under the pointer
        pressAt(v, e); // the second click of a double click toggles again
        return;
    }
    if (grid_.row() == r && grid_.col() == c) openByUser(false);
}

void GridWidget::focusInEvent(QFocusEvent* e) {
    QTableView::focusInEvent(e);
    if (grid_.highLight() == 2) updateAll(); // the selection shows while the grid has the focus
}

void GridWidget::focusOutEvent(QFocusEvent* e) {
    QTableView::focusOutEvent(e);
    if (grid_.highLight() == 2) updateAll();
}

bool GridWidget::cellToolTip(QTableView* v, QHelpEvent* e) {
    const int r = regionRowAt(v, e->pos().y()), c = regionColAt(v, e->pos().x());
    if (r < 0 || c < 0) return false;
    // A merged block joins cells of one text: any of them tells what the block shows.
    const QRectF block = blockRect(v, r, c);
    if (!cellTextShown(grid_, r, c, block, paintStyle()).cut) return false;
    QToolTip::showText(e->globalPos(), grid_.textMatrix(r, c), v->viewport(),
                       block.toAlignedRect());
    return true;
}

bool GridWidget::viewportEvent(QEvent* e) {
    if (e->type() == QEvent::ToolTip && cellToolTip(this, static_cast<QHelpEvent*>(e))) return true;
    return QTableView::viewportEvent(e);
}

void GridWidget::mousePressEvent(QMouseEvent* e) {
    pressOn(this, e);
}
void GridWidget::mouseMoveEvent(QMouseEvent* e) {
    moveOn(this, e);
}
void GridWidget::mouseReleaseEvent(QMouseEvent* e) {
    releaseOn(this, e);
}
void GridWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    doubleClickOn(this, e);
}

// ---- keys ------------------------------------------------------------------------------

void GridWidget::keyPressAt(QKeyEvent* e) {
    GridEdit& edit = grid_.edit();
    int code = keyCode(e->key());
    const int shift = shiftState(e);
    const int ascii = keyAscii(e);
    if (code == 0 && ascii == 0) {
        e->ignore();
        return;
    }
    e->accept();
    if (code != 0) edit.raiseKeyDown(code, shift);
    if (code == 0 && keyCode(e->key()) != 0) return; // consumed by the handler
    const bool editable = edit.editable() != EditNone;
    const int r = grid_.row(), c = grid_.col();
    const bool dataCell = r >= grid_.fixedRows() && c >= grid_.fixedCols() && r < grid_.rows() &&
                          c < grid_.cols();
    if (editable && dataCell) {
        if (code == gridkey::F4 || (code == gridkey::Down && (shift & AltMask))) {
            if (!edit.list(c).isEmpty()) openList();
            return;
        }
        if (code == gridkey::F2) {
            openByUser(false);
            return;
        }
        if (code == gridkey::Space && shift == 0 && edit.isCheckCell(r, c)) {
            edit.toggle(r, c);
            return;
        }
    }
    if (code != 0 && !(shift & AltMask) && gridNavigate(grid_, code, shift, pageRows())) return;
    if (ascii == 0) return;
    int typed = ascii;
    edit.raiseKeyPress(typed);
    if (editable && dataCell && isPrintable(typed) && !(shift & (CtrlMask | AltMask)) &&
        !edit.isCheckCell(r, c))
        typeIntoNewEditor(typed);
}

void GridWidget::keyReleaseAt(QKeyEvent* e) {
    int code = keyCode(e->key());
    if (code == 0) {
        e->ignore();
        return;
    }
    grid_.edit().raiseKeyUp(code, shiftState(e));
}

// ---- the cell editor -------------------------------------------------------------------

bool GridWidget::openByUser(bool selectAll) {
    return grid_.edit().open(GridEdit::Origin::User, selectAll);
}

void GridWidget::openList() {
    if (!grid_.edit().isOpen() && !openByUser(false)) return;
    if (combo_) combo_->showPopup();
}

// A printable key on the grid opens the editor with the cell's text selected; the
// character then goes through the editor's key event like any other.
void GridWidget::typeIntoNewEditor(int keyAscii) {
    if (!openByUser(true)) return;
    const EditKeyResult r = grid_.edit().editorKey(keyAscii);
    if (r.action != EditKeyAction::Insert || !lineEdit_) return;
    lineEdit_->insert(QString(QChar(r.keyAscii)));
    grid_.edit().userText(lineEdit_->text());
}

void GridWidget::openEditorWidget(bool byUser) {
    if (editor_) closeEditorWidget();
    // An edit opened by code (a paste writing its cells) is committed or abandoned by the
    // same code before anything is drawn: it needs no widget, which would only be made and
    // deleted again, thousands of times over a large paste.
    if (!byUser) return;
    GridEdit& edit = grid_.edit();
    const GridList list = edit.list(edit.editCol());
    if (!list.isEmpty()) {
        auto* combo = new QComboBox(viewport());
        auto* items = new QStandardItemModel(static_cast<int>(list.values.size()), 2, combo);
        for (int i = 0; i < list.values.size(); ++i) {
            items->setItem(i, 0, new QStandardItem(list.values[i]));
            items->setItem(i, 1, new QStandardItem(list.descriptions[i]));
        }
        auto* popup = new QTableView(combo);
        combo->setModel(items);
        combo->setView(popup);
        combo->setModelColumn(0);
        popup->horizontalHeader()->hide();
        popup->verticalHeader()->hide();
        popup->setShowGrid(false);
        popup->setSelectionBehavior(QAbstractItemView::SelectRows);
        popup->setFont(font_);
        popup->resizeColumnsToContents();
        popup->resizeRowsToContents();
        // Both columns whole, beside the scroll bar of a long list.
        popup->setMinimumWidth(popup->columnWidth(0) + popup->columnWidth(1) + 4 +
                               popup->verticalScrollBar()->sizeHint().width());
        combo->setEditable(list.editable);
        combo->setInsertPolicy(QComboBox::NoInsert);
        if (list.editable) {
            combo->setCompleter(nullptr);
            // The list opens on the item equal to the text, if any.
            combo->setCurrentIndex(static_cast<int>(list.values.indexOf(edit.editText())));
            combo->lineEdit()->setText(edit.editText());
            connect(combo->lineEdit(), &QLineEdit::textEdited, this,
                    [this](const QString& t) { grid_.edit().userText(t); });
        } else {
            combo->setCurrentIndex(static_cast<int>(list.values.indexOf(edit.editText())));
        }
        connect(combo, &QComboBox::activated, this, [this](int index) {
            runGuarded(QStringLiteral("grid list pick"), [&] {
                if (grid_.edit().isOpen()) grid_.edit().pick(index);
            });
        });
        combo_ = combo;
        lineEdit_ = combo->lineEdit();
        editor_ = combo;
    } else {
        auto* line = new QLineEdit(viewport());
        line->setFrame(false);
        line->setText(edit.editText());
        connect(line, &QLineEdit::textEdited, this,
                [this](const QString& t) { grid_.edit().userText(t); });
        lineEdit_ = line;
        editor_ = line;
    }
    editor_->setFont(font_);
    editor_->installEventFilter(this);
    if (lineEdit_ && lineEdit_ != editor_) lineEdit_->installEventFilter(this);
    if (lineEdit_) lineEdit_->setSelection(edit.editSelStart(), edit.editSelLength());
    if (lineEdit_ && edit.editSelLength() == 0) lineEdit_->setCursorPosition(edit.editSelStart());
    applyIme();
    bringCellIntoView(edit.editRow(), edit.editCol());
    placeEditor();
    editor_->show();
    editor_->setFocus();
    updateAll();
}

void GridWidget::placeEditor() {
    if (!editor_) return;
    const GridEdit& edit = grid_.edit();
    if (edit.editRow() >= grid_.rows() || edit.editCol() >= grid_.cols()) return;
    const QRect r = QRect(columnViewportPosition(edit.editCol()), rowViewportPosition(edit.editRow()),
                          columnWidth(edit.editCol()), rowHeight(edit.editRow()));
    editor_->setGeometry(r.adjusted(1, 1, -1, -1));
}

void GridWidget::updateEditorGeometries() {
    QTableView::updateEditorGeometries();
    placeEditor();
}

void GridWidget::closeEditorWidget() {
    if (!editor_) return;
    closingEditor_ = true;
    QWidget* w = editor_;
    // The editor may have the focus of its window while a dialog of the edit (the Type
    // file choice) is active: the grid takes it over, so that keys reach the grid after.
    const auto within = [w](const QWidget* f) { return f && (f == w || w->isAncestorOf(f)); };
    const bool hadFocus = within(QApplication::focusWidget()) || within(window()->focusWidget());
    if (hadFocus) setFocus(Qt::OtherFocusReason);
    w->removeEventFilter(this);
    if (lineEdit_) lineEdit_->removeEventFilter(this);
    w->hide();
    w->deleteLater();
    editor_ = nullptr;
    lineEdit_ = nullptr;
    combo_ = nullptr;
    closingEditor_ = false;
    updateAll();
}

bool GridWidget::filterEditorEvent(QObject* watched, QEvent* e) {
    const bool ours = editor_ && (watched == editor_ || watched == lineEdit_);
    if (!ours) return QTableView::eventFilter(watched, e);
    switch (e->type()) {
    case QEvent::ShortcutOverride: {
        // Keys the editor ends or moves with must reach it, not a menu shortcut.
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape ||
            key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Up ||
            key == Qt::Key_Down) {
            e->accept();
            return true;
        }
        return false;
    }
    case QEvent::KeyPress:
        return editorKey(static_cast<QKeyEvent*>(e));
    case QEvent::FocusOut: {
        auto* f = static_cast<QFocusEvent*>(e);
        // The list of a typed-in drop-down opening takes the focus from the drop-down,
        // which passes it to its text box: that would end its editing and pick the item
        // equal to its text, and the edit would close as the list opens. The edit stays
        // open while its list is up.
        if (combo_ && lineEdit_ &&
            (f->reason() == Qt::PopupFocusReason || combo_->view()->isVisible()))
            return true;
        editorFocusOut(f);
        return false;
    }
    default:
        return false;
    }
}

bool GridWidget::editorKey(QKeyEvent* k) {
    GridEdit& edit = grid_.edit();
    const int key = k->key();
    const Qt::KeyboardModifiers mods = k->modifiers();
    if (combo_ && (key == Qt::Key_F4 || (key == Qt::Key_Down && (mods & Qt::AltModifier)))) {
        combo_->showPopup();
        return true;
    }
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && !(mods & Qt::AltModifier)) {
        if (edit.commit()) gridNavigate(grid_, keyCode(key), 0, pageRows());
        return true;
    }
    const int ascii = keyAscii(k);
    if (ascii == 0) return false; // caret keys, Delete: the editor's own
    const EditKeyResult r = edit.editorKey(ascii);
    switch (r.action) {
    case EditKeyAction::Drop:
        return true;
    case EditKeyAction::Done:
        if (ascii == gridkey::Tab && !edit.isOpen())
            gridNavigate(grid_, gridkey::Tab, shiftState(k) & ShiftMask, pageRows());
        return true;
    case EditKeyAction::Insert:
        if (r.keyAscii == ascii) return false; // the editor takes the key as it is
        if (lineEdit_ && isPrintable(r.keyAscii)) {
            lineEdit_->insert(QString(QChar(r.keyAscii)));
            edit.userText(lineEdit_->text());
        }
        return true;
    }
    return true;
}

void GridWidget::editorFocusOut(QFocusEvent* e) {
    GridEdit& edit = grid_.edit();
    if (closingEditor_ || !edit.isOpen()) return;
    if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason) return;
    QWidget* to = QApplication::focusWidget();
    // Focus moving within the grid (a click on a cell) is handled by the press itself.
    if (to && (to == this || isAncestorOf(to))) return;
    if (combo_ && combo_->view()->isVisible()) return;
    if (!edit.commit() && edit.isOpen() && editor_) {
        QPointer<QWidget> w = editor_;
        QTimer::singleShot(0, this, [w] {
            if (w) w->setFocus();
        });
    }
}

// ---- the event loop's entries: each runs inside the command boundary, so that an error
// in a window's grid event is shown and the grid goes on ---------------------------------

void GridWidget::pressOn(QTableView* v, QMouseEvent* e) {
    runGuarded(QStringLiteral("grid mouse press"), [&] { pressAt(v, e); });
}
void GridWidget::moveOn(QTableView* v, QMouseEvent* e) {
    runGuarded(QStringLiteral("grid mouse move"), [&] { moveAt(v, e); });
}
void GridWidget::releaseOn(QTableView* v, QMouseEvent* e) {
    runGuarded(QStringLiteral("grid mouse release"), [&] { releaseAt(v, e); });
}
void GridWidget::doubleClickOn(QTableView* v, QMouseEvent* e) {
    runGuarded(QStringLiteral("grid double click"), [&] { doubleClickAt(v, e); });
}
void GridWidget::keyPressEvent(QKeyEvent* e) {
    runGuarded(QStringLiteral("grid key press"), [&] { keyPressAt(e); });
}
void GridWidget::keyReleaseEvent(QKeyEvent* e) {
    runGuarded(QStringLiteral("grid key release"), [&] { keyReleaseAt(e); });
}
bool GridWidget::eventFilter(QObject* watched, QEvent* e) {
    // An editor event that failed is taken (a key must not reach a shortcut).
    bool taken = true;
    runGuarded(QStringLiteral("grid cell editor"), [&] { taken = filterEditorEvent(watched, e); });
    return taken;
}

void GridWidget::applyIme() {
    const bool open = grid_.imeOpen();
    for (QWidget* w : {static_cast<QWidget*>(this), viewport(), static_cast<QWidget*>(editor_.data()),
                       static_cast<QWidget*>(lineEdit_.data())})
        if (w) w->setAttribute(Qt::WA_InputMethodEnabled, open);
}

} // namespace kova::platform
