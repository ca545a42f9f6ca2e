// The chart window offscreen, opened through the registry's opener: activation on the
// main window's real actions, Close greyed in a run, the mouse commands sent by hand
// (axis drag, legend and splitter drags, double clicks, the Edit menu), the layout kept
// in the settings, printing to a PDF file and the pictures Edit > Copy puts on the
// clipboard.
#include "charts/gui/chart_print_qt.h"
#include "chart_fixture.h"

#include "common/real_clipboard.h"
#include "sheets/gui/sheet_tools.h"

#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QToolBar>
#include <cmath>

using namespace kova;
using namespace kova::charts;
using kova::charts::gui::FrmChart;
using kova::platform::Answer;

namespace {

using kova::testing::RealClipboard;

class ChartWindowGui : public kova::testing::ChartWindowTest {
protected:
    // Sizes the form (not its frame) to w x h pixels.
    void sizeForm(FrmChart* f, int w, int h) {
        QMdiSubWindow* sub = frameOf(f);
        sub->resize(sub->width() - f->width() + w, sub->height() - f->height() + h);
        QApplication::processEvents();
        ASSERT_EQ(f->size(), QSize(w, h));
    }
    bool enabled(const char* item, int16_t index) const {
        return main->item(QString::fromLatin1(item), index)->isEnabled();
    }
    bool buttonEnabled(const char* key) const {
        return main->button(QString::fromLatin1(key))->isEnabled();
    }
};

} // namespace

TEST_F(ChartWindowGui, ActivationSwitchesTheMainWindowsCommands) {
    FrmChart* chart = open(2);
    ASSERT_EQ(chart->objectName(), "frmChart");
    EXPECT_EQ(chart->property("tag").toString(), "2");
    EXPECT_EQ(frameOf(chart)->windowTitle(), "Chart - Moment-Curvature");
    EXPECT_EQ(chart->focusedControl(), "MSChart1");
    EXPECT_TRUE(enabled("mnuFilePrint", 1));
    EXPECT_TRUE(buttonEnabled("Print"));
    EXPECT_FALSE(enabled("mnuEditUndo", 0));
    EXPECT_FALSE(buttonEnabled("Undo"));
    EXPECT_FALSE(enabled("mnuEditUndo", 1));
    EXPECT_TRUE(enabled("mnuEditEdit", 1));
    EXPECT_TRUE(buttonEnabled("Copy"));
    for (int16_t i : {0, 1, 2, 4}) // 3, "(Do nothing)", is hidden and so never enabled
        EXPECT_TRUE(enabled("mnuWindowArrange", i)) << i;
    for (int16_t i = 0; i <= 2; ++i)
        EXPECT_TRUE(enabled("mnuWindowAll", i)) << i;

    // Another child becomes active: the chart window switches all of them off.
    auto* other = new QWidget;
    other->setObjectName("frmTable");
    main->mdiArea()->setActiveSubWindow(main->addChild(other));
    QApplication::processEvents();
    EXPECT_FALSE(enabled("mnuFilePrint", 1));
    EXPECT_FALSE(buttonEnabled("Print"));
    EXPECT_FALSE(enabled("mnuEditEdit", 1));
    EXPECT_FALSE(buttonEnabled("Copy"));
    EXPECT_FALSE(enabled("mnuWindowArrange", 0));
    EXPECT_FALSE(enabled("mnuWindowAll", 2));

    // During a run the chart window leaves Close All off.
    platform::gJobState = platform::JobPaused;
    main->mdiArea()->setActiveSubWindow(frameOf(chart));
    QApplication::processEvents();
    EXPECT_TRUE(enabled("mnuFilePrint", 1));
    EXPECT_TRUE(enabled("mnuWindowAll", 1));
    EXPECT_FALSE(enabled("mnuWindowAll", 2));
}

