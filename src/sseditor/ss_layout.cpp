#include "sseditor/ss_layout.h"

#include <algorithm>

namespace kova::sseditor {

namespace {

// Sizes a control to at least its need and keeps it at least `gap` right of `after`.
void fitAfter(TwipRect& r, int needWidth, int afterRight, int gap) {
    r.width = std::max(r.width, needWidth);
    r.left = std::max(r.left, afterRight + gap);
}

} // namespace

SSLayout frmSSLayout(const SSCaptionNeeds& needs, bool toolBarShown, int toolBarHeight) {
    SSLayout l;
    // The design (twips).
    l.frame = {120, 3720, 4095, 615};
    l.options = {TwipRect{120, 240, 735, 255}, TwipRect{900, 240, 615, 255},
                 TwipRect{1560, 240, 1215, 255}, TwipRect{2760, 240, 1185, 255}};
    l.check1 = {240, 4410, 1575, 180};
    l.check2 = {240, 4650, 1695, 180};
    l.save = {1920, 4440, 1095, 375};
    l.cancel = {3120, 4440, 1095, 375};

    // The options in a row, 45 apart at least, below the frame's caption.
    const int optionGap = 45;
    int right = 0;
    for (size_t i = 0; i < l.options.size(); ++i) {
        TwipRect& o = l.options[i];
        fitAfter(o, needs.optionWidth[i], i == 0 ? o.left - optionGap : right, optionGap);
        o.top = std::max(o.top, needs.frameTitle);
        o.height = std::max(o.height, needs.optionHeight);
        right = o.right();
    }
    l.frame.width = std::max(l.frame.width, right + 120);
    l.frame.height = std::max(l.frame.height, l.options[0].bottom() + 120);

    // Below the frame: the check boxes one above the other, the buttons beside them.
    const int below = l.frame.bottom() - 4335; // how far the frame grew downwards
    for (TwipRect* r : {&l.check1, &l.check2, &l.save, &l.cancel})
        r->top += below;
    l.check1.width = std::max(l.check1.width, needs.check1Width);
    l.check2.width = std::max(l.check2.width, needs.check2Width);
    l.check1.height = std::max(l.check1.height, needs.checkHeight);
    l.check2.height = std::max(l.check2.height, needs.checkHeight);
    l.check2.top = std::max(l.check2.top, l.check1.bottom() + 60);
    for (TwipRect* b : {&l.save, &l.cancel}) {
        b->height = std::max(b->height, needs.buttonHeight);
        b->width = std::max(b->width, needs.buttonWidth);
    }
    fitAfter(l.save, 0, std::max(l.check1.right(), l.check2.right()), 105);
    fitAfter(l.cancel, 0, l.save.right(), 105);

    l.clientWidth = std::max({l.clientWidth, l.frame.right() + 120, l.cancel.right() + 120});
    l.clientHeight = std::max({l.clientHeight, l.check2.bottom() + 90, l.cancel.bottom() + 105});
    const int top = toolBarShown ? toolBarHeight : 0;
    l.grid = {0, top, l.clientWidth, std::max(0, l.frame.top - top - 120)};
    return l;
}

} // namespace kova::sseditor
