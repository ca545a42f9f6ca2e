// The grid view driven like a user: typing into cells, the veto, lists, check boxes,
// mouse events, scrolling, the input method, sizes, merging and printing to PDF; edits
// opened by code (a paste's) without an editor widget.
#include "grid_fixture.h"

#include "platform/cell_text.h"
#include "platform/grid_metrics.h"
#include "platform/grid_print.h"
#include "platform/gui/grid_print_qt.h"
#include "platform/gui/printer.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPrinter>
#include <QPageLayout>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kova;
using namespace kova::testing;
using namespace kova::platform;

namespace {

// Records the events the view raises, and answers as told.
struct Handler : GridHandler {
    QStringList log;
    FlexGrid* grid = nullptr;
    std::function<bool(const QString&)> refuse;
    std::vector<int> keys;
    std::vector<GridMouse> downs;
    int comboIndexAtAfterEdit = -9;
    bool scrollStep = false;
    void keyPressEdit(int, int, int& key) override {
        keys.push_back(key);
        if (key == '-') key = 0;
    }
    void validateEdit(int r, int c, bool& cancel) override {
        log << QStringLiteral("ValidateEdit(%1,%2)").arg(r).arg(c);
        cancel = refuse && refuse(grid->edit().editText());
    }
    void afterEdit(int r, int c) override {
        log << QStringLiteral("AfterEdit(%1,%2)").arg(r).arg(c);
        comboIndexAtAfterEdit = grid->edit().comboIndex();
    }
    void mouseDown(const GridMouse& m) override { downs.push_back(m); }
    void afterScroll(int oldTop, int, int newTop, int) override {
        log << QStringLiteral("AfterScroll(%1,%2)").arg(oldTop).arg(newTop);
        if (scrollStep) sheets::fncFlexGridScrollStep(*grid, oldTop, newTop);
    }
};

struct SheetView : ShownGrid {
    Handler handler;
    explicit SheetView(model::ObjectKind kind = model::KindSolid, int rows = 10) {
        if (kind == model::KindSolid)
            solidSheet(grid, 1);
        else {
            sheets::layOutSheetGrid(grid, kind);
            grid.edit().setEditable(EditKeyboardMouse);
        }
        if (rows > grid.rows()) grid.setRows(rows);
        handler.grid = &grid;
        grid.edit().setHandler(&handler);
        show(1500, 400);
        QApplication::setActiveWindow(view.get());
        view->setFocus();
        handler.log.clear();
    }
    // The centre of a cell's check box: at the left margin (60 twips), 195 twips wide.
    void clickBox(int row, int col) {
        const QPoint c = centre(row, col);
        const QRect cell = view->cellRect(row, col);
        const int x = c.x() - cell.width() / 2 + view->widthPx(60) + view->widthPx(195) / 2;
        QTest::mouseClick(at(row, col), Qt::LeftButton, {}, QPoint(x, c.y()));
    }
    QLineEdit* lineEdit() const { return qobject_cast<QLineEdit*>(view->editor()); }
};

} // namespace

TEST(GridWidget, TypingIntoACellStoresItOnEnter) {
    SheetView s;
    const int depth = s.grid.colIndex("Depth");
    s.grid.setTextMatrix(4, depth, "99");
    s.grid.select(4, depth, 4, depth);
    QTest::keyClick(s.view.get(), Qt::Key_1);
    ASSERT_NE(s.lineEdit(), nullptr);
    QTest::keyClicks(s.lineEdit(), "2.5");
    EXPECT_EQ(s.lineEdit()->text(), "12.5"); // the typed key replaced the old text
    QTest::keyClick(s.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(s.grid.textMatrix(4, depth), "12.5");
    EXPECT_EQ(s.view->editor(), nullptr);
    EXPECT_EQ(s.handler.log, QStringList({"ValidateEdit(4,7)", "AfterEdit(4,7)"}));
}

// Shift+Tab is Tab's mirror: it moves one column left, outside the editor and from
// inside it (committing the text), in a sheet and in a read-only table, and stays at the
// first column as Tab stays at the last. Shift+Tab comes as Backtab with Shift (X11), as
// Tab with Shift (elsewhere), and reaches the grid through the item view's focus chain.
TEST(GridWidget, ShiftTabMovesLeftAsTabMovesRight) {
    const std::pair<Qt::Key, const char*> backtabs[] = {{Qt::Key_Backtab, "Backtab"},
                                                        {Qt::Key_Tab, "Tab"}};
    for (const auto& [key, name] : backtabs) {
        SCOPED_TRACE(name);
        for (bool editable : {true, false}) {
            SCOPED_TRACE(editable ? "sheet" : "read-only table");
            SheetView s;
            if (!editable) s.grid.edit().setEditable(EditNone);
            const int depth = s.grid.colIndex("Depth");
            s.grid.select(4, depth, 4, depth);
            QTest::keyClick(s.view.get(), Qt::Key_Tab);
            QTest::keyClick(s.view.get(), Qt::Key_Tab);
            ASSERT_EQ(s.grid.col(), depth + 2);
            QTest::keyClick(s.view.get(), key, Qt::ShiftModifier);
            EXPECT_EQ(s.grid.col(), depth + 1);
            EXPECT_EQ(s.grid.row(), 4);
            EXPECT_EQ(s.grid.colSel(), depth + 1); // a move, not a selection
            // At the first and the last column each stays.
            const int first = s.grid.fixedCols(), last = s.grid.cols() - 1;
            s.grid.select(4, first, 4, first);
            QTest::keyClick(s.view.get(), key, Qt::ShiftModifier);
            EXPECT_EQ(s.grid.col(), first);
            s.grid.select(4, last, 4, last);
            QTest::keyClick(s.view.get(), Qt::Key_Tab);
            EXPECT_EQ(s.grid.col(), last);
            if (!editable) continue;
            // From inside the editor: the text is stored and the cursor goes left.
            s.grid.select(5, depth, 5, depth);
            QTest::keyClick(s.view.get(), Qt::Key_7);
            ASSERT_NE(s.lineEdit(), nullptr);
            QTest::keyClick(s.lineEdit(), key, Qt::ShiftModifier);
            EXPECT_EQ(s.view->editor(), nullptr);
            EXPECT_EQ(s.grid.textMatrix(5, depth), "7");
            EXPECT_EQ(s.grid.col(), depth - 1);
            QTest::keyClick(s.view.get(), Qt::Key_8);
            ASSERT_NE(s.lineEdit(), nullptr);
            QTest::keyClick(s.lineEdit(), Qt::Key_Tab);
            EXPECT_EQ(s.grid.textMatrix(5, depth - 1), "8");
            EXPECT_EQ(s.grid.col(), depth);
        }
    }
}

// A cell half in view at the right or bottom edge, clicked, comes whole into view, as the
// keys bring it; typed into (or double-clicked) after the view was scrolled away, its
// editor opens whole in view. A click on a cell wholly in view moves nothing.
TEST(GridWidget, AClickedCellAtTheEdgeComesWholeIntoViewBeforeItsEditorOpens) {
    SheetView s(model::KindSolid, 40);
    fillSolidRows(s.grid, 30);
    const int ultimate = s.grid.colIndex("Ultimate Stress");
    QWidget* body = s.at(10, ultimate);
    const auto wholeInView = [&](int row, int col) {
        const QRect cell = s.view->cellRect(row, col);
        return cell.width() == s.view->columnWidth(col) && cell.height() == s.view->rowHeight(row);
    };
    const auto edgeCell = [&](int& row) {
        // The column made half visible at the right edge, and the last row partly in view
        // (the scroll bars as they are then).
        const int right = s.view->viewport()->width();
        s.view->resize(s.view->width() - (right - (s.view->columnViewportPosition(ultimate) +
                                                   s.view->columnWidth(ultimate) / 2)),
                       s.view->height());
        QApplication::processEvents();
        row = s.view->rowAt(s.view->viewport()->height() - 1);
    };
    int row = -1;
    edgeCell(row);
    ASSERT_GT(row, 3);
    ASSERT_FALSE(wholeInView(row, ultimate));
    const int leftBefore = s.grid.leftCol(), topBefore = s.grid.topRow();

    // A cell wholly in view, clicked: the view stays.
    s.click(5, ultimate - 2);
    EXPECT_EQ(s.grid.leftCol(), leftBefore);
    EXPECT_EQ(s.grid.topRow(), topBefore);

    // Clicked in its visible part: current, and whole in view once released.
    QTest::mouseClick(body, Qt::LeftButton, {}, s.centre(row, ultimate));
    EXPECT_EQ(s.grid.row(), row);
    EXPECT_EQ(s.grid.col(), ultimate);
    EXPECT_TRUE(QTest::qWaitFor([&] { return wholeInView(row, ultimate); }, 10000));

    // Scrolled away from it, then typed into: the editor opens on the cell
    // whole in view.
    s.grid.setLeftCol(s.grid.fixedCols());
    s.grid.setTopRow(s.grid.fixedRows());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !wholeInView(row, ultimate); }, 10000));
    QTest::keyClick(s.view.get(), Qt::Key_3);
    ASSERT_NE(s.lineEdit(), nullptr);
    EXPECT_TRUE(wholeInView(row, ultimate));
    EXPECT_TRUE(s.view->viewport()->rect().contains(s.lineEdit()->geometry()));
    QTest::keyClick(s.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(s.grid.textMatrix(row, ultimate), "3");

    // A double click on a cell cut at the edge edits that cell, whole in view.
    s.grid.setLeftCol(s.grid.fixedCols());
    s.grid.setTopRow(s.grid.fixedRows());
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.view->rowAt(0) == s.grid.fixedRows(); }, 10000));
    edgeCell(row);
    ASSERT_FALSE(wholeInView(row, ultimate));
    const QPoint at = s.centre(row, ultimate);
    QTest::mouseClick(body, Qt::LeftButton, {}, at); // the second click: a double click
    QTest::mouseDClick(body, Qt::LeftButton, {}, at);
    QTest::mouseRelease(body, Qt::LeftButton, {}, at);
    ASSERT_NE(s.lineEdit(), nullptr);
    EXPECT_EQ(s.grid.edit().editRow(), row);
    EXPECT_EQ(s.grid.edit().editCol(), ultimate);
    EXPECT_TRUE(s.view->viewport()->rect().contains(s.lineEdit()->geometry()));
}