TEST_F(ChartWindowGui, CloseIsGreyedOnlyWhenOpenedWhileRunning) {
    const struct {
        int16_t job;
        bool greyed;
    } cases[] = {{platform::JobRunning, true},
                 {platform::JobSingleStep, false},
                 {platform::JobPaused, false},
                 {platform::JobEdit, false}};
    for (const auto& c : cases) {
        platform::gJobState = c.job;
        FrmChart* f = open(14);
        QMdiSubWindow* sub = frameOf(f);
        EXPECT_EQ(!(sub->windowFlags() & Qt::WindowCloseButtonHint), c.greyed) << c.job;
        // The program still closes it.
        sub->close();
        QApplication::processEvents();
        EXPECT_FALSE(gChartForms.isOpen(14)) << c.job;
    }
}

TEST_F(ChartWindowGui, AShiftDragInTheXZoneSetsTheMaximum) {
    FrmChart* f = open(2);
    sizeForm(f, 600, 400); // at 96 dots an inch: 9000 x 6000 twips
    ASSERT_EQ(f->logicalDpiX(), 96);
    fill(f->model()->MSChart1, {{0, 0}, {100, 10}}); // X laid out 0..100
    QWidget* c = f->mainChart();
    // The press at 40 px (600 twips) snaps to 500, the move to 100 px (1500 twips) stays:
    // 1000 twips right in a chart 9000 wide gives 100 - 1000 x 100 / 4500 = 78.
    press(c, {40, 395}, Qt::ShiftModifier);
    drag(c, {100, 395}, Qt::ShiftModifier);
    const platform::AxisScale x = f->model()->MSChart1.axisScale(platform::ChartAxis::X);
    EXPECT_FALSE(x.autoScale);
    EXPECT_DOUBLE_EQ(x.maximum, 78);
    EXPECT_DOUBLE_EQ(x.minimum, 0);
    EXPECT_EQ(c->cursor().shape(), Qt::SizeHorCursor);
    release(c, {100, 395});
    drag(c, {300, 200}); // no buttons: the pointer only
    EXPECT_EQ(c->cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(f->model()->axisDrag.active);
}

TEST_F(ChartWindowGui, TheLegendMovesInSteps) {
    FrmChart* f = open(14);
    sizeForm(f, 600, 400);
    ChartWindow& m = *f->model();
    const TwipRect home = m.legend;
    QWidget* legend = f->legendView();
    ASSERT_TRUE(legend->isVisible());
    EXPECT_EQ(legend->geometry().topLeft(), QPoint(f->toPixels(home.left), f->toPixels(home.top)));
    // Pressed at 10 px (150 twips, snapped 0), moved 40 px (750 twips, snapped 1000).
    press(legend, {10, 10});
    drag(legend, {50, 10});
    EXPECT_FLOAT_EQ(m.legend.left, home.left + 1000);
    EXPECT_FLOAT_EQ(m.legend.top, home.top);
    EXPECT_EQ(legend->x(), f->toPixels(home.left + 1000));
    // From the moved legend, 20 px (300 twips) right of the press: 500 more.
    drag(legend, {30, 10});
    EXPECT_FLOAT_EQ(m.legend.left, home.left + 1500);
    release(legend, {30, 10});
    // Its double click sends it home.
    send(legend, QEvent::MouseButtonDblClick, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(m.legend, home);
}

TEST_F(ChartWindowGui, TheSplitterSharesTheWidthAndAResizeKeepsTheShare) {
    FrmChart* f = open(14);
    sizeForm(f, 600, 400);
    ChartWindow& m = *f->model();
    QLabel* bar = f->splitter();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->x(), 300); // half of 600
    EXPECT_EQ(f->companionChart()->x(), 300 + bar->width());
    // 60 px to the right at the press height: 900 twips of 9000, the share 0.6.
    press(bar, {1, 200});
    drag(bar, {61, 200});
    release(bar, {61, 200});
    EXPECT_FLOAT_EQ(m.fields.MSChart1WidthRatio, 0.6f);
    EXPECT_EQ(bar->x(), 360);
    EXPECT_EQ(f->mainChart()->width(), 360);
    // Wider: the share stays.
    sizeForm(f, 800, 400);
    EXPECT_EQ(bar->x(), 480);
    // The bar's double click gives kind 14 its half back.
    send(bar, QEvent::MouseButtonDblClick, {1, 100}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_FLOAT_EQ(m.fields.MSChart1WidthRatio, 0.5f);
    EXPECT_EQ(bar->x(), 400);
}

TEST_F(ChartWindowGui, ADoubleClickOpensTheOptionsAndARightClickTheEditMenu) {
    QStringList opened;
    app::openers().options = [&](bool fromChart) { opened << (fromChart ? "Chart/Figure" : "all"); };
    FrmChart* f = open(14);
    QTest::mouseDClick(f->companionChart(), Qt::LeftButton, {}, {50, 50});
    EXPECT_EQ(opened, QStringList{"Chart/Figure"});

    QMenu* edit = main->menu("mnuEdit");
    for (QWidget* w : {static_cast<QWidget*>(f->mainChart()), f->legendView()}) {
        press(w, {5, 5}, Qt::NoModifier, Qt::RightButton);
        EXPECT_EQ(QApplication::activePopupWidget(), edit) << w->objectName().toStdString();
        edit->close();
        EXPECT_FALSE(edit->isVisible());
        release(w, {5, 5}, Qt::RightButton);
        EXPECT_EQ(f->focusedControl(), w->objectName());
    }
}

TEST_F(ChartWindowGui, ClosingKeepsTheLayoutForTheNextWindow) {
    FrmChart* f = open(14);
    sizeForm(f, 600, 400);
    press(f->splitter(), {1, 200});
    drag(f->splitter(), {61, 200});
    release(f->splitter(), {61, 200});
    frameOf(f)->close();
    QApplication::processEvents();
    EXPECT_FALSE(gChartForms.isOpen(14));
    const struct {
        const char* key;
        const char* value;
    } keys[] = {{"14WindowState", "0"},  {"14AxisGrid_X", "500"},   {"14AxisGrid_Y", "500"},
                {"14LegendGrid_X", "500"}, {"14LegendGrid_Y", "500"}, {"14BorderGrid_X", "1"},
                {"14BorderGrid_Y", "1"},   {"14MSChart1WidthRatio", "0.6"}};
    for (const auto& k : keys)
        EXPECT_EQ(ini(k.key), k.value) << k.key;
    // A splitter drag is deactivation's business too: the commands are off after closing.
    EXPECT_FALSE(enabled("mnuFilePrint", 1));

    FrmChart* again = open(14);
    sizeForm(again, 600, 400);
    EXPECT_FLOAT_EQ(again->model()->fields.MSChart1WidthRatio, 0.6f);
    EXPECT_EQ(again->splitter()->x(), 360);
}

TEST_F(ChartWindowGui, PrintingToAPdfFile) {
    FrmChart* f = open(2);
    sizeForm(f, 600, 400);
    fill(f->model()->MSChart1, {{0, 0}, {50, 8}, {100, 10}});
    gui::ChartView* view = f->mainChart();
    const auto pdf = [this](const QString& name) {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(dir.filePath(name));
        p->setPageSize(QPageSize(QPageSize::A4));
        p->setPageOrientation(QPageLayout::Portrait);
        return p;
    };

    // Yes, Yes: the chart (9000 x 6000 twips) scaled by the smaller of the two factors.
    auto printer = pdf("fit.pdf");
    const QRect page = printer->pageLayout().paintRectPixels(printer->resolution());
    const double factor = std::min(page.width() / (9000.0 * printer->resolution() / 1440),
                                   page.height() / (6000.0 * printer->resolution() / 1440));
    ports.messages.answers = {Answer::Yes, Answer::Yes};
    const auto drawn = gui::fncChartPrint(*view, *printer);
    ASSERT_TRUE(drawn);
    // (Lengths pass through single precision on the way.)
    EXPECT_NEAR(drawn->width(), 9000.0 * printer->resolution() / 1440 * factor, 0.01);
    EXPECT_NEAR(drawn->height(), 6000.0 * printer->resolution() / 1440 * factor, 0.01);
    EXPECT_NEAR(drawn->width(), page.width(), 1); // A4 portrait: the width decides
    EXPECT_GT(QFileInfo(dir.filePath("fit.pdf")).size(), 1000);
    ASSERT_EQ(ports.messages.shown.size(), 2u);
    EXPECT_EQ(ports.messages.shown[0].prompt, "Stretch to page ?");
    EXPECT_EQ(ports.messages.shown[0].defaultButton, 1);
    EXPECT_EQ(ports.messages.shown[1].prompt, "Keep aspect ratio ?");
    EXPECT_EQ(ports.messages.shown[1].defaultButton, 0);
    EXPECT_EQ(ports.clipboard.image.size(), view->size());

    // No: the screen size at the corner.
    ports.messages.answers = {Answer::No};
    const auto screen = gui::fncChartPrint(*view, *pdf("screen.pdf"));
    ASSERT_TRUE(screen);
    EXPECT_NEAR(screen->width(), 9000.0 * 1200 / 1440, 1e-6);

    // Cancel at either question prints nothing; the picture is on the system clipboard
    // all the same.
    RealClipboard real;
    for (auto answers : {std::deque<Answer>{Answer::Cancel}, std::deque<Answer>{Answer::Yes, Answer::Cancel}}) {
        QGuiApplication::clipboard()->clear();
        ports.messages.answers = answers;
        EXPECT_FALSE(gui::fncChartPrint(*view, *pdf("cancelled.pdf")));
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("cancelled.pdf")));
        EXPECT_EQ(QGuiApplication::clipboard()->image().size(), view->size());
    }

    // An output file that cannot be written: a box says so, nothing else happens.
    ports.messages.shown.clear();
    ports.messages.answers = {Answer::No};
    auto bad = pdf("no-such-folder/chart.pdf");
    EXPECT_FALSE(gui::fncChartPrint(*view, *bad));
    ASSERT_EQ(ports.messages.shown.size(), 2u);
    EXPECT_TRUE(ports.messages.shown[1].prompt.startsWith("Can't write ")) << ports.messages.shown[1].prompt.toStdString();
    EXPECT_EQ(ports.messages.shown[1].icon, platform::Icon::Information);

    // The print command's path for the legend.
    ports.messages.shown.clear();
    gui::printChartWindow(2, "VSFlexGrid1", *pdf("legend.pdf"));
    ASSERT_EQ(ports.messages.shown.size(), 1u);
    EXPECT_EQ(ports.messages.shown[0].prompt, "Select a chart then print it.");
}

