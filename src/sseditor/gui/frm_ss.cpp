/*
 * Builds the modal stress-strain editor window and routes each menu, toolbar, option, check box
 * and button event to the SSEditor model through run, which wraps the call in app::runCommand and
 * then copies the model's state to the widgets with showState. The model talks back by signals:
 * changed refreshes the widgets, layoutRequested re-runs applyLayout, closeRequested closes the
 * window and popupRequested opens the Edit menu at the cursor. applyLayout measures the controls
 * in twips, gets their places from frmSSLayout and sets them in pixels. load must run before exec,
 * and closeEvent lets the window close only after the paste, open-cell and unsaved-changes checks
 * pass.
 */
#include "sseditor/gui/frm_ss.h"

#include "frame/dispatcher.h"
#include "frame/frame_layout.h"
#include "frame/gui/images.h"
#include "frame/gui/child_host.h"
#include "frame/openers.h"
#include "platform/gui/grid_widget.h"
#include "sheets/flexgrid_clipboard.h"
#include "util/gui/tab_toolbar.h"
#include "util/gui/window_control.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

namespace kova::sseditor::gui {

namespace {

// One menu entry. A null name marks a separator: fill then ignores every other field, so the item
// of a separator row is unused.
struct MenuItem {
    SSItem item;
    const char* name; // the handler, as the command boundary names it
    const char* caption;
    const char* shortcut;
};

// The Edit menu, groups separated by nullptr names.
const MenuItem kEditItems[] = {
    {SSItem::Undo, "mnuEditUndo", "&Undo", "Ctrl+Z"},
    {SSItem::Redo, "mnuEditUndo", "&Redo", "Ctrl+Y"},
    {SSItem::Undo, nullptr, nullptr, nullptr},
    {SSItem::Cut, "mnuEditEdit", "Cu&t", "Ctrl+X"},
    {SSItem::Copy, "mnuEditEdit", "&Copy", "Ctrl+C"},
    {SSItem::Paste, "mnuEditEdit", "&Paste", "Ctrl+V"},
    {SSItem::Delete, "mnuEditEdit", "&Delete", ""},
    {SSItem::SelectAll, "mnuEditEdit", "Select &All", "Ctrl+A"},
    {SSItem::Undo, nullptr, nullptr, nullptr},
    {SSItem::InsertRows, "mnuEditGridRow", "&Insert Rows", ""},
    {SSItem::DeleteRows, "mnuEditGridRow", "&Delete Rows", ""},
    {SSItem::MergeRows, "mnuEditGridRow", "&Merge Rows", ""},
    {SSItem::SortRows, "mnuEditGridRow", "&Sort Rows...", ""},
    {SSItem::Undo, nullptr, nullptr, nullptr},
    {SSItem::AutoWidth, "mnuEditGridColumn", "A&uto Column Width", ""},
    {SSItem::DefaultWidth, "mnuEditGridColumn", "De&fault Column Width", ""},
};

// The Tool menu, with the same null-name separator rule as the Edit menu.
const MenuItem kToolItems[] = {
    {SSItem::ToolBar, "mnuToolBar", "&Tool Bar", ""},
    {SSItem::StatusBar, "mnuToolBar", "&Status Bar", ""},
    {SSItem::Undo, nullptr, nullptr, nullptr},
    {SSItem::Option, "mnuToolOption", "&Option...", ""},
};

// The index of an item within its control array.
int arrayIndex(SSItem item) {
    // The index is the argument the model's _Click handler receives, so it must agree with that
    // handler's switch: Paste gives 2 and mnuEditEdit_Click(2) pastes, SortRows gives 3 and
    // mnuEditGridRow_Click(3) sorts. Option gives -1, which keeps the index out of its action's
    // name.
    switch (item) {
    case SSItem::Undo:
    case SSItem::Cut:
    case SSItem::InsertRows:
    case SSItem::AutoWidth:
    case SSItem::ToolBar:
        return 0;
    case SSItem::Redo:
    case SSItem::Copy:
    case SSItem::DeleteRows:
    case SSItem::DefaultWidth:
    case SSItem::StatusBar:
        return 1;
    case SSItem::Paste:
    case SSItem::MergeRows:
        return 2;
    case SSItem::Delete:
    case SSItem::SortRows:
        return 3;
    case SSItem::SelectAll:
        return 4;
    case SSItem::Option:
        return -1;
    }
    return -1;
}

} // namespace

// SetFixedSize makes the dialog take the size the layout asks for, which follows the client
// widget's fixed size set in applyLayout. The menus are built before setMenuBar needs menuBar_,
// and the model's signals are connected only after every control exists, so showState and
// applyLayout never meet a null control.
frmSS::frmSS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSS"));
    setModal(true);
    setWindowTitle(kSSCaption);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    client_ = new QWidget(this);
    layout->addWidget(client_);
    buildMenus();
    layout->setMenuBar(menuBar_);
    buildToolBar();
    buildControls();

