// The Options dialog and the open windows: the axis scales read from the chart with the
// focus in the active chart window, what OK sets on that chart and in which order, the
// legends of the open chart windows; and the page buttons that reach beyond the dialog
// (the log file, the sound test, the wave-file browser).
#include "dialogs/option_form.h"

#include "option_fixture.h"

#include "platform/internal_error.h"
#include "solver/log.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace kova;
using namespace kova::dialogs;
using kova::testing::RecordingChart;
using kova::testing::ScriptedOptionWindows;

namespace {

class OptionWindowsTest : public kova::testing::OptionTest {
protected:
    ScriptedOptionWindows windows;
    RecordingChart chart1, chart2;

    // A chart window of `kind` with the focus on `focused`; its two charts are chart1
    // (X automatic over 0 to 0.004 in 4 divisions, Y fixed 50 / -5 in 5) and chart2.
    app::ChildPtr openChart(const QString& kind, const QString& focused) {
        app::ChildPtr child = windows.open("frmChart", kind, focused);
        chart1.uniform = true;
        chart1.axes[0] = {true, 0.004, 0, 4};
        chart1.axes[1] = {false, 50, -5, 5};
        chart2.axes[0] = {false, 2.5, 0.5, 8};
        chart2.axes[1] = {true, 1e-5, -1e-5, 10};
        windows.charts[child.get()] = {{"MSChart1", &chart1}, {"MSChart2", &chart2}};
        return child;
    }
    std::unique_ptr<OptionForm> loaded() {
        auto form = std::make_unique<OptionForm>();
        form->setWriter([](const QString&, const QString&, const QString&) { return 1; });
        form->load();
        return form;
    }
};

} // namespace

TEST_F(OptionWindowsTest, AxisScalesAreReadFromTheFocusedChart) {
    openChart("2", "MSChart1");
    auto form = loaded();
    EXPECT_TRUE(form->chartRead());
    EXPECT_EQ(form->state("Check312"), 1);
    // X automatic: ticked, its values shown in disabled boxes; Y fixed: enabled.
    const std::tuple<int, int, const char*, const char*, const char*, bool> rows[] = {
        {0, 1, "0.004", "0", "4", false},
        {1, 0, "50", "-5", "5", true},
    };
    for (const auto& [axis, ticked, max, min, div, boxes] : rows) {
        const QString a = QString::number(axis);
        EXPECT_EQ(form->state("Check311_" + a), ticked);
        EXPECT_TRUE(form->isEnabled("Check311_" + a));
        EXPECT_EQ(form->text("Text31_" + a), QString(max));
        EXPECT_EQ(form->text("Text32_" + a), QString(min));
        EXPECT_EQ(form->text("Text33_" + a), QString(div));
        for (const char* c : {"Text31_", "Text32_", "Text33_", "UpDown33_"})
            EXPECT_EQ(form->isEnabled(c + a), boxes) << c << axis;
    }
    // The companion chart is read when it has the focus.
    windows.active = windows.open("frmChart", "3", "MSChart2");
    windows.charts[windows.active.get()] = {{"MSChart2", &chart2}};
    auto second = loaded();
    EXPECT_EQ(second->text("Text31_0"), "2.5");
    EXPECT_EQ(second->text("Text31_1"), "1E-05");
    EXPECT_EQ(second->state("Check312"), 0);
}

TEST_F(OptionWindowsTest, NoChartIsReadUnlessAChartHasTheFocusInTheActiveWindow) {
    const std::pair<const char*, const char*> actives[] = {
        {"", ""},                    // no child window
        {"frmGrid", ""},             // an input sheet
        {"frmTable", ""},            // a result table
        {"frmChart", "VSFlexGrid1"}, // the legend of a chart window
        {"frmChart", ""},            // no control has the focus
    };
    for (const auto& [cls, focused] : actives) {
        windows.kids.clear();
        windows.active = nullptr;
        if (*cls) openChart("2", focused);
        if (*cls && QString(cls) != "frmChart") windows.active = windows.open(cls, "1");
        auto form = loaded();
        EXPECT_FALSE(form->chartRead()) << cls << ' ' << focused;
        EXPECT_EQ(form->text("Text31_1"), "#N/A");
        EXPECT_FALSE(form->isEnabled("Check311_1"));
        EXPECT_EQ(form->state("Check312"), 0);
    }
    windows.active = windows.open("frmAbout", "");
    EXPECT_THROW(loaded(), platform::InternalError);
}

