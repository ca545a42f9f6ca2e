// Window helpers on real widgets (offscreen): the Close command of child and top-level
// windows, placement through the settings, restoring, fitting a control, recent paths.
#include "util/gui/window_control.h"

#include "util/settings.h"

#include "common/title_bar.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace kova::util;
using kova::testing::closeBoxOf;

namespace {

// Each test gets a fresh temporary settings folder, so stored window places never carry over;
// TearDown also clears the size-dialog hook that one test installs.
class WidgetPlacement : public ::testing::Test {
protected:
    QTemporaryDir dir;
    void SetUp() override { setSettingsFolder(dir.path()); }
    void TearDown() override {
        setSettingsFolder(QString());
        setWindowSizeDialog(nullptr);
    }
    static QSize screen() { return QGuiApplication::primaryScreen()->geometry().size(); }
};

// The child's Close item is found by its Ctrl+F4 shortcut; nullptr when no item has it.
QAction* closeActionOf(QMdiSubWindow* sub) {
    for (QAction* a : sub->systemMenu()->actions())
        if (a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_F4)) return a;
    return nullptr;
}

} // namespace

// A click where the close box of a child window was closes it no more, normal or as an
// icon; the greying leaves an icon an icon.
TEST(DisableCloseMenu, ChildWindowsCloseBoxNoLongerCloses) {
    // Runs once for a normal child and once for an icon; WA_DeleteOnClose is off so the child
    // survives any close and can still be checked.
    for (const bool minimized : {false, true}) {
        SCOPED_TRACE(minimized ? "icon" : "normal");
        QMdiArea area;
        area.resize(600, 400);
        auto* form = new QWidget;
        QMdiSubWindow* sub = area.addSubWindow(form);
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        area.show();
        sub->resize(300, 200);
        sub->show();
        if (minimized) sub->showMinimized();
        // The close box is measured before the greying, so the click below lands where the box
        // used to be.
        const QRect box = closeBoxOf(sub, sub->windowFlags());
        ASSERT_FALSE(box.isEmpty());

        fncUtilDisableCloseMenu(form);
        EXPECT_TRUE(closeBoxOf(sub, sub->windowFlags()).isEmpty());
        EXPECT_EQ(sub->isMinimized(), minimized) << "the greying keeps an icon an icon";
        kova::testing::clickTitleBar(sub, box.center());
        EXPECT_TRUE(sub->isVisible()); // an icon's buttons moved up: the click may restore it
    }
}

TEST(DisableCloseMenu, ChildWindowLosesCloseButAProgramCanStillClose) {
    QMdiArea area;
    auto* form = new QWidget;
    QMdiSubWindow* sub = area.addSubWindow(form);
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    area.show();
    sub->show();
    ASSERT_NE(closeActionOf(sub), nullptr);
    ASSERT_TRUE(closeActionOf(sub)->isEnabled());

    fncUtilDisableCloseMenu(form);
    // Calling twice must leave the same flags and menu state as calling once.
    fncUtilDisableCloseMenu(form); // a second call changes nothing and reports nothing
    EXPECT_FALSE(closeActionOf(sub)->isEnabled());
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(sub->windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_TRUE(sub->isVisible());
    closeActionOf(sub)->trigger(); // the Close item (Ctrl+F4) does nothing now
    EXPECT_TRUE(sub->isVisible());

    // Only the user's ways are blocked: close() from code still succeeds and hides the child.
    EXPECT_TRUE(sub->close());
    EXPECT_FALSE(sub->isVisible());
}

TEST(DisableCloseMenu, TopLevelWindowLosesItsCloseBox) {
    QWidget window;
    window.show();
    fncUtilDisableCloseMenu(&window);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowTitleHint);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.close());
}

