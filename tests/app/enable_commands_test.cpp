// Command enabling by job state on a memory command surface: every item and button the
// state sets, the items a state leaves alone, the mirrored buttons found through the
// kind items' tags, and the refusal of a state outside 0..4.
#include "app/enable_commands.h"
#include "frame/frame_layout.h"
#include "frame_fixture.h"
#include "platform/internal_error.h"

using namespace kova;
using namespace kova::app;

namespace {

struct Expect {
    const char* name;
    int16_t index;
    bool on;
};

struct ExpectButton {
    const char* key;
    bool on;
};

// Every item of the menu tree set to `on`, every button too: the starting point from
// which the routine must set what its table says.
void setEverything(MemoryCommandSurface& s, bool on) {
    for (const MenuEntry& m : menuTree()) {
        s.setItemEnabled(m.name, m.index, on);
        s.setItemVisible(m.name, m.index, on);
    }
    for (const ToolEntry& t : toolbarItems())
        if (t.kind == ToolItemKind::Button) {
            s.setButtonEnabled(t.key, on);
            s.setButtonVisible(t.key, on);
        }
}

class EnableCommands : public kova::testing::FrameTest {};

} // namespace

// After New: the table's state-0 column, from a surface set all the other way.
TEST_F(EnableCommands, StateEditSetsEveryListedItem) {
    const Expect enabled[] = {
        {"mnuFileManage", 0, true},
        {"mnuFileManage", 1, true},
        {"mnuFileManage", 2, true},
        {"mnuFileManage", 3, true},
        {"mnuFilePrint", 0, true},
        {"mnuFilePrint", 1, false},
        {"mnuFileJob", 2, true},
        {"mnuFileJob", 3, false},
        {"mnuFileRecentPath", 0, true},
        {"mnuFileRecentPath", 4, true},
        {"mnuFileExit", kNoIndex, true},
        {"mnuEditUndo", 0, false},
        {"mnuEditUndo", 1, false},
        {"mnuEditEdit", 0, false},
        {"mnuEditEdit", 1, false},
        {"mnuEditEdit", 2, false},
        {"mnuEditEdit", 3, false},
        {"mnuEditEdit", 4, false},
        {"mnuEditGridRow", 0, false},
        {"mnuEditGridRow", 1, false},
        {"mnuEditGridRow", 2, false},
        {"mnuEditGridRow", 3, false},
        {"mnuEditGridColumn", 0, false},
        {"mnuEditGridColumn", 1, false},
        {"mnuEditSaveAs", kNoIndex, false},
        {"mnuObjectSetting", 0, true},
        {"mnuObjectSetting", 5, true},
        {"mnuObjectDefault", 0, false},
        {"mnuObjectDefault", 1, false},
        {"mnuObjectChart", kNoIndex, false},
        {"mnuObjectFigure", kNoIndex, false},
        {"mnuObjectStressStrainFile", kNoIndex, true},
        {"mnuObjectSectionParameter", kNoIndex, true},
        {"mnuToolBar", 0, true},
        {"mnuToolBar", 1, true},
        {"mnuToolOption", kNoIndex, true},
        {"mnuToolLog", kNoIndex, true},
        {"mnuToolLogManage", 0, true},
        {"mnuToolLogManage", 1, true},
        {"mnuWindowArrange", 0, false},
        {"mnuWindowArrange", 4, false},
        {"mnuWindowResize", kNoIndex, true},
        {"mnuWindowAll", 0, false},
        {"mnuWindowAll", 2, false},
        {"mnuHelpHelp", 0, true},
        {"mnuHelpHelp", 1, true},
        {"mnuHelpAbout", kNoIndex, true},
    };
    const ExpectButton buttons[] = {
        {"New", true},      {"Open", true},   {"Save", true},      {"Print", false},
        {"Next", true},     {"End", false},   {"Undo", false},     {"Redo", false},
        {"Cut", false},     {"Copy", false},  {"Paste", false},    {"Beam", true},
        {"Solid", true},    {"Bar", true},    {"PreTendon", true}, {"PosTendon", true},
        {"External", true}, {"Chart", false}, {"Figure", false},   {"Option", true},
        {"Help", true},
    };
    for (bool start : {true, false}) {
        setEverything(surface, !start);
        surface.setItemChecked("mnuEditGridRow", 2, true);
        fncMdiEnableCommands();
        for (const Expect& e : enabled)
            EXPECT_EQ(surface.itemEnabled(e.name, e.index), e.on)
                << itemLabel(e.name, e.index).toStdString() << " from " << !start;
        for (const ExpectButton& b : buttons)
            EXPECT_EQ(surface.buttonEnabled(b.key), b.on) << b.key << " from " << !start;
        EXPECT_TRUE(surface.itemVisible("mnuFileJob", 0));
        EXPECT_FALSE(surface.itemVisible("mnuFileJob", 1));
        EXPECT_TRUE(surface.buttonVisible("Start"));
        EXPECT_FALSE(surface.buttonVisible("Pause"));
        EXPECT_FALSE(surface.itemChecked("mnuEditGridRow", 2));
    }
}

