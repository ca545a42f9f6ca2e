/*
 * Binds the input rules for typed keys, up-down stepping, range checking and list lookup to Qt
 * widgets. A KeyFilter installed on a line edit turns each key press into a character code with
 * typedCharacter, asks fncControlKeyFilter whether the box's current type allows it, and swallows
 * a refused key. The up-down and range helpers take their limits directly or read them from a spin
 * box, compute the new text and write it back through setBoxText. A null widget makes each helper
 * do nothing, and the list helpers then return -1.
 */
#include "util/gui/input_controls.h"

#include "platform/gui/text_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>

namespace kova::util {

namespace {

// The character code a key press types, or nothing when it types none that the filter
// looks at.
std::optional<int> typedCharacter(const QKeyEvent* e) {
    // Keys that confirm, cancel, move focus or delete type nothing the filter judges, so they pass
    // through; Backspace maps to kKeyBackspace so that the rules can allow or refuse it.
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Delete:
        return std::nullopt;
    case Qt::Key_Backspace:
        return kKeyBackspace;
    default:
        break;
    }
    // Ctrl with a letter gives its control code, e.g. Ctrl+C is 3; Ctrl+Alt combinations fall
    // through to the typed text.
    if (e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z && (e->modifiers() & Qt::ControlModifier) &&
        !(e->modifiers() & Qt::AltModifier))
        return e->key() - Qt::Key_A + 1; // Ctrl+A is 1, Ctrl+Z is 26
    // Keys that type no text, such as arrows or function keys, pass through unjudged.
    const QString text = e->text();
    if (text.isEmpty()) return std::nullopt;
    return text.at(0).unicode();
}

class KeyFilter final : public QObject {
public:
    KeyFilter(QObject* parent, std::function<QString()> type)
        : QObject(parent), type_(std::move(type)) {}
    // Returning true consumes the key press. type_ is called on every press, so the allowed type
    // can change while the box lives.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const auto ch = typedCharacter(static_cast<QKeyEvent*>(event));
        if (!ch) return QObject::eventFilter(watched, event);
        int code = *ch;
        return fncControlKeyFilter(code, type_()) == 0; // a refused key never reaches the box
    }

private:
    std::function<QString()> type_;
};

} // namespace

// keyAscii is zeroed in place as well as returned as 0, so callers can test either one.
int fncControlKeyFilter(int& keyAscii, const QString& type) {
    if (isKeyAllowed(keyAscii, type)) return keyAscii;
    keyAscii = 0;
    QApplication::beep();
    return 0;
}

void installKeyFilter(QLineEdit* box, const QString& type) {
    installKeyFilter(box, [type] { return type; });
}

void installKeyFilter(QLineEdit* box, std::function<QString()> type) {
    // The filter is parented to the box and is deleted with it.
    if (box) box->installEventFilter(new KeyFilter(box, std::move(type)));
}

void fncControlSelectAll(QLineEdit* box) {
    if (box) box->setSelection(0, static_cast<int>(box->text().size()));
}

// A null spin box gives default-constructed limits.
UpDownLimits upDownLimitsOf(const QSpinBox* upDown) {
    if (!upDown) return {};
    return {upDown->singleStep(), upDown->minimum(), upDown->maximum()};
}

void fncControlUpDownKey(QLineEdit* box, int qtKey, const UpDownLimits& limits) {
    if (!box) return;
    const int key = qtKey == Qt::Key_Up ? kKeyUp : qtKey == Qt::Key_Down ? kKeyDown : 0;
    // When upDownStepText gives no text, the box is left as it is.
    if (const auto text = upDownStepText(box->text(), key, limits))
        platform::setBoxText(box, *text);
}

void fncControlUpDownKey(QLineEdit* box, int qtKey, const QSpinBox* upDown) {
    fncControlUpDownKey(box, qtKey, upDownLimitsOf(upDown));
}

void fncControlRangeCheck(QLineEdit* box, const UpDownLimits& limits) {
    if (!box) return;
    const QString checked = rangeCheckedText(box->text(), limits);
    // Only a text that the check changed is written back.
    if (checked != box->text()) platform::setBoxText(box, checked);
}

void fncControlRangeCheck(QLineEdit* box, const QSpinBox* upDown) {
    fncControlRangeCheck(box, upDownLimitsOf(upDown));
}

int16_t fncControlListSelect(QComboBox* list, const QString& value) {
    if (!list) return -1;
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    // The result is read back from the list, so it is the selection the list actually took.
    list->setCurrentIndex(listIndexOf(items, value));
    return static_cast<int16_t>(list->currentIndex());
}

int16_t fncControlListSelect(QListWidget* list, const QString& value) {
    if (!list) return -1;
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    list->setCurrentRow(listIndexOf(items, value));
    return static_cast<int16_t>(list->currentRow());
}

// Null entries are skipped; -1 when no button is checked.
int16_t fncControlCheckedIndex(const QList<QAbstractButton*>& buttons) {
    for (qsizetype i = 0; i < buttons.size(); ++i)
        if (buttons[i] && buttons[i]->isChecked()) return static_cast<int16_t>(i);
    return -1;
}

} // namespace kova::util