TEST_F(WidgetPlacement, MainWindowFirstStartAndRoundTrip) {
    QWidget main;
    main.setObjectName("mdiMain");
    // With no stored settings the first restore uses the default place; on a 1920×1080 screen that
    // is position (288, 162) and size 1344×756.
    fncControlWindowRestore(&main);
    // 15 % / 15 % / 70 % / 70 % of the screen.
    const QSize s = screen();
    EXPECT_EQ(main.pos(), QPoint(qRound(s.width() * 0.15), qRound(s.height() * 0.15)));
    EXPECT_EQ(main.size(), QSize(qRound(s.width() * 0.7), qRound(s.height() * 0.7)));

    main.move(40, 30);
    main.resize(321, 234);
    // Saving writes under a section named after the object name, so a second widget with the same
    // name restores the same place.
    fncControlWindowSave(&main);
    EXPECT_EQ(fncUtilIniGetString("mdiMain", "Width", ""), "321");

    QWidget again;
    again.setObjectName("mdiMain");
    fncControlWindowRestore(&again);
    EXPECT_EQ(again.pos(), QPoint(40, 30));
    EXPECT_EQ(again.size(), QSize(321, 234));
}

TEST_F(WidgetPlacement, MaximizedMainWindowRestoresToTheDefault) {
    // A stored WindowState of 2 brings the window back maximized; the stored width of 123 is not
    // used, and leaving maximized gives the 70 % default size.
    ASSERT_EQ(fncUtilIniWrite("mdiMain", "WindowState", "2"), 1);
    ASSERT_EQ(fncUtilIniWrite("mdiMain", "Width", "123"), 1);
    QWidget main;
    main.setObjectName("mdiMain");
    fncControlWindowRestore(&main);
    main.show();
    EXPECT_TRUE(main.windowState() & Qt::WindowMaximized);
    main.showNormal();
    const QSize s = screen();
    EXPECT_EQ(main.size(), QSize(qRound(s.width() * 0.7), qRound(s.height() * 0.7)));
}

TEST_F(WidgetPlacement, ChildWindowsKeepTheirStateByTag) {
    QMdiArea area;
    area.resize(600, 500);
    area.show();
    auto addSheet = [&](const char* tag) {
        auto* form = new QWidget;
        form->setObjectName("frmGrid");
        form->setProperty(kTagProperty, tag);
        QMdiSubWindow* sub = area.addSubWindow(form);
        sub->show();
        return form;
    };
    QWidget* sheet3 = addSheet("3");
    QWidget* sheet5 = addSheet("5");
    sheet3->parentWidget()->showMaximized();
    // Children share the section of their object name and prefix each key with their tag, as in
    // "3WindowState"; a maximized child stores 2, a normal one 0, and no position is stored for
    // children.
    fncControlWindowSave(sheet3);
    fncControlWindowSave(sheet5);
    EXPECT_EQ(fncUtilIniGetInteger("frmGrid", "3WindowState", -1), 2);
    EXPECT_EQ(fncUtilIniGetInteger("frmGrid", "5WindowState", -1), 0);
    EXPECT_EQ(fncUtilIniGetString("frmGrid", "3Left", "none"), "none"); // state only

    QWidget* reopened = addSheet("3");
    // A new sheet with tag 3 finds the state stored for the first sheet 3 and comes back
    // maximized.
    fncControlWindowRestore(reopened);
    EXPECT_TRUE(reopened->parentWidget()->windowState() & Qt::WindowMaximized);
}

TEST_F(WidgetPlacement, DialogOpensCentred) {
    QDialog dlg;
    dlg.setObjectName("frmOption");
    dlg.resize(200, 100);
    fncControlDialogRestore(&dlg);
    const QSize s = screen();
    // Centred means (screen − size) / 2, rounded: on 1920×1080 a 200×100 dialog stands at (860,
    // 490).
    EXPECT_EQ(dlg.pos(), QPoint(qRound((s.width() - 200) / 2.0), qRound((s.height() - 100) / 2.0)));
    EXPECT_EQ(dlg.size(), QSize(200, 100));
}

