// The real Qt ports, offscreen: status panels and the event pump.
#include "common/waits.h"
#include "platform/gui/qt_ports.h"
#include "platform/job.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QMainWindow>
#include <QSoundEffect>
#include <QStatusBar>
#include <QTimer>
#include <gtest/gtest.h>
#include <thread>

using namespace kova::platform;

TEST(QtPorts, StatusPanelsShowAndReadBackTheirText) {
    QMainWindow w;
    StatusBarPanels panels(w.statusBar(), {"Calculation", "Status"});
    panels.setText("Status", "Pause");
    panels.setText("Unknown", "kept");
    EXPECT_EQ(panels.text("Status"), "Pause");
    EXPECT_EQ(panels.text("Unknown"), "kept");
    auto* label = w.statusBar()->findChild<QLabel*>("Status");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Pause");
}

TEST(QtPorts, PumpDeliversQueuedEvents) {
    QtPump pump;
    bool fired = false;
    QTimer::singleShot(0, [&] { fired = true; });
    const QDeadlineTimer patience(kova::testing::kWaitMs);
    while (!fired && !patience.hasExpired())
        pump.waitForEvents(20);
    EXPECT_TRUE(fired);
}

// During a run the pump hands events over at most once a frame (the clock is the test's):
// a posted event waits while the solver pumps within the frame, arrives with the first pump
// after it, and arrives at once when the run is paused.
TEST(QtPorts, PumpDuringARunProcessesEventsOncePerFrame) {
    int64_t now = 1000;
    QtPump pump([&now] { return now; });
    const int16_t saved = gJobState;
    gJobState = JobRunning;
    pump.pump(); // the run's first pump: processes, and starts the frame at 1000
    int delivered = 0;
    const auto post = [&] {
        QMetaObject::invokeMethod(qApp, [&] { ++delivered; }, Qt::QueuedConnection);
    };
    post();
    now = 1010;
    pump.pump();
    EXPECT_EQ(delivered, 0);
    now = 1016;
    pump.pump();
    EXPECT_EQ(delivered, 1);

    post();
    now = 1017;
    gJobState = JobPaused;
    pump.pump();
    EXPECT_EQ(delivered, 2);
    gJobState = saved;
}

// The paused solver waits here: each call must sleep until an event arrives and handle
// it, not return at once with nothing done (which would make the wait spin). A few calls
// (the platform may post events of its own first) reach an event posted from another
// thread, which may arrive before or while the pump waits.
TEST(QtPorts, WaitBlocksUntilTheNextEventArrives) {
    QtPump pump;
    bool fired = false;
    std::thread poster([&] {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { fired = true; },
                                  Qt::QueuedConnection);
    });
    for (int i = 0; i < 5 && !fired; ++i)
        pump.waitForEvents(10000);
    poster.join();
    EXPECT_TRUE(fired);
}

// A sound whose file is missing (or not named) plays nothing and says nothing: no sound
// effect is made and no window comes up.
TEST(QtPorts, MissingSoundFilePlaysNothingSilently) {
    const auto effects = [] { return qApp->findChildren<QSoundEffect*>().size(); };
    const auto visibleWindows = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += w->isVisible() ? 1 : 0;
        return n;
    };
    const qsizetype effectsBefore = effects();
    const int windowsBefore = visibleWindows();
    QtSound sound;
    sound.play("/nowhere/chimes.wav");
    sound.play("");
    QApplication::processEvents();
    EXPECT_EQ(effects(), effectsBefore);
    EXPECT_EQ(visibleWindows(), windowsBefore);
}
