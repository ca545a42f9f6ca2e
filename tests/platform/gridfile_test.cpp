// The grid file: exact round trips of layout, attributes and awkward cell texts, the
// data-only load into a laid-out grid, and refusal of damaged or foreign files.
#include "platform/gridfile.h"
#include "platform/internal_error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kova::platform;

namespace {

// Texts that a line-based format could break: separators, line ends, escapes, empties,
// characters outside ASCII, a control character and a lone surrogate.
const QStringList kAwkwardTexts = {
    "a\tb",
    "line1\nline2\r\nline3\r",
    "back\\slash \\t \\n literal",
    "",
    QString::fromUtf8("\xcf\x83 \xe2\x89\xa4 0.85 f'c \xf0\x9f\x98\x80"),
    QString("bell") + QChar(7) + QChar(0x7f),
    QString("lone") + QChar(0xd800),
    "  leading and trailing blanks  ",
    "end",
};

// A Solid-like sheet with every kind of attribute set somewhere.
void buildSheet(FlexGrid& g) {
    // Rows 0..2 are fixed and each key is also written into header row 2, which leaves rows 3..6
    // as data.
    g.setRows(7);
    g.setCols(5);
    g.setFixedRows(3);
    g.setFixedCols(1);
    const QStringList keys = {"No", "Use", "Depth", "Type", "Unit Volume Weight"};
    for (int c = 0; c < 5; ++c) {
        g.setColKey(c, keys[c]);
        g.setTextMatrix(2, c, keys[c]);
    }
    g.setColDataType(1, ColDataType::Boolean);
    g.setColDataType(2, ColDataType::Double);
    g.setColDataType(3, ColDataType::String);
    g.setColDataType(4, ColDataType::Variant);
    g.setColComboList(3, "|File...|Elastic|Design (JSCE)|Plane (e-Function)");
    // Each item of this list holds a tab, which the file must keep apart from its own field
    // separator; the reload checks both items.
    g.setColComboList(4, "|2.35E-05\tConcrete|7.70E-05\tSteel");
    g.setColWidth(2, 1234);
    g.setColHidden(4, true);
    g.setColData(1, QVariant(true));
    // 2^40 does not fit a 32-bit int, and 0.1 + 0.2 is not exactly 0.3 in binary. These values
    // come back equal only if the file keeps their type and every digit.
    g.setColData(2, QVariant(qlonglong(1) << 40));
    g.setColData(3, QVariant(0.1 + 0.2));
    g.setColData(4, QVariant(QString("x\ty")));
    g.setMergeCol(0, true);
    g.setRowHeight(0, 510);
    g.setRowHidden(1, true);
    g.setRowData(4, QVariant(255));
    g.setMergeRow(0, true);
    g.setMergeCells(MergeFree);
    // The nine texts fill columns 2..4 of rows 3..5 row by row. For example, i = 4 lands on row 3
    // + 1 = 4, column 2 + 1 = 3, and "end" (i = 8) lands on row 5, column 4.
    for (int i = 0; i < kAwkwardTexts.size(); ++i)
        g.setTextMatrix(3 + i / 3, 2 + i % 3, kAwkwardTexts[i]);
    // Column 1 is Boolean, so after the reload these texts are checked as its boxes' states.
    g.setTextMatrix(3, 1, "True");
    g.setTextMatrix(4, 1, "False");
    // Attributes also sit on header cells and on a fixed cell's picture, so the file must carry
    // attributes of fixed cells as well as data cells.
    g.setCellChecked(0, 2, CheckTSGrayed);
    g.setCellBold(0, 1, true);
    g.setCellBackColor(0, 1, QColor(184, 184, 184));
    // This colour has alpha 200, so the file's colour form must keep the alpha channel.
    g.setCellForeColor(5, 3, QColor(128, 128, 128, 200));
    // One third has no exact decimal form, which is why expectSameCell compares floodPercent
    // exactly.
    g.setCellFlood(6, 2, QColor(255, 0, 0), 1.0 / 3.0);
    g.setCellAlignment(6, 3, GridAlign::RightCenter);
    g.setCellAlignment(5, 2, GridAlign::General);
    g.setColAlignment(2, GridAlign::General);
    g.setFixedAlignment(3, GridAlign::LeftBottom);
    g.setCellPicture(1, 0, "g Section");
}

void expectSameCell(const GridCell& a, const GridCell& b, int r, int c) {
    SCOPED_TRACE(testing::Message() << "cell " << r << "," << c);
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.checked, b.checked);
    EXPECT_EQ(a.bold, b.bold);
    EXPECT_EQ(a.backColor, b.backColor);
    EXPECT_EQ(a.foreColor, b.foreColor);
    EXPECT_EQ(a.floodColor, b.floodColor);
    EXPECT_EQ(a.floodPercent, b.floodPercent); // exact: the double must survive as written
    EXPECT_EQ(static_cast<int>(a.alignment), static_cast<int>(b.alignment));
    EXPECT_EQ(a.picture, b.picture);
}

