// The Solid generator's frame and its whole shapes: target fibre height, the zone rule,
// the fibre rows of a trapezoid and an ellipse, and the closed-form sums over them.
#include "solid_test_support.h"

#include "model/readers.h"
#include "platform/internal_error.h"
#include "platform/scripted.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace kova;
using namespace kova::generators;
using namespace kova::generators::test;

namespace {

SolidInput trapezoid(double A, double B, double C, double T, double L) {
    return wholeSection(WholeTrapezoid, A, B, C, T, L);
}

SolidInput ellipse(double A, double C, double T, double L) {
    return wholeSection(WholeEllipse, A, 0, C, T, L);
}

} // namespace

TEST(SolidWhole, WorkedExamplesAsCellTexts) {
    struct Case {
        const char* what;
        SolidInput in;
        Texts expected;
    } cases[] = {
        {"by height 30: four layers of 25 centred T + 12.5 ... T + 87.5",
         byHeight(trapezoid(40, 40, 100, 10, 5), 30),
         {{"25", "22.5", "5", "40", "1000"},
          {"25", "47.5", "5", "40", "1000"},
          {"25", "72.5", "5", "40", "1000"},
          {"25", "97.5", "5", "40", "1000"}}},
        {"fibre height equal to C: one layer",
         byHeight(trapezoid(40, 40, 100, 10, 5), 100),
         {{"100", "60", "5", "40", "4000"}}},
        {"fibre height above C: one layer",
         byHeight(ellipse(40, 100, -50, 5), 150),
         {{"100", "0", "5", "40", "4000"}}},
        // Widths 80 - 0.8 y at y = 12.5, 37.5, 62.5, 87.5; areas 25 times them.
        {"trapezoid 80/0/100",
         byHeight(trapezoid(80, 0, 100, 0, -35.5), 25),
         {{"25", "12.5", "-35.5", "70", "1750"},
          {"25", "37.5", "-35.5", "50", "1250"},
          {"25", "62.5", "-35.5", "30", "750"},
          {"25", "87.5", "-35.5", "10", "250"}}},
        // Circle of 100: chords 2 sqrt(50^2 - 37.5^2) = 2 sqrt(1093.75) = 66.1437827766148
        // and 2 sqrt(50^2 - 12.5^2) = 2 sqrt(2343.75) = 96.8245836551854; areas 25 times the
        // written widths.
        {"circle 100",
         byHeight(ellipse(100, 100, 0, 0), 25),
         {{"25", "12.5", "0", "66.1437827766148", "1653.59456941537"},
          {"25", "37.5", "0", "96.8245836551854", "2420.61459137964"},
          {"25", "62.5", "0", "96.8245836551854", "2420.61459137964"},
          {"25", "87.5", "0", "66.1437827766148", "1653.59456941537"}}},
    };
    for (const Case& c : cases) {
        SolidRun run(c.in);
        EXPECT_TRUE(run.ok) << c.what;
        EXPECT_EQ(texts(run.rows), c.expected) << c.what;
    }
}

