// The Options dialog on real widgets (offscreen), driven with key and mouse events: the
// curvature chaining and the strain limit as typed, the convergence and Div boxes, the
// key filter, a box that will not let go, the page buttons, the tab keys, the close box,
// the position, and the dialog opened from a chart. Boxes are answered by the scripted
// message port; the settings live in a temporary folder.
#include "dialogs/gui/dialog_openers.h"
#include "dialogs/gui/frm_option.h"

#include "dialogs/option_fixture.h"

#include "common/answer_book.h"
#include "common/focus_returns.h"
#include "common/shown_text.h"
#include "common/text_arrivals.h"
#include "common/when_shown.h"
#include "frame/openers.h"
#include "solver/log.h"
#include "solver/settings.h"
#include "util/placement.h"
#include "util/settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>

using namespace kova;
using namespace kova::dialogs;
using namespace kova::dialogs::gui;
using kova::testing::firstShownCharacter;

namespace {

class OptionWindow : public kova::testing::OptionTest {
protected:
    std::unique_ptr<frmOption> dlg;

    void TearDown() override {
        dlg.reset();
        OptionTest::TearDown();
    }
    void open(bool fromChart = false) {
        dlg = std::make_unique<frmOption>();
        if (fromChart) dlg->openFromChart();
        dlg->show();
        dlg->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get(), kova::testing::kWaitMs));
    }
    QLineEdit* box(const QString& name) { return dlg->findChild<QLineEdit*>(name); }
    QCheckBox* check(const QString& name) { return dlg->findChild<QCheckBox*>(name); }
    QPushButton* button(const QString& name) { return dlg->findChild<QPushButton*>(name); }
    QTabWidget* tabs() { return dlg->findChild<QTabWidget*>("TabStrip1"); }
    QWidget* focused() { return QApplication::focusWidget(); }

    // Clicks a tab of the strip as a user would.
    void clickTab(int tab) {
        QTabBar* bar = tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    }
    // Focuses the box (its text selected) and types over it.
    void type(const QString& name, const QString& text) {
        QLineEdit* b = box(name);
        if (!b->isVisible())
            for (int t = 0; t < tabs()->count(); ++t)
                if (tabs()->widget(t)->isAncestorOf(b)) clickTab(t);
        b->setFocus();
        b->selectAll();
        if (text.isEmpty())
            QTest::keyClick(b, Qt::Key_Backspace);
        else
            QTest::keyClicks(b, text);
    }
    void tabAway() { QTest::keyClick(focused(), Qt::Key_Tab); }
};

} // namespace

TEST_F(OptionWindow, CurvatureRangesChainAsTheUserTypes) {
    open();
    EXPECT_EQ(focused(), box("Text01_1")); // the page's field
    type("Text01_1", "30");
    EXPECT_EQ(box("Text02_0")->text(), "30");
    EXPECT_EQ(box("Text02_1")->text(), "100");
    EXPECT_EQ(box("Text03_0")->text(), "100");
    type("Text02_1", "5"); // below its From 30: takes it at once
    EXPECT_EQ(box("Text02_1")->text(), "30");
    EXPECT_EQ(box("Text03_0")->text(), "30");
    type("Text01_2", "0.1");
    EXPECT_EQ(box("Text01_1")->text(), "30");
    EXPECT_EQ(box("Text02_2")->text(), "0.2");
}

TEST_F(OptionWindow, StrainRangesAreLimitedWhenTheFocusLeaves) {
    open();
    type("Text41_0", "0");
    type("Text41_1", "32");
    type("Text41_2", "0.001");
    tabAway();
    EXPECT_TRUE(ports.messages.shown.empty());
    type("Text41_1", "40");
    tabAway();
    ASSERT_EQ(ports.messages.prompts(), QStringList{"Too many data points (40000 > Max. 32000)."});
    EXPECT_EQ(box("Text41_2")->text(), "0.00125");
    EXPECT_EQ(focused(), box("Text41_2")); // the Tab went on
}

