/*
 * Builds and runs the About box: a tab strip over five pages that share one grid cell, with OK
 * below them. The constructor builds every page empty, then restores the position, sets caption
 * and address, selects the stored tab, plays the greeting sound, fills the pages and starts the
 * 100 ms memory refresh. One event filter on the whole application catches Ctrl+Tab, clicks on the
 * address label and resizes of the clean list. OK either stores the selected tab and closes, or,
 * when aboutOkCleans says so, runs the clean sequence. While that sequence runs, cleaning_ blocks
 * OK, closing and key handling; ended_ then stops the position from being saved.
 */
#include "dialogs/gui/frm_about.h"

#include "frame/document.h"
#include "dialogs/about.h"
#include "dialogs/about_system.h"
#include "dialogs/gui/handler.h"
#include "platform/ports.h"
#include "util/gui/tab_toolbar.h"
#include "util/gui/window_control.h"
#include "util/settings.h"
#include "util/text_path.h"
#include "util/version.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDevice>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kova::dialogs::gui {

namespace {

// Creates a label owned by the parent; the object name is set so the label can be found by name.
QLabel* label(const QString& name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// True as soon as any input device Qt knows is a mouse or a touchpad; an empty device list gives
// false.
bool mousePresent() {
    for (const QInputDevice* d : QInputDevice::devices())
        if (d->type() == QInputDevice::DeviceType::Mouse ||
            d->type() == QInputDevice::DeviceType::TouchPad)
            return true;
    return false;
}

} // namespace

// A function-local static, so every box shares one hook set, created on the first call; empty
// members make the box use its real sources.
AboutHooks& aboutHooks() {
    static AboutHooks hooks;
    return hooks;
}

// Replaces the whole set at once. Boxes read aboutHooks() when they use a hook (every memory tick,
// every clean), so a box that is already open also sees the new hooks at its next read.
void setAboutHooks(AboutHooks hooks) {
    aboutHooks() = std::move(hooks);
}

// An empty folder means no greeting sound (see the constructor's step 5).
QString aboutMediaFolder() {
    return app::gMediaPath;
}

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setModal(true);

    tabs_ = new QTabBar(this);
    tabs_->setObjectName(QStringLiteral("tbsAbout"));
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    // Each tab's data holds its key, which selectedTab reads back and ok() stores; the text and
    // tooltip are the key as well.
    for (const QString& key : kAboutTabs) {
        const int i = tabs_->addTab(key);
        tabs_->setTabData(i, key);
        tabs_->setTabToolTip(i, key);
    }

    auto* pageFrame = new QFrame(this);
    pageFrame->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    // All pages go into the same cell (0,0), so they lie on top of each other; fncTabShowPage
    // picks the visible one on each tab change.
    auto* stack = new QGridLayout(pageFrame);
    stack->setContentsMargins(12, 12, 12, 12);
    // The page order gives the object names picAbout_0 to picAbout_4 and is the list handed to
    // fncTabShowPage with the tabs.
    pages_ = {buildVersionPage(), buildOptionPage(), buildSystemPage(), buildMemoryPage(),
              buildCleanPage()};
    // The pages were built with the box as parent; this moves each one into the frame, inside its
    // margins.
    for (int i = 0; i < pages_.size(); ++i) {
        pages_[i]->setParent(pageFrame);
        pages_[i]->setObjectName(QStringLiteral("picAbout_%1").arg(i));
        stack->addWidget(pages_[i], 0, 0);
    }

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("cmdOK"));
    // Only the tab change decides which button is the default: no button takes that
    // role by getting the focus.
    ok_->setAutoDefault(false);
    ok_->setMinimumWidth(88);
    connect(ok_, &QPushButton::clicked, this, [this] { guarded([&] { ok(); }); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    auto* top = new QVBoxLayout(this);
    top->setSpacing(0);
    top->addWidget(tabs_);
    top->addWidget(pageFrame, 1);
    top->addSpacing(10);
    top->addLayout(buttons);
    // Never smaller than 500 x 380, even when the layout's size hint is smaller.
    resize(sizeHint().expandedTo(QSize(500, 380)));

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("tmrSysInfo"));
    // Fires every 100 ms once step 7 starts it; each tick reads and shows the memory again.
    connect(timer_, &QTimer::timeout, this, [this] { guarded([&] { showMemory(); }); });
    connect(tabs_, &QTabBar::currentChanged, this, [this] { guarded([&] { onTabChanged(); }); });
    // Because the filter sees the events of every object in the application, eventFilter checks
    // which widget and window an event belongs to; the destructor removes the filter again.
    qApp->installEventFilter(this); // the box sees keys before its controls

    guarded([&] {
        // 1. Position; 2. caption; 3. the address.
        util::fncControlDialogRestore(this);
        setWindowTitle(QStringLiteral("About ") + platform::kAppTitle);
        url_->setText(util::kHomePage);
        // 4. The stored tab, selected before any page is filled.
        selectTab(aboutOpeningTab(
            util::fncUtilIniGetString(kAboutSection, kSelectedTabKey, kAboutTabs.front())));
        // 5. The greeting sound, only when its file is there.
        const QString tada = util::fncUtilPathJoin(aboutMediaFolder(), QStringLiteral("tada.wav"));
        // The empty-folder test comes first, so a sound is played only when a real folder is set
        // and tada.wav is a file in it.
        if (!aboutMediaFolder().isEmpty() && QFileInfo(tada).isFile()) platform::playSound(tada);
        // 6. The pages.
        showVersion();
        showOptions();
        showSystem();
        showMemory();
        showClean();
        // This must follow showClean, because aboutOkState is given whether the list now has rows.
        applyOkState(); // OK on "Clean" follows the list now filled
        // 7. The memory refresh.
        timer_->start(100);
    });
}

