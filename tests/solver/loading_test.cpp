// The curvature-controlled loading on elastic sections, against closed forms.
#include "solver/loading.h"

#include "log_fixture.h"
#include "platform/job.h"
#include "platform/scripted.h"
#include "section_fixture.h"
#include "solver/log.h"
#include "solver/scripted_mainwindow.h"
#include "solver/settings.h"
#include "solver/solver_table.h"
#include "solver/textfile.h"
#include "util/numtext.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kova::model;
using namespace kova::solver;
using namespace kova::testing;
namespace platform = kova::platform;

namespace {

struct LoadingTest : ::testing::Test {
    platform::ScopedPorts ports;
    ScriptedMainWindow window;
    void SetUp() override {
        SolverSettings = SolverSettingsRecord{};
        SolverSettings.ChartConvergenceFunc = 0;
        SolverSettings.TableLog = 1;
        SolverSettings.MessagesPauseWatch = 0;
        SolverSettings.MessagesPauseLiveLoad = 0;
        platform::gJobState = platform::JobRunning;
        logTable().setRows(logTable().fixedRows());
    }
    void TearDown() override { platform::gJobState = platform::JobEdit; }
    // A simply supported beam of 6000 with no self weight, and the Solver table laid out.
    void beamAndTable() {
        const double top = gBeam[0].Top, bottom = gBeam[0].Bottom;
        makeBeam(6000, 2000, 20);
        gBeam[0].Top = top;
        gBeam[0].Bottom = bottom;
        layoutSolverTable();
    }
    // An elastic 300 x 500 rectangle of 50 layers with its top layer watched at a strain of
    // 0.05, box "100", steps 0..4 and the pause at a watch strain on.
    void watchedRectangle() {
        makeElasticRect(300, 500, 50, 3e4, 1e12);
        gSolid[0].Output = true;
        gSolid[0].WatchStrain = "0.05";
        beamAndTable();
        window.stepText = "100";
        SolverSettings.CurvatureRange3To = 0.00045; // steps 0..4
        SolverSettings.MessagesPauseWatch = 1;
    }
};

double tableValue(int step, const char* key) {
    auto& g = solverTable();
    return kova::util::parseNumber(g.text(g.fixedRows() + step, key)).value();
}

} // namespace

// 50 elastic layers, 300 x 500, top 0: the neutral axis stays at mid-depth and the
// moment at curvature k is E k b h^3 (1 - 1/n^2) / 12 = 4.685625e6 N mm at k = 5e-8.
TEST_F(LoadingTest, ElasticRectangleMomentCurvature) {
    makeElasticRect(300, 500, 50, 3e4, 1e12);
    beamAndTable();
    window.stepText = "100"; // 1e-4 per step
    EXPECT_TRUE(fncSolverLoading(0, 250));
    // Step box "100": 20 steps would reach 2000 micro; the twentieth is not computed.
    EXPECT_EQ(solverTable().rows(), 3 + 20 + 1);
    EXPECT_EQ(logMessages(),
              QStringList({"Curvature reached maximum (2000 Micro).", "Solver end."}));
    for (int step = 1; step < 20; ++step) {
        const double k = step * 1e-4;
        EXPECT_NEAR(tableValue(step, "Neutral Axis Depth Calc"), 250, 1e-9) << step;
        const double M = 3e4 * k * 300 * 500.0 * 500 * 500 / 12 * (1 - 1.0 / 2500);
        EXPECT_NEAR(tableValue(step, "Moment Total"), M, 1e-9 * M) << step;
        EXPECT_NEAR(tableValue(step, "Curvature Total"), k, 1e-15) << step;
    }
    // Without self weight the first step's moment 0 already starts the live load.
    EXPECT_EQ(solverTable().textMatrix(3, 0), "Live");
}