    connect(&model_, &SSEditor::changed, this, &frmSS::showState);
    connect(&model_, &SSEditor::layoutRequested, this, &frmSS::applyLayout);
    connect(&model_, &SSEditor::closeRequested, this, &frmSS::close);
    connect(&model_, &SSEditor::popupRequested, this, [this] {
        // The window is activated first, so the popup opens over the modal editor.
        activateWindow();
        editMenu_->popup(QCursor::pos());
    });
    applyLayout();
}

frmSS::~frmSS() {
    // The table's view goes before the table it shows (a member, destroyed first).
    delete grid_;
}

// Converts twips to pixels at the horizontal logical DPI; heights use the same factor.
int frmSS::px(int t) const {
    return app::twipsToPixels(t, logicalDpiX());
}

int frmSS::twips(int pixels) const {
    // The inverse of px, rounded to the nearest twip: 96 pixels at 96 DPI give 96 × 1440 / 96 +
    // 0.5 = 1440.5, which truncates to 1440.
    return static_cast<int>(pixels * 1440.0 / logicalDpiX() + 0.5);
}

// Every event handler goes through here, so the widgets are refreshed from the model after each
// command returns.
void frmSS::run(const QString& where, const std::function<void()>& body) {
    app::runCommand(where, body);
    showState();
}

QAction* frmSS::button(const QString& key) const {
    // A linear search that pairs kSSButtonKeys[i] with buttons_[i]; a key that is not in the list
    // gives null.
    for (size_t i = 0; i < kSSButtonKeys.size(); ++i)
        if (kSSButtonKeys[i] == key) return buttons_[i];
    return nullptr;
}

void frmSS::buildMenus() {
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("menuBar"));
    editMenu_ = menuBar_->addMenu(QStringLiteral("&Edit"));
    editMenu_->setObjectName(QStringLiteral("mnuEdit"));
    QMenu* tool = menuBar_->addMenu(QStringLiteral("&Tool"));
    tool->setObjectName(QStringLiteral("mnuTool"));
    // Each action is named handler(index), so Paste becomes mnuEditEdit(2). The same name with
    // "frmSS." in front labels the command for runCommand.
    const auto fill = [this](QMenu* menu, const auto& items) {
        for (const MenuItem& m : items) {
            if (!m.name) {
                menu->addSeparator();
                continue;
            }
            QAction* a = menu->addAction(QString::fromUtf8(m.caption));
            const int index = arrayIndex(m.item);
            a->setObjectName(index < 0 ? QString::fromLatin1(m.name)
                                       : QStringLiteral("%1(%2)").arg(QLatin1String(m.name)).arg(index));
            if (*m.shortcut) a->setShortcut(QKeySequence(QString::fromLatin1(m.shortcut)));
            // The shortcut fires while any widget of this dialog has focus, not only when the menu
            // is open.
            a->setShortcutContext(Qt::WindowShortcut);
            // actions_ is indexed by the SSItem value. Separator rows never reach this line, so
            // each item gets its one action.
            actions_[static_cast<size_t>(m.item)] = a;
            const SSItem item = m.item;
            const QString where = QStringLiteral("frmSS.") + a->objectName();
            // item, index and where are captured by value because the connection outlives fill.
            // Items of one group share a handler and are told apart by index.
            connect(a, &QAction::triggered, this, [this, item, index, where] {
                run(where, [&] {
                    switch (item) {
                    case SSItem::Undo:
                    case SSItem::Redo:
                        model_.mnuEditUndo_Click(index);
                        break;
                    case SSItem::Cut:
                    case SSItem::Copy:
                    case SSItem::Paste:
                    case SSItem::Delete:
                    case SSItem::SelectAll:
                        model_.mnuEditEdit_Click(index);
                        break;
                    case SSItem::InsertRows:
                    case SSItem::DeleteRows:
                    case SSItem::MergeRows:
                    case SSItem::SortRows:
                        model_.mnuEditGridRow_Click(index);
                        break;
                    case SSItem::AutoWidth:
                    case SSItem::DefaultWidth:
                        model_.mnuEditGridColumn_Click(index);
                        break;
                    case SSItem::ToolBar:
                    case SSItem::StatusBar:
                        model_.mnuToolBar_Click(index);
                        break;
                    case SSItem::Option:
                        model_.mnuToolOption_Click();
                        break;
                    }
                });
            });
        }
    };
    fill(editMenu_, kEditItems);
    fill(tool, kToolItems);
    // Only these two actions show a check mark; showState sets checked only on checkable actions.
    action(SSItem::MergeRows)->setCheckable(true);
    action(SSItem::ToolBar)->setCheckable(true);
}