TEST(GridWidget, KeyPressEditFiltersTypedCharactersAndSeesControlCodes) {
    SheetView s;
    const int width = s.grid.colIndex("Width");
    s.grid.select(3, width, 3, width);
    QTest::keyClick(s.view.get(), Qt::Key_Minus, Qt::NoModifier); // opens, then dropped
    ASSERT_NE(s.lineEdit(), nullptr);
    QTest::keyClick(s.lineEdit(), Qt::Key_5);
    EXPECT_EQ(s.lineEdit()->text(), "5");
    QTest::keyClick(s.lineEdit(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(s.lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(s.handler.keys, (std::vector<int>{'-', '5', 22, 8}));
    EXPECT_EQ(s.lineEdit()->text(), "");
}

// With a refusing validation, neither Enter nor a click on another cell ends the edit:
// the editor keeps the focus and its text; Escape then gives the cell back.
TEST(GridWidget, VetoKeepsTheEditorFocusedUntilEscape) {
    SheetView s;
    s.handler.refuse = [](const QString& t) { return t == "abc"; };
    const int depth = s.grid.colIndex("Depth");
    s.grid.setTextMatrix(5, depth, "40");
    s.grid.select(5, depth, 5, depth);
    QTest::keyClick(s.view.get(), Qt::Key_F2);
    ASSERT_NE(s.lineEdit(), nullptr);
    s.lineEdit()->selectAll();
    QTest::keyClicks(s.lineEdit(), "abc");
    QTest::keyClick(s.lineEdit(), Qt::Key_Return);
    ASSERT_NE(s.lineEdit(), nullptr);
    EXPECT_EQ(s.lineEdit()->text(), "abc");
    s.click(7, depth + 1);
    ASSERT_NE(s.lineEdit(), nullptr);
    EXPECT_EQ(s.lineEdit()->text(), "abc");
    EXPECT_EQ(QApplication::focusWidget(), s.lineEdit());
    EXPECT_EQ(s.grid.row(), 5);
    EXPECT_EQ(s.grid.col(), depth);
    EXPECT_EQ(s.grid.textMatrix(5, depth), "40");
    EXPECT_EQ(s.handler.log.filter("ValidateEdit").size(), 2);
    QTest::keyClick(s.lineEdit(), Qt::Key_Escape);
    EXPECT_EQ(s.view->editor(), nullptr);
    EXPECT_EQ(s.grid.textMatrix(5, depth), "40");
    EXPECT_TRUE(s.handler.log.filter("AfterEdit").isEmpty());
}

// Bar sizes: "D6", "D10", "D13", ... each with "JIS G 3112" beside it.
TEST(GridWidget, DropDownShowsTwoColumnsAndAKeyboardPickStoresTheValue) {
    SheetView s(model::KindBar);
    const int diameter = s.grid.colIndex("Diameter");
    s.grid.select(3, diameter, 3, diameter);
    QTest::keyClick(s.view.get(), Qt::Key_Down, Qt::AltModifier);
    QComboBox* combo = s.view->comboEditor();
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(combo->view()->isVisible());
    EXPECT_EQ(combo->model()->columnCount(), 2);
    EXPECT_EQ(combo->model()->index(2, 0).data().toString(), "D13");
    EXPECT_EQ(combo->model()->index(2, 1).data().toString(), "JIS G 3112");
    auto* popup = qobject_cast<QTableView*>(combo->view());
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->isColumnHidden(1));
    EXPECT_GT(popup->columnWidth(1), 0);
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    EXPECT_EQ(s.grid.textMatrix(3, diameter), "D13");
    EXPECT_EQ(s.handler.comboIndexAtAfterEdit, 2);
    EXPECT_EQ(s.view->editor(), nullptr);
}

// As a list opens, a window system takes the focus from the drop-down (and its text box)
// to the list; the text box must not end the edit by picking the item equal to its text.
TEST(GridWidget, OpeningTheListOfATypedInDropDownKeepsTheEditOpen) {
    SheetView s(model::KindBar);
    const int diameter = s.grid.colIndex("Diameter");
    s.grid.setTextMatrix(3, diameter, "D13");
    s.grid.select(3, diameter, 3, diameter);
    QTest::keyClick(s.view.get(), Qt::Key_F4);
    QComboBox* combo = s.view->comboEditor();
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(combo->isEditable());
    QFocusEvent out(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(combo, &out);
    QFocusEvent moved(QEvent::FocusOut, Qt::OtherFocusReason); // the list takes the focus
    QApplication::sendEvent(combo, &moved);
    EXPECT_TRUE(s.grid.edit().isOpen());
    EXPECT_EQ(s.view->comboEditor(), combo);
    EXPECT_TRUE(s.handler.log.filter("AfterEdit").isEmpty());
    combo->view()->setCurrentIndex(combo->model()->index(3, 0));
    QTest::keyClick(combo->view(), Qt::Key_Return);
    EXPECT_EQ(s.grid.textMatrix(3, diameter), "D16");
}

TEST(GridWidget, PickOnlyListRefusesTyping) {
    SheetView s;
    const int type = s.grid.colIndex("Type");
    s.grid.setColComboList(type, "Elastic|Steel Bar");
    s.grid.setTextMatrix(4, type, "Elastic");
    s.grid.select(4, type, 4, type);
    QTest::keyClick(s.view.get(), Qt::Key_F2);
    QComboBox* combo = s.view->comboEditor();
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->isEditable());
    QTest::keyClicks(combo, "Steel");
    EXPECT_EQ(s.grid.edit().editText(), "Elastic");
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(s.grid.textMatrix(4, type), "Elastic");
}

TEST(GridWidget, ClickOnACheckBoxTogglesIt) {
    SheetView s;
    const int use = s.grid.colIndex("Use");
    s.grid.setTextMatrix(6, use, "False");
    s.click(6, use); // beside the box: selects the cell only
    EXPECT_EQ(s.grid.textMatrix(6, use), "False");
    s.clickBox(6, use);
    EXPECT_EQ(s.grid.textMatrix(6, use), "True");
    EXPECT_EQ(s.handler.log, QStringList({"ValidateEdit(6,1)", "AfterEdit(6,1)"}));
    QTest::keyClick(s.view.get(), Qt::Key_Space);
    EXPECT_EQ(s.grid.textMatrix(6, use), "False");
}

TEST(GridWidget, MousePressesReportButtonCellAndPosition) {
    SheetView s;
    const int depth = s.grid.colIndex("Depth");
    s.grid.select(3, 1, 3, 1);
    QTest::mousePress(s.at(5, depth), Qt::RightButton, {}, s.centre(5, depth));
    QTest::mouseRelease(s.at(5, depth), Qt::RightButton, {}, s.centre(5, depth));
    ASSERT_EQ(s.handler.downs.size(), 1u);
    const GridMouse& m = s.handler.downs[0];
    EXPECT_EQ(m.button, ButtonRight);
    EXPECT_EQ(m.row, 5);
    EXPECT_EQ(m.col, depth);
    EXPECT_EQ(s.grid.row(), 3); // a right press moves nothing
    EXPECT_EQ(s.grid.col(), 1);
    // X and Y are twips from the grid's corner: inside the Depth cell of row 5.
    int left = 0;
    for (int c = 0; c < depth; ++c)
        left += s.grid.colWidth(c);
    EXPECT_GT(m.x, left);
    EXPECT_LT(m.x, left + s.grid.colWidth(depth));
    EXPECT_GT(m.y, 255 + 510 + 2 * 255); // below the shown header rows and data rows 1, 2
    EXPECT_LT(m.y, 255 + 510 + 3 * 255);
    // A left press on the row's "No" cell selects the whole row first.
    s.click(6, 0);
    EXPECT_EQ((std::vector<int>{s.grid.row(), s.grid.col(), s.grid.rowSel(), s.grid.colSel()}),
              (std::vector<int>{6, 1, 6, s.grid.cols() - 1}));
    EXPECT_EQ(s.handler.downs.back().button, ButtonLeft);
    EXPECT_EQ(s.handler.downs.back().row, 6);
    EXPECT_EQ(s.handler.downs.back().col, 0);
}

TEST(GridWidget, OneScrollArrowStepWithTheScrollStepEndsFourRowsOn) {
    SheetView s(model::KindSolid, 200);
    s.handler.scrollStep = true;
    EXPECT_EQ(s.grid.topRow(), 3);
    s.view->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(s.grid.topRow(), 7);
    EXPECT_EQ(s.view->rowAt(0), 7); // the view shows it
    EXPECT_EQ(s.handler.log, QStringList({"AfterScroll(3,4)", "AfterScroll(4,7)"}));
}

// Columns left of the left column (rows above the top row) that grow or shrink, as a
// live table widens its columns for longer numbers, leave the left column (top row) at
// the view's edge: no cell is left partly hidden behind the fixed panes there.
TEST(GridWidget, SizesChangedBeforeTheLeftColumnKeepItAtTheEdge) {
    ShownGrid s;
    s.grid.setRows(80);
    s.grid.setCols(30);
    s.grid.setFixedRows(1);
    s.grid.setFixedCols(1);
    for (int r = 1; r < 80; ++r)
        for (int c = 1; c < 30; ++c)
            s.grid.setTextMatrix(r, c, QString::number(r * 100 + c));
    s.show(500, 250);
    s.grid.setLeftCol(5);
    s.grid.setTopRow(10);
    const auto atEdges = [&] {
        const QRect cell = s.view->cellRect(10, 5);
        return s.view->columnAt(0) == 5 && s.view->columnViewportPosition(5) == 0 &&
               s.view->rowAt(0) == 10 && s.view->rowViewportPosition(10) == 0 && cell.isValid();
    };
    ASSERT_TRUE(QTest::qWaitFor(atEdges, 10000))
        << s.view->columnAt(0) << " at " << s.view->columnViewportPosition(5) << ", "
        << s.view->rowAt(0) << " at " << s.view->rowViewportPosition(10);
    s.grid.setColWidth(2, 2000); // wider by 1200 twips, left of the left column
    s.grid.setColWidth(3, 500);  // narrower
    s.grid.setRowHeight(4, 600); // a row above the top row grows
    ASSERT_TRUE(QTest::qWaitFor(atEdges, 10000))
        << s.view->columnAt(0) << " at " << s.view->columnViewportPosition(5) << ", "
        << s.view->rowAt(0) << " at " << s.view->rowViewportPosition(10);
    EXPECT_EQ(s.grid.leftCol(), 5);
    EXPECT_EQ(s.grid.topRow(), 10);
}

// A live table: at every step a row is added under redraw off, columns widen for longer
// numbers and the last cell is shown; the view's left column stays at its edge, also where
// the table view's own scroll range (to the last pixel) is shorter than the grid's, and
// the view follows the last row down.
TEST(GridWidget, ALiveTableWideningItsColumnsKeepsItsLeftColumnAtTheEdge) {
    ShownGrid s;
    s.grid.setRows(3);
    s.grid.setCols(6);
    s.grid.setFixedRows(2);
    s.grid.setFixedCols(1);
    s.show(300, 250);
    for (int step = 0; step < 120; ++step) {
        s.grid.setRedraw(false);
        s.grid.setRows(s.grid.rows() + 1);
        const int row = s.grid.rows() - 1;
        for (int c = 1; c < 6; ++c) {
            const QString text = QString::number(0.1 + step * 0.013 * c, 'f', 4 + step / 6);
            s.grid.setTextMatrix(row, c, text);
            const int need = s.view->textWidthTwips(text, false) + 2 * kCellMarginTwips;
            if (s.grid.colWidth(c) < need) s.grid.setColWidth(c, need);
        }
        s.grid.setRow(row);
        s.grid.setCol(5);
        s.grid.showCell(row, 5);
        s.grid.setRedraw(true);
        QApplication::processEvents();
        const int at = s.view->columnAt(0);
        ASSERT_EQ(s.view->columnViewportPosition(at), 0)
            << "step " << step << ": column " << at << " at scroll "
            << s.view->horizontalScrollBar()->value() << " of "
            << s.view->horizontalScrollBar()->maximum();
        EXPECT_EQ(at, s.grid.leftCol()) << "step " << step;
        // The last row is in view, whole.
        const QRect last = s.view->cellRect(row, 5);
        ASSERT_TRUE(last.isValid()) << "step " << step << ": top row " << s.view->rowAt(0);
        EXPECT_EQ(last.height(), s.view->rowHeight(row)) << "step " << step;
        // The fixed column beside it shows the same row.
        EXPECT_EQ(s.view->cellRect(row, 0).top(), last.top()) << "step " << step;
    }
}

// A live table follows its newest row; a click on one of its cells in view moves nothing,
// a click on the column cut at the right edge shows that column whole, and the table goes
// on following its newest row, never scrolling back.
TEST(GridWidget, ClicksInALiveTableLeaveItFollowingItsNewestRow) {
    ShownGrid s;
    s.grid.setRows(3);
    s.grid.setCols(8);
    s.grid.setFixedRows(2);
    s.grid.setFixedCols(1);
    for (int c = 1; c < 8; ++c)
        s.grid.setColWidth(c, 1100);
    s.show(420, 250);
    int lastTop = 0;
    const auto step = [&](int n) {
        s.grid.setRedraw(false);
        s.grid.setRows(s.grid.rows() + 1);
        const int row = s.grid.rows() - 1;
        for (int c = 1; c < 8; ++c)
            s.grid.setTextMatrix(row, c, QString::number(n * 10 + c));
        s.grid.setRow(row);
        s.grid.showCell(row, s.grid.col());
        s.grid.setRedraw(true);
        QApplication::processEvents();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return s.view->cellRect(row, s.grid.col()).isValid(); }, 10000))
            << "step " << n;
        EXPECT_GE(s.grid.topRow(), lastTop) << "step " << n;
        lastTop = s.grid.topRow();
    };
    for (int n = 0; n < 30; ++n)
        step(n);
    const int left = s.grid.leftCol();
    // A cell in view: the view stays.
    const int inView = s.view->rowAt(s.view->viewport()->height() / 2);
    s.click(inView, 1);
    EXPECT_EQ(s.grid.topRow(), lastTop);
    EXPECT_EQ(s.grid.leftCol(), left);
    for (int n = 30; n < 40; ++n)
        step(n);
    // The column cut at the right edge, clicked: whole in view.
    const int cut = s.view->columnAt(s.view->viewport()->width() - 1);
    ASSERT_GT(cut, 1);
    ASSERT_LT(s.view->cellRect(inView, cut).width(), s.view->columnWidth(cut));
    s.click(s.view->rowAt(s.view->viewport()->height() / 2), cut);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return s.view->cellRect(s.grid.row(), cut).width() == s.view->columnWidth(cut); },
        10000));
    for (int n = 40; n < 60; ++n)
        step(n);
    EXPECT_EQ(s.grid.col(), cut);
}