TEST_F(LoadingTest, FirstAutomaticStepGivesTheClosedFormMoment) {
    makeElasticRect(300, 500, 50, 3e4, 1e12);
    beamAndTable();
    SolverSettings.CurvatureRange3To = 0.11e-6; // stop after curvature 5e-8 and 1e-7
    EXPECT_TRUE(fncSolverLoading(0, 250));
    // The symmetric section balances at mid-depth at once: one pass of three trials per
    // step, at curvatures 0, 5e-8 and 1e-7.
    QStringList iterations;
    for (const auto& [key, text] : ports.status.writes)
        if (key == "Iteration") iterations << text;
    EXPECT_EQ(iterations, QStringList(9, "1"));
    EXPECT_NEAR(tableValue(1, "Moment Total"), 4.685625e6, 1e-6);
    EXPECT_NEAR(tableValue(1, "Neutral Axis Depth Calc"), 250, 1e-9);
    EXPECT_EQ(window.stepFirstEntry, "Range1");
}

// Default ranges on laws that never cut off: the number of steps follows the step rule
// (range 1 while c <= 25e-6, range 2 while c <= 100e-6, range 3 below 2000e-6), counted
// here with the same floating-point additions.
TEST_F(LoadingTest, DefaultRangesRunToTheMaximum) {
    makeElasticRect(300, 500, 10, 3e4, 1e12);
    beamAndTable();
    SolverSettings.TableSolver = 0;
    int expected = 1;
    for (double c = 0;;) {
        c += c <= 25e-6 ? 0.05e-6 : (c <= 100e-6 ? 0.2e-6 : 2e-6);
        if (c >= 2000e-6) break;
        ++expected;
    }
    EXPECT_EQ(expected, 1825);
    EXPECT_TRUE(fncSolverLoading(0, 250));
    // The last log row carries the step count n of the step that was not computed.
    EXPECT_EQ(logTable().text(logTable().fixedRows(), "Curvature Steps"),
              QString::number(expected));
}

// A section left out of balance beyond the tolerance: all three trials of the first step
// give the same residual, so the Newton step cannot be formed.
TEST_F(LoadingTest, UnbalancedStartEndsWithCantReachConvergence) {
    makeElasticRect(300, 500, 10, 3e4, 1e12);
    beamAndTable();
    gSolid[0].IntroductionStrain = 1e-4;
    EXPECT_FALSE(fncSolverLoading(0, 250));
    EXPECT_EQ(logMessages(), QStringList({"Can't reach convergence.", "Solver end."}));
    // The advice box follows the log's own box.
    ASSERT_EQ(ports.messages.shown.size(), 2u);
    EXPECT_TRUE(ports.messages.shown[1].prompt.startsWith("Consider modifications of settings"));
}

// A step that cannot raise the curvature ends the loading with "Improper curvature step."
// and "Solver end.", both carrying the number of steps computed and the last curvature
// reached: a step box that is no number, 0 or below (after the first step, at curvature
// 0), and an automatic step too small to change the curvature: from 1.5 micro, past the
// end of range 1 (1 micro, steps of 0.5), range 2's step of 1e-25 is lost in the sum, so
// steps 0, 0.5, 1 and 1.5 micro are computed and the fifth would repeat the fourth.
TEST_F(LoadingTest, ImproperStepEndsWithTheLastCurvatureReached) {
    struct Case {
        const char* stepBox;
        bool tinyRangeStep;
        int steps;
        double curvature;
    };
    const Case cases[] = {
        {"abc", false, 1, 0},
        {"0", false, 1, 0},
        {"-5", false, 1, 0},
        {"Scheme", true, 4, 1.5e-6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stepBox);
        makeElasticRect(300, 500, 10, 3e4, 1e12);
        beamAndTable();
        logTable().setRows(logTable().fixedRows());
        window.stepText = c.stepBox;
        if (c.tinyRangeStep) {
            SolverSettings.CurvatureRange1To = 1e-6;
            SolverSettings.CurvatureRange1Step = 0.5e-6;
            SolverSettings.CurvatureRange2To = 2e-6;
            SolverSettings.CurvatureRange2Step = 1e-25;
        }
        // A loading that repeats its curvature would never end by itself: end the job
        // after many more pumps than these runs need.
        ports.pump.onPump = [](int call) {
            if (call > 1000) platform::gJobState = platform::JobEnded;
        };
        EXPECT_FALSE(fncSolverLoading(0, 250));
        EXPECT_EQ(logMessages(), QStringList({"Improper curvature step.", "Solver end."}));
        auto& g = logTable();
        for (int r = g.fixedRows(); r < g.rows(); ++r) {
            EXPECT_EQ(g.text(r, "Curvature Steps"), QString::number(c.steps));
            EXPECT_EQ(g.text(r, "Curvature"), kova::util::formatE5(c.curvature));
        }
        EXPECT_EQ(solverTable().rows(), 3 + c.steps + 1);
        SolverSettings = SolverSettingsRecord{};
        SolverSettings.ChartConvergenceFunc = 0;
        SolverSettings.MessagesPauseWatch = 0;
        SolverSettings.MessagesPauseLiveLoad = 0;
        platform::gJobState = platform::JobRunning;
    }
}

