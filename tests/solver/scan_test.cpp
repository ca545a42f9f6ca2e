// Neutral-axis scan and zero-strain depth, against hand-worked values.
#include "solver/scan.h"

#include "charts/chart_registry.h"
#include "charts/convergence_chart.h"
#include "section_fixture.h"
#include "solver/settings.h"

#include "util/settings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kova::model;
using namespace kova::solver;
using namespace kova::testing;

// An elastic rectangle without prestrain under a curvature: the axial residual is zero
// when the trial depth is at mid-depth and changes sign there; the scan's first row is
// the top with zeros.
TEST(Scan, ElasticRectangleChangesSignOfNAtMidDepth) {
    makeElasticRect(300, 500, 50, 3e4, 1e12);
    ScanResult r;
    evaluateScan(ScanVariant::Loading, 1e-6, r);
    EXPECT_EQ(r.X[0], 0);
    EXPECT_EQ(r.N[0], 0);
    EXPECT_EQ(r.M[0], 0);
    EXPECT_DOUBLE_EQ(r.X[100], 250);
    // Trial depth x: compression above x, tension below: N = E phi b ((x)^2 - (h-x)^2) / 2
    // for the continuous section, and exactly 0 at x = h/2 for the symmetric layers.
    EXPECT_NEAR(r.N[100], 0, 1e-6);
    EXPECT_LT(r.N[99], 0);
    EXPECT_GT(r.N[101], 0);
    EXPECT_DOUBLE_EQ(r.X[200], 500);
    // At x = h/2 the moment about x is E phi sum(A d^2) = E phi b h^3 (1 - 1/n^2) / 12.
    const double expected = 3e4 * 1e-6 * 300 * 500.0 * 500 * 500 / 12 * (1 - 1.0 / 2500);
    EXPECT_NEAR(r.M[100], expected, 1e-9 * expected);
}

// Signed minimum: an External's axial force F at depth d gives M(x) = (d - x) F, negative
// below d and most negative at the bottom; the smallest magnitude (at d) does not win.
TEST(Scan, MinimumIsSignedAndKeepsTheShallowestTie) {
    resetModel();
    gBeam[0].Top = 0;
    gBeam[0].Bottom = 400;
    gExternal.resize(3);
    gExternalCount = 1;
    gExternal[0].Number = 1;
    gExternal[0].Depth = 100;
    gExternal[0].AxialForce = 1000;
    ScanResult r;
    evaluateScan(ScanVariant::Loading, 1e-6, r);
    EXPECT_DOUBLE_EQ(r.minimumDepth, 400);
    EXPECT_DOUBLE_EQ(r.minimum, (100 - 400) * 1000.0);

    // A bending moment alone: M = -B at every depth; the first trial depth (row 1) wins.
    gExternal[0].AxialForce = 0;
    gExternal[0].BendingMoment = 5e6;
    evaluateScan(ScanVariant::Loading, 1e-6, r);
    EXPECT_DOUBLE_EQ(r.minimum, -5e6);
    EXPECT_DOUBLE_EQ(r.minimumDepth, 2); // (400 - 0) / 200 * 1
}

// The moment reference of a trial depth at the coordinate origin is the top.
TEST(Scan, TrialDepthAtOriginTakesMomentsAboutTheTop) {
    resetModel();
    gBeam[0].Top = -200;
    gBeam[0].Bottom = 200;
    gExternal.resize(3);
    gExternalCount = 1;
    gExternal[0].Number = 1;
    gExternal[0].Depth = 100;
    gExternal[0].AxialForce = 1000;
    ScanResult r;
    evaluateScan(ScanVariant::Loading, 1e-6, r);
    EXPECT_DOUBLE_EQ(r.X[100], 0);
    // About x = 0 the moment would be 100 * 1000; about the top it is 300 * 1000.
    EXPECT_DOUBLE_EQ(r.M[100], 300 * 1000.0);
    EXPECT_DOUBLE_EQ(r.M[101], (100 - 2) * 1000.0);
}

TEST(Scan, InitialVariantIsZeroEverywhere) {
    makeElasticRect(300, 500, 5, 3e4, 30);
    gSolid[0].IntroductionStrain = 0.001;
    ScanResult r;
    evaluateScan(ScanVariant::Initial, 0, r);
    for (int i = 0; i < kScanPoints; ++i) {
        EXPECT_EQ(r.N[i], 0);
        EXPECT_EQ(r.M[i], 0);
    }
}

// A section whose top equals its bottom never divides by zero.
TEST(Scan, FlatSectionDoesNotDivideByZero) {
    makeElasticRect(300, 500, 5, 3e4, 30);
    gBeam[0].Top = gBeam[0].Bottom = 100;
    ScanResult r;
    evaluateScan(ScanVariant::Loading, 1e-6, r);
    for (int i = 0; i < kScanPoints; ++i) {
        EXPECT_EQ(r.N[i], 0);
        EXPECT_EQ(r.X[i], 100);
    }
}

