// The grid-option dialog through the real modal path (offscreen): Ctrl+Tab and tab
// clicks, the lists' preselections and the user's choice reaching the sort and the
// two-column choice, OK, Cancel, Escape and the close box, and the saved position.
// With KOVA_SHEET_SHOTS=DIR the dialog's pages and a sheet-like grid after paste and
// sort are saved there as PNG files.
#include "common/when_shown.h"
#include "platform/flexgrid.h"
#include "platform/grid_edit.h"
#include "platform/gui/grid_widget.h"
#include "platform/scripted.h"
#include "sheets/edit_commands.h"
#include "sheets/flexgrid_clipboard.h"
#include "sheets/flexgrid_sort.h"
#include "sheets/flexgrid_toolkit.h"
#include "sheets/flexgrid_undo.h"
#include "sheets/grid_option_dialog.h"
#include "sheets/gui/frm_flex_grid.h"
#include "sheets/gui/sheet_tools.h"
#include "sheets/sheet_layout.h"
#include "util/placement.h"
#include "util/settings.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace kova;
using namespace kova::platform;
using namespace kova::sheets;
using kova::sheets::gui::frmFlexGrid;
using kova::sheets::gui::selectedPosition;

namespace {

class GridOptionDialogTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ScopedPorts ports;
    FlexGrid grid;
    int16_t level = 0, redo = 0;

    void SetUp() override {
        util::setSettingsFolder(dir.path());
        gui::installSheetTools();
        // Three header rows (captions in row 2), "No" and four data columns.
        grid.setRows(7);
        grid.setCols(5);
        // Three fixed rows and one fixed column leave the data in rows 3 to 6 and columns 1 to 4
        // (Depth, Width, Type, Use), so the dialog's key list holds four names and "No" is not
        // among them.
        grid.setFixedRows(3);
        grid.setFixedCols(1);
        const QStringList keys = {"No", "Depth", "Width", "Type", "Use"};
        for (int c = 0; c < 5; ++c)
            grid.setTextMatrix(2, c, keys[c]);
        // Each inner array fills columns 1 to 4 of one data row; the fourth row stays empty and
        // lies outside the selection made below.
        const char* rows[4][4] = {
            {"30", "1", "b", ""}, {"10", "3", "a", ""}, {"20", "2", "c", ""}, {"", "", "", ""}};
        for (int r = 0; r < 4; ++r) {
            grid.setTextMatrix(3 + r, 0, QString::number(r + 1));
            for (int c = 0; c < 4; ++c)
                grid.setTextMatrix(3 + r, 1 + c, rows[r][c]);
        }
        // Selects the three filled rows of Depth. The cursor column 1 is the first data column,
        // which is why the key list preselects position 0.
        grid.select(3, 1, 5, 1);
    }
    // Clears the dialog and focus hooks with nullptr and drops the settings folder, so no later
    // test sees this test's hooks or settings.
    void TearDown() override {
        setGridOptionDialog(nullptr);
        setGridFocusHook(nullptr);
        util::setSettingsFolder(QString());
    }

    // Runs `command`; `drive` acts on the dialog once it shows modally.
    void withDialog(const std::function<void(frmFlexGrid*)>& drive,
                    const std::function<void()>& command) {
        // The handler is registered before `command` runs because the modal call inside it does
        // not return until `drive` ends the dialog; the count check then proves exactly one dialog
        // showed.
        kova::testing::WhenShown<frmFlexGrid> onDialog([&](frmFlexGrid* dlg) {
            EXPECT_EQ(QApplication::activeModalWidget(), dlg);
            drive(dlg);
        });
        command();
        EXPECT_EQ(onDialog.count(), 1);
    }
    // Returns 0 after OK and util::kDialogCancelled after any way of cancelling, as the tests
    // below check. The sort shares `level` and `redo` with the undo call.
    int16_t sort() { return fncFlexGridSort(grid, 2, 0, level, redo, 1); }
    // Returns null when no child has that object name, so a renamed control fails the test at its
    // first use.
    static QListWidget* list(frmFlexGrid* d, const char* name) {
        return d->findChild<QListWidget*>(name);
    }
    static void click(frmFlexGrid* d, const char* name) {
        QTest::mouseClick(d->findChild<QPushButton*>(name), Qt::LeftButton);
    }
    QString setting(const char* section, const char* key) const {
        return util::fncUtilIniGetString(section, key, "<none>");
    }
};

} // namespace