// The Step the limit puts in passes the limit from then on: To 10.3 over From -10 with
// Step 0.0001 is 203000 steps, the Step becomes 20.3 / 32000 = 0.000634375, whose
// quotient is 32000 (32000.000000000004 in doubles). Clicking into the Step and out, OK,
// and OK again after reopening from another page say nothing more; the file holds the
// Step as a fraction.
TEST_F(OptionWindow, TheStepTheLimitPutsInIsNeverQuestionedAgain) {
    open();
    type("Text42_1", "10.3");
    type("Text42_2", "0.0001");
    tabAway();
    const std::string once = "Too many data points (203000 > Max. 32000).";
    ASSERT_EQ(ports.messages.prompts().join(" | ").toStdString(), once);
    EXPECT_EQ(box("Text42_2")->text().toStdString(), "0.000634375");
    QTest::mouseClick(box("Text42_2"), Qt::LeftButton);
    ASSERT_EQ(focused(), box("Text42_2"));
    tabAway();
    EXPECT_EQ(ports.messages.prompts().join(" | ").toStdString(), once);
    QTest::mouseClick(button("Command1_0"), Qt::LeftButton); // OK
    ASSERT_FALSE(dlg->isVisible());
    EXPECT_EQ(ports.messages.prompts().join(" | ").toStdString(), once);
    EXPECT_EQ(util::fncUtilIniGetString("Option", "StrainBarStep", "").toStdString(), "6.34375E-06");
    EXPECT_EQ(util::fncUtilIniGetString("Option", "StrainBarTo", "").toStdString(), "0.103");

    open();
    clickTab(0);
    QTest::mouseClick(button("Command1_0"), Qt::LeftButton);
    ASSERT_FALSE(dlg->isVisible());
    EXPECT_EQ(ports.messages.prompts().join(" | ").toStdString(), once);
}

// A number wider than its box shows from its first digit once the user is not typing in
// it: the step the limit put in (1.1 / 32000 = 3.4375E-05), and a number typed and left.
TEST_F(OptionWindow, ANumberWiderThanItsBoxShowsItsFirstDigitOnceLeft) {
    open();
    type("Text41_0", "0");
    type("Text41_1", "1.1");
    type("Text41_2", "0.00001");
    tabAway();
    ASSERT_EQ(ports.messages.prompts(), QStringList{"Too many data points (110000 > Max. 32000)."});
    QLineEdit* step = box("Text41_2");
    EXPECT_EQ(step->text(), "3.4375E-05");
    ASSERT_GT(step->fontMetrics().horizontalAdvance(step->text()), step->width()); // wider
    EXPECT_EQ(firstShownCharacter(step), 0);

    type("Text41_2", "0.000123456789");
    EXPECT_GT(firstShownCharacter(step), 0); // while typing: the end, where the caret is
    tabAway();
    EXPECT_EQ(step->text(), "0.000123456789");
    EXPECT_EQ(firstShownCharacter(step), 0);
}

TEST_F(OptionWindow, IterationMaxIsCheckedOnLeavingAndSteppedByTheArrows) {
    open();
    const std::tuple<const char*, const char*, const char*> rows[] = {
        {"5", "10", "Minimum Number (10) is set."},
        {"150", "100", "Maximum Number (100) is set."},
        {"95", "95", nullptr},
    };
    for (const auto& [typed, after, message] : rows) {
        ports.messages.shown.clear();
        type("Text04_0", typed);
        tabAway();
        EXPECT_EQ(box("Text04_0")->text(), QString(after));
        EXPECT_EQ(ports.messages.prompts(), message ? QStringList{message} : QStringList{});
    }
    box("Text04_0")->setFocus();
    QTest::keyClick(box("Text04_0"), Qt::Key_Up); // 105 is above 100
    EXPECT_EQ(box("Text04_0")->text(), "95");
    type("Text04_0", "90");
    QTest::keyClick(box("Text04_0"), Qt::Key_Up);
    EXPECT_EQ(box("Text04_0")->text(), "100");
    QTest::mouseClick(dlg->findChild<QWidget*>("UpDown04_0")->findChild<QToolButton*>("down"),
                      Qt::LeftButton);
    EXPECT_EQ(box("Text04_0")->text(), "90");
}