// Sizes are asserted first because the loops below index both grids by a's counts.
void expectSameGrid(const FlexGrid& a, const FlexGrid& b) {
    ASSERT_EQ(a.rows(), b.rows());
    ASSERT_EQ(a.cols(), b.cols());
    EXPECT_EQ(a.fixedRows(), b.fixedRows());
    EXPECT_EQ(a.fixedCols(), b.fixedCols());
    EXPECT_EQ(a.mergeCells(), b.mergeCells());
    for (int c = 0; c < a.cols(); ++c) {
        SCOPED_TRACE(testing::Message() << "column " << c);
        EXPECT_EQ(a.colKey(c), b.colKey(c));
        EXPECT_EQ(a.colDataType(c), b.colDataType(c));
        EXPECT_EQ(a.colComboList(c), b.colComboList(c));
        EXPECT_EQ(a.colWidth(c), b.colWidth(c));
        EXPECT_EQ(a.colHidden(c), b.colHidden(c));
        EXPECT_EQ(a.colData(c), b.colData(c));
        // QVariant equality can hold across numeric types, so the type id is compared as well, for
        // example for the 2^40 qlonglong.
        EXPECT_EQ(a.colData(c).typeId(), b.colData(c).typeId());
        EXPECT_EQ(a.mergeCol(c), b.mergeCol(c));
        EXPECT_EQ(static_cast<int>(a.colAlignment(c)), static_cast<int>(b.colAlignment(c)));
        EXPECT_EQ(static_cast<int>(a.fixedAlignment(c)), static_cast<int>(b.fixedAlignment(c)));
    }
    for (int r = 0; r < a.rows(); ++r) {
        SCOPED_TRACE(testing::Message() << "row " << r);
        EXPECT_EQ(a.rowHeight(r), b.rowHeight(r));
        EXPECT_EQ(a.rowHidden(r), b.rowHidden(r));
        EXPECT_EQ(a.rowData(r), b.rowData(r));
        EXPECT_EQ(a.rowData(r).typeId(), b.rowData(r).typeId());
        EXPECT_EQ(a.mergeRow(r), b.mergeRow(r));
        for (int c = 0; c < a.cols(); ++c)
            expectSameCell(a.cell(r, c), b.cell(r, c), r, c);
    }
}

} // namespace

TEST(GridFile, WholeGridRoundTripsExactlyThroughAFile) {
    FlexGrid source;
    buildSheet(source);
    QTemporaryDir dir;
    const QString path = dir.filePath("sheet.grid");
    QString error;
    ASSERT_TRUE(saveGridFile(source, path, GridContentAll, &error)) << error.toStdString();

    FlexGrid loaded; // holds something else first: the load must replace all of it
    loaded.setRows(2);
    loaded.setCols(9);
    loaded.setColKey(8, "Stale");
    loaded.setTextMatrix(1, 8, "stale");
    ASSERT_TRUE(loadGridFile(loaded, path, GridContentAll, &error)) << error.toStdString();
    expectSameGrid(source, loaded);
    // The load replaces the key list, so column 8's old key "Stale" must no longer be found.
    EXPECT_EQ(loaded.colIndex("Stale"), -1);
    EXPECT_EQ(loaded.comboItems(4), QStringList({"2.35E-05\tConcrete", "7.70E-05\tSteel"}));
    EXPECT_EQ(loaded.cellChecked(3, 1), CheckChecked); // the Boolean column's check boxes
    EXPECT_EQ(loaded.cellChecked(4, 1), CheckUnchecked);
    // Saving leaves only the named file in the folder, with nothing written beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"sheet.grid"}));
}

