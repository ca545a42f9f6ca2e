// The Options dialog's settings: what it shows after loading (an empty folder, stored
// values, hand-edited values), what OK stores and in which order, what the other buttons
// store, and a settings file that cannot be written. Expected texts are the stored
// values divided by 1e-6 (curvatures) or 0.01 (strains), worked out by hand.
#include "dialogs/option_form.h"

#include "option_fixture.h"

#include "platform/internal_error.h"
#include "util/numtext.h"
#include "util/placement.h"
#include "util/settings.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace kova;
using namespace kova::dialogs;

namespace {

using Writes = QStringList; // "Section/Key=value"

// Fixture for the Options dialog tests; `writes` and `loaded()` let a test either capture what OK
// writes or let it reach the settings file, which later checks read back with the
// `util::fncUtilIniGet*` helpers.
class OptionSettings : public kova::testing::OptionTest {
protected:
    // One "Section/Key=value" entry per writer call, in call order, so comparing it with a list
    // checks both which keys are written and their sequence; rows that build several forms clear
    // it themselves.
    Writes writes;

    // A loaded dialog whose writes are recorded instead of stored.
    std::unique_ptr<OptionForm> loaded(bool record = true) {
        auto form = std::make_unique<OptionForm>();
        // With `record` false the form keeps its own writer, so OK really stores values; the tests
        // that read values back from the file open the form that way.
        if (record)
            form->setWriter([this](const QString& s, const QString& k, const QString& v) {
                writes << s + '/' + k + '=' + v;
                return 1;
            });
        // The recorder is installed before `load()`, so it is already in place for anything the
        // form writes from then on.
        form->load();
        return form;
    }
    // Keeps the text before the first '=', e.g. "Option/FileSolver=0" becomes "Option/FileSolver";
    // a line without '=' stays whole, since `left(-1)` returns the entire string.
    static QStringList keysOf(const Writes& w) {
        QStringList keys;
        for (const QString& line : w)
            keys << line.left(line.indexOf('='));
        return keys;
    }
};

// The keys OK writes, step by step, as the settings table of the dialog lists them.
QStringList expectedWriteOrder() {
    // SelectedTab comes first because OK writes it before any other key.
    QStringList keys{"Option/SelectedTab"};
    // Appends "Option/" + name + suffix for each name, so one list yields both keys, e.g.
    // "ChartMoment" and, with "Minimized", "Option/ChartMomentMinimized".
    auto option = [&](std::initializer_list<const char*> names, const char* suffix = "") {
        for (const char* n : names)
            keys << QStringLiteral("Option/%1%2").arg(n, suffix);
    };
    // Three ranges times From/To/Step gives nine keys, CurvatureRange1From through
    // CurvatureRange3Step.
    for (const char* r : {"1", "2", "3"})
        for (const char* e : {"From", "To", "Step"})
            keys << QStringLiteral("Option/CurvatureRange%1%2").arg(r, e);
    option({"ConvergenceIterationMax", "ConvergenceDiffWidth", "ConvergencePrecision",
            "ConvergenceContinueOnFailure", "SectionParameter1BeforeConsideresInertia",
            "SectionParameter1BeforeConsideresOverlap", "SectionParameter2AfterConsideresInertia",
            "SectionParameter2AfterConsideresOverlap", "SectionParameter3SkimpConsideresInertia",
            "SectionParameter3SkimpConsideresOverlap"});
    const auto charts = {
        "ChartMomentCurvature", "ChartLoadDisplacement", "ChartStressTotal", "ChartStressLoading",
        "ChartStrainTotal",     "ChartStrainLoading",    "ChartForceTotal",  "ChartForceLoading",
        "ChartMoment",          "ChartCurvature",        "ChartLoad",        "ChartDisplacement",
        "ChartConvergenceFunc"};
    option(charts);
    option(charts, "Minimized");
    option({"FigureBeam", "FigureSection", "FigureBeamMinimized", "FigureSectionMinimized",
            "FileSolver"});
    const auto tables = {"TableSolver",    "TableSection",   "TableSolid",    "TableBar",
                         "TablePreTendon", "TablePosTendon", "TableExternal", "TableLog"};
    option(tables);
    option(tables, "Minimized");
    // Four materials times From/To/Step gives twelve keys, e.g. StrainPosTendonFrom.
    for (const char* k : {"Solid", "Bar", "PreTendon", "PosTendon"})
        for (const char* e : {"From", "To", "Step"})
            keys << QStringLiteral("Option/Strain%1%2").arg(k, e);
    // These three are the only keys outside the Option section, and they fall between the strain
    // keys and the legend keys.
    keys << "Chart/TitleFontSize"
         << "Chart/LabelFontSize"
         << "Chart/PointWidthRatio";
    option({"LegendMomentCurvature", "LegendLoadDisplacement", "LegendStressTotal",
            "LegendStressLoading", "LegendStrainTotal", "LegendStrainLoading", "LegendForceTotal",
            "LegendForceLoading", "LegendMoment", "LegendCurvature", "LegendLoad",
            "LegendDisplacement", "LegendConvergenceFunc"});
    const auto messages = {"MessagesSoundStart",       "MessagesSoundEnd",
                           "MessagesSoundConvergence", "MessagesPausePreLoading",
                           "MessagesPauseWatch",       "MessagesPauseLiveLoad"};
    option(messages);
    // The "Sound" suffix yields the path keys, e.g. MessagesSoundConvergenceSound beside the
    // MessagesSoundConvergence box.
    option(messages, "Sound");
    option({"WindowStateMinimizeStart", "WindowStateRestorePause", "WindowStateFocusPause",
            "WindowArrange"});
    return keys;
}

} // namespace

