// The section extents, their status panels and the half-span segment list. Expected rows
// follow by hand from the nominal length l0 = (L/2)/N, the counts nF = ceil((Lf/2)/l0)
// and nS = ceil((L/2 - Lf/2)/l0), the widths lF = (Lf/2)/nF and lS = (L/2 - Lf/2)/nS, and
// the point rows at mid-span, at the loading point and at the support.
#include "model/members.h"
#include "model/section.h"
#include "section_fixture.h"

#include <cmath>

using namespace kova::model;
using kova::test::SectionModel;

namespace {

struct Row {
    double width, position;
};

class Geometry : public SectionModel {
protected:
    void SetUp() override {
        SectionModel::SetUp();
        addSolid(300, 500, 250, 0, 25000, 2.5e-5); // depths 0 to 500
    }
    void setBeam(double L, double Lf, int32_t N) {
        gBeam[0].TotalSpan = L;
        gBeam[0].FlexuralSpan = Lf;
        gBeam[0].HalfSpanFiberNumber = N;
    }
};

TEST_F(Geometry, SegmentRowsFollowTheSpans) {
    struct Case {
        double L, Lf;
        int32_t N;
        std::vector<Row> rows;
        int32_t loadPoint;
    };
    const Case cases[] = {
        // l0 = 1, nF = 2, nS = 3, lF = lS = 1; the loading point sits at Lf/2 = 2.
        {10, 4, 5, {{0, 0}, {1, .5}, {1, 1.5}, {0, 2}, {1, 2.5}, {1, 3.5}, {1, 4.5}, {0, 5}}, 3},
        // nF = ceil(1.5) = 2, nS = ceil(3.5) = 4: six segments for N = 5; lF = 0.75,
        // lS = 0.875; shear-span centres 1.5 + (j + 1/2) 0.875.
        {10,
         3,
         5,
         {{0, 0},
          {.75, .375},
          {.75, 1.125},
          {0, 1.5},
          {.875, 1.9375},
          {.875, 2.8125},
          {.875, 3.6875},
          {.875, 4.5625},
          {0, 5}},
         3},
        // Flexural span 0: no flexural segments and no loading-point row; the loads are
        // reported at the mid-span point.
        {10, 0, 5, {{0, 0}, {1, .5}, {1, 1.5}, {1, 2.5}, {1, 3.5}, {1, 4.5}, {0, 5}}, 0},
        // N = 1: l0 = 5, one flexural segment of 2 and one shear-span segment of 3.
        {10, 4, 1, {{0, 0}, {2, 1}, {0, 2}, {3, 3.5}, {0, 5}}, 2},
        // Flexural span equal to the total span: nF = 2 of 2.5, nS = 0; the loading point
        // (at 5) comes just before the support point (also at 5).
        {10, 10, 2, {{0, 0}, {2.5, 1.25}, {2.5, 3.75}, {0, 5}, {0, 5}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "L " << c.L << " Lf " << c.Lf << " N " << c.N);
        setBeam(c.L, c.Lf, c.N);
        fncSectionGeometry();
        const typBeam& beam = gBeam[0];
        const auto M = static_cast<int32_t>(c.rows.size());
        EXPECT_EQ(beam.HalfSpanFiberNumber, M);
        EXPECT_EQ(beam.LoadPointIndex, c.loadPoint);
        ASSERT_EQ(beam.Fiber.size(), c.rows.size() + 1);
        for (size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_DOUBLE_EQ(beam.Fiber[i].Width, c.rows[i].width) << "row " << i;
            EXPECT_DOUBLE_EQ(beam.Fiber[i].Position, c.rows[i].position) << "row " << i;
        }
        EXPECT_EQ(beam.Fiber.back().Width, 0); // the spare record
        EXPECT_EQ(beam.Fiber.back().Position, 0);

        // The work grid holds the same rows under the keys "XWidth" and "XLeftp".
        const kova::platform::FlexGrid& grid = workGrid();
        EXPECT_EQ(grid.fixedRows(), 0);
        ASSERT_EQ(grid.rows(), M);
        EXPECT_EQ(grid.colIndex("XWidth"), 0);
        EXPECT_EQ(grid.colIndex("XLeftp"), 1);
        for (int i = 0; i < M; ++i)
            EXPECT_EQ(grid.text(i, "XLeftp").toDouble(), c.rows[size_t(i)].position);
    }
}

TEST_F(Geometry, FiveThousandSegmentsGiveTheirCountPlusThreeRows) {
    setBeam(10, 4, 5000); // l0 = 0.001: nF = 2000, nS = 3000
    fncSectionGeometry();
    EXPECT_EQ(gBeam[0].HalfSpanFiberNumber, 2000 + 3000 + 3);
    EXPECT_EQ(gBeam[0].LoadPointIndex, 2001);
    EXPECT_NEAR(gBeam[0].Fiber[2001].Position, 2, 1e-12);
    EXPECT_NEAR(gBeam[0].Fiber[5002].Position, 5, 1e-12);
}

// No segments are made for a number out of range or spans that give no sound counts.
// The work grid stays as it was. Segment fields that agree with each other (a list made
// before) stay too; those of a Beam just read (its typed number, no rows) become an empty
// list, so that no reader indexes a segment that does not exist.
TEST_F(Geometry, NoSegmentsForANumberOutOfRangeOrARefusedBeam) {
    struct Case {
        double L, Lf;
        int32_t N;
        bool anyNumber; // the spans give no list whatever the number
    };
    const Case cases[] = {
        {10, 4, 0, false},        {10, 4, 5001, false}, // number out of 1 to 5000
        {0, 0, 5, true},          {-10, 0, 5, true},    // no positive total span
        {10, 12, 5, true},        {10, -2, 5, true},    // flexural span above the total or below 0
        {NAN, 4, 5, true},        {10, INFINITY, 5, true},
        {INFINITY, 0, 5, true},   // l0 infinite: the count is infinity / infinity
        {5e-321, 0, 5000, false}, // subnormal: l0 = 5e-325 rounds to 0, the count is infinite
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "L " << c.L << " Lf " << c.Lf << " N " << c.N);
        for (bool fresh : {true, false}) {
            if (!fresh && !c.anyNumber) continue; // 8 rows would be a sound list here

            SCOPED_TRACE(fresh ? "fresh Beam" : "segments made before");
            workGrid().clear();
            workGrid().setCols(1);
            workGrid().setRows(1);
            workGrid().setTextMatrix(0, 0, "kept");
            setBeam(c.L, c.Lf, c.N);
            gBeam[0].Fiber.clear();
            gBeam[0].LoadPointIndex = 0;
            if (!fresh) { // the list of L 10, Lf 4, N 5: 8 rows, loading point 3
                ASSERT_NE(c.N, 8);
                gBeam[0].HalfSpanFiberNumber = 8;
                gBeam[0].Fiber.assign(9, typFiber{});
                gBeam[0].Fiber[3].Position = 2;
                gBeam[0].LoadPointIndex = 3;
            }
            gBeam[0].Top = gBeam[0].Bottom = -1;
            fncSectionGeometry();
            EXPECT_EQ(gBeam[0].HalfSpanFiberNumber, fresh ? 0 : 8);
            EXPECT_EQ(gBeam[0].LoadPointIndex, fresh ? 0 : 3);
            EXPECT_EQ(gBeam[0].Fiber.size(), fresh ? 1u : 9u);
            EXPECT_EQ(gBeam[0].Fiber.back().Width, 0); // the spare
            if (!fresh) EXPECT_EQ(gBeam[0].Fiber[3].Position, 2);
            EXPECT_EQ(workGrid().textMatrix(0, 0), "kept");
            // The extents are found all the same.
            EXPECT_EQ(gBeam[0].Top, 0);
            EXPECT_EQ(gBeam[0].Bottom, 500);
        }
    }
}

TEST_F(Geometry, ExtentsTakeSolidsAndBarCirclesOnceEach) {
    resetModel();
    // A T section: flange 600 x 100 over a web 200 x 400, both centred at Left 0.
    addSolid(600, 100, 50, 0, 25000, 0, 3); // depths 0..100, Number 3 counts once
    addSolid(200, 400, 300, 0, 25000, 0);   // depths 100..500
    gExternal.resize(3);
    gExternal[0].Depth = 2000; // Externals never move the extents
    gExternalCount = 1;
    fncSectionGeometry();
    EXPECT_EQ(gBeam[0].Top, 0);
    EXPECT_EQ(gBeam[0].Bottom, 500);
    EXPECT_EQ(gBeam[0].XLeft, -300);
    EXPECT_EQ(gBeam[0].XRight, 300);

    // A bar of area 100 pi (a circle of diameter 20) at depth 495, left 295 reaches 5 mm
    // below and to the right of the Solids; a PosTendon of the same size at depth 3 and
    // left -305 reaches 7 mm above and 15 mm to the left.
    addBar(100 * kSectionPi, 495, 295, 200000, 0);
    addPosTendon(100 * kSectionPi, 3, -305, 200000, 0);
    fncSectionGeometry();
    EXPECT_NEAR(gBeam[0].Top, -7, 1e-12);
    EXPECT_NEAR(gBeam[0].Bottom, 505, 1e-12);
    EXPECT_NEAR(gBeam[0].XLeft, -315, 1e-12);
    EXPECT_NEAR(gBeam[0].XRight, 305, 1e-12);
}

TEST_F(Geometry, PanelsShowTopHeightAndBottom) {
    struct Case {
        double top;
        const char *topText, *bottomText;
    };
    const Case cases[] = {
        {0.000001, "1.00000E-06", "5.00000E+02"}, // 1e-6 is not negligible against 500
        {1e-13, "0.00000E+00", "5.00000E+02"},    // below 1e-12 x 500: shown as 0
        {-250, "-2.50000E+02", "2.50000E+02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        resetModel();
        addSolid(300, 500, c.top + 250, 0, 25000, 0); // height 500 from `top` down
        fncSectionGeometry();
        EXPECT_EQ(ports.status.text("Beam Top"), c.topText);
        EXPECT_EQ(ports.status.text("Beam Height"), "<- 5.00000E+02 ->");
        EXPECT_EQ(ports.status.text("Beam Bottom"), c.bottomText);
        // Written in the order top, height, bottom.
        ASSERT_GE(ports.status.writes.size(), 3u);
        const auto n = ports.status.writes.size();
        EXPECT_EQ(ports.status.writes[n - 3].first, "Beam Top");
        EXPECT_EQ(ports.status.writes[n - 2].first, "Beam Height");
        EXPECT_EQ(ports.status.writes[n - 1].first, "Beam Bottom");
    }
}

} // namespace
