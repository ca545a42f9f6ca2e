// The About box on real widgets (offscreen), with the settings in a temporary folder,
// scripted boxes and sounds, a recording address opener, an injected memory status and
// a recording end of the program.
#include "dialogs/gui/dialog_openers.h"
#include "dialogs/gui/frm_about.h"

#include "app/startup.h"
#include "frame/document.h"
#include "frame/openers.h"
#include "common/when_shown.h"
#include "dialogs/clean.h"
#include "platform/scripted.h"
#include "util/settings.h"
#include "util/version.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace kova;
using namespace kova::dialogs::gui;

namespace {

// Each test gets a new temporary settings folder and scripted platform ports. SetUp installs
// recorders for the address opener and the About hooks, and TearDown resets every global it
// changed, so no test sees another test's settings, locale, hooks or media folder.
class AboutBox : public ::testing::Test {
protected:
    QTemporaryDir dir;
    platform::ScopedPorts ports;
    QStringList opened; // addresses handed to the browser
    // The memory hook reads this member on every call, so a test that changes it after the box
    // opened sees the new values at the next timer tick.
    platform::SystemMemory memory;
    // Logs the clean hooks in call order: "wait N" for each wait and "end" for each program end,
    // so the clean test can compare the whole sequence.
    QStringList cleanEvents;
    // Counts end-of-program calls; the clean test expects exactly one.
    int ends = 0;

    void SetUp() override {
        util::setSettingsFolder(dir.path());
        util::setUrlOpener([this](const QString& a) {
            opened << a;
            return true;
        });
        // The box is given 8 GiB total and 2 GiB available. 2 GiB is 2,147,483,648 bytes, which is
        // 2,097,152 KB, and 2 of 8 is 25 %. These are the label, bar value and tooltip the memory
        // test checks.
        memory.totalPhys = 8ull << 30;
        memory.availPhys = 2ull << 30;
        // The hooks are filled in and installed together, and TearDown's setAboutHooks({}) clears
        // them.
        AboutHooks hooks;
        hooks.memory = [this] { return memory; };
        hooks.clean.wait = [this](int ms) {
            cleanEvents << QString("wait %1").arg(ms);
            // Records the length of each wait.
            QCoreApplication::processEvents(); // the wait pumps events
        };
        // Counts program ends and logs them in order.
        hooks.clean.endProgram = [this] {
            cleanEvents << "end";
            ++ends;
        };
        setAboutHooks(hooks);
        // With no media folder, the greeting sound is not played unless a test sets one.
        app::gMediaPath.clear();
        // Fixes the number formatting the expected texts assume, such as "2,097,152 KB". The
        // German test sets its own locale on top of this.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override {
        QLocale::setDefault(QLocale::system());
        setAboutHooks({});
        util::setUrlOpener(nullptr);
        util::setSettingsFolder(QString());
        app::gMediaPath.clear();
    }
    // "(none)" tells a missing key apart from any stored tab name.
    QString stored() const { return util::fncUtilIniGetString("About", "SelectedTab", "(none)"); }
};

QTabBar* tabs(frmAbout& box) {
    return box.findChild<QTabBar*>("tbsAbout");
}
QPushButton* okButton(frmAbout& box) {
    return box.findChild<QPushButton*>("cmdOK");
}
// Matches a tab by its data key, not its visible text, and clicks the centre of its rectangle, so
// the change goes through the tab bar's own mouse handling. A key that matches no tab clicks
// nothing.
void selectByClick(frmAbout& box, const QString& key) {
    QTabBar* t = tabs(box);
    for (int i = 0; i < t->count(); ++i)
        if (t->tabData(i).toString() == key)
            QTest::mouseClick(t, Qt::LeftButton, {}, t->tabRect(i).center());
}
// Pumps events until the condition holds (the bound is only a safety net).
bool eventually(const std::function<bool()>& condition) {
    // Returns true as soon as the condition holds and false once the bound runs out.
    return QTest::qWaitFor(condition, kova::testing::kWaitMs);
}

} // namespace

