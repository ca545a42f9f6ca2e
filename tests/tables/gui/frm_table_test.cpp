// The table windows offscreen after a run of examples/rc-beam.inp: captions, the keys a
// table ignores and the copy, the scroll step, the mouse on headers and data, the Edit
// menu, a dragged column width kept over close and reopen, Close greyed during a run, the
// Log over close and reopen, an unwritable log file, and File > Print to a PDF file.
#include "table_gui_fixture.h"

#include "frame/dispatcher.h"
#include "common/real_clipboard.h"
#include "common/when_shown.h"
#include "platform/gridfile.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QScrollBar>
#include <algorithm>

using namespace kova;
using namespace kova::tables;
using kova::tables::gui::FrmTable;
using kova::tables::gui::tableWindowWidget;

namespace {

using kova::testing::kWaitMs;
using kova::testing::RealClipboard;

class TableWindowGui : public kova::testing::TableWindowTest {
protected:
    // The first data cell in view at the top left (a run leaves its last row in view).
    static void home(platform::GridWidget* v) {
        v->grid().setTopRow(v->grid().fixedRows());
        v->grid().setLeftCol(v->grid().fixedCols());
        QApplication::processEvents();
    }
    static void click(platform::GridWidget* v, int row, int col,
                      Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseClick(v->cellViewport(row, col), b, Qt::NoModifier, v->cellCenter(row, col));
    }
};

TEST_F(TableWindowGui, EveryTableTheRunOpensShowsItsCaption) {
    runExample("rc-beam"); // Solids and Bars, no tendons or Externals
    struct Case {
        int kind;
        const char* caption;
    };
    const Case cases[] = {{0, "Table - Solid (Compression +)"},
                          {1, "Table - Bar (Tension +)"},
                          {5, "Table - Section Parameter"},
                          {6, "Table - Solver"},
                          {7, "Table - Log"}};
    for (const Case& c : cases) {
        FrmTable* f = tableWindowWidget(c.kind);
        ASSERT_NE(f, nullptr) << c.kind;
        EXPECT_EQ(f->windowTitle(), c.caption);
        EXPECT_EQ(f->objectName(), "frmTable");
        EXPECT_EQ(f->tag(), QString::number(c.kind));
        EXPECT_EQ(f->view()->objectName(), "VSFlexGrid1");
        EXPECT_EQ(f->toolTip(), "Right click to pop-up");
        EXPECT_EQ(f->grid(), &f->view()->grid());
    }
    for (int k : {2, 3, 4})
        EXPECT_EQ(tableWindowWidget(k), nullptr) << k;
    // The Solver table has a row per loading step and one empty row after them.
    const platform::FlexGrid& solver = tableWindowWidget(6)->view()->grid();
    EXPECT_GT(solver.rows(), 5);
    EXPECT_FALSE(solver.textMatrix(solver.rows() - 2, 1).isEmpty());
    EXPECT_TRUE(solver.textMatrix(solver.rows() - 1, 1).isEmpty());
}

// Every cell text of a grid, row by row.
QStringList texts(const platform::FlexGrid& g) {
    QStringList t;
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c)
            t << g.textMatrix(r, c);
    return t;
}

TEST_F(TableWindowGui, IgnoredKeysCopyAndEnter) {
    runExample("rc-beam");
    RealClipboard clipboard;
    FrmTable* f = tableWindowWidget(0);
    activate(f);
    platform::FlexGrid& g = f->view()->grid();
    const QStringList before = texts(g);
    const size_t boxes = ports.messages.shown.size(); // those of the run
    const int number = g.colIndex("Number");
    g.select(3, number, 4, number + 1); // Number and Area of sheet rows 1 and 2
    platform::GridWidget* v = f->view();
    QApplication::clipboard()->setText("pasted");
    QTest::keyClick(v, Qt::Key_Delete);
    QTest::keyClick(v, Qt::Key_Delete, Qt::ShiftModifier);
    QTest::keyClick(v, Qt::Key_Backspace, Qt::ControlModifier);
    QTest::keyClick(v, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(texts(g), before);
    EXPECT_EQ(QApplication::clipboard()->text(), "pasted");

    QTest::keyClick(v, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), g.text(3, "Number") + "\t" + g.text(3, "Area") +
                                                     "\r\n" + g.text(4, "Number") + "\t" +
                                                     g.text(4, "Area"));
    g.select(3, number, 3, number);
    QTest::keyClick(v, Qt::Key_Return);
    EXPECT_EQ(g.row(), 4);
    EXPECT_EQ(texts(g), before); // nothing pasted
    EXPECT_EQ(ports.messages.shown.size(), boxes);
}

