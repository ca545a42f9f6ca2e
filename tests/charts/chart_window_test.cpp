// The chart window's model: its load from the settings, the registry, the command
// states of activation, the legend, the mouse commands on charts, legend and splitter,
// and the layout fields written at closing and read again.
#include "frame/command_surface.h"
#include "frame/openers.h"
#include "charts/chart_registry.h"
#include "charts/chart_style.h"
#include "charts/text_measure.h"
#include "common/temp_settings.h"
#include "platform/internal_error.h"
#include "platform/job.h"
#include "platform/window_index.h"
#include "util/settings.h"

#include <gtest/gtest.h>

using namespace kova::charts;
using kova::platform::ChartAxis;
using kova::platform::InternalError;

namespace {

class ChartWindows : public kova::testing::TempSettings {
protected:
    kova::app::MemoryCommandSurface surface;

    void SetUp() override {
        TempSettings::SetUp();
        kova::app::installCommands(&surface);
        kova::platform::gJobState = kova::platform::JobEdit;
        // Every character 100 twips wide, so the legend's columns can be worked out.
        setTextMeasure([](const QString& t, TextFont) { return 100.0 * static_cast<double>(t.size()); });
    }
    void TearDown() override {
        gChartForms.unloadAll();
        kova::app::installCommands(nullptr);
        kova::app::openers().options = nullptr;
        kova::platform::gJobState = kova::platform::JobEdit;
        setTextMeasure({});
        TempSettings::TearDown();
    }
    static void write(const QString& key, const QString& value) {
        kova::util::fncUtilIniWrite("frmChart", key, value);
    }
};

} // namespace

TEST_F(ChartWindows, TheLayoutFieldsAreReadUnderTheKindsKeys) {
    struct Case {
        const char* name;
        int kind;
        std::vector<std::pair<QString, QString>> stored; // [frmChart]
        ChartLayoutFields expected;
    } cases[] = {
        {"defaults of a plain chart", 2, {}, {500, 500, 500, 500, 1, 1, 1}},
        {"the section figure's ratio", 1, {}, {500, 500, 500, 500, 1, 1, 0.6f}},
        {"the convergence chart's ratio", 14, {}, {500, 500, 500, 500, 1, 1, 0.5f}},
        {"stored values under the tag",
         2,
         {{"2AxisGrid_X", "250"}, {"2AxisGrid_Y", "125.5"}, {"2LegendGrid_X", "0"},
          {"2BorderGrid_Y", "20"}, {"2MSChart1WidthRatio", "0.75"}, {"3AxisGrid_X", "7"}},
         {250, 125.5f, 0, 500, 1, 20, 0.75f}},
        {"a saved split of kind 14", 14, {{"14MSChart1WidthRatio", "0.7"}}, {500, 500, 500, 500, 1, 1, 0.7f}},
        {"a ratio above 1", 2, {{"2MSChart1WidthRatio", "1.5"}}, {500, 500, 500, 500, 1, 1, 1}},
        {"a ratio of 0", 14, {{"14MSChart1WidthRatio", "0"}}, {500, 500, 500, 500, 1, 1, 0.5f}},
        {"a negative ratio", 1, {{"1MSChart1WidthRatio", "-0.2"}}, {500, 500, 500, 500, 1, 1, 0.6f}},
        {"a ratio that is no number", 14, {{"14MSChart1WidthRatio", "wide"}}, {500, 500, 500, 500, 1, 1, 0.5f}},
    };
    for (const Case& c : cases) {
        put("");
        for (const auto& [key, value] : c.stored)
            write(key, value);
        kova::platform::gIdx = static_cast<int16_t>(c.kind);
        ChartWindow w;
        w.load();
        EXPECT_EQ(w.tag(), QString::number(c.kind)) << c.name;
        EXPECT_FLOAT_EQ(w.fields.AxisGrid_X, c.expected.AxisGrid_X) << c.name;
        EXPECT_FLOAT_EQ(w.fields.AxisGrid_Y, c.expected.AxisGrid_Y) << c.name;
        EXPECT_FLOAT_EQ(w.fields.LegendGrid_X, c.expected.LegendGrid_X) << c.name;
        EXPECT_FLOAT_EQ(w.fields.LegendGrid_Y, c.expected.LegendGrid_Y) << c.name;
        EXPECT_FLOAT_EQ(w.fields.BorderGrid_X, c.expected.BorderGrid_X) << c.name;
        EXPECT_FLOAT_EQ(w.fields.BorderGrid_Y, c.expected.BorderGrid_Y) << c.name;
        EXPECT_FLOAT_EQ(w.fields.MSChart1WidthRatio, c.expected.MSChart1WidthRatio) << c.name;
        EXPECT_FALSE(w.axisDrag.active || w.legendDrag.active || w.borderDrag.active);
    }
}