TEST(GridFile, FirstLineNamesFormatAndVersionAndTextsStayOnTheirLine) {
    FlexGrid g;
    buildSheet(g);
    const QByteArray text = gridFileText(g, GridContentAll);
    // The writer puts version 2 on the first line, while the reader also takes version 1 files, as
    // the next test shows.
    EXPECT_TRUE(text.startsWith("KovaGrid 2\n"));
    // One record per row of texts, whatever line breaks the texts hold.
    EXPECT_EQ(text.count("\ntext\t"), g.rows());
    EXPECT_TRUE(text.endsWith("end\n"));
}

// A file written by hand in the documented layout loads as described: the format is a
// contract with files already on disk, not only with this writer. This one is of the
// first version, without column alignments and with Qt flags as cell alignment.
TEST(GridFile, HandWrittenFileLoads) {
    // Traced from the checks below: size gives rows, columns and fixed rows as 3, 2, 1. In column
    // 1's record the type 8 loads as String, the width as 1600 and "i:7" as the int 7. Row 2's
    // record has height 0, then hidden flag 1, then data 255.
    const QByteArray text = "KovaGrid 1\n"
                            "content\t0\n"
                            "size\t3\t2\t1\t1\n"
                            "merge\t0\n"
                            "col\t0\tNo\t0\t\t800\t0\t0\t\n"
                            "col\t1\tType\t8\t|Elastic|Steel Bar\t1600\t0\t1\ti:7\n"
                            "row\t0\t510\t0\t1\t\n"
                            "row\t1\t255\t0\t0\t\n"
                            "row\t2\t0\t1\t0\ti:255\n"
                            "text\t0\tNo\tType\n"
                            "text\t1\t1\tElastic\\tx\\\\y\n"
                            "text\t2\t2\t\\u00e9\\n\n"
                            "cell\t0\t1\t0\t1\t#ffb8b8b8\t\t\t0\t0\t\n"
                            "cell\t2\t1\t2\t0\t\t#ff808080\t#ffff0000\t50\t36\tpic\n"
                            "end\n";
    FlexGrid g;
    QString error;
    ASSERT_TRUE(loadGridFileText(g, text, GridContentAll, &error)) << error.toStdString();
    EXPECT_EQ(g.rows(), 3);
    EXPECT_EQ(g.cols(), 2);
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.colIndex("Type"), 1);
    EXPECT_EQ(g.colDataType(1), ColDataType::String);
    EXPECT_EQ(g.comboItems(1), QStringList({"Elastic", "Steel Bar"}));
    EXPECT_EQ(g.colWidth(1), 1600);
    EXPECT_TRUE(g.mergeCol(1));
    EXPECT_EQ(g.colData(1), QVariant(7));
    EXPECT_EQ(g.rowHeight(0), 510);
    EXPECT_TRUE(g.rowHidden(2));
    EXPECT_EQ(g.rowData(2), QVariant(255));
    // In text records, backslash sequences are escapes: the file's Elastic\tx\\y loads as Elastic,
    // a tab, x, one backslash, y.
    EXPECT_EQ(g.textMatrix(1, 1), "Elastic\tx\\y");
    EXPECT_EQ(g.textMatrix(2, 1), QString(QChar(0xe9)) + "\n");
    // A cell record gives row, column, check state, bold, back, fore and flood colours, flood
    // percent, alignment and picture. Colours are written alpha first, so #ff808080 loads as
    // opaque (128,128,128).
    EXPECT_TRUE(g.cellBold(0, 1));
    EXPECT_EQ(g.cellBackColor(0, 1), QColor(184, 184, 184));
    EXPECT_EQ(g.cellChecked(2, 1), CheckUnchecked);
    EXPECT_EQ(g.cellForeColor(2, 1), QColor(128, 128, 128));
    EXPECT_EQ(g.cell(2, 1).floodColor, QColor(255, 0, 0));
    EXPECT_EQ(g.cell(2, 1).floodPercent, 50.0);
    EXPECT_EQ(g.cell(2, 1).picture, "pic");
    EXPECT_FALSE(g.cellBold(1, 1));

    // The same text behind a UTF-8 byte-order mark, as an editor may save it.
    FlexGrid marked;
    // The mark is skipped on loading: writing both grids back out gives the same text.
    ASSERT_TRUE(loadGridFileText(marked, "\xEF\xBB\xBF" + text, GridContentAll, &error))
        << error.toStdString();
    EXPECT_EQ(gridFileText(marked, GridContentAll), gridFileText(g, GridContentAll));
    // 36 = Qt's AlignHCenter (4) | AlignTop (32): centre-top; 0 takes the column's.
    EXPECT_EQ(g.cell(2, 1).alignment, GridAlign::CenterTop);
    EXPECT_EQ(g.cell(0, 1).alignment, GridAlign::Default);
    // Columns of a first-version file take the default alignments.
    EXPECT_EQ(g.colAlignment(1), GridAlign::LeftCenter);
    EXPECT_EQ(g.fixedAlignment(1), GridAlign::CenterCenter);
}

