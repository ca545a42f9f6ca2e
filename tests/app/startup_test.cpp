// Start-up before the main window: the version rule and caption, the own-file list, the
// single-instance guard and the two refusals, which write nothing.
#include "app/single_instance.h"
#include "app/startup.h"
#include "common/waits.h"
#include "frame_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTest>

using namespace kova;
using namespace kova::app;

namespace {

class StartUp : public kova::testing::FrameTest {
protected:
    // The settings file's lines, in order.
    QStringList iniLines() const {
        QFile f(util::settingsFilePath());
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
};

} // namespace

TEST(Version, RefusedBelowFour) {
    struct Case {
        const char* text;
        bool refused;
    };
    const Case cases[] = {{"3.51", true},  {"3.99", true},  {"4.00", false},
                          {"4.10", false}, {"6.00", false}, {"", true}};
    for (const Case& c : cases)
        EXPECT_EQ(systemVersionRefused(c.text), c.refused) << c.text;
}

// The caption spells the project's version "major.minor.revision" as title, " Ver.",
// major, ".", minor, " Rev.", revision.
TEST(Version, CaptionFromTheProjectVersion) {
    const QStringList parts = QString(KOVA_PROJECT_VERSION).split('.');
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(versionCaption(), "Kova Ver." + parts[0] + "." + parts[1] + " Rev." + parts[2]);
    const ProgramVersion v = programVersion();
    EXPECT_EQ(QString::number(v.minor), parts[1]);
}

// "Cleans", then name and type of each file in turn, with the paths the program uses:
// all three beside the settings file. A deleted section is back at the next start.
TEST_F(StartUp, OwnFileListKeysValuesAndOrder) {
    const QString folder = QDir(dir.path()).absolutePath();
    const QStringList expected = {
        "[Kova]",
        "Cleans=3",
        "Clean0Name=" + folder + "/Kova.ini",
        "Clean0Type=Setting",
        "Clean1Name=" + folder + "/Kova.inp",
        "Clean1Type=Blank",
        "Clean2Name=" + folder + "/Kova.log",
        "Clean2Type=Log",
    };
    writeOwnFileList();
    EXPECT_EQ(iniLines(), expected);

    // Another section stays; the list comes back after its section was deleted.
    util::fncUtilIniWrite("Option", "TableLog", "1");
    QStringList lines = iniLines();
    lines = lines.mid(expected.size());
    QFile f(util::settingsFilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write((lines.join('\n') + '\n').toUtf8());
    f.close();
    ASSERT_EQ(util::fncUtilIniGetString("Kova", "Cleans", "none"), "none");

    SingleInstance guard(
        "kova-test-own-files-" + QString::number(QCoreApplication::applicationPid()), dir.path());
    ASSERT_TRUE(fncMainStartUp(guard, "6.00"));
    EXPECT_EQ(iniLines().mid(2), expected);
    EXPECT_EQ(util::fncUtilIniGetString("Option", "TableLog", ""), "1");
}

// A second guard on the same key: "PrevInstance=True" with no icon and the title, the
// first is asked to come to the front, and no settings file is made. The version
// refusal writes nothing either.
TEST_F(StartUp, RefusalsWriteNothing) {
    QTemporaryDir run;
    const QString key = "kova-test-" + QString::number(QCoreApplication::applicationPid());
    SingleInstance first(key, run.path());
    int raised = 0;
    first.onRaiseRequest = [&] { ++raised; };
    ASSERT_TRUE(first.acquire());

    SingleInstance second(key, run.path());
    EXPECT_FALSE(fncMainStartUp(second, "6.00"));
    ASSERT_EQ(ports.messages.shown.size(), 1u);
    const platform::MessageRequest& box = ports.messages.shown[0];
    EXPECT_EQ(box.prompt, "PrevInstance=True");
    EXPECT_EQ(box.icon, platform::Icon::None);
    EXPECT_EQ(box.buttons, platform::Buttons::Ok);
    EXPECT_EQ(box.title, "Kova");
    // The request comes over a local socket.
    EXPECT_TRUE(QTest::qWaitFor([&] { return raised > 0; }, kova::testing::kWaitMs));
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(QFile::exists(util::settingsFilePath()));

    ports.messages.shown.clear();
    SingleInstance other(key + "-old-system", run.path());
    EXPECT_FALSE(fncMainStartUp(other, "3.51"));
    ASSERT_EQ(ports.messages.shown.size(), 1u);
    EXPECT_EQ(ports.messages.shown[0].prompt, "Use on Windows 95 or later.");
    EXPECT_EQ(ports.messages.shown[0].icon, platform::Icon::Information);
    EXPECT_EQ(ports.messages.shown[0].title, versionCaption());
    EXPECT_FALSE(QFile::exists(util::settingsFilePath()));
}

// A lock left by an instance that crashed (its process is gone) does not block the next
// start; neither does the socket file it left.
TEST(SingleInstanceGuard, StaleLockOfACrashedInstance) {
    QTemporaryDir run;
    SingleInstance guard("kova-stale", run.path());
    // The lock file's own layout: process id, application name, host name. A process id
    // above the system's limit belongs to no process.
    QFile lock(guard.lockPath());
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write("99999999\n" + QCoreApplication::applicationName().toUtf8() + "\n" +
               QSysInfo::machineHostName().toUtf8() + "\n");
    lock.close();
    QFile socket(guard.serverPath());
    ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
    socket.close();

    EXPECT_TRUE(guard.acquire());
    int raised = 0;
    guard.onRaiseRequest = [&] { ++raised; };
    SingleInstance second("kova-stale", run.path());
    EXPECT_FALSE(second.acquire());
    second.askRunningToRaise();
    // The request comes over a local socket.
    EXPECT_TRUE(QTest::qWaitFor([&] { return raised > 0; }, kova::testing::kWaitMs));
    EXPECT_EQ(raised, 1);
}

// The lock goes with the guard: the next start after a normal end runs.
TEST(SingleInstanceGuard, ReleasedAtTheEnd) {
    QTemporaryDir run;
    {
        SingleInstance a("kova-release", run.path());
        ASSERT_TRUE(a.acquire());
    }
    SingleInstance b("kova-release", run.path());
    EXPECT_TRUE(b.acquire());
}

// The command line runs through its hook; without one nothing happens.
TEST(CommandLineHook, RunsTheRegisteredHandler) {
    fncMdiCommandLine();
    int runs = 0;
    setCommandLineHandler([&] { ++runs; });
    fncMdiCommandLine();
    setCommandLineHandler({});
    fncMdiCommandLine();
    EXPECT_EQ(runs, 1);
}
