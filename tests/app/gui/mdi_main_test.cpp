// The main window offscreen, from an empty settings folder: its menus, toolbar, step box
// and status bar, the enabling after load, the toggles and what the unload writes, the
// recent items, the right click in the client area, Close All over real child windows,
// the Help and Option commands, the clipboard watch, a bad stored placement and a second
// start.
#include "app/close_chain.h"
#include "frame/dispatcher.h"
#include "app/enable_commands.h"
#include "frame/gui/child_form.h"
#include "frame/gui/images.h"
#include "app/gui/mdi_main.h"
#include "platform/cell_text.h"
#include "app/gui/status_bar.h"
#include "app/single_instance.h"
#include "app/startup.h"
#include "common/focus_returns.h"
#include "common/text_arrivals.h"
#include "common/waits.h"
#include "platform/gui/qt_ports.h"
#include "platform/job.h"
#include "platform/scripted.h"
#include "util/recent_paths.h"
#include "util/settings.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

using namespace kova;
using namespace kova::app;
using kova::app::gui::MdiMain;

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

// A child window that records its activation and can refuse to close.
class Form final : public gui::ChildForm {
public:
    Form(const QString& caption, QStringList* log, bool refuses = false)
        : ChildForm(QStringLiteral("frmTable"), QStringLiteral("6")), log_(log), refuses_(refuses) {
        setWindowTitle(caption);
        resize(200, 120);
    }
    void activated() override { *log_ << windowTitle() + " on"; }
    void deactivated() override { *log_ << windowTitle() + " off"; }

protected:
    void closeEvent(QCloseEvent* e) override {
        *log_ << windowTitle() + " close";
        if (refuses_ && !programEnding())
            e->ignore();
        else
            e->accept();
    }

private:
    QStringList* log_;
    bool refuses_;
};

class MainWindow : public ::testing::Test {
protected:
    QTemporaryDir dir;
    platform::ScopedPorts ports;
    QStringList log; // the child windows' records; outlives the window
    std::unique_ptr<MdiMain> w;
    int ends = 0;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        util::setSettingsFolder(dir.path());
        platform::gJobState = platform::JobEdit;
        resetProgramEnding();
        util::gRecentPath.fill(QString());
    }
    void TearDown() override {
        w.reset();
        util::setSettingsFolder(QString());
        platform::gJobState = platform::JobEdit;
        resetProgramEnding();
        util::gRecentPath.fill(QString());
    }
    MdiMain& open(bool loaded = true) {
        w = std::make_unique<MdiMain>();
        w->setEndProgram([this] { ++ends; });
        if (loaded) w->load();
        return *w;
    }
    QString ini(const QString& section, const QString& key) const {
        return util::fncUtilProfileGetString(section, key, "(missing)", util::settingsFilePath());
    }
    QString panelText(const QString& key) const { return w->panels()->panel(key)->text(); }
};

