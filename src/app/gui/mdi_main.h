// The main window "mdiMain": the multiple-document frame with the menu tree, the toolbar
// with the curvature-step box, the 16-panel status bar and the MDI client area. It is a
// thin view: every menu item, toolbar button and key goes to the dispatcher
// (app/dispatcher.h), the enabling goes through the command surface over its actions
// (app::commands()), and it serves the core as its frame (app::FramePort), as the
// calculation run's window port (app::WindowPort) and as the solver's main window
// (solver::MainWindowPort).
//
// Child windows join with addChild(); a right click in a child pops up the Edit menu with
// popupEditMenu(). The one main window is MdiMain::instance().
#pragma once

#include "frame/frame.h"
#include "frame/frame_layout.h"
#include "frame/gui/child_host.h"
#include "app/gui/action_surface.h"
#include "app/gui/printer_setup.h"
#include "frame/window_port.h"
#include "platform/ports.h"
#include "solver/runcontrol.h"
#include "util/gui/window_control.h"

#include <QCursor>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

class QComboBox;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

namespace kova::app::gui {

class FrameStatusBar;

class MdiMain final : public QMainWindow,
                      public WindowPort,
                      public solver::MainWindowPort,
                      public FramePort,
                      public ChildHost {
    Q_OBJECT
public:
    // Builds the window and installs it as the command surface, frame, window port,
    // solver main window and status port; the destructor gives the earlier ones back.
    explicit MdiMain(QWidget* parent = nullptr);
    ~MdiMain() override;

    // The live main window; null when there is none.
    static MdiMain* instance();

    // The load, once, before the window is shown: placement, recent paths, the Exit
    // caption, both bars as saved, and a new document.
    void load();

    // Shows `form` as a child window (its object name is its class, its "tag" property
    // its kind) and returns its frame, which is deleted when it closes.
    QMdiSubWindow* addChild(QWidget* form) override;
    // The Edit menu as a pop-up at a point on the screen.
    void popupEditMenu(const QPoint& globalPos = QCursor::pos()) override;
    // The child windows' half: the window itself, its menu bar and toolbar.
    QWidget* hostWidget() override { return this; }
    QMenuBar* hostMenuBar() override { return menuBar(); }
    QToolBar* hostToolBar() override { return toolBar_; }
    // What a second start asks: shown normal if minimized, raised and activated.
    void bringToFront();
    // How the program ends (tests record it instead of leaving the event loop).
    void setEndProgram(std::function<void()> end);

    QAction* item(const QString& name, int16_t index = kNoIndex) const;
    QAction* button(const QString& key) const;
    QMenu* menu(const QString& name) const;
    QMdiArea* mdiArea() const { return mdi_; }
    QToolBar* toolBar() const { return toolBar_; }
    QComboBox* stepBox() const { return step_; }
    FrameStatusBar* panels() const { return status_; }

    // The frame's half of the window port.
    bool statusBarChecked() const override;
    void showStatusBar(bool visible) override;
    bool closeAllChildren() override;
    void destroyClosedChildren() override;
    void arrangeChildren(int code) override;
    // The run's half: the result windows through the table and chart openers, found
    // again by class and tag; the figures through the figure opener.
    platform::ChartData* showWindow(WindowClass cls, int kind) override;
    void minimizeWindow(WindowClass cls, int kind) override;
    void drawBeamFigure() override;
    void drawSectionFigure() override;

    // The solver's view.
    void setJobItemVisible(int index, bool visible) override;
    bool jobItemVisible(int index) const override;
    bool isMinimized() const override;
    void minimize() override;
    void restore() override;
    void focus() override;
    QString stepBoxText() const override;
    void setStepBoxFirstEntry(const QString& text) override;

    // The frame as the core's commands see it.
    ChildList children() override;
    ChildPtr activeChild() override;
    void refreshActiveChildCommands() override;
    void setToolBarVisible(bool visible) override;
    void setCaption(const QString& caption) override;
    QString caption() const override;
    util::RecentPathMenu& recentPathMenu() override { return *recent_; }
    void resizeWindow(const ChildPtr& child) override;
    void openAddress(const QString& address) override;
    void savePlacement() override;
    void closeMainWindow() override;
    void endProgram() override;

    // No context menu of bars: only Tool > Tool Bar shows or hides the toolbar.
    QMenu* createPopupMenu() override { return nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Files and folders dropped from the file manager: taken in job states 0 and 4.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    // Shows or hides the toolbar and fills and restores the step box.
    void initToolBar(bool visible, const QString& savedStep);
    void placeStepBox();
    void onSubWindowActivated(QMdiSubWindow* sub);
    void fillWindowList();
    void tile(bool vertical);
    void arrangeIcons();
    QList<QMdiSubWindow*> openSubWindows() const;
    // The open child of a window class and kind; null when there is none.
    QMdiSubWindow* childOf(const QString& className, int kind) const;
    // The step box and its line edit received the focus.
    void stepBoxFocusIn(Qt::FocusReason reason);
    void restoreDefaultPlacement();

    ActionCommandSurface surface_;
    QHash<QString, QMenu*> menus_;
    QList<QAction*> windowList_;
    QMdiArea* mdi_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QWidget* picture_ = nullptr; // "Picture1" over the placeholder "Dummy"
    QComboBox* step_ = nullptr;  // "Combo1" over the placeholder "Step"
    QWidget* stepSlot_ = nullptr;
    QWidget* dummySlot_ = nullptr;
    FrameStatusBar* status_ = nullptr;
    std::unique_ptr<util::ActionRecentPathMenu> recent_;
    QPointer<QWidget> activeForm_;
    std::function<void()> end_;
    bool ending_ = false;

    QtPrinterSetup printerSetup_{this};
    PrinterPort* previousPrinter_ = nullptr;
    platform::Ports previousPorts_;
    CommandSurface* previousSurface_ = nullptr;
};

} // namespace kova::app::gui
