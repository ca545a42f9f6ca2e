// The solver's options: defaults of a settings file without section "Option", the key of
// every field, the two factors, on/off switches, and the refusal of settings that would
// make a run endless or meaningless.
#include "frame/document.h"
#include "solver/settings.h"
#include "util/settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include <variant>

using namespace kova::solver;
namespace app = kova::app;
namespace util = kova::util;

namespace {

using S = SolverSettingsRecord;
using Field = std::variant<double S::*, int16_t S::*, QString S::*>;

// Each test gets an empty temporary folder as the settings folder and a fixed media path. Settings
// files therefore come only from `writeIni`, and the default sound paths are predictable.
struct SettingsFixture : ::testing::Test {
    QTemporaryDir dir;
    void SetUp() override {
        // An `ASSERT` in `SetUp` ends the test before its body runs, so no test reads settings
        // from a folder that could not be made.
        ASSERT_TRUE(dir.isValid());
        util::setSettingsFolder(dir.path());
        // `kDefaults` expects the sound defaults under this folder, e.g. "/media/sounds/ding.wav".
        app::gMediaPath = "/media/sounds";
    }
    void TearDown() override {
        util::setSettingsFolder(QString());
        app::gMediaPath.clear();
        // `SolverSettings` is one global record, so resetting it keeps loaded or scrambled values
        // from reaching the next test.
        SolverSettings = SolverSettingsRecord{};
    }
    void writeIni(const QByteArray& text) {
        QFile f(dir.filePath("Kova.ini"));
        // `Truncate` lets a second `writeIni` in one test replace the text rather than add to it,
        // as the factor and change tests need.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    // Every field set to a value no read gives, so a field the load forgets shows up.
    static void scramble() {
        S& s = SolverSettings;
        // The three lists must name every field of the record; a field left out would keep its
        // reset value, and a load that forgot it would still pass.
        for (double* d : {&s.CurvatureRange1From, &s.CurvatureRange1To, &s.CurvatureRange1Step,
                          &s.CurvatureRange2From, &s.CurvatureRange2To, &s.CurvatureRange2Step,
                          &s.CurvatureRange3From, &s.CurvatureRange3To, &s.CurvatureRange3Step,
                          &s.DiffWidthFactor, &s.PrecisionFactor})
            *d = -777;
        for (int16_t* i : {&s.ConvergenceIterationMax,
                           &s.ConvergenceContinueOnFailure,
                           &s.ChartMomentCurvature,
                           &s.ChartLoadDisplacement,
                           &s.ChartStressTotal,
                           &s.ChartStressLoading,
                           &s.ChartStrainTotal,
                           &s.ChartStrainLoading,
                           &s.ChartForceTotal,
                           &s.ChartForceLoading,
                           &s.ChartMoment,
                           &s.ChartCurvature,
                           &s.ChartDisplacement,
                           &s.ChartLoad,
                           &s.ChartConvergenceFunc,
                           &s.FileSolver,
                           &s.TableSolver,
                           &s.TableSection,
                           &s.TableSolid,
                           &s.TableBar,
                           &s.TablePreTendon,
                           &s.TablePosTendon,
                           &s.TableExternal,
                           &s.TableLog,
                           &s.MessagesSoundConvergence,
                           &s.MessagesPausePreLoading,
                           &s.MessagesPauseWatch,
                           &s.MessagesPauseLiveLoad,
                           &s.WindowStateMinimizeStart,
                           &s.WindowStateRestorePause,
                           &s.WindowStateFocusPause})
            *i = -777;
        for (QString* t : {&s.MessagesSoundConvergenceSound, &s.MessagesPausePreLoadingSound,
                           &s.MessagesPauseWatchSound, &s.MessagesPauseLiveLoadSound})
            *t = "scrambled";
    }
};

// Ties a key in `[Option]` to the field it fills (names may differ: "ConvergenceDiffWidth" fills
// `DiffWidthFactor`) and the value expected there. The alternative of `value` must match that of
// `field`: double for double, int for `int16_t`, text for `QString`, or `std::get` in
// `expectField` throws.
struct Expected {
    const char* key;
    Field field;
    std::variant<double, int, const char*> value;
};

// The defaults of the options table, written out from it (curvatures in units of 1e-6).
const Expected kDefaults[] = {
    {"CurvatureRange1From", &S::CurvatureRange1From, 0.0},
    {"CurvatureRange1To", &S::CurvatureRange1To, 25e-6},
    {"CurvatureRange1Step", &S::CurvatureRange1Step, 0.05e-6},
    {"CurvatureRange2From", &S::CurvatureRange2From, 25e-6},
    {"CurvatureRange2To", &S::CurvatureRange2To, 100e-6},
    {"CurvatureRange2Step", &S::CurvatureRange2Step, 0.2e-6},
    {"CurvatureRange3From", &S::CurvatureRange3From, 100e-6},
    {"CurvatureRange3To", &S::CurvatureRange3To, 2000e-6},
    {"CurvatureRange3Step", &S::CurvatureRange3Step, 2e-6},
    {"ConvergenceIterationMax", &S::ConvergenceIterationMax, 20},
    {"ConvergenceDiffWidth", &S::DiffWidthFactor, 1e-9},
    {"ConvergencePrecision", &S::PrecisionFactor, 1e-3},
    {"ConvergenceContinueOnFailure", &S::ConvergenceContinueOnFailure, 0},
    {"ChartMomentCurvature", &S::ChartMomentCurvature, 1},
    {"ChartLoadDisplacement", &S::ChartLoadDisplacement, 1},
    {"ChartStressTotal", &S::ChartStressTotal, 1},
    {"ChartStressLoading", &S::ChartStressLoading, 1},
    {"ChartStrainTotal", &S::ChartStrainTotal, 1},
    {"ChartStrainLoading", &S::ChartStrainLoading, 1},
    {"ChartForceTotal", &S::ChartForceTotal, 1},
    {"ChartForceLoading", &S::ChartForceLoading, 1},
    {"ChartMoment", &S::ChartMoment, 1},
    {"ChartCurvature", &S::ChartCurvature, 1},
    {"ChartDisplacement", &S::ChartDisplacement, 1},
    {"ChartLoad", &S::ChartLoad, 1},
    {"ChartConvergenceFunc", &S::ChartConvergenceFunc, 1},
    {"FileSolver", &S::FileSolver, 0},
    {"TableSolver", &S::TableSolver, 1},
    {"TableSection", &S::TableSection, 1},
    {"TableSolid", &S::TableSolid, 1},
    {"TableBar", &S::TableBar, 1},
    {"TablePreTendon", &S::TablePreTendon, 1},
    {"TablePosTendon", &S::TablePosTendon, 1},
    {"TableExternal", &S::TableExternal, 1},
    {"TableLog", &S::TableLog, 1},
    {"MessagesSoundConvergence", &S::MessagesSoundConvergence, 1},
    {"MessagesPausePreLoading", &S::MessagesPausePreLoading, 0},
    {"MessagesPauseWatch", &S::MessagesPauseWatch, 1},
    {"MessagesPauseLiveLoad", &S::MessagesPauseLiveLoad, 1},
    {"MessagesSoundConvergenceSound", &S::MessagesSoundConvergenceSound, "/media/sounds/start.wav"},
    {"MessagesPausePreLoadingSound", &S::MessagesPausePreLoadingSound, "/media/sounds/ding.wav"},
    {"MessagesPauseWatchSound", &S::MessagesPauseWatchSound, "/media/sounds/ding.wav"},
    {"MessagesPauseLiveLoadSound", &S::MessagesPauseLiveLoadSound, "/media/sounds/ding.wav"},
    {"WindowStateMinimizeStart", &S::WindowStateMinimizeStart, 0},
    {"WindowStateRestorePause", &S::WindowStateRestorePause, 1},
    {"WindowStateFocusPause", &S::WindowStateFocusPause, 1},
};

void expectField(const Expected& e) {
    // A failed expectation then names the key it was checking.
    SCOPED_TRACE(e.key);
    const S& s = SolverSettings;
    if (auto d = std::get_if<double S::*>(&e.field)) {
        // `EXPECT_DOUBLE_EQ` allows a few units in the last place, since "3E-06" read from text
        // and 3 * 1e-6 need not be equal bit for bit.
        EXPECT_DOUBLE_EQ(s.**d, std::get<double>(e.value));
    } else if (auto i = std::get_if<int16_t S::*>(&e.field)) {
        // The `int16_t` field is widened to int before the comparison, so -777 or 110 compare
        // exactly.
        EXPECT_EQ(s.**i, std::get<int>(e.value));
    } else {
        EXPECT_EQ(s.*std::get<QString S::*>(e.field), QString(std::get<const char*>(e.value)));
    }
}

// The keys below sit under other sections and must be ignored. Read from `[Form]`,
// "ConvergencePrecision=7" would make `PrecisionFactor` 1e-7 instead of 1e-3.
TEST_F(SettingsFixture, WithoutSectionOptionEveryFieldTakesItsDefault) {
    writeIni("[Chart]\nChartLoad=0\nTableLog=0\n[Form]\nConvergencePrecision=7\n");
    // The scramble makes the load write every default itself, rather than leave the values of the
    // record's reset in place.
    scramble();
    fncSolverLoadSettings();
    for (const Expected& e : kDefaults)
        expectField(e);
    // No settings file at all gives the same.
    QFile::remove(dir.filePath("Kova.ini"));
    scramble();
    fncSolverLoadSettings();
    for (const Expected& e : kDefaults)
        expectField(e);
}

TEST_F(SettingsFixture, EveryFieldIsReadFromItsOwnKey) {
    // A distinct value per key: a field read from a neighbour's key shows up.
    QByteArray ini = "[Option]\n";
    std::vector<Expected> expected;
    // `n` counts every entry, the skipped ones too, so each key gets its own value.
    // `CurvatureRange1From`, first, gets "1E-06"; `ConvergenceIterationMax`, tenth, gets 110.
    int n = 0;
    for (const Expected& e : kDefaults) {
        ++n;
        const QByteArray key(e.key);
        // These two keys hold an exponent rather than the factor itself, so they are checked in
        // the next test.
        if (key == "ConvergenceDiffWidth" || key == "ConvergencePrecision") continue;
        if (std::holds_alternative<double S::*>(e.field)) {
            ini += key + "=" + QByteArray::number(n) + "E-06\n";
            expected.push_back({e.key, e.field, n * 1e-6});
        } else if (std::holds_alternative<int16_t S::*>(e.field)) {
            ini += key + "=" + QByteArray::number(100 + n) + "\n";
            expected.push_back({e.key, e.field, 100 + n});
        } else {
            ini += key + "=/sounds/" + key + ".wav\n";
            // A text entry stores the key, not the path, and the path is rebuilt from it below.
            expected.push_back({e.key, e.field, e.key});
        }
    }
    writeIni(ini);
    scramble();
    fncSolverLoadSettings();
    for (const Expected& e : expected) {
        // Text entries hold the key rather than the expected value, so they cannot go through
        // `expectField`.
        if (auto t = std::get_if<const char*>(&e.value)) {
            EXPECT_EQ(SolverSettings.*std::get<QString S::*>(e.field),
                      QString("/sounds/") + *t + ".wav");
        } else {
            expectField(e);
        }
    }
}

// Each case sets both keys, so every load overwrites both factors and the cases need no scramble
// between them.
TEST_F(SettingsFixture, FactorsAreTenToTheMinusKeyAndOnlyOneSwitchesOn) {
    struct Case {
        const char* ini;
        double diffWidth;
        double precision;
    };
    // 10^-n by hand.
    const Case cases[] = {
        {"ConvergencePrecision=5\nConvergenceDiffWidth=6\n", 0.000001, 0.00001},
        {"ConvergencePrecision=0\nConvergenceDiffWidth=0\n", 1, 1},
        {"ConvergencePrecision=2.9\nConvergenceDiffWidth=12\n", 1e-12, 0.01}, // leading digits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        writeIni(QByteArray("[Option]\n") + c.ini);
        fncSolverLoadSettings();
        // An exact comparison: the factor must equal the decimal literal bit for bit.
        EXPECT_EQ(SolverSettings.DiffWidthFactor, c.diffWidth);
        EXPECT_EQ(SolverSettings.PrecisionFactor, c.precision);
    }

    // The section and the key "tablelog" are written in lower case and are still read, as
    // `TableLog` = -1 shows.
    writeIni("[option]\ntablelog=-1\nTableSolver=2\nFileSolver=1\nChartLoad=0\n"
             "CurvatureRange3To=abc\n");
    fncSolverLoadSettings();
    EXPECT_EQ(SolverSettings.TableLog, -1);
    // Of the values tried, -1, 2 and 0 read as off and only 1 as on.
    EXPECT_FALSE(isOn(SolverSettings.TableLog));
    EXPECT_FALSE(isOn(SolverSettings.TableSolver));
    EXPECT_TRUE(isOn(SolverSettings.FileSolver));
    EXPECT_FALSE(isOn(SolverSettings.ChartLoad));
    EXPECT_EQ(SolverSettings.CurvatureRange3To, 0); // not a number reads 0
}

// The load copies the file into the record; rewriting the file changes nothing until the next
// load.
TEST_F(SettingsFixture, ChangingTheFileDuringARunDoesNotReachTheLoadedRecord) {
    writeIni("[Option]\nConvergenceIterationMax=7\n");
    fncSolverLoadSettings();
    writeIni("[Option]\nConvergenceIterationMax=9\n");
    EXPECT_EQ(SolverSettings.ConvergenceIterationMax, 7);
    fncSolverLoadSettings(); // the next run
    EXPECT_EQ(SolverSettings.ConvergenceIterationMax, 9);
}

// Only what would make the run endless or leave the loading without a step is refused.
// With the automatic steps the run starts at curvature 0 and takes a next step while the
// curvature lies below the maximum "CurvatureRange3To"; a range it cannot enter does not
// matter, and with a number in the step box no range step does.
TEST(CheckSettings, RefusesOnlyWhatMakesTheRunEndlessOrStepless) {
    // `fncSolverCheckSettings` returns an empty string for an accepted record and otherwise one
    // message naming the key and its value. "Scheme" in the step box means the automatic range
    // steps are used.
    struct Case {
        const char* name;
        const char* stepBox;
        void (*change)(S&);
        const char* message; // empty: accepted
    };
    // Each change starts from a default record: range 1 from 0 to 25 micro, range 2 to 100, range
    // 3 to 2000.
    const Case cases[] = {
        {"defaults", "Scheme", [](S&) {}, ""},
        {"one iteration", "Scheme", [](S& s) { s.ConvergenceIterationMax = 1; }, ""},
        {"step 0", "Range2", [](S& s) { s.CurvatureRange2Step = 0; },
         "Invalid setting \"CurvatureRange2Step\" = 0: a curvature step must be above 0."},
        {"negative step", "Scheme", [](S& s) { s.CurvatureRange1Step = -5e-8; },
         "Invalid setting \"CurvatureRange1Step\" = -5E-08: a curvature step must be above 0."},
        {"step not a number", "Range3", [](S& s) { s.CurvatureRange3Step = std::nan(""); },
         "Invalid setting \"CurvatureRange3Step\" = NaN: a curvature step must be above 0."},
        // Range 2 from 25 to 25 micro holds no curvature range 1 does not take first.
        {"equal ends leave range 2 unused", "Scheme",
         [](S& s) {
             s.CurvatureRange2To = 25e-6;
             // Step 0 would never advance the curvature if range 2 were entered, but here it is
             // not.
             s.CurvatureRange2Step = 0;
         },
         ""},
        // The run ends at 50 micro, before range 3 (from 100 micro) could take over.
        {"maximum below the end of range 2", "Scheme",
         [](S& s) {
             s.CurvatureRange3To = 50e-6;
             // A zero step in a range the run never reaches is accepted.
             s.CurvatureRange3Step = 0;
         },
         ""},
        // Range 1 ending below 0 holds no curvature; range 2 takes 0.
        {"range 1 ends below 0", "Scheme",
         [](S& s) {
             s.CurvatureRange1To = -1e-6;
             // Range 1 now holds no curvature, so its zero step is never taken.
             s.CurvatureRange1Step = 0;
         },
         ""},
        {"range 2 taken over 0 when range 1 ends below it", "Scheme",
         [](S& s) {
             s.CurvatureRange1To = -1e-6;
             // The same `CurvatureRange1To` makes range 2 hold curvature 0, so its zero step is
             // now reached and refused.
             s.CurvatureRange2Step = 0;
         },
         "Invalid setting \"CurvatureRange2Step\" = 0: a curvature step must be above 0."},
        {"number in the step box", "100",
         [](S& s) {
             // With a number in the step box, a zero, negative or NaN range step and a short range
             // 2 all pass. The maximum and the iteration limit are still checked, as the "100"
             // cases below refuse.
             s.CurvatureRange1Step = 0;
             s.CurvatureRange2Step = -1;
             s.CurvatureRange3Step = std::nan("");
             s.CurvatureRange2To = 1e-6;
         },
         ""},
        {"maximum not a number", "100", [](S& s) { s.CurvatureRange3To = std::nan(""); },
         "Invalid setting \"CurvatureRange3To\" = NaN: the maximum curvature must be a finite "
         "number."},
        {"maximum infinite", "Scheme",
         [](S& s) { s.CurvatureRange3To = std::numeric_limits<double>::infinity(); },
         "Invalid setting \"CurvatureRange3To\" = Infinity: the maximum curvature must be a "
         "finite number."},
        // Between 25 and 2000 micro no range would hold the curvature.
        {"range 2 ends at no number", "Scheme", [](S& s) { s.CurvatureRange2To = std::nan(""); },
         "Invalid setting \"CurvatureRange2To\" = NaN: a curvature range must end at a number."},
        // Every range ends below 0: after the first step at 0 none holds the curvature.
        {"every range below 0", "Scheme",
         [](S& s) {
             // With every end below 0, curvature 0 lies below no end. Compare the next case, where
             // range 1 still ends at 25 micro and holds 0.
             s.CurvatureRange1To = -3e-6;
             s.CurvatureRange2To = -2e-6;
             s.CurvatureRange3To = -1e-6;
         },
         "Invalid setting \"CurvatureRange3To\" = -1E-06: the curvature ranges must hold every "
         "curvature from 0 to the maximum."},
        {"maximum below 0, range 1 holds 0", "Scheme", [](S& s) { s.CurvatureRange3To = -1e-6; },
         ""},
        {"no iterations", "Scheme", [](S& s) { s.ConvergenceIterationMax = 0; },
         "Invalid setting \"ConvergenceIterationMax\" = 0: the iteration limit must be 1 or "
         "more."},
        {"negative iterations", "100", [](S& s) { s.ConvergenceIterationMax = -3; },
         "Invalid setting \"ConvergenceIterationMax\" = -3: the iteration limit must be 1 or "
         "more."},
    };
    // A plain `TEST` without the fixture. Each case edits its own local record, so changes never
    // build up and the global `SolverSettings` is untouched.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        S s;
        c.change(s);
        // Comparing `std::string` makes gtest print both messages in full when they differ.
        EXPECT_EQ(fncSolverCheckSettings(s, c.stepBox).toStdString(), std::string(c.message));
    }
}

} // namespace