// The menus in design state: captions in order ("-" a separator, "*" hidden, "+" checked,
// "[x]" the shortcut), then the Tool > Log submenu.
TEST_F(MainWindow, MenusAsDesigned) {
    MdiMain& m = open(false);
    const auto describe = [](QMenu* menu) {
        QStringList out;
        for (QAction* a : menu->actions()) {
            QString s = a->isSeparator() ? QStringLiteral("-") : a->text();
            if (!a->shortcut().isEmpty())
                s += "[" + a->shortcut().toString(QKeySequence::PortableText) + "]";
            if (!a->isVisible()) s += "*";
            if (a->isChecked()) s += "+";
            out << s;
        }
        return out.join('|');
    };
    QStringList tops;
    for (QAction* a : m.menuBar()->actions())
        tops << a->text();
    EXPECT_EQ(tops, (QStringList{"&File", "&Edit", "&Object", "&Tool", "&Window", "&Help"}));
    EXPECT_EQ(describe(m.menu("mnuFile")),
              "&New|&Open...[Ctrl+O]|&Save[Ctrl+S]|Save &As...|-|P&rinter Setup...|"
              "&Print...[Ctrl+P]|-|Sta&rt|Pa&use|Nex&t|&End|-*|0*|1*|2*|3*|4*|-|E&xit");
    EXPECT_EQ(describe(m.menu("mnuEdit")),
              "&Undo[Ctrl+Z]|&Redo[Ctrl+Y]|-|Cu&t[Ctrl+X]|&Copy[Ctrl+C]|&Paste[Ctrl+V]|"
              "&Delete|Select &All[Ctrl+A]|-|&Insert Rows|&Delete Rows|&Merge Rows+|"
              "&Sort Rows...|-|A&uto Column Width|De&fault Column Width|-|Save &As...");
    EXPECT_EQ(describe(m.menu("mnuObject")),
              "Bea&m[Ctrl+F1]|&Solid[Ctrl+F2]|&Bar[Ctrl+F3]|P&reTendon[Ctrl+F4]|"
              "P&osTendon[Ctrl+F5]|&External[Ctrl+F6]|-|Save Default...|Load Default...|-|"
              "C&hart|&Figure|-|S&tress-Strain File|-|Section &Parameter");
    EXPECT_EQ(describe(m.menu("mnuTool")), "&Tool Bar+|&Status Bar+|-|&Option...|-|&Log");
    EXPECT_EQ(describe(m.menu("mnuToolLog")), "&View|&Initialize...");
    EXPECT_EQ(describe(m.menu("mnuWindow")),
              "&Cascade[Shift+F5]|&Tile Horizontal[Shift+F4]|Tile &Vertical|(Do nothing)*|"
              "&Arrange Icons|-|&Resize...|-|&Minimize All|&Restore All|C&lose All");
    EXPECT_EQ(describe(m.menu("mnuHelp")), "&Help[F1]|Home &Page|-|&About...");
    // Items are found by name and index.
    EXPECT_EQ(m.item("mnuFileJob", 3)->text(), "&End");
    EXPECT_EQ(m.item("mnuWindowResize")->text(), "&Resize...");
}

// The 32 toolbar items in order: placeholders, buttons with their key as tip and an image
// each, separators; the step box over "Step", centred on it, and the empty box over
// "Dummy". The bar cannot be moved, floated or offered in a context menu.
TEST_F(MainWindow, ToolbarItemsInOrder) {
    MdiMain& m = open();
    const QStringList expected = {
        "[Dummy]",  "New",    "Open",  "Save",   "Print", "|",      "Cut",       "Copy",
        "Paste",    "|",      "Undo",  "Redo",   "|",     "Start",  "Pause",     "Next",
        "End",      "[Step]", "|",     "Beam",   "Solid", "Bar",    "PreTendon", "PosTendon",
        "External", "|",      "Chart", "Figure", "|",     "Option", "|",         "Help"};
    QStringList got;
    for (QAction* a : m.toolBar()->actions()) {
        if (a->isSeparator())
            got << "|";
        else if (m.toolBar()->widgetForAction(a) &&
                 !qobject_cast<QToolButton*>(m.toolBar()->widgetForAction(a)))
            got << "[" + a->objectName() + "]";
        else {
            got << a->objectName();
            EXPECT_EQ(a->toolTip(), a->objectName());
            EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
            EXPECT_EQ(m.button(a->objectName()), a);
        }
    }
    EXPECT_EQ(got, expected);
    EXPECT_EQ(expected.size(), 32);
    EXPECT_FALSE(m.toolBar()->isMovable());
    EXPECT_FALSE(m.toolBar()->isFloatable());
    EXPECT_EQ(m.toolBar()->contextMenuPolicy(), Qt::PreventContextMenu);
    EXPECT_EQ(m.createPopupMenu(), nullptr);

    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m, kova::testing::kWaitMs));
    QWidget* slot = m.stepBox()->parentWidget();
    EXPECT_EQ(m.stepBox()->width(), slot->width());
    EXPECT_LE(std::abs(m.stepBox()->y() * 2 + m.stepBox()->height() - slot->height()), 1);
    QWidget* picture = m.findChild<QWidget*>("Picture1");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size(), picture->parentWidget()->size());
}