TEST(GridWidget, InputMethodIsOffOnTheGridAndItsEditor) {
    SheetView s;
    sheets::fncFlexGridSetIme(s.grid, 0);
    EXPECT_FALSE(s.view->testAttribute(Qt::WA_InputMethodEnabled));
    s.grid.select(3, s.grid.colIndex("Depth"), 3, s.grid.colIndex("Depth"));
    QTest::keyClick(s.view.get(), Qt::Key_F2);
    ASSERT_NE(s.lineEdit(), nullptr);
    EXPECT_FALSE(s.lineEdit()->testAttribute(Qt::WA_InputMethodEnabled));
}

TEST(GridWidget, SizesAreTwipsAtTheLogicalResolution) {
    SheetView s;
    const int dpiX = s.view->logicalDpiX(), dpiY = s.view->logicalDpiY();
    const int depth = s.grid.colIndex("Depth");
    const QRect cell = s.view->cellRect(4, depth);
    EXPECT_EQ(cell.width(), static_cast<int>(std::lround(800.0 * dpiX / 1440)));
    EXPECT_EQ(cell.height(), static_cast<int>(std::lround(255.0 * dpiY / 1440)));
    s.grid.setColWidth(depth, 1440); // an inch
    EXPECT_EQ(s.view->cellRect(4, depth).width(), dpiX);
    s.grid.setColWidth(depth, 0); // width 0 hides the column
    EXPECT_TRUE(s.view->cellRect(4, depth).isEmpty());
}

