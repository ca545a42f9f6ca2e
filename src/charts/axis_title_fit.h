// How an axis title is set along an axis too short for it. The first of these that
// fits wins: the title on one line at its own size, or on two lines broken between
// words outside parentheses, at its size and then at each smaller size down to a legible
// minimum; then two lines broken anywhere, size by size again. Only when nothing fits at
// the minimum is the title cut, and the cut is marked with "…". The parenthesised groups
// at the title's end (its scale factor and unit, "(Pr/Ps x10) (%)") are kept whole at
// the end of the last line while they fit a line: the words before them give way; where
// they need both lines, the words before them are left to the mark alone.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace kova::charts {

// The width of a text at a font size, in the unit of the axis length.
using TitleWidth = std::function<double(const QString& text, int size)>;

struct AxisTitleFit {
    QStringList lines; // one or two lines; none for an empty title
    int size = 0;      // the font size chosen
    bool cut = false;  // a part of the title is left out, marked with "…"
    bool operator==(const AxisTitleFit&) const = default;
};

// The title set along an axis `length` long, at `size` or a size down to `minSize` (font
// sizes are whole numbers, pixels or points as `width` takes them). A minimum above the
// size is the size.
AxisTitleFit fitAxisTitle(const QString& title, double length, int size, int minSize,
                          const TitleWidth& width);

// The trailing parenthesised groups of a title, each a word of its own ("(Pr/Ps x10)
// (%)" of "Compression Total Strain (Pr/Ps x10) (%)"; "(Kilo)" of "N(+) - N(-) (Kilo)");
// empty when it has none.
QString titleTail(const QString& title);

} // namespace kova::charts
