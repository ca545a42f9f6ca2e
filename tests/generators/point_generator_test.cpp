// Point arrangements: the line, the ellipse and the trapezoid outline, their cell texts,
// the geometry they obey, and the refused entries that leave the grid as it was.
#include "generators/point_generator.h"

#include "generator_fixture.h"
#include "platform/internal_error.h"
#include "sheets/flexgrid_toolkit.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace kova;
using namespace kova::generators;
using namespace kova::generators::test;
using platform::FlexGrid;

namespace {

// Builds a PointInput from positional values. NV defaults to 2 and setTop to 1, so the line and
// ellipse cases need not give them; NV sets the count on each trapezoid side, and setTop 0 turns
// the ellipse by half a step.
PointInput arrangement(int16_t shape, double A, double B, double C, double T, double L, int16_t NH,
                       int16_t NV = 2, int16_t setTop = 1) {
    PointInput in;
    in.shape = shape;
    in.A = A;
    in.B = B;
    in.C = C;
    in.T = T;
    in.L = L;
    in.NH = NH;
    in.NV = NV;
    in.setTop = setTop;
    return in;
}

// (Depth, Left) texts of the rows a run added to a fresh sheet of the kind.
struct PointRun {
    // Starts empty and is laid out as a sheet of the given kind by the constructor before the
    // generator runs.
    FlexGrid grid;
    bool ok = false;
    // The Depth and Left cells exactly as the sheet shows them, so the tests can compare rounding
    // to 15 significant digits.
    std::vector<QStringList> texts;
    // The same cells read back as numbers, for checks made with a tolerance.
    std::vector<std::pair<double, double>> points; // (depth, left)

    PointRun(const PointInput& in, model::ObjectKind kind = model::KindBar) {
        layOut(grid, kind);
        // The kind goes in as its int16_t code, with the factory template of that same kind, so
        // the generator accepts the pair.
        ok = fncAddPointArrangement(grid, in, factoryRowTemplate(kind), int16_t(kind));
        // A fresh sheet has 13 rows and points start at row 3, with 10 rows left below; the bound
        // rows() - 10 reads exactly the added rows. With 3 points the grid has 16 rows, so r runs
        // from 3 to 5.
        for (int r = 3; r < grid.rows() - 10; ++r) {
            texts.push_back({at(grid, r, "Depth"), at(grid, r, "Left")});
            points.push_back({num(grid, r, "Depth"), num(grid, r, "Left")});
        }
    }
};

using Texts = std::vector<QStringList>;

} // namespace

// A line runs from (T + C, L - A/2) to (T, L + A/2). For A 100, C 60, T 5, L -10 that gives (65,
// -60) and then (5, 40).
TEST(PointArrangement, LineCellTexts) {
    const struct {
        const char* what;
        PointInput in;
        Texts expected;
    } cases[] = {
        {"two points: lower left end, then upper right end",
         arrangement(ArrangeLine, 100, 0, 60, 5, -10, 2),
         {{"65", "-60"}, {"5", "40"}}},
        {"three points",
         arrangement(ArrangeLine, 300, 0, 200, 50, 0, 3),
         {{"250", "-150"}, {"150", "0"}, {"50", "150"}}},
        {"A 0: on the centre line",
         arrangement(ArrangeLine, 0, 0, 200, 50, 7, 3),
         {{"250", "7"}, {"150", "7"}, {"50", "7"}}},
        {"C 0: in a row at T",
         arrangement(ArrangeLine, 300, 0, 0, 50, 0, 3),
         {{"50", "-150"}, {"50", "0"}, {"50", "150"}}},
        {"negative C: rising above T",
         arrangement(ArrangeLine, 300, 0, -200, 50, 0, 3),
         {{"-150", "-150"}, {"-50", "0"}, {"50", "150"}}},
    };
    for (const auto& c : cases) {
        PointRun run(c.in);
        EXPECT_TRUE(run.ok) << c.what;
        EXPECT_EQ(run.texts, c.expected) << c.what;
    }
}

