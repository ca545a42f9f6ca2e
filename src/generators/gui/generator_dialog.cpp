/*
 * Serves as the base of the generator wizard dialogs. buildFrame stacks the pages above a row
 * holding the maximize box and five buttons, and every button click goes through press(), which
 * runs inside handle(). numberBox and spinner register boxes with the LeaveGuard and with this
 * dialog's event filter. That filter selects a box's text on entry and steps count boxes with the
 * arrow keys. Next, Back and Finish first ask the guard to leave the focused box, then call the
 * subclass's showPage, drawPreview or finish. Every close passes through done(), which saves the
 * position, and result_ is 0 only after a successful Finish.
 */
#include "generators/gui/generator_dialog.h"

#include "dialogs/gui/handler.h"
#include "generators/generator_entries.h"
#include "generators/previews.h"
#include "generators/section_figure.h"
#include "platform/gui/text_box.h"
#include "platform/internal_error.h"
#include "platform/ports.h"
#include "util/gui/input_controls.h"
#include "util/gui/leave_guard.h"
#include "util/gui/window_control.h"
#include "util/help.h"
#include "util/placement.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

namespace kova::generators::gui {

namespace {

// Each caption's index is also the button's slot in buttons_, its object-name suffix and the value
// passed to press(), so this order has to agree with the Button constants; '&' marks the Alt
// mnemonic letter.
const char* const kButtonCaptions[5] = {"&Next >", "< &Back", "&Finish", "&Cancel", "&Help"};

} // namespace

GeneratorDialog::GeneratorDialog(const QString& className, const QString& tag, QWidget* parent)
    : QDialog(parent), result_(util::kDialogCancelled) {
    setObjectName(className);
    setProperty(util::kTagProperty, tag);
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The guard has to exist before numberBox or buildFrame runs, since both register with it.
    guard_ = new util::LeaveGuard(this);
}

void GeneratorDialog::buildFrame(const QList<QWidget*>& pages, const QString& maximizeCaption) {
    pages_ = new QStackedWidget;
    for (int i = 0; i < pages.size(); ++i) {
        // Pages are named by their position in the list; for example, the third page becomes
        // Picture1_2.
        pages[i]->setObjectName(QStringLiteral("Picture1_%1").arg(i));
        pages_->addWidget(pages[i]);
    }
    maximize_ = new QCheckBox(maximizeCaption);
    maximize_->setObjectName(QStringLiteral("Check1"));
    // Only a user click fires clicked. A programmatic setChecked, such as the one in
    // readFigureState, does not change the section figure's window state.
    connect(maximize_, &QCheckBox::clicked, this, [this](bool on) {
        handle([&] {
            setSectionFigureState(on ? util::kWindowMaximized : util::kWindowNormal);
        });
    });
    auto* row = new QHBoxLayout;
    row->addWidget(maximize_);
    row->addStretch();
    for (int i = 0; i < 5; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(kButtonCaptions[i]));
        b->setObjectName(QStringLiteral("Command1_%1").arg(i));
        // With auto-default off, a focused button does not take over Enter; only the button that
        // applyButtons marks as default reacts to it.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { press(i); });
        buttons_[i] = b;
        row->addWidget(b);
    }
    // Only Cancel and Help are exempt. Next, Back and Finish call guard_->leaveFocused() in
    // press() before acting.
    guard_->addExempt(buttons_[ButtonCancel]);
    guard_->addExempt(buttons_[ButtonHelp]);
    auto* top = new QVBoxLayout(this);
    top->addWidget(pages_, 1);
    top->addLayout(row);
}

