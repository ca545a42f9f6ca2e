// The prestressing stages on sections small enough to work out by hand.
#include "solver/stages.h"

#include "platform/job.h"
#include "platform/scripted.h"
#include "section_fixture.h"
#include "solver/log.h"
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
    // The release section: 300 x 500 in 50 elastic layers with a pre-tensioned tendon of
    // 500 at depth 400 stretched to 0.005; the concrete is lowered by the tendon's area in
    // the layer that holds it (390 to 400), as the section model does.
    static typSectionParameter releaseSection() {
        makeElasticRect(300, 500, 50, 3e4, 30);
        gSolid[39].Area -= 500;
        addTendon(gPreTendon, gPreTendonCount, 400, 500, 2e5, 1800, 0.005);
        return sectionRecord(false);
    }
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

// Reinforced concrete that cracks at once (no tensile strength) with two bars near the
// bottom, no prestress: every stage must end where it started, at the centroid of the
// uncracked transformed section, with no curvature. With n = Es / Ec = 200000 / 30000 and
// As = 2 x 400 at depth 450 on the 300 x 500 rectangle:
// yg = (150000 x 250 + n As x 450) / (150000 + n As) = 3.99e7 / 155333.33 = 256.867.
// A trial rotation of either sign would crack the section and move the depth.
TEST_F(StageTest, CrackingSectionWithoutPrestressEndsAtItsCentroid) {
    makeElasticRect(300, 500, 50, 3e4, 30);
    for (int i = 0; i < gSolidCount; ++i) {
        gSolid[i].Type = "Design (JSCE)";
        gSolid[i].FlexuralStrain = 0; // every tensile strain gives 0
    }
    addTendon(gBar, gBarCount, 450, 400, 2e5, 345, 0);
    addTendon(gBar, gBarCount, 450, 400, 2e5, 345, 0);
    const typSectionParameter d = sectionRecord(false);
    const double yg = (150000.0 * 250 + 2e5 / 3e4 * 800 * 450) / (150000 + 2e5 / 3e4 * 800);
    ASSERT_NEAR(d.yg, 256.867, 1e-3);
    ASSERT_NEAR(d.yg, yg, 1e-9);
    double curvature = 1, depth = -1;
    ASSERT_TRUE(fncSolverStageInitial(d, curvature, depth));
    for (auto stage :
         {fncSolverStagePreTension, fncSolverStagePostTension, fncSolverStageExternal}) {
        curvature = 1;
        ASSERT_TRUE(stage(d, curvature, depth));
        EXPECT_EQ(curvature, 0);
        EXPECT_DOUBLE_EQ(depth, yg);
    }
    EXPECT_EQ(gSolid[0].IntroductionStrain, 0);
    EXPECT_EQ(gBar[0].IntroductionStrain, 0);
    EXPECT_TRUE(ports.messages.shown.empty());
}

