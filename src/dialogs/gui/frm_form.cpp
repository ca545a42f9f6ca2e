/*
 * Runs the window-size dialog: four rows, each with a caption, a value label and an UpDown
 * spinner, plus an "Enable Resize" check box and OK, Cancel and Default buttons. form_ holds the
 * values and the check rules; the widgets only show them and pass on the user's changes. The
 * constructor restores the position from the given settings file and loads form_ from it, setting
 * the widgets with their signals blocked. Spinner changes go into form_, and the label then shows
 * form_'s value. OK lets form_ write the file, and run() returns the resulting code; every close
 * saves the position to the same file.
 */
#include "dialogs/gui/frm_form.h"

#include "dialogs/gui/handler.h"
#include "platform/ports.h"
#include "util/gui/window_control.h"
#include "util/placement.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kova::dialogs::gui {

// ---- UpDown

UpDown::UpDown(const SpinnerRange& range, QWidget* parent)
    : QWidget(parent), range_(range), value_(range.min), up_(new QToolButton(this)),
      down_(new QToolButton(this)) {
    // The value starts at range.min without a signal; strong focus lets the arrow keys reach
    // keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    up_->setObjectName(QStringLiteral("up"));
    down_->setObjectName(QStringLiteral("down"));
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* b : {up_, down_}) {
        // Holding a button down keeps clicking it, so the value keeps stepping.
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus); // the spinner itself takes the focus
        b->setFixedSize(18, 12);
        layout->addWidget(b);
    }
    // Each click steps by the range's increment; setValue keeps the result inside the range.
    connect(up_, &QToolButton::clicked, this, [this] { setValue(value_ + range_.increment); });
    connect(down_, &QToolButton::clicked, this, [this] { setValue(value_ - range_.increment); });
}

void UpDown::setValue(int value) {
    // std::clamp needs min <= max. Clamping, e.g. max 200, increment 5, value 200: 205 becomes
    // 200, which equals the value, so no signal is sent.
    const int v = std::clamp(value, range_.min, range_.max);
    if (v == value_) return;
    value_ = v;
    emit valueChanged(v);
}

void UpDown::keyPressEvent(QKeyEvent* event) {
    // Up and Down step like the buttons and the event is accepted; every other key goes to
    // QWidget.
    if (event->key() == Qt::Key_Up) {
        setValue(value_ + range_.increment);
    } else if (event->key() == Qt::Key_Down) {
        setValue(value_ - range_.increment);
    } else {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void UpDown::changeEvent(QEvent* event) {
    // The arrow buttons follow the spinner's own enabled state.
    if (event->type() == QEvent::EnabledChange) {
        up_->setEnabled(isEnabled());
        down_->setEnabled(isEnabled());
    }
    QWidget::changeEvent(event);
}

// ---- frmForm

frmForm::frmForm(const QString& settingsFile, QWidget* parent)
    : QDialog(parent), file_(settingsFile), result_(util::kDialogCancelled) {
    // result_ starts as cancelled, so any close other than OK returns that code.
    setObjectName(QStringLiteral("frmForm"));
    setModal(true);

    auto* frame = new QGroupBox(QStringLiteral("Window Resize (%)"), this);
    frame->setObjectName(QStringLiteral("Frame11"));
    auto* grid = new QGridLayout(frame);
    grid->setHorizontalSpacing(10);
    // Row i takes its caption from kWindowSizeRows[i] and its range from kWindowSizeRanges[i].
    for (int row = 0; row < 4; ++row) {
        auto* caption = new QLabel(QLatin1String(kWindowSizeRows[row]), frame);
        caption->setObjectName(QStringLiteral("Label12_%1").arg(row));
        auto* value = new QLabel(frame);
        value->setObjectName(QStringLiteral("Label11_%1").arg(row));
        value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        value->setAutoFillBackground(true);
        value->setBackgroundRole(QPalette::Base);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(48);
        value->setContentsMargins(4, 0, 4, 0);
        auto* spinner = new UpDown(kWindowSizeRanges[row], frame);
        spinner->setObjectName(QStringLiteral("UpDown11_%1").arg(row));
        grid->addWidget(caption, row, 0);
        grid->addWidget(value, row, 1);
        grid->addWidget(spinner, row, 2);
        labels_[row] = value;
        spinners_[row] = spinner;
        connect(spinner, &UpDown::valueChanged, this, [this, row](int v) {
            guarded([&] {
                form_.setValue(row, v);
                // The label shows the value form_ kept, not v, so whatever form_ makes of the
                // change is what appears.
                labels_[row]->setText(QString::number(form_.values()[row]));
            });
        });
    }

    check_ = new QCheckBox(QStringLiteral("Enable Resize"), this);
    check_->setObjectName(QStringLiteral("Check1"));
    connect(check_, &QCheckBox::stateChanged, this, [this](int state) {
        guarded([&] {
            // Checked maps to 1, Unchecked to 0 and partly checked to 2.
            form_.setCheckState(state == Qt::Checked ? 1 : state == Qt::Unchecked ? 0 : 2);
            applyCheckState();
        });
    });

    auto* okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("Command1_0"));
    // OK is the default button, so Enter presses it.
    okButton->setDefault(true);
    auto* cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("Command1_1"));
    auto* defaultButton = new QPushButton(QStringLiteral("Default..."), this);
    defaultButton->setObjectName(QStringLiteral("Command1_2"));
    connect(okButton, &QPushButton::clicked, this, [this] { guarded([&] { ok(); }); });
    connect(cancelButton, &QPushButton::clicked, this, &frmForm::reject);
    connect(defaultButton, &QPushButton::clicked, this,
            [this] { guarded([&] { takeDefaults(); }); });

    auto* left = new QVBoxLayout;
    left->addWidget(frame);
    left->addWidget(check_);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    buttons->addSpacing(8);
    buttons->addWidget(defaultButton);
    buttons->addStretch();
    auto* top = new QHBoxLayout(this);
    top->addLayout(left);
    top->addLayout(buttons);
    // The dialog keeps the size of its layout and cannot be resized.
    setFixedSize(sizeHint());

    // Load: position, caption, spinners, check box (which then stays as loaded).
    util::fncControlDialogRestoreFile(this, file_);
    setWindowTitle(QStringLiteral("Form"));
    guarded([&] {
        form_.load(file_);
        showValues();
        const QSignalBlocker quiet(check_); // the model has run its rule already
        check_->setChecked(form_.checked());
        applyCheckState();
    });
    check_->setEnabled(false);
}

