// Member sheets of the input document: names, the working copy, saving and loading with
// both contents, and loads that cannot happen leaving the grid as it was.
#include "model/members.h"

#include "frame/document.h"
#include "platform/archive.h"
#include "platform/gridfile.h"
#include "platform/internal_error.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace kova;
using platform::FlexGrid;

namespace {

// A sheet of `kind` as its window lays it out: 3 header rows, key row 2, column 0 "No",
// `dataRows` numbered rows whose Depth cells hold kind*100 + row.
void buildSheet(FlexGrid& g, int kind, int dataRows) {
    // Clearing first makes the layout depend only on kind and dataRows, whatever the grid held
    // before.
    g.clear();
    g.setRows(3 + dataRows);
    g.setCols(4);
    // Row 2 holds the keys as text, so data starts at row 3; buildSheet(g, 2, 3) fills rows 3 to 5
    // with Depths 200, 201 and 202.
    g.setFixedRows(3);
    g.setFixedCols(1);
    const QStringList keys = {"No", "Use", "Depth", "Type"};
    for (int c = 0; c < 4; ++c) {
        g.setColKey(c, keys[c]);
        g.setTextMatrix(2, c, keys[c]);
    }
    // The Boolean Use column and the Type combo list are layout, so a ContentAll round trip must
    // carry them for the whole-text comparisons below to match.
    g.setColDataType(1, platform::ColDataType::Boolean);
    g.setColComboList(3, "|File...|Elastic|Design (JSCE)|Steel Bar|FRP Bar");
    for (int i = 0; i < dataRows; ++i) {
        g.setTextMatrix(3 + i, 0, QString::number(i + 1));
        g.setTextMatrix(3 + i, 2, QString::number(kind * 100 + i));
    }
}

// The working copy's path is derived from app::gFilePath, so SetUp fixes that path and removes any
// copy left earlier; each test then starts without a working copy.
class Members : public ::testing::Test {
protected:
    void SetUp() override {
        app::gFilePath = "/home/user/beams/beam1.inp";
        QFile::remove(model::workingCopyPath());
    }
    void TearDown() override {
        QFile::remove(model::workingCopyPath());
        app::gFilePath.clear();
    }
    // Saves the six sheets, sheet k with k + 1 data rows.
    void saveSixSheets() {
        // Giving sheet k exactly k + 1 rows lets the row count and the Depth values show which
        // member came back: member 3 loads as 3 + 4 = 7 rows, with Depth 303 in row 6.
        for (int16_t k = 0; k < 6; ++k) {
            FlexGrid g;
            buildSheet(g, k, k + 1);
            QString error;
            ASSERT_TRUE(model::fncMainSaveObjectGrid(g, k, model::ContentAll, &error))
                << error.toStdString();
        }
    }
    // Hidden files are listed too, so any extracted member or temporary file left in the folder
    // shows up.
    static QStringList tempFiles() {
        return QDir(app::gTempDir()).entryList(QDir::Files | QDir::Hidden);
    }
};

} // namespace

TEST_F(Members, NamesOfMembersAndWorkingCopy) {
    EXPECT_EQ(model::memberName(0), "$0.Kova");
    EXPECT_EQ(model::memberName(5), "$5.Kova");
    // The working copy is "$" followed by the document's file name, inside the temp folder.
    EXPECT_EQ(model::workingCopyPath(), QDir(app::gTempDir()).filePath("$beam1.inp"));
    app::gFilePath.clear(); // a new document works in the file "$"
    EXPECT_EQ(model::workingCopyPath(), QDir(app::gTempDir()).filePath("$"));
}

TEST_F(Members, SaveThenLoadGivesBackKeysListsAndTexts) {
    saveSixSheets();
    EXPECT_EQ(platform::archiveMemberCount(model::workingCopyPath()), 6);
    EXPECT_EQ(tempFiles(), QStringList({"$beam1.inp"})); // no member file left behind

    FlexGrid expected;
    buildSheet(expected, 2, 3);
    FlexGrid& work = model::workGrid();
    // The error is preset to "stale" to prove that a successful load clears it.
    QString error = "stale";
    ASSERT_TRUE(model::fncMainLoadObjectGrid(work, 2, model::ContentAll, &error))
        << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    // The whole saved text is compared, so layout, keys and combo lists must match, not only the
    // cell texts.
    EXPECT_EQ(platform::gridFileText(work, platform::GridContentAll),
              platform::gridFileText(expected, platform::GridContentAll));
    EXPECT_EQ(work.colIndex("Type"), 3);
    EXPECT_EQ(work.text(5, "Depth"), "202");
    EXPECT_EQ(tempFiles(), QStringList({"$beam1.inp"}));
}