// The toolbar sits on the client widget. It starts with an 80-twip "Dummy" placeholder, then holds
// one button per key in kSSButtonKeys, with a separator before the fourth and the sixth button.
void frmSS::buildToolBar() {
    toolBar_ = new QToolBar(client_);
    toolBar_->setObjectName(QStringLiteral("Toolbar1"));
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setIconSize(QSize(16, 16));
    toolBar_->setContextMenuPolicy(Qt::PreventContextMenu);
    util::ToolImages images;
    for (const QString& key : kSSButtonKeys)
        images.insert(key, QIcon(app::gui::toolImage(key)));
    const int height = px(app::kToolButtonHeightTwips);
    QAction* dummy = util::fncToolAddPlaceholder(toolBar_, QStringLiteral("Dummy"), px(80));
    // widgetForAction may return null; then Picture1 is not created and applyLayout skips it.
    dummySlot_ = toolBar_->widgetForAction(dummy);
    if (dummySlot_) {
        dummySlot_->setFixedHeight(height);
        picture1_ = new QWidget(dummySlot_);
        picture1_->setObjectName(QStringLiteral("Picture1"));
    }
    for (size_t i = 0; i < kSSButtonKeys.size(); ++i) {
        if (i == 3 || i == 5) util::fncToolAddSeparator(toolBar_);
        const QString key = kSSButtonKeys[i];
        QAction* a = util::fncToolAddButton(toolBar_, key, images);
        if (QWidget* w = toolBar_->widgetForAction(a)) {
            w->setObjectName(key);
            w->setFixedHeight(height);
        }
        connect(a, &QAction::triggered, this, [this, key] {
            run(QStringLiteral("frmSS.Toolbar1_ButtonClick"), [&] { model_.Toolbar1_ButtonClick(key); });
        });
        // buttons_ holds six entries, kept in the same order as kSSButtonKeys, which button() and
        // showState rely on.
        buttons_[i] = a;
    }
}

