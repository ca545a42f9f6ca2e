// The page switch of both wizards as one table per dialog: every page with every shape
// combination (none ticked included), and pages outside the wizard.
#include "generators/wizard_pages.h"

#include <gtest/gtest.h>
#include <string>

using namespace kova::generators;

namespace {

// Enabled boxes as a string of 1 and 0 ("" when the switch leaves them).
template <size_t N>
std::string bits(const std::optional<std::array<bool, N>>& boxes) {
    // Prints one character per box, so {true, false, true} gives "101"; an absent array gives "",
    // which keeps "the switch leaves the boxes as they are" apart from "all boxes disabled".
    if (!boxes) return "";
    std::string s;
    for (bool b : *boxes)
        s += b ? '1' : '0';
    return s;
}

} // namespace

// Both wizards must give the same buttons for a page: page 0 has no Back, page 2 has no Next and
// makes Finish the default. The shape arguments stay fixed, so only the page varies.
TEST(WizardPages, ButtonsPerPage) {
    struct Case {
        int page;
        bool next, back;
        int defaultButton;
    };
    for (const Case& c : {Case{0, true, false, ButtonNext}, Case{1, true, true, ButtonNext},
                          Case{2, false, true, ButtonFinish}}) {
        // The rect and point page states for the same page are checked against one row of
        // expectations.
        for (const auto& b : {rectPageState(c.page, 0, 2).buttons, pointPageState(c.page, 0).buttons}) {
            EXPECT_EQ(b.nextEnabled, c.next) << c.page;
            EXPECT_EQ(b.backEnabled, c.back) << c.page;
            EXPECT_EQ(b.defaultButton, c.defaultButton) << c.page;
        }
    }
    // Pages just outside 0..2 must be marked invalid by both switches.
    for (int page : {-1, 3}) {
        EXPECT_FALSE(rectPageState(page, 0, 2).valid);
        EXPECT_FALSE(pointPageState(page, 0).valid);
    }
}

TEST(WizardPages, SolidDimensionsPageForEveryShapePair) {
    struct Case {
        int whole, hollow;
        std::string wholeBoxes;  // A B C D E F T L
        std::string hollowBoxes; // a b c t l
        int wholeDrawing, hollowDrawing;
    };
    // Whole 2 enables all eight whole boxes and forces the hollow boxes off, with hollow drawing
    // 2, whatever hollow is given. Hollow -1 leaves the hollow boxes untouched with drawing -1.
    // Whole -1 leaves both sets untouched. Whole 1 clears B, and hollow 1 clears b.
    const Case cases[] = {
        {0, 0, "11100011", "11111", 0, 0},  {0, 1, "11100011", "10111", 0, 1},
        {0, 2, "11100011", "00000", 0, 2},  {0, -1, "11100011", "", 0, -1},
        {1, 0, "10100011", "11111", 1, 0},  {1, 1, "10100011", "10111", 1, 1},
        {1, 2, "10100011", "00000", 1, 2},  {1, -1, "10100011", "", 1, -1},
        {2, 0, "11111111", "00000", 2, 2},  {2, 1, "11111111", "00000", 2, 2},
        {2, 2, "11111111", "00000", 2, 2},  {2, -1, "11111111", "00000", 2, 2},
        {-1, 0, "", "", -1, -1},            {-1, 2, "", "", -1, -1},
    };
    for (const Case& c : cases) {
        const RectPageState s = rectPageState(1, c.whole, c.hollow);
        EXPECT_TRUE(s.valid);
        EXPECT_EQ(bits(s.wholeBoxes), c.wholeBoxes) << c.whole << "/" << c.hollow;
        EXPECT_EQ(bits(s.hollowBoxes), c.hollowBoxes) << c.whole << "/" << c.hollow;
        EXPECT_EQ(s.wholeDrawing, c.wholeDrawing) << c.whole << "/" << c.hollow;
        EXPECT_EQ(s.hollowDrawing, c.hollowDrawing) << c.whole << "/" << c.hollow;
        // Focus goes to box A on page 1 whatever the shapes, including whole -1.
        EXPECT_EQ(s.focus, PageFocus::BoxA); // even with no shape ticked
    }
}

// Pages 0 and 2 touch no dimension box and show no whole drawing, for every whole shape from -1 to
// 2, with hollow held at 2.
TEST(WizardPages, SolidShapesAndFibresPagesTouchNoBox) {
    for (int whole = -1; whole <= 2; ++whole) {
        for (int page : {0, 2}) {
            const RectPageState s = rectPageState(page, whole, 2);
            EXPECT_FALSE(s.wholeBoxes.has_value());
            EXPECT_FALSE(s.hollowBoxes.has_value());
            EXPECT_EQ(s.wholeDrawing, -1);
        }
        // Page 0 moves focus to the shape choice only when a whole shape is ticked; with whole -1
        // the focus stays where it is.
        EXPECT_EQ(rectPageState(0, whole, 2).focus, whole < 0 ? PageFocus::Unchanged : PageFocus::Shape);
        EXPECT_EQ(rectPageState(2, whole, 2).focus, PageFocus::FirstCount);
    }
}

TEST(WizardPages, PointPagesForEveryShape) {
    struct Case {
        int shape;
        std::string boxes; // A B C T L
        int drawing;
        bool known, labels, second, setTop;
    };
    // Only shape 0 has labels and a second count, and only shape 1 sets the top. With shape -1
    // there is no count state at all.
    const Case cases[] = {
        {0, "11111", 0, true, true, true, false},
        {1, "10111", 1, true, false, false, true},
        {2, "10111", 2, true, false, false, false},
        {-1, "", -1, false, false, false, false},
    };
    for (const Case& c : cases) {
        const PointPageState dims = pointPageState(1, c.shape);
        EXPECT_EQ(bits(dims.boxes), c.boxes) << c.shape;
        EXPECT_EQ(dims.drawing, c.drawing) << c.shape;
        EXPECT_EQ(dims.focus, PageFocus::BoxA);
        const PointPageState counts = pointPageState(2, c.shape);
        // An ASSERT here, so the counts fields below are never read when the optional is empty.
        ASSERT_EQ(counts.counts.has_value(), c.known) << c.shape;
        if (c.known) {
            EXPECT_EQ(counts.counts->labels, c.labels) << c.shape;
            EXPECT_EQ(counts.counts->secondCount, c.second) << c.shape;
            EXPECT_EQ(counts.counts->setTop, c.setTop) << c.shape;
        }
        EXPECT_EQ(counts.focus, PageFocus::FirstCount);
        EXPECT_EQ(pointPageState(0, c.shape).focus, c.known ? PageFocus::Shape : PageFocus::Unchanged);
        EXPECT_FALSE(pointPageState(0, c.shape).boxes.has_value());
    }
}
