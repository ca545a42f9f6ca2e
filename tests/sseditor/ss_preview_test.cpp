// The curve of the editor's table in the stress-strain chart: the sampling of each object
// kind's range, the interpolation rule (first enclosing pair in table order, no
// extrapolation, equal strains), the rows after the last sample, the columns left to
// Object > Chart, the improper ranges, and the sweep giving the scan's answers.
#include "ss_fixture.h"

#include "sseditor/ss_preview.h"

#include <cmath>
#include <random>

using namespace kova;
using namespace kova::sseditor;
using kova::testing::SSEditorTest;

namespace {

// The sample in the chart nearest to a strain given in percent: (x %, y).
struct Sample {
    // Column 1 of the chart row, the strain in percent.
    double xPercent;
    // Column 2 of the same row, the stress drawn there.
    double y;
};
// Scans every row and keeps the filled column-1 value closest to percent; value_or(1e9) lets any
// filled row replace an empty row 1, and NaN comes back if none is filled.
Sample sampleNear(const platform::ChartData& c, double percent) {
    int best = 1;
    for (int r = 1; r <= c.rowCount(); ++r)
        if (c.value(r, 1) &&
            std::abs(*c.value(r, 1) - percent) < std::abs(c.value(best, 1).value_or(1e9) - percent))
            best = r;
    return {c.value(best, 1).value_or(NAN), c.value(best, 2).value_or(NAN)};
}

// Counts the rows whose cell in col holds a value, skipping emptied ones.
int filledRows(const platform::ChartData& c, int col) {
    int n = 0;
    for (int r = 1; r <= c.rowCount(); ++r)
        n += c.value(r, col) ? 1 : 0;
    return n;
}

} // namespace

TEST(SSInterpolate, TheFirstEnclosingPairInTableOrderGivesTheStress) {
    // (stress, strain) points.
    const SSTable rising = {{0, 0}, {20, 0.002}, {20, 0.0035}};
    // The strain rises to 0.002 and then falls back to 0, so two pairs enclose any strain between
    // 0.001 and 0.002.
    const SSTable turning = {{10, 0.001}, {12, 0.002}, {0, 0}};
    // The first two points share strain -0.001, a vertical pair.
    const SSTable vertical = {{5, -0.001}, {7, -0.001}, {9, 0.001}};
    struct Case {
        const char* name;
        const SSTable* table;
        double x;
        std::optional<double> expected;
    } cases[] = {
        {"on the rising line", &rising, 0.001, 10.0},     // 20 / 0.002 * 0.001
        {"at a point", &rising, 0.002, 20.0},
        {"on the flat part", &rising, 0.003, 20.0},
        {"beyond the last point", &rising, 0.004, 0.0},
        {"below the first point", &rising, -0.0005, 0.0},
        {"turning back: the later pair", &turning, 0.0005, 3.0}, // 12 + (0 - 12) / (0 - 0.002) * (0.0005 - 0.002)
        {"turning back: the first pair wins", &turning, 0.0015, 11.0},
        {"equal strains first", &vertical, -0.001, std::nullopt},
        {"after the equal strains", &vertical, -0.0005, 7.5}, // 7 + 2 / 0.002 * 0.0005
        {"one point only", nullptr, 0.0, 0.0},
    };
    const SSTable one = {{5, 0}};
    for (const Case& c : cases) {
        // A null table pointer stands for the single point (5, 0), which encloses nothing, so the
        // stress is 0.
        const std::optional<double> y = fncSSEditInterpolate(c.x, c.table ? *c.table : one);
        // Presence is asserted first, so a missing value is never dereferenced.
        ASSERT_EQ(y.has_value(), c.expected.has_value()) << c.name;
        if (y) {
            EXPECT_NEAR(*y, *c.expected, 1e-9) << c.name;
        }
    }
}

// A fixed seed keeps the sixty-point tables the same on every run, and steps of -3 to 3 times
// 0.0005 give ties and reversals.
TEST(SSInterpolate, TheSweepGivesTheScansAnswersOnATableThatTurnsBackWithTies) {
    std::mt19937 random(29);
    std::uniform_int_distribution<int> strainStep(-3, 3); // ties and turns back often
    std::uniform_real_distribution<double> stress(-50, 50);
    for (int trial = 0; trial < 20; ++trial) {
        SSTable t;
        double strain = 0;
        for (int i = 0; i < 60; ++i) {
            strain += strainStep(random) * 0.0005;
            t.push_back({stress(random), strain});
        }
        // RisingInterpolator is built once per table and asked at rising x, the order in which the
        // chart samples.
        RisingInterpolator sweep(t);
        for (double x = -0.02; x <= 0.02; x += 0.00025) {
            const std::optional<double> a = fncSSEditInterpolate(x, t), b = sweep.at(x);
            ASSERT_EQ(a.has_value(), b.has_value()) << trial << " at " << x;
            if (a) {
                // ASSERT_EQ, not EXPECT_NEAR: the sweep must give the scan's double exactly.
                ASSERT_EQ(*a, *b) << trial << " at " << x; // bit for bit
            }
        }
    }
}

