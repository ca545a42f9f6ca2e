// The rules shared by the numeric entry fields of the dialogs and the cell editor: which
// keys a value type lets through, stepping a number with the arrow keys inside the limits
// of the paired up-down control, and the range check when the field loses the focus.
// The widget forms in src/util/gui apply them to Qt controls.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace kova::util {

inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyDown = 40;

// True when the character code may be typed into a field of the type: "Integer" and
// "Long" take digits and Backspace, a leading "-" in the type adds "-", "Single" and
// "Double" add "."; any other type text allows exactly its own characters. The text
// already in the field is not looked at.
bool isKeyAllowed(int keyAscii, const QString& type);

// The step (Increment) and limits (Min, Max) of an up-down control.
struct UpDownLimits {
    int32_t increment = 1;
    int32_t min = 0;
    int32_t max = 100;
};

// The field's text after the Up (38) or Down (40) arrow: the number plus or minus the
// step when that stays within the limits. Nothing when the text stays as it is (another
// key, a step across a limit, or text that is no number).
std::optional<QString> upDownStepText(const QString& text, int keyCode, const UpDownLimits& limits);

// The field's text after the range check: a number below the lower limit becomes the
// limit after the message "Minimum Number (" limit ") is set.", then one above the upper
// limit becomes that limit after "Maximum Number (" limit ") is set." (exclamation boxes).
// Text that is no number stays without a message.
QString rangeCheckedText(const QString& text, const UpDownLimits& limits);

// The text a whole-number box stores for the number its checks let pass, so that the
// settings' integer read (the whole number at the start of the text) takes that number:
// a text of digits alone (with blanks or a sign around them) as it stands; any other
// number with its fraction cut off, in digits ("2e1" gives "20", "50.7" "50", "1e2"
// "100"). Text that is no number stays as it is.
QString wholeNumberText(const QString& text);

// Index of the first item equal to the value (letter case counts), or -1.
int listIndexOf(const QStringList& items, const QString& value);

// The tab selected (numbered from 1) after a key-down on a tab strip of `count` tabs:
// Ctrl+Tab (key 9, shift state exactly 2) selects the next tab, the first after the last.
// Any other key leaves the selection.
int tabAfterKeyDown(int selected, int count, int keyCode, int shift);

} // namespace kova::util
