// The two previews on the section figure's real layout: the stored values of worked
// outlines and points (a depth y is stored as -y, the Y columns' divisor being -1), the
// clearing and growing of rows, the columns after the sixth left alone, the marker of the
// kind, and the values that are not finite left out.
#include "generators/previews.h"

#include "charts/chart_registry.h"
#include "charts/chart_style.h"
#include "charts/extend_axis.h"
#include "charts/text_measure.h"
#include "generators/generator_fixture.h"
#include "model/records.h"
#include "platform/internal_error.h"
#include "platform/window_index.h"

#include <cmath>
#include <vector>

using namespace kova;
using namespace kova::generators;

namespace {

struct Pt {
    double x, y; // as stored
};

class Previews : public test::TempSettings {
protected:
    void SetUp() override {
        TempSettings::SetUp();
        model::resetModel();
        platform::gIdx = 1;
        main = &charts::gChartForms[1].MSChart1;
        companion = &charts::gChartForms[1].MSChart2;
        ASSERT_GE(main->columnCount(), kPreviewColumns);
    }
    void TearDown() override {
        charts::gChartForms.unloadAll();
        model::resetModel();
        TempSettings::TearDown();
    }
    void expectPair(int firstCol, const std::vector<Pt>& pts, double tol = 1e-9) {
        for (size_t i = 0; i < pts.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            ASSERT_TRUE(main->value(row, firstCol)) << "row " << row;
            ASSERT_TRUE(main->value(row, firstCol + 1)) << "row " << row;
            EXPECT_NEAR(*main->value(row, firstCol), pts[i].x, tol) << "row " << row;
            EXPECT_NEAR(*main->value(row, firstCol + 1), pts[i].y, tol) << "row " << row;
        }
    }
    void expectEmpty(int firstCol, int lastCol, int fromRow = 1) {
        for (int r = fromRow; r <= main->rowCount(); ++r)
            for (int c = firstCol; c <= lastCol; ++c)
                EXPECT_TRUE(main->isEmpty(r, c)) << "row " << r << " col " << c;
    }
    static SolidInput trapezoid() {
        SolidInput in;
        in.A = 300, in.B = 500, in.C = 400, in.T = 100, in.L = 0;
        in.wholeShape = WholeTrapezoid;
        in.hollowShape = HollowNone;
        return in;
    }
    static SolidInput ellipse() {
        SolidInput in;
        in.A = 400, in.C = 600, in.T = 100, in.L = 0;
        in.wholeShape = WholeEllipse;
        in.hollowShape = HollowNone;
        return in;
    }
    platform::ChartData* main = nullptr;
    platform::ChartData* companion = nullptr;
};

} // namespace

TEST_F(Previews, TrapezoidOutlineOnlyInTheWholeColumns) {
    main->setRowCount(8);
    fncAddRectDrawFigure(*main, *companion, trapezoid());
    EXPECT_EQ(main->rowCount(), 8);
    expectPair(1, {{-150, -100}, {-250, -500}, {250, -500}, {150, -100}, {-150, -100}}, 0);
    expectEmpty(1, 2, 6);
    expectEmpty(3, 6);
}

TEST_F(Previews, EllipseOutlineOfSixtyOneRows) {
    fncAddRectDrawFigure(*main, *companion, ellipse());
    ASSERT_EQ(main->rowCount(), 61);
    // Top at depth 100, the widest chord (400) at depth 100 + 300, the bottom at 700.
    const std::vector<std::pair<int, Pt>> rows{
        {1, {0, -100}}, {16, {200, -400}}, {31, {0, -700}}, {46, {-200, -400}}, {61, {0, -100}}};
    for (const auto& [row, p] : rows) {
        EXPECT_NEAR(*main->value(row, 1), p.x, 1e-9) << "row " << row;
        EXPECT_NEAR(*main->value(row, 2), p.y, 1e-9) << "row " << row;
    }
    // Row 6 (30 degrees): depth 100 + (1 - cos 30) 300, chord 400 sin 30 = 200.
    EXPECT_NEAR(*main->value(6, 1), 100.0, 1e-9);
    EXPECT_NEAR(*main->value(6, 2), -(100 + (1 - std::sqrt(3.0) / 2) * 300), 1e-9);
    expectEmpty(3, 6);
}

TEST_F(Previews, IShapeRunsRoundItsThirteenCorners) {
    SolidInput in;
    in.A = 600, in.B = 200, in.C = 400, in.D = 100, in.E = 500, in.F = 150;
    in.wholeShape = WholeIShape;
    in.hollowShape = HollowTrapezoid; // ticked, yet an I-shape has no hollow
    in.a = 50, in.b = 50, in.c = 50, in.t = 10;
    fncAddRectDrawFigure(*main, *companion, in);
    EXPECT_EQ(main->rowCount(), 13);
    expectPair(1, {{-300, 0},
                   {-300, -100},
                   {-100, -100},
                   {-100, -600},
                   {-200, -600},
                   {-200, -750},
                   {200, -750},
                   {200, -600},
                   {100, -600},
                   {100, -100},
                   {300, -100},
                   {300, 0},
                   {-300, 0}},
               0);
    expectEmpty(3, 6);
}