TEST_F(OptionWindowsTest, OkSetsTheFocusedChartInTheFixedOrder) {
    openChart("2", "MSChart1");
    auto form = loaded();
    // X stays automatic; Y gets 60 / -10 in 7; fonts 12 and 8; axes not uniform.
    form->setText("Text31_1", "60");
    form->setText("Text32_1", "-10");
    form->setText("Text33_1", "7");
    form->setText("Text31_0", "999"); // ignored: X is automatic
    form->setText("Text34_0", "12");
    form->setText("Text34_1", "8");
    form->setState("Check312", 0);
    form->press(0);
    EXPECT_EQ(chart1.calls,
              QStringList({"uniform 0", "title X 12", "label X 8", "auto X 1", "title Y 12",
                           "label Y 8", "auto Y 0", "max Y 60", "min Y -10", "div Y 7"}));
    EXPECT_TRUE(chart2.calls.isEmpty());
}

// A chart may lay out more divisions than the Div spinner offers (a tall figure's depth
// axis shows 35). That count, shown by the dialog, passes unchanged when the axis is
// fixed, on leaving the box and at OK; any other count outside 1 to 20 is held to the
// spinner's bounds as before.
TEST_F(OptionWindowsTest, TheChartsOwnDivisionCountPassesWhenItsAxisIsFixed) {
    openChart("0", "MSChart1");
    chart1.axes[1] = {true, 200, -1500, 35};
    {
        auto form = loaded();
        EXPECT_EQ((form->text("Text33_1")).toStdString(), QString("35").toStdString());
        form->setState("Check311_1", 0);
        EXPECT_FALSE(form->leave("Text33_1"));
        EXPECT_EQ((form->checkBoxes()).toStdString(), QString("").toStdString());
        ASSERT_TRUE(form->press(0));
        EXPECT_TRUE(ports.messages.shown.empty());
        EXPECT_EQ(chart1.calls.mid(chart1.calls.indexOf("auto Y 0")).join(", ").toStdString(),
                  "auto Y 0, max Y 200, min Y -1500, div Y 35");
    }
    struct Row {
        const char* text; // "" for a step of the Down arrow from 35
        const char* message;
        const char* div;
    };
    const Row rows[] = {
        {"29", "Maximum Number (20) is set.", "20"},
        {"2147483647", "Maximum Number (20) is set.", "20"},
        {"0", "Minimum Number (1) is set.", "1"},
        {"", "Maximum Number (20) is set.", "20"}, // 34, from the spinner
        {"12", "", "12"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        chart1.calls.clear();
        ports.messages.shown.clear();
        auto form = loaded();
        form->setState("Check311_1", 0);
        if (*r.text)
            form->setText("Text33_1", r.text);
        else
            form->upDownKey("Text33_1", 40);
        EXPECT_EQ((form->checkBoxes()).toStdString(), QString("").toStdString());
        ASSERT_TRUE(form->press(0));
        EXPECT_EQ((ports.messages.prompts().join(" | ")).toStdString(), QString(QString(r.message)).toStdString());
        EXPECT_EQ(chart1.calls.last().toStdString(), std::string("div Y ") + r.div);
    }
    // "Default..." of the page reads the chart again: its count passes again.
    chart1.calls.clear();
    ports.messages.shown.clear();
    auto form = loaded();
    form->setState("Check311_1", 0);
    form->setText("Text33_1", "29");
    form->defaultTab(4);
    form->setState("Check311_1", 0);
    EXPECT_EQ((form->text("Text33_1")).toStdString(), QString("35").toStdString());
    EXPECT_EQ((form->checkBoxes()).toStdString(), QString("").toStdString());
    EXPECT_TRUE(ports.messages.shown.empty());
}

TEST_F(OptionWindowsTest, AnAxisWhoseMaximumIsNotAboveItsMinimumKeepsItsScale) {
    openChart("2", "MSChart1");
    auto form = loaded();
    form->setState("Check311_0", 0); // X fixed from 3 to 1: refused
    form->setText("Text31_0", "1");
    form->setText("Text32_0", "3");
    form->setText("Text31_1", "5"); // Y from 5 to 5: refused
    form->setText("Text32_1", "5");
    form->press(0);
    EXPECT_EQ(chart1.calls,
              QStringList({"uniform 1", "title X 11", "label X 9", "title Y 11", "label Y 9"}));
}

TEST_F(OptionWindowsTest, WithTheLegendFocusedOnlyTheLegendsChange) {
    // Open: both figures, charts 2, 7, 13, 14 (Convergence Func), 15, 16 and a table.
    for (const char* kind : {"0", "1", "2", "7", "13", "14", "15", "16"})
        windows.open("frmChart", kind, "VSFlexGrid1");
    windows.open("frmTable", "6");
    windows.active = windows.kids[3]; // chart 7, its legend focused
    windows.charts[windows.active.get()] = {{"MSChart1", &chart1}};
    auto form = loaded();
    form->setState("Check33_5", 0);  // Strain Loading = kind 7
    form->setState("Check33_12", 0); // Convergence Func: stored, not applied
    form->press(0);
    EXPECT_TRUE(chart1.calls.isEmpty());
    EXPECT_EQ(windows.legends, QStringList({"2 shown", "7 hidden", "13 shown"}));
}

TEST_F(OptionWindowsTest, AChartWindowWithoutAChartKindIsAnInternalError) {
    for (const char* tag : {"17", "-1", "x"}) {
        windows.kids.clear();
        windows.active = nullptr;
        auto form = loaded();
        windows.open("frmChart", tag);
        EXPECT_THROW(form->press(0), platform::InternalError) << tag;
    }
}

TEST_F(OptionWindowsTest, OpenedFromAChartTheChartPageIsFixed) {
    openChart("3", "MSChart2");
    auto form = loaded();
    form->openFromChart();
    EXPECT_EQ(form->selectedTab(), 3);
    EXPECT_FALSE(form->isEnabled("TabStrip1"));
    EXPECT_FALSE(form->isEnabled("Text34_2"));
    EXPECT_EQ(form->text("Text31_0"), "2.5");
}

TEST_F(OptionWindowsTest, InitLogDeletesTheLogFileOnYesAndTheButtonFollowsTheFile) {
    const QString log = solver::logFilePath();
    ASSERT_TRUE(log.startsWith(dir.path()));
    auto form = loaded();
    auto writeLog = [&] {
        QFile f(log);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("rows");
    };
    form->selectTab(2);
    EXPECT_FALSE(form->isEnabled("Command231")); // no log file yet
    writeLog();
    form->selectTab(0);
    form->selectTab(2);
    EXPECT_TRUE(form->isEnabled("Command231"));

    ports.messages.answers = {platform::Answer::No};
    form->initLog();
    EXPECT_TRUE(QFile::exists(log));
    ports.messages.answers = {platform::Answer::Yes};
    form->initLog();
    EXPECT_FALSE(QFile::exists(log));
    EXPECT_TRUE(form->isEnabled("Command231")); // until the page is shown again
    ports.messages.answers = {platform::Answer::Yes};
    form->initLog(); // already gone: nothing to say
    EXPECT_EQ(ports.messages.prompts(),
              QStringList({"Initialize Log ?", "Initialize Log ?", "Initialize Log ?"}));
    EXPECT_EQ(ports.messages.shown[0].defaultButton, 1);
    EXPECT_EQ(ports.messages.shown[0].icon, platform::Icon::Question);

    // A log that cannot be deleted (a folder in its place) is reported.
    ASSERT_TRUE(QDir().mkpath(log + "/inside"));
    ports.messages.answers = {platform::Answer::Yes};
    form->initLog();
    ASSERT_EQ(ports.messages.shown.size(), 5u);
    EXPECT_TRUE(ports.messages.shown[4].prompt.startsWith("Can't delete " + log + " ("));
    EXPECT_EQ(ports.messages.shown[4].icon, platform::Icon::Information);
}

TEST_F(OptionWindowsTest, SoundButtonsPlayAndBrowseTheirRow) {
    auto form = loaded();
    form->playSound(2);
    EXPECT_EQ(ports.sound.tested, QStringList{"/media/start.wav"});

    struct Row {
        int row;
        const char* text;
        bool cancel;
        const char* start; // the name the dialog starts with
        const char* after;
    };
    const Row rows[] = {
        {0, "", false, "/media/*.wav", "/home/u/bell.wav"},
        {3, "/snd/old.wav", false, "/snd/old.wav", "/home/u/bell.wav"},
        {5, "/snd/old.wav", true, "/snd/old.wav", "/snd/old.wav"},
        {1, "", true, "/media/*.wav", ""},
    };
    for (const Row& r : rows) {
        const QString box = controlName("Text51", r.row);
        form->setText(box, r.text);
        if (r.cancel)
            ports.files.cancel();
        else
            ports.files.choose({"/home/u/bell.wav"});
        form->browseSound(r.row);
        const platform::FileDialogRequest& asked = ports.files.opened.back();
        EXPECT_EQ(asked.initialName, QString(r.start));
        EXPECT_EQ(asked.title, "Kova - Messages");
        EXPECT_EQ(asked.filters, QStringList({"Wave Files (*.wav)", "All Files (*.*)"}));
        EXPECT_EQ(asked.defaultSuffix, "wav");
        EXPECT_EQ(form->text(box), QString(r.after));
    }
}
