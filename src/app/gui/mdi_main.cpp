/*
 * Builds and runs the main MDI window. It creates the menus from menuTree and the toolbar from
 * toolbarItems, registering every action on its own ActionCommandSurface. It installs itself as
 * the command surface, frame, window port, solver main window, child host and printer, and swaps
 * its status bar and refresh clock into the ports; the destructor undoes each installation only
 * where it still points here. Menu actions and buttons go through dispatchCommand or runCommand,
 * and child activation, drops, the step box and the close are passed on to the app's commands.
 * load must follow construction.
 */
#include "app/gui/mdi_main.h"

#include "app/batch_runs.h"
#include "app/close_chain.h"
#include "frame/dispatcher.h"
#include "app/document_commands.h"
#include "frame/gui/child_form.h"
#include "frame/gui/images.h"
#include "app/gui/status_bar.h"
#include "app/job_commands.h"
#include "app/new_document.h"
#include "frame/openers.h"
#include "app/tile.h"
#include "platform/freed_memory.h"
#include "platform/internal_error.h"
#include "platform/gui/refresh_clock.h"
#include "platform/gui/text_box.h"
#include "platform/job.h"
#include "platform/window_index.h"
#include "util/gui/tab_toolbar.h"
#include "util/recent_paths.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmapCache>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

namespace kova::app::gui {

namespace {

// The main window returned by instance(); set at the end of construction and cleared by the
// destructor only if it still points at that window.
MdiMain* gInstance = nullptr;

// The dynamic property that holds each menu action's index from the menu tree.
constexpr const char* kIndexProperty = "index";

const QString kToolBarItem = QStringLiteral("mnuToolBar");
const QString kJobItem = QStringLiteral("mnuFileJob");

double logicalDpi(const QWidget* w) {
    const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    // Falls back to the primary screen, then to 96 dots per inch when there is no screen at all.
    return s ? s->logicalDotsPerInch() : 96.0;
}

// The local files and folders of a drop, in its order; other addresses are left out.
QStringList droppedPaths(const QMimeData* data) {
    QStringList out;
    if (!data || !data->hasUrls()) return out;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) out << url.toLocalFile();
    return out;
}

bool dropsTaken() {
    using namespace platform;
    // Drops are taken only while editing or after a run has ended; during a run, a single step or
    // a pause they are refused.
    return gJobState == JobEdit || gJobState == JobEnded;
}

// The buttons of the File menu's job items.
QString jobButton(int index) {
    static const char* keys[] = {"Start", "Pause", "Next", "End"};
    // An index outside 0 to 3 gives an empty key.
    return index >= 0 && index < 4 ? QString::fromLatin1(keys[index]) : QString();
}

} // namespace

MdiMain* MdiMain::instance() {
    return gInstance;
}

MdiMain::MdiMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("mdiMain")); // the class: section of its settings keys
    setWindowIcon(programIcon());
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(true);

    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("MDIClient"));
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The filter catches right clicks on the empty MDI background, which pop up the Window menu.
    mdi_->viewport()->installEventFilter(this);
    setCentralWidget(mdi_);
    connect(mdi_, &QMdiArea::subWindowActivated, this, &MdiMain::onSubWindowActivated);

    // Builds the menus before the surface is installed and before the Cut action is looked up
    // below, since item() finds only actions that buildMenus registered.
    buildMenus();
    buildToolBar();
    buildStatusBar();

    // The default end; setEndProgram replaces it.
    end_ = [] { QCoreApplication::exit(0); };

    // The earlier surface, ports and printer are kept so that the destructor can put them back.
    previousSurface_ = &commands();
    installCommands(&surface_);
    installFrame(this);
    installWindows(this);
    solver::installMainWindow(this);
    previousPorts_ = platform::ports();
    // Only the status and frames ports are replaced; the other ports stay as they were installed
    // before this window.
    platform::Ports p = previousPorts_;
    p.status = status_;
    p.frames = &platform::RefreshClock::instance(); // the live presentation's writes wait for it
    platform::installPorts(p);
    previousPrinter_ = &printer();
    installPrinter(&printerSetup_);
    registerFrameCommands();
    registerDocumentCommands();
    registerJobCommands();
    gInstance = this;
    installChildHost(this);

    // Paste follows the clipboard while Cut is enabled: checked when either changes.
    const auto watch = [] { runCommand(QStringLiteral("Timer1_Timer"), fncMdiClipboardWatch); };
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, watch);
    // changed fires on any change to the Cut action, including its enabled state, so Paste is
    // rechecked whenever Cut is switched.
    connect(item(QStringLiteral("mnuEditEdit"), 0), &QAction::changed, this, watch);
}

