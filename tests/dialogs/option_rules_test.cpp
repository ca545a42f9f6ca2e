// The Options dialog's rules without a window: the links between the solver outputs and
// the Pause at Watch row, the sound rows, the page defaults and the group buttons, the
// chaining of the curvature ranges, and the numeric boxes (number test, range check,
// point-count limit, arrow steps).
#include "dialogs/option_form.h"

#include "option_fixture.h"

#include "platform/internal_error.h"

#include <gtest/gtest.h>

using namespace kova;
using namespace kova::dialogs;

namespace {

class OptionRules : public kova::testing::OptionTest {
protected:
    std::unique_ptr<OptionForm> loaded(const QByteArray& option = {}) {
        if (!option.isEmpty()) put("[Option]\n" + option);
        auto form = std::make_unique<OptionForm>();
        form->load();
        return form;
    }
    // The Pause at Watch row's enabled states: box, path, play, browse.
    static std::vector<bool> watchRow(const OptionForm& f) {
        return {f.isEnabled("Check51_4"), f.isEnabled("Text51_4"), f.isEnabled("Command511_4"),
                f.isEnabled("Command512_4")};
    }
    const std::vector<bool> enabled{true, true, true, true};
    const std::vector<bool> disabled{false, false, false, false};
};

} // namespace

TEST_F(OptionRules, OneOfTheSolverOutputsStaysOnAndPauseAtWatchNeedsTheTable) {
    auto form = loaded();
    // Table - Solver unticked: the file is ticked, the Pause at Watch row disabled, its
    // tick kept.
    form->setState("Check23_0", 0);
    EXPECT_EQ(form->state("Check22"), 1);
    EXPECT_EQ(watchRow(*form), disabled);
    EXPECT_EQ(form->state("Check51_4"), 1);
    // File - Solver unticked: the table comes back, and with it the row.
    form->setState("Check22", 0);
    EXPECT_EQ(form->state("Check23_0"), 1);
    EXPECT_EQ(watchRow(*form), enabled);
    // Pause at Live Load never follows.
    form->setState("Check23_0", 0);
    EXPECT_TRUE(form->isEnabled("Check51_5"));
}

TEST_F(OptionRules, StoredStatesRunARuleOnlyWhereLoadingTicksABox) {
    // Both outputs and every table stored off: no box changes, so no rule runs and the
    // row stays enabled; "Sound at End" stored off keeps its path and buttons enabled.
    {
        QByteArray stored = "FileSolver=0\nMessagesSoundEnd=0\n";
        for (const char* t :
             {"Solver", "Section", "Solid", "Bar", "PreTendon", "PosTendon", "External", "Log"})
            stored += QByteArray("Table") + t + "=0\n";
        auto form = loaded(stored);
        EXPECT_EQ(form->state("Check22"), 0);
        EXPECT_EQ(form->state("Check23_0"), 0);
        EXPECT_EQ(watchRow(*form), enabled);
        EXPECT_TRUE(form->isEnabled("Text51_1"));
        // Any box of the group runs the rule, which looks at Table - Solver only.
        form->setState("Check23_3", 1);
        EXPECT_EQ(form->state("Check22"), 1);
        EXPECT_EQ(watchRow(*form), disabled);
        // A sound box ticked and unticked again greys its path and buttons.
        form->setState("Check51_1", 1);
        form->setState("Check51_1", 0);
        for (const char* c : {"Text51_1", "Command511_1", "Command512_1"})
            EXPECT_FALSE(form->isEnabled(c)) << c;
    }
    // Only the Solver table stored off: ticking "Section" at loading runs the group's rule.
    {
        auto form = loaded("TableSolver=0\nFileSolver=0\n");
        EXPECT_EQ(form->state("Check22"), 1);
        EXPECT_EQ(watchRow(*form), disabled);
    }
}

