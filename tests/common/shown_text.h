// What a text box shows of its text: the character at its left edge, as it is drawn now
// (Qt places a text too wide for its box when it paints it).
#pragma once

#include <QLineEdit>
#include <QPoint>

namespace kova::testing {

inline int firstShownCharacter(QLineEdit* box) {
    box->grab(); // a paint places the text in the box
    return box->cursorPositionAt(QPoint(4, box->height() / 2));
}

} // namespace kova::testing
