// The own-file list and the clean sequence in a temporary settings folder, with a
// scripted message port, a recording wait and a recording end of the program.
#include "dialogs/clean.h"

#include "app/startup.h"
#include "frame/document.h"
#include "platform/scripted.h"
#include "util/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace kova;
using namespace kova::dialogs;

namespace {

void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

class Clean : public ::testing::Test {
protected:
    QTemporaryDir dir;   // the settings folder
    QTemporaryDir other; // a folder the program has nothing to do with
    platform::ScopedPorts ports;
    QStringList events; // what the sequence did, in order
    int ends = 0;
    CleanHooks hooks;

    void SetUp() override {
        util::setSettingsFolder(dir.path());
        hooks.removeRow = [this](int row) { events << QString("remove %1").arg(row); };
        hooks.wait = [this](int ms) { events << QString("wait %1").arg(ms); };
        hooks.endProgram = [this] {
            events << "end";
            ++ends;
        };
    }
    void TearDown() override { util::setSettingsFolder(QString()); }
    QString settings() const { return dir.filePath("Kova.ini"); }
};

} // namespace

TEST_F(Clean, OwnFileListWrittenAtStartAndReadBack) {
    EXPECT_TRUE(readCleanList(settings()).isEmpty()); // "Cleans" missing
    app::writeOwnFileList();
    const QList<CleanRow> rows = readCleanList(settings());
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].path, dir.filePath("Kova.ini"));
    EXPECT_EQ(rows[0].type, "Setting");
    EXPECT_EQ(rows[1].path, dir.filePath("Kova.inp"));
    EXPECT_EQ(rows[1].type, "Blank");
    EXPECT_EQ(rows[2].path, dir.filePath("Kova.log"));
    EXPECT_EQ(rows[2].type, "Log");
    for (const CleanRow& r : rows)
        EXPECT_TRUE(isOwnFile(r.path)) << r.path.toStdString();
    EXPECT_TRUE(isOwnFile(dir.path() + "/./sub/../Kova.log")); // the same file, spelt longer
    EXPECT_FALSE(isOwnFile(other.filePath("Kova.ini")));
    EXPECT_FALSE(isOwnFile(""));

    util::fncUtilIniWrite("Kova", "Cleans", "0");
    EXPECT_TRUE(readCleanList(settings()).isEmpty());
    util::fncUtilIniWrite("Kova", "Cleans", "-2");
    EXPECT_TRUE(readCleanList(settings()).isEmpty());
}

TEST_F(Clean, YesDeletesOnlyTheOwnFilesThenEnds) {
    app::writeOwnFileList();
    touch(dir.filePath("Kova.inp"));          // the log is missing
    const QString stranger = other.filePath("notes.txt");
    touch(stranger);
    util::fncUtilIniWrite("Kova", "Cleans", "4"); // a fourth row added by hand
    util::fncUtilIniWrite("Kova", "Clean3Name", stranger);
    util::fncUtilIniWrite("Kova", "Clean3Type", "Setting");

    QList<CleanRow> rows = readCleanList(settings());
    ASSERT_EQ(rows.size(), 4);
    EXPECT_FALSE(fileExistsAt(rows[2].path)); // drawn grey
    ports.messages.answers = {platform::Answer::Yes};
    EXPECT_TRUE(runCleanSequence(rows, hooks));

    ASSERT_EQ(ports.messages.shown.size(), 1u);
    const platform::MessageRequest& q = ports.messages.shown[0];
    EXPECT_EQ(q.prompt, "Are you sure ?");
    EXPECT_EQ(q.buttons, platform::Buttons::YesNo);
    EXPECT_EQ(q.icon, platform::Icon::Question);
    EXPECT_EQ(q.defaultButton, 1); // No
    EXPECT_EQ(events, (QStringList{"remove 3", "wait 200", "remove 2", "wait 200", "remove 1",
                                   "wait 200", "remove 0", "wait 200", "end"}));
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(settings()));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("Kova.inp")));
    EXPECT_TRUE(QFileInfo::exists(stranger));
}