MdiMain::~MdiMain() {
    // The children go with the window without their activation hooks and commands.
    disconnect(mdi_, nullptr, this, nullptr);
    // Dropped before the globals are restored, so no later activation hook reaches a form that is
    // going away.
    activeForm_ = nullptr;
    if (gInstance == this) gInstance = nullptr;
    if (childHost() == this) installChildHost(nullptr);
    platform::Ports p = platform::ports();
    // Each global is restored only when it still points at this window's object, so anything
    // installed after this window is left in place.
    if (p.status == status_) p.status = previousPorts_.status;
    if (p.frames == &platform::RefreshClock::instance()) p.frames = previousPorts_.frames;
    platform::installPorts(p);
    if (&commands() == &surface_) installCommands(previousSurface_);
    if (&frame() == this) installFrame(nullptr);
    if (&windows() == this) installWindows(nullptr);
    if (&solver::mainWindow() == this) solver::installMainWindow(nullptr);
    if (&printer() == &printerSetup_) installPrinter(previousPrinter_);
}

// ---- Building the furniture.

void MdiMain::buildMenus() {
    // Entries are taken in order, so a parent menu must come before the entries under it:
    // menus_.value looks up the parent by name.
    QList<QAction*> recentItems;
    QAction* recentSeparator = nullptr;
    for (const MenuEntry& entry : menuTree()) {
        QAction* a = nullptr;
        if (entry.parent.isEmpty()) {
            QMenu* m = menuBar()->addMenu(entry.caption);
            m->setObjectName(entry.name);
            menus_.insert(entry.name, m);
            a = m->menuAction();
        } else {
            QMenu* parentMenu = menus_.value(entry.parent);
            if (entry.submenu) {
                QMenu* m = parentMenu->addMenu(entry.caption);
                m->setObjectName(entry.name);
                menus_.insert(entry.name, m);
                a = m->menuAction();
            } else if (entry.isSeparator()) {
                a = parentMenu->addSeparator();
            } else {
                a = parentMenu->addAction(entry.caption);
                if (!entry.shortcut.isEmpty())
                    a->setShortcut(QKeySequence(entry.shortcut, QKeySequence::PortableText));
                // An entry is checkable only when the tree starts it checked; setItemChecked makes
                // other actions checkable the first time they are checked.
                a->setCheckable(entry.checked);
                a->setChecked(entry.checked);
                // The command keeps the entry's name and index; the action's current data is added
                // when the action is clicked.
                const Command c{entry.name, entry.index, {}};
                connect(a, &QAction::triggered, this, [a, c] {
                    // A click toggles a checkable action by itself; the check mark is
                    // the command's to set, so it goes back first.
                    if (a->isCheckable()) a->setChecked(!a->isChecked());
                    dispatchCommand(Command{c.name, c.index, a->data()});
                });
            }
        }
        // Every action, including menus and separators, is registered on the surface under its
        // entry's name and index, so any of them can be enabled, hidden or captioned by name.
        a->setObjectName(entry.name);
        a->setProperty(kIndexProperty, int(entry.index));
        a->setVisible(!entry.hidden);
        surface_.addItem(entry.name, entry.index, a);
        // The recent-path slots and their separator are collected in tree order and handed to the
        // recent-path menu.
        if (entry.name == QLatin1String("mnuFileRecentPath")) recentItems << a;
        if (entry.name == QLatin1String("mnuFileRecentPathSepa")) recentSeparator = a;
    }
    recent_ = std::make_unique<util::ActionRecentPathMenu>(recentSeparator, recentItems);

    // Opening a menu dispatches its own name: its handler refreshes its items first.
    for (auto it = menus_.begin(); it != menus_.end(); ++it) {
        const QString name = it.key();
        connect(it.value(), &QMenu::aboutToShow, this, [this, name] {
            // The Window menu's list of children is rebuilt before the menu's own command runs;
            // hasCommand skips menus that have no handler.
            if (name == QLatin1String("mnuWindow")) fillWindowList();
            if (hasCommand(name)) dispatchCommand(name);
        });
    }
}

