// The Solid generator's I-shape and hollow sections: the zones, the side fibres beside a
// hollow, the undo of a run that meets a negative width, and the closed-form sums.
#include "solid_test_support.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace kova;
using namespace kova::generators;
using namespace kova::generators::test;

namespace {

SolidInput iShape(double A, double B, double C, double D, double E, double F, double T, double L) {
    SolidInput in = wholeSection(WholeIShape, A, B, C, T, L);
    in.D = D;
    in.E = E;
    in.F = F;
    return in;
}

struct Outline {
    int16_t shape; // WholeShape 0 or 1
    double A, B, C, T, L;
};
struct Hollow {
    int16_t shape; // HollowShape 0 or 1
    double a, b, c, t, l;
};

SolidInput hollowSection(const Outline& o, const Hollow& h) {
    SolidInput in = wholeSection(o.shape, o.A, o.B, o.C, o.T, o.L);
    in.hollowShape = h.shape;
    in.a = h.a;
    in.b = h.b;
    in.c = h.c;
    in.t = h.t;
    in.l = h.l;
    return in;
}

// Widths at depth y worked out from the shapes' equations.
double trapezoidAt(double top, double bottom, double height, double topDepth, double y) {
    return top + (bottom - top) * (y - topDepth) / height;
}
double ellipseAt(double width, double height, double topDepth, double y) {
    const double u = (y - topDepth - height / 2) / (height / 2);
    return width * std::sqrt(std::max(0.0, 1 - u * u));
}
double outerWidth(const Outline& o, double y) {
    return o.shape == WholeEllipse ? ellipseAt(o.A, o.C, o.T, y)
                                   : trapezoidAt(o.A, o.B, o.C, o.T, y);
}
double hollowWidth(const Hollow& h, double y) {
    return h.shape == HollowEllipse ? ellipseAt(h.a, h.c, h.t, y)
                                    : trapezoidAt(h.a, h.b, h.c, h.t, y);
}

// A grid with two objects and its last row in use, and what it held before.
struct Busy {
    platform::FlexGrid grid;
    std::vector<QStringList> before;
    Busy() {
        sheets::layOutSheetGrid(grid, model::KindSolid);
        put(grid, 3, "Depth", "first");
        put(grid, 4, "Depth", "second");
        put(grid, 12, "Type", "last");
        grid.setRow(4);
        before = snapshot(grid);
    }
};

} // namespace

TEST(SolidIShape, ThreeZonesWithTheirOwnLayers) {
    struct Case {
        const char* what;
        SolidInput in;
        // Expected per zone: layer count, layer height text, width text.
        int counts[3];
        const char* height[3];
    } cases[] = {
        // h = (400 + 100 + 100) / 60 = 10: 10, 40 and 10 layers.
        {"60 by number",
         byNumber(iShape(300, 100, 200, 100, 400, 100, 20, 3), 60),
         {10, 40, 10},
         {"10", "10", "10"}},
        // h = 3: RoundUp(33.3...) = 34 layers of 100/34 in each zone, 102 rows.
        {"100 by number",
         byNumber(iShape(300, 100, 200, 100, 100, 100, 20, 3), 100),
         {34, 34, 34},
         {"2.94117647058824", "2.94117647058824", "2.94117647058824"}},
        // By height 30 on a top flange of 100 alone: 4 layers of 25.
        {"flange only",
         byHeight(iShape(300, 100, 200, 100, 0, 0, 20, 3), 30),
         {4, 0, 0},
         {"25", "", ""}},
        // No top flange: the web starts at T.
        {"T-shape",
         byHeight(iShape(300, 100, 200, 0, 100, 50, 20, 3), 25),
         {0, 4, 2},
         {"", "25", "25"}},
    };
    for (const Case& c : cases) {
        SolidRun run(c.in);
        ASSERT_TRUE(run.ok) << c.what;
        ASSERT_EQ(run.rows.size(), size_t(c.counts[0] + c.counts[1] + c.counts[2])) << c.what;
        const double zoneTop[] = {20, 20 + c.in.D, 20 + c.in.D + c.in.E};
        const double zoneHeight[] = {c.in.D, c.in.E, c.in.F};
        const char* width[] = {"300", "100", "200"};
        size_t r = 0;
        for (int z = 0; z < 3; ++z) {
            for (int i = 0; i < c.counts[z]; ++i, ++r) {
                const Fibre& f = run.rows[r];
                EXPECT_EQ(f.texts[0], c.height[z]) << c.what << " row " << r;
                const double layer = zoneHeight[z] / c.counts[z];
                EXPECT_NEAR(f.depth, zoneTop[z] + (i + 0.5) * layer, 1e-12) << c.what << " " << r;
                EXPECT_EQ(f.texts[2], "3") << c.what;
                EXPECT_EQ(f.texts[3], width[z]) << c.what;
                EXPECT_EQ(f.area, shown(f.height * f.width)) << c.what;
            }
        }
    }
    // The web of the first case is centred from T + 105 to T + 495.
    SolidRun run(cases[0].in);
    EXPECT_EQ(run.rows[10].texts[1], "125");
    EXPECT_EQ(run.rows[49].texts[1], "515");
    EXPECT_EQ(run.rows[0].texts, QStringList({"10", "25", "3", "300", "3000"}));
}

