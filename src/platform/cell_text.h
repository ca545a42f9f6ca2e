// How a cell's text is fitted into the room its cell has, the one rule of every grid on
// the screen and on paper. A text that does not fit is never drawn as a fragment that
// reads as another value: a cut is shown by an ellipsis after the part kept, and a number
// keeps at least its sign, its integer digits and its point, or is shown as "###".
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace kova::platform {

// The width of a text on the device it is drawn on (in the unit of the room).
using TextMeasure = std::function<double(const QString&)>;

// The mark of a cut: the horizontal ellipsis.
inline constexpr char16_t kCutMark = u'\u2026';

// Whether a text is a plain number: sign, digits with at most one point, and an optional
// exponent ("-1.5", ".5", "2.35E-05"), as the grids write them.
bool isNumberText(const QString& text);

// The one line drawn of a text in `room`: the text itself when it fits. Otherwise a number
// keeps its sign, integer digits, point and as many decimals as fit, then the ellipsis and
// its exponent ("-4.648…E-09"); a number whose integer part and point do not fit, or that
// has no point, becomes "#" repeated over the room. Any other text keeps its leading part
// and ends in the ellipsis; with no room for the ellipsis nothing is drawn.
QString fitCellLine(const QString& text, double room, const TextMeasure& measure);

struct CellTextLines {
    QStringList lines;
    bool cut = false; // the lines show less than the whole text
};

// The lines a cell shows in `room`, at most `maxLines` of them. A number is always one
// line. Another text is broken at its line breaks and, with `wrap`, between words; a word
// or line still too wide is fitted as above, and when lines are left over the last line
// shown ends in the ellipsis.
CellTextLines cellTextLines(const QString& text, double room, int maxLines, bool wrap,
                            const TextMeasure& measure);

} // namespace kova::platform