void frmSS::buildControls() {
    // The grid widget views the model's VSFlexGrid1, so every cell the model writes shows up here.
    grid_ = new platform::GridWidget(model_.VSFlexGrid1, client_);
    grid_->setObjectName(QStringLiteral("VSFlexGrid1"));
    grid_->setToolTip(kSSToolTip);

    frame_ = new QGroupBox(QStringLiteral("Object"), client_);
    frame_->setObjectName(QStringLiteral("Frame1"));
    const char* kinds[4] = {"Solid", "Bar", "PreTendon", "PosTendon"};
    // The buttons are named and passed from 1 to 4 so that they match setObjectKind's range, which
    // raises for any other value.
    for (int i = 0; i < 4; ++i) {
        auto* o = new QRadioButton(QString::fromLatin1(kinds[i]), frame_);
        o->setObjectName(QStringLiteral("Option1(%1)").arg(i + 1));
        connect(o, &QRadioButton::clicked, this, [this, i] {
            run(QStringLiteral("frmSS.Option1_Click"), [&] { model_.setObjectKind(i + 1); });
        });
        options_[static_cast<size_t>(i)] = o;
    }
    check1_ = new QCheckBox(QStringLiteral("Maximize Figure"), client_);
    check1_->setObjectName(QStringLiteral("Check1"));
    // The box listens to clicked, not toggled, so the setChecked calls in showState never reach
    // the model.
    connect(check1_, &QCheckBox::clicked, this, [this](bool on) {
        run(QStringLiteral("frmSS.Check1_Click"), [&] { model_.setMaximizeFigure(on); });
        // The chart window's frame took the activation: the editor is modal.
        activateWindow();
    });
    check2_ = new QCheckBox(QStringLiteral("Sort by Strain"), client_);
    check2_->setObjectName(QStringLiteral("Check2"));
    connect(check2_, &QCheckBox::clicked, this, [this](bool on) {
        run(QStringLiteral("frmSS.Check2_Click"), [&] { model_.setSortByStrain(on); });
    });
    save_ = new QPushButton(QStringLiteral("&Save"), client_);
    save_->setObjectName(QStringLiteral("Command1(0)"));
    cancel_ = new QPushButton(QStringLiteral("Cancel"), client_);
    cancel_->setObjectName(QStringLiteral("Command1(1)"));
    for (QPushButton* b : {save_, cancel_}) {
        // Enter belongs to the table (it moves down or pastes), not to a default button.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(save_, &QPushButton::clicked, this,
            [this] { run(QStringLiteral("frmSS.Command1_Click"), [&] { model_.Command1_Click(0); }); });
    connect(cancel_, &QPushButton::clicked, this,
            [this] { run(QStringLiteral("frmSS.Command1_Click"), [&] { model_.Command1_Click(1); }); });
}

// The controls' preferred sizes are gathered in twips as SSCaptionNeeds, turned into an SSLayout
// by frmSSLayout, and then applied in pixels. The option height comes from the first option only,
// and the button width is the larger of Save and Cancel, so both buttons share it.
void frmSS::applyLayout() {
    SSCaptionNeeds needs;
    for (size_t i = 0; i < options_.size(); ++i)
        needs.optionWidth[i] = twips(options_[i]->sizeHint().width());
    needs.optionHeight = twips(options_[0]->sizeHint().height());
    needs.check1Width = twips(check1_->sizeHint().width());
    needs.check2Width = twips(check2_->sizeHint().width());
    needs.checkHeight = twips(check1_->sizeHint().height());
    needs.buttonWidth = twips(std::max(save_->sizeHint().width(), cancel_->sizeHint().width()));
    needs.buttonHeight = twips(save_->sizeHint().height());
    // The frame's title band is the font height plus 4 pixels, converted to twips.
    needs.frameTitle = twips(frame_->fontMetrics().height() + 4);

    const bool bar = model_.toolBarShown();
    toolBar_->setVisible(bar);
    // The toolbar's height goes in with the visibility flag, so frmSSLayout can place the controls
    // below the toolbar only while it shows.
    const SSLayout l = frmSSLayout(needs, bar, twips(toolBar_->sizeHint().height()));
    const auto place = [this](QWidget* w, const TwipRect& r) {
        w->setGeometry(px(r.left), px(r.top), px(r.width), px(r.height));
    };
    client_->setFixedSize(px(l.clientWidth), px(l.clientHeight));
    // The toolbar spans the client width at its own preferred height.
    toolBar_->setGeometry(0, 0, px(l.clientWidth), toolBar_->sizeHint().height());
    // Picture1 over the "Dummy" placeholder.
    if (dummySlot_ && picture1_) picture1_->setGeometry(dummySlot_->rect());
    // The grid from the toolbar's bottom (in pixels, so that no row hides under it).
    const int top = bar ? toolBar_->sizeHint().height() : 0;
    // The grid stops 120 twips above the frame. Its height is clamped at zero, so a toolbar taller
    // than the room left never gives the grid a negative height.
    grid_->setGeometry(0, top, px(l.grid.width), std::max(0, px(l.frame.top - 120) - top));
    place(frame_, l.frame);
    for (size_t i = 0; i < options_.size(); ++i)
        place(options_[i], l.options[i]);
    place(check1_, l.check1);
    place(check2_, l.check2);
    place(save_, l.save);
    place(cancel_, l.cancel);
}