void MdiMain::buildToolBar() {
    const double dpi = logicalDpi(this);
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("Toolbar1"));
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setContextMenuPolicy(Qt::PreventContextMenu);
    // The toolbar is shown and hidden only through setToolBarVisible: its toggle action is
    // disabled and its context menu is blocked.
    toolBar_->toggleViewAction()->setEnabled(false);
    toolBar_->setIconSize(QSize(16, 16));
    addToolBar(Qt::TopToolBarArea, toolBar_);

    util::ToolImages images;
    for (const QString& key : toolImageKeys())
        images.insert(key, QIcon(toolImage(key)));

    // Twips are converted with the window's logical DPI; buttons and placeholders share this
    // height.
    const int height = twipsToPixels(kToolButtonHeightTwips, dpi);
    for (const ToolEntry& entry : toolbarItems()) {
        switch (entry.kind) {
        case ToolItemKind::Button: {
            QAction* a = util::fncToolAddButton(toolBar_, entry.key, images);
            if (QWidget* w = toolBar_->widgetForAction(a)) {
                w->setObjectName(entry.key);
                w->setFixedHeight(height);
            }
            // Each button passes its own key to fncMdiToolbarButtonClick under the
            // Toolbar1_ButtonClick command name.
            const QString key = entry.key;
            connect(a, &QAction::triggered, this, [key] {
                runCommand(QStringLiteral("Toolbar1_ButtonClick"),
                           [&] { fncMdiToolbarButtonClick(key); });
            });
            surface_.addButton(entry.key, a);
            break;
        }
        case ToolItemKind::Placeholder: {
            QAction* a = util::fncToolAddPlaceholder(toolBar_, entry.key,
                                                     twipsToPixels(entry.widthTwips, dpi));
            if (QWidget* slot = toolBar_->widgetForAction(a)) {
                slot->setFixedHeight(height);
                if (entry.key == QLatin1String("Dummy")) {
                    // "Picture1": an empty box over the placeholder; a click does nothing.
                    dummySlot_ = slot;
                    picture_ = new QWidget(slot);
                    picture_->setObjectName(QStringLiteral("Picture1"));
                    slot->installEventFilter(this);
                } else if (entry.key == QLatin1String("Step")) {
                    stepSlot_ = slot;
                    step_ = new QComboBox(slot);
                    step_->setObjectName(QStringLiteral("Combo1"));
                    step_->setEditable(true);
                    // The combo's line edit is replaced by a OneLineBox, and NoInsert keeps typed
                    // text out of the list.
                    step_->setLineEdit(new platform::OneLineBox);
                    step_->setInsertPolicy(QComboBox::NoInsert);
                    // The filters on the box, its edit and its slot feed the focus-in and
                    // placement handling in eventFilter.
                    step_->installEventFilter(this);
                    step_->lineEdit()->installEventFilter(this);
                    platform::homeOnLeave(step_);
                    slot->installEventFilter(this);
                }
            }
            break;
        }
        case ToolItemKind::Separator:
            util::fncToolAddSeparator(toolBar_);
            break;
        }
    }
    // Placed once now; later resizes and shows of the slots place it again through eventFilter.
    placeStepBox();
}