TEST(SolidIShape, SumsMatchTheThreeRectangles) {
    // Flanges 600 x 100 and 400 x 150, web 200 x 500, top at T: area 220000, centroid
    // T + 78.5e6 / 220000 = T + 356.8181..., second moment 13973106060.6 (each layer is a
    // rectangle, so the layered sum is exact).
    const double T = 35;
    struct Rect {
        double b, h, top;
    } rects[] = {{600, 100, 0}, {200, 500, 100}, {400, 150, 600}};
    double area = 0, first = 0;
    for (const Rect& r : rects) {
        area += r.b * r.h;
        first += r.b * r.h * (T + r.top + r.h / 2);
    }
    const double yc = first / area;
    double second = 0;
    for (const Rect& r : rects)
        second += r.b * r.h * r.h * r.h / 12 + r.b * r.h * std::pow(T + r.top + r.h / 2 - yc, 2);
    ASSERT_DOUBLE_EQ(area, 220000);
    ASSERT_NEAR(yc, T + 356.8181818181818, 1e-9);
    ASSERT_NEAR(second, 13973106060.6, 0.1);
    for (int16_t n : {7, 50, 61, 500}) {
        SolidRun run(byNumber(iShape(600, 200, 400, 100, 500, 150, T, -4), n));
        ASSERT_TRUE(run.ok) << n;
        const Sums s = sums(run.rows);
        EXPECT_NEAR(s.area, area, area * 1e-12) << n;
        EXPECT_NEAR(s.moment / s.area, yc, yc * 1e-12) << n;
        double I = 0;
        for (const Fibre& f : run.rows)
            I += f.width * std::pow(f.height, 3) / 12 + f.area * std::pow(f.depth - yc, 2);
        EXPECT_NEAR(I, second, second * 1e-11) << n;
    }
}

TEST(SolidIShape, NegativeDimensionsLeaveTheGridUnchanged) {
    const SolidInput cases[] = {
        byHeight(iShape(-600, 200, 400, 100, 500, 150, 0, 0), 50),   // top flange width
        byHeight(iShape(600, -200, 400, 100, 500, 150, 0, 0), 50),   // web width
        byHeight(iShape(600, 200, -400, 100, 500, 150, 0, 0), 50),   // bottom flange width
        byHeight(iShape(600, 200, 400, 100, -500, 150, 0, 0), 50),   // web height
        byNumber(iShape(600, 200, 400, -100, -500, -150, 0, 0), 50), // all heights
        byHeight(iShape(600, 200, 400, 16384, 16384, 0, 0, 0), 1),   // 32768 layers in all
    };
    for (SolidInput in : cases) {
        in.extreme = 1;
        Busy busy;
        EXPECT_FALSE(fncAddRectSolids(busy.grid, in, factoryRowTemplate(model::KindSolid)));
        EXPECT_EQ(snapshot(busy.grid), busy.before);
        EXPECT_EQ(busy.grid.row(), 4);
    }
}