// Ends the application-wide filter installed by the constructor.
frmAbout::~frmAbout() {
    qApp->removeEventFilter(this);
}

// ---- Pages

QWidget* frmAbout::buildVersionPage() {
    // The labels start empty; showVersion fills them, the constructor sets the address and the
    // opener sets the icon.
    auto* page = new QWidget(this);
    icon_ = label(QStringLiteral("picIcon"), QString(), page);
    // A 40 x 40 cell with the 32 x 32 pixmap from setIcon centred in it.
    icon_->setFixedSize(40, 40);
    icon_->setAlignment(Qt::AlignCenter);
    title_ = label(QStringLiteral("lblAppTitle"), QString(), page);
    QFont bold = title_->font();
    bold.setBold(true);
    // The title is bold and 15% larger than the label font.
    bold.setPointSizeF(bold.pointSizeF() * 1.15);
    title_->setFont(bold);
    title_->setWordWrap(true);
    version_ = label(QStringLiteral("lblAppVersion"), QString(), page);
    description_ = label(QStringLiteral("lblAppDescription"), QString(), page);
    description_->setWordWrap(true);
    comments_ = label(QStringLiteral("lblAppComments"), QString(), page);
    comments_->setWordWrap(true);
    url_ = label(QStringLiteral("lblAppURL"), QString(), page);
    QFont underlined = url_->font();
    underlined.setUnderline(true);
    url_->setFont(underlined);
    QPalette p = url_->palette();
    // The address only looks like a link (link colour, underline, hand cursor); eventFilter turns
    // a left click on it into openHomePage.
    p.setColor(QPalette::WindowText, p.color(QPalette::Link));
    url_->setPalette(p);
    url_->setCursor(Qt::PointingHandCursor);
    // With Maximum width the label is no wider than its text, so the click test against
    // url_->rect() only counts clicks on the text.
    url_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    url_->installEventFilter(this);
    winVersion_ = label(QStringLiteral("lblWinVersion"), QString(), page);
    winVersion_->setWordWrap(true);

    auto* text = new QVBoxLayout;
    text->setSpacing(6);
    for (QLabel* l : {title_, version_, description_, comments_})
        text->addWidget(l);
    text->addWidget(url_, 0, Qt::AlignLeft);
    text->addStretch();
    auto* head = new QHBoxLayout;
    head->addWidget(icon_, 0, Qt::AlignTop);
    head->addSpacing(10);
    head->addLayout(text, 1);
    auto* line = new QFrame(page);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(head, 1);
    layout->addWidget(line);
    layout->addWidget(winVersion_);
    return page;
}

QWidget* frmAbout::buildOptionPage() {
    auto* page = new QWidget(this);
    // A read-only box that shows the usage text below its heading.
    auto* heading = label(QStringLiteral("lblOption"), kCommandLineOptions, page);
    usage_ = new QPlainTextEdit(page);
    usage_->setObjectName(QStringLiteral("txtOption"));
    usage_->setReadOnly(true);
    // Tab moves the focus out of the box instead of being typed into the read-only text.
    usage_->setTabChangesFocus(true);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading);
    layout->addWidget(usage_, 1);
    return page;
}