void MdiMain::placeStepBox() {
    if (dummySlot_ && picture_) picture_->setGeometry(dummySlot_->rect());
    if (!stepSlot_ || !step_) return;
    // As wide as its placeholder and centred on it vertically.
    const int h = step_->sizeHint().height();
    // Example: in a slot 30 pixels high, a box 22 pixels high gets its top at (30 - 22) / 2 = 4.
    step_->setGeometry(0, (stepSlot_->height() - h) / 2, stepSlot_->width(), h);
}

void MdiMain::buildStatusBar() {
    status_ = new FrameStatusBar(statusBar(), logicalDpi(this));
    statusBar()->setObjectName(QStringLiteral("StatusBar1Frame"));
    statusBar()->setFixedHeight(twipsToPixels(kStatusBarHeightTwips, logicalDpi(this)));
}

void MdiMain::initToolBar(bool visible, const QString& savedStep) {
    toolBar_->setVisible(visible);
    // Cleared before refilling, so a second call does not duplicate the entries.
    step_->clear();
    step_->addItems(stepItems());
    const StepBoxState restored = stepBoxRestore(savedStep);
    step_->setCurrentIndex(restored.index);
    // The text is set after the index, so the restored text replaces the text the index selected.
    platform::setBoxText(step_, restored.text);
}

// ---- The load.

void MdiMain::restoreDefaultPlacement() {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect g = s ? s->geometry() : QRect(0, 0, 1024, 768);
    setWindowState(Qt::WindowNoState);
    // Example: on a 1920x1080 screen at the origin, the window goes to (288, 162) with size
    // 1344x756; without any screen, 1024x768 is assumed.
    move(g.x() + g.width() * 15 / 100, g.y() + g.height() * 15 / 100);
    resize(g.width() * 70 / 100, g.height() * 70 / 100);
}

void MdiMain::load() {
    try {
        util::fncControlWindowRestore(this);
    } catch (const platform::InternalError&) {
        // A stored window state the program never writes: open normal, at the default.
        restoreDefaultPlacement();
    }
    // The recent paths are loaded after buildMenus has created recent_.
    util::fncControlRecentPathLoad(*recent_);
    surface_.setItemCaption(QStringLiteral("mnuFileExit"), kNoIndex,
                            QStringLiteral("E&xit ") + platform::kAppTitle);
    const FrameSettings settings = readFrameSettings();
    // Both check marks are set from the settings before the bars are set up, because
    // statusBarChecked reads item 1's mark.
    surface_.setItemChecked(kToolBarItem, 0, settings.toolBar);
    initToolBar(settings.toolBar, settings.step);
    surface_.setItemChecked(kToolBarItem, 1, settings.statusBar);
    fncMdiInitStatusBar(settings.statusBar);
    // The load ends with a new document, after the menus, bars and settings are in place.
    fncMdiNewDocument();
}

// ---- Children.

namespace {

// What closed windows leave: the freed memory, and Qt's cache of drawn pixmaps, which
// keeps the icons of every message box shown (each box's icons are new ones, so they are
// never found in it again) until the cache is full.
void returnMemory() {
    QPixmapCache::clear();
    platform::returnFreedMemory();
}

// Hands the memory a closed window freed back to the system, once the closes under way
// are over.
void returnMemoryLater() {
    // pending merges every close in one pass of the event loop into a single return: ten children
    // closed together post only one timer.
    static bool pending = false;
    if (pending) return;
    pending = true;
    QTimer::singleShot(0, qApp, [] {
        pending = false;
        returnMemory();
    });
}

} // namespace

