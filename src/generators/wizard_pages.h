// The page switch of both generator wizards as pure functions of the page and the ticked
// shapes: which wizard buttons are enabled and which answers Enter, which entry boxes of
// the dimensions page are enabled, which dimension drawings show, which count controls
// of the numbers page show, and where the focus goes. Cancel (Esc), Finish and Help are
// enabled on every page. Nothing here changes a text.
#pragma once

#include <array>
#include <optional>

namespace kova::generators {

// The wizard buttons by index.
enum WizardButton { ButtonNext = 0, ButtonBack = 1, ButtonFinish = 2, ButtonCancel = 3, ButtonHelp = 4 };

inline constexpr int kWizardPages = 3;

struct WizardButtons {
    bool nextEnabled = false;
    bool backEnabled = false;
    int defaultButton = ButtonNext; // answers Enter; Cancel always answers Esc
};

// Where the page switch puts the focus.
enum class PageFocus { Unchanged, Shape, BoxA, FirstCount };

// The Solid generator's boxes of the dimensions page, in their order.
enum RectBox { BoxA, BoxB, BoxC, BoxD, BoxE, BoxF, BoxT, BoxL, Boxa, Boxb, Boxc, Boxt, Boxl };
inline constexpr int kRectBoxes = 13;

struct RectPageState {
    bool valid = false; // the page is 0..2; otherwise nothing changes
    WizardButtons buttons;
    // Page 1: the enabled state of A..F, T, L, when the whole shape sets them, and of
    // a, b, c, t, l, when the shapes set them; nothing means "left as they are".
    std::optional<std::array<bool, 8>> wholeBoxes;
    std::optional<std::array<bool, 5>> hollowBoxes;
    // Page 1: the dimension drawing shown of each group (-1: none); every other hidden.
    int wholeDrawing = -1;
    int hollowDrawing = -1;
    PageFocus focus = PageFocus::Unchanged;
};

// The Solid generator's page: whole shape 0 trapezoid, 1 ellipse, 2 I-shape; hollow 0
// trapezoid, 1 ellipse, 2 none; -1 for none ticked. On page 2 the focus goes to the
// count box, which the widget skips silently while it is disabled ("in Height").
RectPageState rectPageState(int page, int wholeShape, int hollowShape);

struct PointPageState {
    bool valid = false;
    WizardButtons buttons;
    // Page 1: A, B, C, T, L enabled (B for the trapezoid only); nothing for no shape.
    std::optional<std::array<bool, 5>> boxes;
    int drawing = -1; // page 1: the arrangement's drawing shown
    // Page 2: what shows of the frame "Number"; nothing for no shape.
    struct Counts {
        bool labels = false;      // "H" and "V"
        bool secondCount = false; // V's box and spinner
        bool setTop = false;      // "Set Top"
    };
    std::optional<Counts> counts;
    PageFocus focus = PageFocus::Unchanged;
};

// The point generator's page: shape 0 trapezoid outline, 1 ellipse, 2 line, -1 none.
PointPageState pointPageState(int page, int shape);

} // namespace kova::generators