TEST(PointArrangement, LinePointsAreEvenlySpaced) {
    // Seventeen points give sixteen equal steps. Odd A, C, T and L values make any rounding or
    // ordering slip show up.
    PointRun run(arrangement(ArrangeLine, 730, 0, -410, 12.5, -33, 17));
    ASSERT_EQ(run.points.size(), 17u);
    // Steps of (-C, A) / 16 from (T + C, L - A/2).
    for (size_t i = 0; i < 17; ++i) {
        // At i 0 this is 12.5 - 410 = T + C; at i 16 it is T. The 1e-12 tolerance requires each
        // point to come straight from the end points, with no error piling up along the run.
        EXPECT_NEAR(run.points[i].first, 12.5 - 410 + 410.0 * i / 16, 1e-12) << i;
        // At i 0 this is -33 - 365 = L - A/2; at i 16 it is L + A/2.
        EXPECT_NEAR(run.points[i].second, -33 - 365 + 730.0 * i / 16, 1e-12) << i;
    }
}

// The ellipse spans depth T to T + C and left L - A/2 to L + A/2. With setTop 1 the first point is
// the top and the points go round clockwise: right, bottom, left.
TEST(PointArrangement, EllipseCellTexts) {
    const struct {
        const char* what;
        PointInput in;
        Texts expected;
    } cases[] = {
        // Top, right, bottom, left; with pi as 3.14159265358979, cos(pi/2) is about
        // 1.6e-15, so the right point lies 300 x 1.6e-15 above mid-height.
        {"four points from the top",
         arrangement(ArrangeEllipse, 400, 0, 600, 100, 0, 4),
         {{"100", "0"}, {"399.999999999999", "200"}, {"700", "0"}, {"400.000000000001", "-200"}}},
        // Turned by half a step: the bottom is the second point and on the right half;
        // the others at a quarter of the height, 200 sqrt(3/4) out, the third 300 x 5e-15
        // low (cos(5/3 pi) with the 15-digit pi is 0.5 - 4.7e-15).
        {"three points turned",
         arrangement(ArrangeEllipse, 400, 0, 600, 100, 0, 3, 2, 0),
         {{"250", "173.205080756888"}, {"700", "0"}, {"250.000000000001", "-173.205080756888"}}},
        // Height 0: every point at T on the centre line.
        {"height 0",
         arrangement(ArrangeEllipse, 100, 0, 0, 20, 3, 5),
         {{"20", "3"}, {"20", "3"}, {"20", "3"}, {"20", "3"}, {"20", "3"}}},
    };
    for (const auto& c : cases) {
        PointRun run(c.in);
        EXPECT_TRUE(run.ok) << c.what;
        EXPECT_EQ(run.texts, c.expected) << c.what;
    }
    // Two points turned by half a step: at mid-height, right then left.
    PointRun two(arrangement(ArrangeEllipse, 400, 0, 600, 100, 30, 2, 2, 0));
    ASSERT_EQ(two.points.size(), 2u);
    // A tolerance is used here because the cos residue keeps these points off the exact
    // mid-height.
    EXPECT_NEAR(two.points[0].first, 400, 1e-9);
    EXPECT_NEAR(two.points[0].second, 230, 1e-9);
    EXPECT_NEAR(two.points[1].first, 400, 1e-9);
    EXPECT_NEAR(two.points[1].second, -170, 1e-9);
}