TEST_F(TableWindowGui, AOneRowScrollMovesFourRows) {
    runExample("rc-beam"); // 60 Solid layers
    FrmTable* f = tableWindowWidget(0);
    activate(f, 700, 300);
    platform::FlexGrid& g = f->view()->grid();
    ASSERT_EQ(g.topRow(), 3);
    f->view()->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QApplication::processEvents();
    EXPECT_EQ(g.topRow(), 7);
    f->view()->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QApplication::processEvents();
    EXPECT_EQ(g.topRow(), 3);
}

TEST_F(TableWindowGui, HeaderClicksOfferColumnWidthsAndARightClickTheEditMenu) {
    runExample("rc-beam");
    FrmTable* f = tableWindowWidget(6);
    activate(f);
    platform::GridWidget* v = f->view();
    home(v);
    struct Case {
        int row;
        int col;
        bool offered;
    };
    // Headers in column 6, the middle of the three "Displacement" columns (their merged
    // caption has its centre inside a column, not on a border); data in column 1, whose
    // loads differ from row to row (equal neighbours would merge into one cell).
    for (const Case& c : {Case{0, 6, true}, Case{3, 1, false}, Case{1, 6, true},
                          Case{4, 1, false}}) {
        click(v, c.row, c.col);
        EXPECT_EQ(enabled("mnuEditGridColumn", 0), c.offered) << c.row;
        EXPECT_EQ(enabled("mnuEditGridColumn", 1), c.offered) << c.row;
    }
    // A left click highlights the headers of the cell clicked.
    EXPECT_EQ(v->grid().row(), 4);
    EXPECT_TRUE(v->grid().cellBold(4, 0));
    EXPECT_TRUE(v->grid().cellBold(1, 1));
    EXPECT_FALSE(v->grid().cellBold(3, 0));

    click(v, 4, 3, Qt::RightButton);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget(); }, kWaitMs));
    auto* edit = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(enabled("mnuEditEdit", 1)); // Copy
    edit->close();
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), frameOf(f));
}

TEST_F(TableWindowGui, ADraggedColumnIsWiderAfterCloseAndReopen) {
    runExample("rc-beam");
    FrmTable* f = tableWindowWidget(6);
    activate(f);
    platform::GridWidget* v = f->view();
    home(v);
    const int c = 2;
    const int before = v->grid().colWidth(c);
    // The border right of column 2 in the short-caption row, dragged 60 pixels right.
    QWidget* pane = v->cellViewport(1, c);
    const QRect cell = v->cellRect(1, c);
    const QPoint border = pane->mapFrom(v, QPoint(cell.right() + 1, cell.center().y()));
    QTest::mousePress(pane, Qt::LeftButton, Qt::NoModifier, border);
    QTest::mouseMove(pane, border + QPoint(30, 0));
    QTest::mouseMove(pane, border + QPoint(60, 0));
    QTest::mouseRelease(pane, Qt::LeftButton, Qt::NoModifier, border + QPoint(60, 0));
    const int dragged = v->grid().colWidth(c);
    ASSERT_GT(dragged, before + 600); // 60 pixels are 900 twips at 96 dots an inch

    platform::gJobState = platform::JobEnded;
    frameOf(f)->close();
    QApplication::processEvents();
    EXPECT_FALSE(gTableForms.isOpen(6));
    EXPECT_EQ(ini("6ColWidth2"), QString::number(dragged));
    FrmTable* again = open(6);
    EXPECT_EQ(again->view()->grid().colWidth(c), dragged);
}

