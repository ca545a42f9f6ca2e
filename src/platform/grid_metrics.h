// Sizes of a cell's parts in twips, shared by the grid view, the printout and the
// column fitting, so that a fitted column shows its widest text exactly.
#pragma once

#include <QString>
#include <algorithm>

namespace kova::platform {

inline constexpr int kCellMarginTwips = 60;   // text margin at each side of a cell
inline constexpr int kCheckBoxTwips = 195;    // a cell's check box, square
inline constexpr int kCheckGapTwips = 60;     // between a check box and its text
inline constexpr int kComboButtonTwips = 255; // the drop-down button of the cursor cell
inline constexpr int kCharWidthTwips = 105;   // a digit of the grid font, for estimates
inline constexpr int kTwipsPerInch = 1440;

// Width of a text estimated from its longest line, for grids without a view.
inline int estimateTextWidthTwips(const QString& text) {
    qsizetype longest = 0;
    for (const auto& line : QStringView(text).split(QLatin1Char('\n')))
        longest = std::max(longest, line.size());
    return static_cast<int>(longest) * kCharWidthTwips;
}

} // namespace kova::platform