TEST_F(Previews, EllipticHollowGrowsTheRowsAndTheTrapezoidNullsThemAgain) {
    SolidInput in = trapezoid();
    in.hollowShape = HollowEllipse;
    in.a = 200, in.c = 200, in.t = 200, in.l = 0;
    main->setRowCount(5);
    fncAddRectDrawFigure(*main, *companion, in);
    ASSERT_EQ(main->rowCount(), 61);
    expectEmpty(1, 2, 6);
    EXPECT_NEAR(*main->value(1, 3), 0, 1e-9);
    EXPECT_NEAR(*main->value(1, 4), -200, 1e-9);
    EXPECT_NEAR(*main->value(16, 3), 100, 1e-9);
    EXPECT_NEAR(*main->value(16, 4), -300, 1e-9);
    EXPECT_NEAR(*main->value(31, 4), -400, 1e-9);
    EXPECT_NEAR(*main->value(46, 3), -100, 1e-9);

    // The whole ellipse fills 61 rows; back to a trapezoid without hollow, rows 6 to 61
    // of the whole outline and every hollow cell are empty, and no row goes away.
    fncAddRectDrawFigure(*main, *companion, ellipse());
    fncAddRectDrawFigure(*main, *companion, trapezoid());
    EXPECT_EQ(main->rowCount(), 61);
    expectPair(1, {{-150, -100}, {-250, -500}, {250, -500}, {150, -100}, {-150, -100}}, 0);
    expectEmpty(1, 2, 6);
    expectEmpty(3, 6);
}

TEST_F(Previews, TheSectionsOwnColumnsStayAsTheyWere) {
    const int cols = main->columnCount();
    main->setColumnCount(cols + 2);
    main->setRowCount(3);
    main->setValue(1, cols + 1, 12.5);
    main->setValue(3, cols + 2, -7);
    fncAddRectDrawFigure(*main, *companion, ellipse());
    EXPECT_EQ(*main->value(1, cols + 1), 12.5);
    EXPECT_EQ(*main->value(3, cols + 2), -7);
    EXPECT_TRUE(main->isEmpty(2, cols + 1));
    // The companion keeps the main chart's depth scale.
    const auto depth = main->axisScale(platform::ChartAxis::Y);
    const auto kept = companion->axisScale(platform::ChartAxis::Y);
    EXPECT_FALSE(kept.autoScale);
    EXPECT_EQ(kept.maximum, depth.maximum);
    EXPECT_EQ(kept.minimum, depth.minimum);
}

// A cancelled generator takes its preview out again: columns 1-6 empty, the rows and the
// section's own columns kept, the margin points and the companion's depth scale back on
// the section alone.
TEST_F(Previews, ClearingTakesThePreviewOutAndFitsTheAxesToTheSection) {
    const int cols = main->columnCount();
    main->setColumnCount(cols + 2);
    main->setRowCount(2);
    // One object from (-50, -100) to (50, -200) as stored.
    main->setValue(1, cols + 1, -50);
    main->setValue(1, cols + 2, -100);
    main->setValue(2, cols + 1, 50);
    main->setValue(2, cols + 2, -200);
    fncAddRectDrawFigure(*main, *companion, ellipse()); // down to depth 700
    ASSERT_EQ(main->rowCount(), 61);

    fncClearGeneratorPreview(*main, *companion);
    EXPECT_EQ(main->rowCount(), 61);
    expectEmpty(1, kPreviewColumns);
    EXPECT_EQ(*main->value(1, cols + 1), -50);
    EXPECT_EQ(*main->value(2, cols + 2), -200);
    // The margin pair follows the object: each end 0.1 % of the span of 100 outward.
    const int m = main->columnCount() - 1;
    ASSERT_EQ(main->columnLabel(m, 1), charts::kLabelExtendAxis);
    EXPECT_NEAR(*main->value(1, m), -50.1, 1e-9);
    EXPECT_NEAR(*main->value(1, m + 1), -99.9, 1e-9);
    EXPECT_NEAR(*main->value(2, m), 50.1, 1e-9);
    EXPECT_NEAR(*main->value(2, m + 1), -200.1, 1e-9);
    const auto depth = main->axisScale(platform::ChartAxis::Y);
    const auto kept = companion->axisScale(platform::ChartAxis::Y);
    EXPECT_EQ(kept.minimum, depth.minimum);
    EXPECT_EQ(kept.maximum, depth.maximum);
    EXPECT_GT(kept.minimum, -700);

    // A chart not laid out as the section figure is left alone.
    platform::ChartData bare;
    fncClearGeneratorPreview(bare, *companion);
    EXPECT_EQ(bare.columnCount(), 0);
}