QLineEdit* GeneratorDialog::numberBox(const QString& name, std::function<QString()> type,
                                      std::function<bool()> onLeave) {
    auto* box = new platform::OneLineBox;
    box->setObjectName(name);
    box->setFixedWidth(72);
    box->setAlignment(Qt::AlignRight);
    box->setAttribute(Qt::WA_InputMethodEnabled, false); // input method off
    util::installKeyFilter(box, type);
    platform::homeOnLeave(box);
    box->installEventFilter(this);
    boxes_ << box;
    // The guard gets two callbacks. The first is the number test, which calls type() at every
    // check, so the box's number type may change after the box is built. The second is the leave
    // work, run through handle(): a null or throwing onLeave leaves message false.
    guard_->addBox(
        box, [box, type] { return boxHoldsNumber(box->text(), type()); },
        [this, onLeave] {
            bool message = false;
            if (onLeave) handle([&] { message = onLeave(); });
            return message;
        });
    return box;
}

QWidget* GeneratorDialog::spinner(const QString& name, QLineEdit* box, util::UpDownLimits limits) {
    // Recording the limits here lets eventFilter give the box's own Up and Down keys the same
    // steps as the arrows.
    counts_.insert(box, limits);
    auto* holder = new QWidget;
    holder->setObjectName(name);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (int key : {Qt::Key_Up, Qt::Key_Down}) {
        auto* arrow = new QToolButton(holder);
        arrow->setObjectName(key == Qt::Key_Up ? QStringLiteral("up") : QStringLiteral("down"));
        arrow->setArrowType(key == Qt::Key_Up ? Qt::UpArrow : Qt::DownArrow);
        // The arrows take no focus, so clicking one keeps the focus in the box and does not make
        // the guard leave it; auto-repeat keeps stepping while an arrow is held.
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->setAutoRepeat(true);
        arrow->setFixedSize(16, 11);
        column->addWidget(arrow);
        connect(arrow, &QToolButton::clicked, this, [this, box, key, limits] {
            handle([&] { util::fncControlUpDownKey(box, key, limits); });
        });
    }
    return holder;
}

QButtonGroup* GeneratorDialog::optionGroup(const QList<QAbstractButton*>& buttons) {
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    for (int i = 0; i < buttons.size(); ++i)
        group->addButton(buttons[i], i);
    return group;
}

