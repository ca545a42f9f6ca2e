// The prestressing stages on sections small enough to work out by hand.
#include "solver/stages.h"

#include "platform/job.h"
#include "platform/scripted.h"
#include "section_fixture.h"
#include "solver/settings.h"

#include <gtest/gtest.h>

using namespace kova::model;
using namespace kova::solver;
using namespace kova::testing;
namespace platform = kova::platform;

namespace {

struct StageTest : ::testing::Test {
    platform::ScopedPorts ports;
    void SetUp() override {
        SolverSettings = SolverSettingsRecord{}; // the defaults
        SolverSettings.ChartConvergenceFunc = 0;
        SolverSettings.TableLog = 0;
        platform::gJobState = platform::JobRunning;
    }
    void TearDown() override { platform::gJobState = platform::JobEdit; }
};

} // namespace

// Nothing to release: every stage converges at its first evaluation, adds no curvature
// and ends at its section's centroid depth.
TEST_F(StageTest, SectionWithoutPrestressConvergesAtOnce) {
    makeElasticRect(300, 500, 10, 3e4, 30);
    const typSectionParameter d = sectionRecord(false);
    double curvature = 1, depth = -1;
    ASSERT_TRUE(fncSolverStageInitial(d, curvature, depth));
    EXPECT_EQ(curvature, 0);
    EXPECT_DOUBLE_EQ(depth, 250);
    for (auto stage :
         {fncSolverStagePreTension, fncSolverStagePostTension, fncSolverStageExternal}) {
        curvature = 1;
        ASSERT_TRUE(stage(d, curvature, depth));
        EXPECT_EQ(curvature, 0);
        EXPECT_DOUBLE_EQ(depth, 250);
    }
    EXPECT_EQ(ports.status.text("Iteration"), "1/1");
    EXPECT_EQ(ports.messages.shown.size(), 0u);
}

// Release of a pre-tensioned tendon on a 300 x 500 elastic section of 50 layers. The
// concrete is lowered by the tendon's area in the layer that holds it, as the section
// model does. Uniform phase: u = Ep Ap e0 / (Ec Ac + Ep Ap) = 5e5 / 4.585e9 = 1.0905e-4,
// reached by the start value P / EA at the first evaluation. Rotation: the
// curvature of a force Ep Ap e0 at eccentricity e on the transformed fibre section,
// phi = -P e / (Ec I).
TEST_F(StageTest, PreTensionReleaseGivesTheTransformedSectionCurvature) {
    makeElasticRect(300, 500, 50, 3e4, 30);
    gSolid[39].Area -= 500; // the layer from 390 to 400 holds the tendon's centre
    addTendon(gPreTendon, gPreTendonCount, 400, 500, 2e5, 1800, 0.005);
    const typSectionParameter d = sectionRecord(false);
    EXPECT_NEAR(5e5 / d.EA, 1.0905e-4, 1e-8);

    double curvature = 0, depth = 0;
    ASSERT_TRUE(fncSolverStageInitial(d, curvature, depth));
    // Watch the Iteration panel of phase N: one iteration.
    ASSERT_TRUE(fncSolverStagePreTension(d, curvature, depth));

    // Uniform phase committed: every Solid shortened by u before the rotation; the total
    // strain at the transformed centroid is still u after it (pure bending about yg).
    const Transformed tr = transformed(false);
    const double P = 2e5 * 0.005 * 500;
    const double e = 400 - tr.yg;
    const double expectedPhi = -P * e / (3e4 * tr.I);
    EXPECT_NEAR(curvature, expectedPhi, 1e-4 * std::fabs(expectedPhi));
    // Against the continuous rectangle (layers' own inertia): within 0.1 %.
    const Transformed cont = transformed(false, true);
    EXPECT_NEAR(curvature, -P * (400 - cont.yg) / (3e4 * cont.I), 1e-3 * std::fabs(expectedPhi));
    // The neutral axis of the rotation: where the rotation's strain change is zero, the
    // strain equals u; the tendon lost u + e * |phi| of its prestrain.
    const double u = P / tr.A / 3e4;
    EXPECT_NEAR(gPreTendon[0].IntroductionStrain, 0.005 - u + e * expectedPhi, 1e-4 * u);
    // Committed: introduction strains and pre-loading values.
    EXPECT_DOUBLE_EQ(gPreTendon[0].ForcePreLoading, gPreTendon[0].ForceTotal);
    EXPECT_DOUBLE_EQ(gSolid[0].IntroductionStrain, gSolid[0].StrainTotal);
}