// Header mode 1 of the Solid sheet: "Dimension" spans columns 4-8 of row 0, "Material
// Properties" columns 11-18, and the single captions span rows 0-1 (row 2 is hidden).
TEST(GridWidget, HeaderMergesAndDataMergesOnlyInReadOnlyGrids) {
    SheetView s;
    const auto span = [&](int row, int col) { return s.view->cellRect(row, col); };
    EXPECT_EQ(span(0, 4), span(0, 8));
    EXPECT_EQ(span(0, 4).left(), s.view->cellRect(1, 4).left());
    EXPECT_EQ(span(0, 4).right(), s.view->cellRect(1, 8).right());
    EXPECT_EQ(span(0, 11).right(), s.view->cellRect(1, 18).right());
    for (const char* key : {"No", "Use", "Output", "Number", "Introduction Strain", "Watch Strain"}) {
        const int c = s.grid.colIndex(key);
        EXPECT_EQ(span(0, c), span(1, c)) << key;
        EXPECT_EQ(span(0, c).height(), s.view->heightPx(255) + s.view->heightPx(510)) << key;
    }
    EXPECT_NE(span(1, 4), span(1, 5)); // "Width" and "Height" stay apart
    // Equal data cells: apart in the editable sheet, merged once the grid is read-only.
    const int depth = s.grid.colIndex("Depth");
    s.grid.setTextMatrix(4, depth, "10");
    s.grid.setTextMatrix(5, depth, "10");
    EXPECT_NE(span(4, depth), span(5, depth));
    s.grid.edit().setEditable(EditNone);
    EXPECT_EQ(span(4, depth), span(5, depth));
    // Header mode 0 merges nothing.
    s.grid.setMergeCells(MergeNever);
    EXPECT_NE(span(0, 4), span(0, 5));
}