QAbstractButton* GeneratorDialog::pictureOption(const QString& name, const QPixmap& picture) {
    auto* b = new QToolButton;
    b->setObjectName(name);
    b->setCheckable(true);
    b->setIcon(QIcon(picture));
    b->setIconSize(picture.size());
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

QWidget* GeneratorDialog::drawingPlace(const QList<QWidget*>& drawings) {
    auto* place = new QWidget;
    auto* cell = new QGridLayout(place);
    cell->setContentsMargins(0, 0, 0, 0);
    for (QWidget* d : drawings) {
        QSizePolicy keep = d->sizePolicy();
        keep.setRetainSizeWhenHidden(true); // the place keeps its size with none shown
        d->setSizePolicy(keep);
        // All drawings share cell (0,0) and overlap; the page shows one and hides the rest.
        cell->addWidget(d, 0, 0);
    }
    return place;
}

void GeneratorDialog::readFigureState() {
    const int16_t state = sectionFigureState();
    // Any value other than the three window states stops here with an internal error, before the
    // box is touched.
    if (state != util::kWindowNormal && state != util::kWindowMinimized &&
        state != util::kWindowMaximized)
        platform::raiseInternalError(objectName().toStdString() + ": figure state " +
                                     std::to_string(state));
    // setChecked does not emit clicked, so reading the state never writes it back to the figure.
    maximize_->setChecked(state == util::kWindowMaximized);
}

void GeneratorDialog::focusRefusingBox(QLineEdit* box) {
    // The page holding the box becomes current before the focus is set, because a widget on a
    // hidden page cannot take the focus.
    for (int p = 0; p < pages_->count(); ++p)
        if (p != page_ && pages_->widget(p)->isAncestorOf(box)) {
            page_ = p;
            showPage();
        }
    box->setFocus(Qt::OtherFocusReason);
}

void GeneratorDialog::applyButtons(const WizardButtons& b) {
    // Only Next and Back are enabled or disabled here; Finish, Cancel and Help keep whatever state
    // they have.
    buttons_[ButtonNext]->setEnabled(b.nextEnabled);
    buttons_[ButtonBack]->setEnabled(b.backEnabled);
    // Exactly one button becomes default when defaultButton is in 0..4; for any other value, none
    // does.
    for (int i = 0; i < 5; ++i)
        buttons_[i]->setDefault(i == b.defaultButton);
}

void GeneratorDialog::focusLater(QWidget* widget) {
    if (!widget || !widget->isEnabled()) return; // silently stays where it was
    widget->setFocus(Qt::OtherFocusReason);
}

void GeneratorDialog::handle(const std::function<void()>& body) {
    dialogs::gui::guarded(body);
}

void GeneratorDialog::press(int button) {
    handle([&] {
        switch (button) {
        case ButtonNext:
        case ButtonBack:
            // Enter on the default button: the box with the focus is left first.
            if (!guard_->leaveFocused()) return;
            // page_ moves one step with no range check here; the subclass's showPage and
            // drawPreview then show the new page and its preview.
            page_ += button == ButtonNext ? 1 : -1;
            showPage();
            drawPreview();
            return;
        case ButtonFinish: {
            if (!guard_->leaveFocused()) return;
            bool added = false;
            {
                platform::BusyCursor busy; // restored on every way out
                // The busy-cursor scope ends before done(0), so the pointer is restored before the
                // dialog closes.
                added = finish();
            }
            // A false finish() keeps the dialog open and leaves result_ at the cancel code.
            if (added) {
                result_ = 0;
                done(0);
            }
            return;
        }
        case ButtonCancel:
            // A cancelled generation leaves nothing behind, in the figure either.
            {
                charts::ChartWindow& figure = sectionFigure();
                fncClearGeneratorPreview(figure.MSChart1, figure.MSChart2);
            }
            // result_ is set before done(), because run() returns it once exec() comes back.
            result_ = util::kDialogCancelled;
            done(util::kDialogCancelled);
            return;
        case ButtonHelp:
            util::fncDlgShowHelp(helpKey());
            return;
        }
    });
}

int16_t GeneratorDialog::run() {
    // exec()'s own return value is ignored; the result_ written by press() decides what the caller
    // gets.
    exec();
    return result_;
}

void GeneratorDialog::reject() {
    // Once done() has run, reject passes straight to QDialog. A later close therefore does not
    // rerun Cancel's steps, which would clear the preview and overwrite a Finish result of 0 with
    // the cancel code.
    if (closing_) {
        QDialog::reject();
        return;
    }
    press(ButtonCancel);
}

void GeneratorDialog::done(int r) {
    // closing_ is set first, so a reject that arrives during the close skips press().
    closing_ = true;
    util::fncControlDialogSave(this); // the position, at every close
    QDialog::done(r);
}

bool GeneratorDialog::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    // Only boxes made by numberBox are handled here; every other object and event falls through to
    // QDialog.
    if (box && boxes_.contains(box)) {
        if (event->type() == QEvent::FocusIn) {
            // The whole text is selected when the box is entered, not when the focus only
            // comes back to it.
            auto* focus = static_cast<QFocusEvent*>(event);
            if (platform::focusEntersBox(box, focus)) {
                if (focus->reason() == Qt::MouseFocusReason)
                    // After a click the cursor lands where the mouse was: select afterwards.
                    // The box may have given the focus back meanwhile (a box left without a
                    // number takes it again): then it selects nothing.
                    QTimer::singleShot(0, box, [box] {
                        if (box->hasFocus()) util::fncControlSelectAll(box);
                    });
                else
                    util::fncControlSelectAll(box);
            }
        } else if (event->type() == QEvent::KeyPress && counts_.contains(box)) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Up and Down are consumed only for boxes that have spinner limits; other keys, and
            // boxes without limits, reach the box as usual.
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                handle([&] { util::fncControlUpDownKey(box, key, counts_.value(box)); });
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kova::generators::gui