// The second version adds the two column alignments and gives cell alignments as the
// grid's numbers.
TEST(GridFile, SecondVersionCarriesAlignments) {
    // Each col record gains two more fields, the column alignment and the fixed alignment. Column
    // 1's 9 and 5 load as General and CenterBottom, and the cell record's 3 loads as CenterTop.
    const QByteArray text = "KovaGrid 2\n"
                            "content\t0\n"
                            "size\t2\t2\t1\t1\n"
                            "merge\t1\n"
                            "col\t0\tNo\t3\t\t800\t0\t1\t\t1\t4\n"
                            "col\t1\tA\t5\t\t800\t0\t1\t\t9\t5\n"
                            "row\t0\t255\t0\t1\t\n"
                            "row\t1\t255\t0\t0\t\n"
                            "text\t0\tNo\tA\n"
                            "text\t1\t1\t2.5\n"
                            "cell\t1\t1\t0\t0\t\t\t\t0\t3\t\n"
                            "end\n";
    FlexGrid g;
    QString error;
    ASSERT_TRUE(loadGridFileText(g, text, GridContentAll, &error)) << error.toStdString();
    EXPECT_EQ(g.colAlignment(1), GridAlign::General);
    EXPECT_EQ(g.fixedAlignment(1), GridAlign::CenterBottom);
    EXPECT_EQ(g.cell(1, 1).alignment, GridAlign::CenterTop);
    // Cell (1,0) has no cell record, so its alignment stays Default.
    EXPECT_EQ(g.cell(1, 0).alignment, GridAlign::Default);
    // An alignment number outside 0..9 (cells: -1..9) is a damaged file.
    for (const char* bad : {"\t10\t4\n", "\t-1\t4\n"}) {
        QByteArray broken = text;
        // Only column 0's record ends in that pattern, so each variant damages just its column
        // alignment, setting it to 10 or -1.
        broken.replace("\t1\t4\n", bad);
        FlexGrid other;
        EXPECT_FALSE(loadGridFileText(other, broken, GridContentAll, &error)) << bad;
    }
}