TEST(GridWidget, RedrawOffKeepsTheEditorAndOnRefreshesOnce) {
    SheetView s;
    const int depth = s.grid.colIndex("Depth");
    s.grid.select(4, depth, 4, depth);
    QTest::keyClick(s.view.get(), Qt::Key_7);
    ASSERT_NE(s.lineEdit(), nullptr);
    s.grid.setRedraw(false);
    s.grid.setTextMatrix(6, depth, "x");
    s.grid.setRows(s.grid.rows() + 5);
    s.grid.setRedraw(true);
    ASSERT_NE(s.lineEdit(), nullptr);
    EXPECT_EQ(s.lineEdit()->text(), "7");
    EXPECT_EQ(s.grid.row(), 4);
}

TEST(GridWidget, AnEditOpenedByCodeShowsNoEditorAndStoresItsText) {
    // A paste writes each cell through an edit that code opens and commits before
    // anything is drawn: no editor widget is made for it, a list column's neither.
    SheetView s;
    for (const char* key : {"Depth", "Type"}) {
        SCOPED_TRACE(key);
        const int c = s.grid.colIndex(key);
        s.grid.select(5, c, 5, c);
        ASSERT_TRUE(s.grid.edit().open(GridEdit::Origin::Code));
        EXPECT_EQ(s.view->editor(), nullptr);
        s.grid.edit().setEditText("Elastic");
        EXPECT_TRUE(s.grid.edit().commit());
        EXPECT_EQ(s.grid.textMatrix(5, c), "Elastic");
        EXPECT_TRUE(s.view->findChildren<QLineEdit*>().isEmpty());
    }
    EXPECT_EQ(s.handler.log.filter("AfterEdit").size(), 2);
    // A user's edit of the same cell has its editor.
    QTest::keyClick(s.view.get(), Qt::Key_7);
    EXPECT_NE(s.view->editor(), nullptr);
}

// A table that grows by a row at a time and shows each new row, as the Solver table does
// during a run: after the next pass of the event loop the view's scroll range reaches the
// last row, and the grid's top row and the view show the last row at the bottom. Every
// row is 255 twips; n rows fit the viewport, so the top row is last - n + 1.
TEST(GridWidget, RowsAddedOneByOneEndWithTheLastRowShown) {
    ShownGrid s;
    s.grid.setRows(4);
    s.grid.setCols(5);
    s.grid.setFixedRows(3);
    s.grid.setFixedCols(1);
    s.show(600, 300);
    const auto addRows = [&](int n) {
        for (int i = 0; i < n; ++i) {
            s.grid.setRows(s.grid.rows() + 1);
            s.grid.setRowHeight(s.grid.rows() - 1, 255);
            s.grid.setRow(s.grid.rows() - 1);
            s.grid.showCell(s.grid.row(), 1);
        }
    };
    // Many rows from the first, then one more with the view scrolled back to the top.
    addRows(119);
    QApplication::processEvents();
    s.grid.setTopRow(3);
    QApplication::processEvents();
    ASSERT_EQ(s.view->verticalScrollBar()->value(), 0);
    addRows(1);
    QApplication::processEvents();
    const int last = s.grid.rows() - 1; // 123
    const int rowPx = s.view->heightPx(255);
    const int fit = s.view->viewport()->height() / rowPx;
    ASSERT_GT(fit, 2);
    EXPECT_EQ(s.grid.topRow(), last - fit + 1);
    // The range ends at that top row; the last row shows whole at the bottom.
    EXPECT_EQ(s.view->verticalScrollBar()->maximum(),
              s.view->verticalHeader()->sectionPosition(last - fit + 1));
    const int bottom = s.view->rowViewportPosition(last) + rowPx;
    EXPECT_LE(bottom, s.view->viewport()->height());
    EXPECT_GT(bottom, s.view->viewport()->height() - rowPx);
    // The fixed column stays level with the rows, also when the view is at the end of its
    // range and the fixed column's pane lays itself out again.
    s.grid.setTopRow(3);
    s.grid.setTopRow(last - fit + 1);
    ASSERT_EQ(s.view->verticalScrollBar()->value(), s.view->verticalScrollBar()->maximum());
    const auto panes = s.view->findChildren<QTableView*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(panes.size(), 3);
    for (QTableView* pane : panes) {
        pane->doItemsLayout();
        if (pane->height() != s.view->viewport()->height()) continue; // the header panes
        EXPECT_EQ(pane->verticalScrollBar()->value(), s.view->verticalScrollBar()->value());
        EXPECT_EQ(pane->rowViewportPosition(last), s.view->rowViewportPosition(last));
    }
}