// The images: 16 x 16 with the light grey made transparent.
TEST_F(MainWindow, ImagesAreSixteenPixelsWithTransparentGrey) {
    ASSERT_EQ(toolImageKeys().size(), 23);
    for (const QString& key : toolImageKeys()) {
        const QImage img = gui::toolImage(key).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(img.size(), QSize(16, 16)) << key.toStdString();
        int clear = 0;
        int grey = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                clear += qAlpha(img.pixel(x, y)) == 0;
                grey += img.pixel(x, y) == gui::kImageMaskColour;
            }
        EXPECT_GT(clear, 0) << key.toStdString();
        EXPECT_EQ(grey, 0) << key.toStdString();
    }
    for (PanelPicture p : {PanelPicture::UpArrow, PanelPicture::DownArrow, PanelPicture::PeakCurve})
        EXPECT_EQ(gui::panelPicture(p).size(), QSize(16, 16));
    EXPECT_FALSE(gui::programIcon().isNull());
}

// First start: both bars shown and checked, the step at "0.01" (item 4), the 16 panels
// in order with the texts of a new document, "Caps" hidden.
TEST_F(MainWindow, FirstStartBarsStepAndPanels) {
    MdiMain& m = open();
    EXPECT_FALSE(m.toolBar()->isHidden());
    EXPECT_FALSE(m.statusBar()->isHidden());
    EXPECT_TRUE(m.item("mnuToolBar", 0)->isChecked());
    EXPECT_TRUE(m.item("mnuToolBar", 1)->isChecked());
    EXPECT_EQ(m.stepBox()->currentText(), "0.01");
    EXPECT_EQ(m.stepBox()->currentIndex(), 4);
    EXPECT_EQ(m.stepBox()->count(), 17);
    EXPECT_EQ(m.stepBox()->itemText(0), "Scheme");
    EXPECT_EQ(m.stepBox()->itemText(16), "100");
    EXPECT_TRUE(m.stepBox()->isEditable());
    EXPECT_EQ(m.windowTitle(), "Kova - (New File)");
    EXPECT_EQ(m.item("mnuFileExit")->text(), "E&xit Kova");

    const QStringList keys = {
        "Beam Top",  "Beam Height",    "Beam Bottom", "Calculation", "Status",
        "Iteration", "Iteration Max.", "Diff1",       "Diff2",       "Moment-Total Max.",
        "Space0",    "Progress",       "Caps",        "Num",         "Date",
        "Time"};
    QStringList order;
    for (auto* p :
         m.panels()->findChildren<gui::StatusPanel*>(QString(), Qt::FindDirectChildrenOnly))
        order << p->objectName();
    EXPECT_EQ(order, keys);
    const std::pair<const char*, const char*> texts[] = {
        {"Beam Top", "Beam Top"},
        {"Beam Height", "<- Beam Height ->"},
        {"Beam Bottom", "Beam Bottom"},
        {"Calculation", "Edit"},
        {"Status", "Idle"},
        {"Iteration", "Iteration"},
        {"Iteration Max.", "20"},
        {"Diff1", "Diff1"},
        {"Diff2", "Diff2"},
        {"Moment-Total Max.", "Moment-Total Max."},
        {"Space0", ""},
        {"Progress", ""},
    };
    for (const auto& [key, text] : texts)
        EXPECT_EQ(panelText(key), text) << key;
    EXPECT_TRUE(m.panels()->panel("Caps")->isHidden());
    EXPECT_EQ(m.panels()->panel("Beam Top")->toolTip(), "Beam Top");
    EXPECT_EQ(m.panels()->panel("Space0")->toolTip(), "");
    EXPECT_FALSE(panelText("Date").isEmpty());
    EXPECT_FALSE(panelText("Time").isEmpty());
    // The core writes through the status port into the panels.
    platform::setStatusText("Diff1", "1.00000E-05");
    EXPECT_EQ(panelText("Diff1"), "1.00000E-05");
    // A menu's hover text leaves the panels as they are.
    QStatusTipEvent tip("Opens a file");
    QApplication::sendEvent(&m, &tip);
    EXPECT_EQ(panelText("Calculation"), "Edit");
    EXPECT_TRUE(m.statusBar()->currentMessage().isEmpty());
}

