// The dispatcher: the toolbar's key table, handlers registered by item name, and the
// command boundary that shows an escaping error and lets the program go on.
#include "frame/dispatcher.h"
#include "frame_fixture.h"
#include "platform/internal_error.h"

#include <stdexcept>

using namespace kova;
using namespace kova::app;

namespace {

class Dispatcher : public kova::testing::FrameTest {
protected:
    QStringList heard;
    const QStringList names = {
        "mnuFileManage",    "mnuFilePrint",   "mnuFileJob",      "mnuEditEdit",   "mnuEditUndo",
        "mnuObjectSetting", "mnuObjectChart", "mnuObjectFigure", "mnuToolOption", "mnuHelpHelp"};
    void SetUp() override {
        FrameTest::SetUp();
        for (const QString& n : names)
            registerCommand(n, [this](const Command& c) { heard << itemLabel(c.name, c.index); });
    }
    void TearDown() override {
        for (const QString& n : names)
            unregisterCommand(n);
        FrameTest::TearDown();
    }
};

} // namespace

// Every key of the toolbar's table reaches its menu handler with its Index; the toolbar's
// Print goes to Index 2, the print without the set-up dialog.
TEST_F(Dispatcher, ToolbarKeysReachTheirHandlers) {
    const std::pair<const char*, const char*> table[] = {
        {"New", "mnuFileManage(0)"},
        {"Open", "mnuFileManage(1)"},
        {"Save", "mnuFileManage(2)"},
        {"Print", "mnuFilePrint(2)"},
        {"Start", "mnuFileJob(0)"},
        {"Pause", "mnuFileJob(1)"},
        {"Next", "mnuFileJob(2)"},
        {"End", "mnuFileJob(3)"},
        {"Cut", "mnuEditEdit(0)"},
        {"Copy", "mnuEditEdit(1)"},
        {"Paste", "mnuEditEdit(2)"},
        {"Undo", "mnuEditUndo(0)"},
        {"Redo", "mnuEditUndo(1)"},
        {"Beam", "mnuObjectSetting(0)"},
        {"Solid", "mnuObjectSetting(1)"},
        {"Bar", "mnuObjectSetting(2)"},
        {"PreTendon", "mnuObjectSetting(3)"},
        {"PosTendon", "mnuObjectSetting(4)"},
        {"External", "mnuObjectSetting(5)"},
        {"Chart", "mnuObjectChart"},
        {"Figure", "mnuObjectFigure"},
        {"Option", "mnuToolOption"},
        {"Help", "mnuHelpHelp(0)"},
    };
    for (const auto& [key, target] : table) {
        heard.clear();
        fncMdiToolbarButtonClick(key);
        EXPECT_EQ(heard, QStringList{target}) << key;
    }
}

// Keys compare exactly; the placeholders are no commands.
TEST_F(Dispatcher, UnknownToolbarKeyIsInternalError) {
    for (const char* key : {"print", "Dummy", "Step", ""})
        EXPECT_THROW(fncMdiToolbarButtonClick(key), platform::InternalError) << key;
    EXPECT_TRUE(heard.isEmpty());
}

// A menu item hands its data (a recent item's path) to the handler; a name without a
// handler does nothing.
TEST_F(Dispatcher, ItemDataReachesTheHandler) {
    QString path;
    registerCommand("mnuFileRecentPath", [&](const Command& c) { path = c.data.toString(); });
    EXPECT_TRUE(dispatchCommand(Command{"mnuFileRecentPath", 3, QString("/home/u/R&D/a.inp")}));
    EXPECT_EQ(path, "/home/u/R&D/a.inp");
    unregisterCommand("mnuFileRecentPath");
    EXPECT_TRUE(dispatchCommand("mnuFileRecentPath", 3));
    EXPECT_TRUE(ports.messages.shown.empty());
}

// The boundary: an internal error, another exception and anything else thrown each end
// in one critical box naming what happened, and the next command runs as usual.
TEST_F(Dispatcher, BoundaryShowsErrorsAndTheProgramGoesOn) {
    registerCommand("mnuToolBar", [](const Command& c) {
        if (c.index == 0) platform::raiseInternalError("mnuToolBar_Click: index 7");
        if (c.index == 1) throw std::runtime_error("disk full");
        throw 42;
    });
    struct Case {
        int16_t index;
        const char* prompt;
    };
    const Case cases[] = {
        {0, "Internal error 51 in mnuToolBar_Click: index 7."},
        {1, "Unexpected error in mnuToolBar(1): disk full."},
        {2, "Unexpected error in mnuToolBar(2)."},
    };
    for (const Case& c : cases) {
        ports.messages.shown.clear();
        EXPECT_FALSE(dispatchCommand("mnuToolBar", c.index));
        ASSERT_EQ(ports.messages.shown.size(), 1u) << c.index;
        EXPECT_EQ(ports.messages.shown[0].prompt, c.prompt);
        EXPECT_EQ(ports.messages.shown[0].icon, platform::Icon::Critical);
    }
    unregisterCommand("mnuToolBar");
    EXPECT_TRUE(dispatchCommand("mnuFileJob", 2));
    EXPECT_EQ(heard, QStringList{"mnuFileJob(2)"});

    ports.messages.shown.clear();
    EXPECT_FALSE(runCommand("Toolbar1_ButtonClick", [] { fncMdiToolbarButtonClick("Nope"); }));
    ASSERT_EQ(ports.messages.shown.size(), 1u);
    EXPECT_EQ(ports.messages.shown[0].prompt,
              "Internal error 51 in Toolbar1_ButtonClick: key Nope.");
}

// A command clicked while another runs (the solver pumps events) runs inside it, and an
// error in the inner one does not end the outer one.
TEST_F(Dispatcher, NestedCommandsHaveTheirOwnBoundary) {
    QStringList order;
    registerCommand("mnuWindowResize", [&](const Command&) {
        order << "outer start";
        dispatchCommand("mnuToolOption"); // inner, recorded by the fixture
        dispatchCommand("mnuWindowAll", 9);
        order << "outer end";
    });
    registerCommand("mnuWindowAll", [](const Command& c) {
        platform::raiseInternalError("mnuWindowAll_Click: index " + std::to_string(c.index));
    });
    EXPECT_TRUE(dispatchCommand("mnuWindowResize"));
    EXPECT_EQ(order, (QStringList{"outer start", "outer end"}));
    EXPECT_EQ(heard, QStringList{"mnuToolOption"});
    EXPECT_EQ(ports.messages.prompts(),
              QStringList{"Internal error 51 in mnuWindowAll_Click: index 9."});
    unregisterCommand("mnuWindowResize");
    unregisterCommand("mnuWindowAll");
}
