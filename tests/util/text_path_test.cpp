// Text and path helpers: expected fields and paths worked out by hand from the scan rules.
#include "util/text_path.h"

#include "platform/internal_error.h"
#include "platform/scripted.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace kova::util;

namespace {

// Splits from a zero count by either rule and checks that the count handed back equals the list
// length, so every row also tests the count output.
QStringList split(const QString& text, const QString& delimiters, bool keepEmpty) {
    int32_t count = 0;
    QStringList parts;
    if (keepEmpty)
        fncUtilSplitKeepEmpty(text, delimiters, count, parts);
    else
        fncUtilSplit(text, delimiters, count, parts);
    EXPECT_EQ(count, parts.size());
    return parts;
}

} // namespace

// Each row splits one text both ways: keep holds every field including empty ones, drop the same
// fields without them. Quotes are no delimiters of their own: a blank inside a quoted stretch does
// not split, the quote marks stay in the field, and an unclosed quote runs to the end of the text.
TEST(Split, FieldsKeptAndDropped) {
    struct Row {
        const char* text;
        const char* delimiters;
        QStringList keep;
        QStringList drop;
    };
    // The rows "" and "a , b" show the two rules apart: an empty text is one empty field when kept
    // and none when dropped, and in "a , b" the blanks merge but each comma still closes a field,
    // giving a, "", "", b.
    const Row rows[] = {
        {"a  b", " ", {"a", "b"}, {"a", "b"}}, // a run of blanks separates like one
        {"a,,b", ",", {"a", "", "b"}, {"a", "b"}},
        {"", ",", {""}, {}},
        {"a,b,", ",", {"a", "b", ""}, {"a", "b"}},
        {"  a", " ", {"", "a"}, {"a"}}, // leading blanks are not skipped
        {"-b \"/my dir/x.inp\"", " ", {"-b", "\"/my dir/x.inp\""}, {"-b", "\"/my dir/x.inp\""}},
        {"ab\"c d\"e f", " ", {"ab\"c d\"e", "f"}, {"ab\"c d\"e", "f"}},
        {"x \"open rest", " ", {"x", "\"open rest"}, {"x", "\"open rest"}},
        {"1\t2\r3\t4", "\t\r", {"1", "2", "3", "4"}, {"1", "2", "3", "4"}},
        {"a\t\tb", "\t", {"a", "", "b"}, {"a", "b"}}, // only blanks are swallowed
        {"a , b", " ,", {"a", "", "", "b"}, {"a", "b"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(split(r.text, r.delimiters, true), r.keep);
        EXPECT_EQ(split(r.text, r.delimiters, false), r.drop);
    }
}

// A count of 1 keeps "first" and writes new fields from index 1 on, so "spare" is replaced by "x"
// and "y" follows; the count grows by the two fields to 3.
TEST(Split, AppendsAfterTheGivenCount) {
    int32_t count = 1;
    QStringList parts{"first", "spare"};
    fncUtilSplitKeepEmpty("x,y", ",", count, parts);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(parts, (QStringList{"first", "x", "y"}));
}

// 40000 pairs of "7" and a tab give 40000 sevens and one empty field after the last tab, 40001 in
// all.
TEST(Split, LargeTextIsSplitWhole) {
    // 40000 cells: more than a 16-bit count could hold.
    const QString text = QString("7\t").repeated(40000);
    const QStringList parts = split(text, "\t", true);
    ASSERT_EQ(parts.size(), 40001);
    EXPECT_EQ(parts[39999], "7");
    EXPECT_EQ(parts[40000], "");
}

// Empty arguments are dropped and one pair of enclosing quotes is removed. So "\"\"" becomes an
// empty argument that is kept, while a lone quote and the inner quote of a"b stay as they are. The
// second call must return the count it stores, and that count must match the list, whatever both
// held before.
TEST(CommandArgs, EnclosingQuotesStrippedEmptyDropped) {
    EXPECT_EQ(commandArgsFrom({"-h", "\"/my dir/x.inp\"", "", "a\"b", "\"", "\"\""}),
              (QStringList{"-h", "/my dir/x.inp", "a\"b", "\"", ""}));
    int16_t count = 99;
    QStringList args{"old"};
    EXPECT_EQ(fncUtilCommandArgs(count, args), count);
    EXPECT_EQ(count, args.size());
}

// The file name is the text after the last slash, empty for a trailing slash; a join puts exactly
// one slash between folder and name, so an empty folder gives "/x.ini".
TEST(Paths, FileNameAndJoin) {
    struct Row {
        const char* path;
        const char* name;
    };
    const Row names[] = {{"/dir/x.inp", "x.inp"}, {"x.inp", "x.inp"}, {"/dir/", ""}, {"", ""}};
    for (const Row& r : names)
        EXPECT_EQ(fncUtilFileName(r.path), r.name) << r.path;

    EXPECT_EQ(fncUtilPathJoin("/", "x.ini"), "/x.ini");
    EXPECT_EQ(fncUtilPathJoin("/dir", "x.ini"), "/dir/x.ini");
    EXPECT_EQ(fncUtilPathJoin("/dir/", "x.ini"), "/dir/x.ini");
    EXPECT_EQ(fncUtilPathJoin("", "x.ini"), "/x.ini");
}

TEST(Paths, ShortenedForCaptions) {
    const QString longName = QString(50, QChar('n')) + ".inp";
    struct Row {
        QString path;
        int16_t max;
        QString expected;
    };
    // The last two rows show the limit: "/abc/defgh" is 10 characters and stays, while
    // "/abc/defghi" is 11 and becomes "/.../defghi", also 11. The result can be as long as the
    // input or longer.
    const Row rows[] = {
        // 34 characters; tails "/App/Data/file.txt" (18) > 20 - 3, "/Data/file.txt" (14) fits.
        {"C:/Program Files/App/Data/file.txt", 20, "C:/.../Data/file.txt"},
        // 58 characters; "/My Documents/beam/test1.inp" (28) > 27, "/beam/test1.inp" fits.
        {"C:/Documents and Settings/user/My Documents/beam/test1.inp", 30, "C:/.../beam/test1.inp"},
        {longName, 40, "..." + longName}, // no separator at all
        {longName, 0, "..." + longName},  // 0 means 40
        {"/short/path.inp", 40, "/short/path.inp"},
        // No tail short enough: the last separator's tail, longer than the maximum.
        {"/a/" + longName, 20, "/.../" + longName},
        // One separator, at the start only: head "/", tail the whole path.
        {"/" + longName, 20, "/.../" + longName},
        // Exactly the maximum length: unchanged.
        {"/abc/defgh", 10, "/abc/defgh"},
        {"/abc/defghi", 10, "/.../defghi"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(fncUtilShortenPath(r.path, r.max), r.expected) << r.path.toStdString();
}

// The default sounds have no path without a media folder.
TEST(Paths, MediaFiles) {
    // A trailing slash on the folder is not doubled.
    EXPECT_EQ(mediaFilePath("/opt/kova/media", "ding.wav"), "/opt/kova/media/ding.wav");
    EXPECT_EQ(mediaFilePath("/opt/kova/media/", "ding.wav"), "/opt/kova/media/ding.wav");
    EXPECT_EQ(mediaFilePath("", "ding.wav"), "");
}

// Only spaces are removed, so in " \t x" the tab ends the run and stays.
TEST(Text, TrimLeadingBlanksOnly) {
    EXPECT_EQ(fncUtilTrimLeadingSpaces("   a b "), "a b ");
    EXPECT_EQ(fncUtilTrimLeadingSpaces(" \t x"), "\t x");
    EXPECT_EQ(fncUtilTrimLeadingSpaces("   "), "");
    EXPECT_EQ(fncUtilTrimLeadingSpaces(""), "");
}

// The colour is read as 0xBBGGRR, with red in the low byte. The part name must match in letter
// case: "red", "Alpha" and "" each throw InternalError with code 51.
TEST(ColorPart, ComponentsOfAnRgbValue) {
    const int32_t colour = 0x123456; // blue 0x12, green 0x34, red 0x56
    EXPECT_EQ(fncUtilColorPart(colour, "Red"), 0x56);
    EXPECT_EQ(fncUtilColorPart(colour, "Green"), 0x34);
    EXPECT_EQ(fncUtilColorPart(colour, "Blue"), 0x12);
    EXPECT_EQ(fncUtilColorPart(0xFFFFFF, "Blue"), 255);
    for (const char* bad : {"red", "Alpha", ""}) {
        try {
            fncUtilColorPart(colour, bad);
            ADD_FAILURE() << bad;
        } catch (const kova::platform::InternalError& e) {
            EXPECT_EQ(e.code(), 51);
        }
    }
}

// A zero wait still pumps exactly once and never waits; a 30 ms wait returns only after 30 ms and
// has pumped at least twice.
TEST(Wait, PumpsAtLeastOnceAndUntilTheTimeHasPassed) {
    kova::platform::ScopedPorts ports;
    fncUtilWait(0);
    EXPECT_EQ(ports.pump.pumps, 1);
    EXPECT_EQ(ports.pump.waits, 0);

    QElapsedTimer t;
    t.start();
    fncUtilWait(30);
    EXPECT_GE(t.elapsed(), 30);
    EXPECT_GE(ports.pump.pumps, 2);
}

// Both system look-ups find nothing here: the registry read gives an empty text and the ini read
// gives its default. The version text "6.00" reads as 6.0, which passes the 4.0 check.
TEST(SystemLookups, AnswerNotFoundAndAPassingVersion) {
    EXPECT_EQ(fncUtilRegGetString(0, "Software", "MediaPath"), "");
    EXPECT_EQ(fncUtilSystemIniString("boot", "shell", "dflt"), "dflt");
    // The start-up check asks for major + minor / 100 of at least 4.0.
    EXPECT_EQ(fncUtilWindowsVersion(), "6.00");
    EXPECT_GE(fncUtilWindowsVersion().toDouble(), 4.0);
}