// Copies the model's state to the widgets: the title, each action's enabled, visible and checked
// flags, the toolbar buttons, the option for objectKind and the two boxes. Signal blockers keep
// these programmatic changes from calling back into the model.
void frmSS::showState() {
    setWindowTitle(model_.caption);
    // Every SSItem from 0 to kSSItemCount − 1 needs an action here, because each entry is
    // dereferenced.
    for (int i = 0; i < kSSItemCount; ++i) {
        QAction* a = actions_[static_cast<size_t>(i)];
        const SSItemState& s = model_.item(static_cast<SSItem>(i));
        a->setEnabled(s.enabled);
        a->setVisible(s.visible);
        if (a->isCheckable()) a->setChecked(s.checked);
    }
    for (size_t i = 0; i < kSSButtonKeys.size(); ++i)
        buttons_[i]->setEnabled(model_.buttonEnabled(kSSButtonKeys[i]));
    for (int k = 1; k <= 4; ++k) {
        const QSignalBlocker quiet(options_[static_cast<size_t>(k - 1)]);
        options_[static_cast<size_t>(k - 1)]->setChecked(model_.objectKind() == k);
    }
    {
        const QSignalBlocker quiet1(check1_), quiet2(check2_);
        check1_->setChecked(model_.maximizeFigure());
        check2_->setChecked(model_.sortByStrain());
    }
    // The layout is redone only after load has finished. Before that, load calls applyLayout
    // itself.
    if (toolBar_->isVisible() != model_.toolBarShown() && loaded_) applyLayout();
}

// The first layout gives the window its final size before its position is restored or centred.
// model_.load runs the open-file dialog. loaded_ then lets showState re-lay out, and the second
// layout applies the toolbar flag the model read from the settings.
void frmSS::load() {
    // 1. The position: centred on the screen the first time.
    applyLayout();
    adjustSize();
    util::fncControlDialogRestore(this);
    run(QStringLiteral("frmSS.Form_Load"), [&] { model_.load(); });
    loaded_ = true;
    applyLayout();
    adjustSize();
    showState();
}

void frmSS::run() {
    load();
    // exec blocks until closeEvent calls done; its result is not used.
    exec();
}

// Escape no longer rejects at once. It goes through close, and so through closeEvent's checks and
// the unsaved-changes question.
void frmSS::reject() {
    close();
}

void frmSS::closeEvent(QCloseEvent* e) {
    // closing_ is set once the unload has run, so any later close event passes straight through
    // without asking again.
    if (closing_) {
        e->accept();
        return;
    }
    // A paste is writing the table: its cells would be lost half-way.
    if (sheets::fncFlexGridPasteRunning()) {
        e->ignore();
        return;
    }
    // What is typed in the open cell is stored first; text the table refuses keeps it open.
    if (model_.VSFlexGrid1.edit().isOpen() && !model_.VSFlexGrid1.edit().commitBeforeCommand()) {
        e->ignore();
        return;
    }
    bool mayClose = false;
    // queryUnload is true when the table is saved, when the chosen save succeeds, or when the user
    // answers No.
    run(QStringLiteral("frmSS.Form_QueryUnload"), [&] { mayClose = model_.queryUnload(); });
    if (!mayClose) {
        e->ignore();
        return;
    }
    // The dialog's position is stored only when the close really goes ahead.
    util::fncControlDialogSave(this);
    run(QStringLiteral("frmSS.Form_Unload"), [&] { model_.unload(); });
    closing_ = true;
    e->accept();
    QDialog::done(QDialog::Accepted);
}

void installStressStrainEditor() {
    // The opener builds the dialog on the stack, so the editor and its model live only for one
    // modal run. It falls back to the active window when there is no host widget.
    app::openers().stressStrainEditor = [] {
        QWidget* owner = app::gui::hostWidget();
        frmSS editor(owner ? owner : QApplication::activeWindow());
        editor.run();
    };
}

} // namespace kova::sseditor::gui