// OK stores the selected tab and the close box does not. A stored name that is not a tab key opens
// on Version.
TEST_F(AboutBox, StoredTabOkAndTheCloseBox) {
    {
        // Each box lives in its own block, so it is destroyed before stored() reads the file.
        frmAbout box;
        box.show();
        EXPECT_EQ(box.windowTitle(), "About Kova");
        EXPECT_EQ(box.selectedTab(), "Version"); // nothing stored
        EXPECT_TRUE(box.findChild<QWidget*>("picAbout_0")->isVisible());
        EXPECT_FALSE(box.findChild<QWidget*>("picAbout_3")->isVisible());
        selectByClick(box, "Memory");
        EXPECT_TRUE(box.findChild<QWidget*>("picAbout_3")->isVisible());
        EXPECT_FALSE(box.findChild<QWidget*>("picAbout_0")->isVisible());
        EXPECT_TRUE(okButton(box)->isDefault());
        QTest::mouseClick(okButton(box), Qt::LeftButton);
        EXPECT_FALSE(box.isVisible());
    }
    EXPECT_EQ(stored(), "Memory");
    {
        frmAbout box; // opens where OK left it
        box.show();
        EXPECT_EQ(box.selectedTab(), "Memory");
        EXPECT_TRUE(box.findChild<QWidget*>("picAbout_3")->isVisible());
        selectByClick(box, "System");
        box.close(); // the close box stores no tab, but the position
    }
    EXPECT_EQ(stored(), "Memory");
    // The close box still stored the window position under the "frmAbout" section.
    EXPECT_FALSE(util::fncUtilIniGetString("frmAbout", "Left", "").isEmpty());

    util::fncUtilIniWrite("About", "SelectedTab", "Nonsense");
    frmAbout box;
    EXPECT_EQ(box.selectedTab(), "Version");
}

TEST_F(AboutBox, CtrlTabWrapsWhateverHasTheFocus) {
    frmAbout box;
    box.show();
    box.activateWindow();
    auto* usage = box.findChild<QPlainTextEdit*>("txtOption");
    // The box opens on Version because nothing is stored, so the first Ctrl+Tab wraps to Option.
    // Six presses go round all five pages and pass the wrap twice.
    const QStringList order{"Option", "System", "Memory", "Clean", "Version", "Option"};
    for (const QString& expected : order) {
        // On the Option page the key is sent to the usage text box, which would otherwise take Tab
        // as text. On the other pages it is sent to the OK button.
        QWidget* target = box.selectedTab() == "Option" ? static_cast<QWidget*>(usage) : okButton(box);
        QTest::keyClick(target, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(box.selectedTab(), expected);
    }
    EXPECT_FALSE(usage->toPlainText().contains('\t')); // the text box got no tab
}

TEST_F(AboutBox, PagesShowVersionUsageSystemAndMemory) {
    frmAbout box;
    box.show();
    const util::VersionInfo& v = util::programVersion();
    EXPECT_EQ(box.findChild<QLabel*>("lblAppTitle")->text(), "Kova - " + v.productName);
    EXPECT_EQ(box.findChild<QLabel*>("lblAppVersion")->text(),
              QString("Version %1.%2 Rev. %3").arg(v.major).arg(v.minor).arg(v.revision));
    EXPECT_EQ(box.findChild<QLabel*>("lblAppURL")->text(), util::kHomePage);
    EXPECT_TRUE(box.findChild<QLabel*>("lblAppTitle")->font().bold());
    EXPECT_TRUE(box.findChild<QLabel*>("lblAppURL")->font().underline());
    EXPECT_TRUE(box.findChild<QLabel*>("lblWinVersion")->text().contains(" Version "));
    EXPECT_EQ(box.findChild<QPlainTextEdit*>("txtOption")->toPlainText(),
              QFileInfo(QCoreApplication::applicationFilePath()).fileName() +
                  " [-h] [files...]\n\n  -h: About");
    EXPECT_TRUE(box.findChild<QLabel*>("lblCPU_1")->text().contains("x"));
    EXPECT_TRUE(box.findChild<QLabel*>("lblResolution_1")->text().endsWith(" dots"));
    // The system.ini entries have no counterpart here: empty.
    EXPECT_TRUE(box.findChild<QLabel*>("lblNetwork_1")->text().isEmpty());

    // The memory page follows the status at the timer's ticks.
    auto* timer = box.findChild<QTimer*>("tmrSysInfo");
    EXPECT_TRUE(timer->isActive());
    // The timer runs every 100 ms.
    EXPECT_EQ(timer->interval(), 100);
    auto* kb = box.findChild<QLabel*>("lblMemory_1");
    auto* physical = box.findChild<QProgressBar*>("pgbMemory_0");
    EXPECT_EQ(kb->text(), "2,097,152 KB"); // 2 GiB under the English locale
    // The bar counts in tenths of a percent: 2 GiB of 8 GiB is 25.0 %, which is 250.
    EXPECT_EQ(physical->value(), 250);
    EXPECT_EQ(physical->toolTip(), "25.0 %");
    EXPECT_EQ(box.findChild<QProgressBar*>("pgbMemory_2")->toolTip(), "n/a"); // no swap
    // 6 of 8 GiB is 75 %, so the bar should reach 750 within a few 100 ms ticks.
    memory.availPhys = 6ull << 30; // three quarters
    ASSERT_TRUE(eventually([&] { return physical->value() == 750; }));
    box.close();
    EXPECT_FALSE(timer->isActive()); // stopped at unload
}

// Under a locale that writes "45,7" and groups with points, the memory page still
// writes its numbers as every number of the program: grouped with commas, a decimal point.
TEST_F(AboutBox, MemoryPageWritesThePointWhateverTheLocale) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); // TearDown restores it
    ASSERT_EQ(QLocale().toString(45.7, 'f', 1), "45,7"); // the premise: a comma locale
    memory.totalPhys = 10000ull * 1024 * 1024;
    memory.availPhys = 4567ull * 1024 * 1024; // 4,676,608 KB (4567 x 1024), 45.7 %
    frmAbout box;
    box.show();
    // 4567 × 1024 = 4,676,608 KB. It is grouped with commas even though the locale groups with
    // points.
    EXPECT_EQ(box.findChild<QLabel*>("lblMemory_1")->text(), "4,676,608 KB");
    EXPECT_EQ(box.findChild<QProgressBar*>("pgbMemory_0")->toolTip(), "45.7 %");
}