// A whole-number box stores the number its checks let pass, however its text came: a text
// pasted through the box's context menu, past the key filter, is stored as that number in
// digits (its fraction cut off), so that the status bar, the dialog opened again and the
// solver's settings read all take it. Digits as typed are stored as they stand.
TEST_F(OptionWindow, AWholeNumberBoxStoresTheNumberItsCheckLetPass) {
    struct Row {
        const char* box;
        const char* key;
        const char* pasted;
        const char* stored;
        const char* message;
    };
    const Row rows[] = {
        {"Text04_0", "ConvergenceIterationMax", "2e1", "20", ""},
        {"Text04_0", "ConvergenceIterationMax", "50.7", "50", ""},
        {"Text04_0", "ConvergenceIterationMax", "1e2", "100", ""},
        {"Text04_0", "ConvergenceIterationMax", "45", "45", ""},
        {"Text04_0", "ConvergenceIterationMax", "2e0", "10", "Minimum Number (10) is set."},
        {"Text04_0", "ConvergenceIterationMax", "99.9e1", "100", "Maximum Number (100) is set."},
        {"Text04_1", "ConvergenceDiffWidth", "1.2e1", "12", ""},
        {"Text04_1", "ConvergenceDiffWidth", "7.9", "7", ""},
        {"Text04_2", "ConvergencePrecision", "4E0", "4", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.box) + " " + r.pasted);
        ports.messages.shown.clear();
        open();
        QLineEdit* b = box(r.box);
        b->setFocus(Qt::TabFocusReason); // entered: the whole text selected
        QApplication::clipboard()->setText(r.pasted);
        ASSERT_TRUE(kova::testing::contextMenuCommand(b, "&Paste"));
        ASSERT_EQ(b->text(), QString(r.pasted));
        QTest::mouseClick(button("Command1_0"), Qt::LeftButton); // OK
        ASSERT_FALSE(dlg->isVisible());
        EXPECT_EQ(ports.messages.prompts().join(""), QString(r.message));
        EXPECT_EQ(util::fncUtilIniGetString("Option", r.key, ""), QString(r.stored));
        const int16_t value = QString(r.stored).toShort();
        solver::fncSolverLoadSettings();
        if (QLatin1String(r.key) == QLatin1String("ConvergenceIterationMax")) {
            EXPECT_EQ(ports.status.text("Iteration Max."), QString(r.stored));
            EXPECT_EQ(solver::SolverSettings.ConvergenceIterationMax, value);
        } else if (QLatin1String(r.key) == QLatin1String("ConvergenceDiffWidth")) {
            EXPECT_EQ(solver::SolverSettings.DiffWidthFactor, 1.0 / std::pow(10.0, value));
        } else {
            EXPECT_EQ(solver::SolverSettings.PrecisionFactor, 1.0 / std::pow(10.0, value));
        }
        open();
        EXPECT_EQ(box(r.box)->text(), QString(r.stored));
        dlg.reset();
        put(""); // the next row starts from the defaults
    }
    solver::fncSolverLoadSettings(); // the defaults again for the tests that follow
}