// Rows are always the step count plus 3 (1103, 2003, 3), while samples are steps plus 1 except for
// Bar.
TEST(SSCurve, TheDefaultRangesGiveTheirSampleAndRowCounts) {
    struct Case {
        const char* name;
        charts::StrainRange range;
        int rows;
        int samples;
    } cases[] = {
        // (0.01 + 0.001) / 1e-05 = 1100 steps: 1101 samples, 1103 rows.
        {"Solid", {-0.001, 0.01, 1e-05}, 1103, 1101},
        // 2000 steps, but the repeated additions of 0.0001 pass 0.1 before reaching it.
        {"Bar", {-0.1, 0.1, 0.0001}, 2003, 2000},
        {"From equal to To", {0.001, 0.001, 1e-05}, 3, 1},
    };
    for (const Case& c : cases) {
        platform::ChartData chart;
        // The chart is set up with four columns and second-level labels alternating "0.01" and "1"
        // before any drawing.
        chart.setColumnCount(4);
        chart.setColumnLabelCount(2);
        for (int col = 1; col <= 4; ++col)
            chart.setColumnLabel(col, 2, col % 2 ? "0.01" : "1");
        // An empty table is drawn, so only the counts and the first sample's x are checked.
        const CurveSampling s = drawStressStrainCurve(chart, {}, c.range);
        EXPECT_EQ(s.rows, c.rows) << c.name;
        EXPECT_EQ(s.samples, c.samples) << c.name;
        EXPECT_EQ(chart.rowCount(), c.rows) << c.name;
        EXPECT_EQ(filledRows(chart, 1), c.samples) << c.name;
        EXPECT_EQ(filledRows(chart, 2), c.samples) << c.name;
        // The first sample in row 1, in percent.
        EXPECT_NEAR(*chart.value(1, 1), c.range.from * 100, 1e-12) << c.name;
    }
}

// The message is empty for a proper range; a zero step, a step against the direction, over 32000
// steps, or NaN names all three values.
TEST(SSCurve, ImproperRangesAreNamedAndProperOnesPass) {
    struct Case {
        const char* name;
        charts::StrainRange range;
        const char* message; // nullptr: proper
    } cases[] = {
        {"Solid defaults", {-0.001, 0.01, 1e-05}, nullptr},
        {"exactly 32000 steps", {0, 0.32, 1e-05}, nullptr},
        {"downward", {0.01, -0.001, -1e-05}, nullptr},
        {"Step 0", {-0.001, 0.01, 0}, "Improper strain range: From -0.001, To 0.01, Step 0 (Tool > Option)."},
        {"Step below 0", {-0.001, 0.01, -1e-05}, "Improper strain range: From -0.001, To 0.01, Step -1E-05 (Tool > Option)."},
        {"against the range", {0.01, -0.001, 1e-05}, "Improper strain range: From 0.01, To -0.001, Step 1E-05 (Tool > Option)."},
        {"40000 steps", {0, 0.4, 1e-05}, "Improper strain range: From 0, To 0.4, Step 1E-05 (Tool > Option)."},
        {"not finite", {0, 0.01, NAN}, "Improper strain range: From 0, To 0.01, Step NaN (Tool > Option)."},
    };
    for (const Case& c : cases) {
        // A proper range yields an empty text, which the nullptr cases compare against.
        const QString m = charts::improperStrainRangeText(c.range);
        EXPECT_EQ(m, QString::fromLatin1(c.message ? c.message : "")) << c.name;
    }
}