QMdiSubWindow* MdiMain::addChild(QWidget* form) {
    QMdiSubWindow* sub = mdi_->addSubWindow(form);
    // Deleted on close, so the destroyed connection below fires whenever a child is closed.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // Ctrl+F4 is Object > PreTendon's key; the frame's Close, which also claims it, would
    // leave the key to neither. The frame keeps its other keys.
    if (QMenu* system = sub->systemMenu())
        for (QAction* a : system->actions()) {
            QList<QKeySequence> keys = a->shortcuts();
            // removeAll returns how many sequences it took out, so only actions that held Ctrl+F4
            // get new shortcuts.
            if (keys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_F4)) > 0) a->setShortcuts(keys);
        }
    // A form without an icon takes the main window's icon.
    sub->setWindowIcon(form->windowIcon().isNull() ? windowIcon() : form->windowIcon());
    // Not through this window: a child also goes while the main window is taken down.
    connect(sub, &QObject::destroyed, qApp, returnMemoryLater);
    sub->show();
    return sub;
}

QList<QMdiSubWindow*> MdiMain::openSubWindows() const {
    QList<QMdiSubWindow*> out;
    // Hidden subwindows count as closed, and creation order gives the numbering of the Window
    // list.
    for (QMdiSubWindow* s : mdi_->subWindowList(QMdiArea::CreationOrder))
        if (!s->isHidden()) out << s;
    return out;
}

ChildList MdiMain::children() {
    ChildList out;
    for (QMdiSubWindow* s : openSubWindows())
        out.push_back(std::make_shared<SubWindowChild>(s));
    return out;
}

ChildPtr MdiMain::activeChild() {
    QMdiSubWindow* s = mdi_->currentSubWindow();
    // A hidden current subwindow counts as no active child; each call makes a new wrapper.
    if (!s || s->isHidden()) return nullptr;
    return std::make_shared<SubWindowChild>(s);
}

void MdiMain::refreshActiveChildCommands() {
    // The form that heard its activation last and not yet its deactivation.
    if (auto* form = qobject_cast<ChildForm*>(activeForm_.data())) form->activated();
}

void MdiMain::onSubWindowActivated(QMdiSubWindow* sub) {
    QWidget* form = sub ? sub->widget() : nullptr;
    // The area reports no active child also while the program itself is inactive; the
    // child stays the active one then, as long as it is open.
    if (!form && activeForm_ && activeForm_->isVisible()) return;
    // Activating the form that is already active runs no hooks.
    if (form == activeForm_) return;
    // The old form's deactivation runs before activeForm_ changes, and then the new form's
    // activation runs.
    runCommand(QStringLiteral("Form_Deactivate"), [&] {
        if (auto* old = qobject_cast<ChildForm*>(activeForm_.data())) old->deactivated();
    });
    activeForm_ = form;
    runCommand(QStringLiteral("Form_Activate"), [&] {
        if (auto* now = qobject_cast<ChildForm*>(form)) now->activated();
    });
}

void MdiMain::fillWindowList() {
    QMenu* m = menu(QStringLiteral("mnuWindow"));
    // The entries from the last opening are removed and deleted, so they never pile up across
    // openings.
    for (QAction* a : windowList_) {
        m->removeAction(a);
        a->deleteLater();
    }
    windowList_.clear();
    const QList<QMdiSubWindow*> subs = openSubWindows();
    // With no open child there is neither a separator nor a list.
    if (subs.isEmpty()) return;
    windowList_ << m->addSeparator();
    QMdiSubWindow* current = mdi_->currentSubWindow();
    for (int i = 0; i < subs.size(); ++i) {
        QMdiSubWindow* s = subs[i];
        // The caption's own "&" shows as itself; the number is the access key.
        QString caption = s->windowTitle();
        // Example: a third child titled "A&B" becomes "&3 A&&B", which shows as "3 A&B" with 3 as
        // its access key.
        caption.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction* a = m->addAction(
            (i < 9 ? QStringLiteral("&%1 ") : QStringLiteral("%1 ")).arg(i + 1) + caption);
        a->setCheckable(true);
        a->setChecked(s == current);
        // A QPointer, so an entry whose child has closed in the meantime does nothing.
        QPointer<QMdiSubWindow> target(s);
        connect(a, &QAction::triggered, this, [this, target] {
            runCommand(QStringLiteral("mnuWindow list"), [&] {
                if (!target) return;
                // A minimized child is shown normal before it is activated.
                if (target->isMinimized()) target->showNormal();
                mdi_->setActiveSubWindow(target);
            });
        });
        windowList_ << a;
    }
}