QWidget* frmAbout::buildSystemPage() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setColumnStretch(1, 1);
    // Parallel arrays: row i gets caption names[i]_0 and value names[i]_1, and systemValues_[i]
    // holds that value label; showSystem fills them by these indexes (0 CPU to 6 Keyboard).
    const char* names[] = {"lblCPU",   "lblResolution", "lblColors",  "lblMouse",
                           "lblNetwork", "lblLanguage",  "lblKeyboard"};
    const char* captions[] = {"CPU",     "Resolution", "Colors",  "Mouse",
                              "Network", "Language",   "Keyboard"};
    for (int i = 0; i < 7; ++i) {
        grid->addWidget(label(QStringLiteral("%1_0").arg(QLatin1String(names[i])),
                              QLatin1String(captions[i]), page),
                        i, 0);
        systemValues_[i] = label(QStringLiteral("%1_1").arg(QLatin1String(names[i])), QString(), page);
        // The values can be selected with the mouse for copying.
        systemValues_[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(systemValues_[i], i, 1);
    }
    auto* msInfo = new QPushButton(QStringLiteral("MS Info..."), page);
    msInfo->setObjectName(QStringLiteral("cmdMSInfo"));
    msInfo->setAutoDefault(false);
    connect(msInfo, &QPushButton::clicked, this, [this] { guarded([&] { startSystemInfoTool(); }); });
    // The stretch in row 7 pushes the MS Info button down to the bottom row.
    grid->setRowStretch(7, 1);
    grid->addWidget(msInfo, 8, 1, Qt::AlignRight);
    return page;
}

QWidget* frmAbout::buildMemoryPage() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(10);
    grid->setColumnStretch(1, 1);
    // Row 0 holds the figure, row 1 is a 12 px gap, rows 2 to 4 hold the three bars, and row 5
    // takes the spare height.
    grid->addWidget(label(QStringLiteral("lblMemory_0"), QStringLiteral("Physical available"), page),
                    0, 0);
    memoryValue_ = label(QStringLiteral("lblMemory_1"), QString(), page);
    grid->addWidget(memoryValue_, 0, 1);
    grid->setRowMinimumHeight(1, 12);
    const char* captions[] = {"Physical available", "Virtual available", "Page file available"};
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(label(QStringLiteral("lblMemorySlide_%1").arg(i),
                              QLatin1String(captions[i]), page),
                        i + 2, 0);
        bars_[i] = new QProgressBar(page);
        bars_[i]->setObjectName(QStringLiteral("pgbMemory_%1").arg(i));
        // Bars run from 0 to kMemoryBarScale; memoryPage gives each bar's value and tooltip.
        bars_[i]->setRange(0, kMemoryBarScale);
        bars_[i]->setTextVisible(false);
        grid->addWidget(bars_[i], i + 2, 1);
    }
    grid->setRowStretch(5, 1);
    return page;
}

QWidget* frmAbout::buildCleanPage() {
    auto* page = new QWidget(this);
    cleanLabel_ = label(QStringLiteral("lblClean"), QString(), page);
    cleanLabel_->setWordWrap(true);
    cleanList_ = new QTreeWidget(page);
    cleanList_->setObjectName(QStringLiteral("lvwClean"));
    cleanList_->setFrameShape(QFrame::NoFrame);
    cleanList_->setRootIsDecorated(false);
    cleanList_->setUniformRowHeights(true);
    cleanList_->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Type")});
    // The column widths come from fitCleanColumns. With no horizontal scroll bar, long paths are
    // shortened in the middle and the tooltip shows them in full.
    cleanList_->header()->setStretchLastSection(false);
    cleanList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cleanList_->setTextElideMode(Qt::ElideMiddle);
    cleanList_->viewport()->installEventFilter(this); // the columns follow the list's width
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cleanLabel_);
    layout->addWidget(cleanList_, 1);
    return page;
}

// ---- Fillers

void frmAbout::showVersion() {
    // Each line is formatted from the program's version info by the about.h functions.
    const util::VersionInfo& v = util::programVersion();
    title_->setText(aboutTitle(v));
    version_->setText(aboutVersionText(v.major, v.minor, v.revision));
    description_->setText(aboutDescription(v));
    comments_->setText(v.comments);
}