// Texts that reach a box past its key filter: dropped from another program onto a box
// while another box of the page has the focus, then OK. OK holds every box of every page
// to the rules that leaving it applies: the number test (a size, a ratio and a Step above
// 0; no minus sign where the key filter refuses one), the range check with its message,
// the point-count limit with its message, and the whole number of a whole-number key. A
// box that refuses shows its page and keeps the focus, and nothing is stored; a path is
// cut at its first line break. Expected values by hand: Precision 3e-9 is below 1;
// 0.001e-5 percent over -0.1 to 1 is 1.1 / 1e-8 = 110000000 steps, and the Step then
// 1.1 / 32000 = 3.4375E-05 percent, stored x 0.01; the Bar's To 10e3 over From -10 with
// Step 0.01 is 10010 / 0.01 = 1001000 steps, Step 10010 / 32000 = 0.3128125 percent.
TEST_F(OptionWindow, OkHoldsEveryBoxToItsLeaveRulesHoweverItsTextArrived) {
    enum Where { AtStart, AtEnd };
    struct Row {
        int tab;
        const char* focus; // the box with the focus, on the same page
        const char* box;   // the box the text is dropped on
        const char* dropped;
        Where where;
        const char* shown;    // the box's text after the drop
        const char* stored;   // "Section/Key=text", "chart:<call>", or "" when OK refuses
        const char* messages; // the boxes shown, "|" between them
        const char* shownAt;  // the box with the focus as the message shows ("": none)
    };
    const Row rows[] = {
        // Whole numbers, with their spinners' bounds.
        {0, "Text01_1", "Text04_2", "e-9", AtEnd, "3e-9", "Option/ConvergencePrecision=1",
         "Minimum Number (1) is set.", "Text04_2"},
        {0, "Text01_1", "Text04_0", "0", AtEnd, "200", "Option/ConvergenceIterationMax=100",
         "Maximum Number (100) is set.", "Text04_0"},
        {0, "Text01_1", "Text04_0", "e300", AtEnd, "20e300", "Option/ConvergenceIterationMax=100",
         "Maximum Number (100) is set.", "Text04_0"},
        {0, "Text01_1", "Text04_1", "-", AtStart, "-9", "Option/ConvergenceDiffWidth=1",
         "Minimum Number (1) is set.", "Text04_1"},
        {0, "Text01_1", "Text04_1", ".5", AtEnd, "9.5", "Option/ConvergenceDiffWidth=9", "", ""},
        // Doubles: a curvature Step below 0.
        {0, "Text01_1", "Text01_2", "-", AtStart, "-0.05", "", "", ""},
        // Sizes and the ratio: zero or below is no size.
        {3, "Text31_1", "Text34_0", "-", AtStart, "-11", "", "", ""},
        {3, "Text31_1", "Text34_1", "-", AtStart, "-9", "", "", ""},
        {3, "Text31_1", "Text34_2", "-", AtStart, "-0.8", "", "", ""},
        {3, "Text31_1", "Text34_0", "0", AtStart, "011", "Chart/TitleFontSize=011", "", ""},
        // Div: 1 to 20, its spinner's bounds.
        {3, "Text31_1", "Text33_1", "0", AtEnd, "190", "chart:div Y 20",
         "Maximum Number (20) is set.", "Text33_1"},
        {3, "Text31_1", "Text33_1", "-", AtStart, "-19", "chart:div Y 1",
         "Minimum Number (1) is set.", "Text33_1"},
        // Strain ranges: the point-count limit, shown at the Step it sets.
        {4, "Text42_0", "Text41_2", "e-5", AtEnd, "0.001e-5", "Option/StrainSolidStep=3.4375E-07",
         "Too many data points (110000000 > Max. 32000).", "Text41_2"},
        {4, "Text41_0", "Text42_1", "e3", AtEnd, "10e3", "Option/StrainBarStep=0.003128125",
         "Too many data points (1001000 > Max. 32000).", "Text42_2"},
        {4, "Text41_0", "Text43_2", "-", AtStart, "-0.01", "", "", ""},
        // Paths: one line.
        {5, "Text51_0", "Text51_1", "/snd/bell.wav\n/snd/gong.wav", AtStart,
         "/snd/bell.wav/media/chimes.wav",
         "Option/MessagesSoundEndSound=/snd/bell.wav/media/chimes.wav", "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.box) + " " + r.dropped);
        put("");
        kova::testing::AnswerBook answers;
        QStringList shownAt; // the box with the focus and its page, at each message
        answers.onBox = [&](const platform::MessageRequest&) {
            shownAt << QStringLiteral("%1 on %2")
                           .arg(focused() ? focused()->objectName() : QString())
                           .arg(tabs()->currentIndex());
        };
        // A chart window whose Y axis has a fixed scale: its Div box is enabled.
        kova::testing::ScriptedOptionWindows windows;
        kova::testing::RecordingChart chart;
        chart.axes[1] = {false, 50, -5, 19};
        windows.charts[windows.open("frmChart", "2", "MSChart1").get()] = {{"MSChart1", &chart}};
        open();
        clickTab(r.tab);
        box(r.focus)->setFocus(Qt::TabFocusReason);
        QLineEdit* target = box(r.box);
        ASSERT_TRUE(kova::testing::dropText(target, r.dropped,
                                            r.where == AtStart ? kova::testing::boxStart(target)
                                                               : kova::testing::boxEnd(target)));
        ASSERT_EQ(target->text(), QString(r.shown));
        ASSERT_EQ(focused(), box(r.focus)); // the drop took no focus

        QTest::mouseClick(button("Command1_0"), Qt::LeftButton); // OK
        EXPECT_EQ(answers.prompts.join('|').toStdString(), r.messages);
        EXPECT_EQ(shownAt.join('|').toStdString(),
                  *r.shownAt ? QStringLiteral("%1 on %2").arg(r.shownAt).arg(r.tab).toStdString()
                             : std::string());
        const QString stored = r.stored;
        if (stored.isEmpty()) {
            EXPECT_TRUE(dlg->isVisible());
            EXPECT_EQ(tabs()->currentIndex(), r.tab);
            EXPECT_EQ(focused(), target);
            EXPECT_TRUE(contents().isEmpty()); // nothing stored
            EXPECT_TRUE(chart.calls.isEmpty());
        } else {
            EXPECT_FALSE(dlg->isVisible());
            if (stored.startsWith("chart:")) {
                EXPECT_TRUE(chart.calls.contains(stored.mid(6)))
                    << chart.calls.join(", ").toStdString();
            } else {
                const QString section = stored.section('/', 0, 0);
                const QString key = stored.section('/', 1).section('=', 0, 0);
                EXPECT_EQ(
                    (section + '/' + key + '=' + util::fncUtilIniGetString(section, key, "(none)"))
                        .toStdString(),
                    r.stored);
            }
        }
        dlg.reset();
    }
}

// Typed, a size of 0 keeps the focus as a text that is no number does; the key filter
// lets every digit through as before.
TEST_F(OptionWindow, ATypedSizeOfZeroKeepsTheFocus) {
    open();
    clickTab(3);
    for (const char* size : {"Text34_0", "Text34_1", "Text34_2"}) {
        type(size, "0");
        tabAway();
        EXPECT_EQ(focused(), box(size)) << size;
        type(size, "0.5");
        tabAway();
        EXPECT_NE(focused(), box(size)) << size;
    }
    EXPECT_TRUE(ports.messages.shown.empty());
}

// A one-line box takes a text with line breaks up to its first line break, however it
// comes: the context menu's Paste, Shift+Insert, Ctrl+V where its key filter lets it
// through, a middle click (where the platform keeps a selection) and a drop.
TEST_F(OptionWindow, APastedOrDroppedTextIsCutAtItsFirstLineBreak) {
    enum Way { MenuPaste, ShiftInsert, CtrlV, MiddleClick, Drop };
    struct Row {
        int tab;
        const char* box;
        Way way;
        const char* text;
        const char* after;
    };
    const Row rows[] = {
        {0, "Text04_0", MenuPaste, "30\n40", "30"},
        {0, "Text04_0", ShiftInsert, "30\r\n40", "30"},
        {0, "Text04_0", MiddleClick, "30\r40", "30"},
        {0, "Text04_0", Drop, "30\n", "30"},
        {5, "Text51_0", MenuPaste, "/snd/a.wav\nb.wav", "/snd/a.wav"},
        {5, "Text51_0", ShiftInsert, "/snd/a.wav\r\nb.wav", "/snd/a.wav"},
        {5, "Text51_0", CtrlV, "/snd/a.wav\nb.wav\nc.wav", "/snd/a.wav"},
        {5, "Text51_0", MiddleClick, "/snd/a.wav\nb.wav", "/snd/a.wav"},
        {5, "Text51_0", Drop, "\n/snd/a.wav", ""},
        {5, "Text51_0", MenuPaste, "/snd/a.wav", "/snd/a.wav"}, // one line as it is
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.box) + " way " + std::to_string(r.way));
        open();
        clickTab(r.tab);
        QLineEdit* b = box(r.box);
        b->setFocus(Qt::TabFocusReason);
        b->clear();
        QApplication::clipboard()->setText(r.text);
        switch (r.way) {
        case MenuPaste:
            ASSERT_TRUE(kova::testing::contextMenuCommand(b, "&Paste"));
            break;
        case ShiftInsert:
            QTest::keyClick(b, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case CtrlV:
            QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
            break;
        case MiddleClick:
            if (!kova::testing::middleClickPaste(b, r.text, kova::testing::boxEnd(b))) {
                dlg.reset();
                continue; // no selection on this platform
            }
            break;
        case Drop:
            ASSERT_TRUE(kova::testing::dropText(b, r.text, kova::testing::boxEnd(b)));
            break;
        }
        EXPECT_EQ(b->text().toStdString(), r.after);
        EXPECT_EQ(dlg->form().text(r.box).toStdString(), r.after);
        dlg.reset();
    }
}

