// The About box: five pages under a tab strip ("Version", "Option", "System", "Memory",
// "Clean") and OK outside them. The memory figures refresh every 100 ms; OK on the
// "Clean" page removes the program's own files and ends the program. What the box
// decides lives in dialogs/about.h, about_system.h and clean.h.
#pragma once

#include "dialogs/clean.h"
#include "platform/system_info.h"

#include <QDialog>
#include <QIcon>
#include <array>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabBar;
class QTimer;
class QTreeWidget;

namespace kova::dialogs::gui {

// What the box takes from its surroundings; an empty member uses the real source.
struct AboutHooks {
    std::function<platform::SystemMemory()> memory;     // default: platform::readMemory
    std::function<QString()> systemInfoToolPath;        // default: the registry (empty here)
    CleanHooks clean;                                   // wait, end of program, deletion
};
// Installs the hooks for the boxes opened from now on (tests, and the start-up for the
// end of the program).
void setAboutHooks(AboutHooks hooks);
AboutHooks& aboutHooks();

// The media folder whose "tada.wav" greets the box: the program's default sounds folder.
QString aboutMediaFolder();

class frmAbout final : public QDialog {
    Q_OBJECT
public:
    // Loads the box: position, caption, address, stored tab, sound, pages, timer.
    explicit frmAbout(QWidget* parent = nullptr);
    ~frmAbout() override;

    // Selects the tab with this key, as an opener does between loading and showing; a
    // key of no tab changes nothing.
    void selectTab(const QString& key);
    QString selectedTab() const;
    // The Version page's picture (the opener puts the main window's icon there).
    void setIcon(const QIcon& icon);

    // The timer's handler: reads the memory status and shows it.
    void showMemory();

    void done(int r) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildVersionPage();
    QWidget* buildOptionPage();
    QWidget* buildSystemPage();
    QWidget* buildMemoryPage();
    QWidget* buildCleanPage();
    void onTabChanged();
    void applyOkState();
    void ok();
    void openHomePage();
    void startSystemInfoTool();
    void showVersion();
    void showOptions();
    void showSystem();
    void showClean();
    void cleanSequence();
    void fitCleanColumns();

    QTabBar* tabs_ = nullptr;
    QList<QWidget*> pages_;
    QPushButton* ok_ = nullptr;
    QTimer* timer_ = nullptr;
    QLabel* icon_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* version_ = nullptr;
    QLabel* description_ = nullptr;
    QLabel* comments_ = nullptr;
    QLabel* url_ = nullptr;
    QLabel* winVersion_ = nullptr;
    QPlainTextEdit* usage_ = nullptr;
    std::array<QLabel*, 7> systemValues_{};
    QLabel* memoryValue_ = nullptr;
    std::array<QProgressBar*, 3> bars_{};
    QLabel* cleanLabel_ = nullptr;
    QTreeWidget* cleanList_ = nullptr;
    QList<CleanRow> cleanRows_;
    bool cleaning_ = false; // the clean sequence runs: no other command
    bool ended_ = false;    // the clean sequence is over: nothing may be written
};

} // namespace kova::dialogs::gui