// A run's texts in a window narrower than all panels together: the text panels give up
// width (their texts cut, kept whole as the panels' texts), the lock, date and time
// panels stay whole inside the bar; with room enough every text shows whole.
TEST_F(MainWindow, StatusTextPanelsShrinkSoThatTheClockStaysWhole) {
    MdiMain& m = open();
    m.show();
    const std::pair<const char*, const char*> run[] = {
        {"Beam Top", "-1.23456E+02"},         {"Beam Height", "<- 6.00000E+02 ->"},
        {"Beam Bottom", "6.00000E+02"},       {"Calculation", "Loading (Dead + Live)"},
        {"Status", "Watch"},                  {"Iteration", "12"},
        {"Diff1", "2.81084E-02"},             {"Diff2", "5.41516E-01"},
        {"Moment-Total Max.", "2.55422E+08"}, {"Progress", "100%"},
    };
    for (const auto& [key, text] : run)
        platform::setStatusText(key, text);
    for (const int width : {1600, 1100, 800}) {
        m.resize(width, 600);
        QApplication::processEvents();
        gui::FrameStatusBar* bar = m.panels();
        bar->layOutPanels();
        for (const char* key : {"Num", "Date", "Time"}) {
            const gui::StatusPanel* p = bar->panel(key);
            EXPECT_LE(p->geometry().right(), bar->width() - 1) << key << " at " << width;
            EXPECT_GE(p->width(), p->sizeHint().width()) << key << " at " << width;
        }
        for (const auto& [key, text] : run) {
            EXPECT_EQ(panelText(key), text) << key;
            // A number in a panel too narrow for it is rounded, never cut into another
            // number ("<- 6.0000…" read as 6).
            const QLabel* label = bar->panel(key)->label();
            const QFontMetricsF fm(label->font(), label);
            const QString drawn = platform::fitStatusLine(
                QString::fromLatin1(text), label->contentsRect().width(),
                [&fm](const QString& t) { return fm.horizontalAdvance(t); });
            if (QString::fromLatin1(text).contains(QLatin1Char('E')))
                EXPECT_FALSE(drawn.contains(QChar(platform::kCutMark)))
                    << key << " at " << width << ": " << drawn.toStdString();
        }
        if (width == 1600) // roomy: every text panel as wide as its text
            for (const auto& [key, text] : run)
                EXPECT_GE(bar->panel(key)->width(), bar->panel(key)->sizeHint().width()) << key;
    }
}

// The load ends with a new document: state 0's enabling on the real actions and buttons.
TEST_F(MainWindow, StateEditEnablingAfterLoad) {
    MdiMain& m = open();
    EXPECT_FALSE(m.item("mnuFileJob", 1)->isVisible());
    EXPECT_FALSE(m.button("Pause")->isVisible());
    EXPECT_TRUE(m.button("Start")->isVisible());
    EXPECT_FALSE(m.item("mnuFilePrint", 1)->isEnabled());
    EXPECT_FALSE(m.button("Print")->isEnabled());
    EXPECT_FALSE(m.item("mnuEditGridRow", 2)->isChecked());
    EXPECT_FALSE(m.item("mnuEditEdit", 2)->isEnabled());
    EXPECT_FALSE(m.button("Cut")->isEnabled());
    EXPECT_FALSE(m.item("mnuWindowAll", 2)->isEnabled());
    EXPECT_TRUE(m.item("mnuWindowResize")->isEnabled());
    EXPECT_TRUE(m.button("Solid")->isEnabled());
    EXPECT_EQ(m.item("mnuObjectSetting", 1)->text(), "Solid");
    EXPECT_EQ(m.item("mnuObjectSetting", 1)->property("tag").toString(), "Solid");
    EXPECT_TRUE(m.item("mnuToolLogManage", 1)->isEnabled());
}