TEST_F(GridOptionDialogTest, CtrlTabSwitchesPagesWrapsAndFocusesThePagesList) {
    withDialog(
        [&](frmFlexGrid* d) {
            EXPECT_EQ(d->windowTitle(), "Grid & Table");
            EXPECT_EQ(d->tabStrip()->tabText(1), "Select 2 Cols");
            EXPECT_EQ(d->tabStrip()->tabToolTip(1), "Select 2 Cols");
            EXPECT_EQ(d->tabStrip()->focusPolicy(), Qt::NoFocus);
            EXPECT_EQ(d->tabStrip()->currentIndex(), 0);
            EXPECT_TRUE(d->page(0)->isVisible());
            EXPECT_FALSE(d->page(1)->isVisible());
            // From the key list, and from an option button: the window sees the key first.
            QTest::keyClick(list(d, "List01"), Qt::Key_Tab, Qt::ControlModifier);
            EXPECT_EQ(d->tabStrip()->currentIndex(), 1);
            EXPECT_FALSE(d->page(0)->isVisible());
            EXPECT_TRUE(d->page(1)->isVisible());
            // Switching pages also moves focus to the first list of the new page.
            EXPECT_EQ(d->focusWidget(), list(d, "List11_0"));
            QTest::keyClick(d->findChild<QRadioButton*>("Option02_1"), Qt::Key_Tab,
                            Qt::ControlModifier);
            EXPECT_EQ(d->tabStrip()->currentIndex(), 0); // the first after the last
            EXPECT_EQ(d->focusWidget(), list(d, "List01"));
            // Command1_1 is the Cancel button, so the sort reports the cancel code and leaves the
            // grid alone.
            click(d, "Command1_1");
        },
        [&] { EXPECT_EQ(sort(), util::kDialogCancelled); });
}

TEST_F(GridOptionDialogTest, ATabClickShowsItsPageAndFocusesItsFirstList) {
    withDialog(
        [&](frmFlexGrid* d) {
            QTabBar* tabs = d->tabStrip();
            // Clicks at the centre of the tab's own rectangle, so the click hits that tab whatever
            // width its text takes.
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
            EXPECT_TRUE(d->page(1)->isVisible());
            EXPECT_EQ(d->focusWidget(), list(d, "List11_0"));
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
            EXPECT_TRUE(d->page(0)->isVisible());
            EXPECT_EQ(d->focusWidget(), list(d, "List01"));
            click(d, "Command1_1");
        },
        [&] { sort(); });
}

TEST_F(GridOptionDialogTest, OkSortsByTheChosenKeyAndOrder) {
    // Writing "0" first makes the dialog open with the ascending button (Option02_0) checked, so
    // the saved "1" below can only come from the user's click.
    util::fncUtilIniWrite("FlexGrid", "SortOrder", "0");
    withDialog(
        [&](frmFlexGrid* d) {
            QListWidget* keys = list(d, "List01");
            EXPECT_EQ(keys->count(), 4);
            EXPECT_EQ(keys->item(2)->text(), "Type");
            EXPECT_EQ(selectedPosition(keys), 0); // the cursor column
            EXPECT_TRUE(d->findChild<QRadioButton*>("Option02_0")->isChecked());
            // -1 means the two-column lists on the other page start with nothing selected.
            EXPECT_EQ(selectedPosition(list(d, "List11_0")), -1);
            // Items are clicked through the viewport at the item's visual centre, as a user would
            // click them.
            QTest::mouseClick(keys->viewport(), Qt::LeftButton, {},
                              keys->visualItemRect(keys->item(2)).center());
            QTest::mouseClick(d->findChild<QRadioButton*>("Option02_1"), Qt::LeftButton);
            click(d, "Command1_0");
        },
        [&] { EXPECT_EQ(sort(), 0); });
    // By "Type" descending: c, b, a.
    EXPECT_EQ(grid.textMatrix(3, 3), "c");
    // Before the sort, Type read b, a, c in rows 3 to 5; descending order puts c first and a last.
    EXPECT_EQ(grid.textMatrix(5, 3), "a");
    EXPECT_EQ(setting("FlexGrid", "SortKeyIndex"), "2");
    EXPECT_EQ(setting("FlexGrid", "SortOrder"), "1");
    // The sort page writes -1 for both two-column settings, so a choice made on the other page
    // does not carry over.
    EXPECT_EQ(setting("FlexGrid", "Select2ColX"), "-1");
    EXPECT_EQ(setting("FlexGrid", "Select2ColY"), "-1");
    fncFlexGridUndoDelete(grid, level, redo, 1);
}

