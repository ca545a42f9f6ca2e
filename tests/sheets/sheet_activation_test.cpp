// The main window's commands following the active input sheet, through a command surface
// in memory: what activation switches on and off, the mirrored toolbar buttons, the
// "Add " caption of the kind's Object item with its button's tool tip, Merge Rows ticked
// by the header mode, and deactivation giving everything back.
#include "frame/command_surface.h"
#include "frame/frame_layout.h"
#include "model/records.h"
#include "platform/internal_error.h"
#include "sheet_fixture.h"
#include "sheets/sheet_activation.h"

using namespace kova;
using namespace kova::sheets;
using kova::testing::SheetTest;

namespace {

struct Item {
    const char* name;
    int16_t index;
    const char* button; // the mirrored toolbar button, or ""
};

// The items activation and deactivation set (besides the kind item and the defaults).
const Item kItems[] = {
    {"mnuFilePrint", 1, "Print"},     {"mnuEditUndo", 0, "Undo"},     {"mnuEditUndo", 1, "Redo"},
    {"mnuEditEdit", 0, "Cut"},        {"mnuEditEdit", 1, "Copy"},     {"mnuEditEdit", 2, "Paste"},
    {"mnuEditEdit", 3, ""},           {"mnuEditEdit", 4, ""},         {"mnuEditGridRow", 0, ""},
    {"mnuEditGridRow", 1, ""},        {"mnuEditGridRow", 2, ""},      {"mnuEditGridRow", 3, ""},
    {"mnuEditGridColumn", 0, ""},     {"mnuEditGridColumn", 1, ""},   {"mnuEditSaveAs", -1, ""},
    {"mnuObjectChart", -1, "Chart"},  {"mnuObjectFigure", -1, "Figure"},
    {"mnuWindowArrange", 0, ""},      {"mnuWindowArrange", 1, ""},    {"mnuWindowArrange", 2, ""},
    {"mnuWindowArrange", 3, ""},      {"mnuWindowArrange", 4, ""},    {"mnuWindowAll", 0, ""},
    {"mnuWindowAll", 1, ""},          {"mnuWindowAll", 2, ""},
};

class SheetActivation : public SheetTest {
protected:
    // One character per item of kItems: 1 on, 0 off; "!" where a button differs from its
    // item.
    QString states() const {
        QString s;
        for (const Item& i : kItems) {
            const bool on = surface.itemEnabled(i.name, i.index);
            s += on ? '1' : '0';
            if (*i.button && surface.buttonEnabled(i.button) != on) s += '!';
        }
        return s;
    }
    QString caption(int kind) const { return surface.itemCaption("mnuObjectSetting", kind); }
    QString tip(const char* key) const { return surface.buttonToolTip(key); }
    QString defaults() const {
        return QString(surface.itemEnabled("mnuObjectDefault", 0) ? '1' : '0') +
               (surface.itemEnabled("mnuObjectDefault", 1) ? '1' : '0');
    }
    bool merged() const { return surface.itemChecked("mnuEditGridRow", 2); }
};

} // namespace

TEST_F(SheetActivation, SheetsSwitchTheirCommandsOnAndGiveThemBack) {
    //                  Print Undo Redo Cut Copy Paste Del All Ins DelR Merge Sort AutoW DefW
    //                  SaveAs Chart Figure Arrange0-4 WindowAll0-2
    const QString solidOn = "1001111100110011111111111";
    const QString beamOn = "1001111100110010111111111"; // no Chart
    const QString allOff = "0000000000000000000000000";

    open(model::KindSolid); // a fresh sheet: its load ends by activating it
    EXPECT_EQ(states(), solidOn);
    EXPECT_EQ(caption(1), "Add Solid");
    EXPECT_EQ(tip("Solid"), "Add Solid");
    EXPECT_EQ(defaults(), "11");
    EXPECT_FALSE(merged());

    fncGridFormDeactivate(model::KindSolid, 0);
    EXPECT_EQ(states(), allOff);
    EXPECT_EQ(caption(1), "Solid");
    EXPECT_EQ(tip("Solid"), "Solid");
    EXPECT_EQ(defaults(), "00");

    // The Beam leaves its item and the defaults as they are.
    surface.setItemEnabled("mnuObjectDefault", 1, true);
    fncGridFormActivate(model::KindBeam, 0);
    EXPECT_EQ(states(), beamOn);
    EXPECT_EQ(caption(0), "Beam");
    EXPECT_EQ(tip("Beam"), "Beam");
    EXPECT_EQ(defaults(), "01");
    fncGridFormDeactivate(model::KindBeam, 0);
    EXPECT_EQ(defaults(), "01");

    fncGridFormActivate(model::KindExternal, 0);
    EXPECT_EQ(states(), beamOn);
    EXPECT_EQ(caption(5), "Add External");
    EXPECT_EQ(tip("External"), "Add External");
    fncGridFormDeactivate(model::KindExternal, 0);
    EXPECT_EQ(caption(5), "External");

    fncGridFormActivate(model::KindSolid, 0);
    fncGridFormDeactivate(model::KindSolid, 0);
    EXPECT_EQ(caption(1), "Solid");
    EXPECT_EQ(tip("Solid"), "Solid");
}

TEST_F(SheetActivation, UndoRedoFollowTheCountersAndMergeRowsTheHeaderMode) {
    gUndoLevel[3] = 2;
    gRedoCount[3] = 1;
    fncGridFormActivate(model::KindPreTendon, 1);
    EXPECT_TRUE(surface.itemEnabled("mnuEditUndo", 0) && surface.buttonEnabled("Undo"));
    EXPECT_TRUE(surface.itemEnabled("mnuEditUndo", 1) && surface.buttonEnabled("Redo"));
    EXPECT_TRUE(merged());
    fncGridFormDeactivate(model::KindPreTendon, 1);
    EXPECT_TRUE(merged()); // the mark still follows the mode
    EXPECT_FALSE(surface.itemEnabled("mnuEditUndo", 0) || surface.buttonEnabled("Undo"));
    fncGridFormActivate(model::KindPreTendon, 0);
    EXPECT_FALSE(merged());
    gUndoLevel[3] = 0;
    gRedoCount[3] = 0;
    EXPECT_THROW(fncGridFormActivate(6, 0), platform::InternalError);
    EXPECT_THROW(fncGridFormDeactivate(-1, 0), platform::InternalError);
}