TEST_F(ChartWindows, TheLoadTakesTheStoredStateAndGreysCloseOnlyInARun) {
    struct Case {
        const char* stored; // [frmChart] 4WindowState; null: missing
        int16_t job;
        int16_t state;
        bool greyed;
    } cases[] = {
        {nullptr, kova::platform::JobEdit, 0, false},
        {"2", kova::platform::JobRunning, 2, true},
        {"1", kova::platform::JobSingleStep, 1, false},
        {"0", kova::platform::JobPaused, 0, false},
        {"5", kova::platform::JobEnded, 0, false}, // outside 0 to 2: normal
        {"-1", kova::platform::JobRunning, 0, true},
    };
    for (const Case& c : cases) {
        put("");
        if (c.stored) write("4WindowState", c.stored);
        kova::platform::gJobState = c.job;
        ChartWindow& w = gChartForms[4];
        EXPECT_EQ(w.windowState, c.state) << c.stored;
        EXPECT_EQ(w.closeGreyed, c.greyed) << c.job;
        gChartForms.unload(4, 0);
    }
}

TEST_F(ChartWindows, TheRegistryLoadsOnReachWithTheSlotsKind) {
    EXPECT_EQ(gChartForms.loaded(14), nullptr);
    EXPECT_FALSE(gChartForms.isOpen(14));
    kova::platform::gIdx = 3; // a slot's own kind wins
    ChartWindow& w = gChartForms[14];
    EXPECT_EQ(w.kind(), 14);
    EXPECT_EQ(w.caption, "Chart - Convergence Func / N(+) - N(-) / M(+) - M(-)");
    EXPECT_EQ(gChartForms.loaded(14), &w);
    EXPECT_EQ(gChartForms.loaded(2), nullptr); // asking does not load

    // Reaching an open window keeps it and its data; a closed one comes back fresh.
    w.MSChart1.setRowCount(201);
    EXPECT_EQ(gChartForms[14].MSChart1.rowCount(), 201);
    gChartForms.unload(14, 0);
    EXPECT_FALSE(gChartForms.isOpen(14));
    EXPECT_EQ(gChartForms[14].MSChart1.rowCount(), 1);

    EXPECT_THROW(gChartForms[17], InternalError);
    EXPECT_THROW(gChartForms[-1], InternalError);
    EXPECT_FALSE(gChartForms.isOpen(17));
    // The window port's hand-over: the main chart once it has a layout.
    EXPECT_EQ(laidOutMainChart(14), &gChartForms[14].MSChart1);
}

TEST_F(ChartWindows, EveryKindLoadsWithItsCaptionCompanionAndTooltips) {
    const struct {
        int kind;
        const char* caption;
        bool companion;
    } cases[] = {
        {0, "Figure - Beam", false},
        {1, "Figure - Section / Compression Initial Force", true},
        {2, "Chart - Moment-Curvature", false},
        {9, "Chart - Loading Force", false},
        {13, "Chart - Displacement", false},
        {14, "Chart - Convergence Func / N(+) - N(-) / M(+) - M(-)", true},
        {15, "Chart - Stress-Strain", false},
        {16, "Chart - ", false},
    };
    for (const auto& c : cases) {
        ChartWindow& w = gChartForms[c.kind];
        EXPECT_EQ(w.caption, c.caption);
        EXPECT_EQ(w.companionShown, c.companion) << c.kind;
        EXPECT_EQ(w.splitterShown, c.companion) << c.kind;
        EXPECT_EQ(w.chart1ToolTip, c.kind <= 1 ? kFigureToolTip : kChartToolTip) << c.kind;
        EXPECT_EQ(w.chart2ToolTip, c.companion ? kChartToolTip : QString()) << c.kind;
        EXPECT_TRUE(w.MSChart1.axisScale(ChartAxis::X).autoScale) << c.kind;
        EXPECT_EQ(w.MSChart2.axisLook(ChartAxis::Y).titleFontSize, 11) << c.kind;
    }
}