// The three ways share one fixture, so each later way also checks that no earlier way wrote a sort
// key.
TEST_F(GridOptionDialogTest, CancelEscapeAndTheCloseBoxGiveTheCancelCode) {
    const std::function<void(frmFlexGrid*)> ways[] = {
        [](frmFlexGrid* d) { click(d, "Command1_1"); },
        [](frmFlexGrid* d) { QTest::keyClick(list(d, "List01"), Qt::Key_Escape); },
        [](frmFlexGrid* d) { d->close(); },
    };
    for (const auto& way : ways) {
        withDialog(way, [&] { EXPECT_EQ(sort(), util::kDialogCancelled); });
        // "30" still in row 3 shows the rows were not reordered.
        EXPECT_EQ(grid.textMatrix(3, 1), "30");
        EXPECT_EQ(setting("FlexGrid", "SortKeyIndex"), "<none>");
    }
}

TEST_F(GridOptionDialogTest, TwoColumnsOpenOnTheirPageAndReturnTheChoice) {
    // Puts the cursor on Width, position 1 among the data columns, which the first two-column list
    // preselects.
    grid.select(3, 2, 3, 2);
    TwoColumns chosen;
    withDialog(
        [&](frmFlexGrid* d) {
            EXPECT_EQ(d->tabStrip()->currentIndex(), 1);
            EXPECT_TRUE(d->page(1)->isVisible());
            // On the two-column page the sort-key list is left empty.
            EXPECT_EQ(list(d, "List01")->count(), 0);
            EXPECT_EQ(selectedPosition(list(d, "List11_0")), 1);
            QListWidget* y = list(d, "List11_1");
            EXPECT_EQ(selectedPosition(y), 3); // beyond the last column: the last one
            QTest::mouseClick(y->viewport(), Qt::LeftButton, {},
                              y->visualItemRect(y->item(0)).center());
            click(d, "Command1_0");
        },
        [&] { chosen = fncFlexGridSelectTwoCols(grid, 2, 99); });
    EXPECT_EQ(chosen.result, 0);
    EXPECT_EQ(chosen.x, 1);
    EXPECT_EQ(chosen.y, 0);
    EXPECT_EQ(setting("FlexGrid", "Select2ColY"), "0");
    // The unused sort page writes -1 for the key and 0 for the order.
    EXPECT_EQ(setting("FlexGrid", "SortKeyIndex"), "-1");
    EXPECT_EQ(setting("FlexGrid", "SortOrder"), "0");
}

TEST_F(GridOptionDialogTest, ThePositionIsSavedAndRestored) {
    QPoint first;
    withDialog(
        [&](frmFlexGrid* d) {
            first = d->pos();
            // Moving by (45, 30) from where the dialog first opened. Leaving by Cancel must still
            // save the position.
            d->move(first + QPoint(45, 30));
            click(d, "Command1_1");
        },
        [&] { sort(); });
    EXPECT_NE(setting("frmFlexGrid", "Left"), "<none>");
    EXPECT_NE(setting("frmFlexGrid", "Top"), "<none>");
    withDialog(
        [&](frmFlexGrid* d) {
            // The second opening uses the saved Left and Top instead of the default placement.
            EXPECT_EQ(d->pos(), first + QPoint(45, 30));
            click(d, "Command1_1");
        },
        [&] { sort(); });
}

