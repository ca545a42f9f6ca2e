/*
 * Widget-free rules behind the numeric entry controls: key filtering by type name, arrow stepping
 * and range clamping through parseNumber, whole-number text, list lookup and the Ctrl+Tab rule.
 * Only rangeCheckedText has a side effect, the message box shown through the platform port.
 */
#include "util/input_rules.h"

#include "platform/ports.h"
#include "util/numtext.h"

#include <QRegularExpression>
#include <cmath>

namespace kova::util {

bool isKeyAllowed(int keyAscii, const QString& type) {
    QString allowed;
    const QString digits = QStringLiteral("0123456789") + QChar(kKeyBackspace);
    if (type == QLatin1String("Integer") || type == QLatin1String("Long"))
        allowed = digits;
    else if (type == QLatin1String("-Integer") || type == QLatin1String("-Long"))
        allowed = digits + QLatin1Char('-');
    else if (type == QLatin1String("Single") || type == QLatin1String("Double"))
        allowed = digits + QLatin1Char('.');
    else if (type == QLatin1String("-Single") || type == QLatin1String("-Double"))
        allowed = digits + QStringLiteral(".-");
    else
        allowed = type;
    // Codes outside one UTF-16 unit are refused before the cast to char16_t. Any other type string
    // is its own set: type "abc" lets a, b and c through, but not Backspace.
    if (keyAscii < 0 || keyAscii > 0xFFFF) return false;
    return allowed.contains(QChar(static_cast<char16_t>(keyAscii)));
}

std::optional<QString> upDownStepText(const QString& text, int keyCode,
                                      const UpDownLimits& limits) {
    if (keyCode != kKeyUp && keyCode != kKeyDown) return std::nullopt;
    const auto value = parseNumber(text);
    if (!value) return std::nullopt;
    if (keyCode == kKeyUp) {
        const double up = *value + limits.increment;
        // No clamping: with step 5 and max 100, Up on "98" gives 103, over the limit, so the text
        // stays "98"; Up on "95" gives "100".
        if (up <= limits.max) return formatGeneral(up);
    } else {
        const double down = *value - limits.increment;
        if (down >= limits.min) return formatGeneral(down);
    }
    return std::nullopt; // a step across a limit is not made at all
}

QString rangeCheckedText(const QString& text, const UpDownLimits& limits) {
    QString out = text;
    auto value = parseNumber(out);
    if (!value) return out;
    if (*value < limits.min) {
        platform::messageBox("Minimum Number (" + QString::number(limits.min) + ") is set.",
                             platform::Buttons::Ok, platform::Icon::Exclamation, 0,
                             platform::kAppTitle);
        out = QString::number(limits.min);
        value = limits.min;
    }
    // *value now holds the clamped minimum, so text raised to the minimum is checked against the
    // maximum too.
    if (*value > limits.max) {
        platform::messageBox("Maximum Number (" + QString::number(limits.max) + ") is set.",
                             platform::Buttons::Ok, platform::Icon::Exclamation, 0,
                             platform::kAppTitle);
        out = QString::number(limits.max);
    }
    return out;
}

QString wholeNumberText(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^\\s*[+-]?[0-9]+\\s*$"));
    // Plain digit text returns untouched, blanks and sign included, so " 42" stays " 42".
    if (digits.match(text).hasMatch()) return text;
    const auto value = parseNumber(text);
    if (!value) return text;
    const double whole = std::trunc(*value);
    // trunc cuts toward zero, so "-0.4" gives -0, which is written as "0"; 'f' with 0 decimals
    // keeps large values out of exponent form.
    return QString::number(whole == 0 ? 0.0 : whole, 'f', 0); // no "-0"
}

int listIndexOf(const QStringList& items, const QString& value) {
    return static_cast<int>(items.indexOf(value)); // exact, by character code
}

int tabAfterKeyDown(int selected, int count, int keyCode, int shift) {
    constexpr int kKeyTab = 9;
    constexpr int kShiftCtrl = 2;
    if (keyCode != kKeyTab || shift != kShiftCtrl) return selected;
    // Tabs count from 1: with 4 tabs, 4 goes to 1 and 2 goes to 3.
    return selected == count ? 1 : selected + 1;
}

} // namespace kova::util