// Phase N of the release converges in one iteration from its start value: the panel
// "Iteration" reads 1 at every evaluation of that phase.
TEST_F(StageTest, UniformPhaseOfTheReleaseTakesOneIteration) {
    makeElasticRect(300, 500, 50, 3e4, 30);
    gSolid[39].Area -= 500;
    addTendon(gPreTendon, gPreTendonCount, 400, 500, 2e5, 1800, 0.005);
    const typSectionParameter d = sectionRecord(false);
    double curvature = 0, depth = 0;
    ASSERT_TRUE(fncSolverStageInitial(d, curvature, depth));
    ports.status.writes.clear();
    ASSERT_TRUE(fncSolverStagePreTension(d, curvature, depth));
    // Every "Iteration" write before the first "Start (MM)" belongs to phase N.
    for (const auto& [key, text] : ports.status.writes) {
        if (key == "Status" && text == "Start (MM)") break;
        if (key == "Iteration") EXPECT_EQ(text, "1");
    }
}

// A section whose centroid lies at depth 0: the depth iteration starts at 0, where the
// relative trial points would coincide; it still converges to the same curvature as the
// same section placed with its top at 0.
TEST_F(StageTest, CentroidAtDepthZeroStillConverges) {
    double reference = 0;
    for (double top : {0.0, -250.0}) {
        makeElasticRect(300, 500, 50, 3e4, 30, top);
        addTendon(gPreTendon, gPreTendonCount, top + 400, 500, 2e5, 1800, 0.005);
        const typSectionParameter d = sectionRecord(false);
        double curvature = 0, depth = 0;
        ASSERT_TRUE(fncSolverStageInitial(d, curvature, depth));
        ASSERT_TRUE(fncSolverStagePreTension(d, curvature, depth)) << top;
        if (top == 0)
            reference = curvature;
        else
            EXPECT_NEAR(curvature, reference, 1e-6 * std::fabs(reference));
    }
}

// The post-tensioned tendon acts with the force of its current strain and does not
// deform with the section during its own stage.
TEST_F(StageTest, PostTensionedTendonIsHeldDuringItsStage) {
    makeElasticRect(300, 500, 50, 3e4, 30);
    addTendon(gPosTendon, gPosTendonCount, 400, 500, 2e5, 1800, 0.005);
    const typSectionParameter d = sectionRecord(false);
    double curvature = 0, depth = 0;
    ASSERT_TRUE(fncSolverStageInitial(d, curvature, depth));
    ASSERT_TRUE(fncSolverStagePreTension(d, curvature, depth));
    EXPECT_EQ(curvature, 0);
    ASSERT_TRUE(fncSolverStagePostTension(d, curvature, depth));
    EXPECT_DOUBLE_EQ(gPosTendon[0].IntroductionStrain, 0.005);
    // The concrete section alone carries P = 5e5 N at e = 150: phi = -P e / (Ec I).
    const Transformed tr = transformed(false);
    const double expected = -5e5 * (400 - tr.yg) / (3e4 * tr.I);
    EXPECT_NEAR(curvature, expected, 1e-4 * std::fabs(expected));
}

// An external axial force N at depth d on an elastic section: u = N / EA and the
// curvature of its moment N (d - yg) about the centroid.
TEST_F(StageTest, ExternalForceActsOnTheWholeSection) {
    makeElasticRect(200, 400, 40, 2.5e4, 30);
    gExternal.resize(3);
    gExternalCount = 1;
    gExternal[0].Number = 2;
    gExternal[0].Depth = 300;
    gExternal[0].AxialForce = 1e5; // compression positive, two copies
    gExternal[0].BendingMoment = 0;
    const typSectionParameter e = sectionRecord(true);
    double curvature = 0, depth = 0;
    ASSERT_TRUE(fncSolverStageInitial(e, curvature, depth));
    EXPECT_DOUBLE_EQ(gExternal[0].AxialPreLoading, 2e5);
    ASSERT_TRUE(fncSolverStagePreTension(e, curvature, depth));
    ASSERT_TRUE(fncSolverStagePostTension(e, curvature, depth));
    ASSERT_TRUE(fncSolverStageExternal(e, curvature, depth));
    const Transformed tr = transformed(true);
    const double expected = -2e5 * (300 - tr.yg) / (2.5e4 * tr.I);
    EXPECT_NEAR(curvature, expected, 1e-4 * std::fabs(expected));
}