// The first case has a large count, and the last two use odd counts with the ellipse turned by
// half a step.
TEST(PointArrangement, EllipsePointsLieOnTheEllipse) {
    const PointInput cases[] = {
        arrangement(ArrangeEllipse, 400, 0, 600, 100, 0, 4),
        arrangement(ArrangeEllipse, 10, 0, 310, 0, 0, 8), // residue at top and bottom
        arrangement(ArrangeEllipse, 10, 0, 310, 50, -5, 9, 2, 0),
        arrangement(ArrangeEllipse, 1200, 0, 350, -40, 75, 36),
        arrangement(ArrangeEllipse, 1200, 0, 350, -40, 75, 37, 2, 0),
    };
    for (const PointInput& in : cases) {
        PointRun run(in);
        ASSERT_TRUE(run.ok);
        ASSERT_EQ(run.points.size(), size_t(in.NH));
        // The first (NH + 1) / 2 points lie at or right of L. With 9 turned points the angles are
        // 20, 60, 100, 140 and 180 degrees, so five points count as the right half and the fifth
        // sits at the bottom.
        const size_t rightHalf = size_t((in.NH + 1) / 2);
        for (size_t i = 0; i < run.points.size(); ++i) {
            // This scales each point onto the unit circle. The left offset is divided by the half
            // width A/2, and the depth offset from the centre T + C/2 by the half height C/2.
            const double u = (run.points[i].second - in.L) / (in.A / 2);
            const double v = (run.points[i].first - in.T - in.C / 2) / (in.C / 2);
            EXPECT_NEAR(u * u + v * v, 1, 1e-9) << in.A << " " << in.NH << " " << i;
            if (i < rightHalf)
                EXPECT_GE(run.points[i].second, in.L) << i;
            else
                EXPECT_LE(run.points[i].second, in.L) << i;
        }
        // Only when the first point is the top can its index be known: 0, and NH / 2 for the
        // bottom.
        if (in.setTop == 1) {
            // The top and, for an even count, the bottom on the centre line.
            const QString centre = util::formatGeneral(in.L);
            // The points are compared as cell texts, so the top and bottom must land on the centre
            // line with no residue at all.
            EXPECT_EQ(run.texts[0], QStringList({util::formatGeneral(in.T), centre}));
            if (in.NH % 2 == 0) {
                EXPECT_EQ(run.texts[size_t(in.NH / 2)],
                          QStringList({util::formatGeneral(in.T + in.C), centre}));
            }
        }
    }
}

// A trapezoid is B wide at depth T + C and A wide at T. NH points go on each horizontal edge and
// NV on each side, with the corners shared. The walk goes bottom left, bottom right, top right,
// top left, and closes without repeating the start.
TEST(PointArrangement, TrapezoidCellTexts) {
    const struct {
        const char* what;
        PointInput in;
        Texts expected;
    } cases[] = {
        {"corners: bottom left, bottom right, top right, top left",
         arrangement(ArrangeTrapezoid, 300, 500, 400, 100, 0, 2, 2),
         {{"500", "-250"}, {"500", "250"}, {"100", "150"}, {"100", "-150"}}},
        {"three on each edge",
         arrangement(ArrangeTrapezoid, 300, 500, 400, 100, 0, 3, 2),
         {{"500", "-250"},
          {"500", "0"},
          {"500", "250"},
          {"100", "150"},
          {"100", "0"},
          {"100", "-150"}}},
        // Side midpoints at (T + C/2, L +- (A + B)/4).
        {"three on each side",
         arrangement(ArrangeTrapezoid, 300, 500, 400, 100, 0, 2, 3),
         {{"500", "-250"},
          {"500", "250"},
          {"300", "200"},
          {"100", "150"},
          {"100", "-150"},
          {"300", "-200"}}},
    };
    for (const auto& c : cases) {
        PointRun run(c.in);
        EXPECT_TRUE(run.ok) << c.what;
        EXPECT_EQ(run.texts, c.expected) << c.what;
    }
}

