// The real Qt ports, offscreen: status panels and the event pump.
#include "platform/gui/qt_ports.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QSoundEffect>
#include <QStatusBar>
#include <QTimer>
#include <gtest/gtest.h>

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
    for (int i = 0; i < 100 && !fired; ++i)
        pump.waitForEvents(20);
    EXPECT_TRUE(fired);
}

// The paused solver waits here: each call must sleep until an event arrives and handle
// it, not return at once with nothing done (which would make the wait spin). A few calls
// (the platform may post events of its own first) reach an event 30 ms away.
TEST(QtPorts, WaitBlocksUntilTheNextEventArrives) {
    QtPump pump;
    bool fired = false;
    QTimer::singleShot(30, [&] { fired = true; });
    for (int i = 0; i < 5 && !fired; ++i)
        pump.waitForEvents(10000);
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