TEST_F(Previews, ShapesOutsideTheirGroupsAreInternalErrors) {
    SolidInput in = trapezoid();
    in.hollowShape = 3;
    EXPECT_THROW(fncAddRectDrawFigure(*main, *companion, in), platform::InternalError);
    in = trapezoid();
    in.wholeShape = 3;
    EXPECT_THROW(fncAddRectDrawFigure(*main, *companion, in), platform::InternalError);
    expectEmpty(1, 6);
    EXPECT_TRUE(main->redraw()); // the redraw switch is back on
    in = trapezoid();
    in.hollowShape = -1; // nothing ticked: no hollow
    EXPECT_NO_THROW(fncAddRectDrawFigure(*main, *companion, in));
    expectEmpty(3, 6);
}

// ---- The point preview

TEST_F(Previews, PointLineAndItsPoints) {
    PointInput in;
    in.A = 300, in.C = 200, in.T = 50, in.L = 0, in.NH = 3, in.shape = ArrangeLine;
    fncAddPointDrawFigure(*main, *companion, in, model::KindBar, 40);
    expectPair(1, {{-150, -250}, {150, -50}}, 0);
    expectPair(5, {{-150, -250}, {0, -150}, {150, -50}}, 0);
    expectEmpty(3, 4);
}

TEST_F(Previews, PointTrapezoidRunsFromTheTopLeftCorner) {
    PointInput in;
    in.A = 300, in.B = 500, in.C = 400, in.T = 100, in.L = 0, in.NH = 3, in.NV = 2;
    in.shape = ArrangeTrapezoid;
    fncAddPointDrawFigure(*main, *companion, in, model::KindBar, 40);
    expectPair(1, {{-150, -100}, {-250, -500}, {250, -500}, {150, -100}, {-150, -100}}, 0);
    expectPair(5, {{-150, -100}, {-250, -500}, {0, -500}, {250, -500}, {150, -100}, {0, -100}}, 0);
    EXPECT_EQ(main->rowCount(), 6);

    in.NH = 2; // the four corners only
    fncAddPointDrawFigure(*main, *companion, in, model::KindBar, 40);
    expectPair(5, {{-150, -100}, {-250, -500}, {250, -500}, {150, -100}}, 0);
    expectEmpty(5, 6, 5);
}

TEST_F(Previews, PointEllipseWithAndWithoutTheTopPoint) {
    PointInput in;
    in.A = 400, in.C = 600, in.T = 100, in.L = 0, in.NH = 4, in.shape = ArrangeEllipse;
    fncAddPointDrawFigure(*main, *companion, in, model::KindPreTendon, 40);
    expectPair(5, {{0, -100}, {200, -400}, {0, -700}, {-200, -400}});
    // Turned by half a step: 45, 135, 225, 315 degrees. Depth 100 + (1 -+ cos 45) 300,
    // chord 400 sin 45.
    in.setTop = 0;
    fncAddPointDrawFigure(*main, *companion, in, model::KindPreTendon, 40);
    const double x = 200 * std::sqrt(0.5);
    const double upper = 100 + (1 - std::sqrt(0.5)) * 300;
    const double lower = 100 + (1 + std::sqrt(0.5)) * 300;
    expectPair(5, {{x, -upper}, {x, -lower}, {-x, -lower}, {-x, -upper}});
    EXPECT_EQ(main->rowCount(), 61);
}

TEST_F(Previews, ACountOfOneStoresNothingThatIsNotFinite) {
    PointInput in;
    in.A = 300, in.C = 200, in.T = 50, in.NH = 1, in.shape = ArrangeLine;
    fncAddPointDrawFigure(*main, *companion, in, model::KindBar, 40);
    EXPECT_TRUE(main->isEmpty(1, 5));
    EXPECT_TRUE(main->isEmpty(1, 6));
    for (int c = 1; c <= 2; ++c) // the outline is drawn
        EXPECT_TRUE(main->value(1, c).has_value());
    in.shape = ArrangeTrapezoid; // a run over one point adds none
    in.NV = 1;
    fncAddPointDrawFigure(*main, *companion, in, model::KindBar, 40);
    expectEmpty(5, 6);
}

TEST_F(Previews, PointMarkerFollowsTheKindAndClearsTheHollow) {
    SolidInput solid = trapezoid();
    solid.hollowShape = HollowTrapezoid;
    solid.a = 100, solid.b = 100, solid.c = 100, solid.t = 200;
    fncAddRectDrawFigure(*main, *companion, solid);
    ASSERT_TRUE(main->value(1, 3).has_value());

    PointInput in;
    in.A = 300, in.C = 200, in.NH = 3, in.shape = ArrangeLine;
    for (int kind = model::KindBar; kind <= model::KindExternal; ++kind) {
        fncAddPointDrawFigure(*main, *companion, in, kind, int16_t(10 * kind));
        const auto& style = main->seriesStyle(5);
        const auto& record = charts::gChartStyle[7 + kind - 2];
        EXPECT_EQ(style.markerStyle, record.Style) << kind;
        EXPECT_EQ(style.markerSize, 10 * kind) << kind;
        EXPECT_EQ(style.markerColor, record.Color) << kind;
    }
    expectEmpty(3, 4);
    // A kind without points leaves the marker as it was.
    fncAddPointDrawFigure(*main, *companion, in, model::KindSolid, 99);
    EXPECT_EQ(main->seriesStyle(5).markerSize, 50);
}