void MdiMain::popupEditMenu(const QPoint& globalPos) {
    menu(QStringLiteral("mnuEdit"))->popup(globalPos);
}

// ---- Arrangements.

bool MdiMain::closeAllChildren() {
    return closeEachChild(children());
}

void MdiMain::destroyClosedChildren() {
    // The closed windows' deferred deletions, and whatever else their closing left for
    // the event loop to delete.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    returnMemory();
}

void MdiMain::arrangeChildren(int code) {
    // Code 0 cascades, 1 runs tile(false), 2 runs tile(true) and 3 arranges icons; any other code
    // raises an internal error.
    switch (code) {
    case 0:
        mdi_->cascadeSubWindows();
        return;
    case 1:
        tile(false);
        return;
    case 2:
        tile(true);
        return;
    case 3:
        arrangeIcons();
        return;
    }
    platform::raiseInternalError("arrangeChildren: code " + std::to_string(code));
}

void MdiMain::tile(bool vertical) {
    QList<QMdiSubWindow*> icons;
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* s : openSubWindows())
        (s->isMinimized() ? icons : windows) << s;
    QRect area = mdi_->viewport()->rect();
    if (!icons.isEmpty()) {
        arrangeIcons();
        // The icon rows are taken off the bottom of the area, with the height clamped at 0, and
        // the first icon's size stands for all. Example: 2 rows of 30-pixel icons leave 540 of 600
        // pixels.
        const int rows = iconRows(icons.size(), area.width(), icons.first()->width());
        area.setHeight(std::max(0, area.height() - rows * icons.first()->height()));
    }
    const QList<QRect> rects = tileRects(windows.size(), area, vertical);
    for (int i = 0; i < windows.size(); ++i) {
        // Maximized windows are shown normal before they take their rectangle.
        if (windows[i]->isMaximized()) windows[i]->showNormal();
        windows[i]->setGeometry(rects[i]);
    }
}

void MdiMain::arrangeIcons() {
    QList<QMdiSubWindow*> icons;
    for (QMdiSubWindow* s : openSubWindows())
        if (s->isMinimized()) icons << s;
    if (icons.isEmpty()) return;
    QSize size;
    for (QMdiSubWindow* s : icons)
        size = size.expandedTo(s->size());
    const QList<QPoint> at = iconPositions(icons.size(), mdi_->viewport()->rect(), size);
    for (int i = 0; i < icons.size(); ++i)
        icons[i]->move(at[i]);
}

QMdiSubWindow* MdiMain::childOf(const QString& className, int kind) const {
    // Matches a form by its object name as the class and by its tag property as the kind number;
    // the first match in creation order wins.
    const QString tag = QString::number(kind);
    for (QMdiSubWindow* s : openSubWindows())
        if (s->widget() && s->widget()->objectName() == className &&
            s->widget()->property(util::kTagProperty).toString() == tag)
            return s;
    return nullptr;
}

// ---- The window port, the solver's view and the frame.

platform::ChartData* MdiMain::showWindow(WindowClass cls, int kind) {
    platform::gIdx = static_cast<int16_t>(kind); // the window takes its kind at its load
    if (cls == WindowClass::Table) {
        // The table opener gives no chart data, and a missing opener opens nothing; in both cases
        // the result is null.
        if (openers().table) openers().table(kind);
        return nullptr;
    }
    return openers().chart ? openers().chart(kind) : nullptr;
}

