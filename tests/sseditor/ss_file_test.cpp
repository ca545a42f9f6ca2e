// The stress-strain file as the editor reads and writes it: the separator from the first
// line, the lines and values it keeps, refused and failed reads that change nothing, the
// exact bytes written, the file law reading back what the editor wrote, and a write that
// fails leaving the old file alone.
#include "ss_fixture.h"

#include "sseditor/ss_file.h"
#include "util/text_path.h"

#include <unistd.h>

using namespace kova;
using namespace kova::sseditor;
using kova::testing::SSEditorTest;

namespace {

QStringList pointsOf(const QByteArray& bytes) {
    const auto points = parseStressStrainText(bytes);
    if (!points) return {QStringLiteral("(unknown type)")};
    QStringList out;
    for (const SSPoint& p : *points)
        out << p.stress + QLatin1Char('|') + p.strain;
    return out;
}

} // namespace

// Each case's bytes go through the same parse, so the separator found on the first line (tab, then
// a single blank, then comma) is what every later line is split by, including lines that hold
// another separator.
TEST(SSFileText, TheFirstLineDecidesHowEveryLineIsSplit) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList expected; // "stress|strain" per point
    } cases[] = {
        {"comma", "1.5,0.002\r\n2,3\r\n", {"1.5|0.002", "2|3"}},
        {"one blank", "1.5 0.002\r\n2 3\r\n", {"1.5|0.002", "2|3"}},
        {"tab", "1.5\t0.002\r\n2\t3\r\n", {"1.5|0.002", "2|3"}},
        {"semicolon", "1.5;0.002\r\n", {"(unknown type)"}},
        {"a single number first", "1.5\r\n2\t3\r\n", {"(unknown type)"}},
        {"an empty first line", "\r\n1\t2\r\n", {"(unknown type)"}},
        {"tab and comma: tab decides", "1.5\t0.002,7\r\n3,4\t5\r\n", {"1.5|0.002,7", "3,4|5"}},
        {"three values: the third dropped", "100\t0.002\t7\r\n", {"100|0.002"}},
        {"a single value leaves the strain empty", "1\t2\r\n5\r\n", {"1|2", "5|"}},
        {"a header line is a point", "Stress\tStrain\r\n1\t2\r\n", {"Stress|Strain", "1|2"}},
        {"byte-order mark", "\xEF\xBB\xBF" "1\t2\r\n", {"1|2"}},
        {"runs of blanks with CR LF", "  1.5   0.002\r\n 2  3 \r\n", {"1.5|0.002", "2|3"}},
        {"LF only", "1\t2\n3\t4\n", {"1|2", "3|4"}},
        {"CR only", "1\t2\r3\t4\r", {"1|2", "3|4"}},
        {"no final line end", "1,2\r\n3,4", {"1|2", "3|4"}},
        {"empty and blank lines give no point", "1\t2\r\n\r\n   \r\n\t\r\n3\t4\r\n\r\n", {"1|2", "3|4"}},
        {"comma file keeps an empty value", "1,,2\r\n", {"1|"}},
    };
    // The case name follows each failed comparison, so a failure report shows which of the
    // seventeen inputs broke.
    for (const Case& c : cases)
        EXPECT_EQ(pointsOf(c.bytes), c.expected) << c.name;
}

// A cell that parses as a number is written with its own text, even "1E-03" or a leading blank;
// anything else, including "1,5" and "inf", becomes "0", and a trailing tab or CR LF is dropped.
TEST(SSFileText, CellsAreWrittenAsTheyStandWhenTheyAreNumbers) {
    struct Case {
        const char* cell;
        const char* written;
    } cases[] = {
        {"1E-03", "1E-03"}, {"-0.0035", "-0.0035"}, {"20", "20"}, {" 1.5", " 1.5"},
        {"", "0"},          {"abc", "0"},           {"1-2", "0"}, {"1,5", "0"},
        {"inf", "0"},       {"1.5\t", "1.5"},       {"2\r\n", "2"},
    };
    // Cells are built with fromLatin1 because every case here is plain ASCII.
    for (const Case& c : cases)
        EXPECT_EQ(fileValueText(QString::fromLatin1(c.cell)), QString::fromLatin1(c.written))
            << c.cell;
}