// Each toggle twice, from the menu: the bar goes and comes back with its check mark. The
// unload writes the marks and the step text; the next window builds the toolbar hidden
// with its item unchecked, and the status bar and step as saved.
TEST_F(MainWindow, TogglesAndWhatTheNextStartReads) {
    MdiMain& m = open();
    for (int16_t i : {0, 1}) {
        QWidget* bar = i == 0 ? static_cast<QWidget*>(m.toolBar()) : m.statusBar();
        m.item("mnuToolBar", i)->trigger();
        EXPECT_TRUE(bar->isHidden()) << i;
        EXPECT_FALSE(m.item("mnuToolBar", i)->isChecked()) << i;
        m.item("mnuToolBar", i)->trigger();
        EXPECT_FALSE(bar->isHidden()) << i;
        EXPECT_TRUE(m.item("mnuToolBar", i)->isChecked()) << i;
    }
    m.item("mnuToolBar", 0)->trigger();
    m.stepBox()->setEditText("0.3");
    m.item("mnuFileExit")->trigger();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(ini("mdiMain", "ToolToolBar"), "False");
    EXPECT_EQ(ini("mdiMain", "ToolStatusBar"), "True");
    EXPECT_EQ(ini("mdiMain", "ToolToolBar_Step"), "0.3");
    EXPECT_EQ(ini("mdiMain", "WindowState"), "0");

    resetProgramEnding();
    MdiMain& next = open();
    EXPECT_TRUE(next.toolBar()->isHidden());
    EXPECT_FALSE(next.item("mnuToolBar", 0)->isChecked());
    EXPECT_FALSE(next.statusBar()->isHidden());
    EXPECT_EQ(next.stepBox()->currentText(), "0.3");
    EXPECT_EQ(next.stepBox()->currentIndex(), -1);
}

// The close checks can stop the close: nothing is written and the program goes on.
TEST_F(MainWindow, CloseStoppedByACheckWritesNothing) {
    MdiMain& m = open();
    setCloseCheck(CloseCheck::UnsavedDocument, [] { return false; });
    m.close();
    setCloseCheck(CloseCheck::UnsavedDocument, {});
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(QFile::exists(util::settingsFilePath()));
    EXPECT_FALSE(programEnding());
}

// A recent item hands its command the path itself, "&" and all.
TEST_F(MainWindow, RecentItemGivesTheExactPath) {
    util::fncUtilIniWrite("RecentPath", "0", "/data/R&D/beam&slab.inp");
    MdiMain& m = open();
    QAction* a = m.item("mnuFileRecentPath", 4); // one path: the last item shows it
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(m.item("mnuFileRecentPathSepa")->isVisible());
    EXPECT_EQ(a->text(), "/data/R&&D/beam&&slab.inp");
    QString got;
    int16_t index = -2;
    registerCommand("mnuFileRecentPath", [&](const Command& c) {
        got = c.data.toString();
        index = c.index;
    });
    a->trigger();
    unregisterCommand("mnuFileRecentPath");
    EXPECT_EQ(got, "/data/R&D/beam&slab.inp");
    EXPECT_EQ(index, 4);
}

