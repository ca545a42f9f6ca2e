// The grid export: exact bytes of the comma and tab texts, the workbook read back from
// its archive, the sheet name, and the save dialog's type, questions and failures.
#include "platform/archive.h"
#include "platform/gridfile.h"
#include "sheets/flexgrid_export.h"
#include "sheets/grid_option_dialog.h"
#include "toolkit_fixture.h"

#include <QDir>
#include <QXmlStreamReader>

using namespace kova;
using namespace kova::platform;
using namespace kova::sheets;

namespace {

class ExportTest : public kova::testing::ToolkitTest {
protected:
    // Three header rows and the "No" column; a cell with a comma, one with a quote, one
    // with a TAB, one with a line break, a non-ASCII text, and a hidden last row.
    void SetUp() override {
        ToolkitTest::SetUp();
        grid.setRows(6);
        grid.setCols(3);
        grid.setFixedRows(3);
        grid.setFixedCols(1);
        const char* texts[6][3] = {{"No", "Dimension", "Dimension"},
                                   {"No", "Width", "Note"},
                                   {"No", "Width", "Note"},
                                   {"1", "2.5", "1,5"},
                                   {"2", "", "say \"hi\""},
                                   {"3", "-7", "a\tb\nc µ"}};
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 3; ++c)
                grid.setTextMatrix(r, c, QString::fromUtf8(texts[r][c]));
        grid.setRowHidden(5, true);
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    static QByteArray read(const QString& p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

const QByteArray kCsv = "No,Dimension,Dimension\r\n"
                        "No,Width,Note\r\n"
                        "No,Width,Note\r\n"
                        "1,2.5,\"1,5\"\r\n"
                        "2,,\"say \"\"hi\"\"\"\r\n"
                        "3,-7,\"a\tb\nc \xC2\xB5\"\r\n";
const QByteArray kTxt = "No\tDimension\tDimension\r\n"
                        "No\tWidth\tNote\r\n"
                        "No\tWidth\tNote\r\n"
                        "1\t2.5\t1,5\r\n"
                        "2\t\t\"say \"\"hi\"\"\"\r\n"
                        "3\t-7\t\"a\tb\nc \xC2\xB5\"\r\n";

} // namespace

TEST_F(ExportTest, TextExportsHoldEveryRowAndColumnWithQuotedFields) {
    EXPECT_EQ(delimitedGridText(grid, ','), kCsv);
    EXPECT_EQ(delimitedGridText(grid, '\t'), kTxt);
}

TEST_F(ExportTest, TheSheetNameIsTheProposedNamesLastComponentWithinTheLimits) {
    struct Case {
        const char* proposed;
        const char* sheet;
    } const cases[] = {
        {" Table - Solver", " Table - Solver"},
        {"/home/u/beam.inp Table - Log", "beam.inp Table - Log"},
        {"/home/u/a:b.inp Object - Solid (Compression +) [x]", "a_b.inp Object - Solid (Compres"},
        {"'quoted'", "_quoted_"},
        {"", "Sheet1"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(exportSheetName(k.proposed), k.sheet) << k.proposed;
}

TEST_F(ExportTest, TheWorkbookHoldsOneNamedSheetWithNumbersAndTexts) {
    QString why;
    ASSERT_TRUE(writeGridWorkbook(grid, path("out.xlsx"), "beam.inp Table - Log", &why))
        << why.toStdString();
    const auto book = archiveReadMember(path("out.xlsx"), "xl/workbook.xml");
    const auto sheet = archiveReadMember(path("out.xlsx"), "xl/worksheets/sheet1.xml");
    const auto strings = archiveReadMember(path("out.xlsx"), "xl/sharedStrings.xml");
    ASSERT_TRUE(book && sheet && strings);
    EXPECT_TRUE(book->contains("<sheet name=\"beam.inp Table - Log\""));
    EXPECT_FALSE(archiveReadMember(path("out.xlsx"), "xl/worksheets/sheet2.xml"));
    // "2.5" and "-7" are numbers, "1,5" a text; B5 is empty and written not at all.
    EXPECT_TRUE(sheet->contains("<c r=\"B4\"><v>2.5</v></c>"));
    EXPECT_TRUE(sheet->contains("<c r=\"B6\"><v>-7</v></c>"));
    EXPECT_TRUE(sheet->contains("<c r=\"C4\" t=\"s\">"));
    EXPECT_TRUE(sheet->contains("<c r=\"A1\" t=\"s\">"));
    EXPECT_FALSE(sheet->contains("r=\"B5\""));
    EXPECT_TRUE(strings->contains("<t>1,5</t>"));
    EXPECT_TRUE(strings->contains("<t>Dimension</t>"));
    // The parts a spreadsheet program reads first are well-formed XML.
    for (const char* member : {"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml",
                               "xl/worksheets/sheet1.xml", "xl/sharedStrings.xml"}) {
        const auto xml = archiveReadMember(path("out.xlsx"), member);
        ASSERT_TRUE(xml) << member;
        QXmlStreamReader reader(*xml);
        while (!reader.atEnd())
            reader.readNext();
        EXPECT_FALSE(reader.hasError()) << member << ": " << reader.errorString().toStdString();
    }
}

TEST_F(ExportTest, TheDialogPreselectsTheStoredType) {
    struct Case {
        const char* stored; // nullptr: no key
        int filter;
    } const cases[] = {{nullptr, 3}, {"csv", 1}, {"txt", 2}, {"xls", 3}, {"xlsx", 3}, {"dbf", 3}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.stored ? k.stored : "missing");
        if (k.stored) util::fncUtilIniWrite(kFlexGridSection, "SaveAsExtention", k.stored);
        ports.files.saved.clear();
        ports.files.cancel();
        fncFlexGridSaveAs(grid, " Table - Solver");
        ASSERT_EQ(ports.files.saved.size(), 1u);
        const FileDialogRequest& r = ports.files.saved[0];
        EXPECT_EQ(r.title, "Kova - Save As");
        EXPECT_EQ(r.filters, QStringList({"Grid Files (*.csv)", "Grid Files (*.txt)",
                                          "Grid Files (*.xlsx)"}));
        EXPECT_EQ(r.filterIndex, k.filter);
        // No suffix of the stored type for a bare name: the extension added is the filter's.
        EXPECT_EQ(r.defaultSuffix, "");
        EXPECT_TRUE(r.extensionPicksFilter);
        EXPECT_EQ(r.initialName, " Table - Solver");
        EXPECT_TRUE(r.overwritePrompt);
        EXPECT_TRUE(r.createPrompt);
        EXPECT_TRUE(r.refuseReadOnly);
        // Cancel: nothing written, nothing said, the type as it was.
        EXPECT_TRUE(ports.messages.shown.empty());
        EXPECT_EQ(util::fncUtilIniGetString(kFlexGridSection, "SaveAsExtention", "<none>"),
                  k.stored ? k.stored : "<none>");
    }
}

// The extension typed decides the type when it names one of the three (in any letter
// case), whatever the filter; any other name is written in the filter's type with the
// filter's extension added. The type written is remembered. Checked on the bytes: the
// texts exactly, the workbook as a ZIP archive holding the sheet.
TEST_F(ExportTest, TheTypedExtensionDecidesTheTypeElseTheFilter) {
    enum Kind { Csv, Txt, Xlsx };
    struct Case {
        int filter;
        const char* typed;
        const char* written; // the file's name
        Kind kind;
    } const cases[] = {
        // A known extension, under each filter.
        {1, "a1.csv", "a1.csv", Csv},    {2, "a2.csv", "a2.csv", Csv},
        {3, "a3.csv", "a3.csv", Csv},    {1, "b1.txt", "b1.txt", Txt},
        {2, "b2.txt", "b2.txt", Txt},    {3, "b3.txt", "b3.txt", Txt},
        {1, "c1.xlsx", "c1.xlsx", Xlsx}, {2, "c2.xlsx", "c2.xlsx", Xlsx},
        {3, "c3.xlsx", "c3.xlsx", Xlsx}, {1, "D.XLSX", "D.XLSX", Xlsx},
        {3, "e.Csv", "e.Csv", Csv},
        // No extension, or one of no type: the filter's type and extension.
        {1, "f", "f.csv", Csv},          {2, "g", "g.txt", Txt},
        {3, "h", "h.xlsx", Xlsx},        {1, "i.xls", "i.xls.csv", Csv},
        {3, "beam.inp Object - Solid", "beam.inp Object - Solid.xlsx", Xlsx},
        {2, "j.", "j.txt", Txt},
    };
    const char* stored[] = {"csv", "txt", "xlsx"};
    const QByteArray before = gridFileText(grid, GridContentAll);
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.typed) + " under filter " + std::to_string(k.filter));
        ports.messages.shown.clear();
        ports.files.choose({path(k.typed)}, k.filter);
        fncFlexGridSaveAs(grid, "/home/u/beam.inp Object - Solid");
        const QByteArray written = read(path(k.written));
        switch (k.kind) {
        case Csv:
            EXPECT_EQ(written, kCsv);
            break;
        case Txt:
            EXPECT_EQ(written, kTxt);
            break;
        case Xlsx: {
            EXPECT_TRUE(written.startsWith("PK\x03\x04"));
            const auto book = archiveReadMember(path(k.written), "xl/workbook.xml");
            ASSERT_TRUE(book);
            EXPECT_TRUE(book->contains("<sheet name=\"beam.inp Object - Solid\""));
            break;
        }
        }
        if (QString(k.written) != k.typed) EXPECT_FALSE(QFile::exists(path(k.typed)));
        EXPECT_EQ(util::fncUtilIniGetString(kFlexGridSection, "SaveAsExtention", ""),
                  stored[k.kind]);
        // The one question, to create the file, names the file written.
        ASSERT_EQ(ports.messages.shown.size(), 1u);
        const QString asked = ports.messages.prompts()[0];
        EXPECT_TRUE(asked.startsWith(path(k.written) + "\rThis file does not exist."))
            << asked.toStdString();
    }
    EXPECT_EQ(gridFileText(grid, GridContentAll), before);
}