TEST_F(Clean, NoChangesNothing) {
    app::writeOwnFileList();
    QList<CleanRow> rows = readCleanList(settings());
    const QByteArray before = [&] {
        QFile f(settings());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ports.messages.answers = {platform::Answer::No};
    EXPECT_FALSE(runCleanSequence(rows, hooks));
    EXPECT_EQ(rows.size(), 3);
    EXPECT_TRUE(events.isEmpty());
    QFile f(settings());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(Clean, LinksGoAsLinksFoldersStay) {
    // The blank template is a link to a file elsewhere, the log a folder.
    app::writeOwnFileList();
    const QString target = other.filePath("precious.inp");
    touch(target);
    ASSERT_TRUE(QFile::link(target, dir.filePath("Kova.inp")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("Kova.log"));
    touch(dir.filePath("Kova.log/inside.txt"));

    QList<CleanRow> rows = readCleanList(settings());
    ports.messages.answers = {platform::Answer::Yes};
    EXPECT_TRUE(runCleanSequence(rows, hooks));

    EXPECT_FALSE(QFileInfo(dir.filePath("Kova.inp")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("Kova.log/inside.txt")));
    EXPECT_FALSE(QFileInfo::exists(settings()));
    // A folder is no file: its row is passed over, and the list still empties.
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_FALSE(fileExistsAt(dir.filePath("Kova.log")));
    EXPECT_EQ(ports.messages.prompts(), QStringList{"Are you sure ?"});
}

TEST_F(Clean, FilesThatStayAreNamedInOneBoxBeforeTheEnd) {
    app::writeOwnFileList();
    touch(dir.filePath("Kova.inp"));
    touch(dir.filePath("Kova.log"));
    // Every own file refuses to go (as one in use or on a read-only disk would).
    hooks.deleteFile = [this](const QString& path, QString* reason) {
        events << "delete " + QFileInfo(path).fileName();
        *reason = "Permission denied";
        return false;
    };
    QList<CleanRow> rows = readCleanList(settings());
    ports.messages.answers = {platform::Answer::Yes};
    EXPECT_TRUE(runCleanSequence(rows, hooks));
    ASSERT_EQ(ports.messages.shown.size(), 2u);
    const platform::MessageRequest& box = ports.messages.shown[1];
    EXPECT_EQ(box.prompt, "Can't delete " + dir.filePath("Kova.log") + " (Permission denied).\r" +
                              "Can't delete " + dir.filePath("Kova.inp") + " (Permission denied).\r" +
                              "Can't delete " + dir.filePath("Kova.ini") + " (Permission denied).");
    EXPECT_EQ(box.icon, platform::Icon::Information);
    EXPECT_EQ(events, (QStringList{"delete Kova.log", "remove 2", "wait 200", "delete Kova.inp",
                                   "remove 1", "wait 200", "delete Kova.ini", "remove 0",
                                   "wait 200", "end"}));
}

TEST(EndProgramAtOnce, RemovesThePrivateTemporaryFolderAndLeaves) {
    QTemporaryDir dir;
    const QString note = dir.filePath("temp-path.txt");
    // In a child process: make the temporary folder, note where it is, end at once. An
    // exit handler or destructor that ran would print "unload".
    EXPECT_EXIT(
        {
            std::atexit([] { fputs("unload", stderr); });
            QFile f(note);
            if (!f.open(QIODevice::WriteOnly)) std::abort();
            f.write(app::gTempDir().toUtf8());
            f.close();
            endProgramAtOnce();
            std::abort();
        },
        ::testing::ExitedWithCode(0), "^$");
    QFile f(note);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString temp = QString::fromUtf8(f.readAll());
    EXPECT_FALSE(temp.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(temp));
}