// A table written row by row as the Solver table is during a run, the table windows'
// scroll step wired: with redraw off the empty last row is written (its height set with
// its cells), an empty row is added below it, the written row is made current and shown,
// and redraw comes on; the event loop runs after every step, or after a few steps (a
// running table). Once the view is full, every pass moves the top row by exactly the
// shown rows written since the last, and the newest row stays whole in the view's last
// slot: its bottom where it was, less than a row above the viewport's bottom.
TEST(GridWidget, AFollowedTableMovesByTheRowsWritten) {
    struct Case {
        const char* name;
        int perPass;      // steps between passes of the event loop
        int fixed[3];     // the fixed rows' heights (twips; 0: hidden)
        int height;       // the written rows' height (twips)
        int hideEvery;    // every n-th row written is hidden (0: none)
        int tallRows;     // the first data rows, 600 twips high, before the others
        bool resizeAbove; // a row above the view changes its height at every step
    } const cases[] = {
        {"one row a pass, as Next steps", 1, {255, 510, 510}, 255, 0, 0, false},
        {"five rows a pass, as a running table", 5, {255, 510, 510}, 255, 0, 0, false},
        {"taller rows sized as written", 1, {255, 510, 0}, 400, 0, 0, false},
        {"taller rows sized as written, three a pass", 3, {255, 510, 0}, 400, 0, 0, false},
        {"every third row hidden, four a pass", 4, {255, 510, 510}, 255, 3, 0, false},
        {"tall rows first", 1, {510, 510, 510}, 255, 0, 12, false},
        {"a row above resized, four a pass", 4, {255, 510, 510}, 255, 3, 0, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ShownGrid s;
        Handler handler;
        handler.grid = &s.grid;
        handler.scrollStep = true;
        s.grid.edit().setHandler(&handler);
        s.grid.setRows(4);
        s.grid.setCols(12);
        s.grid.setFixedRows(3);
        s.grid.setFixedCols(1);
        for (int r = 0; r < 3; ++r) {
            s.grid.setRowHeight(r, k.fixed[r]);
            s.grid.setRowHidden(r, k.fixed[r] == 0);
        }
        s.show(600, 300);
        int written = 0;
        const auto step = [&] {
            const int row = s.grid.rows() - 1; // the empty row at the end
            s.grid.setRedraw(false);
            s.grid.setRowHeight(row, written < k.tallRows ? 600 : k.height);
            s.grid.setRowHidden(row, k.hideEvery > 0 && (written + 1) % k.hideEvery == 0);
            for (int c = 0; c < s.grid.cols(); ++c)
                s.grid.setTextMatrix(row, c, QString::number(written * 100 + c));
            if (k.resizeAbove && s.grid.topRow() > 4)
                s.grid.setRowHeight(3, written % 2 ? 300 : 255);
            s.grid.setRows(s.grid.rows() + 1);
            s.grid.setRow(row);
            s.grid.showNewestRow(row, 1);
            s.grid.setRedraw(true);
            ++written;
        };
        // The newest shown row and the shown rows written since the last pass.
        int newest = -1, shownSince = 0;
        int lastTop = -1, lastBottom = -1, checked = 0;
        for (int pass = 0; pass < 40; ++pass) {
            for (int i = 0; i < k.perPass; ++i) {
                step();
                if (s.grid.rowHidden(s.grid.row())) continue;
                newest = s.grid.row();
                ++shownSince;
            }
            QApplication::processEvents();
            ASSERT_TRUE(QTest::qWaitFor([&] { return s.view->rowAt(0) == s.grid.topRow(); }, 10000))
                << "pass " << pass;
            const int top = s.grid.topRow();
            const int bottom = s.view->rowViewportPosition(newest) + s.view->rowHeight(newest);
            const int room = s.view->viewport()->height();
            // Full, with the tall rows out of view: from here on the view moves row by row.
            const bool settled = top > 3 + k.tallRows;
            if (settled && lastTop >= 0) {
                int shownBetween = 0;
                for (int r = lastTop; r < top; ++r)
                    shownBetween += s.grid.rowHidden(r) ? 0 : 1;
                EXPECT_EQ(shownBetween, shownSince)
                    << "pass " << pass << ": top " << lastTop << " -> " << top;
                EXPECT_EQ(bottom, lastBottom) << "pass " << pass;
                ++checked;
            }
            if (settled) {
                EXPECT_LE(bottom, room) << "pass " << pass << ": the newest row is cut";
                EXPECT_GT(bottom, room - s.view->rowHeight(newest)) << "pass " << pass;
                lastTop = top;
                lastBottom = bottom;
            }
            shownSince = 0;
        }
        EXPECT_GE(checked, 10);
    }
}

TEST(GridWidget, DraggingAColumnBorderWritesTheWidthInTwips) {
    SheetView s;
    const int depth = s.grid.colIndex("Depth");
    QWidget* header = s.at(1, depth);
    const QRect cell = s.view->cellRect(1, depth);
    const QPoint border = header->mapFrom(s.view.get(), QPoint(cell.right() + 1, cell.center().y()));
    QTest::mousePress(header, Qt::LeftButton, {}, border);
    QTest::mouseMove(header, border + QPoint(30, 0));
    QTest::mouseRelease(header, Qt::LeftButton, {}, border + QPoint(30, 0));
    const int expectedPx = s.view->widthPx(800) + 30;
    EXPECT_EQ(s.grid.colWidth(depth),
              static_cast<int>(std::lround(expectedPx * 1440.0 / s.view->logicalDpiX())));
}

// The print through Qt Print Support writes a PDF: one page for a small sheet, several
// with the header repeated for 200 rows.
TEST(GridWidget, PrintWritesPdfPages) {
    QTemporaryDir dir;
    QPrinter& printer = programPrinter();
    EXPECT_EQ(&printer, &programPrinter()); // one printer for the program's life
    printer.setOutputFormat(QPrinter::PdfFormat);
    QtGridPrint port;
    installGridPrintPort(&port);
    const auto pageCount = [](const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return -1;
        const QByteArray pdf = f.readAll();
        return static_cast<int>(pdf.count("/Type /Page\n") + pdf.count("/Type /Page ") +
                                pdf.count("/Type /Page/") + pdf.count("/Type /Page>"));
    };
    for (int rows : {4, 200}) {
        FlexGrid g;
        solidSheet(g, 1);
        g.setRows(3 + rows);
        sheets::fncFlexGridRenumber(g, 255, false);
        for (int r = 3; r < 3 + rows; ++r) {
            g.setText(r, "Use", "True");
            g.setText(r, "Width", "300");
            g.setText(r, "Depth", QString::number(r));
        }
        const QString path = dir.filePath(QStringLiteral("grid%1.pdf").arg(rows));
        printer.setOutputFileName(path);
        // The used area: the columns up to "Depth" (8 of 800 twips) fit a page's width.
        sheets::fncFlexGridPrint(g, "Object - Solid", false, false);
        const int pages = pageCount(path);
        // Each page: the paper less margins of 720 twips, the shown header rows (255 + 510
        // twips), then data rows of 255.
        const int pageHeight =
            static_cast<int>(printer.pageLayout().fullRect(QPageLayout::Inch).height() * 1440) -
            2 * 720;
        const int perPage = (pageHeight - 765) / 255;
        EXPECT_EQ(pages, (rows + perPage - 1) / perPage) << "rows per page " << perPage;
        if (rows == 4) EXPECT_EQ(pages, 1);
        // The document's name is the file's title; the printer keeps its own.
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {path});
        ASSERT_TRUE(info.waitForFinished());
        EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                        .contains(QRegularExpression(QStringLiteral("Title: +Object - Solid\\n"))));
        EXPECT_NE(printer.docName(), "Object - Solid");
    }
    installGridPrintPort(nullptr);
}

// Printed grid lines weigh a screen pixel (1/96 inch) on paper: every row and column
// boundary of a page, rendered back at 100 dpi, shows as a line about a pixel wide, also
// between rows grown for wrapped paths and under the header. A line one printer dot wide
// (1/1200 inch) leaves a twelfth of a pixel's tint there, which reads as no line.
TEST(GridWidget, PrintedGridLinesShowOnThePageAtAHundredDpi) {
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    ASSERT_FALSE(pdftoppm.isEmpty()) << "pdftoppm (package poppler-utils) renders the page";
    FlexGrid g;
    g.setRows(2 + 6);
    g.setCols(5);
    g.setFixedRows(2);
    g.setFixedCols(1);
    const char* keys[] = {"No", "Number", "Type", "Depth", "Diameter"};
    for (int c = 0; c < 5; ++c) {
        g.setTextMatrix(0, c, keys[c]);
        g.setTextMatrix(1, c, keys[c]);
        g.setColWidth(c, c == 2 ? 1600 : 900);
    }
    for (int r = 2; r < 8; ++r) {
        g.setTextMatrix(r, 0, QString::number(r - 1));
        g.setTextMatrix(r, 1, "1");
        g.setTextMatrix(r, 2,
                        r == 3   ? "/home/user/Projekte/Versuch 7/Kennlinie.sst"
                        : r == 4 ? "/home/user/Projekte/Versuch 8/Kennlinie.sst"
                                 : "SD345");
        g.setTextMatrix(r, 3, QString::number(40 * r));
        g.setTextMatrix(r, 4, "D13");
    }
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("lines.pdf"));
    QtGridPrint port(&printer);
    GridPrintRequest request; // margins of 720 twips: the page starts 50 pixels in
    ASSERT_TRUE(port.print(g, request));
    ASSERT_EQ(QProcess::execute(pdftoppm, {"-r", "100", "-gray", "-png", "-singlefile",
                                           dir.filePath("lines.pdf"), dir.filePath("page")}),
              0);
    const QImage page(dir.filePath("page.png"));
    ASSERT_FALSE(page.isNull());

    // Where the boundaries lie at 100 dpi: the sizes the rows and columns printed at, on
    // pages with the print's margins (which it does not leave on the printer).
    printer.setPageMargins(QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch);
    const GridPrintSizes sizes = paperSizes(g, printer);
    ASSERT_GT(sizes.rowHeight[3], 255); // the paths wrapped: their rows grew
    const double px = 100.0 / kTwipsPerInch;
    std::vector<double> rowEdges{720 * px}, colEdges{720 * px};
    for (int r = 0; r < g.rows(); ++r)
        rowEdges.push_back(rowEdges.back() + sizes.rowHeight[size_t(r)] * px);
    for (int c = 0; c < g.cols(); ++c)
        colEdges.push_back(colEdges.back() + sizes.colWidth[size_t(c)] * px);
    const auto grey = [&](int x, int y) { return qGray(page.pixel(x, y)); };
    // A line lies inside the cell before its edge: its tint against the cell's own
    // colour a few pixels further in, summed across the edge (in units of grey levels
    // times pixels: a line one pixel wide of the data cells' grey gives 63).
    const auto tint = [&](double edge, auto at) {
        const int e = int(std::floor(edge));
        const int ref = at(e - 6);
        int sum = 0;
        for (int i = e - 3; i <= e + 1; ++i)
            sum += std::max(0, ref - at(i));
        return sum;
    };
    // A boundary's tint: the median of those taken across it at the middle of every cell
    // along it (a glyph near the edge of one cell cannot make a line).
    const auto boundaryTint = [&](double edge, const std::vector<double>& along, bool rowEdge) {
        std::vector<int> tints;
        for (size_t i = 0; i + 1 < along.size(); ++i) {
            const int mid = int((along[i] + along[i + 1]) / 2);
            tints.push_back(
                tint(edge, [&](int t) { return rowEdge ? grey(mid, t) : grey(t, mid); }));
        }
        std::sort(tints.begin(), tints.end());
        return tints[tints.size() / 2];
    };
    for (size_t k = 1; k < rowEdges.size(); ++k)
        EXPECT_GE(boundaryTint(rowEdges[k], colEdges, true), 30) << "under row " << k - 1;
    for (size_t k = 1; k < colEdges.size(); ++k)
        EXPECT_GE(boundaryTint(colEdges[k], rowEdges, false), 30) << "right of column " << k - 1;
}