TEST(SheetToolShots, DialogPagesAndAGridAfterPasteAndSort) {
    const QString folder = qEnvironmentVariable("KOVA_SHEET_SHOTS");
    // The test only saves pictures, so it does nothing without a folder.
    if (folder.isEmpty()) GTEST_SKIP() << "KOVA_SHEET_SHOTS not set";
    QTemporaryDir dir;
    // As a plain TEST it sets up its own settings folder and undo state and clears them at the
    // end.
    util::setSettingsFolder(dir.path());
    ScopedPorts ports;
    FlexGrid grid;
    layOutSheetGrid(grid, model::KindSolid);
    fncFlexGridRenumber(grid, 255, false);
    grid.setMergeCells(MergeFree);
    fncFlexGridMergeSetup(grid, 0);
    grid.setRowHidden(2, true);
    grid.edit().setEditable(EditKeyboardMouse); // an input sheet: data cells never merge
    GridWidget view(grid);
    view.resize(1100, 330);
    view.show();
    QTest::qWaitForWindowExposed(&view, kova::testing::kWaitMs);
    // Paste a block from another program into Use..Depth, then sort rows 1..5 by Depth.
    int16_t level = 0, redo = 0;
    fncFlexGridUndoInit(grid, level, redo, 1);
    // Five rows of seven tab-separated fields pasted at row 3, column 1, so each row's last field
    // lands in column 7. The middle row is empty, to show how the sort places blanks.
    ports.clipboard.setText("True\tTrue\t1\t300\t100\t\t350\r\n"
                            "True\tFalse\t1\t300\t100\t\t50\r\n"
                            "\t\t\t\t\t\t\r\n"
                            "True\tFalse\t2\t300\t100\t\t250\r\n"
                            "True\tTrue\t1\t300\t100\t\t150\r\n");
    grid.select(3, 1, 3, 1);
    fncFlexGridPaste(grid, 1, level, redo, 1);
    // Selects rows 3 to 7 of column 7, the five pasted rows, and the ascending order written next
    // makes the last fields sort as 50, 150, 250, 350 around the empty row.
    grid.select(3, 7, 7, 7);
    util::fncUtilIniWrite("FlexGrid", "SortOrder", "0");
    fncFlexGridSort(grid, 2, 7, level, redo, 1);
    kova::testing::settleForPicture();
    view.grab().save(folder + "/grid-after-paste-and-sort.png");

    // The form is built by hand without a grid, and `keyIndex` 6 preselects "Depth" on the sort
    // page.
    GridOptionForm form;
    form.keys = {"Use", "Output", "Number", "Width", "Height", "Area", "Depth", "Left"};
    form.keyIndex = 6;
    // Shown without a modal loop, so the test keeps control and can grab the window at once.
    frmFlexGrid sortPage(form);
    sortPage.show();
    QTest::qWaitForWindowExposed(&sortPage, kova::testing::kWaitMs);
    sortPage.grab().save(folder + "/dialog-sort.png");
    GridOptionForm two;
    // Opening on the two-column page with "Number" preselected in the first list and "Depth" in
    // the second.
    two.page = GridOptionForm::TwoColumnsPage;
    two.xColumns = form.keys;
    two.yColumns = form.keys;
    two.xIndex = 2;
    two.yIndex = 6;
    frmFlexGrid twoPage(two);
    twoPage.show();
    QTest::qWaitForWindowExposed(&twoPage, kova::testing::kWaitMs);
    twoPage.grab().save(folder + "/dialog-two-columns.png");
    fncFlexGridUndoDelete(grid, level, redo, 1);
    util::setSettingsFolder(QString());
}