// There are NH - 1 steps on each horizontal edge and NV - 1 on each side. For NH 5 and NV 4 that
// is 2 x 4 + 2 x 3 = 14 points.
TEST(PointArrangement, TrapezoidPointsWalkTheOutlineEvenly) {
    const double A = 300, B = 500, C = 400, T = -50, L = 12;
    const int NH = 5, NV = 4;
    PointRun run(arrangement(ArrangeTrapezoid, A, B, C, T, L, NH, NV));
    ASSERT_TRUE(run.ok);
    ASSERT_EQ(run.points.size(), size_t(2 * (NH - 1) + 2 * (NV - 1)));
    // The corners in walking order, and the step along each edge.
    const std::pair<double, double> corners[] = {
        {T + C, L - B / 2}, {T + C, L + B / 2}, {T, L + A / 2}, {T, L - A / 2}};
    // Each edge gives its start corner but not its end corner. The end corner is the next edge's
    // start, so the points of the four edges add up to the whole walk.
    const int steps[] = {NH - 1, NV - 1, NH - 1, NV - 1};
    size_t p = 0;
    for (int edge = 0; edge < 4; ++edge) {
        const auto& from = corners[edge];
        const auto& to = corners[(edge + 1) % 4];
        for (int i = 0; i < steps[edge]; ++i, ++p) {
            // f runs from 0 up to (steps - 1) / steps. The point at f = 1 belongs to the next
            // edge.
            const double f = double(i) / steps[edge];
            EXPECT_NEAR(run.points[p].first, from.first + (to.first - from.first) * f, 1e-9) << p;
            EXPECT_NEAR(run.points[p].second, from.second + (to.second - from.second) * f, 1e-9)
                << p;
        }
    }
    // Every corner exactly once.
    for (const auto& corner : corners) {
        int found = 0;
        for (const auto& pt : run.points)
            if (std::abs(pt.first - corner.first) < 1e-9 &&
                std::abs(pt.second - corner.second) < 1e-9)
                ++found;
        EXPECT_EQ(found, 1) << corner.first << " " << corner.second;
    }
}

TEST(PointArrangement, EveryKindTheSameGeometryItsOwnTemplate) {
    // NH 3 and NV 3 give 2 x 2 + 2 x 2 = 8 points. That accounts for the 8 rows added to 13, and
    // for rows 3 to 10.
    const PointInput in = arrangement(ArrangeTrapezoid, 300, 500, 400, 100, 0, 3, 3);
    // The bar run is the reference: every kind's Depth and Left cells must match it.
    const PointRun bar(in, model::KindBar);
    const struct {
        model::ObjectKind kind;
        bool (*generate)(FlexGrid&, const PointInput&, const RowTemplate&);
        const char* key;
        const char* text;
    } cases[] = {
        {model::KindBar, fncAddPointBars, "Diameter", "D13"},
        {model::KindPreTendon, fncAddPointPreTendons, "Introduction Strain", "0.00378"},
        {model::KindPosTendon, fncAddPointPosTendons, "Yield Stress", "930"},
        {model::KindExternal, fncAddPointExternals, "Axial Force", "0"},
    };
    for (const auto& c : cases) {
        FlexGrid g;
        layOut(g, c.kind);
        ASSERT_TRUE(c.generate(g, in, factoryRowTemplate(c.kind)));
        ASSERT_EQ(g.rows(), 13 + 8);
        for (int r = 3; r < 11; ++r) {
            EXPECT_EQ(QStringList({at(g, r, "Depth"), at(g, r, "Left")}), bar.texts[size_t(r - 3)]);
            // Each kind must write its own template's cell, such as D13 as a bar diameter, and
            // tick Use on every row.
            EXPECT_EQ(at(g, r, c.key), c.text);
            EXPECT_EQ(at(g, r, "Use"), "True");
        }
    }
}

