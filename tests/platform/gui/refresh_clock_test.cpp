// The shared refresh clock and the grid view's repaints at its frames. The clock's
// interval is set so long that no frame comes by itself during a test: every frame the
// tests see is one they asked for (flush) or one that was due at once.
#include "grid_fixture.h"

#include "common/waits.h"
#include "platform/gui/refresh_clock.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace kova;
using namespace kova::platform;

namespace {

// Sets a long interval and ends a frame now, so that the next request waits; puts the
// interval back afterwards.
class QuietClock : public ::testing::Test {
protected:
    RefreshClock& clock = RefreshClock::instance();
    double interval = 0;
    void SetUp() override {
        interval = clock.intervalMs();
        clock.setIntervalMs(1e7);
        endFrameNow();
    }
    void TearDown() override {
        clock.flush();
        clock.setIntervalMs(interval);
        clock.setTimeSource(nullptr);
    }
    void endFrameNow() {
        QObject someone;
        clock.request(&someone, [] {});
        clock.flush();
    }
    // A shown grid of `rows` rows and six columns (one fixed row and column), painted,
    // with the next frame not yet due.
    void showTable(kova::testing::ShownGrid& s, int rows) {
        s.grid.setRows(rows);
        s.grid.setCols(6);
        s.grid.setFixedRows(1);
        s.grid.setFixedCols(1);
        s.show(600, 300);
        clock.flush();
        QApplication::processEvents();
        endFrameNow();
    }
};

} // namespace

TEST_F(QuietClock, RequestsMergeIntoTheNextFrame) {
    QObject a, b;
    int na = 0, nb = 0;
    for (int i = 0; i < 100; ++i) {
        clock.request(&a, [&] { ++na; });
        clock.request(&b, [&] { ++nb; });
        QApplication::processEvents();
    }
    EXPECT_EQ(na, 0); // no frame is due yet
    const int frames = clock.frames();
    clock.flush();
    EXPECT_EQ(na, 1);
    EXPECT_EQ(nb, 1);
    EXPECT_EQ(clock.frames(), frames + 1);

    // A client destroyed before its frame is dropped.
    {
        QObject gone;
        clock.request(&gone, [] { ADD_FAILURE() << "frame of a destroyed client"; });
    }
    clock.flush();

    // What a frame asks for waits for the next frame.
    clock.request(&a, [&] {
        ++na;
        clock.request(&b, [&] { ++nb; });
    });
    clock.flush();
    EXPECT_EQ(na, 2);
    EXPECT_EQ(nb, 1);
    QApplication::processEvents();
    EXPECT_EQ(nb, 1);
    clock.flush();
    EXPECT_EQ(nb, 2);

    // Once a whole interval has passed since the last frame, the next request is served
    // without a flush. The clock's own time is held still, so that the gap the last frame
    // asks for (twice what it took) is exactly the interval whatever the machine's load.
    double now = 0;
    clock.setTimeSource([&] { return now; });
    clock.setIntervalMs(5);
    clock.request(&a, [] {});
    clock.flush(); // a frame at 0 that took nothing
    now = 5;
    clock.request(&a, [&] { ++na; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return na == 3; }, kova::testing::kWaitMs));
    clock.setTimeSource(nullptr);
}

// Changes of the model (cells, cursor, scroll position) paint at the clock's frames,
// however many arrive between them; a hidden view paints nothing until it is shown again.
TEST_F(QuietClock, GridViewPaintsModelChangesAtFrames) {
    kova::testing::ShownGrid s;
    showTable(s, 60);
    const int before = s.view->paintCount();
    for (int i = 0; i < 50; ++i) {
        s.grid.setTextMatrix(2, 2, QString::number(i));
        QApplication::processEvents();
    }
    EXPECT_EQ(s.view->paintCount(), before);
    clock.flush();
    QApplication::processEvents();
    EXPECT_EQ(s.view->paintCount(), before + 1);

    for (int r = 2; r < 60; ++r) { // a run keeps its last row current and in view
        s.grid.select(r, 3, r, 3);
        s.grid.showCell(r, 3);
        QApplication::processEvents();
    }
    EXPECT_EQ(s.view->paintCount(), before + 1);
    ASSERT_GT(s.grid.topRow(), 20);
    EXPECT_EQ(s.view->rowAt(0), s.grid.topRow()); // the view has followed, unpainted
    clock.flush();
    QApplication::processEvents();
    EXPECT_EQ(s.view->paintCount(), before + 2);

    s.view->hide();
    s.grid.setTextMatrix(4, 2, QStringLiteral("hidden"));
    clock.flush();
    QApplication::processEvents();
    EXPECT_EQ(s.view->paintCount(), before + 2);
    s.view->show();
    QApplication::processEvents();
    EXPECT_GT(s.view->paintCount(), before + 2);
}

