// The real Qt ports, offscreen: status panels and the event pump.
#include "common/answer_book.h"
#include "common/waits.h"
#include "common/wave_cases.h"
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
#include <gtest/gtest.h>
#include <thread>

using namespace kova::platform;
using kova::testing::waveFile;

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

namespace {

// The cases of one verdict, written to files in `dir`: their paths and reasons.
std::vector<std::pair<QString, QString>> writeWaveCases(const QTemporaryDir& dir, bool playable) {
    std::vector<std::pair<QString, QString>> files;
    int n = 0;
    for (const kova::testing::WaveCase& c : kova::testing::waveCases()) {
        ++n;
        if (QByteArray(c.reason).isEmpty() != playable) continue;
        const QString path = dir.filePath(QStringLiteral("case%1.wav").arg(n));
        if (!kova::testing::writeBytes(path, c.bytes)) return {};
        files.emplace_back(path, QString::fromLatin1(c.reason));
    }
    return files;
}

} // namespace

// A file the sound library could not play to its end (cut, empty, foreign, an unsupported
// format) never reaches it: no player is made, however often the file is asked for, and
// the fault is said once per file in an information box, whether or not the system has an
// audio output. The sound test only beeps (it says nothing) and leaves the saying to the
// first ordinary request.
TEST(QtPorts, UnplayableSoundFileGetsNoPlayerAndIsSaidOncePerFile) {
    QTemporaryDir dir;
    const auto files = writeWaveCases(dir, false);
    ASSERT_FALSE(files.empty());
    QStringList expected;
    for (const auto& [path, reason] : files)
        expected << QStringLiteral("Can't play %1: %2.").arg(path, reason);
    const std::pair<const char*, std::function<bool()>> probes[] = {
        {"no audio output", [] { return false; }},
        {"an audio output", [] { return true; }},
    };
    for (const auto& [name, probe] : probes) {
        SCOPED_TRACE(name);
        kova::testing::AnswerBook book;
        QtSound sound(probe);
        for (const auto& [path, reason] : files)
            sound.playOrBeep(path);
        EXPECT_TRUE(book.prompts.isEmpty()) << book.prompts.join(" | ").toStdString();
        for (int step = 0; step < 200; ++step)
            for (const auto& [path, reason] : files)
                sound.play(path);
        EXPECT_EQ(sound.players(), 0);
        EXPECT_EQ(book.prompts.join('\n').toStdString(), expected.join('\n').toStdString());
        for (const MessageRequest& box : book.shown) {
            EXPECT_EQ(box.icon, Icon::Information);
            EXPECT_EQ(box.buttons, Buttons::Ok);
        }
    }
}

// A run asks for its sound at every step: the file is judged once, not at every request,
// and judged again when it changes. A file mended after its fault was said is played
// without another word.
TEST(QtPorts, SoundFileIsJudgedOnceUntilItChanges) {
    QTemporaryDir dir;
    const QString wav = dir.filePath("start.wav");
    const QByteArray whole = waveFile(200);
    ASSERT_TRUE(kova::testing::writeBytes(wav, whole.left(30)));
    int checks = 0;
    kova::testing::AnswerBook book;
    QtSound sound([] { return true; }, [&checks](const QString& path) {
        ++checks;
        return checkWaveFile(path);
    });
    for (int step = 0; step < 1000; ++step)
        sound.play(wav);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(book.prompts.join('\n').toStdString(),
              QStringLiteral("Can't play %1: cut short.").arg(wav).toStdString());
    EXPECT_EQ(sound.players(), 0);

    ASSERT_TRUE(kova::testing::writeBytes(wav, whole));
    for (int step = 0; step < 1000; ++step)
        sound.play(wav);
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(sound.players(), 1);
    EXPECT_EQ(book.prompts.size(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return sound.loaded(); }, kova::testing::kWaitMs));
    EXPECT_EQ(sound.readyPlayers(), 1);
}

// What the check lets through, the sound library loads to its end: every playable layout
// of the cases becomes a player ready to play, and nothing is said.
TEST(QtPorts, EveryFileTheCheckPassesIsLoadedBySoundLibrary) {
    QTemporaryDir dir;
    const auto files = writeWaveCases(dir, true);
    ASSERT_FALSE(files.empty());
    kova::testing::AnswerBook book;
    QtSound sound([] { return true; });
    for (const auto& [path, reason] : files)
        sound.play(path);
    EXPECT_EQ(sound.players(), int(files.size()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return sound.loaded(); }, kova::testing::kWaitMs));
    EXPECT_EQ(sound.readyPlayers(), int(files.size()));
    EXPECT_TRUE(book.prompts.isEmpty()) << book.prompts.join(" | ").toStdString();
}