// A text the program puts into the box being typed in leaves the caret after it, so that
// the next key goes on from there: the arrows' step, and a range's To raised to its From
// at the first digit typed.
TEST_F(OptionWindow, TypingGoesOnAfterTheTextTheProgramPutsIntoTheBox) {
    open();
    QLineEdit* iterations = box("Text04_0");
    type("Text04_0", "");
    QTest::keyClicks(iterations, "30");
    QTest::keyClick(iterations, Qt::Key_Down);
    EXPECT_EQ(iterations->text(), "20");
    EXPECT_EQ(iterations->cursorPosition(), 2);
    QTest::keyClick(iterations, Qt::Key_Backspace);
    QTest::keyClicks(iterations, "5");
    EXPECT_EQ(iterations->text(), "25");
    QTest::keyClick(iterations, Qt::Key_Up);
    QTest::keyClicks(iterations, "0"); // 350: over the maximum, put back on leaving
    tabAway();
    EXPECT_EQ(iterations->text(), "100");
    EXPECT_EQ(ports.messages.prompts(), QStringList{"Maximum Number (100) is set."});

    type("Text02_0", "25");
    type("Text02_1", "200"); // "2" is below From: 25 at once, then "0" and "0" after it
    EXPECT_EQ(box("Text02_1")->text(), "2500");
    EXPECT_EQ(box("Text03_0")->text(), "2500");
}