// Ending the job while paused after a single step returns false after "Solver end.".
TEST_F(LoadingTest, EndWhilePausedReturnsFalse) {
    makeElasticRect(300, 500, 10, 3e4, 1e12);
    beamAndTable();
    platform::gJobState = platform::JobSingleStep;
    ports.pump.onPump = [](int) {
        if (platform::gJobState == platform::JobPaused) platform::gJobState = platform::JobEnded;
    };
    EXPECT_FALSE(fncSolverLoading(0, 250));
    EXPECT_EQ(logMessages(), QStringList({"Solver end."}));
    EXPECT_EQ(ports.status.text("Status"), "Pause");
}

// The solver text file line: the 18 values then each output object's strain, each
// followed by a tab, ended by CR LF.
TEST_F(LoadingTest, SolverTextFileLines) {
    makeElasticRect(300, 500, 2, 3e4, 1e12);
    gSolid[0].Output = true;
    beamAndTable();
    SolverSettings.FileSolver = 1;
    SolverSettings.CurvatureRange3To = 0.06e-6; // one step at 0, one at 5e-8
    QTemporaryDir dir;
    ASSERT_TRUE(solverTextFile().open(dir.filePath("beam.inp.txt"), nullptr));
    EXPECT_TRUE(fncSolverLoading(0, 250));
    solverTextFile().close();
    QFile f(dir.filePath("beam.inp.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    ASSERT_EQ(lines.size(), 3); // two lines and the empty rest after the last LF
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(lines[i].endsWith("\t\r")) << i;
        EXPECT_EQ(lines[i].count('\t'), 19) << i;
    }
    // Step 2 (curvature 5e-8, neutral axis at 250): the upper layer (depth 125, 300 x 250)
    // has strain -(125 - 250) * 5e-8 = 6.25e-6 and force 3e4 * 6.25e-6 * 75000 = 14062.5,
    // the compression force. Values in the general 15-digit form.
    const QList<QByteArray> v = lines[1].split('\t');
    EXPECT_EQ(v[11], "5E-08");    // curvature total at mid-span
    EXPECT_EQ(v[14], "250");      // neutral axis depth below the top
    EXPECT_EQ(v[17], "14062.5");  // compression force
    EXPECT_EQ(v[18], "6.25E-06"); // the output Solid's strain
}

// Watch strain: the top layer (depth 5) of the elastic rectangle has the strain
// (250 - 5) * k = 0.0245 n at step n of box "100"; a watch strain of 0.05 is crossed
// between steps 2 and 3, so the row of step 3 is marked "Watch", with its sound and,
// with the pause on, a pause that "Start" resumes.
TEST_F(LoadingTest, WatchStrainMarksPlaysAndPauses) {
    watchedRectangle();
    SolverSettings.MessagesPauseWatchSound = "watch.wav";
    SolverSettings.MessagesPauseLiveLoadSound = "live.wav";
    ports.pump.onPump = [](int) {
        if (platform::gJobState == platform::JobPaused) platform::gJobState = platform::JobRunning;
    };
    EXPECT_TRUE(fncSolverLoading(0, 250));
    auto& g = solverTable();
    EXPECT_EQ(g.textMatrix(3, 0), "Live"); // no self weight: the live load starts at once
    EXPECT_EQ(g.textMatrix(4, 0), "2");
    EXPECT_EQ(g.textMatrix(5, 0), "3");
    EXPECT_EQ(g.textMatrix(6, 0), "Watch");
    EXPECT_EQ(g.textMatrix(7, 0), "5");
    EXPECT_TRUE(g.cellBold(6, g.colIndex("Solid Strain 1")));
    EXPECT_EQ(ports.sound.played.count("watch.wav"), 1);
    EXPECT_EQ(ports.sound.played.count("live.wav"), 1);
    int watchPauses = 0;
    for (const auto& [key, text] : ports.status.writes)
        if (key == "Status" && text == "Watch") ++watchPauses;
    EXPECT_EQ(watchPauses, 1);
    EXPECT_EQ(ports.status.text("Status"), "Start");
}

// The Solver table's view learns of each step's row as one change of the model (redraw is
// off while the row is written), and sees the marked row while the run waits at the watch
// pause. The run of the test above: 5 steps on table rows 3 to 7, the pause on row 6.
TEST_F(LoadingTest, EachStepReachesTheViewAsOneChangeAndThePauseShowsIt) {
    watchedRectangle();
    auto& g = solverTable();
    int changes = 0, lastChangedRow = -1;
    // The connection ends with the test: the table outlives it, the counters do not.
    QObject counting;
    QObject::connect(&g, &QAbstractItemModel::dataChanged, &counting,
                     [&](const QModelIndex&, const QModelIndex& bottom) {
                         ++changes;
                         lastChangedRow = bottom.row();
                     });
    bool redrawAtPause = false;
    int changesAtPause = -1, rowShownAtPause = -1;
    ports.pump.onPump = [&](int) {
        if (platform::gJobState != platform::JobPaused) return;
        redrawAtPause = g.redraw();
        changesAtPause = changes;
        rowShownAtPause = lastChangedRow;
        platform::gJobState = platform::JobRunning;
    };
    EXPECT_TRUE(fncSolverLoading(0, 250));
    EXPECT_TRUE(redrawAtPause);
    EXPECT_EQ(changesAtPause, 4); // rows 3 to 5, and row 6 up to its mark
    EXPECT_EQ(rowShownAtPause, 6);
    EXPECT_EQ(g.textMatrix(6, 0), "Watch");
    EXPECT_EQ(changes, 6); // and the rest of row 6, and row 7
    EXPECT_TRUE(g.redraw());
}

// "Load Total": the live load (the sum of the point loads) plus the dead load per unit
// length over the whole span. With w = 2 N/mm on L = 6000: Md = w L^2 / 8 = 9e6, the
// dead load 2 N/mm once the moment reaches Md, and Live = 2 (M - Md) / a, a = 2000.
TEST_F(LoadingTest, LoadTotalIsTheWholeLoadOnTheBeam) {
    makeElasticRect(300, 500, 50, 3e4, 1e12);
    beamAndTable();
    gBeam[0].SelfWeight = 2;
    window.stepText = "1";
    SolverSettings.CurvatureRange3To = 0.0000025; // steps 0, 1e-6, 2e-6
    EXPECT_TRUE(fncSolverLoading(0, 250));
    auto& g = solverTable();
    EXPECT_EQ(g.textMatrix(3, 0), "1"); // moment 0: dead load only, not yet all on
    EXPECT_EQ(g.textMatrix(4, 0), "Live");
    const double M = tableValue(1, "Moment Total");
    EXPECT_NEAR(tableValue(1, "Moment Dead"), 9e6, 1e-6);
    EXPECT_NEAR(tableValue(1, "Load Dead"), 2, 1e-12);
    EXPECT_NEAR(tableValue(1, "Load Live"), 2 * (M - 9e6) / 2000, 1e-9 * M);
    EXPECT_NEAR(tableValue(1, "Load Total"), 2 * (M - 9e6) / 2000 + 2 * 6000, 1e-9 * M);
    EXPECT_EQ(ports.status.text("Calculation"), "Loading (Dead + Live)");
}

// The watch test follows the direction of travel: a strain reaching W counts on the step
// that reaches it (equal to the current strain), not on the step that leaves it (equal to
// the previous strain), rising or falling.
TEST(WatchStrain, ReachedInTheDirectionOfTravel) {
    struct Case {
        const char* name;
        double previous, current, watch;
        bool reached;
    };
    const Case cases[] = {
        {"rising across", 0.001, 0.003, 0.002, true},
        {"rising to it", 0.001, 0.002, 0.002, true},
        {"rising from it", 0.002, 0.003, 0.002, false},
        {"rising below it", 0.001, 0.0015, 0.002, false},
        {"falling across", 0.003, 0.001, 0.002, true},
        {"falling to it", 0.003, 0.002, 0.002, true},
        {"falling from it (turning back)", 0.002, 0.001, 0.002, false},
        {"falling above it", 0.003, 0.0025, 0.002, false},
        {"staying on it", 0.002, 0.002, 0.002, false},
        {"negative, falling across", -0.001, -0.003, -0.002, true},
        {"negative, rising to it", -0.003, -0.002, -0.002, true},
        {"watch 0 from 0, rising", 0, 1e-5, 0, false},
        {"watch 0 from 0, falling", 0, -1e-5, 0, false},
        {"watch 0 reached from below", -1e-5, 0, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(watchStrainReached(c.previous, c.current, c.watch), c.reached) << c.name;
}

// The loading's ends other than the maximum, on the elastic rectangle 300 x 500 of 10
// layers whose "Elastic" law gives no stress beyond eu = fu / E:
// - fu = 1 (eu = 3.3e-5): at curvature 1e-4 every layer (|d - 250| >= 25, strain >= 2.5e-3)
//   is past eu, so the second step converges with C = T = 0 and ends the loading; the
//   first step (curvature 0, C = 0 too) goes on.
// - the same with a bar at depth 450 that stays elastic: T > 0 with C = 0 cannot converge;
//   with one evaluation allowed and failures let go on, every step is accepted as it
//   stands (the depth not moved, 250) and the zero compression does not end the loading.
TEST_F(LoadingTest, NoForceLeftEndsTheLoadingUnlessTheStepWasAccepted) {
    makeElasticRect(300, 500, 10, 3e4, 1);
    beamAndTable();
    window.stepText = "100";
    EXPECT_FALSE(fncSolverLoading(0, 250));
    EXPECT_EQ(logMessages(),
              QStringList({"Compression force = tension force = 0.", "Solver end."}));
    EXPECT_EQ(solverTable().rows(), 3 + 1 + 1); // the first step's row only
    EXPECT_EQ(logTable().text(logTable().fixedRows(), "Curvature Steps"), "1");
    EXPECT_EQ(logTable().text(logTable().fixedRows(), "Curvature"), "1.00000E-04");
    EXPECT_EQ(ports.messages.prompts(), QStringList({"Compression force = tension force = 0."}));

    makeElasticRect(300, 500, 10, 3e4, 1);
    addTendon(gBar, gBarCount, 450, 400, 2e5, 1e12, 0);
    beamAndTable();
    logTable().setRows(logTable().fixedRows());
    ports.messages.shown.clear();
    SolverSettings.ConvergenceIterationMax = 1;
    SolverSettings.ConvergenceContinueOnFailure = 1;
    SolverSettings.CurvatureRange3To = 0.00025; // steps at 0, 1e-4 and 2e-4
    EXPECT_TRUE(fncSolverLoading(0, 250));
    EXPECT_EQ(logMessages(),
              QStringList({"Convergence failed.", "Convergence failed.",
                           "Curvature reached maximum (250 Micro).", "Solver end."}));
    EXPECT_TRUE(ports.messages.shown.empty()); // failures are let go on without boxes
    for (int step = 1; step <= 2; ++step) {
        EXPECT_EQ(tableValue(step, "Neutral Axis Depth Calc"), 250) << step;
        EXPECT_EQ(tableValue(step, "Compression Force"), 0) << step;
    }
}

// A section whose force is gone but for round-off. The 10 layers of the elastic rectangle
// 300 x 500 (fu = 1, eu = 3.3e-5) start with the strains 1e-5 (250 - d) / 225, +-1e-5 at
// the outer layers: at curvature 0 the top five carry C = 3e4 x 15000 x 1e-5 / 225 x
// (225 + 175 + 125 + 75 + 25) = 12500 N, the bottom five as much in tension. At 1e-4 every
// layer is past eu (|d - x| >= 25 gives 2.5e-3 beyond the start strains), so all the
// section holds is what two Externals give: an axial force -a (compression, in C) and +b
// (tension, in T). Against the run's largest compression, 12500 N, a force below
// 1e-12 x 12500 = 1.25e-8 N is negligible. One pass per step, failures asked about (and
// answered Yes, the default button): where the forces have vanished the loading ends
// after its first step; where they have not, they are what the section carries and the
// loading goes on to the maximum. A one-sided force is balanced only where a layer lies
// within 0.33 mm of the neutral axis (inside eu): a step either finds such a balance (the
// layer's compression equals the tension) or fails to converge and is let go on with no
// compression.
TEST_F(LoadingTest, ForcesVanishedButForRoundOffEndTheLoading) {
    const QStringList vanished = {"Compression force = tension force = 0.", "Solver end."};
    const QString fail = "Convergence failed.", ask = "Continue anyway ?";
    const QString maximum = "Curvature reached maximum (350 Micro).";
    struct Case {
        const char* name;
        double a, b; // the Externals' compression and tension
        QStringList log;
        QStringList boxes;
    };
    const Case cases[] = {
        {"round-off both ways", 5e-9, 5e-9, vanished, {vanished[0]}},
        {"round-off tension alone", 0, 5e-9, vanished, {vanished[0]}},
        {"round-off compression alone", 5e-9, 0, vanished, {vanished[0]}},
        {"small forces both ways", 5e-8, 5e-8, {maximum, "Solver end."}, {maximum}},
        {"small tension alone", 0, 5e-8, {maximum, "Solver end."}, {maximum}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeElasticRect(300, 500, 10, 3e4, 1);
        for (int i = 0; i < gSolidCount; ++i)
            gSolid[i].IntroductionStrain = 1e-5 * (250 - gSolid[i].Depth) / 225;
        gExternal.assign(4, typExternal{});
        gExternalCount = 2;
        for (int i = 0; i < 2; ++i) {
            gExternal[i].Use = true;
            gExternal[i].Number = 1;
            gExternal[i].Depth = 250;
        }
        gExternal[0].AxialForce = -c.a;
        gExternal[1].AxialForce = c.b;
        beamAndTable();
        logTable().setRows(logTable().fixedRows());
        ports.messages.shown.clear();
        window.stepText = "100";
        SolverSettings.CurvatureRange3To = 0.00035; // steps at 0, 1e-4, 2e-4 and 3e-4
        SolverSettings.ConvergenceIterationMax = 1;
        EXPECT_EQ(fncSolverLoading(0, 250), c.log.contains(maximum));
        if (c.a == 0 && c.log != vanished) {
            // Steps 1 to 3: balanced, or failed and let go on, one failure row each.
            int failed = 0;
            for (int step = 1; step <= 3; ++step) {
                const double C = tableValue(step, "Compression Force");
                if (C == 0)
                    ++failed;
                else
                    EXPECT_NEAR(C, c.b, c.b * SolverSettings.PrecisionFactor) << step;
            }
            QStringList log, boxes;
            for (int i = 0; i < failed; ++i) {
                log << fail;
                boxes << fail << ask;
            }
            EXPECT_EQ(logMessages(), log + c.log);
            EXPECT_EQ(ports.messages.prompts(), boxes + c.boxes);
        } else {
            EXPECT_EQ(logMessages(), c.log);
            EXPECT_EQ(ports.messages.prompts(), c.boxes);
        }
        // The first step's compression: 12500 N and the compression External's share.
        EXPECT_NEAR(tableValue(0, "Compression Force"), 12500 + c.a, 1e-9);
        if (c.log == vanished) {
            EXPECT_EQ(solverTable().rows(), 3 + 1 + 1); // the first step's row only
            EXPECT_EQ(logTable().text(logTable().fixedRows(), "Curvature Steps"), "1");
            EXPECT_EQ(logTable().text(logTable().fixedRows(), "Curvature"), "1.00000E-04");
        }
    }
}

// The panel "Moment-Total Max." keeps the largest total moment so far. Layers past eu =
// 0.03 carry nothing, so the moment of the 50-layer rectangle (t = 10) falls after the
// first step: M = E k b t sum over the carrying layers of (d - 250)^2 with
// - k = 1e-4: all 50 layers, E k b h^3 / 12 (1 - 1/50^2) = 9.37125e9;
// - k = 2e-4: |d - 250| <= 150, 2 sum_{j<15} (10 j + 5)^2 = 224750, M = 4.0455e9;
// - k = 3e-4: |d - 250| <= 100, 2 sum_{j<10} (10 j + 5)^2 = 66500, M = 1.7955e9.
TEST_F(LoadingTest, MomentTotalMaxKeepsTheLargestMoment) {
    makeElasticRect(300, 500, 50, 3e4, 900); // eu = 900 / 3e4 = 0.03
    beamAndTable();
    window.stepText = "100";
    SolverSettings.CurvatureRange3To = 0.00035; // steps at 0, 1e-4, 2e-4 and 3e-4
    EXPECT_TRUE(fncSolverLoading(0, 250));
    EXPECT_NEAR(tableValue(1, "Moment Total"), 9.37125e9, 1e-9 * 9.37125e9);
    EXPECT_NEAR(tableValue(2, "Moment Total"), 4.0455e9, 1e-9 * 4.0455e9);
    EXPECT_NEAR(tableValue(3, "Moment Total"), 1.7955e9, 1e-9 * 1.7955e9);
    QStringList shown;
    for (const auto& [key, text] : ports.status.writes)
        if (key == "Moment-Total Max.") shown << text;
    EXPECT_EQ(shown, QStringList({"0.00000E+00", "9.37125E+09"}));
    EXPECT_EQ(ports.status.text("Moment-Total Max."), "9.37125E+09");
}

// With "TableSolver" off there is no Solver table row, so no watch check, no live-load
// mark or pause, and the previous strains are not renewed.
TEST_F(LoadingTest, WithoutTheSolverTableNothingIsWatched) {
    makeElasticRect(300, 500, 50, 3e4, 1e12);
    gSolid[0].Output = true;
    gSolid[0].WatchStrain = "0.05"; // crossed between steps 2 and 3, as above
    gSolid[0].StrainPrevious = 0.125;
    beamAndTable();
    const int rows = solverTable().rows();
    window.stepText = "100";
    SolverSettings.TableSolver = 0;
    SolverSettings.CurvatureRange3To = 0.00045;
    SolverSettings.MessagesPauseWatch = 1;
    SolverSettings.MessagesPauseLiveLoad = 1;
    SolverSettings.MessagesPauseWatchSound = "watch.wav";
    SolverSettings.MessagesPauseLiveLoadSound = "live.wav";
    EXPECT_TRUE(fncSolverLoading(0, 250));
    EXPECT_EQ(solverTable().rows(), rows);
    EXPECT_EQ(ports.sound.played.count("watch.wav"), 0);
    EXPECT_EQ(ports.sound.played.count("live.wav"), 0);
    for (const auto& [key, text] : ports.status.writes)
        EXPECT_TRUE(key != "Status" || (text != "Watch" && text != "Live")) << text.toStdString();
    EXPECT_EQ(gSolid[0].StrainPrevious, 0.125);
    EXPECT_NEAR(gSolid[0].StrainTotal, 245 * 4e-4, 1e-12); // the last step was computed
}

// A step the Newton iteration cannot finish, with a balance next to where it started:
// the search finds it and the step converges there, with no failure row and no box. The
// elastic rectangle 300 x 500 of 50 layers (eu = 900 / 3e4 = 0.03) balances at mid-depth
// at every curvature; at curvature 1e-4 its moment is E k b h^3 / 12 (1 - 1/50^2) =
// 9.37125e9 (no layer past eu). The loading starts
// - at depth 100 with one pass allowed: the count reaches its limit at step 1;
// - at depth 5000, where every layer is past eu: the step converges with no force at all;
// - at depth 5000, the layers pre-compressed to 1e-3 against an External's tension of
//   E A 1e-3 = 4.5e6 N at depth 250 (balanced at curvature 0): the residual is -4.5e6 at
//   every trial, so the Newton step can't be formed. The uniform strain adds no moment
//   about mid-depth, nor does the External there.
// The search's balance meets the tolerance Min(C, T) x 1e-3 of the step: |x - 250| <=
// 1e-3 C / (E k A) = 0.0625 mm at 1e-4 (C = E k b h^2 / 8).
TEST_F(LoadingTest, AStepThatWouldFailConvergesAtTheBalanceTheSearchFinds) {
    struct Case {
        const char* name;
        double start;
        int iterationMax;
        bool prestressed;
    };
    const Case cases[] = {
        {"count at its limit", 100, 1, false},
        {"converged with nothing left", 5000, 20, false},
        {"step can't be formed", 5000, 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeElasticRect(300, 500, 50, 3e4, 900);
        if (c.prestressed) {
            for (int i = 0; i < gSolidCount; ++i)
                gSolid[i].IntroductionStrain = 1e-3;
            gExternal.assign(3, typExternal{});
            gExternalCount = 1;
            gExternal[0].Use = true;
            gExternal[0].Number = 1;
            gExternal[0].Depth = 250;
            gExternal[0].AxialForce = 4.5e6;
        }
        beamAndTable();
        logTable().setRows(logTable().fixedRows());
        ports.messages.shown.clear();
        window.stepText = "100";
        SolverSettings.CurvatureRange3To = 0.00015; // steps at 0 and 1e-4
        SolverSettings.ConvergenceIterationMax = c.iterationMax;
        EXPECT_TRUE(fncSolverLoading(0, c.start));
        EXPECT_EQ(logMessages(),
                  QStringList({"Curvature reached maximum (150 Micro).", "Solver end."}));
        EXPECT_EQ(ports.messages.prompts(), QStringList({"Curvature reached maximum (150 Micro)."}));
        EXPECT_NEAR(tableValue(1, "Neutral Axis Depth Calc"), 250, 0.0625);
        EXPECT_NEAR(tableValue(1, "Moment Total"), 9.37125e9, 1e-6 * 9.37125e9);
        // The panels show the balance's residual within its tolerance.
        EXPECT_LE(kova::util::parseNumber(ports.status.text("Diff1")).value(),
                  kova::util::parseNumber(ports.status.text("Diff2")).value());
    }
}
