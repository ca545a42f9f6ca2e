// The solver run from the settings file to the end of the loading, and its early ends.
#include "solver/driver.h"

#include "log_fixture.h"
#include "platform/job.h"
#include "platform/scripted.h"
#include "section_fixture.h"
#include "solver/log.h"
#include "solver/scripted_mainwindow.h"
#include "solver/settings.h"
#include "solver/solver_table.h"
#include "util/numtext.h"
#include "util/settings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace kova::model;
using namespace kova::solver;
using namespace kova::testing;
namespace platform = kova::platform;
namespace util = kova::util;

namespace {

struct DriverTest : ::testing::Test {
    QTemporaryDir dir;
    platform::ScopedPorts ports;
    ScriptedMainWindow window;
    void SetUp() override {
        util::setSettingsFolder(dir.path());
        option("ChartConvergenceFunc", "0");
        option("MessagesPauseWatch", "0");
        option("MessagesPauseLiveLoad", "0");
        platform::gJobState = platform::JobRunning;
        logTable().setRows(logTable().fixedRows());
    }
    void TearDown() override {
        util::setSettingsFolder(QString());
        platform::gJobState = platform::JobEdit;
    }
    void option(const char* key, const char* value) { util::fncUtilIniWrite("Option", key, value); }
    // A pre-tensioned elastic rectangle on a 6000 beam.
    void pretensionedBeam() {
        makeElasticRect(300, 500, 50, 3e4, 1e12);
        addTendon(gPreTendon, gPreTendonCount, 400, 500, 2e5, 1e12, 0.005);
        makeBeam(6000, 2000, 20);
        gBeam[0].Top = 0;
        gBeam[0].Bottom = 500;
        layoutSolverTable();
    }
};

} // namespace

// The camber of a pre-tensioned elastic beam: after the stages the whole span carries
// the curvature phi = -P e / (Ec I) of the transformed section; the first loading step
// (curvature 0, no load) reports it at mid-span, with the deflection phi L^2 / 8.
TEST_F(DriverTest, PretensionedBeamCamberAndFullRun) {
    pretensionedBeam();
    option("CurvatureRange1To", "0.000005"); // a short loading up to 10 micro
    option("CurvatureRange2To", "0.000008");
    option("CurvatureRange3To", "0.00001");
    const typSectionParameter d = sectionRecord(false);
    const typSectionParameter e = sectionRecord(true);
    ASSERT_TRUE(fncSolverRun(d, e)) << logMessages().join(" / ").toStdString();
    const Transformed tr = transformed(false);
    const double phi = -2e5 * 0.005 * 500 * (400 - tr.yg) / (3e4 * tr.I);
    auto& g = solverTable();
    const double k0 = util::parseNumber(g.text(3, "Curvature PreLoading")).value();
    EXPECT_NEAR(k0, phi, 1e-4 * std::fabs(phi));
    const double d0 = util::parseNumber(g.text(3, "Displacement PreLoading")).value();
    EXPECT_NEAR(d0, phi * 6000.0 * 6000 / 8, 1e-4 * std::fabs(phi * 6000.0 * 6000 / 8));
    EXPECT_LT(d0, 0); // camber: upward
    EXPECT_EQ(logMessages(), QStringList({"Solver start.", "Curvature reached maximum (10 Micro).",
                                          "Solver end."}));
}