TEST(SolidWhole, ByNumberTwentyLayersOfFive) {
    SolidRun run(byNumber(trapezoid(40, 40, 100, 0, 0), 20));
    ASSERT_TRUE(run.ok);
    ASSERT_EQ(run.rows.size(), 20u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(run.rows[size_t(i)].texts,
                  QStringList({"5", QString::number(2.5 + 5 * i), "0", "40", "200"}));
}

TEST(SolidWhole, TargetHeightZeroOrNoHeightCutsNothing) {
    const SolidInput cases[] = {
        byNumber(trapezoid(40, 40, 0, 0, 0), 20),  // h = 0 / 20 = 0
        byHeight(trapezoid(40, 40, 100, 0, 0), 0), // typed h = 0
        byHeight(ellipse(40, 0, 0, 0), 10),        // C = 0: a zone of height 0
    };
    for (SolidInput in : cases) {
        for (int16_t extreme : {0, 1}) { // extreme fibres need layers
            in.extreme = extreme;
            SolidRun run(in);
            EXPECT_TRUE(run.ok);
            EXPECT_TRUE(run.rows.empty());
            EXPECT_EQ(run.grid.rows(), 13);
        }
    }
}

TEST(SolidWhole, ByNumberTheCountFollowsTheDoubleQuotient) {
    // h = 100/29 and 100/h comes out just above 29, so 30 layers of 100/30.
    SolidRun run(byNumber(trapezoid(30, 30, 100, 7, 0), 29));
    ASSERT_TRUE(run.ok);
    ASSERT_EQ(run.rows.size(), 30u);
    for (size_t i = 0; i < 30; ++i) {
        EXPECT_EQ(run.rows[i].texts[0], "3.33333333333333");
        EXPECT_NEAR(run.rows[i].depth, 7 + (i + 0.5) * 3.33333333333333, 1e-12);
        EXPECT_EQ(run.rows[i].texts[4], "99.9999999999999"); // 30 x 3.33333333333333
    }
}

TEST(SolidWhole, OtherCellsKeepTheTemplate) {
    SolidRun run(byHeight(trapezoid(80, 0, 100, 0, 0), 25));
    // The whole first row: "No" empty, the five geometric cells (Width, Height, Area,
    // Depth, Left), the template elsewhere.
    QStringList expected = QStringList{""} + kSolidFactoryTexts;
    const QStringList geometry = {"70", "25", "1750", "12.5", "0"};
    for (int i = 0; i < geometry.size(); ++i)
        expected[4 + i] = geometry[i];
    EXPECT_EQ(snapshot(run.grid)[3], expected);
}

TEST(SolidWhole, TrapezoidAreaIsExactForAnyCount) {
    // Widths are linear in depth, so layer-centre widths give the exact area.
    const SolidInput base = trapezoid(300, 500, 600, -120, 15);
    const double exact = (300.0 + 500.0) * 600 / 2;
    // Centroid depth of a trapezoid below its top: C (A + 2B) / (3 (A + B)).
    const double centroid = -120 + 600 * (300.0 + 2 * 500) / (3 * (300.0 + 500));
    for (int16_t n : {5, 7, 29, 100, 500}) {
        SolidRun run(byNumber(base, n));
        ASSERT_TRUE(run.ok) << n;
        const Sums s = sums(run.rows);
        EXPECT_NEAR(s.area, exact, exact * 1e-12) << n;
        // The layered centroid approaches the trapezoid's as 1/n^2 (each layer's own
        // trapezoid shape is lost): within (C/n)^2 / 10.
        EXPECT_NEAR(s.moment / s.area, centroid, 600.0 * 600 / (n * n) / 10) << n;
        for (const Fibre& f : run.rows)
            EXPECT_EQ(f.texts[2], "15") << n;
    }
}

TEST(SolidWhole, EllipseAreaTendsToTheClosedForm) {
    // pi A C / 4 for A 300, C 600; the layers overshoot by about 0.34 %, 0.031 % and
    // 0.0028 % for 20, 100 and 500 layers (the error falls as n^-1.5).
    const double exact = M_PI * 300 * 600 / 4;
    const struct {
        int16_t n;
        double low, high; // relative excess, percent
    } cases[] = {{20, 0.33, 0.35}, {100, 0.030, 0.032}, {500, 0.0025, 0.0030}};
    for (const auto& c : cases) {
        SolidRun run(byNumber(ellipse(300, 600, 40, -8), c.n));
        ASSERT_TRUE(run.ok);
        ASSERT_EQ(run.rows.size(), size_t(c.n));
        const Sums s = sums(run.rows);
        const double excess = (s.area - exact) / exact * 100;
        EXPECT_GT(excess, c.low) << c.n;
        EXPECT_LT(excess, c.high) << c.n;
        // Symmetric layers about mid-height: the centroid is the ellipse's centre.
        EXPECT_NEAR(s.moment / s.area, 40 + 300, 340 * 1e-12) << c.n;
    }
}

TEST(SolidWhole, InvalidSectionsLeaveTheGridUnchanged) {
    struct Case {
        const char* what;
        SolidInput in;
    } cases[] = {
        {"negative C by height", byHeight(trapezoid(40, 40, -100, 0, 0), 10)},
        {"negative C by number", byNumber(trapezoid(40, 40, -100, 0, 0), 10)},
        {"negative typed height", byHeight(ellipse(40, 100, 0, 0), -10)},
        {"negative bottom width", byHeight(trapezoid(40, -40, 100, 0, 0), 10)},
        {"negative width", byHeight(ellipse(40, 100, 0, 0), 10)}, // replaced below
        {"more than 32767 layers", byHeight(trapezoid(40, 40, 100, 0, 0), 100.0 / 32768)},
        {"32768 layers of 1", byHeight(trapezoid(40, 40, 32768, 0, 0), 1)},
        {"count 0 on C 0: h not a number", byNumber(trapezoid(40, 40, 0, 0, 0), 0)},
        {"an area beyond doubles", byHeight(trapezoid(1e308, 1e308, 100, 0, 0), 25)},
    };
    cases[4].in = byHeight(trapezoid(-40, -40, 100, 0, 0), 10);
    for (const Case& c : cases) {
        platform::FlexGrid g;
        sheets::layOutSheetGrid(g, model::KindSolid);
        put(g, 3, "Depth", "before");
        put(g, 12, "Use", "True"); // the last row in use: rows are appended
        g.setRow(5);
        const auto before = snapshot(g);
        SolidInput in = c.in;
        in.extreme = 1;
        EXPECT_FALSE(fncAddRectSolids(g, in, factoryRowTemplate(model::KindSolid))) << c.what;
        EXPECT_EQ(snapshot(g), before) << c.what;
        EXPECT_EQ(g.row(), 5) << c.what;
    }
}

TEST(SolidWhole, IndexOutsideItsGroupIsAnInternalError) {
    SolidInput whole = byHeight(trapezoid(40, 40, 100, 0, 0), 10);
    SolidInput cases[4] = {whole, whole, whole, whole};
    cases[0].wholeShape = 3;
    cases[1].wholeShape = -1;
    cases[2].hollowShape = 3;
    cases[3].fiberMode = 2;
    for (const SolidInput& in : cases) {
        platform::FlexGrid g;
        sheets::layOutSheetGrid(g, model::KindSolid);
        const auto before = snapshot(g);
        EXPECT_THROW(fncAddRectSolids(g, in, factoryRowTemplate(model::KindSolid)),
                     platform::InternalError);
        EXPECT_EQ(snapshot(g), before);
    }
    // The I-shape does not read the hollow choice.
    SolidInput i = whole;
    i.wholeShape = WholeIShape;
    i.hollowShape = 7;
    i.D = 100;
    SolidRun run(i);
    EXPECT_TRUE(run.ok);
    EXPECT_EQ(run.rows.size(), 10u);
}

TEST(SolidWhole, GeneratedRowsReadBackWithoutAMessage) {
    platform::ScopedPorts ports;
    SolidInput in = byNumber(ellipse(300, 600, 0, 0), 50);
    in.extreme = 1;
    SolidRun run(in);
    ASSERT_TRUE(run.ok);
    ASSERT_TRUE(model::readObjectRows(model::KindSolid, run.grid));
    EXPECT_EQ(model::gSolidCount, 52);
    EXPECT_TRUE(model::fncMdiCheckSolids());
    EXPECT_TRUE(ports.messages.shown.empty()) << ports.messages.prompts().join("|").toStdString();
    model::resetModel();
}