// A right click in the empty client area pops the Window menu up; a left click does not.
TEST_F(MainWindow, RightClickInTheClientAreaOpensTheWindowMenu) {
    MdiMain& m = open();
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m, kova::testing::kWaitMs));
    QMenu* windowMenu = m.menu("mnuWindow");
    QTest::mouseClick(m.mdiArea()->viewport(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_FALSE(windowMenu->isVisible());
    QTest::mouseClick(m.mdiArea()->viewport(), Qt::RightButton, {}, QPoint(50, 50));
    EXPECT_TRUE(windowMenu->isVisible());
    windowMenu->close();
    // The Edit menu as a pop-up for the child windows.
    m.popupEditMenu(m.mapToGlobal(QPoint(60, 60)));
    EXPECT_TRUE(m.menu("mnuEdit")->isVisible());
    m.menu("mnuEdit")->close();
}

// Close All over three children, the middle one refusing: it stays open, the others
// close, each was asked once. The Window menu lists the open children, numbered, the
// active one checked; activation goes to the child windows.
TEST_F(MainWindow, CloseAllWindowListAndActivation) {
    MdiMain& m = open();
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m, kova::testing::kWaitMs));
    m.addChild(new Form("Table - A", &log));
    m.addChild(new Form("Table - B&C", &log, true));
    QMdiSubWindow* c = m.addChild(new Form("Table - C", &log));
    m.mdiArea()->setActiveSubWindow(c);
    QApplication::processEvents();
    EXPECT_EQ(log.last(), "Table - C on");

    emit m.menu("mnuWindow")->aboutToShow();
    QStringList list;
    bool afterItems = false;
    for (QAction* a : m.menu("mnuWindow")->actions()) {
        if (a->objectName() == "mnuWindowAll" && a->property("index").toInt() == 2) {
            afterItems = true;
            continue;
        }
        if (afterItems && !a->isSeparator()) list << a->text() + (a->isChecked() ? "+" : "");
    }
    EXPECT_EQ(list, (QStringList{"&1 Table - A", "&2 Table - B&&C", "&3 Table - C+"}));

    log.clear();
    m.item("mnuWindowAll", 2)->setEnabled(true); // as an active child offers it
    m.item("mnuWindowAll", 2)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(log.filter("close"),
              (QStringList{"Table - A close", "Table - B&C close", "Table - C close"}));
    ASSERT_EQ(m.children().size(), 1u);
    EXPECT_EQ(m.children()[0]->caption(), "Table - B&C");
    EXPECT_EQ(m.children()[0]->className(), "frmTable");
    EXPECT_EQ(m.children()[0]->tag(), "6");
    EXPECT_FALSE(m.closeAllChildren());

    // At the program's end the refusing child closes too.
    log.clear();
    m.close();
    EXPECT_EQ(log.filter("close"), QStringList{"Table - B&C close"});
    EXPECT_EQ(ends, 1);
}

// Tile Vertical over two children stands them side by side in the client area; Minimize
// All then Restore All leaves them normal.
TEST_F(MainWindow, ArrangementsOnRealChildren) {
    MdiMain& m = open();
    m.resize(900, 700);
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m, kova::testing::kWaitMs));
    QMdiSubWindow* a = m.addChild(new Form("A", &log));
    QMdiSubWindow* b = m.addChild(new Form("B", &log));
    dispatchCommand("mnuWindowArrange", 2);
    const QRect area = m.mdiArea()->viewport()->rect();
    EXPECT_EQ(a->geometry(), QRect(0, 0, area.width() / 2, area.height()));
    EXPECT_EQ(b->geometry().left(), area.width() / 2);
    dispatchCommand("mnuWindowAll", 0);
    EXPECT_TRUE(a->isMinimized());
    EXPECT_TRUE(b->isMinimized());
    EXPECT_EQ(a->geometry().bottom(), area.bottom());
    EXPECT_EQ(b->geometry().left(), a->geometry().right() + 1);
    dispatchCommand("mnuWindowAll", 1);
    EXPECT_FALSE(a->isMinimized());
    EXPECT_FALSE(b->isMinimized());
}

// Ctrl+F4 with a child window focused reaches Object > PreTendon, not the child's frame,
// which would close it (and with both claiming the key, neither would get it).
TEST_F(MainWindow, CtrlF4InAChildWindowIsObjectPreTendon) {
    MdiMain& m = open();
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m, kova::testing::kWaitMs));
    QMdiSubWindow* sub = m.addChild(new Form("A", &log));
    m.mdiArea()->setActiveSubWindow(sub);
    sub->widget()->setFocusPolicy(Qt::StrongFocus);
    sub->widget()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), sub->widget());
    QList<int16_t> given;
    registerCommand("mnuObjectSetting", [&](const Command& c) { given << c.index; });
    QTest::keyClick(sub->widget(), Qt::Key_F4, Qt::ControlModifier);
    unregisterCommand("mnuObjectSetting");
    EXPECT_EQ(given, QList<int16_t>{3});
    EXPECT_TRUE(sub->isVisible());
    EXPECT_TRUE(log.filter("close").isEmpty());
}