// State 0 gives the kind items their plain names as caption and tag, whatever a sheet
// left there.
TEST_F(EnableCommands, StateEditResetsTheKindItems) {
    surface.setItemCaption("mnuObjectSetting", 1, "Add Solid");
    fncMdiEnableCommands();
    const char* names[] = {"Beam", "Solid", "Bar", "PreTendon", "PosTendon", "External"};
    for (int16_t i = 0; i < 6; ++i) {
        EXPECT_EQ(surface.itemCaption("mnuObjectSetting", i), names[i]);
        EXPECT_EQ(surface.itemTag("mnuObjectSetting", i), names[i]);
    }
}

// States 1 to 4: the locked commands, Start and Pause, End; the child-window commands,
// Exit and the kind captions are not touched. The Solid item reads "Add Solid" (an active
// sheet renamed it): its button is still found, through the tag.
TEST_F(EnableCommands, JobStatesLockAndUnlock) {
    struct Case {
        int16_t state;
        bool unlocked;
        bool startShown;
        bool endOn;
    };
    const Case cases[] = {
        {platform::JobRunning, false, false, true},
        {platform::JobSingleStep, false, false, true},
        {platform::JobPaused, false, true, true},
        {platform::JobEnded, true, true, false},
    };
    const Expect locked[] = {
        {"mnuFileManage", 0, true},
        {"mnuFileManage", 3, true},
        {"mnuFileRecentPath", 2, true},
        {"mnuObjectSetting", 0, true},
        {"mnuObjectSetting", 1, true},
        {"mnuObjectStressStrainFile", kNoIndex, true},
        {"mnuObjectSectionParameter", kNoIndex, true},
        {"mnuToolOption", kNoIndex, true},
        {"mnuToolLog", kNoIndex, true},
        {"mnuToolLogManage", 0, true},
        {"mnuToolLogManage", 1, true},
    };
    // Left as the child windows set them (here: the opposite of state 0).
    const Expect untouched[] = {
        {"mnuFilePrint", 1, true},          {"mnuEditEdit", 0, true},
        {"mnuObjectChart", kNoIndex, true}, {"mnuWindowAll", 2, true},
        {"mnuFileExit", kNoIndex, false},
    };
    for (const Case& c : cases) {
        platform::gJobState = platform::JobEdit;
        fncMdiEnableCommands();
        for (const Expect& u : untouched)
            surface.setItemEnabled(u.name, u.index, u.on);
        surface.setButtonEnabled("Print", true);
        surface.setItemCaption("mnuObjectSetting", 1, "Add Solid");

        platform::gJobState = c.state;
        fncMdiEnableCommands();
        for (const Expect& e : locked)
            EXPECT_EQ(surface.itemEnabled(e.name, e.index), c.unlocked)
                << itemLabel(e.name, e.index).toStdString() << " state " << c.state;
        for (const char* key : {"New", "Open", "Save", "Beam", "Solid", "External", "Option"})
            EXPECT_EQ(surface.buttonEnabled(key), c.unlocked) << key << " state " << c.state;
        EXPECT_EQ(surface.itemVisible("mnuFileJob", 0), c.startShown) << c.state;
        EXPECT_EQ(surface.itemVisible("mnuFileJob", 1), !c.startShown) << c.state;
        EXPECT_EQ(surface.buttonVisible("Start"), c.startShown) << c.state;
        EXPECT_EQ(surface.buttonVisible("Pause"), !c.startShown) << c.state;
        EXPECT_TRUE(surface.itemEnabled("mnuFileJob", 2));
        EXPECT_EQ(surface.itemEnabled("mnuFileJob", 3), c.endOn) << c.state;
        EXPECT_EQ(surface.buttonEnabled("End"), c.endOn) << c.state;
        for (const Expect& u : untouched)
            EXPECT_EQ(surface.itemEnabled(u.name, u.index), u.on)
                << itemLabel(u.name, u.index).toStdString() << " state " << c.state;
        EXPECT_TRUE(surface.buttonEnabled("Print")) << c.state;
        EXPECT_EQ(surface.itemCaption("mnuObjectSetting", 1), "Add Solid") << c.state;
    }
}

// Each mirrored button is written right after its item, with the item's value.
TEST_F(EnableCommands, ButtonsFollowTheirItemsAtOnce) {
    fncMdiEnableCommands(); // a new document first: it gives the kind items their tags
    platform::gJobState = platform::JobRunning;
    surface.writes.clear();
    fncMdiEnableCommands();
    const QStringList& w = surface.writes;
    const auto after = [&](const QString& item, const QString& button) {
        const auto i = w.indexOf(item);
        return i >= 0 && i + 1 < w.size() && w[i + 1] == button;
    };
    EXPECT_TRUE(after("enabled mnuFileManage(0) off", "button enabled New off"));
    EXPECT_TRUE(after("visible mnuFileJob(1) on", "button visible Pause on"));
    EXPECT_TRUE(after("enabled mnuObjectSetting(3) off", "button enabled PreTendon off"));
    EXPECT_TRUE(after("enabled mnuToolOption off", "button enabled Option off"));
}

TEST_F(EnableCommands, StateOutsideTheTableIsInternalError) {
    for (int16_t state : {int16_t(5), int16_t(-1)}) {
        platform::gJobState = state;
        EXPECT_THROW(fncMdiEnableCommands(), platform::InternalError) << state;
    }
}
