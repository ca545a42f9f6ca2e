/*
 * Builds the Qt window for a GridOptionForm. The constructor copies the form's lists,
 * preselections, order and page into the widgets. OK reads all of them back into the form and
 * calls the form's ok, while Cancel, Esc and the close box call the form's cancel. Both paths end
 * in done, which saves the window position. run returns the result that the form recorded. An
 * event filter on the dialog and on every child catches Ctrl+Tab.
 */
#include "sheets/gui/frm_flex_grid.h"

#include "util/gui/input_controls.h"
#include "util/gui/tab_toolbar.h"
#include "util/gui/window_control.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace kova::sheets::gui {

namespace {

// A position outside the list, such as -1 or one equal to the item count, leaves nothing selected,
// and selectedPosition then reports -1.
QListWidget* makeList(const QString& name, const QStringList& items, int position,
                      QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->addItems(items);
    list->setMinimumSize(170, 180);
    if (position >= 0 && position < list->count()) {
        list->setCurrentRow(position);
        list->scrollToItem(list->item(position));
    } else {
        list->clearSelection();
    }
    return list;
}

QGroupBox* framed(const QString& name, const QString& caption, QWidget* content,
                  QWidget* parent) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(content);
    return box;
}

// Both ShortcutOverride and KeyPress are matched. The modifiers must be Ctrl alone, so
// Ctrl+Shift+Tab is not caught.
bool isCtrlTab(const QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier;
}

} // namespace

// The lists use single selection, so at most one item is selected and its row is the list
// position.
int selectedPosition(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

frmFlexGrid::frmFlexGrid(GridOptionForm& form, QWidget* parent)
    : QDialog(parent), form_(form) {
    setObjectName(QStringLiteral("frmFlexGrid"));
    setModal(true);
    setWindowTitle(QStringLiteral("Grid & Table"));

    tabs_ = new QTabBar(this);
    tabs_->setObjectName(QStringLiteral("TabStrip1"));
    tabs_->setFocusPolicy(Qt::NoFocus);
    tabs_->setDrawBase(false);
    // Tab 0 is "Sort" and tab 1 is "Select 2 Cols", matching pages_[0], pages_[1] and the form's
    // Page values.
    for (const QString& caption : {QStringLiteral("Sort"), QStringLiteral("Select 2 Cols")}) {
        const int i = tabs_->addTab(caption);
        tabs_->setTabToolTip(i, caption);
        tabs_->setTabData(i, caption); // the tab's key
    }

    auto* pageFrame = new QFrame(this);
    pageFrame->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto* pageLayout = new QVBoxLayout(pageFrame);

    // "Sort": the key and the order.
    pages_[0] = new QWidget(pageFrame);
    pages_[0]->setObjectName(QStringLiteral("Picture1_0"));
    keyList_ = makeList(QStringLiteral("List01"), form_.keys, form_.keyIndex, pages_[0]);
    auto* orderBox = new QGroupBox(QStringLiteral("Order"), pages_[0]);
    orderBox->setObjectName(QStringLiteral("Frame02"));
    auto* orderLayout = new QVBoxLayout(orderBox);
    const QStringList orders = {QStringLiteral("Ascending"), QStringLiteral("Descending")};
    for (int i = 0; i < 2; ++i) {
        order_[static_cast<size_t>(i)] = new QRadioButton(orders[i], orderBox);
        order_[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Option02_%1").arg(i));
        orderLayout->addWidget(order_[static_cast<size_t>(i)]);
    }
    orderLayout->addStretch();
    // Any stored order other than 1 ticks "Ascending"; for example, 2 shows as Ascending.
    order_[form_.order == 1 ? 1 : 0]->setChecked(true);
    auto* sortLayout = new QHBoxLayout(pages_[0]);
    sortLayout->setContentsMargins(0, 0, 0, 0);
    sortLayout->addWidget(framed(QStringLiteral("Frame01"), QStringLiteral("Key"), keyList_,
                                 pages_[0]));
    sortLayout->addWidget(orderBox);

    // "Select 2 Cols": the X and the Y column.
    pages_[1] = new QWidget(pageFrame);
    pages_[1]->setObjectName(QStringLiteral("Picture1_1"));
    auto* xyLayout = new QHBoxLayout(pages_[1]);
    xyLayout->setContentsMargins(0, 0, 0, 0);
    const QStringList axes = {QStringLiteral("X"), QStringLiteral("Y")};
    for (int i = 0; i < 2; ++i) {
        const auto k = static_cast<size_t>(i);
        xyLists_[k] = makeList(QStringLiteral("List11_%1").arg(i),
                               i == 0 ? form_.xColumns : form_.yColumns,
                               i == 0 ? form_.xIndex : form_.yIndex, pages_[1]);
        xyLayout->addWidget(
            framed(QStringLiteral("Frame11_%1").arg(i), axes[i], xyLists_[k], pages_[1]));
    }
    pageLayout->addWidget(pages_[0]);
    pageLayout->addWidget(pages_[1]);

    auto* okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("Command1_0"));
    okButton->setDefault(true);
    auto* cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("Command1_1"));
    connect(okButton, &QPushButton::clicked, this, &frmFlexGrid::ok);
    connect(cancelButton, &QPushButton::clicked, this, &frmFlexGrid::reject);

    auto* left = new QVBoxLayout;
    left->setSpacing(0);
    left->addWidget(tabs_);
    left->addWidget(pageFrame);
    auto* buttons = new QVBoxLayout;
    // The spacing equals the tab bar's height, so the buttons start level with the page frame.
    buttons->addSpacing(tabs_->sizeHint().height());
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    buttons->addStretch();
    auto* top = new QHBoxLayout(this);
    top->addLayout(left);
    top->addLayout(buttons);

    // The window sees Ctrl+Tab before its controls.
    installEventFilter(this);
    // The filter reaches only widgets that exist at this point, so this loop has to come after all
    // controls are created.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    // The index is set before currentChanged is connected, so tabClicked does not run during
    // construction; the page is shown directly instead.
    tabs_->setCurrentIndex(form_.page == GridOptionForm::TwoColumnsPage ? 1 : 0);
    util::fncTabShowPage(tabs_, {pages_[0], pages_[1]});
    connect(tabs_, &QTabBar::currentChanged, this, [this] { tabClicked(); });
    setFixedSize(sizeHint());
    // Load: the position (centred the first time).
    util::fncControlDialogRestore(this);
    (form_.page == GridOptionForm::TwoColumnsPage ? xyLists_[0] : keyList_)->setFocus();
}