TEST_F(TableWindowGui, ATableOpenedDuringTheRunRefusesTheUserButCloseAllClosesIt) {
    runExample("rc-beam"); // its tables opened in job state 1
    FrmTable* f = tableWindowWidget(6);
    QMdiSubWindow* sub = frameOf(f);
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowCloseButtonHint);
    QAction* closeItem = nullptr;
    for (QAction* a : sub->systemMenu()->actions())
        if (a->text().remove('&') == QLatin1String("Close")) closeItem = a;
    ASSERT_NE(closeItem, nullptr);
    EXPECT_FALSE(closeItem->isEnabled());
    closeItem->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(gTableForms.isOpen(6));

    // After the run (state 4) an activated table offers Close All, which closes every
    // table.
    activate(tableWindowWidget(7));
    activate(f);
    EXPECT_TRUE(enabled("mnuWindowAll", 2));
    main->item("mnuWindowAll", 2)->trigger();
    QApplication::processEvents();
    for (int k = 0; k < 8; ++k) {
        EXPECT_FALSE(gTableForms.isOpen(k)) << k;
        EXPECT_EQ(tableWindowWidget(k), nullptr) << k;
    }

    // Opened in another job state, a table has its close box.
    platform::gJobState = platform::JobSingleStep;
    FrmTable* g = open(1);
    EXPECT_TRUE(frameOf(g)->windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(TableWindowGui, TheLogShowsTheRunNewestFirstAndAgainAfterReopening) {
    runExample("rc-beam");
    FrmTable* f = tableWindowWidget(7);
    const platform::FlexGrid& g = f->view()->grid();
    const int n = g.rows() - g.fixedRows();
    ASSERT_GE(n, 2);
    EXPECT_EQ(g.text(g.rows() - 1, "Message"), "Solver start.");
    EXPECT_EQ(g.text(g.fixedRows(), "Message"), "Solver end.");
    for (int r = g.fixedRows(); r < g.rows(); ++r)
        EXPECT_EQ(g.textMatrix(r, 0), QString::number(g.rows() - r)) << r;
    const QStringList shown = texts(g);

    platform::gJobState = platform::JobEnded;
    frameOf(f)->close();
    QApplication::processEvents();
    EXPECT_TRUE(QFileInfo::exists(solver::logFilePath()));
    FrmTable* again = open(7);
    EXPECT_EQ(texts(again->view()->grid()), shown);
    EXPECT_TRUE(enabled("mnuEditGridRow", 3)); // Sort Rows for the Log alone
    EXPECT_FALSE(enabled("mnuEditGridRow", 2));
}

TEST_F(TableWindowGui, AnUnwritableLogGivesTheBoxAndTheCloseGoesOn) {
    FrmTable* f = open(7);
    ASSERT_TRUE(QDir(dir.path()).mkdir("Kova.log")); // no file can replace a folder
    frameOf(f)->close();
    QApplication::processEvents();
    EXPECT_EQ(tableWindowWidget(7), nullptr);
    EXPECT_FALSE(gTableForms.isOpen(7));
    ASSERT_EQ(ports.messages.shown.size(), 1u);
    EXPECT_TRUE(ports.messages.prompts()[0].startsWith("Can't write"));
    EXPECT_EQ(ini("7MergeCells"), "1");
}

TEST_F(TableWindowGui, FilePrintPrintsTheActiveTable) {
    FrmTable* f = open(7);
    ASSERT_EQ(main->mdiArea()->activeSubWindow(), frameOf(f));
    EXPECT_TRUE(enabled("mnuFilePrint", 1));
    app::fncMdiToolbarButtonClick("Print"); // the print without the set-up dialog
    QApplication::processEvents();
    const QFileInfo pdf(dir.filePath("print.pdf"));
    EXPECT_TRUE(pdf.exists());
    EXPECT_GT(pdf.size(), 0);
    EXPECT_TRUE(ports.messages.shown.empty());
}

} // namespace

