// Object > Chart as the main window runs it: what it does for each kind of active child
// window, the busy pointer, the menu command and its opener.
#include "charts/object_chart.h"

#include "frame/dispatcher.h"
#include "app/object_commands.h"
#include "charts/chart_layouts.h"
#include "charts/producer_fixture.h"
#include "common/input_builder.h"
#include "platform/internal_error.h"
#include "platform/window_index.h"
#include "sheets/grid_option_dialog.h"
#include "solver/solver_table.h"

using namespace kova::charts;
using namespace kova::testing;
using kova::platform::FlexGrid;
using kova::platform::InternalError;

namespace {

// Fixture with a one-row bar sheet (Use True, Number 1, Area 100, empty Type), on top of
// ProducerTest's recording opener and fake frame.
class ObjectChart : public ProducerTest {
protected:
    FlexGrid sheet;
    void SetUp() override {
        ProducerTest::SetUp();
        installChartProducers();
        QString error;
        ASSERT_TRUE(memberGridFromText("Use | Number | Area | Type\nTrue | 1 | 100 |\n",
                                       kova::model::KindBar, QString(), sheet, &error));
        // Moves the current row to the first data row, just below the fixed rows, so the current
        // row is not a header row.
        sheet.setRow(sheet.fixedRows());
    }
    void TearDown() override {
        // Clears any grid option dialog a test scripted, before the base fixture unloads the chart
        // windows.
        kova::sheets::setGridOptionDialog({});
        ProducerTest::TearDown();
    }
    // One fake child becomes both the active window and the frame's only child, and its focus and
    // close calls are written to log.
    void activate(const QString& cls, const QString& tag, FlexGrid* grid = nullptr) {
        frame.active = std::make_shared<ProducerChild>(cls, tag, &log, grid);
        frame.kids = {frame.active};
    }
};

TEST_F(ObjectChart, ASheetOfBarsChartsItsRowsCurve) {
    activate("frmGrid", "2", &sheet);
    kova::app::openers().objectChart();
    // Only the stress-strain window (kind 15) is shown, and the busy pointer is begun once and is
    // back at depth 0 afterwards.
    EXPECT_EQ(log, QStringList{"show 15"});
    EXPECT_EQ(gChartForms[kChartKindStressStrain].caption, "Chart - Stress-Strain - Bar - (No type)");
    EXPECT_EQ(kova::platform::gIdx, kChartKindStressStrain);
    EXPECT_EQ(ports.busy.depth, 0);
    EXPECT_EQ(ports.busy.begins, 1);
}

TEST_F(ObjectChart, AResultTableRebuildsTheSolverTableCharts) {
    kova::solver::layoutSolverTable();
    activate("frmTable", "6", &kova::solver::solverTable());
    // Cancelling the column choice means only kinds 2 and 3 are shown, each followed by giving the
    // focus back to the table.
    kova::sheets::setGridOptionDialog([](kova::sheets::GridOptionForm& f) { return f.cancel(); });
    kova::app::openers().objectChart();
    EXPECT_EQ(log, (QStringList{"show 2", "focus frmTable6", "show 3", "focus frmTable6"}));
    EXPECT_FALSE(gChartForms.isOpen(kChartKindTwoColumns));
    EXPECT_EQ(ports.busy.depth, 0);
}

// Each case throws: frmChart, frmGrid with tag 0, 5 or a non-number, and an unknown class. The
// busy depth is still 0 and nothing is shown.
TEST_F(ObjectChart, OtherWindowsAreInternalError51) {
    struct Case {
        const char* cls;
        const char* tag;
    } cases[] = {{"frmChart", "2"}, {"frmGrid", "0"}, {"frmGrid", "5"}, {"frmGrid", "x"}, {"frmAbout", ""}};
    for (const Case& c : cases) {
        activate(c.cls, c.tag, &sheet);
        EXPECT_THROW(fncMdiObjectChart(), InternalError) << c.cls << " " << c.tag;
        EXPECT_EQ(ports.busy.depth, 0) << c.cls;
    }
    EXPECT_TRUE(log.isEmpty());
}

// With no active child the command does nothing: nothing is logged and no chart kind is open.
TEST_F(ObjectChart, NoActiveWindowDoesNothing) {
    fncMdiObjectChart();
    EXPECT_TRUE(log.isEmpty());
    for (int kind = 0; kind < kChartKindCount; ++kind)
        EXPECT_FALSE(gChartForms.isOpen(kind)) << kind;
}

TEST_F(ObjectChart, TheMenuCommandRunsTheOpener) {
    kova::app::registerObjectCommands();
    int runs = 0;
    // The opener is replaced, so the test sees only that dispatching the menu name runs
    // objectChart exactly once.
    kova::app::openers().objectChart = [&] { ++runs; };
    kova::app::dispatchCommand(QStringLiteral("mnuObjectChart"));
    EXPECT_EQ(runs, 1);
}

} // namespace