// A printed row stays on its page and prints only what its cells show, in the characters
// the cells hold. A 175-character path in a column 23 pixels wide needs more lines than a
// page has: its row takes the page less the fixed rows and ends in the ellipsis at the
// page's foot. A column 7 pixels wide (less than its margins) shows nothing of its paths
// and grows no row. "Auswertung_final" and "Diff1" read back with "fi" and "ff", not as
// the font's ligatures. Rendered back at 100 dpi, no page has ink in its margins of half
// an inch (50 pixels).
TEST(GridWidget, PrintedRowsStayOnTheirPagesAndReadBackAsTheirCellsHold) {
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    ASSERT_FALSE(pdftoppm.isEmpty() || pdftotext.isEmpty())
        << "pdftoppm and pdftotext (package poppler-utils) read the pages back";
    const QString path = QStringLiteral(
        "/home/ingenieur/Projekte/Brücke_Nord_2026/Querschnitte/Versuchsreihe_A/"
        "Auswertung_final/Stahlkennlinien/Kennlinie_B500B_Diff1_Messung_2026-12-16_Versuch_7_"
        "nachgerechnet_v2.sst");
    ASSERT_EQ(path.size(), 175);
    FlexGrid g;
    g.setRows(2 + 4);
    g.setCols(5);
    g.setFixedRows(2);
    g.setFixedCols(1);
    const char* heads[] = {"No", "Name", "Diff1", "Type", "Path"};
    const int widths[] = {600, 2400, 1200, 345, 105}; // Type 23 pixels, Path 7
    for (int c = 0; c < 5; ++c) {
        g.setTextMatrix(0, c, heads[c]);
        g.setColWidth(c, widths[c]);
    }
    g.setTextMatrix(1, 2, "kN");
    for (int r = 2; r < 6; ++r) {
        g.setRowHeight(r, 255);
        g.setTextMatrix(r, 0, QString::number(r - 1));
    }
    g.setTextMatrix(2, 1, "Auswertung_final");
    g.setTextMatrix(2, 2, "1.5");
    g.setTextMatrix(2, 4, path);
    g.setTextMatrix(3, 3, path);
    g.setTextMatrix(4, 4, path);
    g.setTextMatrix(5, 1, "Auswertung_final");

    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = dir.filePath("rows.pdf");
    printer.setOutputFileName(pdf);
    QtGridPrint port(&printer);
    ASSERT_TRUE(port.print(g, GridPrintRequest{}));

    // Rows 1, 3 and 4 one line each; row 2 the printable height less the fixed rows, a
    // page of its own: pages {1}, {2}, {3, 4}. Sizes on pages with the print's margins.
    printer.setPageMargins(QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch);
    const GridPrintSizes sizes = paperSizes(g, printer);
    const double pxPerTwip = printer.resolution() / double(kTwipsPerInch);
    const int pageHeight =
        static_cast<int>(printer.pageRect(QPrinter::DevicePixel).height() / pxPerTwip);
    const int fixedHeight = sizes.rowHeight[0] + sizes.rowHeight[1];
    EXPECT_EQ(sizes.rowHeight[2], 255);
    EXPECT_EQ(sizes.rowHeight[3], pageHeight - fixedHeight);
    EXPECT_EQ(sizes.rowHeight[4], 255);
    EXPECT_EQ(sizes.rowHeight[5], 255);

    ASSERT_EQ(
        QProcess::execute(pdftoppm, {"-r", "100", "-gray", "-png", pdf, dir.filePath("page")}), 0);
    const QStringList pngs = QDir(dir.path()).entryList({"page-*.png"}, QDir::Files, QDir::Name);
    EXPECT_EQ(pngs.size(), 3) << pngs.join(' ').toStdString();
    for (const QString& name : pngs) {
        const QImage page(dir.filePath(name));
        ASSERT_FALSE(page.isNull());
        // Ink: anything darker than the lightest grey a line or glyph leaves. A margin
        // strip stops 3 pixels short of the printable area (a line's edge blurs there).
        int inked = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const bool margin =
                    y < 47 || y >= page.height() - 47 || x < 47 || x >= page.width() - 47;
                if (margin && qGray(page.pixel(x, y)) < 240) ++inked;
            }
        EXPECT_EQ(inked, 0) << name.toStdString() << ": pixels inked in the margins";
    }

    // The text within a rectangle of a page (points from the paper's corner).
    const auto textIn = [&](int pageNo, double x, double y, double w, double h) {
        QProcess run;
        run.start(pdftotext, {"-f", QString::number(pageNo), "-l", QString::number(pageNo), "-x",
                              QString::number(int(x)), "-y", QString::number(int(y)), "-W",
                              QString::number(int(w)), "-H", QString::number(int(h)), pdf, "-"});
        run.waitForFinished();
        return QString::fromUtf8(run.readAllStandardOutput());
    };
    QProcess all;
    all.start(pdftotext, {pdf, "-"});
    all.waitForFinished();
    const QString text = QString::fromUtf8(all.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Auswertung_final")) << text.toStdString();
    EXPECT_TRUE(text.contains("Diff1")) << text.toStdString();
    for (const QChar ch : text)
        EXPECT_FALSE(ch.unicode() >= 0xFB00 && ch.unicode() <= 0xFB06)
            << "ligature U+" << std::hex << int(ch.unicode());

    // The path's column on page 2: the path from its start, line by line, the last line
    // ending in the ellipsis.
    const double pt = 1.0 / 20; // points per twip
    const double typeLeft = (720 + 600 + 2400 + 1200) * pt;
    const double bodyTop = (720 + fixedHeight) * pt;
    QString shown = textIn(2, typeLeft, bodyTop, 345 * pt, (pageHeight - fixedHeight) * pt);
    shown.remove(QLatin1Char('\n')).remove(QLatin1Char('\f'));
    ASSERT_TRUE(shown.endsWith(QChar(kCutMark))) << shown.toStdString();
    EXPECT_TRUE(path.startsWith(shown.chopped(1))) << shown.toStdString();
    EXPECT_GT(shown.size(), 40) << shown.toStdString();
    // The column 7 pixels wide prints nothing on any page.
    const double paperHeight = printer.pageLayout().fullRect(QPageLayout::Point).height();
    for (int pageNo = 1; pageNo <= 3; ++pageNo)
        EXPECT_EQ(textIn(pageNo, typeLeft + 345 * pt, 0, 105 * pt, paperHeight).trimmed(),
                  QString())
            << "page " << pageNo;
}