// After a comma-text export, the file typed "solid2.xlsx" under the remembered comma
// filter is a workbook; a name whose added extension names an existing file asks before
// replacing that file, and No leaves it and shows the dialog again.
TEST_F(ExportTest, AfterACommaExportATypedWorkbookIsAWorkbook) {
    ports.files.choose({path("solid1.csv")}, 1);
    fncFlexGridSaveAs(grid, " Object - Solid");
    ASSERT_EQ(storedExportType(), ExportType::Csv);
    ports.files.choose({path("solid2.xlsx")}, 1); // the dialog opens on the comma filter
    fncFlexGridSaveAs(grid, " Object - Solid");
    EXPECT_EQ(ports.files.saved.back().filterIndex, 1);
    EXPECT_TRUE(read(path("solid2.xlsx")).startsWith("PK\x03\x04"));
    EXPECT_EQ(storedExportType(), ExportType::Workbook);

    // "solid1" under the comma filter stands for solid1.csv, which exists.
    ports.messages.shown.clear();
    ports.messages.answers = {Answer::No};
    ports.files.choose({path("solid1")}, 1);
    ports.files.cancel();
    const QByteArray old = read(path("solid1.csv"));
    fncFlexGridSaveAs(grid, " Object - Solid");
    EXPECT_EQ(ports.messages.prompts(), QStringList{replaceFileQuestion(path("solid1.csv"))});
    EXPECT_EQ(read(path("solid1.csv")), old);
    EXPECT_FALSE(QFile::exists(path("solid1")));
}

TEST_F(ExportTest, AnUnwritableTargetIsReportedAndLeavesNoFile) {
    const QString target = path("missing/out.csv");
    ports.files.choose({target}, 1);
    fncFlexGridSaveAs(grid, " Table - Solver");
    EXPECT_FALSE(QFile::exists(target));
    ASSERT_FALSE(ports.messages.shown.empty());
    const MessageRequest& last = ports.messages.shown.back();
    EXPECT_TRUE(last.prompt.startsWith("Can't write " + target + " (")) << last.prompt.toStdString();
    EXPECT_TRUE(last.prompt.endsWith(")."));
    EXPECT_EQ(last.icon, Icon::Information);
    EXPECT_EQ(util::fncUtilIniGetString(kFlexGridSection, "SaveAsExtention", "<none>"), "<none>");
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).filter("out").isEmpty());
}