// Release of a pre-tensioned tendon on a 300 x 500 elastic section of 50 layers. The
// concrete is lowered by the tendon's area in the layer that holds it, as the section
// model does. Uniform phase: u = Ep Ap e0 / (Ec Ac + Ep Ap) = 5e5 / 4.585e9 = 1.0905e-4,
// reached by the start value P / EA at the first evaluation. Rotation: the
// curvature of a force Ep Ap e0 at eccentricity e on the transformed fibre section,
// phi = -P e / (Ec I).
TEST_F(StageTest, PreTensionReleaseGivesTheTransformedSectionCurvature) {
    const typSectionParameter d = releaseSection();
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

// Every loop of the release allowed one evaluation, each from a poor start (the start
// values from a section record with twice the area and modulus of section, and its
// centroid 50 lower): no loop can converge in its one evaluation, and each finds its
// balance by the search instead, without a failure row or a box. The stage ends at the
// curvature of the test above, on the transformed centroid.
TEST_F(StageTest, LoopsThatCannotConvergeInTheirCountFindTheBalanceBySearch) {
    typSectionParameter d = releaseSection();
    d.A *= 2;
    d.ZPrime *= 2;
    d.yg += 50;
    SolverSettings.ConvergenceIterationMax = 1;
    SolverSettings.TableLog = 1;
    logTable().setRows(logTable().fixedRows());
    double curvature = 0, depth = 0;
    ASSERT_TRUE(fncSolverStageInitial(d, curvature, depth));
    ASSERT_TRUE(fncSolverStagePreTension(d, curvature, depth));
    const Transformed tr = transformed(false);
    const double expectedPhi = -2e5 * 0.005 * 500 * (400 - tr.yg) / (3e4 * tr.I);
    EXPECT_NEAR(curvature, expectedPhi, 1e-4 * std::fabs(expectedPhi));
    EXPECT_NEAR(depth, tr.yg, 1e-3 * 500);
    EXPECT_TRUE(ports.messages.shown.empty());
    const kova::platform::FlexGrid& log = logTable();
    EXPECT_EQ(log.rows(), log.fixedRows()); // no row: nothing failed
}

// Phase N of the release converges in one iteration from its start value: the panel
// "Iteration" reads 1 at every evaluation of that phase.
TEST_F(StageTest, UniformPhaseOfTheReleaseTakesOneIteration) {
    const typSectionParameter d = releaseSection();
    double curvature = 0, depth = 0;
    ASSERT_TRUE(fncSolverStageInitial(d, curvature, depth));
    ports.status.writes.clear();
    ASSERT_TRUE(fncSolverStagePreTension(d, curvature, depth));
    // Every "Iteration" write before the first "Start (MM)" belongs to phase N: one
    // iteration is its three trial evaluations.
    QStringList phaseN;
    for (const auto& [key, text] : ports.status.writes) {
        if (key == "Status" && text == "Start (MM)") break;
        if (key == "Iteration") phaseN << text;
    }
    EXPECT_EQ(phaseN, QStringList({"1", "1", "1"}));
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

// The pauses of the stages. With "MessagesPausePreLoading" on, every stage (the initial
// one too) pauses at the end of phase N and at the end of its moment phase; in single-step
// mode with it off, once, at the end of the moment phase; running with it off, never.
// The pre-loading sound plays at both ends of every stage in every case.
TEST_F(StageTest, PausesAtTheEndsOfThePhases) {
    struct Case {
        const char* name;
        int16_t pausePreLoading;
        platform::JobState state; // the state the run is in, and resumes to
        QStringList pauses;       // per stage
    };
    const Case cases[] = {
        {"pause on", 1, platform::JobRunning, {"End (N)", "End (MN/MM)"}},
        {"pause on, single step", 1, platform::JobSingleStep, {"End (N)", "End (MN/MM)"}},
        {"single step", 0, platform::JobSingleStep, {"End (N), (MN/MM)"}},
        {"running", 0, platform::JobRunning, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const typSectionParameter d = releaseSection();
        SolverSettings.MessagesPausePreLoading = c.pausePreLoading;
        SolverSettings.MessagesPausePreLoadingSound = "ding.wav";
        platform::gJobState = c.state;
        ports.pump.onPump = [&c](int) {
            if (platform::gJobState == platform::JobPaused) platform::gJobState = c.state;
        };
        ports.status.writes.clear();
        ports.sound.played.clear();
        double curvature = 0, depth = 0;
        ASSERT_TRUE(fncSolverStageInitial(d, curvature, depth));
        ASSERT_TRUE(fncSolverStagePreTension(d, curvature, depth));
        ASSERT_TRUE(fncSolverStagePostTension(d, curvature, depth));
        ASSERT_TRUE(fncSolverStageExternal(d, curvature, depth));
        QStringList pauses;
        for (const auto& [key, text] : ports.status.writes)
            if (key == "Status" && text.startsWith("End (")) pauses << text;
        EXPECT_EQ(pauses, c.pauses + c.pauses + c.pauses + c.pauses);
        EXPECT_EQ(ports.sound.played, QStringList(8, "ding.wav"));
        EXPECT_TRUE(ports.messages.shown.empty());
    }
}

// Ending the run at a pause stops the stage at once: at "End (N)" nothing of the stage is
// committed; at "End (MN/MM)" the uniform shortening u of phase N is (the tendon's base
// strain is 0.005 - u, u = P / (Ec A) on the transformed section) and the rotation is not.
TEST_F(StageTest, EndingAtAPauseStopsTheStageBeforeItsCommit) {
    for (int endAt : {1, 2}) {
        SCOPED_TRACE(endAt);
        const typSectionParameter d = releaseSection();
        double curvature = 0, depth = 0;
        ASSERT_TRUE(fncSolverStageInitial(d, curvature, depth));
        SolverSettings.MessagesPausePreLoading = 1;
        int pauses = 0;
        ports.pump.onPump = [&](int) {
            if (platform::gJobState != platform::JobPaused) return;
            platform::gJobState = ++pauses == endAt ? platform::JobEnded : platform::JobRunning;
        };
        EXPECT_FALSE(fncSolverStagePreTension(d, curvature, depth));
        EXPECT_EQ(pauses, endAt);
        const typTendon& t = gPreTendon[0];
        const double u = 2e5 * 0.005 * 500 / (3e4 * transformed(false).A);
        if (endAt == 1) {
            EXPECT_EQ(t.IntroductionStrain, 0.005);
            EXPECT_NEAR(t.StrainTotal, 0.005 - u, 1e-6 * u);
        } else {
            EXPECT_NEAR(t.IntroductionStrain, 0.005 - u, 1e-6 * u);
            EXPECT_LT(t.StrainTotal, t.IntroductionStrain - 0.1 * u); // rotated, not committed
        }
        SolverSettings.MessagesPausePreLoading = 0;
        platform::gJobState = platform::JobRunning;
    }
}

// The three loops of a stage stop with their own message when their Newton step cannot be
// formed (the two offset trials give the same residual), followed by the advice box; the
// stage commits nothing of the loop. The Solids carry no stress (an empty Type), so:
// - phase N: one external force of 1e5 that nothing balances, the residual -1e5 whatever u;
// - loop MN: a bar at the top fibre balances the force after phase N, but a rotation
//   changes the bar's strain by -V at every depth x, so the residual no longer depends
//   on x;
// - loop MM: two externals of +-1e5 at one depth balance each other at every rotation,
//   and the moment residual, the external bending moment, does not depend on V.
TEST_F(StageTest, EachLoopReportsANewtonStepThatCannotBeFormed) {
    struct Case {
        const char* message;
        void (*build)();
    };
    const Case cases[] = {
        {"Can't reach convergence (N).",
         [] {
             gExternal.assign(3, typExternal{});
             gExternalCount = 1;
             gExternal[0] = {};
             gExternal[0].Number = 1;
             gExternal[0].Depth = 400;
             gExternal[0].AxialForce = 1e5;
         }},
        {"Can't reach convergence (MN).",
         [] {
             addTendon(gBar, gBarCount, 0, 100, 2e5, 1e12, 0);
             gExternal.assign(3, typExternal{});
             gExternalCount = 1;
             gExternal[0].Number = 1;
             gExternal[0].Depth = 400;
             gExternal[0].AxialForce = 1e5;
         }},
        {"Can't reach convergence (MM).",
         [] {
             gExternal.assign(4, typExternal{});
             gExternalCount = 2;
             for (int i = 0; i < 2; ++i) {
                 gExternal[i].Number = 1;
                 gExternal[i].Depth = 300;
                 gExternal[i].AxialForce = i == 0 ? 1e5 : -1e5;
             }
             gExternal[0].BendingMoment = 1e7;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        makeElasticRect(300, 500, 10, 3e4, 30);
        const typSectionParameter e = sectionRecord(true);
        for (int i = 0; i < gSolidCount; ++i)
            gSolid[i].Type = ""; // no stress
        c.build();
        double curvature = 0, depth = 0;
        ASSERT_TRUE(fncSolverStageInitial(e, curvature, depth));
        ports.messages.shown.clear();
        const std::vector<double> before = {gSolid[0].IntroductionStrain,
                                            gBarCount ? gBar[0].IntroductionStrain : 0.0};
        EXPECT_FALSE(fncSolverStageExternal(e, curvature, depth));
        const QStringList prompts = ports.messages.prompts();
        ASSERT_EQ(prompts.size(), 2);
        EXPECT_EQ(prompts[0], c.message);
        EXPECT_TRUE(prompts[1].startsWith("Consider modifications of settings"));
        if (QString(c.message).contains("(N)")) {
            // Nothing of phase N committed, though the Solids were shortened by u.
            EXPECT_EQ(gSolid[0].IntroductionStrain, before[0]);
            EXPECT_NE(gSolid[0].StrainTotal, before[0]);
        }
    }
}