// A cut text in a column too narrow for its ellipsis shows nothing, on the screen and on
// paper, and grows no printed row: not the narrow letters that fit ("/", "t") above a
// blank line. The path sits in a column whose room lies between "/" and the ellipsis, in
// one narrower than "/", and in one just wide enough for the ellipsis, where the cut shows
// as the ellipsis alone; the header "Input Name" sits in a column as narrow, its letters
// one a line. A text of "/"s needing more lines than a page has grows its row no more.
// Widths are worked out from the grid font's own advances, in screen pixels.
TEST(GridWidget, ACutTextTooNarrowForItsEllipsisShowsAndPrintsNothing) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    ASSERT_FALSE(pdftotext.isEmpty()) << "pdftotext (package poppler-utils) reads the pages";
    const QFont font = gridFont();
    const QFontMetricsF screen(font);
    const double slash = screen.horizontalAdvance(QStringLiteral("/"));
    const double mark = screen.horizontalAdvance(QString(QChar(kCutMark)));
    if (mark < slash + 3) GTEST_SKIP() << "the font's ellipsis is as narrow as its \"/\"";
    const double screenPerTwip = screen.fontDpi() / kTwipsPerInch;
    const double margins = 2 * kCellMarginTwips * screenPerTwip;
    // A column whose room (with the painter's half pixel of slack) is `room` pixels.
    const auto widthFor = [&](double room) {
        return static_cast<int>(std::lround((std::floor(room) + margins) / screenPerTwip));
    };
    const QString path = QStringLiteral("/tmp/Projekte/Auswertung_final/rc-beam.inp");
    FlexGrid g;
    g.setRows(2);
    g.setCols(5);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setRowHeight(0, 255);
    g.setRowHeight(1, 255 * 3); // three lines on the screen
    g.setColWidth(0, 600);
    const int between = widthFor((slash + mark) / 2), below = widthFor(slash - 1),
              markOnly = widthFor(mark + 1);
    g.setColWidth(1, between);
    g.setColWidth(2, below);
    g.setColWidth(3, markOnly);
    g.setColWidth(4, between);
    g.setTextMatrix(0, 0, "No");
    g.setTextMatrix(1, 0, "1");
    for (int c = 1; c <= 3; ++c) {
        g.setTextMatrix(0, c, "Input Name");
        g.setTextMatrix(1, c, path);
    }
    g.setTextMatrix(0, 4, "Input Name");
    // "m" does not fit the narrow columns: neither text shows whole in any number of lines.
    ASSERT_GT(QFontMetricsF(gridFont()).horizontalAdvance(QStringLiteral("m")),
              std::floor((slash + mark) / 2) + 0.5);

    // On the screen: nothing where the ellipsis does not fit, the ellipsis alone where it
    // does but "/" beside it does not.
    GridPaintStyle onScreen;
    onScreen.font = font;
    onScreen.pxPerTwipX = onScreen.pxPerTwipY = screenPerTwip;
    onScreen.markSelection = false;
    const auto shownOnScreen = [&](int r, int c) {
        return cellTextShown(g, r, c,
                             QRectF(0, 0, std::lround(g.colWidth(c) * screenPerTwip),
                                    std::lround(g.rowHeight(r) * screenPerTwip)),
                             onScreen)
            .lines;
    };
    const QString alone = QString(QChar(kCutMark));
    EXPECT_EQ(shownOnScreen(1, 1), QStringList{""});
    EXPECT_EQ(shownOnScreen(1, 2), QStringList{""});
    EXPECT_EQ(shownOnScreen(1, 3).last(), alone) << shownOnScreen(1, 3).join('|').toStdString();
    for (const QString& line : shownOnScreen(1, 3))
        EXPECT_FALSE(line.isEmpty());
    EXPECT_EQ(shownOnScreen(0, 4), QStringList{""});

    // On paper: rows sized from the lines drawn. The column wide enough for the ellipsis
    // grows its row to the page (the path, a few characters a line, needs more lines
    // than a page has, and its last line ends in the ellipsis); with that column hidden,
    // no row grows at all.
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = dir.filePath("narrow.pdf");
    printer.setOutputFileName(pdf);
    GridPrintSizes sizes = paperSizes(g, printer);
    EXPECT_GT(sizes.rowHeight[1], 255 * 3);
    g.setColWidth(3, 0);
    // 90 "/", one a line in the column between "/" and the ellipsis: whole in the 90 lines
    // of a tall cell, but more than a page with margins of 2.5 inches above and below
    // holds, so the page cuts them and nothing shows.
    g.setTextMatrix(1, 4, QString(90, QLatin1Char('/')));
    GridPrintRequest request;
    request.marginTop = request.marginBottom = 3600;
    printer.setPageMargins(QMarginsF(0.5, 2.5, 0.5, 2.5), QPageLayout::Inch);
    const double pxPerTwip = printer.resolution() / double(kTwipsPerInch);
    const double lineTwips = QFontMetricsF(font, &printer).lineSpacing() / pxPerTwip;
    ASSERT_GT(90 * lineTwips, printer.pageRect(QPrinter::DevicePixel).height() / pxPerTwip);
    sizes = paperSizes(g, printer);
    EXPECT_EQ(sizes.rowHeight, (std::vector<int>{255, 255 * 3}));
    QtGridPrint port(&printer);
    ASSERT_TRUE(port.print(g, request));
    QProcess run;
    run.start(pdftotext, {"-layout", pdf, "-"});
    run.waitForFinished();
    const QString text = QString::fromUtf8(run.readAllStandardOutput());
    EXPECT_FALSE(text.contains('/')) << text.toStdString();
    EXPECT_FALSE(text.contains(QChar(kCutMark))) << text.toStdString();
    EXPECT_FALSE(text.contains("Inp")) << text.toStdString();
    EXPECT_TRUE(text.contains("No")) << text.toStdString();
    EXPECT_EQ(text.count('\f'), 1) << "one page";
}
