// The way out of the program after unplayable sounds: a process running the program's
// sound port (tests/tools/sound_exit.cpp) asks for a playable sound and for cut, empty,
// foreign and unsupported ones at every step, then closes its last window; it must end,
// and say each fault once. With an audio output that opens (a private sound server with a
// null sink, where the machine has pulseaudio) and without one. A load that never ends
// (a file handed to the sound library unchecked) must not hold the way out either.
#include "common/waits.h"
#include "common/wave_builder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace kova::testing;

namespace {

// A sound server of the test's own, in a private home and runtime folder, whose only
// output is a null sink: the processes given its environment find an audio output that
// opens, and nothing is heard.
class NullSinkServer {
public:
    // False when pulseaudio is not installed or does not come up.
    bool start() {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (program.isEmpty() || !dir_.isValid()) return false;
        QDir(dir_.path()).mkpath(QStringLiteral("home"));
        QDir(dir_.path()).mkpath(QStringLiteral("run"));
        QFile::setPermissions(dir_.filePath(QStringLiteral("run")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ExeOwner);
        socket_ = dir_.filePath(QStringLiteral("run/native"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), dir_.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.filePath(QStringLiteral("run")));
        server_.setProcessEnvironment(env);
        server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server_.start(program, {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                                QStringLiteral("--exit-idle-time=-1"),
                                QStringLiteral("--use-pid-file=no"),
                                QStringLiteral("--load=module-null-sink"),
                                QStringLiteral("--load=module-native-protocol-unix socket=") +
                                    socket_});
        if (!server_.waitForStarted(kWaitMs)) return false;
        // The socket is there once the server listens on it.
        return QTest::qWaitFor(
                   [&] {
                       return QFileInfo::exists(socket_) ||
                              server_.state() == QProcess::NotRunning;
                   },
                   kWaitMs) &&
               server_.state() == QProcess::Running;
    }
    ~NullSinkServer() {
        if (server_.state() == QProcess::NotRunning) return;
        server_.terminate();
        if (!server_.waitForFinished(kWaitMs)) server_.kill();
        server_.waitForFinished(kWaitMs);
    }
    QString socket() const { return socket_; }

private:
    QTemporaryDir dir_;
    QProcess server_;
    QString socket_;
};

struct Outcome {
    bool ended = false; // the process ended (not killed) within the bound
    int exitCode = -1;
    QStringList boxes; // "ICON<TAB>PROMPT"
    QString players;   // "MADE<TAB>READY"
    QStringList steps; // "closing", "closed"
};

// Runs the helper with the given sound server socket (a missing one: no audio output).
Outcome runHelper(const QString& socket, const QStringList& arguments,
                  const QProcessEnvironment& extra = {}) {
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + socket);
    // A client finding no server must not start one of its own.
    const QString clientConfig = home.filePath(QStringLiteral("client.conf"));
    writeBytes(clientConfig, "autospawn = no\n");
    env.insert(QStringLiteral("PULSE_CLIENTCONFIG"), clientConfig);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(extra);
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral(KOVA_SOUND_EXIT_PATH), arguments);
    Outcome o;
    // A process that does not end would sleep for ever: the bound only stops the test.
    o.ended = p.waitForFinished(kWaitMs) && p.exitStatus() == QProcess::NormalExit;
    if (!o.ended) {
        p.kill();
        p.waitForFinished(kWaitMs);
    }
    o.exitCode = p.exitCode();
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
        const QStringList f = line.split('\t');
        if (f[0] == "box" && f.size() == 3) o.boxes << f[1] + "\t" + f[2];
        if (f[0] == "players" && f.size() == 3) o.players = f[1] + "\t" + f[2];
        if (f[0] == "closing" || f[0] == "closed") o.steps << f[0];
    }
    return o;
}

class SoundExit : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString good, noServer;
    QStringList files;    // the playable file first, then the unplayable ones
    QStringList expected; // the boxes of the unplayable ones, in that order

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        noServer = dir.filePath(QStringLiteral("no-server"));
        const QByteArray whole = waveFile(200);
        WaveFormat bits24;
        bits24.bits = 24;
        const QByteArray wave24 =
            riffWave(waveChunk("fmt ", fmtBody(bits24)) + waveChunk("data", toneData(800, bits24)));
        const std::tuple<const char*, QByteArray, const char*> cases[] = {
            {"ding.wav", whole, ""},
            {"start.wav", whole.left(30), "cut short"},
            {"bad.wav", "These are words, not a sound.\n", "not a WAVE file"},
            {"zero.wav", "", "empty file"},
            {"deep.wav", wave24, "unsupported format"},
        };
        for (const auto& [name, bytes, reason] : cases) {
            const QString path = dir.filePath(QLatin1String(name));
            ASSERT_TRUE(writeBytes(path, bytes));
            files << path;
            if (*reason)
                expected << QStringLiteral("Information\tCan't play %1: %2.")
                                .arg(path, QLatin1String(reason));
        }
        good = files.first();
    }

    void expectEndsAndSaysEachFaultOnce(const QString& socket, const QStringList& options,
                                        const QString& players) {
        const Outcome o = runHelper(socket, options + files);
        EXPECT_TRUE(o.ended) << "the process did not end after its last window closed";
        EXPECT_EQ(o.exitCode, 0);
        EXPECT_EQ(o.steps.join(' ').toStdString(), "closing closed");
        EXPECT_EQ(o.boxes.join('\n').toStdString(), expected.join('\n').toStdString());
        EXPECT_EQ(o.players.toStdString(), players.toStdString());
    }
};

} // namespace

TEST_F(SoundExit, EndsAfterUnplayableSoundsWithAnOutputThatOpens) {
    NullSinkServer server;
    if (!server.start()) GTEST_SKIP() << "pulseaudio is not installed or did not start";
    // One player, for the playable file, ready to play.
    expectEndsAndSaysEachFaultOnce(server.socket(), {}, "1\t1");
}

TEST_F(SoundExit, EndsAfterUnplayableSoundsWithoutAnOutput) {
    // No server at all: nothing is played, no player is made, the faults are still said.
    expectEndsAndSaysEachFaultOnce(noServer, {}, "0\t0");
    // The port told there is an output where none opens: the files still go to the sound
    // library's loader, which is where a load that never ends would hold the way out.
    expectEndsAndSaysEachFaultOnce(noServer, {"--output", "yes"}, "1\t1");
}

// A file that changes after its check can still reach the loader cut short; its load then
// never ends, and the way out must not wait for it. Here the check is left out, so the
// cut file becomes a player whose load stays pending beside the ready one.
TEST_F(SoundExit, LoadThatNeverEndsDoesNotHoldTheWayOut) {
    const QStringList arguments = {"--output", "yes", "--trust", "--ready", "1", good, files[1]};
    // The pending load's objects stay in the sound library's stopped loading thread; in a
    // sanitizer build the leak suppressions know them by their full stacks.
    QProcessEnvironment fullStacks;
    fullStacks.insert(QStringLiteral("LSAN_OPTIONS"), QStringLiteral("fast_unwind_on_malloc=0"));
    const Outcome o = runHelper(noServer, arguments, fullStacks);
    EXPECT_TRUE(o.ended) << "the process did not end after its last window closed";
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_EQ(o.steps.join(' ').toStdString(), "closing closed");
    EXPECT_EQ(o.players.toStdString(), "2\t1");
    EXPECT_TRUE(o.boxes.isEmpty()) << o.boxes.join('\n').toStdString();
}