TEST_F(OptionRules, PageDefaultsRunTheRulesInTheirOrder) {
    // "Default..." on Output2 with File - Solver ticked and Table - Solver unticked: the
    // file is unticked first, which ticks the table again.
    {
        auto form = loaded("FileSolver=1\nMessagesPauseWatch=0\n");
        form->setState("Check23_0", 0);
        ASSERT_EQ(watchRow(*form), disabled);
        form->defaultTab(3);
        EXPECT_EQ(form->state("Check22"), 0);
        EXPECT_EQ(form->state("Check23_0"), 1);
        EXPECT_EQ(watchRow(*form), enabled);
        EXPECT_EQ(form->state("Check51_4"), 0); // its tick unchanged
    }
    // "Default..." on Messages while Table - Solver is unticked: Pause at Watch ticked but
    // still disabled; the sound rows ticked and enabled; Pause in PreLoading unticked with
    // its row left enabled.
    {
        auto form = loaded("MessagesPauseWatch=0\nMessagesSoundEnd=0\nMessagesPausePreLoading=1\n");
        form->setState("Check23_0", 0);
        form->setText("Text51_2", "/tmp/own.wav");
        form->defaultTab(6);
        EXPECT_EQ(form->state("Check51_4"), 1);
        EXPECT_EQ(watchRow(*form), disabled);
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(form->state(controlName("Check51", row)), 1);
            EXPECT_TRUE(form->isEnabled(controlName("Text51", row)));
        }
        EXPECT_EQ(form->state("Check51_3"), 0);
        EXPECT_TRUE(form->isEnabled("Text51_3"));
        EXPECT_EQ(form->text("Text51_2"), "/media/start.wav");
    }
    // "Default..." on Chart/Figure without a chart: the axes as at loading, the sizes and
    // legends back, "Uniform Axis" as the user left it.
    {
        auto form = loaded();
        form->setState("Check312", 1);
        form->setText("Text34_0", "14");
        form->setText("Text34_2", "1.5");
        form->setState("Check33_7", 0);
        form->defaultTab(4);
        EXPECT_EQ(form->state("Check312"), 1);
        EXPECT_EQ(form->text("Text34_0"), "11");
        EXPECT_EQ(form->text("Text34_2"), "0.8");
        EXPECT_EQ(form->state("Check33_7"), 1);
        EXPECT_EQ(form->text("Text32_1"), "#N/A");
        EXPECT_FALSE(form->isEnabled("Check311_1"));
    }
    // Misc.: "Tile Vertical" again, the other buttons cleared.
    {
        auto form = loaded("WindowArrange=0\nWindowStateMinimizeStart=1\n");
        form->defaultTab(7);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(form->state(controlName("Option62", i)), i == 2 ? 1 : 0);
        EXPECT_EQ(form->state("Check61_0"), 0);
    }
}