// A box's whole text is selected when the user enters it (the dialog opened, a click once
// it has placed the caret, Tab, Shift+Tab, the program moving the focus to it), never when
// the focus only comes back to it: after a message box (Default..., No), another window,
// or a command of its own context menu, the caret is where the user left it and the next
// key or the paste goes there. Range 2's To (100) takes the keys: a To below its From (25)
// is raised to it at once.
TEST_F(OptionWindow, TheWholeTextIsSelectedOnEnteringABoxNeverWhenTheFocusComesBack) {
    open();
    EXPECT_EQ(box("Text01_1")->selectedText(), box("Text01_1")->text()); // the dialog opened
    kova::testing::RealMessageBoxes realBoxes(dlg.get());
    QApplication::clipboard()->setText("7");
    QLineEdit* to = box("Text02_1");
    ASSERT_EQ(to->text(), "100");
    const auto caretAt = [&](int at) {
        to->setCursorPosition(at);
        ASSERT_FALSE(to->hasSelectedText());
    };

    QTest::mouseClick(to, Qt::LeftButton, {}, QPoint(4, to->height() / 2));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return to->selectedText() == "100"; }, kova::testing::kWaitMs));
    QTest::keyClick(to, Qt::Key_End);
    QTest::keyClick(to, Qt::Key_Left); // "10|0"
    kova::testing::WhenShown<QMessageBox> answerNo(
        [](QMessageBox* b) { b->button(QMessageBox::No)->click(); });
    QTest::mouseClick(button("Command1_2"), Qt::LeftButton); // Default...: takes no focus
    ASSERT_EQ(answerNo.count(), 1);
    ASSERT_TRUE(kova::testing::focusBackIn(dlg.get(), to));
    EXPECT_FALSE(to->hasSelectedText());
    QTest::keyClicks(to, "5");
    EXPECT_EQ(to->text(), "1050");
    EXPECT_EQ(box("Text03_0")->text(), "1050");

    caretAt(2); // "10|50"
    ASSERT_TRUE(kova::testing::anotherWindowInBetween(dlg.get(), to));
    EXPECT_FALSE(to->hasSelectedText());
    QTest::keyClicks(to, "7");
    EXPECT_EQ(to->text(), "10750");

    caretAt(2); // "10|750"
    ASSERT_TRUE(kova::testing::contextMenuCommand(to, "&Paste"));
    EXPECT_EQ(to->text(), "107750");
    QTest::keyClicks(to, "1"); // after the pasted "7"
    EXPECT_EQ(to->text(), "1071750");

    // A selection the user made is kept as well, and typing replaces just that.
    to->setSelection(1, 2); // "1[07]1750"
    ASSERT_TRUE(kova::testing::anotherWindowInBetween(dlg.get(), to));
    EXPECT_EQ(to->selectedText(), "07");
    QTest::keyClicks(to, "2");
    EXPECT_EQ(to->text(), "121750");

    // Entering selects the whole text, however the focus comes: Tab and Shift+Tab, a
    // click, the program. The first key then replaces it.
    QTest::keyClick(to, Qt::Key_Tab);
    QLineEdit* step = box("Text02_2");
    ASSERT_EQ(focused(), step);
    EXPECT_EQ(step->selectedText(), step->text());
    QTest::keyClick(step, Qt::Key_Backtab);
    ASSERT_EQ(focused(), to);
    EXPECT_EQ(to->selectedText(), "121750");
    step->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(step->selectedText(), step->text());
    QTest::mouseClick(to, Qt::LeftButton, {}, QPoint(4, to->height() / 2));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return to->selectedText() == "121750"; }, kova::testing::kWaitMs));
    QTest::keyClicks(to, "5"); // replaces the whole text, then raised to its From
    EXPECT_EQ(to->text(), "25");
}