TEST_F(AboutBox, AddressLabelOpensTheHomePageAndActsAsOk) {
    util::fncUtilIniWrite("About", "SelectedTab", "Memory");
    frmAbout box;
    box.show();
    // This overrides the stored Memory tab, and the address click then stores Version as OK would.
    box.selectTab("Version"); // as the "-h" opener does
    auto* url = box.findChild<QLabel*>("lblAppURL");
    EXPECT_EQ(url->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(url, Qt::LeftButton);
    // The program has no home page yet: the click says so and opens nothing.
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(ports.messages.prompts(), QStringList{"Home page is not available now."});
    EXPECT_EQ(stored(), "Version");
    EXPECT_FALSE(box.isVisible());
}

TEST_F(AboutBox, GreetingSoundOnlyWhenItsFileExists) {
    // The sound port only records the path it is given, so an empty file is enough to make the
    // sound play.
    app::gMediaPath = dir.path();
    { frmAbout box; }
    EXPECT_TRUE(ports.sound.played.isEmpty());
    QFile wav(dir.filePath("tada.wav"));
    ASSERT_TRUE(wav.open(QIODevice::WriteOnly));
    wav.close();
    { frmAbout box; }
    EXPECT_EQ(ports.sound.played, QStringList{dir.filePath("tada.wav")});
}

TEST_F(AboutBox, SystemInformationToolIsNotAvailable) {
    frmAbout box;
    box.show();
    selectByClick(box, "System");
    // With the default hook no tool path is found, so the click shows an information box and
    // leaves the About box open.
    QTest::mouseClick(box.findChild<QPushButton*>("cmdMSInfo"), Qt::LeftButton);
    EXPECT_EQ(ports.messages.prompts(), QStringList{"MS Info is not available on this PC."});
    EXPECT_EQ(ports.messages.shown.back().icon, platform::Icon::Information);
    EXPECT_TRUE(box.isVisible());

    // A path that cannot be started reads the same; a real one starts without a box.
    AboutHooks hooks = aboutHooks();
    hooks.systemInfoToolPath = [this] { return dir.filePath("no-such-tool"); };
    setAboutHooks(hooks);
    QTest::mouseClick(box.findChild<QPushButton*>("cmdMSInfo"), Qt::LeftButton);
    // A path that does not exist adds a second box with the same text.
    EXPECT_EQ(ports.messages.shown.size(), 2u);
    // /bin/true starts and exits at once, so the message count stays at 2.
    hooks.systemInfoToolPath = [] { return QString("/bin/true"); };
    setAboutHooks(hooks);
    QTest::mouseClick(box.findChild<QPushButton*>("cmdMSInfo"), Qt::LeftButton);
    EXPECT_EQ(ports.messages.shown.size(), 2u);
    EXPECT_TRUE(box.isVisible());
}

// No own-file list has been written, so the page has nothing to clean. The label, list and OK are
// disabled and OK is not the default button, so Enter cannot run the clean. Leaving the page gives
// OK back.
TEST_F(AboutBox, CleanPageWithoutAList) {
    util::fncUtilIniWrite("About", "SelectedTab", "Clean");
    frmAbout box;
    box.show();
    EXPECT_EQ(box.selectedTab(), "Clean");
    EXPECT_FALSE(box.findChild<QLabel*>("lblClean")->isEnabled());
    EXPECT_FALSE(box.findChild<QTreeWidget*>("lvwClean")->isEnabled());
    EXPECT_EQ(box.findChild<QTreeWidget*>("lvwClean")->topLevelItemCount(), 0);
    EXPECT_FALSE(okButton(box)->isEnabled());
    EXPECT_FALSE(okButton(box)->isDefault());
    selectByClick(box, "Option");
    EXPECT_TRUE(okButton(box)->isEnabled());
    EXPECT_TRUE(okButton(box)->isDefault());
}

TEST_F(AboutBox, CleanRemovesTheOwnFilesAndEnds) {
    // Writes the list the Clean page reads. Kova.inp is then created in the settings folder, and
    // the log stays missing.
    app::writeOwnFileList();
    QFile blank(dir.filePath("Kova.inp"));
    ASSERT_TRUE(blank.open(QIODevice::WriteOnly));
    blank.close();
    util::fncUtilIniWrite("About", "SelectedTab", "Clean"); // opens on the page, list filled
    frmAbout box;
    box.show();
    auto* list = box.findChild<QTreeWidget*>("lvwClean");
    // Three entries are listed, with the missing log last.
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(2)->text(0), dir.filePath("Kova.log"));
    EXPECT_EQ(list->topLevelItem(2)->text(1), "Log");
    // The missing log is grey, the files that exist are not.
    const QColor grey = box.palette().color(QPalette::Disabled, QPalette::Text);
    EXPECT_EQ(list->topLevelItem(2)->foreground(0).color(), grey);
    EXPECT_NE(list->topLevelItem(0)->foreground(0).color(), grey);
    EXPECT_TRUE(okButton(box)->isEnabled());
    // OK is enabled but not the default button, so the Return below reaches the list and not OK.
    EXPECT_FALSE(okButton(box)->isDefault());

    // Enter in the list does not press OK.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(ports.messages.shown.empty());

    // The scripted message port answers the next confirmation with No.
    ports.messages.answers = {platform::Answer::No};
    QTest::mouseClick(okButton(box), Qt::LeftButton);
    EXPECT_EQ(ports.messages.prompts(), QStringList{"Are you sure ?"});
    EXPECT_EQ(list->topLevelItemCount(), 3);
    EXPECT_TRUE(box.isVisible());
    // After No, nothing was removed and the settings file still exists.
    EXPECT_TRUE(QFileInfo::exists(util::settingsFilePath()));

    ports.messages.answers = {platform::Answer::Yes};
    QTest::mouseClick(okButton(box), Qt::LeftButton);
    // There are three 200 ms waits, as many as the list entries, and then a single end call. Each
    // wait pumps events.
    EXPECT_EQ(cleanEvents, (QStringList{"wait 200", "wait 200", "wait 200", "end"}));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_FALSE(box.isVisible());
    // Nothing wrote the settings file again: not the position, not the tab.
    EXPECT_FALSE(QFileInfo::exists(util::settingsFilePath()));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("Kova.inp")));
}

