// The step box's restore rule, the twips conversion, the status bar's panel widths, and
// the tile and icon geometry of the Window menu's arrangements.
#include "frame/frame_layout.h"
#include "app/tile.h"

#include <QRect>
#include <gtest/gtest.h>

using namespace kova::app;

// The saved step comes back: range names as "Scheme", an item's text as that item, any
// other text as typed with no item selected; the default "0.01" is item 4.
TEST(StepBox, RestoreRule) {
    struct Case {
        const char* saved;
        int index;
        const char* text;
    };
    const Case cases[] = {
        {"Scheme", 0, "Scheme"},
        {"Range1", 0, "Scheme"},
        {"Range2", 0, "Scheme"},
        {"Range3", 0, "Scheme"},
        {"0.01", 4, "0.01"},
        {"0.2", 8, "0.2"},
        {"100", 16, "100"},
        {"0.3", -1, "0.3"},
        {"scheme", -1, "scheme"},
        {"0.20", -1, "0.20"},
        {"", -1, ""},
    };
    for (const Case& c : cases) {
        const StepBoxState s = stepBoxRestore(c.saved);
        EXPECT_EQ(s.index, c.index) << c.saved;
        EXPECT_EQ(s.text, QString(c.text)) << c.saved;
    }
    ASSERT_EQ(stepItems().size(), 17);
}

// 1440 twips are one inch.
TEST(Twips, PixelsAtTheLogicalResolution) {
    EXPECT_EQ(twipsToPixels(1440, 96), 96);
    EXPECT_EQ(twipsToPixels(300, 96), 20);   // status bar height
    EXPECT_EQ(twipsToPixels(360, 96), 24);   // panel minimum
    EXPECT_EQ(twipsToPixels(2000, 96), 133); // 133.3
    EXPECT_EQ(twipsToPixels(800, 144), 80);
}

// An area of 1200 x 900 divides evenly by 2, 3, 4 columns and 2, 3, 4 rows. With
// r = floor(sqrt(n)), q = floor(n / r): n = 1: r 1, q 1; n = 2: r 1, q 2; n = 3: r 1, q 3;
// n = 5: r 2, q 2 (the last column takes the fifth); n = 8: r 2, q 4.
TEST(Tile, VerticalAndHorizontalLayouts) {
    const QRect area(0, 0, 1200, 900);
    struct Case {
        int n;
        bool vertical;
        std::vector<QRect> rects;
    };
    const std::vector<Case> cases = {
        {1, true, {{0, 0, 1200, 900}}},
        {1, false, {{0, 0, 1200, 900}}},
        // Two or three stand side by side for Vertical, one above another for Horizontal.
        {2, true, {{0, 0, 600, 900}, {600, 0, 600, 900}}},
        {2, false, {{0, 0, 1200, 450}, {0, 450, 1200, 450}}},
        {3, true, {{0, 0, 400, 900}, {400, 0, 400, 900}, {800, 0, 400, 900}}},
        {3, false, {{0, 0, 1200, 300}, {0, 300, 1200, 300}, {0, 600, 1200, 300}}},
        // Two columns, 2 then 3 windows, both ways.
        {5,
         true,
         {{0, 0, 600, 450},
          {0, 450, 600, 450},
          {600, 0, 600, 300},
          {600, 300, 600, 300},
          {600, 600, 600, 300}}},
        {5,
         false,
         {{0, 0, 600, 450},
          {0, 450, 600, 450},
          {600, 0, 600, 300},
          {600, 300, 600, 300},
          {600, 600, 600, 300}}},
        // Vertical: 4 columns of 2; Horizontal: 2 columns of 4.
        {8,
         true,
         {{0, 0, 300, 450},
          {0, 450, 300, 450},
          {300, 0, 300, 450},
          {300, 450, 300, 450},
          {600, 0, 300, 450},
          {600, 450, 300, 450},
          {900, 0, 300, 450},
          {900, 450, 300, 450}}},
        {8,
         false,
         {{0, 0, 600, 225},
          {0, 225, 600, 225},
          {0, 450, 600, 225},
          {0, 675, 600, 225},
          {600, 0, 600, 225},
          {600, 225, 600, 225},
          {600, 450, 600, 225},
          {600, 675, 600, 225}}},
    };
    for (const Case& c : cases) {
        const QList<QRect> got = tileRects(c.n, area, c.vertical);
        ASSERT_EQ(got.size(), qsizetype(c.rects.size())) << c.n << " " << c.vertical;
        for (size_t i = 0; i < c.rects.size(); ++i)
            EXPECT_EQ(got[qsizetype(i)], c.rects[i]) << c.n << " " << c.vertical << " #" << i;
    }
    EXPECT_TRUE(tileRects(0, area, true).isEmpty());
}

