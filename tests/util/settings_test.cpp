// The settings store on files written by hand in a temporary folder: each expected value
// follows from the read's rule applied to the stored text.
#include "util/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace kova::util;

namespace {

class SettingsFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath("Kova.ini");
        setSettingsFolder(dir.path());
    }
    void TearDown() override { setSettingsFolder(QString()); }

    void put(const QByteArray& text) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    QByteArray contents() const {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

const QByteArray kOptions = "[Option]\n"
                            "Frac=1.9\n"
                            "Word=abc\n"
                            "Flag=True\n"
                            "Lower=true\n"
                            "One=1\n"
                            "MinusOne=-1\n"
                            "Big=40000\n"
                            "Empty=\n"
                            "Neg=-7\n"
                            "Half=2.5\n"
                            "HalfOdd=3.5\n"
                            "Huge=1e999\n"
                            "LongBig=3000000000\n"
                            "SingleBig=1e39\n"
                            "Tiny=1e-999\n";

} // namespace

// A file saved with a UTF-8 byte-order mark (as some editors do) reads its first section;
// a write keeps every key and leaves the mark out. A damaged file with the mark twice
// reads the same, so that the write, which leaves the marks out, does not bring a key
// into a section or take one out.
TEST_F(SettingsFile, ByteOrderMarksAreNoPartOfTheFirstSection) {
    for (const QByteArray marks :
         {QByteArray("\xEF\xBB\xBF"), QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF")}) {
        SCOPED_TRACE(marks.size() / 3);
        put(marks + "[Option]\nWord=abc\n");
        EXPECT_EQ(fncUtilIniGetString("Option", "Word", "default"), "abc");
        ASSERT_EQ(fncUtilIniWrite("Option", "Other", "x"), 1);
        EXPECT_EQ(fncUtilIniGetString("Option", "Word", "default"), "abc");
        EXPECT_EQ(fncUtilIniGetString("Option", "Other", "default"), "x");
        EXPECT_EQ(contents(), "[Option]\nWord=abc\nOther=x\n");
    }
}

TEST_F(SettingsFile, TypedReadsOfStoredTexts) {
    put(kOptions);
    // Defaults chosen so that none of them equals the expected result.
    struct Row {
        const char* key;
        const char* text;
        int16_t integer;
        int32_t longValue;
        double dbl;
        bool boolean;
    };
    const Row rows[] = {
        // Integer: leading digits, fraction cut; Long: rounded; Boolean: "-1"/"True" only.
        {"Frac", "1.9", 1, 2, 1.9, false},
        {"Word", "abc", 0, 0, 0, false},
        {"Flag", "True", 0, 0, 0, true},
        {"Lower", "true", 0, 0, 0, false},
        {"One", "1", 1, 1, 1, false},
        {"MinusOne", "-1", -1, -1, -1, true},
        {"Neg", "-7", -7, -7, -7, false},
        {"Empty", "", 0, 0, 0, false},     // present but empty: "" and 0, not the default
        {"Half", "2.5", 2, 2, 2.5, false}, // halves round to the even neighbour
        {"HalfOdd", "3.5", 3, 4, 3.5, false},
        {"Tiny", "1e-999", 1, 0, 0, false}, // below the smallest double: 0
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        EXPECT_EQ(fncUtilProfileGetString("Option", r.key, "dflt", file), r.text);
        EXPECT_EQ(fncUtilProfileGetInteger("Option", r.key, 99, file), r.integer);
        EXPECT_EQ(fncUtilProfileGetLong("Option", r.key, 99, file), r.longValue);
        EXPECT_EQ(fncUtilProfileGetDouble("Option", r.key, 99.5, file), r.dbl);
        EXPECT_EQ(fncUtilProfileGetSingle("Option", r.key, 99.5f, file), float(r.dbl));
        EXPECT_EQ(fncUtilProfileGetBoolean("Option", r.key, true, file) ? 1 : 0, r.boolean ? 1 : 0);
        const QVariant v = fncUtilProfileGetVariant("Option", r.key, 99, file);
        EXPECT_EQ(v.typeId(), QMetaType::QString);
        EXPECT_EQ(v.toString(), r.text);
    }
}

TEST_F(SettingsFile, NumbersOutOfRangeGiveTheDefault) {
    put(kOptions);
    // 40000 > 32767: default for the Integer read, the number for the Long read.
    EXPECT_EQ(fncUtilProfileGetInteger("Option", "Big", 25, file), 25);
    EXPECT_EQ(fncUtilProfileGetLong("Option", "Big", 25, file), 40000);
    // 3e9 > 2^31 - 1.
    EXPECT_EQ(fncUtilProfileGetLong("Option", "LongBig", 25, file), 25);
    EXPECT_EQ(fncUtilProfileGetDouble("Option", "LongBig", 25, file), 3e9);
    // 1e39 > largest float (about 3.4e38), still a double.
    EXPECT_EQ(fncUtilProfileGetSingle("Option", "SingleBig", 2.5f, file), 2.5f);
    EXPECT_EQ(fncUtilProfileGetDouble("Option", "SingleBig", 2.5, file), 1e39);
    // 1e999 is beyond every type.
    EXPECT_EQ(fncUtilProfileGetDouble("Option", "Huge", 2.5, file), 2.5);
    EXPECT_EQ(fncUtilProfileGetSingle("Option", "Huge", 2.5f, file), 2.5f);
    EXPECT_EQ(fncUtilProfileGetLong("Option", "Huge", 25, file), 25);
    EXPECT_EQ(fncUtilProfileGetInteger("Option", "Huge", 25, file), 1); // leading "1" only
}

TEST_F(SettingsFile, MissingFileSectionOrKeyGivesTheDefault) {
    const QString missingFile = dir.filePath("none.ini");
    put(kOptions);
    for (const QString& f : {missingFile, file}) {
        SCOPED_TRACE(f.toStdString());
        const QString section = f == file ? "Chart" : "Option"; // missing section / file
        EXPECT_EQ(fncUtilProfileGetString(section, "Frac", "d", f), "d");
        EXPECT_EQ(fncUtilProfileGetInteger(section, "Frac", -3, f), -3);
        EXPECT_EQ(fncUtilProfileGetLong(section, "Frac", 123456, f), 123456);
        EXPECT_EQ(fncUtilProfileGetSingle(section, "Frac", 0.15f, f), 0.15f);
        EXPECT_EQ(fncUtilProfileGetDouble(section, "Frac", 0.1, f), 0.1);
        EXPECT_TRUE(fncUtilProfileGetBoolean(section, "Frac", true, f));
        EXPECT_FALSE(fncUtilProfileGetBoolean(section, "Frac", false, f));
    }
    EXPECT_EQ(fncUtilProfileGetString("Option", "NoSuchKey", "d", file), "d");
    // A double default comes back through its 15-digit text: 1/3 loses its 16th digit.
    EXPECT_EQ(fncUtilProfileGetDouble("Option", "NoSuchKey", 1.0 / 3.0, file), 0.333333333333333);
    EXPECT_EQ(fncUtilProfileGetVariant("Option", "NoSuchKey", 1.5, file).toString(), "1.5");
    EXPECT_EQ(fncUtilProfileGetVariant("Option", "NoSuchKey", true, file).toString(), "True");
}

TEST_F(SettingsFile, NamesMatchInAnyLetterCase) {
    put("[RecentPath]\n0=/a/b.inp\n[frmGrid]\n3WindowState=2\n");
    EXPECT_EQ(fncUtilProfileGetString("RECENTPATH", "0", "", file), "/a/b.inp");
    EXPECT_EQ(fncUtilProfileGetInteger("FRMGRID", "3windowstate", 0, file), 2);
    // A write in other letters replaces the same key instead of adding one.
    EXPECT_EQ(fncUtilProfileWrite("frmgrid", "3WINDOWSTATE", "1", file), 1);
    EXPECT_EQ(fncUtilProfileGetInteger("frmGrid", "3WindowState", 0, file), 1);
    EXPECT_EQ(contents().count("WINDOWSTATE") + contents().count("WindowState"), 1);
}

TEST_F(SettingsFile, HandEditedLayoutIsRead) {
    put("; written by hand\r\n"
        "[ Option ]\r\n"
        "  Speed = 12 \r\n"
        "Name = \"  padded  \"\r\n"
        "NoEquals\r\n"
        "[Option]\r\n" // a second header of the same name is not looked at
        "Speed=99\r\n");
    EXPECT_EQ(fncUtilProfileGetInteger("Option", "Speed", 0, file), 12);
    EXPECT_EQ(fncUtilProfileGetString("Option", "Name", "", file), "  padded  ");
    EXPECT_EQ(fncUtilProfileGetString("Option", "NoEquals", "d", file), "d");
}

TEST_F(SettingsFile, LongValueComesBackWhole) {
    const QString path = "/" + QString(299, QChar('x')); // 300 characters
    ASSERT_EQ(fncUtilProfileWrite("RecentPath", "0", path, file), 1);
    EXPECT_EQ(fncUtilProfileGetString("RecentPath", "0", "", file), path);
}

TEST_F(SettingsFile, WritesCreateReplaceAndKeepTheRest) {
    EXPECT_EQ(fncUtilProfileWrite("Option", "A", "1", file), 1); // creates the file
    EXPECT_EQ(fncUtilProfileWrite("Chart", "Font", "8", file), 1);
    EXPECT_EQ(fncUtilProfileWrite("Option", "B", "2", file), 1);  // into the first section
    EXPECT_EQ(fncUtilProfileWrite("Option", "A", "3", file), 1);  // replaced in place
    EXPECT_EQ(fncUtilProfileWrite("Chart", "Font", "", file), 1); // empty value, key kept
    EXPECT_EQ(contents(), "[Option]\nA=3\nB=2\n[Chart]\nFont=\n");
    EXPECT_EQ(fncUtilProfileGetString("Chart", "Font", "d", file), "");
}

TEST_F(SettingsFile, WrittenTextsComeBackUnchanged) {
    const QString values[] = {"plain", "  lead and trail  ", "\"quoted\"", "\"", "a=b;c",
                              "[x]",   "Ünïcödé 日本",       "",           "\t"};
    int i = 0;
    for (const QString& v : values) {
        const QString key = QString("K%1").arg(i++);
        ASSERT_EQ(fncUtilProfileWrite("S", key, v, file), 1) << v.toStdString();
        EXPECT_EQ(fncUtilProfileGetString("S", key, "d", file), v) << v.toStdString();
    }
}

TEST_F(SettingsFile, RefusedWritesReturnZeroAndChangeNothing) {
    put("[S]\nK=1\n");
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } rows[] = {
        {"S", "K", "two\nlines"}, {"S", "K", "cr\r"}, {"S", "", "1"},    {"S", "  ", "1"},
        {"S", "a=b", "1"},        {"S]x", "K", "1"},  {"S\n", "K", "1"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(fncUtilProfileWrite(r.section, r.key, r.value, file), 0);
    EXPECT_EQ(contents(), "[S]\nK=1\n");
    // A file in a folder that does not exist cannot be written.
    EXPECT_EQ(fncUtilProfileWrite("S", "K", "1", dir.filePath("no/such/x.ini")), 0);
}

TEST_F(SettingsFile, EveryReadSeesTheFileAsItIsNow) {
    EXPECT_EQ(fncUtilIniGetString("Option", "K", "d"), "d"); // no file yet
    EXPECT_EQ(fncUtilIniWrite("Option", "K", "5"), 1);
    EXPECT_EQ(fncUtilIniGetLong("Option", "K", 0), 5);
    put("[Option]\nK=7\n"); // changed behind the store's back
    EXPECT_EQ(fncUtilIniGetInteger("Option", "K", 0), 7);
    EXPECT_EQ(fncUtilIniGetDouble("Option", "K", 0), 7.0);
    EXPECT_EQ(fncUtilIniGetSingle("Option", "K", 0), 7.0f);
    EXPECT_FALSE(fncUtilIniGetBoolean("Option", "K", true));
    EXPECT_EQ(fncUtilIniGetVariant("Option", "K", 0).toString(), "7");
    QFile::remove(file);
    EXPECT_EQ(fncUtilIniGetString("Option", "K", "gone"), "gone");
}

TEST_F(SettingsFile, FileLivesInTheChosenFolderElseBesideTheProgram) {
    EXPECT_EQ(settingsFilePath(), QDir(dir.path()).filePath("Kova.ini"));
    setSettingsFolder(QString());
    // The test program's own folder is writable, so the file sits beside the program.
    EXPECT_EQ(settingsFilePath(), QCoreApplication::applicationDirPath() + "/Kova.ini");
}

// A program whose folder the user cannot write (an installed one): the settings live in
// the user's own folder, and that file starts as a copy of the program folder's file when
// it exists and can be read (a read-only one too, and the copy takes writes); a user's
// file once there is never replaced. A writable program folder keeps the file beside it.
TEST(SettingsBesideAnInstalledProgram, TheUsersFileStartsAsACopyOfTheProgramsFile) {
    const QByteArray programText = "[Option]\nK=program\n";
    const QByteArray userText = "[Option]\nK=user\n";
    struct Case {
        const char* what;
        bool programWritable;
        bool programFile;     // a "Kova.ini" beside the program
        bool programReadable; // ... that the user can read
        bool userFile;        // a "Kova.ini" of the user's before the first look-up
        const char* read;     // what "K" reads as, "(default)" when missing
        bool besideProgram;   // the file is the program folder's
    };
    const Case cases[] = {
        {"writable program folder", true, true, true, false, "program", true},
        {"copied", false, true, true, false, "program", false},
        {"the user's file is kept", false, true, true, true, "user", false},
        {"no file beside the program", false, false, false, false, "(default)", false},
        {"an unreadable file beside the program", false, true, false, false, "(default)", false},
    };
    const bool super = geteuid() == 0;
    const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                      QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                      QFile::ExeOther;
    const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto enter = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        QFile::setPermissions(root.path(), open); // an ordinary user may make folders here
        const QString program = root.filePath("program");
        const QString user = root.filePath("home/config"); // made by the look-up
        ASSERT_TRUE(QDir().mkpath(program));
        const QString programIni = program + "/Kova.ini";
        const QString userIni = user + "/Kova.ini";
        if (c.programFile) {
            QFile f(programIni);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(programText);
            f.close();
            // Read-only even where readable: the copy must still take writes.
            QFile::setPermissions(programIni, c.programReadable ? readOnly : QFile::Permissions());
        }
        if (c.userFile) {
            ASSERT_TRUE(QDir().mkpath(user));
            QFile f(userIni);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(userText);
        }
        QFile::setPermissions(program, c.programWritable ? open : readOnly | enter);

        // The superuser writes and reads anything: the look-up runs as an ordinary user,
        // real and effective (a writability test asks for the real user's rights).
        if (super) ASSERT_EQ(setresuid(65534, 65534, 0), 0);
        const QString path = settingsFileFor(program, user);
        const QString read = fncUtilProfileGetString("Option", "K", "(default)", path);
        const bool written = !c.programWritable && !c.userFile &&
                             fncUtilProfileWrite("Option", "K", "changed", path) == 1;
        if (super) ASSERT_EQ(setresuid(0, 0, 0), 0);

        EXPECT_EQ(path.toStdString(), (c.besideProgram ? programIni : userIni).toStdString());
        EXPECT_EQ(read.toStdString(), c.read);
        if (c.besideProgram) EXPECT_FALSE(QFileInfo::exists(userIni));
        if (!c.programWritable && !c.userFile) {
            // The user's file takes writes; the program's file stays as it was.
            EXPECT_TRUE(written);
            EXPECT_EQ(fncUtilProfileGetString("Option", "K", "", userIni).toStdString(), "changed");
        }
        if (c.programFile) {
            QFile::setPermissions(programIni, readOnly);
            QFile f(programIni);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), programText);
        }
        QFile::setPermissions(program, open); // so that the folder can be removed
    }
}

TEST(FormatSingle, ShortestTextThatReadsBack) {
    struct Row {
        float x;
        const char* text;
    };
    const Row rows[] = {{0.15f, "0.15"},          {0.7f, "0.7"},
                        {1920.0f, "1920"},        {-2.5f, "-2.5"},
                        {1e-7f, "1E-07"},         {0.0f, "0"},
                        {1.0f / 3, "0.33333334"}, {3.4028235e38f, "3.4028235E+38"}};
    for (const Row& r : rows)
        EXPECT_EQ(formatSingle(r.x).toStdString(), r.text) << r.x;
}