void MdiMain::minimizeWindow(WindowClass cls, int kind) {
    const QString className =
        cls == WindowClass::Table ? QStringLiteral("frmTable") : QStringLiteral("frmChart");
    if (QMdiSubWindow* s = childOf(className, kind)) s->showMinimized();
}

void MdiMain::drawBeamFigure() {
    if (openers().figure) openers().figure(kChartFigureBeam, true);
}

void MdiMain::drawSectionFigure() {
    if (openers().figure) openers().figure(kChartFigureSection, true);
}

bool MdiMain::statusBarChecked() const {
    return surface_.itemChecked(kToolBarItem, 1);
}

void MdiMain::showStatusBar(bool visible) {
    statusBar()->setFixedHeight(twipsToPixels(kStatusBarHeightTwips, logicalDpi(this)));
    statusBar()->setVisible(visible);
}

void MdiMain::setToolBarVisible(bool visible) {
    toolBar_->setVisible(visible);
}

void MdiMain::setJobItemVisible(int index, bool visible) {
    // Indices outside 0 to 3 are ignored.
    if (index < 0 || index > 3) return;
    setVisibleMirrored(kJobItem, int16_t(index), visible, jobButton(index));
}

bool MdiMain::jobItemVisible(int index) const {
    // An unknown item reads as hidden.
    QAction* a = item(kJobItem, int16_t(index));
    return a && a->isVisible();
}

bool MdiMain::isMinimized() const {
    return QWidget::isMinimized();
}

void MdiMain::minimize() {
    showMinimized();
}

void MdiMain::restore() {
    util::fncControlRestoreWindow(this);
}

void MdiMain::focus() {
    raise();
    activateWindow();
    setFocus();
}

QString MdiMain::stepBoxText() const {
    return step_->currentText();
}

void MdiMain::setStepBoxFirstEntry(const QString& text) {
    // Whether entry 0 is the one shown is read before the entry changes.
    const bool shown = step_->currentIndex() == 0;
    if (step_->itemText(0) != text) {
        // Qt writes a new text of the entry shown into the box, moving the caret even where
        // the box held that text already: then the caret and the selection are put back.
        QLineEdit* edit = step_->lineEdit();
        const QString before = edit->text();
        const int cursor = edit->cursorPosition();
        const int start = edit->selectionStart();
        // Qt reports selectionStart as the lower end, so when it equals the caret the anchor is
        // the other end. Example: with 2 to 6 selected, a caret at 2 gives anchor 6 and a caret at
        // 6 gives anchor 2; with no selection the anchor is the caret.
        const int anchor = start < 0         ? cursor
                           : start == cursor ? start + edit->selectionLength()
                                             : start;
        step_->setItemText(0, text);
        // The old selection is put back only when the visible text did not change; a negative
        // length selects backwards, which leaves the caret at `cursor`.
        if (edit->text() == before) edit->setSelection(anchor, cursor - anchor);
    }
    if (shown) platform::setBoxText(step_, text);
}

void MdiMain::setCaption(const QString& caption) {
    setWindowTitle(caption);
}

QString MdiMain::caption() const {
    return windowTitle();
}

void MdiMain::resizeWindow(const ChildPtr& child) {
    auto* sub = dynamic_cast<SubWindowChild*>(child.get());
    // Falls back to the main window when the child is not a subwindow child or has no form.
    QWidget* target = sub && sub->form() ? sub->form() : static_cast<QWidget*>(this);
    util::fncControlWindowResize(target);
}

void MdiMain::openAddress(const QString& address) {
    QDesktopServices::openUrl(QUrl(address));
}

void MdiMain::savePlacement() {
    util::fncControlWindowSave(this);
}

void MdiMain::closeMainWindow() {
    close();
}