TEST(SSCurve, RowsAfterTheLastSampleAreEmptiedAndTheWatchColumnsKept) {
    platform::ChartData chart;
    chart.setColumnCount(4);
    chart.setColumnLabelCount(2);
    for (int col = 1; col <= 4; ++col)
        chart.setColumnLabel(col, 2, col % 2 ? "0.01" : "1");
    // An earlier, longer drawing filled every row of all four columns.
    chart.setRowCount(1103);
    for (int r = 1; r <= 1103; ++r)
        for (int col = 1; col <= 4; ++col)
            chart.setValue(r, col, 99);
    // The Solid range gives 1101 samples in the 1103 rows left by the earlier fill.
    drawStressStrainCurve(chart, {{0, 0}, {20, 0.002}}, {-0.001, 0.01, 1e-05});
    // 1101 samples: rows 1102 and 1103 keep no tail.
    for (int r : {1102, 1103}) {
        EXPECT_TRUE(chart.isEmpty(r, 1)) << r;
        EXPECT_TRUE(chart.isEmpty(r, 2)) << r;
    }
    // ASSERT stops at the first bad row instead of reporting up to 1103 failures.
    for (int r = 1; r <= 1103; ++r) {
        ASSERT_EQ(chart.value(r, 3), 99.0) << r;
        ASSERT_EQ(chart.value(r, 4), 99.0) << r;
    }
}

// Drawing the new table must not clear the saved flag, and every sample of ten zero rows draws 0.
TEST_F(SSEditorTest, ANewTableDrawsZeroOverTheSolidRangeAndStaysSaved) {
    sseditor::SSEditor e;
    open(e);
    EXPECT_EQ(rowsOf(e), QStringList(10, "0 0"));
    EXPECT_TRUE(e.m_Saved);
    const platform::ChartData& c = chart();
    EXPECT_EQ(c.rowCount(), 1103);
    EXPECT_EQ(filledRows(c, 2), 1101);
    for (int r = 1; r <= 1101; ++r)
        ASSERT_EQ(c.value(r, 2), 0.0) << r;
    // The Solid From of -0.001 is -0.1 percent.
    EXPECT_NEAR(*c.value(1, 1), -0.1, 1e-12);
    // The last sample, 0.01, is 1 percent, checked to 1e-9 because it comes from 1100 additions.
    EXPECT_NEAR(*c.value(1101, 1), 1.0, 1e-9);
    EXPECT_EQ(c.axisTitle(platform::ChartAxis::X), "Compression Strain (%)");
    EXPECT_EQ(c.axisTitle(platform::ChartAxis::Y), "Compression Stress");
    // The chart in window 15 shows no legend.
    EXPECT_FALSE(charts::gChartForms.loaded(15)->legendShown);
}

// fillRows raises no events, so the curve is redrawn by an explicit call.
TEST_F(SSEditorTest, TheCurveFollowsTheTableAndTheObjectKind) {
    sseditor::SSEditor e;
    open(e);
    fillRows(e, {"0 0", "20 0.002", "20 0.0035"});
    e.fncSSEditFigureRefresh();
    struct Point {
        double percent, stress;
    } solid[] = {{-0.05, 0}, {0.1, 10}, {0.2, 20}, {0.3, 20}, {0.5, 0}};
    for (const Point& p : solid) {
        const Sample s = sampleNear(chart(), p.percent);
        EXPECT_NEAR(s.xPercent, p.percent, 1e-9);
        EXPECT_NEAR(s.y, p.stress, 1e-6) << p.percent;
    }
    // Kind 2 switches to the tension titles and the Bar range -0.1 to 0.1, 2000 samples ending at
    // 0.0999, 9.99 percent.
    e.setObjectKind(2);
    EXPECT_EQ(chart().axisTitle(platform::ChartAxis::X), "Tension Strain (%)");
    EXPECT_EQ(chart().axisTitle(platform::ChartAxis::Y), "Tension Stress");
    EXPECT_EQ(chart().rowCount(), 2003);
    EXPECT_EQ(e.lastSampling().samples, 2000);
    EXPECT_NEAR(*chart().value(1, 1), -10, 1e-9);
    EXPECT_NEAR(*chart().value(2000, 1), 9.99, 1e-9);
}

// The eight empty rows take part as (0, 0) points, and whether they precede the data decides the
// slope.
TEST_F(SSEditorTest, SortingDecidesWhichPairDrawsBetweenTheZeroRows) {
    for (const bool sorted : {false, true}) {
        util::fncUtilIniWrite(kSSSection, "SortByStrain", sorted ? "1" : "0");
        sseditor::SSEditor e;
        open(e);
        fillRows(e, {"10 0.001", "12 0.002"}); // then eight empty rows
        e.fncSSEditFigureRefresh();
        // Unsorted: the line from (0.002, 12) back to the first empty row, 6000 x strain;
        // sorted, the zero rows come first: 10000 x strain.
        const double slope = sorted ? 10000 : 6000;
        // At 0.05 percent, strain 0.0005, unsorted gives 6000 x 0.0005 = 3 and sorted gives 5.
        for (double percent : {0.02, 0.05, 0.08}) {
            const Sample s = sampleNear(chart(), percent);
            EXPECT_NEAR(s.y, slope * s.xPercent / 100, 1e-6) << sorted << " " << percent;
        }
        // Each pass unloads its editor so the next opens with the new sort setting.
        e.unload();
    }
}

