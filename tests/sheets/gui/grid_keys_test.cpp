// The spreadsheet keys as a window passes them from the grid view to the toolkit
// (offscreen): Ctrl+arrows jump without the view's own move, Enter and keypad Enter move
// one row or paste after a key copy, Delete clears, and a refused Shift+Insert gives the
// view the focus back.
#include "common/waits.h"
#include "platform/flexgrid.h"
#include "platform/grid_edit.h"
#include "platform/gui/grid_widget.h"
#include "platform/scripted.h"
#include "sheets/flexgrid_clipboard.h"
#include "sheets/flexgrid_undo.h"
#include "sheets/gui/sheet_tools.h"
#include "util/settings.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace kova;
using namespace kova::platform;
using namespace kova::sheets;

namespace {

// What a sheet's key-down handler does: every key to the toolkit with its own counters.
class SheetKeys final : public GridHandler {
public:
    explicit SheetKeys(FlexGrid& g) : grid(g) {}
    FlexGrid& grid;
    int16_t level = 0, redo = 0;
    int changes = 0;
    void keyDown(int& keyCode, int shift) override {
        if (fncFlexGridKeyDown(grid, keyCode, shift, level, redo, 1)) ++changes;
    }
};

class GridKeysTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ScopedPorts ports;
    FlexGrid grid;
    SheetKeys keys{grid};
    QWidget window;
    GridWidget* view = nullptr;
    QLineEdit* other = nullptr;

    void SetUp() override {
        util::setSettingsFolder(dir.path());
        gui::installSheetTools();
        gFlexGridClipPending = false;
        grid.setRows(8);
        grid.setCols(4);
        grid.setFixedRows(1);
        grid.setFixedCols(1);
        for (int r = 1; r <= 3; ++r)
            grid.setTextMatrix(r, 1, QStringLiteral("v%1").arg(r));
        grid.edit().setHandler(&keys);
        grid.edit().setEditable(EditKeyboardMouse);
        auto* layout = new QVBoxLayout(&window);
        view = new GridWidget(grid, &window);
        other = new QLineEdit(&window);
        layout->addWidget(view);
        layout->addWidget(other);
        window.resize(500, 400);
        window.show();
        QTest::qWaitForWindowExposed(&window, kova::testing::kWaitMs);
        fncFlexGridUndoInit(grid, keys.level, keys.redo, 1);
        grid.select(1, 1, 1, 1);
        view->setFocus();
    }
    void TearDown() override {
        fncFlexGridUndoDelete(grid, keys.level, keys.redo, 1);
        setGridFocusHook(nullptr);
        gFlexGridClipPending = false;
        util::setSettingsFolder(QString());
    }
    QString cursor() const { return QStringLiteral("%1,%2").arg(grid.row()).arg(grid.col()); }
};

} // namespace

TEST_F(GridKeysTest, CtrlDownJumpsWithoutTheViewsOwnMove) {
    QTest::keyClick(view, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(cursor(), "3,1");
    QTest::keyClick(view, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(cursor(), "7,1");
    QTest::keyClick(view, Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(cursor(), "3,1");
    EXPECT_EQ(grid.rowSel(), 7);
}

TEST_F(GridKeysTest, EnterAndKeypadEnterMoveOneRowThenPasteAfterAKeyCopy) {
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(cursor(), "2,1");
    QTest::keyClick(view, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(cursor(), "3,1");
    QTest::keyClick(view, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(ports.clipboard.contents, "v3");
    grid.select(5, 2, 5, 2);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(grid.textMatrix(5, 2), "v3");
    EXPECT_EQ(keys.changes, 1); // the window hears that the paste changed the grid
    EXPECT_EQ(keys.level, 1);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(cursor(), "6,2");
}

TEST_F(GridKeysTest, DeleteClearsAndARefusedPasteGivesTheViewTheFocusBack) {
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(grid.textMatrix(1, 1), QString());
    EXPECT_EQ(keys.level, 1);
    ports.clipboard.setText("a\tb\tc\td");
    // The refusal's box takes the focus; here another control has it meanwhile.
    other->setFocus();
    QTest::keyClick(view, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(ports.messages.prompts(), QStringList({"Can't paste."}));
    EXPECT_EQ(window.focusWidget(), view);
}