TEST(GridFile, DataOnlyLoadKeepsTheTargetLayout) {
    // The member: 3 header rows and 4 data rows with numbers in column 0.
    FlexGrid member;
    buildSheet(member);
    // Inserting row 7 gives the member 8 rows: five data rows, 3..7, below its three header rows.
    member.insertRow(7);
    member.setTextMatrix(7, 0, "4");
    member.setTextMatrix(7, 3, "last");

    struct Case {
        const char* name;
        int content; // content written into the file
        int targetCols;
    };
    // Target widths of 5, 6 and 3 against the member's 5 columns cover an equal, an extra and a
    // missing column. Both kinds of file must give the same data-only result.
    const Case cases[] = {
        {"from a whole-grid file", GridContentAll, 5},
        {"from a data-only file", GridContentData, 5},
        {"into a wider grid", GridContentAll, 6},
        {"into a narrower grid", GridContentData, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The sheet as its window lays it out: 3 header rows, 10 empty data rows.
        FlexGrid sheet;
        sheet.setRows(13);
        sheet.setCols(k.targetCols);
        sheet.setFixedRows(3);
        sheet.setFixedCols(1);
        for (int c = 0; c < k.targetCols; ++c) {
            sheet.setColKey(c, QString("K%1").arg(c));
            sheet.setTextMatrix(0, c, QString("Caption %1").arg(c));
            sheet.setColWidth(c, 700 + c);
        }
        // The header captions, key names, widths, this list and the fore colour are the target's
        // own, and the checks after the load expect all of them unchanged.
        sheet.setColComboList(k.targetCols - 1, "|own list");
        sheet.setCellForeColor(3, 1, Qt::blue);

        QString error;
        // A data-only load fills the rows below the target's own three header rows with the
        // member's data rows and takes no layout or attributes from the file.
        ASSERT_TRUE(
            loadGridFileText(sheet, gridFileText(member, k.content), GridContentData, &error))
            << error.toStdString();
        EXPECT_EQ(sheet.rows(), 3 + 5); // the member's five data rows replace the ten
        EXPECT_EQ(sheet.cols(), k.targetCols);
        EXPECT_EQ(sheet.fixedRows(), 3);
        // The member's MergeFree is layout, so it is not taken and the target stays at MergeNever.
        EXPECT_EQ(sheet.mergeCells(), MergeNever);
        for (int c = 0; c < k.targetCols; ++c) {
            EXPECT_EQ(sheet.colKey(c), QString("K%1").arg(c));
            EXPECT_EQ(sheet.textMatrix(0, c), QString("Caption %1").arg(c)); // headers stay
            // Row 2 is a header row in the target, so the member's keys in its row 2 are not
            // copied there.
            EXPECT_EQ(sheet.textMatrix(2, c), "");
            EXPECT_EQ(sheet.colWidth(c), 700 + c);
            // Columns past the member's fifth stay empty; with 3 target columns, the member's
            // columns 3 and 4 are dropped.
            for (int r = 3; r < 8; ++r)
                EXPECT_EQ(sheet.textMatrix(r, c), c < 5 ? member.textMatrix(r, c) : "")
                    << "row " << r << " col " << c;
        }
        EXPECT_EQ(sheet.colComboList(k.targetCols - 1), "|own list");
        EXPECT_EQ(sheet.cellForeColor(3, 1), QColor(Qt::blue)); // attributes stay
        EXPECT_FALSE(sheet.cell(6, 2).floodColor.isValid());    // and are not taken
    }
}

TEST(GridFile, DamagedOrForeignTextLeavesTheGridAsItWas) {
    FlexGrid good;
    buildSheet(good);
    const QByteArray whole = gridFileText(good, GridContentAll);
    const QByteArray dataOnly = gridFileText(good, GridContentData);
    QByteArray badEscape = whole;
    // The writer escapes a tab as backslash-t, so turning each into backslash-q leaves escapes the
    // reader does not know.
    badEscape.replace("\\t", "\\q");
    QByteArray shortRecord = whole;
    // Adds two empty fields to row 3's text record.
    shortRecord.replace("text\t3\t", "text\t3\t\t\t");
    QByteArray outOfOrder = whole;
    // Gives row 2's record the index 9, which breaks the order of the row records.
    outOfOrder.replace("row\t2\t", "row\t9\t");
    QByteArray badNumber = whole;
    // Replaces the row count in the size record with a word.
    badNumber.replace("size\t7", "size\tseven");

    struct Case {
        const char* name;
        QByteArray text;
        int content;
        const char* message; // a part of the error text
    };
    // Half the file stops inside a record, while dropping the last 4 bytes removes exactly the
    // final "end\n". The size 1 0 2 0 asks for 2 fixed rows in a grid of 1 row.
    const Case cases[] = {
        {"empty", QByteArray(), 0, "not a grid file"},
        {"an archive", QByteArray("PK\x03\x04\x14\0\0\0", 8), 0, "not a grid file"},
        {"a later version", "KovaGrid 3\ncontent\t0\n", 0, "version 3"},
        {"cut short", whole.left(whole.size() / 2), 0, "ends inside a record"},
        {"without its end", whole.left(whole.size() - 4), 1, "ends before"},
        {"a bad escape", badEscape, 0, "bad escape"},
        {"a record too long", shortRecord, 1, "wrong number of fields"},
        {"rows out of order", outOfOrder, 0, "out of order"},
        {"a bad count", badNumber, 0, "bad number"},
        {"more fixed rows than rows", "KovaGrid 1\ncontent\t1\nsize\t1\t0\t2\t0\nend\n", 1,
         "fixed"},
        {"not UTF-8", "KovaGrid 1\ncontent\t1\nsize\t1\t1\t0\t0\ntext\t0\t\xff\nend\n", 1, "UTF-8"},
        {"text after the end", whole + "text\t0\n", 0, "after the last record"},
        {"layout asked of a data-only file", dataOnly, 0, "cell texts only"},
        // Codes outside their sets: the readers of the grid would meet them later.
        {"a check-box state outside its set",
         "KovaGrid 2\ncontent\t0\nsize\t1\t1\t0\t0\nmerge\t0\n"
         "col\t0\tDepth\t5\t\t800\t0\t0\t\t1\t4\nrow\t0\t255\t0\t0\t\ntext\t0\t540\n"
         "cell\t0\t0\t6\t0\t\t\t\t0\t-1\t\nend\n",
         0, "unknown check-box state 6"},
        {"a merge mode outside its set",
         "KovaGrid 2\ncontent\t0\nsize\t0\t0\t0\t0\nmerge\t-1\nend\n", 0, "unknown merge mode -1"},
    };
    // Each case starts from a good sheet with "kept" at (4,3). A failed load must return false,
    // explain why, and leave the grid's written text byte for byte as it was.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        FlexGrid g;
        buildSheet(g);
        g.setTextMatrix(4, 3, "kept");
        const QByteArray before = gridFileText(g, GridContentAll);
        QString error;
        EXPECT_FALSE(loadGridFileText(g, k.text, k.content, &error));
        EXPECT_TRUE(error.contains(k.message)) << error.toStdString();
        EXPECT_EQ(gridFileText(g, GridContentAll), before);
    }
}

