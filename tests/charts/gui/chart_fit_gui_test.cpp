// Axis titles and legends as the chart windows show them, offscreen: the legend of a
// small window keeps every row it shows whole and inside the window (scrolling to the
// rest), and the run's own tiled layout of the two examples at the main window's opening
// size shows every axis title and every legend row whole.
#include "app/document_commands.h"
#include "app/gui/mdi_main.h"
#include "chart_fixture.h"
#include "charts/gui/chart_view.h"
#include "common/answer_book.h"
#include "common/main_window_session.h"
#include "common/waits.h"
#include "frame/document.h"
#include "platform/gui/grid_widget.h"
#include "presentation/live_presentation.h"
#include "solver/log.h"
#include "solver/solver_table.h"
#include "tables/gui/table_openers.h"
#include "tables/table_window.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QScrollBar>

using namespace kova;
using namespace kova::charts;
using kova::charts::gui::ChartView;
using kova::charts::gui::FrmChart;
using kova::platform::GridWidget;

namespace {

// Every row of the legend that shows is whole (its full height, its name's full width)
// and inside the window; a row out of view is there only while the legend scrolls.
void expectLegendRowsWhole(FrmChart* f, bool mayScroll, const std::string& where) {
    auto* legend = static_cast<GridWidget*>(f->legendView());
    if (!legend || !legend->isVisible()) return;
    const platform::FlexGrid& g = legend->grid();
    const bool scrolls = legend->verticalScrollBar()->isVisible();
    if (!mayScroll) {
        EXPECT_FALSE(scrolls) << where;
    }
    int shown = 0;
    for (int r = 0; r < g.rows(); ++r) {
        const QRect glyph = legend->cellRect(r, 0), name = legend->cellRect(r, 1);
        if (glyph.isEmpty() && name.isEmpty()) {
            EXPECT_TRUE(scrolls) << where << ": row " << r << " out of view";
            continue;
        }
        ++shown;
        const QRect row = glyph.united(name);
        EXPECT_EQ(row.height(), legend->heightPx(g.rowHeight(r))) << where << ": row " << r;
        EXPECT_EQ(name.width(), legend->widthPx(g.colWidth(1))) << where << ": row " << r;
        const QRect inWindow(legend->mapTo(f, row.topLeft()), row.size());
        EXPECT_TRUE(f->rect().contains(inWindow)) << where << ": row " << r;
    }
    EXPECT_GE(shown, 1) << where;
}

// The axis' title shown whole: its lines joined are the chart's title, each as long as
// the axis at most, at a legible size (8 points or more).
void expectTitleWhole(ChartView* view, QCPAxis* axis, platform::ChartAxis which,
                      const std::string& where) {
    const QString title = view->chart()->axisTitle(which);
    const QString shown = axis->label();
    EXPECT_EQ(QString(shown).replace(QLatin1Char('\n'), QLatin1Char(' ')), title.simplified())
        << where;
    const QRect r = axis->axisRect()->rect();
    const int length = axis->orientation() == Qt::Horizontal ? r.width() : r.height();
    const QFontMetricsF fm(axis->labelFont());
    for (const QString& line : shown.split(QLatin1Char('\n')))
        EXPECT_LE(fm.horizontalAdvance(line), length) << where << ": \"" << line.toStdString() << '"';
    EXPECT_GE(axis->labelFont().pixelSize(), std::lround(8 * view->logicalDpiX() / 72.0)) << where;
}

void expectTitlesWhole(ChartView* view, const std::string& where) {
    if (!view->isVisible() || !view->chart()) return;
    view->flush();
    expectTitleWhole(view, view->xAxis, platform::ChartAxis::X, where + " X");
    expectTitleWhole(view, view->yAxis, platform::ChartAxis::Y, where + " Y");
}

class ChartFitGui : public kova::testing::ChartWindowTest {};

} // namespace

TEST_F(ChartFitGui, ASmallWindowsLegendKeepsEveryRowWhole) {
    // Kind 2 has 7 legend rows, kind 8 six, kind 14 three (and a companion chart).
    for (int kind : {2, 8, 14}) {
        for (QSize size : {QSize(640, 440), QSize(300, 200), QSize(200, 130), QSize(160, 90)}) {
            FrmChart* f = open(kind, size.width(), size.height());
            frameOf(f)->resize(size);
            QApplication::processEvents();
            const std::string where = "kind " + std::to_string(kind) + " at " +
                                      std::to_string(size.width()) + " x " +
                                      std::to_string(size.height());
            ASSERT_TRUE(f->legendView()->isVisible()) << where;
            // From 300 x 200 up every row shows; below, the legend may scroll.
            expectLegendRowsWhole(f, size.height() < 200, where);
        }
    }
}

