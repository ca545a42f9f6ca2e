// Where the stress-strain editor's controls go, in twips: the design layout of a client
// area 4335 wide and 4920 high, with every captioned control given at least the room its
// caption needs in the platform's font (the controls after it move along, the frame and
// the window grow), and the table from the toolbar's bottom (or the top) down to 120
// above the "Object" frame.
#pragma once

#include <array>

namespace kova::sseditor {

struct TwipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
    bool operator==(const TwipRect&) const = default;
};

// What the captions need (twips; 0 where the design's size is enough).
struct SSCaptionNeeds {
    std::array<int, 4> optionWidth{};  // "Solid", "Bar", "PreTendon", "PosTendon"
    int optionHeight = 0;
    int check1Width = 0; // "Maximize Figure"
    int check2Width = 0; // "Sort by Strain"
    int checkHeight = 0;
    int buttonWidth = 0; // "&Save", "Cancel"
    int buttonHeight = 0;
    int frameTitle = 0; // room above the options for the frame's caption
};

struct SSLayout {
    int clientWidth = 4335;
    int clientHeight = 4920;
    TwipRect grid;
    TwipRect frame;                  // Frame1
    std::array<TwipRect, 4> options; // Option1(1..4), inside the frame
    TwipRect check1, check2;
    TwipRect save, cancel; // Command1(0), Command1(1)
};

// The layout for the captions' needs; the grid's top is the toolbar's height when the
// toolbar is shown, else 0.
SSLayout frmSSLayout(const SSCaptionNeeds& needs, bool toolBarShown, int toolBarHeight);

} // namespace kova::sseditor