// The fixture answers the open dialog with the file, so load reads it with no box shown.
TEST_F(SSEditorTest, AReadFileFillsTheTableAndNamesTheWindow) {
    const QString file = put("curve.ss", "0,0\r\n20,0.002\r\n20,0.0035\r\n");
    SSEditor e;
    open(e, file);
    // On failure the prompts are joined into one message, so the stray box's text appears in the
    // report.
    EXPECT_TRUE(ports.messages.prompts().isEmpty()) << ports.messages.prompts().join("; ").toStdString();
    EXPECT_EQ(rowsOf(e), QStringList({"0 0", "20 0.002", "20 0.0035"}));
    // Column 0 holds running numbers, so the third data row, row 5, reads "3" however the file
    // numbered it.
    EXPECT_EQ(e.VSFlexGrid1.textMatrix(5, 0), "3"); // renumbered
    // The caption carries the path as fncUtilShortenPath shortens it to 30, so it is built the
    // same way here.
    EXPECT_EQ(e.caption, "Stress-Strain File - " + util::fncUtilShortenPath(file, 30));
    EXPECT_EQ(e.m_FileName, file);
    EXPECT_TRUE(e.m_Saved);
    // The open dialog as asked for.
    ASSERT_EQ(ports.files.opened.size(), 1u);
    const platform::FileDialogRequest& r = ports.files.opened[0];
    EXPECT_EQ(r.title, "Stress-Strain File - Open");
    EXPECT_EQ(r.initialName, "*.ss");
    EXPECT_EQ(r.defaultSuffix, "ss");
    EXPECT_EQ(r.filters, QStringList({"Input Files (*.ss)", "All Files (*.*)"}));
    EXPECT_EQ(r.filterIndex, 1);
}

// Each refused read must leave an unsaved edit, the caption, the file name and the saved flag
// exactly as they were before the read.
TEST_F(SSEditorTest, ARefusedReadChangesNothing) {
    const QString good = put("good.ss", "1\t0.001\r\n2\t0.002\r\n");
    const QString folder = path("folder.ss");
    QDir().mkpath(folder);
    const QString fifo = path("pipe.ss");
    // A named pipe with owner-only rights stands in the folder, and reading it must be refused
    // like a missing file.
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    struct Case {
        const char* name;
        QString file;
        QString message;
    } cases[] = {
        {"semicolon", put("semi.ss", "1.5;0.002\r\n"), kUnknownFileType},
        {"empty file", put("empty.ss", ""), kUnknownFileType},
        {"missing", path("missing.ss"), "Can't open " + path("missing.ss")},
        {"folder", folder, "Can't open " + folder},
        {"fifo", fifo, "Can't open " + fifo},
        {"hidden", put(".hidden.ss", "1\t2\r\n"), "Can't open " + path(".hidden.ss")},
    };
    SSEditor e;
    open(e, good);
    // Row 3 is the first data row, so this overwrites the first stress and marks the table
    // unsaved.
    e.VSFlexGrid1.setTextMatrix(3, 1, "5"); // an edit not yet saved
    e.m_Saved = false;
    // Rows and caption are taken after the edit, so each case compares against the edited, unsaved
    // state.
    const QStringList rows = rowsOf(e);
    const QString caption = e.caption;
    for (const Case& c : cases) {
        // Clearing the shown boxes makes prompts hold only the message of this case's read.
        ports.messages.shown.clear();
        EXPECT_FALSE(e.fncSSEditFileRead(c.file)) << c.name;
        EXPECT_EQ(ports.messages.prompts(), QStringList({c.message})) << c.name;
        // Every refusal is an information box, not a warning or an error.
        EXPECT_EQ(ports.messages.shown.at(0).icon, platform::Icon::Information) << c.name;
        EXPECT_EQ(rowsOf(e), rows) << c.name;
        EXPECT_EQ(e.caption, caption) << c.name;
        EXPECT_EQ(e.m_FileName, good) << c.name;
        EXPECT_FALSE(e.m_Saved) << c.name;
    }
    // A busy depth of 0 after all six refusals shows each read that raised the busy state also
    // lowered it.
    EXPECT_EQ(ports.busy.depth, 0);
}

// With the dialog cancelled, load asks for a new file and keeps ten zero rows, which a write turns
// into ten "0\t0" lines.
TEST_F(SSEditorTest, ANewTableIsSavedAsTenZeroLines) {
    SSEditor e;
    open(e);
    EXPECT_EQ(ports.messages.prompts(), QStringList({"Create a Stress-Strain file."}));
    EXPECT_EQ(e.caption, "Stress-Strain File - (New File)");
    const QString file = path("new.ss");
    EXPECT_TRUE(e.fncSSEditFileWrite(file));
    QByteArray ten;
    // Each zero row is written as stress, a tab, strain and CR LF.
    for (int i = 0; i < 10; ++i)
        ten += "0\t0\r\n";
    EXPECT_EQ(bytesOf(file), ten);
    // lawPoints reads the written file back with the model's reader, so editor output and file law
    // are checked to agree.
    EXPECT_EQ(lawPoints(file), QStringList(10, "0 0"));
    EXPECT_EQ(e.caption, "Stress-Strain File - " + util::fncUtilShortenPath(file, 30));
    EXPECT_EQ(e.m_FileName, file);
    EXPECT_TRUE(e.m_Saved);
}

