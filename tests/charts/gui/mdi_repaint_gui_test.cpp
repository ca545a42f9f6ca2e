// Chart windows in the main window's MDI area, offscreen, sized by the mouse on their
// frames and by the Window menu: every part of the area a window leaves shows what lies
// under it. The tests read what the screen holds, the main window's backing store as the
// platform's screen grab returns it, and compare it with the main window drawn afresh (a
// widget's own grab paints it all again, so it never shows a stale pixel).
#include "chart_fixture.h"

#include "common/waits.h"
#include "common/when_shown.h"

#include <QAction>
#include <QScreen>
#include <QStyle>
#include <functional>

using namespace kova;
using kova::charts::gui::FrmChart;

namespace {

class MdiRepaint : public kova::testing::ChartWindowTest {
protected:
    QWidget* viewport() const { return main->mdiArea()->viewport(); }

    // The points of `area` (viewport coordinates) where the screen differs from the main
    // window drawn afresh.
    int stalePixels(const QRegion& area) const {
        kova::testing::settleForPicture();
        const QImage screen = main->screen()
                                  ->grabWindow(main->winId())
                                  .toImage()
                                  .convertToFormat(QImage::Format_RGB32);
        const QImage fresh = main->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int stale = 0;
        const QRegion inside = area & viewport()->rect();
        for (const QRect& r : inside)
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) {
                    const QPoint p = viewport()->mapTo(main.get(), QPoint(x, y));
                    if (screen.pixel(p) != fresh.pixel(p)) ++stale;
                }
        return stale;
    }
    // Waits until the screen shows `area` as drawn afresh; false when it never does.
    bool repainted(const QRegion& area) const {
        return QTest::qWaitFor([&] { return stalePixels(area) == 0; }, kova::testing::kWaitMs);
    }

    // Presses the frame of `sub` at `at` (its coordinates), moves the pointer by `by` in
    // steps, the screen painted after each as during a user's drag, and lets go. The
    // events go to the frame, which holds the mouse from the press on.
    static void dragFrame(QMdiSubWindow* sub, QPoint at, QPoint by) {
        constexpr int kSteps = 12;
        QWidget* area = sub->parentWidget();
        const QPoint start = sub->mapTo(area, at);
        send(sub, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); // the sizing pointer
        press(sub, at);
        for (int i = 1; i <= kSteps; ++i) {
            drag(sub, sub->mapFrom(area, start + by * i / kSteps));
            kova::testing::settleForPicture();
        }
        release(sub, sub->mapFrom(area, start + by));
    }
    void trigger(const char* item, int16_t index) {
        QAction* a = main->item(QString::fromLatin1(item), index);
        EXPECT_TRUE(a->isEnabled()) << item << index;
        a->trigger();
        kova::testing::settleForPicture();
    }
};

} // namespace

// Shrunk past its minimum by an edge or a corner, the window stops at its minimum; on the
// way its charts lay themselves out at every step, and the section figure changes its own
// minimum width (its legend takes a scroll bar as the window gets low).
TEST_F(MdiRepaint, AChartShrunkPastItsMinimumLeavesNothingBehind) {
    enum Grip { LeftEdge, BottomRightCorner };
    const struct {
        int kind;
        Grip grip;
        QPoint by;
    } cases[] = {
        {3, LeftEdge, {600, 0}},               // Load-Displacement, the left edge far right
        {14, BottomRightCorner, {-600, -400}}, // two charts with a splitter
        {1, BottomRightCorner, {-600, -400}},  // the section figure: the legend sets the minimum
        {1, LeftEdge, {600, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " grip " << c.grip);
        FrmChart* f = open(c.kind);
        fill(f->model()->MSChart1, {{0, 0}, {100, 10}});
        QMdiSubWindow* sub = frameOf(f);
        sub->move(380, 20);
        kova::testing::settleForPicture();
        const QRect before = sub->geometry();
        const int edge = sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
        const QPoint grip = c.grip == LeftEdge
                                ? QPoint(edge / 2, sub->height() / 2)
                                : QPoint(sub->width() - edge / 2, sub->height() - edge / 2);
        dragFrame(sub, grip, c.by);
        const QRect after = sub->geometry();
        EXPECT_EQ(after.width(), sub->minimumSizeHint().width()); // stopped at its minimum
        EXPECT_TRUE(repainted(QRegion(before) - QRegion(after)));
        sub->close();
        QApplication::processEvents();
    }
}

// The section figure over the row of minimized windows: restored from its icon,
// maximized, restored, then the windows tiled, cascaded and their icons arranged. After
// each step the whole MDI area shows what lies in it.
TEST_F(MdiRepaint, FigureRestoredMaximizedAndTiledOverTheIconsLeavesNothingBehind) {
    FrmChart* figure = open(1);
    for (int kind = 2; kind <= 9; ++kind)
        open(kind);
    trigger("mnuWindowArrange", 2); // Tile Vertical
    for (int kind = 5; kind <= 9; ++kind)
        frameOf(charts::gui::chartWindowWidget(kind))->showMinimized();
    QMdiSubWindow* sub = frameOf(figure);
    const QRect area = viewport()->rect();
    sub->setGeometry(40, area.height() - 300, 600, 290); // its lower part over the icons
    sub->showMinimized();
    trigger("mnuWindowArrange", 4); // Arrange Icons

    const struct {
        const char* step;
        std::function<void()> act;
    } steps[] = {
        {"restored from its icon", // as the Window menu's list does
         [&] {
             sub->showNormal();
             main->mdiArea()->setActiveSubWindow(sub);
         }},
        {"maximized", [&] { sub->showMaximized(); }},
        {"restored", [&] { sub->showNormal(); }},
        {"tiled", [&] { trigger("mnuWindowArrange", 2); }},
        {"cascaded", [&] { trigger("mnuWindowArrange", 0); }},
        {"icons arranged", [&] { trigger("mnuWindowArrange", 4); }},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.act();
        EXPECT_TRUE(repainted(area));
    }
}