// The first sample, strain -0.001, meets the equal-strain pair first and gets no stress, drawn as
// 0.
TEST_F(SSEditorTest, EqualFirstStrainsDrawZeroAtTheFirstSample) {
    sseditor::SSEditor e;
    open(e);
    // Sorting is off so the equal-strain pair stays first in table order.
    e.setSortByStrain(false);
    fillRows(e, {"5 -0.001", "7 -0.001", "9 0.001"});
    e.fncSSEditFigureRefresh();
    EXPECT_NEAR(*chart().value(1, 1), -0.1, 1e-12);
    EXPECT_EQ(chart().value(1, 2), 0.0);
    EXPECT_NEAR(sampleNear(chart(), -0.05).y, 7.5, 1e-6);
}

// Two refreshes in one opening must show the improper-range box only once, and a fresh editor must
// show it again.
TEST_F(SSEditorTest, AnImproperRangeDrawsNoCurveAndSaysSoOncePerOpening) {
    struct Case {
        const char* name;
        const char* step;
        const char* to;
    } cases[] = {
        {"Step 0", "0", "0.01"},
        {"Step below 0", "-1E-05", "0.01"},
        {"against the range", "1E-05", "-0.01"},
        {"40000 steps", "1E-05", "0.399"},
    };
    for (const Case& c : cases) {
        // Both values go into the Option section before the editor exists, so its opening reads
        // them.
        setOption("StrainSolidStep", c.step);
        setOption("StrainSolidTo", c.to);
        ports.messages.shown.clear();
        sseditor::SSEditor e;
        open(e);
        // The second refresh right after shows the message is not repeated within one opening.
        e.fncSSEditFigureRefresh();
        e.fncSSEditFigureRefresh();
        QStringList improper;
        for (const QString& p : ports.messages.prompts())
            if (p.startsWith("Improper strain range")) improper << p;
        EXPECT_EQ(improper.size(), 1) << c.name;
        // With an improper range, columns 1 and 2 hold no values at all.
        EXPECT_EQ(filledRows(chart(), 1), 0) << c.name;
        EXPECT_EQ(filledRows(chart(), 2), 0) << c.name;
        EXPECT_EQ(e.lastSampling().samples, 0) << c.name;
        e.unload();
        // The next opening says it again.
        ports.messages.shown.clear();
        sseditor::SSEditor again;
        open(again);
        EXPECT_TRUE(ports.messages.prompts().join("|").contains("Improper strain range")) << c.name;
        again.unload();
    }
}

TEST(SSCurve, ADownwardRangeSamplesFromItsStart) {
    platform::ChartData chart;
    chart.setColumnCount(4);
    chart.setColumnLabelCount(2);
    for (int col = 1; col <= 4; ++col)
        chart.setColumnLabel(col, 2, col % 2 ? "0.01" : "1");
    // From 0.002 down to 0 in steps of -0.0005: 4 steps, 5 samples, 7 rows. The line
    // through (0, 0) and (0.002, 20) gives 10000 N/mm2 per unit strain.
    const CurveSampling s = drawStressStrainCurve(chart, {{0, 0}, {20, 0.002}}, {0.002, 0, -0.0005});
    EXPECT_EQ(s.rows, 7);
    EXPECT_EQ(s.samples, 5);
    // Row r is sample r, strain 0.002 - 0.0005 x (r - 1) in percent.
    const double strainPercent[] = {0.2, 0.15, 0.1, 0.05, 0};
    const double stress[] = {20, 15, 10, 5, 0};
    for (int r = 1; r <= 5; ++r) {
        EXPECT_NEAR(*chart.value(r, 1), strainPercent[r - 1], 1e-12) << r;
        EXPECT_NEAR(*chart.value(r, 2), stress[r - 1], 1e-9) << r;
    }
    // Row 6 is one of the two rows after the last sample, and it holds no value.
    EXPECT_FALSE(chart.value(6, 1));
}