// Sorting is switched off so the pasted row stays first, and the selection is the stress cell of
// the first data row.
TEST_F(SSEditorTest, APastedExponentReachesTheFileAsPasted) {
    SSEditor e;
    open(e);
    e.setSortByStrain(false);
    e.VSFlexGrid1.select(3, 1, 3, 1);
    ports.clipboard.contents = "30\t1E-03";
    // Menu index 2 pastes, and the tab in the clipboard text carries "1E-03" into the strain cell.
    e.mnuEditEdit_Click(2);
    const QString file = path("exp.ss");
    ASSERT_TRUE(e.fncSSEditFileWrite(file));
    // The file keeps the pasted text "1E-03", while the law reads it as the number 0.001.
    EXPECT_TRUE(bytesOf(file).startsWith("30\t1E-03\r\n0\t0\r\n"));
    EXPECT_EQ(lawPoints(file).first(), "30 0.001");
}

TEST_F(SSEditorTest, ACommaFileComesBackTabSeparatedSortedWhenTicked) {
    const QByteArray comma = "20,0.002\r\nx,0.001\r\n0,0\r\n";
    for (const bool sorted : {false, true}) {
        // The sort setting is written before the editor is created, so load picks it up.
        util::fncUtilIniWrite(kSSSection, "SortByStrain", sorted ? "1" : "0");
        const QString file = put(sorted ? "sorted.ss" : "kept.ss", comma);
        SSEditor e;
        open(e, file);
        ASSERT_TRUE(e.fncSSEditFileWrite(file));
        // "x" is no number: the first drawing made it "0".
        const QByteArray expected = sorted ? "0\t0\r\n0\t0.001\r\n20\t0.002\r\n"
                                           : "20\t0.002\r\n0\t0.001\r\n0\t0\r\n";
        // With sorting on, the three rows leave ordered by strain 0, 0.001, 0.002; off, they keep
        // the file's order, and in both cases they are tab separated.
        EXPECT_EQ(bytesOf(file), expected) << sorted;
        EXPECT_EQ(lawPoints(file), sorted ? QStringList({"0 0", "0 0.001", "20 0.002"})
                                          : QStringList({"20 0.002", "0 0.001", "0 0"}))
            << sorted;
        // Both the editor and the chart windows are unloaded, so the second pass starts from a
        // fresh chart.
        e.unload();
        charts::gChartForms.unloadAll();
    }
}

// The target already holds one line, and the write is made to fail without touching it.
TEST_F(SSEditorTest, AFailedWriteLeavesTheOldFileAndTheEditorAsTheyWere) {
    const QString target = put("locked.ss", "7\t0.007\r\n");
    SSEditor e;
    open(e);
    e.VSFlexGrid1.setTextMatrix(3, 1, "5");
    e.m_Saved = false;
    const QString caption = e.caption;

    // The superuser writes anywhere: the write runs as an ordinary user, who may not
    // enter the private test folder.
    const bool super = geteuid() == 0;
    // Under root, the effective user switches to 65534; otherwise the test folder loses its write
    // right.
    if (super) ASSERT_EQ(seteuid(65534), 0);
    else QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const bool written = e.fncSSEditFileWrite(target);
    // Rights are restored at once, before any ASSERT can return early, so the temporary folder can
    // still be removed.
    if (super) ASSERT_EQ(seteuid(0), 0);
    else QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EXPECT_FALSE(written);
    // The cancelled open's prompt comes first, so the write's message is the second.
    ASSERT_EQ(ports.messages.prompts().size(), 2); // "Create a Stress-Strain file." first
    const QString message = ports.messages.prompts().at(1);
    // Only the frame of the message is checked, because the reason in parentheses comes from the
    // system.
    EXPECT_TRUE(message.startsWith("Can't write " + target + " (")) << message.toStdString();
    EXPECT_TRUE(message.endsWith(").")) << message.toStdString();
    // The old bytes are still there, so a failed write did not truncate the target.
    EXPECT_EQ(bytesOf(target), QByteArray("7\t0.007\r\n"));
    EXPECT_EQ(e.caption, caption);
    // The file name stays empty and the table unsaved, as they were before the write.
    EXPECT_TRUE(e.m_FileName.isEmpty());
    EXPECT_FALSE(e.m_Saved);
    EXPECT_EQ(ports.busy.depth, 0);
}

// 32768 LF-only lines with sorting off must all arrive, and the last row's number is 32768.
TEST_F(SSEditorTest, AFileOfManyPointsLoadsWhole) {
    QByteArray bytes;
    for (int i = 0; i < 32768; ++i)
        bytes += QByteArray::number(i) + "\t" + QByteArray::number(i) + "\n";
    const QString file = put("long.ss", bytes);
    util::fncUtilIniWrite(kSSSection, "SortByStrain", "0");
    SSEditor e;
    open(e, file);
    EXPECT_EQ(e.VSFlexGrid1.rows() - e.VSFlexGrid1.fixedRows(), 32768);
    EXPECT_EQ(e.VSFlexGrid1.textMatrix(e.VSFlexGrid1.rows() - 1, 0), "32768");
}