int16_t frmForm::run() {
    // run() returns result_, not exec's result: form_.ok's code after OK, otherwise
    // kDialogCancelled.
    exec();
    return result_;
}

void frmForm::showValues() {
    for (int row = 0; row < 4; ++row) {
        // Blocked so that setting the spinner does not call form_.setValue again.
        const QSignalBlocker quiet(spinners_[row]);
        spinners_[row]->setValue(form_.values()[row]);
        labels_[row]->setText(QString::number(form_.values()[row]));
    }
}

void frmForm::applyCheckState() {
    // The value labels use the active text colour or the disabled one, as form_ decides; the
    // spinners are enabled as form_ decides.
    const QColor colour = form_.labelColour() == LabelColour::WindowText
                              ? palette().color(QPalette::Active, QPalette::WindowText)
                              : palette().color(QPalette::Disabled, QPalette::WindowText);
    for (int row = 0; row < 4; ++row) {
        spinners_[row]->setEnabled(form_.spinnersEnabled());
        QPalette p = labels_[row]->palette();
        p.setColor(QPalette::WindowText, colour);
        labels_[row]->setPalette(p);
    }
}

void frmForm::ok() {
    QString error;
    // Any error text is shown, even when the code is 0. Only code 0 closes as Accepted, but
    // result_ keeps the code either way.
    const int16_t code = form_.ok(file_, &error);
    if (!error.isEmpty())
        platform::messageBox(error, platform::Buttons::Ok, platform::Icon::Information);
    result_ = code;
    done(code == 0 ? Accepted : Rejected);
}

void frmForm::takeDefaults() {
    // Nothing changes unless the answer is Yes; on Yes, form_ takes its defaults and the widgets
    // are set again with the check box's signals blocked.
    if (platform::messageBox(QStringLiteral("Take default form ?"), platform::Buttons::YesNo,
                             platform::Icon::Question, 1) != platform::Answer::Yes)
        return;
    form_.takeDefaults();
    showValues();
    const QSignalBlocker quiet(check_);
    check_->setChecked(form_.checked());
    applyCheckState();
}

void frmForm::reject() {
    // Reached from Cancel, from Esc and from closing the window; it always returns the cancelled
    // code.
    result_ = util::kDialogCancelled;
    done(Rejected);
}

void frmForm::done(int r) {
    // The position is saved on every close, whether by OK or by Cancel.
    util::fncControlDialogSaveFile(this, file_); // unload: the position
    QDialog::done(r);
}

} // namespace kova::dialogs::gui
