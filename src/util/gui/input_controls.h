// The input rules of util/input_rules.h on Qt controls: the key filter of numeric text
// boxes (with its beep), select-all on focus, arrow-key steps against a paired up-down
// control, the range check, and the list and option-button helpers.
#pragma once

#include "util/input_rules.h"

#include <QList>
#include <cstdint>
#include <functional>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QListWidget;
class QSpinBox;

namespace kova::util {

// Returns the key unchanged when the type allows it; otherwise sets it to 0, beeps and
// returns 0.
int fncControlKeyFilter(int& keyAscii, const QString& type);

// Makes the box filter every typed character through fncControlKeyFilter. Keys that
// type nothing (arrows, Delete) and the dialog keys (Enter, Escape, Tab) are left to the
// box and its dialog; Backspace counts as character 8 and Ctrl with a letter as its
// control character (Ctrl+V as 22), so these are filtered too.
void installKeyFilter(QLineEdit* box, const QString& type);
// The same with a type that may change (asked at every key).
void installKeyFilter(QLineEdit* box, std::function<QString()> type);

void fncControlSelectAll(QLineEdit* box);

// The limits of an up-down control given as a spin box (step, minimum, maximum).
UpDownLimits upDownLimitsOf(const QSpinBox* upDown);

// Steps the number in the box for the Up or Down arrow (Qt::Key_Up, Qt::Key_Down) within
// the limits; other keys do nothing.
void fncControlUpDownKey(QLineEdit* box, int qtKey, const UpDownLimits& limits);
void fncControlUpDownKey(QLineEdit* box, int qtKey, const QSpinBox* upDown);

// Puts a limit into the box, with its message, when the number lies outside the limits.
void fncControlRangeCheck(QLineEdit* box, const UpDownLimits& limits);
void fncControlRangeCheck(QLineEdit* box, const QSpinBox* upDown);

// Selects the first item whose text equals the value exactly, or nothing; returns the
// selected index read back (-1 for none).
int16_t fncControlListSelect(QComboBox* list, const QString& value);
int16_t fncControlListSelect(QListWidget* list, const QString& value);

// Index of the first checked button of the group, -1 when none is.
int16_t fncControlCheckedIndex(const QList<QAbstractButton*>& buttons);

} // namespace kova::util