TEST(SolidHollow, WorkedExamples) {
    const Outline square{WholeTrapezoid, 300, 300, 600, 0, 0};
    const Hollow offset{HollowTrapezoid, 100, 100, 200, 200, 50};
    const Outline block{WholeTrapezoid, 400, 400, 400, 0, 0};
    const Hollow round{HollowEllipse, 200, 0, 200, 100, 0};
    // Six by number gives h = 100: two layers above, two beside, two below. Beside: the
    // outline's left edge -150 to the hollow's 0, and the hollow's 100 to the outline's 150.
    SolidRun a(byNumber(hollowSection(square, offset), 6));
    ASSERT_TRUE(a.ok);
    EXPECT_EQ(texts(a.rows), Texts({{"100", "50", "0", "300", "30000"},
                                    {"100", "150", "0", "300", "30000"},
                                    {"100", "250", "-75", "150", "15000"},
                                    {"100", "250", "125", "50", "5000"},
                                    {"100", "350", "-75", "150", "15000"},
                                    {"100", "350", "125", "50", "5000"},
                                    {"100", "450", "0", "300", "30000"},
                                    {"100", "550", "0", "300", "30000"}}));
    // A circular hollow of 200 in a square of 400 by height 100: beside it at 150 and 250
    // the hollow's chord is 2 sqrt(100^2 - 50^2) = 2 sqrt(7500).
    SolidRun c(byHeight(hollowSection(block, round), 100));
    ASSERT_TRUE(c.ok);
    ASSERT_EQ(c.rows.size(), 6u);
    EXPECT_EQ(c.rows[0].texts, QStringList({"100", "50", "0", "400", "40000"}));
    EXPECT_EQ(c.rows[5].texts, QStringList({"100", "350", "0", "400", "40000"}));
    const double chord = 2 * std::sqrt(7500.0);
    for (size_t r = 1; r <= 4; ++r) {
        const double sign = r % 2 ? -1 : 1;
        EXPECT_EQ(c.rows[r].depth, r <= 2 ? 150 : 250) << r;
        EXPECT_NEAR(c.rows[r].left, sign * (400 + chord) / 4, 1e-12) << r;
        EXPECT_NEAR(c.rows[r].width, (400 - chord) / 2, 1e-12) << r;
        EXPECT_NEAR(c.rows[r].area, 100 * (400 - chord) / 2, 1e-10) << r;
    }
}

TEST(SolidHollow, ANegativeSideWidthRemovesTheRowsOfTheRun) {
    // With l = 120 the first side fibre spans -150..-20 (Left -40, Width 220); the second
    // would span 220..150 (Width -20): the four rows written so far are removed.
    const Outline square{WholeTrapezoid, 300, 300, 600, 0, 0};
    const Hollow cases[] = {
        {HollowTrapezoid, 100, 100, 200, 200, 120},
        {HollowTrapezoid, 100, 100, 200, 200, -120}, // the first side fibre fails
        {HollowEllipse, 400, 0, 200, 200, 0},        // wider than the outline
        {HollowTrapezoid, 100, 500, 200, 200, 0},    // widens past it in the last layer
    };
    for (const Hollow& h : cases) {
        Busy busy;
        EXPECT_FALSE(fncAddRectSolids(busy.grid, byNumber(hollowSection(square, h), 6),
                                      factoryRowTemplate(model::KindSolid)))
            << h.l << " " << h.a;
        EXPECT_EQ(snapshot(busy.grid), busy.before);
        EXPECT_EQ(busy.grid.row(), 4);
    }
}

TEST(SolidHollow, ZonesOfNegativeHeightAreRefusedBeforeAnyRow) {
    const Outline square{WholeTrapezoid, 300, 300, 600, 0, 0};
    const Hollow cases[] = {
        {HollowTrapezoid, 100, 100, 200, -10, 0},  // above the outline's top
        {HollowTrapezoid, 100, 100, -200, 300, 0}, // negative height
        {HollowEllipse, 100, 0, 200, 410, 0},      // below the outline's bottom
    };
    for (const Hollow& h : cases) {
        Busy busy;
        EXPECT_FALSE(fncAddRectSolids(busy.grid, byHeight(hollowSection(square, h), 50),
                                      factoryRowTemplate(model::KindSolid)));
        EXPECT_EQ(snapshot(busy.grid), busy.before);
    }
}