TEST_F(OptionRules, DefaultAllResetsThePagesOneAfterTheOther) {
    auto form = loaded();
    // One change on every page, so that every page has something to put back.
    form->setText("Text04_0", "30");
    form->setState("Check11_0", 0);
    form->setState("Check26_0", 1);
    form->setState("Check33_0", 0);
    form->setText("Text41_0", "0");
    form->setState("Check51_3", 1);
    form->setState("Check61_0", 1);
    std::vector<int> pages;
    form->changed = [&](const QString& control) {
        for (const OptionKey& k : optionKeys())
            if (k.control == control || controlArray(control) == k.control) {
                if (pages.empty() || pages.back() != k.page) pages.push_back(k.page);
                return;
            }
    };
    ports.messages.answers.push_back(platform::Answer::Yes);
    form->press(3);
    EXPECT_EQ(pages, std::vector<int>({1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(form->text("Text04_0"), "20");
    EXPECT_EQ(form->state("Check61_0"), 0);
}

TEST_F(OptionRules, ClosedSetsRaiseBeforeAnythingChanges) {
    auto form = loaded();
    int changes = 0;
    form->changed = [&](const QString&) { ++changes; };
    EXPECT_THROW(form->defaultTab(0), platform::InternalError);
    EXPECT_THROW(form->defaultTab(8), platform::InternalError);
    EXPECT_THROW(form->groupButton("Command23", 2), platform::InternalError);
    EXPECT_THROW(form->selectTab(7), platform::InternalError);
    EXPECT_EQ(changes, 0);
}

TEST_F(OptionRules, AllAndNothingSetEveryBoxThroughItsRule) {
    auto form = loaded();
    form->groupButton("Command23", 1); // "Nothing" on Table Show
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(form->state(controlName("Check23", i)), 0);
    EXPECT_EQ(form->state("Check22"), 1);
    EXPECT_EQ(watchRow(*form), disabled);
    form->groupButton("Command23", 0); // "All"
    EXPECT_EQ(watchRow(*form), enabled);
    EXPECT_EQ(form->state("Check22"), 1);

    form->setState("Check23_0", 0); // the Pause at Watch row disabled by the table
    form->groupButton("Command51", 1);
    form->groupButton("Command51", 0);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(form->state(controlName("Check51", i)), 1);
    for (int i = 0; i < 3; ++i)
        for (const char* c : {"Text51", "Command511", "Command512"})
            EXPECT_TRUE(form->isEnabled(controlName(c, i))) << c << i;
    EXPECT_EQ(watchRow(*form), disabled);
}

TEST_F(OptionRules, CurvatureRangesChainForwardAndNeverTouchTheSteps) {
    struct Row {
        std::vector<std::pair<const char*, const char*>> typed; // in order
        std::vector<std::pair<const char*, const char*>> shown;
    };
    const Row rows[] = {
        // 30 into Range 1's To: Range 2 starts at 30, its To (100) stays, Range 3 unchanged.
        {{{"Text01_1", "30"}}, {{"Text02_0", "30"}, {"Text02_1", "100"}, {"Text03_0", "100"}}},
        // Range 2's To at 25 (equal to its From): 30 in Range 1 carries it along to Range 3.
        {{{"Text02_1", "25"}, {"Text01_1", "30"}},
         {{"Text02_0", "30"}, {"Text02_1", "30"}, {"Text03_0", "30"}}},
        // 5 below From 25, and an empty To, both take the From.
        {{{"Text02_1", "5"}}, {{"Text02_1", "25"}, {"Text03_0", "25"}}},
        {{{"Text02_1", ""}}, {{"Text02_1", "25"}, {"Text03_0", "25"}}},
        // A Step changes nothing else; Range 3 has no successor.
        {{{"Text01_2", "0.1"}},
         {{"Text01_1", "25"}, {"Text02_0", "25"}, {"Text02_2", "0.2"}, {"Text03_2", "2"}}},
        {{{"Text03_1", "3000"}}, {{"Text03_0", "100"}, {"Text03_2", "2"}, {"Text02_1", "100"}}},
    };
    for (const Row& r : rows) {
        auto form = loaded();
        for (const auto& [box, text] : r.typed)
            form->setText(box, text);
        for (const auto& [box, text] : r.shown)
            EXPECT_EQ(form->text(box), QString(text)) << r.typed.back().first << " -> " << box;
    }
}

TEST_F(OptionRules, ABoxMayBeLeftOnlyWithANumberAndAStepAboveZero) {
    struct Row {
        const char* box;
        const char* text;
        bool leaves;
    };
    const Row rows[] = {
        {"Text34_1", "25", true},     {"Text34_1", "", false},   {"Text34_1", ".", false},
        {"Text34_1", "1.2.3", false}, {"Text31_0", "-5", true},  {"Text31_0", "-", false},
        {"Text04_0", "", false},      {"Text01_2", "0", false},  {"Text01_2", "0.05", true},
        {"Text41_2", "0", false},     {"Text41_2", "-1", false}, {"Text41_0", "0", true},
        {"Text34_1", "9.5", true},
    };
    auto form = loaded();
    for (const Row& r : rows) {
        form->setText(r.box, r.text);
        EXPECT_EQ(form->holdsNumber(r.box), r.leaves) << r.box << " \"" << r.text << '"';
    }
}

// A size, a ratio and a Step are above 0; a box whose key filter refuses the minus sign
// holds no negative number, unless a range check holds it (its Minimum message then).
TEST_F(OptionRules, SizesAreAboveZeroAndNoBoxTakesAMinusItsFilterRefuses) {
    struct Row {
        const char* box;
        const char* text;
        bool leaves;
    };
    const Row rows[] = {
        {"Text34_0", "0", false},     {"Text34_0", "-11", false}, {"Text34_0", "0.5", true},
        {"Text34_1", "-9", false},    {"Text34_1", "(9)", false}, {"Text34_2", "0", false},
        {"Text34_2", "-0.8", false},  {"Text34_2", "0.8", true},  {"Text34_0", "-0", false},
        {"Text01_0", "-5", false},    {"Text01_0", "-0", true},   {"Text01_2", "-0.05", false},
        {"Text41_2", "-1e-5", false}, {"Text41_0", "-0.1", true}, {"Text42_1", "-10", true},
        {"Text31_1", "-50", true},    {"Text32_0", "-1e9", true}, {"Text04_0", "-20", true},
        {"Text04_2", "-3e-9", true},  {"Text33_0", "-5", true},
    };
    auto form = loaded();
    for (const Row& r : rows) {
        form->setText(r.box, r.text);
        EXPECT_EQ(form->holdsNumber(r.box), r.leaves) << r.box << " \"" << r.text << '"';
    }
}

TEST_F(OptionRules, OkFindsTheFirstEnabledBoxThatHoldsNoNumber) {
    auto form = loaded();
    EXPECT_EQ(form->firstRefusingBox(), "");
    form->setText("Text44_2", "");
    form->setText("Text04_1", "");
    EXPECT_EQ(form->firstRefusingBox(), "Text04_1"); // page order
    // The axis boxes count only while enabled; "#N/A" in a disabled box is no refusal.
    form->setText("Text04_1", "9");
    EXPECT_EQ(form->firstRefusingBox(), "Text44_2");
}

// OK asks every enabled box what leaving it would: first the number test of all of them
// (the first that refuses is named, and nothing else runs), then the range checks and
// point-count limits in page order, each message announced with the box it changes. By
// hand: 0.001e-5 percent over -0.1 to 1 is 110000000 steps, Step 1.1 / 32000.
TEST_F(OptionRules, OkLeavesEveryEnabledBoxInPageOrder) {
    auto form = loaded();
    QStringList reported;
    form->reporting = [&](const QString& box) {
        reported << box + ':' + QString::number(ports.messages.shown.size());
    };
    form->setText("Text04_2", "3e-9");
    form->setText("Text41_2", "0.001e-5");
    form->setText("Text34_1", "-9");
    EXPECT_EQ(form->checkBoxes(), "Text34_1");
    EXPECT_TRUE(ports.messages.shown.empty());
    EXPECT_EQ(form->text("Text04_2"), "3e-9");

    form->setText("Text34_1", "9");
    EXPECT_EQ(form->checkBoxes(), "");
    EXPECT_EQ(ports.messages.prompts(),
              QStringList({"Minimum Number (1) is set.",
                           "Too many data points (110000000 > Max. 32000)."}));
    EXPECT_EQ(reported, QStringList({"Text04_2:0", "Text41_2:1"})); // each before its box
    EXPECT_EQ(form->text("Text04_2"), "1");
    EXPECT_EQ(form->text("Text41_2"), "3.4375E-05");
    ports.messages.shown.clear();
    EXPECT_EQ(form->checkBoxes(), ""); // nothing left to say
    EXPECT_TRUE(ports.messages.shown.empty());

    // A disabled box is not asked: the Point box of a dialog opened from a chart keeps
    // what the file holds, and "#N/A" stands in the axis boxes without a chart.
    form->setText("Text34_2", "-0.8");
    ASSERT_EQ(form->checkBoxes(), "Text34_2");
    form->openFromChart();
    EXPECT_EQ(form->checkBoxes(), "");
}

TEST_F(OptionRules, ConvergenceBoxesAreHeldWithinTheirSpinnersOnLeaving) {
    struct Row {
        const char* box;
        const char* text;
        const char* after;
        const char* message; // "" for none
    };
    const Row rows[] = {
        {"Text04_0", "5", "10", "Minimum Number (10) is set."},
        {"Text04_0", "150", "100", "Maximum Number (100) is set."},
        {"Text04_0", "95", "95", ""}, // within the bounds, not a multiple of 10
        {"Text04_1", "13", "12", "Maximum Number (12) is set."},
        {"Text04_2", "0", "1", "Minimum Number (1) is set."},
        {"Text01_1", "5000", "5000", ""}, // no range check on a curvature box
        // Whatever way the text came: a sign, an exponent, a fraction.
        {"Text04_1", "-9", "1", "Minimum Number (1) is set."},
        {"Text04_2", "3e-9", "1", "Minimum Number (1) is set."},
        {"Text04_0", "20e300", "100", "Maximum Number (100) is set."},
        {"Text04_0", "50.7", "50.7", ""}, // OK stores its whole number
        // Div holds 1 to 20, its spinner's bounds.
        {"Text33_0", "2147483647", "20", "Maximum Number (20) is set."},
        {"Text33_1", "0", "1", "Minimum Number (1) is set."},
        {"Text33_1", "-19", "1", "Minimum Number (1) is set."},
        {"Text33_1", "20", "20", ""},
    };
    for (const Row& r : rows) {
        auto form = loaded();
        ports.messages.shown.clear();
        form->setText(r.box, r.text);
        EXPECT_EQ(form->leave(r.box), QString(r.message) != "") << r.box << ' ' << r.text;
        EXPECT_EQ(form->text(r.box), QString(r.after));
        if (*r.message) {
            ASSERT_EQ(ports.messages.shown.size(), 1u);
            EXPECT_EQ(ports.messages.shown[0].prompt, QString(r.message));
            EXPECT_EQ(ports.messages.shown[0].icon, platform::Icon::Exclamation);
        } else {
            EXPECT_TRUE(ports.messages.shown.empty());
        }
    }
}

TEST_F(OptionRules, StrainRangesAreLimitedTo32000Points) {
    struct Row {
        const char* array;
        const char* from;
        const char* to;
        const char* step;
        const char* message; // "" for none
        const char* stepAfter;
    };
    const Row rows[] = {
        {"Text41", "0", "32", "0.001", "", "0.001"}, // exactly 32000 steps
        {"Text41", "0", "40", "0.001", "Too many data points (40000 > Max. 32000).",
         "0.00125"},                                    // 40 / 32000
        {"Text41", "-0.1", "1", "0.001", "", "0.001"},  // the default: 1100 steps
        {"Text41", "-0.1", "-1", "0.001", "", "0.001"}, // To below From passes
        {"Text43", "-10", "10", "0.0001", "Too many data points (200000 > Max. 32000).",
         "0.000625"},                        // 20 / 32000
        {"Text42", "0", "10", "0", "", "0"}, // Step 0 is left to the number test
    };
    for (const Row& r : rows) {
        auto form = loaded();
        ports.messages.shown.clear();
        const QString a = r.array;
        // Step first, so that no intermediate state is checked.
        form->setText(controlName(a, 2), r.step);
        form->setText(controlName(a, 0), r.from);
        form->setText(controlName(a, 1), r.to);
        form->leave(controlName(a, 1));
        EXPECT_EQ(form->text(controlName(a, 2)), QString(r.stepAfter)) << r.to;
        EXPECT_EQ(form->text(controlName(a, 0)), QString(r.from));
        EXPECT_EQ(form->text(controlName(a, 1)), QString(r.to));
        if (*r.message) {
            ASSERT_EQ(ports.messages.shown.size(), 1u) << r.to;
            EXPECT_EQ(ports.messages.shown[0].prompt, QString(r.message));
            EXPECT_EQ(ports.messages.shown[0].icon, platform::Icon::Exclamation);
        } else {
            EXPECT_TRUE(ports.messages.shown.empty()) << r.to;
        }
    }
}

// The Step that the point-count limit writes is (To - From) / 32000 at 15 digits; read
// back, the quotient may land a rounding above 32000 (20.3 / 0.000634375 is
// 32000.000000000004 in doubles), which counts as the 32000 that the message would
// show. A span of 15 digits can leave the nearest 15-digit Step a count that shows above
// 32000: then the next 15-digit Step up is taken. By hand: 623.240899430974 / 32000 =
// 0.0194762781072179375, whose 15-digit neighbours are ...179 (32000.00000000006, shown
// 32000.0000000001) and ...180. Each range gives one message, with its true count, and
// no later check (leaving a box, OK, an OK after reopening) questions the Step again.
TEST_F(OptionRules, TheStepOfThePointCountLimitPassesItsOwnRuleEverAfter) {
    struct Row {
        const char* array;
        const char* from;
        const char* to;
        const char* step;
        const char* count; // "" for no message
        const char* stepAfter;
    };
    const Row rows[] = {
        {"Text42", "-10", "10.1", "0.0001", "201000", "0.000628125"},
        {"Text42", "-10", "10.2", "0.0001", "202000", "0.00063125"},
        {"Text42", "-10", "10.3", "0.0001", "203000", "0.000634375"},
        {"Text43", "-10", "12", "0.0001", "220000", "0.0006875"},
        {"Text44", "-10", "1000", "0.0001", "10100000", "0.0315625"},
        {"Text41", "-0.1", "40", "0.001", "40100", "0.001253125"},
        {"Text41", "-0.1", "33", "0.001", "33100", "0.001034375"},
        {"Text44", "-10", "613.240899430974", "0.001", "623240.899430974", "0.019476278107218"},
        // A Step of exactly 32000 steps, typed: no message, kept as typed.
        {"Text42", "-10", "10.3", "0.000634375", "", "0.000634375"},
        {"Text41", "-0.1", "40", "0.001253125", "", "0.001253125"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.array) + " " + r.to + " " + r.step);
        put(QByteArray());
        auto form = loaded();
        ports.messages.shown.clear();
        const QString a = r.array;
        const QString stepBox = controlName(a, 2);
        form->setText(controlName(a, 0), r.from);
        form->setText(controlName(a, 1), r.to);
        form->setText(stepBox, r.step);
        form->leave(stepBox);
        const QString once =
            *r.count ? QString("Too many data points (%1 > Max. 32000).").arg(r.count) : "";
        EXPECT_EQ((ports.messages.prompts().join(" | ")).toStdString(), QString(once).toStdString());
        EXPECT_EQ((form->text(stepBox)).toStdString(), QString(QString(r.stepAfter)).toStdString());
        // Every box of the range left again, then OK's checks: nothing more to say.
        for (int i = 0; i < 3; ++i)
            form->leave(controlName(a, i));
        EXPECT_EQ((form->checkBoxes()).toStdString(), QString("").toStdString());
        ASSERT_TRUE(form->press(0));
        EXPECT_EQ((ports.messages.prompts().join(" | ")).toStdString(), QString(once).toStdString());

        // Reopened: the stored range shows the same texts and passes every check.
        auto again = loaded();
        EXPECT_EQ((again->text(stepBox)).toStdString(), QString(QString(r.stepAfter)).toStdString());
        EXPECT_EQ((again->checkBoxes()).toStdString(), QString("").toStdString());
        ASSERT_TRUE(again->press(0));
        EXPECT_EQ((ports.messages.prompts().join(" | ")).toStdString(), QString(once).toStdString());
        const double n = (again->text(controlName(a, 1)).toDouble() -
                          again->text(controlName(a, 0)).toDouble()) /
                         again->text(stepBox).toDouble();
        EXPECT_LE(QString::number(n, 'g', 15).toDouble(), 32000.0) << n;
        EXPECT_GT(n, 31999.9999999);
    }
}

// Steps dropped into two ranges while another box has the focus: OK says once per range
// what it corrects, and the second OK has nothing to say.
TEST_F(OptionRules, OkSaysOncePerRangeWhatItsPointCountLimitCorrects) {
    auto form = loaded();
    form->setText("Text42_1", "10.3");
    form->setText("Text42_0", "-10");
    form->setText("Text42_2", "0.0001");
    form->setText("Text44_1", "12");
    form->setText("Text44_0", "-10");
    form->setText("Text44_2", "1e-5");
    ports.messages.shown.clear();
    EXPECT_EQ((form->checkBoxes()).toStdString(), QString("").toStdString());
    EXPECT_EQ(ports.messages.prompts().join(" | ").toStdString(),
              "Too many data points (203000 > Max. 32000). | "
              "Too many data points (2200000 > Max. 32000).");
    EXPECT_EQ((form->text("Text42_2")).toStdString(), QString("0.000634375").toStdString());
    EXPECT_EQ((form->text("Text44_2")).toStdString(), QString("0.0006875").toStdString());
    ports.messages.shown.clear();
    EXPECT_EQ((form->checkBoxes()).toStdString(), QString("").toStdString());
    EXPECT_TRUE(ports.messages.shown.empty());
}

TEST_F(OptionRules, ArrowKeysStepWithinTheSpinnerWithoutClamping) {
    struct Row {
        const char* box;
        const char* text;
        int key; // 38 Up, 40 Down
        const char* after;
    };
    const Row rows[] = {
        {"Text04_0", "95", 38, "95"}, // 105 is above 100: nothing
        {"Text04_0", "90", 38, "100"},    {"Text04_0", "20", 40, "10"},
        {"Text04_0", "15", 40, "15"}, // 5 is below 10: nothing
        {"Text04_1", "12", 38, "12"},     {"Text04_2", "3", 38, "4"},
        {"Text33_0", "20", 38, "20"},     {"Text33_1", "1", 38, "2"},
        {"Text33_1", "#N/A", 38, "#N/A"}, {"Text04_0", "", 38, ""},
        {"Text01_1", "25", 38, "25"}, // no spinner
    };
    auto form = loaded();
    for (const Row& r : rows) {
        form->setText(r.box, r.text);
        form->upDownKey(r.box, r.key);
        EXPECT_EQ(form->text(r.box), QString(r.after)) << r.box << ' ' << r.text;
    }
}