TEST_F(ChartWindows, ActivationSetsTheMainWindowsCommandsInOrder) {
    auto expected = [](bool on, bool closeAll) {
        const QString s = on ? "on" : "off";
        QStringList w{"enabled mnuFilePrint(1) " + s, "button enabled Print " + s,
                      "enabled mnuEditUndo(0) off",   "button enabled Undo off",
                      "enabled mnuEditUndo(1) off",   "button enabled Redo off",
                      "enabled mnuEditEdit(1) " + s,  "button enabled Copy " + s};
        for (int i = 0; i <= 4; ++i)
            w << QString("enabled mnuWindowArrange(%1) ").arg(i) + s;
        w << "enabled mnuWindowAll(0) " + s << "enabled mnuWindowAll(1) " + s
          << QString("enabled mnuWindowAll(2) ") + (closeAll ? "on" : "off");
        return w;
    };
    // Close All only in the edit and ended states, for every kind alike.
    const struct {
        int16_t job;
        bool closeAll;
    } states[] = {{0, true}, {1, false}, {2, false}, {3, false}, {4, true}};
    for (int kind = 0; kind < kChartKindCount; ++kind) {
        ChartWindow& w = gChartForms[kind];
        for (const auto& s : states) {
            kova::platform::gJobState = s.job;
            surface.writes.clear();
            w.activate();
            EXPECT_EQ(surface.writes, expected(true, s.closeAll)) << kind << " job " << s.job;
            EXPECT_TRUE(w.active);
            surface.writes.clear();
            w.deactivate();
            EXPECT_EQ(surface.writes, expected(false, false)) << kind << " job " << s.job;
            EXPECT_FALSE(w.active);
        }
    }
    kova::platform::gJobState = 5;
    EXPECT_THROW(gChartForms[2].activate(), InternalError);
    EXPECT_THROW(gChartForms[2].deactivate(), InternalError);
    kova::platform::gJobState = kova::platform::JobEdit;
}

TEST_F(ChartWindows, TheLegendConvention) {
    // Kind 14's three rows; characters are 100 twips here, cells have 120 of room.
    ChartWindow& w = gChartForms[14];
    const kova::platform::FlexGrid& g = w.VSFlexGrid1;
    ASSERT_EQ(g.rows(), 3);
    ASSERT_EQ(g.cols(), 2);
    const struct {
        const char16_t* glyph;
        const char* name;
        QColor color;
    } rows[] = {
        {u"―", "Convergence Func", QColor(0, 0, 255)},
        {u"●", "Neutral Axis Depth Calc", QColor(255, 0, 0)},
        {u"●", "Minimum M(+) - M(-)", QColor(192, 192, 0)},
    };
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(g.textMatrix(r, 0), QString::fromUtf16(rows[r].glyph)) << r;
        EXPECT_EQ(g.textMatrix(r, 1), rows[r].name) << r;
        EXPECT_EQ(g.cellForeColor(r, 0), rows[r].color) << r;
        EXPECT_EQ(g.cellForeColor(r, 1), rows[r].color) << r;
    }
    // Widths: 100 + 120 and 23 x 100 + 120; height three rows of row 0's height.
    EXPECT_EQ(g.colWidth(0), 220);
    EXPECT_EQ(g.colWidth(1), 2420);
    EXPECT_FLOAT_EQ(w.legend.width, 2640);
    EXPECT_FLOAT_EQ(w.legend.height, 3.0f * static_cast<float>(g.rowHeight(0)));
    EXPECT_TRUE(w.legendShown); // key missing
    EXPECT_EQ(w.legendPointer, ChartPointer::SizeAll);

    // A spacer: the full-width blank, no name, in the legend's background colour.
    w.legendAddSpacer();
    EXPECT_EQ(g.textMatrix(3, 0), QString(QChar(0x3000)));
    EXPECT_EQ(g.textMatrix(3, 1), "");
    EXPECT_EQ(g.cellForeColor(3, 1), QColor(255, 255, 255));
    gChartForms.unload(14, 0);

    // Shown exactly when the key reads 1.
    for (const char* key : {"0", "2", "-1", "1"}) {
        kova::util::fncUtilIniWrite("Option", "LegendConvergenceFunc", key);
        EXPECT_EQ(gChartForms[14].legendShown, QString(key) == "1") << key;
        EXPECT_EQ(gChartForms[14].VSFlexGrid1.rows(), 3) << "still filled";
        gChartForms.unload(14, 0);
    }
}