// "Continue anyway ?" answered No in a stage: the run ends after three log rows. The
// release force, 2e5 x 0.005 x 500 = 500 kN, is more than the concrete can carry (fu = 2:
// at most 300 x 500 x 2 = 300 kN, nothing past eu): no uniform shortening balances it, so
// the first phase, allowed one evaluation, fails and no search finds a balance.
TEST_F(DriverTest, NoToContinueAnywayEndsTheRun) {
    pretensionedBeam();
    for (int i = 0; i < gSolidCount; ++i)
        gSolid[i].UltimateStress = 2;
    option("ConvergenceIterationMax", "1");
    const typSectionParameter d = sectionRecord(false);
    ports.messages.answers = {platform::Answer::Ok, platform::Answer::No};
    EXPECT_FALSE(fncSolverRun(d, sectionRecord(true)));
    EXPECT_EQ(logMessages(), QStringList({"Solver start.", "Convergence failed.", "Solver end."}));
    const QStringList prompts = ports.messages.prompts();
    ASSERT_EQ(prompts.size(), 2);
    EXPECT_EQ(prompts[0], "Convergence failed.");
    EXPECT_EQ(prompts[1], "Continue anyway ?");
    EXPECT_EQ(ports.messages.shown[1].defaultButton, 0); // Yes is the default
}

// A material law that cannot be evaluated (an "Elastic" modulus of 0) ends the run with
// one log row naming the object and the reason, then "Solver end.".
TEST_F(DriverTest, CalculationErrorEndsTheRunInOrder) {
    pretensionedBeam();
    gSolid[4].ElasticModulus = 0;
    option("ConvergenceContinueOnFailure", "1"); // no boxes
    EXPECT_FALSE(fncSolverRun(sectionRecord(false), sectionRecord(true)));
    const QStringList log = logMessages();
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(log[0], "Solver start.");
    EXPECT_TRUE(log[1].startsWith("Solid 5")) << log[1].toStdString();
    EXPECT_EQ(log[2], "Solver end.");
}

// A curvature step of 0 in the settings: the run does not start.
TEST_F(DriverTest, RefusedSettingsDoNotStartTheRun) {
    pretensionedBeam();
    option("CurvatureRange2Step", "0");
    EXPECT_FALSE(fncSolverRun(sectionRecord(false), sectionRecord(true)));
    const QStringList log = logMessages();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains("CurvatureRange2Step")) << log[0].toStdString();
}

// The session's first Start refused for its settings: the row says when but has no
// elapsed time, as no run has started. The next run's rows count from its own start, and
// a refusal after that run from that start. Each row is written one second after the
// one before.
TEST_F(DriverTest, ARefusalBeforeTheFirstRunHasNoElapsedTimeWhileARunsRowsKeepTheirs) {
    pretensionedBeam();
    gSolverRunInfo = SolverRunInfo{}; // the program just started
    auto clock = std::make_shared<QDateTime>(QDate(2024, 3, 5), QTime(10, 0, 0), Qt::UTC);
    installLogClock([clock] { return *clock = clock->addSecs(1); });
    option("CurvatureRange1To", "0.000005"); // a short loading up to 10 micro
    option("CurvatureRange2To", "0.000008");
    option("CurvatureRange3To", "0.00001");
    option("CurvatureRange1Step", "0");
    EXPECT_FALSE(fncSolverRun(sectionRecord(false), sectionRecord(true)));
    option("CurvatureRange1Step", "0.00000005");
    EXPECT_TRUE(fncSolverRun(sectionRecord(false), sectionRecord(true)));
    option("CurvatureRange1Step", "0");
    EXPECT_FALSE(fncSolverRun(sectionRecord(false), sectionRecord(true)));
    installLogClock({});
    gSolverRunInfo = SolverRunInfo{};

    const QString refused =
        "Invalid setting \"CurvatureRange1Step\" = 0: a curvature step must be above 0.";
    EXPECT_EQ(logMessages(), QStringList({refused, "Solver start.",
                                          "Curvature reached maximum (10 Micro).",
                                          "Solver end.", refused}));
    QStringList time, elapsed; // oldest first
    auto& g = logTable();
    for (int r = g.rows() - 1; r >= g.fixedRows(); --r) {
        time << g.text(r, "Time");
        elapsed << g.text(r, "Elapsed Time");
    }
    EXPECT_EQ(time, QStringList({"10:00:01", "10:00:02", "10:00:03", "10:00:04", "10:00:05"}));
    EXPECT_EQ(elapsed, QStringList({"", "00:00:00", "00:00:01", "00:00:02", "00:00:03"}));
}