TEST_F(OptionWindow, NumericBoxesFilterKeysAndPastingWorksOnlyInSoundPaths) {
    open();
    QApplication::clipboard()->setText("77");
    type("Text01_2", "0.0a5-"); // "a" and "-" refused in a Step box
    EXPECT_EQ(box("Text01_2")->text(), "0.05");
    QTest::keyClick(box("Text01_2"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box("Text01_2")->text(), "0.05");
    type("Text41_0", "-2"); // "-" allowed in a From box
    EXPECT_EQ(box("Text41_0")->text(), "-2");
    type("Text04_1", "1.5"); // "." refused in an Integer box
    EXPECT_EQ(box("Text04_1")->text(), "15");
    type("Text51_0", "/x/");
    QTest::keyClick(box("Text51_0"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box("Text51_0")->text(), "/x/77");
}

TEST_F(OptionWindow, ABoxWithoutANumberKeepsTheFocusAgainstOkAndTabsButNotCancel) {
    open();
    for (const char* refused : {"", "0"}) { // empty, and a Step of 0
        type("Text01_2", refused);
        QTest::mouseClick(button("Command1_0"), Qt::LeftButton); // OK
        QTest::keyClick(box("Text01_2"), Qt::Key_Return);        // Enter takes OK
        clickTab(1);                                             // another page
        QTest::mouseClick(box("Text01_1"), Qt::LeftButton);      // another box
        tabAway();                                               // Tab
        QTest::mouseClick(check("Check04"), Qt::LeftButton);     // a check box
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(focused(), box("Text01_2")) << refused;
        EXPECT_EQ(tabs()->currentIndex(), 0);
        EXPECT_FALSE(check("Check04")->isChecked()); // the click did nothing
    }
    EXPECT_FALSE(QFile::exists(file));                       // nothing stored
    QTest::mouseClick(button("Command1_4"), Qt::LeftButton); // Help needs no number
    EXPECT_EQ(ports.help.requests.size(), 1);
    QTest::mouseClick(button("Command1_1"), Qt::LeftButton); // Cancel neither
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->resultCode(), util::kDialogCancelled);
}

TEST_F(OptionWindow, OkPutsTheFocusOnABoxWithoutANumberOnAnotherPage) {
    open();
    type("Text44_2", ""); // left without the test: through Help
    QTest::mouseClick(button("Command1_4"), Qt::LeftButton);
    box("Text44_2")->clearFocus();
    clickTab(6);
    QTest::mouseClick(button("Command1_0"), Qt::LeftButton);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(tabs()->currentIndex(), 4);
    EXPECT_EQ(focused(), box("Text44_2"));
}

TEST_F(OptionWindow, DivTakesNoTypingAndStepsWithTheArrows) {
    kova::testing::ScriptedOptionWindows windows;
    kova::testing::RecordingChart chart;
    chart.axes[1] = {false, 50, -5, 19};
    windows.charts[windows.open("frmChart", "2", "MSChart1").get()] = {{"MSChart1", &chart}};
    open(true);
    QLineEdit* div = box("Text33_1");
    ASSERT_TRUE(div->isEnabled());
    div->setFocus();
    div->setCursorPosition(2);
    QTest::keyClicks(div, "5");
    QTest::keyClick(div, Qt::Key_Backspace);
    EXPECT_EQ(div->text(), "19");
    QTest::keyClick(div, Qt::Key_Up);
    QTest::keyClick(div, Qt::Key_Up); // 21 is above 20
    EXPECT_EQ(div->text(), "20");
    QToolButton* down = dlg->findChild<QWidget*>("UpDown33_1")->findChild<QToolButton*>("down");
    for (int i = 0; i < 25; ++i)
        QTest::mouseClick(down, Qt::LeftButton);
    EXPECT_EQ(div->text(), "1");
    EXPECT_FALSE(dlg->findChild<QWidget*>("UpDown33_0")->isEnabled()); // X is automatic
}

TEST_F(OptionWindow, DefaultsAndGroupButtonsShowTheRulesOnTheBoxes) {
    open();
    clickTab(2);
    QTest::mouseClick(check("Check23_0"), Qt::LeftButton); // Table - Solver off
    EXPECT_TRUE(check("Check22")->isChecked());
    clickTab(5);
    EXPECT_FALSE(check("Check51_4")->isEnabled());
    EXPECT_FALSE(box("Text51_4")->isEnabled());
    clickTab(2);
    ports.messages.answers = {platform::Answer::Yes};
    QTest::mouseClick(button("Command1_2"), Qt::LeftButton); // "Default..." on Output2
    EXPECT_FALSE(check("Check22")->isChecked());
    EXPECT_TRUE(check("Check23_0")->isChecked());
    EXPECT_TRUE(check("Check51_4")->isEnabled());

    QTest::mouseClick(button("Command23_1"), Qt::LeftButton); // "Nothing" on Table Show
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(check(controlName("Check23", i))->isChecked());
    EXPECT_TRUE(check("Check22")->isChecked());
    QTest::mouseClick(button("Command23_0"), Qt::LeftButton); // "All"
    EXPECT_TRUE(check("Check23_7")->isChecked());
    EXPECT_TRUE(check("Check51_4")->isEnabled());

    clickTab(5);
    QTest::mouseClick(button("Command51_1"), Qt::LeftButton); // "Nothing" on Messages
    EXPECT_FALSE(box("Text51_0")->isEnabled());
    EXPECT_FALSE(button("Command511_2")->isEnabled());
    EXPECT_TRUE(box("Text51_3")->isEnabled());                // pause rows do not follow
    QTest::mouseClick(button("Command51_0"), Qt::LeftButton); // "All"
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(check(controlName("Check51", i))->isChecked());
    EXPECT_TRUE(box("Text51_0")->isEnabled());
    EXPECT_TRUE(button("Command512_2")->isEnabled());
}

TEST_F(OptionWindow, InitLogFollowsTheLogFileAtEachVisitOfOutput2) {
    open();
    const QString log = solver::logFilePath();
    clickTab(2);
    EXPECT_FALSE(button("Command231")->isEnabled());
    {
        QFile f(log);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    clickTab(0);
    clickTab(2);
    ASSERT_TRUE(button("Command231")->isEnabled());
    ports.messages.answers = {platform::Answer::No};
    QTest::mouseClick(button("Command231"), Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(log));
    ports.messages.answers = {platform::Answer::Yes};
    QTest::mouseClick(button("Command231"), Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(log));
    EXPECT_TRUE(dlg->isVisible());
    clickTab(1);
    clickTab(2);
    EXPECT_FALSE(button("Command231")->isEnabled());
}

TEST_F(OptionWindow, SoundButtonsPlayAndBrowse) {
    open();
    clickTab(5);
    QTest::mouseClick(button("Command511_1"), Qt::LeftButton);
    EXPECT_EQ(ports.sound.tested, QStringList{"/media/chimes.wav"});
    type("Text51_4", "");
    ports.files.cancel();
    QTest::mouseClick(button("Command512_4"), Qt::LeftButton);
    ASSERT_EQ(ports.files.opened.size(), 1u);
    EXPECT_EQ(ports.files.opened[0].initialName, "/media/*.wav");
    EXPECT_EQ(box("Text51_4")->text(), "");
    ports.files.choose({"/snd/bell.wav"});
    QTest::mouseClick(button("Command512_4"), Qt::LeftButton);
    EXPECT_EQ(box("Text51_4")->text(), "/snd/bell.wav");
}

TEST_F(OptionWindow, CtrlTabWrapsAndQtsOwnTabKeysSelectNothing) {
    util::fncUtilIniWrite("Option", "SelectedTab", "Misc.");
    open();
    ASSERT_EQ(tabs()->currentIndex(), 6);
    EXPECT_EQ(focused(), check("Check61_0"));
    QTest::keyClick(focused(), Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(focused(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(tabs()->currentIndex(), 6);
    QTest::keyClick(focused(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs()->currentIndex(), 0);
    EXPECT_EQ(focused(), box("Text01_1"));
    QTest::keyClick(focused(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs()->currentIndex(), 1);
}

TEST_F(OptionWindow, TheCloseBoxCancelsAndAMovedDialogReopensThere) {
    open();
    clickTab(3);
    type("Text34_0", "15");
    dlg->move(140, 90);
    const QPoint moved = dlg->pos();
    dlg->close();
    EXPECT_EQ(dlg->resultCode(), util::kDialogCancelled);
    EXPECT_EQ(util::fncUtilIniGetString("Option", "SelectedTab", ""), "Chart/Figure");
    EXPECT_EQ(util::fncUtilIniGetString("Chart", "TitleFontSize", "none"), "none");
    open();
    EXPECT_EQ(dlg->pos(), moved);
    EXPECT_EQ(tabs()->currentIndex(), 3);
}

TEST_F(OptionWindow, OpenedFromAChartOkSetsItsAxesAndTheStatusBar) {
    kova::testing::ScriptedOptionWindows windows;
    kova::testing::RecordingChart chart;
    chart.axes[0] = {true, 0.004, 0, 4};
    chart.axes[1] = {false, 50, -5, 5};
    windows.charts[windows.open("frmChart", "2", "MSChart1").get()] = {{"MSChart1", &chart}};
    open(true);
    EXPECT_EQ(tabs()->currentIndex(), 3);
    EXPECT_FALSE(tabs()->tabBar()->isEnabled());
    EXPECT_FALSE(box("Text34_2")->isEnabled());
    EXPECT_TRUE(check("Check311_0")->isChecked());
    EXPECT_FALSE(box("Text31_0")->isEnabled());
    EXPECT_EQ(box("Text31_0")->text(), "0.004");
    EXPECT_FALSE(check("Check311_1")->isChecked());
    EXPECT_EQ(box("Text31_1")->text(), "50");
    clickTab(0); // the strip is disabled
    EXPECT_EQ(tabs()->currentIndex(), 3);

    box("Text04_0")->setText("30"); // on a page the user cannot reach now
    type("Text31_1", "80");
    type("Text32_1", "-20");
    type("Text34_0", "14");
    QTest::keyClick(box("Text34_0"), Qt::Key_Return); // OK
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->resultCode(), 0);
    EXPECT_EQ(chart.calls,
              QStringList({"uniform 0", "title X 14", "label X 9", "auto X 1", "title Y 14",
                           "label Y 9", "auto Y 0", "max Y 80", "min Y -20", "div Y 5"}));
    EXPECT_EQ(ports.status.text("Iteration Max."), "30");
    EXPECT_EQ(windows.legends, QStringList{"2 shown"});
}

TEST_F(OptionWindow, TheOpenerShowsTheDialogModally) {
    installDialogOpeners();
    ASSERT_TRUE(app::openers().options);
    int tab = -1;
    bool stripEnabled = true;
    kova::testing::WhenShown<frmOption> onDialog([&](frmOption* shown) {
        EXPECT_EQ(QApplication::activeModalWidget(), shown);
        tab = shown->findChild<QTabWidget*>("TabStrip1")->currentIndex();
        stripEnabled = shown->findChild<QTabWidget*>("TabStrip1")->tabBar()->isEnabled();
        shown->findChild<QPushButton*>("Command1_1")->click();
    });
    app::openers().options(true);
    EXPECT_EQ(tab, 3);
    EXPECT_FALSE(stripEnabled);
    EXPECT_EQ(util::fncUtilIniGetString("Option", "SelectedTab", ""), "Chart/Figure");
}