// exec's return value is ignored; the result comes from the form, set by ok() or cancel().
int16_t frmFlexGrid::run() {
    exec();
    return form_.result();
}

bool frmFlexGrid::eventFilter(QObject* watched, QEvent* event) {
    if (isCtrlTab(event)) {
        // Only the KeyPress switches the page. Returning true for both event types keeps Ctrl+Tab
        // away from the focused control.
        if (event->type() == QEvent::KeyPress)
            util::fncTabKeyDown(tabs_, Qt::Key_Tab, Qt::ControlModifier);
        event->accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmFlexGrid::tabClicked() {
    util::fncTabShowPage(tabs_, {pages_[0], pages_[1]});
    QWidget* first = tabs_->currentIndex() == 1 ? xyLists_[0] : keyList_;
    first->setFocus(); // does nothing while the window is not shown
}

void frmFlexGrid::ok() {
    // Both pages are read whichever one was shown, so the unused page hands back its preselection,
    // or -1.
    form_.keyIndex = selectedPosition(keyList_);
    form_.order = util::fncControlCheckedIndex({order_[0], order_[1]});
    form_.xIndex = selectedPosition(xyLists_[0]);
    form_.yIndex = selectedPosition(xyLists_[1]);
    // The form writes the settings before done closes the window and saves its position.
    form_.ok();
    done(Accepted);
}

void frmFlexGrid::reject() {
    form_.cancel();
    done(Rejected);
}

void frmFlexGrid::done(int r) {
    // OK and reject both end here, so the position is saved on every way the dialog closes.
    util::fncControlDialogSave(this); // unload: the position
    QDialog::done(r);
}

} // namespace kova::sheets::gui