void MdiMain::endProgram() {
    // Set first, so that closeEvent accepts at once without asking about unsaved edits.
    ending_ = true;
    close(); // nothing more runs in the close: the program is ending
    if (end_) end_();
}

void MdiMain::setEndProgram(std::function<void()> end) {
    end_ = std::move(end);
}

void MdiMain::bringToFront() {
    if (QWidget::isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

QAction* MdiMain::item(const QString& name, int16_t index) const {
    return surface_.item(name, index);
}

QAction* MdiMain::button(const QString& key) const {
    return surface_.button(key);
}

QMenu* MdiMain::menu(const QString& name) const {
    return menus_.value(name);
}

// ---- Events.

void MdiMain::closeEvent(QCloseEvent* event) {
    // The close that endProgram starts is accepted straight away.
    if (ending_) {
        event->accept();
        return;
    }
    bool go = false;
    // If the command fails, go stays false and the window stays open.
    runCommand(QStringLiteral("mdiMain.Form_QueryUnload"), [&] { go = fncMdiQueryClose(); });
    if (!go) {
        event->ignore();
        return;
    }
    // Ends the program at its last step (endProgram), also when a step failed.
    if (!runCommand(QStringLiteral("mdiMain.Form_Unload"), fncMdiCloseProgram)) endProgram();
    event->accept();
}

bool MdiMain::event(QEvent* event) {
    // Menu hover texts would write over the status bar: the panels keep their texts.
    if (event->type() == QEvent::StatusTip) return true;
    return QMainWindow::event(event);
}

void MdiMain::dragEnterEvent(QDragEnterEvent* event) {
    // Entering needs at least one local file; moving rechecks only the job state.
    if (dropsTaken() && !droppedPaths(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void MdiMain::dragMoveEvent(QDragMoveEvent* event) {
    if (dropsTaken())
        event->acceptProposedAction();
    else
        event->ignore();
}

void MdiMain::dropEvent(QDropEvent* event) {
    const QStringList paths = droppedPaths(event->mimeData());
    if (!dropsTaken() || paths.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The files are opened and calculated after the drop has ended, so that the program
    // the files came from is not kept waiting for the runs.
    QMetaObject::invokeMethod(
        this,
        [paths] {
            runCommand(QStringLiteral("mdiMain.MDIForm_OLEDragDrop"),
                       [&] { fncMdiDropFiles(paths); });
        },
        Qt::QueuedConnection);
}

bool MdiMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mdi_->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(event);
        // Only right clicks on the empty background are consumed; other presses go on to Qt.
        if (e->button() == Qt::RightButton) {
            const QPoint at = e->globalPosition().toPoint();
            runCommand(QStringLiteral("mdiMain.MDIForm_MouseDown"), [&] {
                setFocus();
                platform::pumpEvents();
                menu(QStringLiteral("mnuWindow"))->popup(at);
            });
            return true;
        }
    }
    // Focus entering either the combo or its line edit counts as focus entering the step box.
    if ((watched == step_ || (step_ && watched == step_->lineEdit())) &&
        event->type() == QEvent::FocusIn)
        stepBoxFocusIn(static_cast<QFocusEvent*>(event)->reason());
    // The picture and the step box follow their slots whenever the slots are resized or shown.
    if ((watched == stepSlot_ || watched == dummySlot_) &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        placeStepBox();
    return QMainWindow::eventFilter(watched, event);
}

void MdiMain::stepBoxFocusIn(Qt::FocusReason reason) {
    // No input method in the step box: it takes numbers and range names.
    step_->setAttribute(Qt::WA_InputMethodEnabled, false);
    step_->lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, false);
    // Only a focus reason that stepBoxFocusByUser accepts runs the got-focus command.
    if (stepBoxFocusByUser(reason))
        runCommand(QStringLiteral("mdiMain.Combo1_GotFocus"), fncMdiStepBoxGotFocus);
}

} // namespace kova::app::gui