void frmAbout::showOptions() {
    // The text box shows the line breaks of the usage as lines.
    usage_->setPlainText(aboutUsage(QCoreApplication::applicationFilePath())
                             .replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

void frmAbout::showSystem() {
    winVersion_->setText(systemLine(platform::readOsVersion()));
    systemValues_[0]->setText(processorLine(platform::readProcessor()));
    // Falls back to the primary screen when the box is not on a screen yet; with no screen at all,
    // resolution and colours stay empty.
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (s) {
        // Logical size times the pixel ratio gives the physical pixels, e.g. 1280 x 720 at ratio
        // 1.5 gives 1920 x 1080.
        const QSize pixels = s->geometry().size() * s->devicePixelRatio();
        systemValues_[1]->setText(resolutionLine(pixels.width(), pixels.height()));
        systemValues_[2]->setText(colourLine(1, s->depth()));
    }
    const QString boot = QStringLiteral("boot.description");
    // Each value comes from the system ini section "boot.description", with an empty default when
    // the key is missing.
    systemValues_[3]->setText(
        mouseLine(mousePresent(), util::fncUtilSystemIniString(boot, QStringLiteral("mouse.drv"), QString())));
    systemValues_[4]->setText(util::fncUtilSystemIniString(boot, QStringLiteral("network.drv"), QString()));
    systemValues_[5]->setText(util::fncUtilSystemIniString(boot, QStringLiteral("language.dll"), QString()));
    systemValues_[6]->setText(util::fncUtilSystemIniString(boot, QStringLiteral("keyboard.typ"), QString()));
}

void frmAbout::showMemory() {
    // Read anew on every call (each timer tick), from the hook when one is installed.
    const platform::SystemMemory m =
        aboutHooks().memory ? aboutHooks().memory() : platform::readMemory();
    // Grouped and with the decimal point as every number the program shows, whatever
    // the user's locale.
    const MemoryPage page = memoryPage(m, QLocale::c());
    memoryValue_->setText(page.physicalAvailable);
    for (int i = 0; i < 3; ++i) {
        bars_[i]->setValue(page.bars[i].value);
        bars_[i]->setToolTip(page.bars[i].toolTip);
    }
}

void frmAbout::showClean() {
    cleanLabel_->setText(cleanCaption());
    // Read once per box. cleanRows_ and the list's items match index for index, which the
    // removeRow hook in cleanSequence relies on.
    cleanRows_ = readCleanList(util::settingsFilePath());
    // With no rows, label and list are disabled and the list stays empty, so applyOkState sees
    // zero items.
    if (cleanRows_.isEmpty()) {
        cleanLabel_->setEnabled(false);
        cleanList_->setEnabled(false);
        return;
    }
    // A row whose file is not there is still listed, but its text is greyed in the disabled text
    // colour.
    const QColor grey = palette().color(QPalette::Disabled, QPalette::Text);
    for (const CleanRow& r : cleanRows_) {
        auto* item = new QTreeWidgetItem(cleanList_, {r.path, r.type});
        item->setToolTip(0, r.path);
        if (!fileExistsAt(r.path))
            for (int c = 0; c < 2; ++c)
                item->setForeground(c, grey);
    }
}

void frmAbout::fitCleanColumns() {
    const int width = cleanList_->viewport()->width();
    // Integer shares of the viewport width, e.g. 400 px gives 320 and 72, which leaves 8 px so the
    // two columns never overflow.
    cleanList_->setColumnWidth(0, width * 80 / 100);
    cleanList_->setColumnWidth(1, width * 18 / 100);
}

// ---- Tabs and OK

void frmAbout::selectTab(const QString& key) {
    // An unknown key gives a negative index and changes nothing.
    const int index = aboutTabIndex(key);
    if (index < 0) return;
    // QTabBar emits currentChanged only when the index really changes, so the handler is called
    // directly for the tab that is already current.
    if (index == tabs_->currentIndex())
        onTabChanged(); // selecting the selected tab still raises the change
    else
        tabs_->setCurrentIndex(index);
}

QString frmAbout::selectedTab() const {
    // Returns the key stored as tab data; with no current tab the data is invalid and the key is
    // empty.
    return tabs_->tabData(tabs_->currentIndex()).toString();
}

void frmAbout::setIcon(const QIcon& icon) {
    icon_->setPixmap(icon.pixmap(32, 32));
}

// Shows the page of the current tab, then sets OK's default and enabled state for it.
void frmAbout::onTabChanged() {
    util::fncTabShowPage(tabs_, pages_);
    applyOkState();
}

void frmAbout::applyOkState() {
    // aboutOkState decides from the tab and whether the list has rows; a running clean sequence
    // always keeps OK disabled.
    const OkButtonState s = aboutOkState(selectedTab(), cleanList_->topLevelItemCount() > 0);
    ok_->setDefault(s.isDefault);
    ok_->setEnabled(s.enabled && !cleaning_);
}

void frmAbout::ok() {
    // Guards against a second OK while the clean sequence runs.
    if (cleaning_) return;
    const QString key = selectedTab();
    if (aboutOkCleans(key)) {
        cleanSequence();
        return;
    }
    // The stored key is the one the constructor selects the next time the box opens; a clean does
    // not store it.
    util::fncUtilIniWrite(kAboutSection, kSelectedTabKey, key);
    done(Accepted);
}

void frmAbout::openHomePage() {
    // Either way the box then closes through ok(), as if OK had been pressed.
    if (util::kHomePage.isEmpty())
        platform::messageBox(QStringLiteral("Home page is not available now."),
                             platform::Buttons::Ok, platform::Icon::Information);
    else
        util::fncUtilOpenUrl(util::kHomePage); // whether a browser opened is not asked
    ok();
}

void frmAbout::startSystemInfoTool() {
    // The tool path comes from the hook when one is installed, otherwise from the registry value
    // "Path".
    const QString path = aboutHooks().systemInfoToolPath
                             ? aboutHooks().systemInfoToolPath()
                             : util::fncUtilRegGetString(util::kRegistryLocalMachine,
                                                         QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSInfo"),
                                                         QStringLiteral("Path"));
    // A program that cannot be started is as unavailable as one that is not there.
    if (path.isEmpty() || !QProcess::startDetached(path, {}))
        platform::messageBox(kMsInfoMissing, platform::Buttons::Ok, platform::Icon::Information);
}

void frmAbout::cleanSequence() {
    // The flag and the disabled tabs and OK come first, because the sequence's waits pump events,
    // and a tab change, a second OK or a close must not get in during them.
    cleaning_ = true;
    tabs_->setEnabled(false);
    ok_->setEnabled(false);
    // A copy of the installed hooks whose removeRow deletes the tree item at the same index as the
    // row, so list and rows stay in step.
    CleanHooks hooks = aboutHooks().clean;
    hooks.removeRow = [this](int row) { delete cleanList_->takeTopLevelItem(row); };
    bool ended = false;
    // If the sequence throws, the box becomes usable again before the exception goes on.
    try {
        ended = runCleanSequence(cleanRows_, hooks);
    } catch (...) {
        cleaning_ = false;
        tabs_->setEnabled(true);
        applyOkState();
        throw;
    }
    cleaning_ = false;
    // False means the user answered No: the box is restored and stays open.
    if (!ended) {
        tabs_->setEnabled(true);
        applyOkState();
        return;
    }
    // The program ends here; only a test's end hook returns. Close without writing.
    ended_ = true;
    done(Rejected);
}

// ---- Events

void frmAbout::done(int r) {
    // This also holds Esc and reject() back while the sequence runs.
    if (cleaning_) return; // the clean sequence finishes first
    timer_->stop();
    // After a clean nothing may be written, so the position is not saved.
    if (!ended_) util::fncControlDialogSave(this);
    QDialog::done(r);
}

void frmAbout::closeEvent(QCloseEvent* event) {
    // Closing from the title bar is refused while the clean sequence runs.
    if (cleaning_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
    // A left-button release inside the address label opens the home page, and the event goes no
    // further.
    if (watched == url_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && url_->rect().contains(
            static_cast<QMouseEvent*>(event)->position().toPoint())) {
        guarded([&] { openHomePage(); });
        return true;
    }
    // cleanList_ is null until buildCleanPage runs, while url_'s filter is already installed; the
    // resize event is not consumed, so the list still handles it.
    if (cleanList_ && watched == cleanList_->viewport() && event->type() == QEvent::Resize)
        fitCleanColumns();
    // Ctrl+Tab in any widget of this box goes to the tab strip and is consumed. The modifiers must
    // be exactly Ctrl, so Ctrl+Shift+Tab (sent as Backtab) does not match; while cleaning, keys
    // pass on untouched.
    if (event->type() == QEvent::KeyPress && !cleaning_) {
        auto* w = qobject_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        if (w && w->window() == this && key->key() == Qt::Key_Tab &&
            key->modifiers() == Qt::ControlModifier) {
            guarded([&] { util::fncTabKeyDown(tabs_, key->key(), key->modifiers()); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kova::dialogs::gui