// Each failure puts the path in its message: a file that is missing, a file of plain numbers, and
// a save into a folder that does not exist.
TEST(GridFile, FileErrorsNameTheFile) {
    QTemporaryDir dir;
    FlexGrid g;
    g.setRows(1);
    g.setCols(1);
    QString error;
    const QString missing = dir.filePath("missing.grid");
    EXPECT_FALSE(loadGridFile(g, missing, GridContentAll, &error));
    EXPECT_TRUE(error.contains(missing)) << error.toStdString();

    const QString foreign = dir.filePath("foreign.txt");
    QFile f(foreign);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1.5\t2.5\n");
    f.close();
    EXPECT_FALSE(loadGridFile(g, foreign, GridContentAll, &error));
    EXPECT_TRUE(error.contains(foreign) && error.contains("not a grid file"))
        << error.toStdString();

    const QString inMissingFolder = dir.filePath("no/such/folder/a.grid");
    EXPECT_FALSE(saveGridFile(g, inMissingFolder, GridContentAll, &error));
    EXPECT_TRUE(error.contains(inMissingFolder)) << error.toStdString();
}

// The content code is checked before the text is read. An empty text, which with a valid code
// gives "not a grid file", here throws InternalError instead of returning false.
TEST(GridFile, ContentCodeOtherThanZeroOrOneIsInternalError51) {
    FlexGrid g;
    for (int content : {-1, 2}) {
        // The try block also checks the error's code, which EXPECT_THROW alone cannot do.
        try {
            gridFileText(g, content);
            ADD_FAILURE() << "content " << content << " accepted";
        } catch (const InternalError& e) {
            EXPECT_EQ(e.code(), 51);
        }
        EXPECT_THROW(loadGridFileText(g, "", content), InternalError);
    }
}