// Help without a help file and Home Page without an address give their messages; Option
// in state 1 shows the internal error and the program goes on.
TEST_F(MainWindow, HelpHomePageAndOptionInARun) {
    MdiMain& m = open();
    m.item("mnuHelpHelp", 0)->trigger();
    m.item("mnuHelpHelp", 1)->trigger();
    EXPECT_EQ(ports.messages.prompts(),
              (QStringList{"Help is not available now.", "Home page is not available now."}));
    ports.messages.shown.clear();
    m.button("Help")->trigger();
    EXPECT_EQ(ports.messages.prompts(), QStringList{"Help is not available now."});

    ports.messages.shown.clear();
    platform::gJobState = platform::JobRunning;
    fncMdiEnableCommands();
    EXPECT_FALSE(m.item("mnuToolOption")->isEnabled());
    EXPECT_FALSE(m.button("Option")->isEnabled());
    EXPECT_FALSE(dispatchCommand("mnuToolOption"));
    EXPECT_EQ(ports.messages.prompts(),
              QStringList{"Internal error 51 in mnuToolOption_Click: job state 1."});
    m.item("mnuToolBar", 0)->trigger();
    EXPECT_TRUE(m.toolBar()->isHidden());
}

// Paste and its button follow the system clipboard while Cut is enabled, and stay as
// they are while it is disabled.
TEST_F(MainWindow, PasteFollowsTheClipboardWhileCutIsEnabled) {
    platform::QtClipboard clip;
    platform::Ports p = platform::ports();
    p.clipboard = &clip;
    platform::installPorts(p);
    MdiMain& m = open();
    QClipboard* board = QGuiApplication::clipboard();
    board->clear();
    QAction* paste = m.item("mnuEditEdit", 2);

    m.item("mnuEditEdit", 0)->setEnabled(true); // an input sheet became active
    EXPECT_FALSE(paste->isEnabled());
    board->setText("1\t2");
    EXPECT_TRUE(paste->isEnabled());
    EXPECT_TRUE(m.button("Paste")->isEnabled());
    board->setImage(QImage(4, 4, QImage::Format_RGB32));
    EXPECT_FALSE(paste->isEnabled());
    EXPECT_FALSE(m.button("Paste")->isEnabled());

    board->setText("3");
    m.item("mnuEditEdit", 0)->setEnabled(false); // a table became active
    paste->setEnabled(false);
    m.button("Paste")->setEnabled(false);
    board->setText("4");
    EXPECT_FALSE(paste->isEnabled());
    EXPECT_FALSE(m.button("Paste")->isEnabled());
    board->clear();
}

// A stored window state the program never writes: the window opens normal at the
// default placement, without a message.
TEST_F(MainWindow, BadStoredWindowStateOpensNormal) {
    util::fncUtilIniWrite("mdiMain", "WindowState", "7");
    MdiMain& m = open();
    EXPECT_EQ(m.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), 0);
    EXPECT_TRUE(ports.messages.shown.empty());
    const QRect g = m.screen()->geometry(); // 70 % of the screen, 15 % from its corner
    EXPECT_EQ(m.size(), QSize(g.width() * 70 / 100, g.height() * 70 / 100));
    EXPECT_EQ(m.pos(), QPoint(g.width() * 15 / 100, g.height() * 15 / 100));
}