TEST_F(WidgetPlacement, ResizeChildByRatiosOfTheClientArea) {
    // A main window with a menu bar and a status bar: its client area is smaller than
    // its frame, and a child's ratios are taken of the client area.
    QMainWindow main;
    main.menuBar()->addMenu("File");
    main.statusBar()->showMessage("x");
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    main.resize(1000, 800);
    main.show();
    auto* form = new QWidget;
    QMdiSubWindow* sub = area->addSubWindow(form);
    sub->show();
    sub->setGeometry(100, 200, 500, 400);
    const QSize ref = area->viewport()->size();
    ASSERT_LT(ref.height(), main.frameGeometry().height());
    float seenLeft = -1;
    float seenHeight = -1;
    // The hook is called with the profile file: it reads the ratios fncControlWindowResize wrote
    // there and writes back 0, 0, 1, 1, which the resize then applies to the child.
    setWindowSizeDialog([&](const QString& file) -> int16_t {
        seenLeft = fncUtilProfileGetSingle("Form", "Left", -1, file);
        seenHeight = fncUtilProfileGetSingle("Form", "Height", -1, file);
        fncUtilProfileWrite("Form", "Left", "0", file);
        fncUtilProfileWrite("Form", "Top", "0", file);
        fncUtilProfileWrite("Form", "Width", "1", file);
        fncUtilProfileWrite("Form", "Height", "1", file);
        return 0;
    });
    fncControlWindowResize(form);
    // Ratios are taken of the MDI viewport, not of the main window's frame: Left is 100 / viewport
    // width, Height 400 / viewport height.
    EXPECT_FLOAT_EQ(seenLeft, float(100.0 / ref.width()));
    EXPECT_FLOAT_EQ(seenHeight, float(400.0 / ref.height()));
    // 100 % of the client area: the child fills it exactly.
    EXPECT_EQ(sub->geometry(), QRect(QPoint(0, 0), ref));
}

TEST(RestoreWindow, MinimizedComesBackAsItWas) {
    QWidget plain;
    plain.show();
    plain.setWindowState(Qt::WindowMinimized);
    // A minimized window comes back to its state before minimizing: normal when it was normal,
    // maximized when it was maximized.
    fncControlRestoreWindow(&plain);
    EXPECT_FALSE(plain.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));

    QWidget big;
    big.show();
    big.setWindowState(Qt::WindowMaximized | Qt::WindowMinimized);
    fncControlRestoreWindow(&big);
    EXPECT_EQ(big.windowState(), Qt::WindowMaximized);

    // Called on a maximized window, the restore makes it normal.
    fncControlRestoreWindow(&big); // maximized: back to normal
    EXPECT_EQ(big.windowState(), Qt::WindowNoState);
}

TEST(FillParent, EqualMarginsAndTooSmallParents) {
    QWidget parent;
    auto* grid = new QWidget(&parent);
    grid->setGeometry(10, 20, 50, 50);
    parent.resize(300, 200);
    // The child's left and top offsets are used as margins on both sides when it is fitted to the
    // parent.
    fncControlFillParent(grid);
    EXPECT_EQ(grid->size(), QSize(280, 160)); // 300 - 2 * 10, 200 - 2 * 20

    parent.resize(100, 30); // 30 - 2 * 20 < 0: the height stays
    fncControlFillParent(grid);
    EXPECT_EQ(grid->size(), QSize(80, 160));
}

TEST_F(WidgetPlacement, RecentPathsOnMenuActions) {
    QMenu menu;
    QAction* sepa = menu.addSeparator();
    QList<QAction*> items;
    for (int i = 0; i < 5; ++i)
        items << menu.addAction("x");
    ActionRecentPathMenu view(sepa, items);
    // The global recent-path list is cleared first, so paths from earlier tests do not show; with
    // no paths the separator and all five items are hidden.
    gRecentPath.fill(QString());
    fncControlRecentPathMenu(view);
    EXPECT_FALSE(sepa->isVisible());
    for (QAction* a : items)
        EXPECT_FALSE(a->isVisible());

    fncControlRecentPathAdd(view, "/data/R&D/beam.inp");
    fncControlRecentPathAdd(view, "/data/b.inp");
    EXPECT_TRUE(sepa->isVisible());
    // With two paths only the last two of the five items show: the later path on item 3, the
    // earlier on item 4.
    EXPECT_FALSE(items[2]->isVisible());
    EXPECT_EQ(items[3]->text(), "/data/b.inp");
    // The text doubles "&" so the menu does not take it as a shortcut mark; the item's data keeps
    // the real path.
    EXPECT_EQ(items[4]->text(), "/data/R&&D/beam.inp"); // shown with a literal "&"
    EXPECT_EQ(items[4]->data().toString(), "/data/R&D/beam.inp");
}