namespace {

// A table opened from the menu shows its first eight data columns and fifteen rows
// (rows still to come counted) inside the MDI area; the saved widths decide how wide.
TEST_F(TableWindowGui, ATableOpensOnItsFirstColumnsAndRows) {
    util::fncUtilIniWrite("frmTable", "6ColWidth3", "1500");
    app::openers().table(kTableSolver);
    FrmTable* f = tableWindowWidget(kTableSolver);
    ASSERT_NE(f, nullptr);
    QApplication::processEvents();
    platform::GridWidget* v = f->view();
    const platform::FlexGrid& g = v->grid();
    EXPECT_TRUE(main->mdiArea()->viewport()->rect().contains(frameOf(f)->geometry()));
    int width = 0;
    for (int c = g.fixedCols(); c < g.fixedCols() + 8; ++c)
        width += v->columnWidth(c);
    EXPECT_GE(v->viewport()->width(), width);
    EXPECT_GE(v->viewport()->height(), 15 * v->heightPx(255));
    const QRect last = v->cellRect(g.fixedRows(), g.fixedCols() + 7);
    // The eighth data column whole, at the width its content gave it.
    EXPECT_EQ(last.width(), v->widthPx(g.colWidth(g.fixedCols() + 7)));
}

// Object > Section Parameter lays its table out after showing it (its fixed columns
// fitted to their texts, taller rows): the window then takes the size that shows the
// first eight data columns of the table as laid out.
TEST_F(TableWindowGui, TheSectionTableOpensOnItsColumnsAsLaidOut) {
    QString error;
    ASSERT_TRUE(kova::testing::openInputDocument(
        QStringLiteral(KOVA_FIXTURES_DIR "/../../examples/rc-beam.inp"), &error))
        << error.toStdString();
    ports.messages.answers.assign(10, platform::Answer::Ok);
    app::dispatchCommand(QStringLiteral("mnuObjectSectionParameter"), -1);
    FrmTable* f = tableWindowWidget(kTableSection);
    ASSERT_NE(f, nullptr);
    platform::GridWidget* v = f->view();
    const platform::FlexGrid& g = v->grid();
    const int eighth = g.fixedCols() + 7;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return v->cellRect(g.fixedRows(), eighth).width() == v->columnWidth(eighth); },
        10000))
        << v->cellRect(g.fixedRows(), eighth).width() << " of " << v->columnWidth(eighth);
    EXPECT_TRUE(main->mdiArea()->viewport()->rect().contains(frameOf(f)->geometry()));
}

// Object > Section Parameter, then the toolbar's Print without a click into the table:
// the cell the load made current is the whole selection, so the used area prints.
TEST_F(TableWindowGui, APrintRightAfterOpeningPrintsTheUsedArea) {
    platform::RecordingGridPrint recorder;
    platform::installGridPrintPort(&recorder);
    app::openers().table(kTableSection);
    FrmTable* f = tableWindowWidget(kTableSection);
    ASSERT_NE(f, nullptr);
    main->mdiArea()->setActiveSubWindow(frameOf(f));
    QApplication::processEvents();
    platform::FlexGrid& g = f->view()->grid();
    for (int c = g.fixedCols(); c < g.cols(); ++c)
        g.setTextMatrix(g.rows() - 1, c, "1.00E+05");
    app::fncMdiToolbarButtonClick("Print");
    platform::installGridPrintPort(print.get());
    ASSERT_EQ(recorder.jobs.size(), 1u);
    const auto& job = recorder.jobs[0];
    EXPECT_EQ(std::count_if(job.rows.begin(), job.rows.end(), [&](int r) { return r >= g.fixedRows(); }),
              g.rows() - g.fixedRows());
    EXPECT_EQ(std::count_if(job.cols.begin(), job.cols.end(), [&](int c) { return c >= g.fixedCols(); }),
              g.cols() - g.fixedCols());
}

} // namespace
