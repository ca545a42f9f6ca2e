/*
 * Works out, as plain values, what the wizard's page switch applies. buttonsOf derives the button
 * states from the page index alone. rectPageState and pointPageState first refuse a page outside
 * 0..kWizardPages-1 by returning the default, invalid state. For a valid page they add that page's
 * focus and, on page 1, the enabled boxes and the drawings chosen by the ticked shapes. Fields
 * left at their defaults (nullopt, -1, Unchanged) tell the caller to leave that control as it is.
 */
#include "generators/wizard_pages.h"

namespace kova::generators {

namespace {

// Page 0 disables Back, and page 2 disables Next and makes Finish answer Enter; page 1 enables
// both and keeps Next as default. For example, page 2 gives next false, back true, default Finish.
WizardButtons buttonsOf(int page) {
    WizardButtons b;
    b.nextEnabled = page != 2;
    b.backEnabled = page != 0;
    b.defaultButton = page == 2 ? ButtonFinish : ButtonNext;
    return b;
}

} // namespace

RectPageState rectPageState(int page, int wholeShape, int hollowShape) {
    RectPageState s;
    if (page < 0 || page >= kWizardPages) return s;
    s.valid = true;
    s.buttons = buttonsOf(page);
    switch (page) {
    case 0:
        // With no shape ticked (-1) the focus is left where it is.
        if (wholeShape >= 0 && wholeShape <= 2) s.focus = PageFocus::Shape;
        break;
    case 1:
        s.focus = PageFocus::BoxA;
        switch (wholeShape) {
        case 0: // A B C T L
            // The array follows A B C D E F T L, so the trapezoid enables A, B, C, T and L and
            // disables D, E and F.
            s.wholeBoxes = std::array<bool, 8>{true, true, true, false, false, false, true, true};
            break;
        case 1: // A C T L
            s.wholeBoxes = std::array<bool, 8>{true, false, true, false, false, false, true, true};
            break;
        case 2: // every box; an I-shape has no hollow
            s.wholeBoxes = std::array<bool, 8>{true, true, true, true, true, true, true, true};
            s.hollowBoxes = std::array<bool, 5>{false, false, false, false, false};
            s.wholeDrawing = 2;
            s.hollowDrawing = 2;
            // Returns early, so hollowShape is not read for the I-shape.
            return s;
        default:
            // An unknown whole shape still yields a valid page with buttons and focus, but it
            // leaves every box as it is and shows no drawing.
            return s;
        }
        s.wholeDrawing = wholeShape;
        switch (hollowShape) {
        case 0:
            s.hollowBoxes = std::array<bool, 5>{true, true, true, true, true};
            break;
        case 1:
            s.hollowBoxes = std::array<bool, 5>{true, false, true, true, true};
            break;
        case 2:
            s.hollowBoxes = std::array<bool, 5>{false, false, false, false, false};
            break;
        default:
            // Here wholeBoxes and wholeDrawing are already set; only the hollow boxes stay as they
            // are and the hollow drawing stays -1.
            return s;
        }
        s.hollowDrawing = hollowShape;
        break;
    case 2:
        s.focus = PageFocus::FirstCount;
        break;
    }
    return s;
}

PointPageState pointPageState(int page, int shape) {
    PointPageState s;
    if (page < 0 || page >= kWizardPages) return s;
    s.valid = true;
    s.buttons = buttonsOf(page);
    const bool known = shape >= 0 && shape <= 2;
    switch (page) {
    case 0:
        if (known) s.focus = PageFocus::Shape;
        break;
    case 1:
        s.focus = PageFocus::BoxA;
        if (known) {
            // Only B depends on the shape: for example, shape 1 gives {true, false, true, true,
            // true}.
            s.boxes = std::array<bool, 5>{true, shape == 0, true, true, true};
            s.drawing = shape;
        }
        break;
    case 2:
        s.focus = PageFocus::FirstCount;
        // The labels and the second count show for the trapezoid (0) only, Set Top for the ellipse
        // (1) only, and the line (2) shows none of them.
        if (known) s.counts = PointPageState::Counts{shape == 0, shape == 0, shape == 1};
        break;
    }
    return s;
}

} // namespace kova::generators