// An uneven division leaves no gap: the pieces of a 100-pixel column cut in three are
// 33, 33 and 34 and end at the area's edge (offset area).
TEST(Tile, UnevenSizesCoverTheArea) {
    const QList<QRect> got = tileRects(3, QRect(10, 20, 100, 100), false);
    ASSERT_EQ(got.size(), 3);
    EXPECT_EQ(got[0], QRect(10, 20, 100, 33));
    EXPECT_EQ(got[1], QRect(10, 53, 100, 33));
    EXPECT_EQ(got[2], QRect(10, 86, 100, 34));
}

// Icons 160 x 30 in an area 500 wide: three to a row, along the bottom, wrapping upward.
TEST(Tile, IconsAlongTheBottomWrappingUpward) {
    const QRect area(0, 0, 500, 400);
    const QList<QPoint> at = iconPositions(5, area, QSize(160, 30));
    const QList<QPoint> expected = {{0, 370}, {160, 370}, {320, 370}, {0, 340}, {160, 340}};
    EXPECT_EQ(at, expected);
    EXPECT_EQ(iconRows(5, 500, 160), 2);
    EXPECT_EQ(iconRows(3, 500, 160), 1);
    EXPECT_EQ(iconRows(0, 500, 160), 0);
    // An area narrower than one icon still takes one per row.
    EXPECT_EQ(iconPositions(2, QRect(0, 0, 100, 100), QSize(160, 30)),
              (QList<QPoint>{{0, 70}, {0, 40}}));
}

// The status bar's panels in bars from roomy to narrower than the gaps. Panels: a text
// needing 50, a text needing 10 (held at the minimum 24: 14 spare), the spring, the lock
// state needing 30, the date 80 and the time 60; 2 pixels after each of the 6 panels.
// Natural widths 50 + 24 + 0 + 30 + 80 + 60 = 244, with the gaps 256.
TEST(StatusPanels, WidthsGiveWayInOrder) {
    using P = PanelRoom;
    const std::vector<PanelRoom> panels = {
        P{50, PanelStyle::Text, false}, P{10, PanelStyle::Text, false},
        P{0, PanelStyle::Text, true},   P{30, PanelStyle::NumLock, false},
        P{80, PanelStyle::Date, false}, P{60, PanelStyle::Time, false},
    };
    struct Case {
        int room;
        std::vector<int> widths;
    };
    const Case cases[] = {
        // Roomy: the spring takes 400 - 256.
        {400, {50, 24, 144, 30, 80, 60}},
        {256, {50, 24, 0, 30, 80, 60}},
        // 10 short: the second panel's spare room goes first, the first keeps its 50.
        {246, {50, 14, 0, 30, 80, 60}},
        // 34 short: all 14 spare, then 20 of the first panel's 26 above the minimum.
        {222, {30, 10, 0, 30, 80, 60}},
        // 76 short: 14 + 26, then 36 of the date's 80.
        {180, {24, 10, 0, 30, 44, 60}},
        // 156 short: 14 + 26 + the date's 80 + the lock's 30, then 6 of the time's 60.
        {100, {24, 10, 0, 0, 0, 54}},
        // 216 short: 14 + 26 + 80 + 30 + 60, then 6 of the texts' 24 + 10 in proportion:
        // 6 x 24 / 34 = 4.2 and 6 x 10 / 34 = 1.8 give 4 and 1, the pixel left over the
        // first panel's.
        {40, {19, 9, 0, 0, 0, 0}},
        // The gaps alone: nothing left for any panel; still less: the same.
        {12, {0, 0, 0, 0, 0, 0}},
        {5, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(statusPanelWidths(panels, c.room, 24, 2), c.widths) << c.room;

    // Two texts above the minimum give 30 in proportion to their 40 and 20 above it.
    EXPECT_EQ(statusPanelWidths({P{64, PanelStyle::Text, false}, P{44, PanelStyle::Text, false}},
                                78, 24, 0),
              (std::vector<int>{44, 34}));
}