TEST(ZeroStrainDepth, Cases) {
    auto solids = [](std::initializer_list<std::pair<double, double>> depthStrain) {
        resetModel();
        gSolid.assign(depthStrain.size() + 2, typSolid{});
        gSolidCount = static_cast<int32_t>(depthStrain.size());
        int i = 0;
        for (auto [d, s] : depthStrain) {
            gSolid[i].Depth = d;
            gSolid[i].StrainTotal = s;
            ++i;
        }
    };
    solids({{10, 0.001}});
    EXPECT_EQ(fncSolverZeroStrainDepth(42), 42); // a single Solid
    solids({{10, 0.001}, {20, 0.002}, {30, 0.001}});
    EXPECT_EQ(fncSolverZeroStrainDepth(42), 42); // equal first and last strains
    // Equal first and last strains, but the strain changes sign twice in between: the
    // deeper change (between 20 and 30) wins: (-0.002*30 - 20*0.001) / -0.003 = 80/3.
    solids({{10, 0.001}, {20, -0.002}, {30, 0.001}});
    EXPECT_NEAR(fncSolverZeroStrainDepth(42), 80.0 / 3, 1e-12);
    // Linear profile s = 0.003 - 1e-5 d: zero at d = 300.
    solids({{50, 0.0025}, {150, 0.0015}, {250, 0.0005}, {350, -0.0005}, {450, -0.0015}});
    EXPECT_NEAR(fncSolverZeroStrainDepth(0), 300, 1e-9);
    // A change only between the first and second Solid is never taken: the first-to-last
    // line gives (sl d0 - dl s0) / (sl - s0) = (0.002*10 - 30*(-0.001)) / 0.003 = 50/3.
    solids({{10, -0.001}, {20, 0.001}, {30, 0.002}});
    EXPECT_NEAR(fncSolverZeroStrainDepth(0), 50.0 / 3, 1e-12);
    // Two changes: the deeper one wins. Between (30, 0.001) and (40, -0.001): 35.
    solids({{10, 0.001}, {20, 0.001}, {25, -0.001}, {30, 0.001}, {40, -0.001}});
    EXPECT_NEAR(fncSolverZeroStrainDepth(0), 35, 1e-12);
}

// With the chart on, a loading scan fills 201 rows of both charts (values divided by the
// column divisors read back from the labels), marks the caller's depth in row 1 and the
// minimum point in the companion's columns 5/6.
TEST(Scan, ConvergenceChartCells) {
    makeElasticRect(300, 500, 50, 3e4, 1e12);
    SolverSettings = SolverSettingsRecord{};
    QTemporaryDir settings; // the window reads and writes its layout there
    kova::util::setSettingsFolder(settings.path());
    auto& window = kova::charts::gChartForms[kova::charts::kChartKindConvergenceFunc];
    double minimum = 0, depth = 0;
    fncSolverScanLoading(1e-6, 240, minimum, depth);
    const auto& main = window.MSChart1;
    const auto& comp = window.MSChart2;
    ASSERT_EQ(main.rowCount(), 201);
    ASSERT_EQ(comp.rowCount(), 201);
    // Row 1: the top, value 0; columns 3/4 hold (0, x).
    EXPECT_EQ(main.value(1, 1).value(), 0);
    EXPECT_EQ(main.value(1, 2).value(), 0 / main.divisor(2));
    EXPECT_EQ(main.value(1, 4).value(), 240 / main.divisor(4));
    EXPECT_EQ(comp.value(1, 3).value(), 0);
    // Row 101: trial depth 250, N = 0 there; the companion holds M at 250.
    EXPECT_DOUBLE_EQ(main.value(101, 2).value() * main.divisor(2), 250);
    ScanResult r;
    evaluateScan(ScanVariant::Loading, 1e-6, r);
    EXPECT_DOUBLE_EQ(comp.value(101, 1).value() * comp.divisor(1), r.M[100]);
    EXPECT_DOUBLE_EQ(comp.value(1, 5).value() * comp.divisor(1), minimum);
    EXPECT_DOUBLE_EQ(comp.value(1, 6).value() * comp.divisor(2), depth);
    EXPECT_FALSE(main.value(2, 4).has_value()); // only row 1 of columns 3/4
    kova::charts::gChartForms.unloadAll();
    kova::util::setSettingsFolder(QString());

    // With the chart off, the loading scan still returns its minimum and touches nothing.
    SolverSettings.ChartConvergenceFunc = 0;
    double m2 = 0, d2 = 0;
    fncSolverScanLoading(1e-6, 240, m2, d2);
    EXPECT_EQ(m2, minimum);
    EXPECT_EQ(d2, depth);
}