TEST_F(ChartWindowGui, EditCopyPutsThePictureOfTheFocusedControl) {
    RealClipboard real;
    FrmChart* f = open(14);
    sizeForm(f, 600, 400);
    app::openers().chartCopy(14, f->focusedControl());
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), f->mainChart()->size());
    press(f->legendView(), {3, 3});
    release(f->legendView(), {3, 3});
    ASSERT_EQ(f->focusedControl(), "VSFlexGrid1");
    app::openers().chartCopy(14, f->focusedControl());
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), f->legendView()->size());
}

TEST_F(ChartWindowGui, CopyAndPrintWithTheWindowItselfFocusedActOnTheMainChart) {
    // A click on the window's empty area gives the focus to the window itself: Edit >
    // Copy (menu, Ctrl+C, the toolbar) copies the main chart's picture, no internal error.
    RealClipboard real;
    sheets::gui::installSheetTools(); // the Edit commands
    FrmChart* f = open(14);
    sizeForm(f, 600, 400);
    f->setFocusPolicy(Qt::ClickFocus);
    f->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), f);
    EXPECT_EQ(f->focusedControl(), "MSChart1");
    QGuiApplication::clipboard()->clear();
    main->item("mnuEditEdit", 1)->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), f->mainChart()->size());
    for (const platform::MessageRequest& m : ports.messages.shown)
        EXPECT_NE(m.icon, platform::Icon::Critical) << m.prompt.toStdString();
}

TEST_F(ChartWindowGui, CtrlInsertCopiesTheFocusedChartLikeEditCopy) {
    RealClipboard real;
    sheets::gui::installSheetTools();
    FrmChart* f = open(14);
    sizeForm(f, 600, 400);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(f->mainChart(), Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), f->mainChart()->size());
}