TEST_F(ChartFitGui, AShortAxisWrapsOrShrinksItsTitleAndCutsOnlyWithAMark) {
    FrmChart* f = open(6, 640, 440); // "Compression Total Strain (Pr/Ps x10) (%)"
    ChartView* view = f->mainChart();
    fill(f->model()->MSChart1, {{-1, 0}, {2, -300}});
    view->flush();
    const QString title = QStringLiteral("Compression Total Strain (Pr/Ps x10) (%)");
    ASSERT_EQ(view->chart()->axisTitle(platform::ChartAxis::X), title);
    EXPECT_EQ(view->xAxis->label(), title); // room for it on one line
    frameOf(f)->resize(280, 260);
    QApplication::processEvents();
    expectTitlesWhole(view, "280 wide");
    EXPECT_TRUE(view->xAxis->label().contains(QLatin1Char('\n')));
    // So narrow that even two lines at the smallest size do not hold it: the cut is
    // marked, and the scale factor and unit stay.
    frameOf(f)->resize(150, 260);
    QApplication::processEvents();
    view->flush();
    const QString shown = view->xAxis->label();
    EXPECT_TRUE(shown.contains(QStringLiteral("…"))) << shown.toStdString();
    EXPECT_TRUE(QString(shown).replace(QLatin1Char('\n'), QLatin1Char(' '))
                    .endsWith(QStringLiteral("(Pr/Ps x10) (%)")))
        << shown.toStdString();
    const QFontMetricsF fm(view->xAxis->labelFont());
    for (const QString& line : shown.split(QLatin1Char('\n')))
        EXPECT_LE(fm.horizontalAdvance(line), view->axisRect()->rect().width()) << line.toStdString();
}

namespace {

QString examplePath(const char* name) {
    return QDir(QStringLiteral(KOVA_FIXTURES_DIR "/../../examples")).filePath(name);
}

// The run of an example with the program's own settings, on the real main window at its
// opening size on a 1600 x 1000 screen (70 % of it).
class TiledRun : public ::testing::TestWithParam<std::tuple<const char*, const char*>> {
protected:
    QTemporaryDir dir;
    platform::ScopedPorts ports;
    kova::testing::AnswerBook answers;
    std::unique_ptr<app::gui::MdiMain> w;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        util::setSettingsFolder(dir.path());
        platform::gJobState = platform::JobEdit;
        solver::layoutSolverTable();
        const QString step = QString::fromLatin1(std::get<1>(GetParam()));
        if (!step.isEmpty()) util::fncUtilIniWrite("mdiMain", "ToolToolBar_Step", step);
        // At the default step the loading goes on to 2000 micro long after the sections
        // hold only a few kN m: 400 micro for rc-beam and 700 for the pre-tensioned beam
        // (40 000 and 70 000 steps) show as much; the runs at "Scheme" reach 2000.
        if (step.isEmpty())
            util::fncUtilIniWrite("Option", "CurvatureRange3To",
                                  QString::fromLatin1(std::get<0>(GetParam())) == "rc-beam.inp"
                                      ? QStringLiteral("0.0004")
                                      : QStringLiteral("0.0007"));
        // No pauses: the run goes to its end in one go.
        for (const char* key : {"MessagesPauseWatch", "MessagesPauseLiveLoad"})
            util::fncUtilIniWrite("Option", QString::fromLatin1(key), QStringLiteral("0"));
        w = std::make_unique<app::gui::MdiMain>();
        w->load();
        w->resize(1120, 700);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get(), kova::testing::kWaitMs));
        charts::gui::installChartWindows();
        tables::gui::installTableWindows();
        presentation::installLivePresentation();
        const QString input = dir.filePath(QString::fromLatin1(std::get<0>(GetParam())));
        ASSERT_TRUE(QFile::copy(examplePath(std::get<0>(GetParam())), input));
        ASSERT_TRUE(app::fncMdiOpenFile(input));
    }
    void TearDown() override {
        w->mdiArea()->closeAllSubWindows();
        QApplication::processEvents();
        solver::installPresentation(nullptr);
        kova::testing::closeMainWindow(w);
    }
};

} // namespace

TEST_P(TiledRun, EveryAxisTitleAndLegendRowIsWhole) {
    w->button(QStringLiteral("Start"))->trigger();
    QApplication::processEvents();
    int charts = 0;
    for (QMdiSubWindow* sub : w->mdiArea()->subWindowList()) {
        auto* f = qobject_cast<FrmChart*>(sub->widget());
        if (!f || sub->isMinimized()) continue;
        ++charts;
        const std::string where = sub->windowTitle().toStdString() + " (" +
                                  std::to_string(sub->width()) + " x " +
                                  std::to_string(sub->height()) + ")";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f->mainChart()->rebuildPending(); },
                                    kova::testing::kWaitMs));
        expectTitlesWhole(f->mainChart(), where);
        expectTitlesWhole(f->companionChart(), where + " companion");
        expectLegendRowsWhole(f, false, where);
    }
    EXPECT_GE(charts, 7); // the charts the run opens shown normal
}

INSTANTIATE_TEST_SUITE_P(
    Examples, TiledRun,
    ::testing::Combine(::testing::Values("rc-beam.inp", "pretensioned-beam.inp"),
                       ::testing::Values("Scheme", "")),
    [](const auto& info) {
        QString name = QString::fromLatin1(std::get<0>(info.param)).section(QLatin1Char('.'), 0, 0);
        name.remove(QLatin1Char('-'));
        return (name + (*std::get<1>(info.param) ? QStringLiteral("AtScheme")
                                                  : QStringLiteral("AtDefaultStep")))
            .toStdString();
    });