// `optionKeys()` must list exactly the keys OK writes, in the same order, and its write steps must
// never go down along the list.
TEST_F(OptionSettings, TheTableHoldsTheKeysInTheOrderTheyAreReadAndWritten) {
    QStringList tableOrder;
    int lastStep = 0;
    for (const OptionKey& k : optionKeys()) {
        tableOrder << k.section + '/' + k.key;
        // Equal steps pass, so several keys may share one write step; only a decrease fails.
        EXPECT_GE(k.writeStep, lastStep) << k.key.toStdString(); // load order is write order
        lastStep = k.writeStep;
    }
    EXPECT_EQ(tableOrder, expectedWriteOrder());
    // 1 + 9 + 10 + 26 + 5 + 16 + 12 + 3 + 13 + 12 + 4 = 111, of which the three Chart keys leave
    // 108 in Option.
    EXPECT_EQ(tableOrder.size(), 111);
    EXPECT_EQ(tableOrder.filter(QRegularExpression("^Option/")).size(), 108);
    EXPECT_EQ(tableOrder.filter(QRegularExpression("^Chart/")).size(), 3);
}

TEST_F(OptionSettings, WithoutASettingsFileEveryControlShowsItsDefault) {
    auto form = loaded();
    EXPECT_EQ(form->selectedTab(), 0); // "Calculation"
    // Range boxes show stored values in display units, e.g. Text01_1 "25" is stored as 2.5E-05 and
    // Text41_0 "-0.1" as -0.001, as the OK test below expects.
    const std::pair<const char*, const char*> texts[] = {
        {"Text01_0", "0"},
        {"Text01_1", "25"},
        {"Text01_2", "0.05"},
        {"Text02_0", "25"},
        {"Text02_1", "100"},
        {"Text02_2", "0.2"},
        {"Text03_0", "100"},
        {"Text03_1", "2000"},
        {"Text03_2", "2"},
        {"Text04_0", "20"},
        {"Text04_1", "9"},
        {"Text04_2", "3"},
        {"Text34_0", "11"},
        {"Text34_1", "9"},
        {"Text34_2", "0.8"},
        {"Text41_0", "-0.1"},
        {"Text41_1", "1"},
        {"Text41_2", "0.001"},
        {"Text42_0", "-10"},
        {"Text42_1", "10"},
        {"Text42_2", "0.01"},
        {"Text43_0", "-10"},
        {"Text43_1", "10"},
        {"Text43_2", "0.01"},
        {"Text44_0", "-10"},
        {"Text44_1", "10"},
        {"Text44_2", "0.01"},
        {"Text51_0", "/media/chimes.wav"},
        {"Text51_1", "/media/chimes.wav"},
        {"Text51_2", "/media/start.wav"},
        {"Text51_3", "/media/ding.wav"},
        {"Text51_4", "/media/ding.wav"},
        {"Text51_5", "/media/ding.wav"},
    };
    for (const auto& [box, text] : texts)
        EXPECT_EQ(form->text(box), QString(text)) << box;

    // Ticked boxes by array; every other box of the array unticked.
    const std::pair<const char*, std::vector<int>> ticked[] = {
        {"Check051", {0, 1}},
        {"Check052", {0, 1}},
        {"Check053", {}},
        {"Check11", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        // Stress Loading, Strain Loading, Force Total and Loading, Load, Convergence Func.
        {"Check12", {3, 5, 6, 7, 10, 12}},
        {"Check21", {0, 1}},
        {"Check24", {0, 1}},
        {"Check23", {0, 1, 2, 3, 4, 5, 6, 7}},
        {"Check26", {1, 2, 3, 4, 5, 6, 7}},
        {"Check33", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"Check51", {0, 1, 2, 4, 5}},
        {"Check61", {1, 2}},
        {"Option62", {2}}, // "Tile Vertical"
    };
    // The inner loop runs until `hasControl` fails, so the form decides each array's length; any
    // index missing from the list must be unticked, and an empty list means every box of that
    // array is unticked.
    for (const auto& [array, on] : ticked) {
        for (int i = 0; form->hasControl(controlName(array, i)); ++i) {
            const bool expected = std::find(on.begin(), on.end(), i) != on.end();
            EXPECT_EQ(form->state(controlName(array, i)), expected ? 1 : 0) << array << ' ' << i;
        }
    }
    // Single boxes outside the arrays; the load rows below tie Check04 to
    // ConvergenceContinueOnFailure and Check22 to FileSolver.
    EXPECT_EQ(form->state("Check04"), 0);
    EXPECT_EQ(form->state("Check22"), 0);

    // No chart: both axes automatic, "#N/A", everything of the rows disabled.
    for (int axis = 0; axis < 2; ++axis) {
        const QString a = QString::number(axis);
        EXPECT_EQ(form->state("Check311_" + a), 1);
        for (const char* c : {"Check311_", "Text31_", "Text32_", "Text33_", "UpDown33_"})
            EXPECT_FALSE(form->isEnabled(c + a)) << c << axis;
        for (const char* t : {"Text31_", "Text32_", "Text33_"})
            EXPECT_EQ(form->text(t + a), "#N/A");
    }
    // The all-charts box stays enabled and unticked even though both axis rows are disabled.
    EXPECT_EQ(form->state("Check312"), 0);
    EXPECT_TRUE(form->isEnabled("Check312"));
    // Fixed: the From boxes and two Overlap boxes are disabled.
    for (const char* c : {"Text01_0", "Text02_0", "Text03_0", "Check052_1", "Check053_1"})
        EXPECT_FALSE(form->isEnabled(c)) << c;
}

TEST_F(OptionSettings, StoredValuesShowScaledAndHandEditedOnesFallBack) {
    struct Row {
        QByteArray stored; // the [Option] lines
        const char* control;
        const char* shown; // a text, or the state "0"/"1", or a tab's position
    };
    const Row rows[] = {
        {"CurvatureRange1To=3e-05", "Text01_1", "30"},  // 3e-05 / 1e-6
        {"StrainSolidStep=2e-05", "Text41_2", "0.002"}, // 2e-05 / 0.01
        {"StrainBarTo=0.035", "Text42_1", "3.5"},
        {"ConvergenceIterationMax=40000", "Text04_0", "20"}, // above 32767: the default
        {"CurvatureRange3Step=abc", "Text03_2", "0"},        // no number reads as 0
        {"FileSolver=2", "Check22", "0"},                    // neither 0 nor 1: the default
        {"ConvergenceContinueOnFailure=-1", "Check04", "0"},
        {"TableLog=7", "Check23_7", "1"},
        {"WindowArrange=7", "Option62_2", "1"},
        {"WindowArrange=-1", "Option62_2", "1"},
        {"WindowArrange=0", "Option62_0", "1"},
        {"SelectedTab=Graphs", "TabStrip1", "0"},
        {"SelectedTab=Misc.", "TabStrip1", "6"},
    };
    for (const Row& r : rows) {
        // A new file body for each row, so no earlier row's value can leak into the next form.
        put("[Option]\n" + r.stored + "\n");
        auto form = loaded();
        const QString control = r.control;
        QString shown;
        // The control's name decides how it is read: the tab strip as a position, Text boxes as
        // text, anything else as its 0/1 state.
        if (control == "TabStrip1")
            shown = QString::number(form->selectedTab());
        else if (control.startsWith("Text"))
            shown = form->text(control);
        else
            shown = QString::number(form->state(control));
        EXPECT_EQ(shown, QString(r.shown)) << r.stored.toStdString() << " -> " << r.control;
    }
}

TEST_F(OptionSettings, OkOnAnEmptyFolderWritesTheKeysInStepOrder) {
    auto form = loaded();
    // OK returns true, meaning the dialog closes, and sets result code 0, unlike Cancel's
    // `util::kDialogCancelled`.
    ASSERT_TRUE(form->press(0));
    EXPECT_EQ(form->resultCode(), 0);
    // Equality with the full list proves each key is written once, none is skipped or added, and
    // the order matches the table.
    EXPECT_EQ(keysOf(writes), expectedWriteOrder());
    // Keys absent from the table must never appear, even though they look like option keys.
    for (const char* never : {"Chart/AxisScale", "Option/LegendBeam", "Option/LegendSection",
                              "Option/LegendStressStrain", "Option/LegendArbitrary"})
        EXPECT_FALSE(keysOf(writes).contains(never)) << never;
    // Some texts as stored: numbers back in their units, boxes as 0/1, paths unchanged.
    for (const char* line :
         {"Option/SelectedTab=Calculation", "Option/CurvatureRange1To=2.5E-05",
          "Option/CurvatureRange3To=0.002", "Option/ConvergenceIterationMax=20",
          "Option/ChartStressLoadingMinimized=1", "Option/FileSolver=0",
          "Option/StrainSolidFrom=-0.001", "Chart/PointWidthRatio=0.8",
          "Option/MessagesSoundConvergenceSound=/media/start.wav", "Option/WindowArrange=2"})
        EXPECT_TRUE(writes.contains(line)) << line;
    // A write that succeeds shows no message box; the expected lines above include 25 x 1e-6 =
    // 2.5E-05, 2000 x 1e-6 = 0.002 and -0.1 x 0.01 = -0.001, and the tab is stored by its caption.
    EXPECT_TRUE(ports.messages.shown.empty());
}

TEST_F(OptionSettings, BoxTextsAreStoredInTheirUnitsAndReadBack) {
    struct Row {
        const char* box;
        const char* text;
        const char* key;
        double stored; // text x 1e-6 (curvature) or x 0.01 (strain), by hand
    };
    const Row rows[] = {
        {"Text01_1", "25", "CurvatureRange1To", 2.5e-5},
        {"Text03_2", "0.5", "CurvatureRange3Step", 5e-7},
        {"Text41_1", "0.35", "StrainSolidTo", 0.0035},
        {"Text44_0", "-2.5", "StrainPosTendonFrom", -0.025},
    };
    // Unrecorded, so OK writes the real file that the checks below read.
    auto form = loaded(false);
    for (const Row& r : rows)
        form->setText(r.box, r.text);
    form->setText("Text04_0", "30");
    form->press(0);
    // Exact double comparison: e.g. "0.35" must come back as 0.35 x 0.01 = 0.0035 and "-2.5" as
    // -0.025.
    for (const Row& r : rows)
        EXPECT_EQ(util::fncUtilIniGetDouble("Option", r.key, -1), r.stored) << r.key;
    // Convergence and size boxes are stored as typed.
    EXPECT_EQ(util::fncUtilIniGetString("Option", "ConvergenceIterationMax", ""), "30");
    // OK also copies the typed iteration limit into the status bar panel.
    EXPECT_EQ(ports.status.text("Iteration Max."), "30");
    // And the next opening shows the same texts again.
    auto again = loaded();
    for (const Row& r : rows)
        EXPECT_EQ(again->text(r.box), QString(r.text)) << r.box;
}

TEST_F(OptionSettings, TheIterationLimitReachesTheStatusBarRightAfterItsKey) {
    std::unique_ptr<OptionForm> form = loaded(false);
    form->setText("Text04_0", "30");
    QStringList panelAtWrite;
    // The writer is replaced after loading, so OK writes nothing to the file; it only samples the
    // panel each time a Convergence key is written.
    form->setWriter([&](const QString&, const QString& key, const QString&) {
        if (key.startsWith("Convergence"))
            panelAtWrite << key + ':' + platform::statusText("Iteration Max.");
        return 1;
    });
    // Presetting the panel to "20" makes the update visible: it still reads 20 while
    // ConvergenceIterationMax is written and 30 by the next key.
    ports.status.panels["Iteration Max."] = "20";
    form->press(0);
    EXPECT_EQ(panelAtWrite,
              QStringList({"ConvergenceIterationMax:20", "ConvergenceDiffWidth:30",
                           "ConvergencePrecision:30", "ConvergenceContinueOnFailure:30"}));
}

// Each row opens a fresh form on tab 1 and queues the answers its prompts will take. Whether or
// not the press closes the dialog, the only write is the tab's caption "Output1", even for
// "Default All..." answered Yes.
TEST_F(OptionSettings, ButtonsOtherThanOkStoreTheSelectedTabOnly) {
    struct Row {
        int button;
        std::vector<platform::Answer> answers;
        bool closes;
    };
    const Row rows[] = {
        {1, {}, true},                       // Cancel (also the close box)
        {4, {}, false},                      // Help
        {2, {platform::Answer::No}, false},  // "Default..." answered No
        {3, {platform::Answer::No}, false},  // "Default All..." answered No
        {3, {platform::Answer::Yes}, false}, // "Default All..." answered Yes
    };
    for (const Row& r : rows) {
        writes.clear();
        auto form = loaded();
        form->selectTab(1);
        for (auto a : r.answers)
            ports.messages.answers.push_back(a);
        EXPECT_EQ(form->press(r.button), r.closes) << r.button;
        EXPECT_EQ(writes, QStringList{"Option/SelectedTab=Output1"}) << r.button;
        if (r.closes) {
            EXPECT_EQ(form->resultCode(), util::kDialogCancelled);
        }
    }
    // Only Help asks for help, once, for the Option topic.
    EXPECT_EQ(ports.help.requests.size(), 1);
    EXPECT_TRUE(ports.help.requests.front().endsWith("#Option"));
    // Cancel and Help prompt nothing, so the three prompts come from the three Default rows, in
    // row order.
    EXPECT_EQ(ports.messages.prompts(), QStringList({"Take default options for THIS tab ?",
                                                     "Take default options for ALL tabs ?",
                                                     "Take default options for ALL tabs ?"}));
    // The first prompt offers button 1 as its default, the one the file calls No.
    EXPECT_EQ(ports.messages.shown.front().defaultButton, 1); // No
}

// The selected tab is stored before the button is checked, so even an index the dialog does not
// know leaves "Calculation" written.
TEST_F(OptionSettings, AButtonIndexOutsideTheFiveRaisesAfterTheTabIsStored) {
    auto form = loaded();
    EXPECT_THROW(form->press(5), platform::InternalError);
    EXPECT_EQ(writes, QStringList{"Option/SelectedTab=Calculation"});
}

// A folder named like the settings file makes every write fail; OK still closes with code 0 and
// shows exactly one Information box.
TEST_F(OptionSettings, OkOnASettingsFileThatCannotBeWrittenSaysSoAndStillCloses) {
    // A folder in place of the file: no write can succeed, whoever runs the test.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Kova.ini"));
    auto form = loaded(false);
    EXPECT_TRUE(form->press(0));
    EXPECT_EQ(form->resultCode(), 0);
    ASSERT_EQ(ports.messages.shown.size(), 1u);
    const platform::MessageRequest& box = ports.messages.shown.front();
    // Only the start and end of the prompt are checked, because the reason inside the brackets is
    // not fixed by the test.
    EXPECT_TRUE(box.prompt.startsWith("Can't write " + file + " (")) << box.prompt.toStdString();
    EXPECT_TRUE(box.prompt.endsWith(").")) << box.prompt.toStdString();
    EXPECT_EQ(box.icon, platform::Icon::Information);
}

// A text the settings file cannot hold (a line break, from a file name chosen with
// "...") is not written; the message names the key and why, the other keys are stored.
TEST_F(OptionSettings, AWriteThatFailsSaysWhy) {
    // Text51_2 holds the MessagesSoundConvergenceSound path, so that key's value contains a line
    // break.
    auto form = loaded(false);
    form->setText("Text51_2", "/snd/a\nb.wav");
    form->setText("Text04_0", "30");
    EXPECT_TRUE(form->press(0));
    EXPECT_EQ(ports.messages.prompts(),
              QStringList{"Can't write " + file +
                          " (the value of MessagesSoundConvergenceSound holds a line break)."});
    EXPECT_EQ(ports.messages.shown.front().icon, platform::Icon::Information);
    // The rejected key is absent, so the getter returns the "(none)" default.
    EXPECT_EQ(util::fncUtilIniGetString("Option", "MessagesSoundConvergenceSound", "(none)"),
              "(none)");
    // Keys written before the failure (ConvergenceIterationMax) and the last key of the table
    // (WindowArrange) are both stored, so one failed write does not stop the rest.
    EXPECT_EQ(util::fncUtilIniGetString("Option", "ConvergenceIterationMax", ""), "30");
    EXPECT_EQ(util::fncUtilIniGetString("Option", "WindowArrange", ""), "2");
}