// installDialogOpeners registers the About opener. about() opens the box modally and returns only
// after the WhenShown callback closes it, so the values it captured can be checked afterwards.
TEST_F(AboutBox, OpenerSelectsTheTabAndSetsTheMainWindowsIcon) {
    installDialogOpeners();
    QMainWindow main;
    QPixmap red(16, 16);
    red.fill(Qt::red);
    // A non-null main window icon lets the test tell whether the box's picIcon label received a
    // pixmap.
    main.setWindowIcon(QIcon(red));
    main.show();
    QString seenTab;
    bool hasIcon = false;
    kova::testing::WhenShown<frmAbout> onBox([&](frmAbout* box) {
        EXPECT_EQ(QApplication::activeModalWidget(), box);
        seenTab = box->selectedTab();
        hasIcon = !box->findChild<QLabel*>("picIcon")->pixmap().isNull();
        box->close();
    });
    // The stored System tab is overridden by the "Version" argument and stays stored because the
    // close box does not write the tab.
    util::fncUtilIniWrite("About", "SelectedTab", "System");
    app::openers().about("Version");
    EXPECT_EQ(seenTab, "Version");
    EXPECT_TRUE(hasIcon);
    EXPECT_EQ(stored(), "System"); // closed by the close box
    // Clears the opener so later tests do not find it installed.
    app::openers().about = nullptr;
}