TEST_F(ChartWindows, ClosingWritesTheEightKeysAndTheNextWindowReadsThem) {
    write("2LegendGrid_Y", "0"); // no snapping; written back as read
    ChartWindow& w = gChartForms[2];
    w.fields.AxisGrid_X = 250;
    w.fields.MSChart1WidthRatio = 0.6f;
    gChartForms.unload(2, 2);
    EXPECT_EQ(contents(), "[frmChart]\n"
                          "2LegendGrid_Y=0\n"
                          "2WindowState=2\n"
                          "2AxisGrid_X=250\n"
                          "2AxisGrid_Y=500\n"
                          "2LegendGrid_X=500\n"
                          "2BorderGrid_X=1\n"
                          "2BorderGrid_Y=1\n"
                          "2MSChart1WidthRatio=0.6\n");
    ChartWindow& again = gChartForms[2];
    EXPECT_EQ(again.windowState, 2);
    EXPECT_FLOAT_EQ(again.fields.AxisGrid_X, 250);
    EXPECT_FLOAT_EQ(again.fields.LegendGrid_Y, 0);
    EXPECT_FLOAT_EQ(again.fields.MSChart1WidthRatio, 0.6f);
}

TEST_F(ChartWindows, AShiftDragInTheXZoneMovesTheMaximum) {
    ChartWindow& w = gChartForms[2];
    w.resize(9000, 6000, 60);
    kova::platform::ChartData& c = w.MSChart1;
    c.setColumnLabelCount(2);
    c.setColumnCount(2);
    c.setRowCount(2);
    c.setValue(1, 1, 0);
    c.setValue(2, 1, 100); // X laid out 0..100
    c.setValue(1, 2, 0);
    c.setValue(2, 2, 10);
    // Press at (1000, 5500) with Shift: start 1000. Move 1000 right in the X zone of a
    // chart 9000 wide: 100 - 1000 x 100 / 4500 = 77.8, two digits 78.
    w.chartMouseDown(ChartPart::Main, ButtonLeft, ShiftKey, 1000, 5500);
    EXPECT_TRUE(w.axisDrag.active);
    const MouseOutcome out = w.chartMouseMove(ChartPart::Main, ButtonLeft, ShiftKey, 2100, 5500);
    EXPECT_EQ(out.pointer, ChartPointer::SizeWestEast);
    EXPECT_FALSE(c.axisScale(ChartAxis::X).autoScale);
    EXPECT_DOUBLE_EQ(c.axisScale(ChartAxis::X).maximum, 78);
    EXPECT_DOUBLE_EQ(c.axisScale(ChartAxis::X).minimum, 0);
    // Ctrl continues the same drag on the Minimum from the last applied point:
    // 0 - (3000 - 2000) x 78 / 4500 = -17.3, two digits -17.
    w.chartMouseMove(ChartPart::Main, ButtonLeft, CtrlKey, 3000, 5500);
    EXPECT_DOUBLE_EQ(c.axisScale(ChartAxis::X).minimum, -17);
    // Shift and Ctrl together apply no step; leaving the zone applies none either.
    w.chartMouseMove(ChartPart::Main, ButtonLeft, ShiftKey | CtrlKey, 5000, 5500);
    w.chartMouseMove(ChartPart::Main, ButtonLeft, ShiftKey, 5000, 3000);
    EXPECT_DOUBLE_EQ(c.axisScale(ChartAxis::X).maximum, 78);
    w.chartMouseUp(ChartPart::Main, ButtonLeft, 0, 5000, 3000);
    EXPECT_FALSE(w.axisDrag.active);

    // A press with both keys, or without a key, starts no drag.
    for (int16_t shift : {int16_t(ShiftKey | CtrlKey), int16_t(0), int16_t(ShiftKey | AltKey)}) {
        w.chartMouseDown(ChartPart::Main, ButtonLeft, shift, 1000, 5500);
        EXPECT_FALSE(w.axisDrag.active) << shift;
        w.chartMouseMove(ChartPart::Main, ButtonLeft, ShiftKey, 3000, 5500);
        EXPECT_DOUBLE_EQ(c.axisScale(ChartAxis::X).maximum, 78) << shift;
    }
    // The right button asks for the Edit menu, on a chart and on the legend.
    EXPECT_TRUE(w.chartMouseDown(ChartPart::Main, ButtonRight, 0, 10, 10).popupMenu);
    EXPECT_TRUE(w.legendMouseDown(ButtonRight, CtrlKey, 10, 10).popupMenu);
    EXPECT_FALSE(w.legendDrag.active);
}

TEST_F(ChartWindows, TheFiguresMainChartTakesNoAxisDrag) {
    ChartWindow& w = gChartForms[0];
    w.resize(9000, 6000, 60);
    w.chartMouseDown(ChartPart::Main, ButtonLeft, ShiftKey, 1000, 5500);
    EXPECT_FALSE(w.axisDrag.active);
    const MouseOutcome out = w.chartMouseMove(ChartPart::Main, ButtonLeft, ShiftKey, 2000, 5500);
    EXPECT_EQ(out.pointer, ChartPointer::Untouched);
    EXPECT_TRUE(w.MSChart1.axisScale(ChartAxis::X).autoScale);
}