TEST_F(Members, ReplacingAMemberKeepsSixMembers) {
    saveSixSheets();
    FlexGrid solid;
    buildSheet(solid, 1, 4);
    // A tab and a line break inside a cell must survive the save and load unchanged.
    solid.setTextMatrix(6, 2, "a\tb\nc"); // a cell with a tab and a line break
    ASSERT_TRUE(model::fncMainSaveObjectGrid(solid, 1, model::ContentAll));
    EXPECT_EQ(platform::archiveMemberCount(model::workingCopyPath()), 6);
    EXPECT_EQ(tempFiles(), QStringList({"$beam1.inp"}));

    FlexGrid loaded;
    ASSERT_TRUE(model::fncMainLoadObjectGrid(loaded, 1, model::ContentAll));
    // Member 1 now holds the 4-row sheet: 3 header rows plus 4 data rows.
    EXPECT_EQ(loaded.rows(), 7);
    EXPECT_EQ(loaded.textMatrix(6, 2), "a\tb\nc");
    // Member 4, saved before the replacement, still has 5 data rows; its last one, row 7, holds 4
    // x 100 + 4 = 404.
    ASSERT_TRUE(model::fncMainLoadObjectGrid(loaded, 4, model::ContentAll)); // others kept
    EXPECT_EQ(loaded.text(7, "Depth"), "404");
}

// An input sheet opening: its own layout stays, the member's rows replace its ten.
TEST_F(Members, DataOnlyLoadFillsTheSheetsOwnLayout) {
    saveSixSheets();
    FlexGrid sheet;
    buildSheet(sheet, 3, 10);
    sheet.setColWidth(2, 1500);
    sheet.setTextMatrix(0, 2, "Position");
    // ContentData replaces only the rows and their cells, so the column width and the header text
    // set above survive while the row count drops from 13 to 7.
    ASSERT_TRUE(model::fncMainLoadObjectGrid(sheet, 3, model::ContentData));
    EXPECT_EQ(sheet.rows(), 3 + 4);
    EXPECT_EQ(sheet.colWidth(2), 1500);
    EXPECT_EQ(sheet.textMatrix(0, 2), "Position");
    EXPECT_EQ(sheet.text(6, "Depth"), "303");
}

// A load that cannot happen must not leave another member's rows to be read as these.
TEST_F(Members, LoadThatCannotHappenLeavesTheGridAsItWas) {
    const QString copy = model::workingCopyPath();
    struct Case {
        const char* name;
        std::function<void()> prepare;
        const char* mention; // empty: no error text
    };
    const Case cases[] = {
        {"no working copy", [] {}, ""},
        {"five members",
         [&] {
             for (int k = 0; k < 5; ++k)
                 platform::archiveWriteMember(copy, model::memberName(k), "x");
         },
         "5 member sheets"},
        {"a damaged member",
         [&] {
             saveSixSheets();
             // Member 1 is overwritten with text the loader refuses, while the other five members
             // stay proper.
             platform::archiveWriteMember(copy, model::memberName(1), "KovaGrid 1\ncontent\t0\n");
         },
         "$1.Kova"},
        {"a foreign working copy",
         [&] {
             // A plain file stands where the archive should be, so the member count cannot be
             // read.
             QFile f(copy);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("not an archive");
         },
         "$beam1.inp"},
        {"six members, none of this name",
         [&] {
             // There are six members, as the count check needs, but none has the name "$1.Kova".
             for (int k = 0; k < 6; ++k)
                 platform::archiveWriteMember(copy, QString("other%1").arg(k), "x");
         },
         "$1.Kova"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case starts without a working copy so that its prepare step alone decides the
        // outcome.
        QFile::remove(copy);
        FlexGrid beam; // the work grid still holds the Beam member
        buildSheet(beam, 0, 1);
        // The grid's full text before the load is kept to show that the failed load changed
        // nothing.
        const QByteArray before = platform::gridFileText(beam, platform::GridContentAll);
        k.prepare();
        QString error = "stale";
        EXPECT_FALSE(model::fncMainLoadObjectGrid(beam, 1, model::ContentAll, &error));
        // Even on failure the "stale" preset must be replaced: either by a message naming the
        // cause or by an empty text.
        if (*k.mention)
            EXPECT_TRUE(error.contains(k.mention)) << error.toStdString();
        else
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(platform::gridFileText(beam, platform::GridContentAll), before);
        QFile::remove(copy);
        // Once the copy is removed, the temp folder must be empty, so a failed load leaves no
        // extracted member behind.
        EXPECT_EQ(tempFiles(), QStringList());
    }
}

TEST_F(Members, SaveIntoAForeignWorkingCopyFailsAndKeepsIt) {
    const QString copy = model::workingCopyPath();
    QFile f(copy);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not an archive");
    f.close();
    FlexGrid g;
    buildSheet(g, 1, 2);
    QString error;
    // The save must fail without replacing the foreign file; the bytes read back below prove that
    // it is untouched.
    EXPECT_FALSE(model::fncMainSaveObjectGrid(g, 1, model::ContentAll, &error));
    EXPECT_TRUE(error.contains("$1.Kova")) << error.toStdString();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("not an archive"));
    EXPECT_EQ(tempFiles(), QStringList({"$beam1.inp"}));
}

TEST_F(Members, KindOrContentOutsideTheirCodesIsInternalError51) {
    FlexGrid g;
    // Kinds run from 0 to 5 and content codes are ContentAll and ContentData, so 6, -1 and content
    // 2 throw InternalError instead of returning false.
    EXPECT_THROW(model::fncMainLoadObjectGrid(g, 6, model::ContentAll), platform::InternalError);
    EXPECT_THROW(model::fncMainLoadObjectGrid(g, -1, model::ContentAll), platform::InternalError);
    EXPECT_THROW(model::fncMainSaveObjectGrid(g, 0, 2), platform::InternalError);
}