TEST(SolidHollow, FlushAndFlatHollows) {
    // Flush with the bottom in decimals: (0 + 0.3) - (0.1 + 0.2) is -5.6e-17 in doubles,
    // negligible against C, so no zone below and no refusal. One layer above, two beside.
    SolidRun bottom(byHeight(
        hollowSection({WholeTrapezoid, 1, 1, 0.3, 0, 0}, {HollowTrapezoid, 0.5, 0.5, 0.2, 0.1, 0}),
        0.1));
    ASSERT_TRUE(bottom.ok);
    ASSERT_EQ(bottom.rows.size(), 5u);
    EXPECT_EQ(bottom.rows[0].texts, QStringList({"0.1", "0.05", "0", "1", "0.1"}));
    EXPECT_EQ(bottom.rows[4].texts, QStringList({"0.1", "0.25", "0.375", "0.25", "0.025"}));
    EXPECT_NEAR(sums(bottom.rows).area, 0.3 - 0.5 * 0.2, 1e-15);

    // Flush with the top: the first rows are side fibres.
    SolidRun top(byHeight(
        hollowSection({WholeTrapezoid, 400, 400, 300, 50, 0}, {HollowEllipse, 200, 0, 200, 50, 0}),
        100));
    ASSERT_TRUE(top.ok);
    ASSERT_EQ(top.rows.size(), 5u);
    EXPECT_EQ(top.rows[0].depth, 100);
    EXPECT_EQ(top.rows[1].depth, 100);
    EXPECT_EQ(top.rows[4].texts, QStringList({"100", "300", "0", "400", "40000"}));

    // A flat hollow (c = 0): no side fibres; above and below are cut apart at t: two
    // layers of 15 above, three of 70/3 below.
    SolidRun flat(byHeight(
        hollowSection({WholeTrapezoid, 100, 100, 100, 0, 0}, {HollowTrapezoid, 50, 50, 0, 30, 0}),
        25));
    ASSERT_TRUE(flat.ok);
    ASSERT_EQ(flat.rows.size(), 5u);
    EXPECT_EQ(flat.rows[1].texts, QStringList({"15", "22.5", "0", "100", "1500"}));
    EXPECT_EQ(flat.rows[2].texts[0], "23.3333333333333");
    EXPECT_NEAR(flat.rows[2].depth, 30 + 70.0 / 6, 1e-12);
}

TEST(SolidHollow, ASideSharedWithTheOutlineGivesAFibreOfWidthZero) {
    const struct {
        const char* what;
        Outline o;
        Hollow h;
        double fiberHeight;
        double zeroLeft; // Left of the fibre of width 0: the shared edge
        size_t zeroRow;
    } cases[] = {
        // Outline -0.45..-0.15, hollow -0.45..-0.35: (0.3 - 0.1)/2 - (-0.3 + 0.4) comes out
        // -4.2e-17 in doubles.
        {"left side, decimals",
         {WholeTrapezoid, 0.3, 0.3, 0.6, 0, -0.3},
         {HollowTrapezoid, 0.1, 0.1, 0.2, 0.2, -0.4},
         0.1,
         -0.45,
         2},
        {"right side",
         {WholeTrapezoid, 300, 300, 600, 0, 0},
         {HollowTrapezoid, 100, 100, 200, 200, 100},
         100,
         150,
         3},
    };
    for (const auto& c : cases) {
        SolidRun run(byHeight(hollowSection(c.o, c.h), c.fiberHeight));
        ASSERT_TRUE(run.ok) << c.what;
        ASSERT_EQ(run.rows.size(), 8u) << c.what;
        for (size_t r : {c.zeroRow, c.zeroRow + 2}) {
            EXPECT_EQ(run.rows[r].texts[3], "0") << c.what;
            EXPECT_EQ(run.rows[r].texts[4], "0") << c.what;
            EXPECT_NEAR(run.rows[r].left, c.zeroLeft, 1e-15) << c.what;
        }
    }
}