TEST_F(ChartWindows, LegendAndSplitterDragsAndDoubleClicks) {
    ChartWindow& w = gChartForms[14];
    w.resize(10000, 6000, 60);
    // Ratio 0.5: the splitter at 5000, the companion from 5060; the legend 2640 x 765
    // (three rows of 255) at home.
    EXPECT_FLOAT_EQ(w.layout.splitter.left, 5000);
    EXPECT_FLOAT_EQ(w.layout.chart2.left, 5060);
    const float homeLeft = 10000 - 2640 - 400, homeTop = 6000 - 765 - 1000;
    EXPECT_EQ(w.legend, (TwipRect{homeLeft, homeTop, 2640, 765}));

    // The legend follows the pointer in steps of 500 from its place at the press. The
    // pointer is given as the travel from the press point (100, 100) of the legend; the
    // handler sees it from the legend's corner where the legend is now.
    const auto dragTo = [&](float dx, float dy) {
        w.legendMouseMove(ButtonLeft, 0, 100 + dx - (w.legend.left - homeLeft),
                          100 + dy - (w.legend.top - homeTop));
    };
    w.legendMouseDown(ButtonLeft, 0, 100, 100); // snapped (0, 0)
    dragTo(140, 0);                             // 240 still snaps to 0: no move
    EXPECT_FLOAT_EQ(w.legend.left, homeLeft);
    dragTo(160, 0); // 260 snaps to 500
    EXPECT_FLOAT_EQ(w.legend.left, homeLeft + 500);
    dragTo(1000, -500); // 600 snaps to 500 from the moved legend: 1000 in all
    EXPECT_FLOAT_EQ(w.legend.left, homeLeft + 1000);
    EXPECT_FLOAT_EQ(w.legend.top, homeTop - 500);
    dragTo(1000, 3000); // its corner would leave the client area: no move at all
    EXPECT_FLOAT_EQ(w.legend.left, homeLeft + 1000);
    EXPECT_FLOAT_EQ(w.legend.top, homeTop - 500);
    w.legendMouseUp(ButtonLeft, 0, 0, 0);
    dragTo(0, 0); // no drag any more
    EXPECT_FLOAT_EQ(w.legend.left, homeLeft + 1000);
    w.legendDoubleClick();
    EXPECT_FLOAT_EQ(w.legend.left, homeLeft);

    // The splitter follows to the twip and sets the ratio.
    w.splitterMouseDown(ButtonLeft, 0, 30, 3000);
    w.splitterMouseMove(ButtonLeft, 0, 2030, 3000);
    EXPECT_FLOAT_EQ(w.fields.MSChart1WidthRatio, 0.7f);
    EXPECT_FLOAT_EQ(w.layout.chart1.width, 7000);
    EXPECT_FLOAT_EQ(w.layout.chart2.left, 7060);
    w.splitterMouseMove(ButtonLeft, 0, 530, 2000); // 500 further, but above the press: refused
    EXPECT_FLOAT_EQ(w.layout.splitter.left, 7000);
    w.splitterMouseUp(ButtonLeft, 0, 0, 0);

    // A resize keeps the ratio and sends the legend home.
    w.legendMouseDown(ButtonLeft, 0, 0, 0);
    w.legendMouseMove(ButtonLeft, 0, -500, 0);
    w.legendMouseUp(ButtonLeft, 0, 0, 0);
    w.resize(20000, 6000, 60);
    EXPECT_FLOAT_EQ(w.layout.splitter.left, 14000);
    EXPECT_FLOAT_EQ(w.legend.left, 20000 - 2640 - 400);
    // The splitter's double click gives kind 14 its half back.
    w.splitterDoubleClick();
    EXPECT_FLOAT_EQ(w.fields.MSChart1WidthRatio, 0.5f);
    EXPECT_FLOAT_EQ(w.layout.splitter.left, 10000);
}

TEST_F(ChartWindows, ADoubleClickOpensTheOptionsOnTheChartPage) {
    int calls = 0;
    bool fromChart = false;
    kova::app::openers().options = [&](bool chart) {
        ++calls;
        fromChart = chart;
    };
    kova::platform::gJobState = kova::platform::JobRunning; // also while a run is under way
    gChartForms[0].chartDoubleClick();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(fromChart);
}