TEST(PointArrangement, TwoFinishesAppendTwoSets) {
    FlexGrid g;
    layOut(g, model::KindPosTendon);
    // Row 3 is taken, so the first set goes in below it at rows 4 to 6, and the second set follows
    // at rows 7 to 9.
    put(g, 3, "Depth", "kept");
    const PointInput in = arrangement(ArrangeLine, 300, 0, 200, 50, 0, 3);
    const RowTemplate tmpl = factoryRowTemplate(model::KindPosTendon);
    ASSERT_TRUE(fncAddPointPosTendons(g, in, tmpl));
    ASSERT_TRUE(fncAddPointPosTendons(g, in, tmpl));
    EXPECT_EQ(at(g, 3, "Depth"), "kept");
    const char* depths[] = {"250", "150", "50"};
    for (int set = 0; set < 2; ++set)
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(at(g, 4 + 3 * set + i, "Depth"), depths[i]);
    // The current row ends on the last row written by the second set.
    EXPECT_EQ(g.row(), 9);
    EXPECT_EQ(sheets::fncFlexGridUsedRows(g), 10);
    // The grid grows by exactly one row per point, 3 + 3.
    EXPECT_EQ(g.rows(), 13 + 6);
}

// Bad shapes, a Set Top other than 0 or 1, a kind without points, and a template not matching the
// kind all throw InternalError. Counts too small for the shape, or coordinates that overflow a
// double, return false instead. Either way nothing is written.
TEST(PointArrangement, RefusedEntriesLeaveTheGridUnchanged) {
    const RowTemplate bar = factoryRowTemplate(model::KindBar);
    const RowTemplate solid = factoryRowTemplate(model::KindSolid);
    const struct {
        const char* what;
        PointInput in;
        const RowTemplate* tmpl;
        int16_t kind;
        bool internalError; // else False
    } cases[] = {
        {"shape 3", arrangement(3, 100, 100, 100, 0, 0, 4, 4), &bar, 2, true},
        {"shape -1", arrangement(-1, 100, 100, 100, 0, 0, 4, 4), &bar, 2, true},
        {"Set Top 2", arrangement(ArrangeEllipse, 100, 0, 100, 0, 0, 4, 2, 2), &bar, 2, true},
        {"kind 1", arrangement(ArrangeLine, 100, 0, 100, 0, 0, 4), &solid, 1, true},
        {"kind 6", arrangement(ArrangeLine, 100, 0, 100, 0, 0, 4), &bar, 6, true},
        {"a Bar template for PreTendons", arrangement(ArrangeLine, 100, 0, 100, 0, 0, 4), &bar, 3,
         true},
        {"one point on a line", arrangement(ArrangeLine, 100, 0, 100, 0, 0, 1), &bar, 2, false},
        {"no point on an ellipse", arrangement(ArrangeEllipse, 100, 0, 100, 0, 0, 0), &bar, 2,
         false},
        {"one point per side", arrangement(ArrangeTrapezoid, 100, 100, 100, 0, 0, 3, 1), &bar, 2,
         false},
        {"a point beyond doubles", arrangement(ArrangeLine, 1.7e308, 0, 100, 0, 1e308, 3), &bar, 2,
         false},
    };
    for (const auto& c : cases) {
        FlexGrid g;
        layOut(g, model::KindBar);
        // A filled cell and a moved current row let the check show that neither the cells nor the
        // cursor were touched by a refused call.
        put(g, 3, "Depth", "kept");
        g.setRow(3);
        // The snapshot is taken after the setup, so it holds the kept cell and the layout.
        const auto before = snapshot(g);
        if (c.internalError)
            EXPECT_THROW(fncAddPointArrangement(g, c.in, *c.tmpl, c.kind), platform::InternalError)
                << c.what;
        else
            EXPECT_FALSE(fncAddPointArrangement(g, c.in, *c.tmpl, c.kind)) << c.what;
        EXPECT_EQ(snapshot(g), before) << c.what;
        EXPECT_EQ(g.row(), 3) << c.what;
    }
    // Set Top is read for the ellipse only.
    PointRun line(arrangement(ArrangeLine, 100, 0, 100, 0, 0, 2, 2, 7));
    EXPECT_TRUE(line.ok);
}