TEST(SolidHollow, SideFibresFillTheSpansBetweenOutlineAndHollow) {
    const struct {
        Outline o;
        Hollow h;
    } cases[] = {
        {{WholeEllipse, 500, 0, 800, -100, 10}, {HollowEllipse, 200, 0, 300, 150, 40}},
        {{WholeEllipse, 500, 0, 800, -100, 10}, {HollowTrapezoid, 100, 180, 300, 150, -20}},
        {{WholeTrapezoid, 300, 500, 600, 0, 0}, {HollowEllipse, 150, 0, 250, 200, 30}},
        {{WholeTrapezoid, 300, 500, 600, 0, 0}, {HollowTrapezoid, 100, 150, 200, 200, 20}},
        {{WholeTrapezoid, 300, 300, 600, 0, 7}, {HollowTrapezoid, 100, 100, 250, 100, 7}},
    };
    for (const auto& c : cases) {
        SolidRun run(byNumber(hollowSection(c.o, c.h), 40));
        ASSERT_TRUE(run.ok);
        size_t beside = 0;
        for (size_t r = 0; r < run.rows.size(); ++r) {
            const Fibre& f = run.rows[r];
            const double wo = outerWidth(c.o, f.depth);
            EXPECT_EQ(f.area, shown(f.height * f.width));
            if (f.depth < c.h.t || f.depth > c.h.t + c.h.c) {
                EXPECT_NEAR(f.width, wo, 1e-9) << r;
                EXPECT_EQ(f.left, c.o.L);
                continue;
            }
            // A pair of side fibres at one depth: outline edge to hollow edge and back.
            ASSERT_LT(r + 1, run.rows.size());
            const Fibre& g = run.rows[++r];
            beside += 2;
            const double wh = hollowWidth(c.h, f.depth);
            EXPECT_EQ(g.depth, f.depth);
            EXPECT_NEAR(f.left - f.width / 2, c.o.L - wo / 2, 1e-9) << r;
            EXPECT_NEAR(f.left + f.width / 2, c.h.l - wh / 2, 1e-9) << r;
            EXPECT_NEAR(g.left - g.width / 2, c.h.l + wh / 2, 1e-9) << r;
            EXPECT_NEAR(g.left + g.width / 2, c.o.L + wo / 2, 1e-9) << r;
            if (c.h.l == c.o.L) {
                EXPECT_EQ(f.texts[3], g.texts[3]);
                EXPECT_NEAR(f.left + g.left, 2 * c.o.L, 1e-12);
            }
        }
        // Rounding the hollow's layers up: at least 40 * c / C layers beside it.
        EXPECT_GE(beside, 2 * std::ceil(40 * c.h.c / c.o.C - 1e-9));
    }
}

TEST(SolidHollow, AreasAgainstClosedForms) {
    // A trapezoidal hollow in a trapezoid: every width is linear in depth and the zone
    // edges are layer edges, so (A + B) C / 2 - (a + b) c / 2 = 240000 - 25000 exactly.
    const Outline trapezoid{WholeTrapezoid, 300, 500, 600, 0, 0};
    const Hollow inner{HollowTrapezoid, 100, 150, 200, 200, 20};
    for (int16_t n : {6, 7, 13, 50, 333}) {
        SolidRun run(byNumber(hollowSection(trapezoid, inner), n));
        ASSERT_TRUE(run.ok) << n;
        EXPECT_NEAR(sums(run.rows).area, 215000, 215000 * 1e-12) << n;
    }
    // An elliptic hollow in a rectangle: A C - pi a c / 4, approached from below as the
    // hollow's chords overshoot (by 0.24 %, 0.021 % and 0.0019 % of the net area).
    const Outline rect{WholeTrapezoid, 400, 400, 600, 0, 0};
    const Hollow oval{HollowEllipse, 200, 0, 300, 150, -30};
    const double exact = 400 * 600 - M_PI * 200 * 300 / 4;
    const struct {
        int16_t n;
        double low, high; // percent
    } cases[] = {{20, -0.25, -0.22}, {100, -0.023, -0.020}, {500, -0.0021, -0.0017}};
    for (const auto& c : cases) {
        SolidRun run(byNumber(hollowSection(rect, oval), c.n));
        ASSERT_TRUE(run.ok) << c.n;
        const double error = (sums(run.rows).area - exact) / exact * 100;
        EXPECT_GT(error, c.low) << c.n;
        EXPECT_LT(error, c.high) << c.n;
    }
}