// Work that writes a model for the screen only runs once before the next frame, however
// often it is asked for, and the views of the model it changes paint in that frame.
TEST_F(QuietClock, WorkBeforeAFrameIsShownInThatFrame) {
    kova::testing::ShownGrid s;
    showTable(s, 20);
    const int before = s.view->paintCount();
    QObject writer;
    int writes = 0;
    for (int i = 0; i < 50; ++i) {
        clock.beforeNextFrame(&writer, [&] {
            ++writes;
            s.grid.setTextMatrix(2, 2, QStringLiteral("written"));
        });
        QApplication::processEvents();
    }
    EXPECT_EQ(writes, 0); // no frame is due yet
    const int frames = clock.frames();
    clock.flush();
    QApplication::processEvents();
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(clock.frames(), frames + 1);
    EXPECT_EQ(s.view->paintCount(), before + 1); // the change, in the same frame
    EXPECT_FALSE(s.view->repaintPending());

    {
        QObject gone;
        clock.beforeNextFrame(&gone, [] { ADD_FAILURE() << "work of a destroyed client"; });
    }
    clock.flush();
}

// On a time of its own the clock serves a frame only once that time has gone a whole
// interval past the last frame (or twice the time the last frame took, when that is
// longer), however much real time passes meanwhile.
TEST(RefreshClockTime, FramesAreDueByTheClocksOwnTime) {
    RefreshClock& clock = RefreshClock::instance();
    // The clock's timer has looked at its time twice more (a frame not served then was not
    // due), however long that takes.
    const auto lookTwice = [&] {
        const int looks = clock.looks();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return clock.looks() >= looks + 2; }, kova::testing::kWaitMs));
    };
    const double interval = clock.intervalMs();
    double now = 0;
    clock.setIntervalMs(10);
    clock.setTimeSource([&] { return now; });
    QObject a;
    int frames = 0;
    clock.request(&a, [&] { ++frames; }); // the first frame is due at once
    ASSERT_TRUE(QTest::qWaitFor([&] { return frames == 1; }, kova::testing::kWaitMs));

    clock.request(&a, [&] { ++frames; });
    now = 9.5; // not yet 10 after the last frame
    lookTwice();
    EXPECT_EQ(frames, 1);
    now = 10;
    EXPECT_TRUE(QTest::qWaitFor([&] { return frames == 2; }, kova::testing::kWaitMs));

    // A frame that took 15: the next waits 30 after its end.
    clock.request(&a, [&] {
        ++frames;
        now += 15;
    });
    now = 20;
    ASSERT_TRUE(QTest::qWaitFor([&] { return frames == 3; }, kova::testing::kWaitMs)); // ends at 35
    clock.request(&a, [&] { ++frames; });
    now = 64;
    lookTwice();
    EXPECT_EQ(frames, 3);
    now = 65;
    EXPECT_TRUE(QTest::qWaitFor([&] { return frames == 4; }, kova::testing::kWaitMs));

    clock.setTimeSource(nullptr);
    clock.setIntervalMs(interval);
}

namespace {

// Counts the paint events a widget receives.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

} // namespace

// A table growing by a row at a time, kept scrolled to its last row by the program: the
// scroll bar, the frozen column and the view's frame paint at the frames only. What the
// user does to the scroll bar (a wheel turn) scrolls and paints at once.
TEST_F(QuietClock, ScrollBarsFollowTheProgramAtFramesAndTheUserAtOnce) {
    kova::testing::ShownGrid s;
    showTable(s, 30);
    QScrollBar* bar = s.view->verticalScrollBar();
    PaintCounter barPaints, panePaints, framePaints;
    bar->installEventFilter(&barPaints);
    s.view->installEventFilter(&framePaints);
    QWidget* pane = s.view->cellViewport(5, 0); // the frozen column
    ASSERT_NE(pane, s.view->viewport());
    pane->installEventFilter(&panePaints);

    for (int n = 31; n <= 90; ++n) {
        s.grid.setRows(n);
        s.grid.setTextMatrix(n - 1, 0, QString::number(n));
        s.grid.select(n - 1, 2, n - 1, 2);
        s.grid.showCell(n - 1, 2);
        QApplication::processEvents();
    }
    EXPECT_EQ(barPaints.paints, 0);
    EXPECT_EQ(panePaints.paints, 0);
    EXPECT_EQ(framePaints.paints, 0);
    ASSERT_GT(s.grid.topRow(), 60);
    clock.flush();
    QApplication::processEvents();
    EXPECT_EQ(barPaints.paints, 1);
    EXPECT_EQ(panePaints.paints, 1);

    const int before = bar->value();
    const int topBefore = s.grid.topRow();
    QWheelEvent wheel(QPointF(5, 5), bar->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar, &wheel);
    QApplication::processEvents();
    EXPECT_LT(bar->value(), before);
    EXPECT_EQ(barPaints.paints, 2);
    EXPECT_LT(s.grid.topRow(), topBefore); // the grid follows the user
}