// A second start on the same key: "PrevInstance=True" without icon, nothing written, and
// the first instance's window comes back from the task bar to the front.
TEST_F(MainWindow, SecondStartRaisesTheFirst) {
    QTemporaryDir run;
    const QString key = "kova-gui-" + QString::number(QCoreApplication::applicationPid());
    SingleInstance first(key, run.path());
    ASSERT_TRUE(first.acquire());
    MdiMain& m = open();
    first.onRaiseRequest = [&m] { m.bringToFront(); };
    m.showMinimized();
    QApplication::processEvents();
    ASSERT_TRUE(m.isMinimized());
    const QString settings = util::settingsFilePath();
    QFile::remove(settings);

    SingleInstance second(key, run.path());
    EXPECT_FALSE(fncMainStartUp(second, "6.00"));
    ASSERT_EQ(ports.messages.shown.size(), 1u);
    EXPECT_EQ(ports.messages.shown[0].prompt, "PrevInstance=True");
    EXPECT_EQ(ports.messages.shown[0].icon, platform::Icon::None);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !m.isMinimized(); }, kova::testing::kWaitMs));
    EXPECT_FALSE(QFile::exists(settings));
}

// The solver's view of the window: job items with their buttons, the step box's first
// entry shown while it is current.
TEST_F(MainWindow, SolverViewOfTheWindow) {
    MdiMain& m = open();
    solver::MainWindowPort& port = solver::mainWindow();
    ASSERT_EQ(&port, static_cast<solver::MainWindowPort*>(&m));
    port.setJobItemVisible(0, false);
    port.setJobItemVisible(1, true);
    EXPECT_FALSE(m.item("mnuFileJob", 0)->isVisible());
    EXPECT_FALSE(m.button("Start")->isVisible());
    EXPECT_TRUE(m.button("Pause")->isVisible());
    EXPECT_TRUE(port.jobItemVisible(1));
    m.stepBox()->setCurrentIndex(0);
    port.setStepBoxFirstEntry("Range2");
    EXPECT_EQ(port.stepBoxText(), "Range2");
    EXPECT_EQ(m.stepBox()->itemText(0), "Range2");
}

// The range a run writes into the step box: after the caret in the box the user is in
// (the next key goes on from its end), from its first character in a box left alone.
TEST_F(MainWindow, TheRangeWrittenIntoTheStepBoxKeepsTheTypingsPlace) {
    MdiMain& m = open();
    m.show();
    m.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m, kova::testing::kWaitMs));
    solver::MainWindowPort& port = solver::mainWindow();
    QLineEdit* edit = m.stepBox()->lineEdit();
    m.stepBox()->setCurrentIndex(0);
    edit->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, kova::testing::kWaitMs));
    edit->setCursorPosition(0);
    port.setStepBoxFirstEntry("Range3");
    EXPECT_EQ(edit->text(), "Range3");
    EXPECT_EQ(edit->cursorPosition(), 6);
    m.mdiArea()->setFocus(Qt::MouseFocusReason);
    ASSERT_FALSE(edit->hasFocus());
    edit->setCursorPosition(6);
    port.setStepBoxFirstEntry("Range1");
    EXPECT_EQ(edit->cursorPosition(), 0);
}

// The step box is one line: a text with line breaks pasted into it (the context menu,
// Shift+Insert) or dropped onto it is taken up to its first line break, so that the
// start question names one step.
TEST_F(MainWindow, TheStepBoxTakesOneLineOfAPastedOrDroppedText) {
    MdiMain& m = open();
    m.show();
    m.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m, kova::testing::kWaitMs));
    QLineEdit* edit = m.stepBox()->lineEdit();
    edit->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, kova::testing::kWaitMs));

    edit->clear();
    QApplication::clipboard()->setText("0.02\n[Option]");
    ASSERT_TRUE(kova::testing::contextMenuCommand(edit, "&Paste"));
    EXPECT_EQ(m.stepBox()->currentText(), "0.02");

    edit->clear();
    QApplication::clipboard()->setText("0.05\r\n");
    QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(m.stepBox()->currentText(), "0.05");

    edit->clear();
    m.mdiArea()->setFocus(Qt::OtherFocusReason); // a drop needs no focus
    ASSERT_TRUE(kova::testing::dropText(edit, "Scheme\nRange1", kova::testing::boxEnd(edit)));
    EXPECT_EQ(m.stepBox()->currentText(), "Scheme");
}

} // namespace
