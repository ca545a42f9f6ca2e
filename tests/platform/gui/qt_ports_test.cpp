// The real Qt ports, offscreen: status panels and the event pump.
#include "common/waits.h"
#include "platform/gui/qt_ports.h"
#include "platform/job.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QLabel>
#include <QMainWindow>
#include <QSoundEffect>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>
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

namespace {

// A mono 16-bit PCM wave of `ms` milliseconds of a quiet tone at 8 kHz.
QByteArray waveFile(int ms) {
    const quint32 samples = 8 * ms, data = samples * 2;
    QByteArray w;
    const auto u32 = [&w](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        w.append(b, 4);
    };
    const auto u16 = [&w](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        w.append(b, 2);
    };
    w += "RIFF";
    u32(36 + data);
    w += "WAVEfmt ";
    u32(16);
    u16(1);        // PCM
    u16(1);        // mono
    u32(8000);     // samples a second
    u32(16000);    // bytes a second
    u16(2);        // bytes a frame
    u16(16);       // bits a sample
    w += "data";
    u32(data);
    for (quint32 i = 0; i < samples; ++i)
        u16(quint16(qint16((i % 16 < 8) ? 500 : -500)));
    return w;
}

// Counts the messages that reach Qt's message handler while it lives.
class MessageCount {
public:
    MessageCount() {
        texts_.clear();
        previous_ = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { texts_ << text; });
    }
    ~MessageCount() { qInstallMessageHandler(previous_); }
    int count() const { return int(texts_.size()); }
    std::string texts() const { return texts_.join(" | ").toStdString(); }

private:
    static inline QStringList texts_;
    QtMessageHandler previous_;
};

} // namespace

// The convergence sound of a long run: the same file asked for at every step. Whether or
// not the system has an audio output (the probe says which; the real one asks the
// devices), the port holds at most one player for the file however often it is asked,
// and says at most one thing about it. The real probe runs too, whatever this machine has.
TEST(QtPorts, OneSoundAskedForAtEveryStepKeepsOnePlayerAndSaysAtMostOneThing) {
    QTemporaryDir dir;
    const QString wav = dir.filePath("chimes.wav");
    {
        QFile f(wav);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(waveFile(200));
    }
    struct Case {
        const char* name;
        std::function<bool()> probe;
        int maxPlayers;
    };
    const Case cases[] = {
        {"no audio output", [] { return false; }, 0},
        {"an audio output", [] { return true; }, 1},
        {"this machine's outputs", {}, 1},
    };
    // The multimedia backend's own start-up notes (once a process) come before.
    QMediaDevices::audioOutputs();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype effectsBefore = qApp->findChildren<QSoundEffect*>().size();
        MessageCount messages;
        {
            QtSound sound(c.probe);
            for (int i = 0; i < 10000; ++i) {
                sound.play(wav);
                if (i % 1000 == 0) QApplication::processEvents(); // the load and the play go on
                ASSERT_LE(sound.players(), c.maxPlayers) << "request " << i;
            }
            QApplication::processEvents();
            EXPECT_LE(sound.players(), c.maxPlayers);
            // A load still under way when its player goes would end after the test, in
            // the multimedia library's own thread.
            EXPECT_TRUE(QTest::qWaitFor([&] { return sound.loaded(); }, kova::testing::kWaitMs));
        }
        EXPECT_EQ(qApp->findChildren<QSoundEffect*>().size(), effectsBefore);
        EXPECT_LE(messages.count(), 1) << messages.texts();
    }
}
