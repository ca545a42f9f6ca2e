// The model readers: Beam and object rows read from member grids laid out as the input
// sheets save them, the Beam and Solid checks, the Type test, the depth sort, and whole
// reads through a member source.
#include "model/members.h"
#include "model/readers.h"
#include "platform/archive.h"
#include "platform/gridfile.h"
#include "platform/scripted.h"
#include "sheets/sheet_layout.h"
#include "util/document.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

using namespace kova::model;
using namespace kova::platform;

namespace {

const QStringList kBeamKeys{"Use",
                            "Total Span",
                            "Flexural Span",
                            "Shear Span",
                            "Half Span Fiber Number",
                            "Half Span Fiber Length"};
const QStringList kSolidKeys{"Use",
                             "Output",
                             "Number",
                             "Width",
                             "Height",
                             "Area",
                             "Depth",
                             "Left",
                             "Introduction Strain",
                             "Watch Strain",
                             "Unit Volume Weight",
                             "Type",
                             "Elastic Modulus",
                             "Flexural Stress",
                             "Flexural Strain",
                             "Ultimate Stress",
                             "Ultimate Strain",
                             "Volumetric Ratio"};
const QStringList kBarKeys{"Use",
                           "Output",
                           "Number",
                           "Diameter",
                           "Area",
                           "Depth",
                           "Left",
                           "Introduction Strain",
                           "Watch Strain",
                           "Unit Volume Weight",
                           "Type",
                           "Elastic Modulus",
                           "Yield Stress",
                           "Yield Strain",
                           "Ultimate Stress",
                           "Ultimate Strain"};
const QStringList kExternalKeys{"Use",         "Number",         "Depth",      "Left",
                                "Axial Force", "Bending Moment", "Shear Force"};
const QString kSolidTypeList = "|File...|Elastic|Design (JSCE)|Plane (e-Function)";
const QString kBarTypeList = "|File...|Elastic|Design (JSCE)|Steel Bar|FRP Bar";

// One data row: (column key, cell text) pairs; unnamed cells stay empty.
using Cells = std::vector<std::pair<QString, QString>>;

// The sheets by kind, as Object > Beam .. External names them: a refusal of the run
// begins with "Bar sheet: ".
const char* const kSheetNames[] = {"Beam", "Solid", "Bar", "PreTendon", "PosTendon", "External"};
QString atStart(ObjectKind kind, const QString& message) {
    return QString::fromLatin1(kSheetNames[kind]) + " sheet: " + message;
}

QStringList keysOf(ObjectKind kind) {
    switch (kind) {
    case KindBeam:
        return kBeamKeys;
    case KindSolid:
        return kSolidKeys;
    case KindBar:
    case KindPreTendon:
    case KindPosTendon:
        return kBarKeys;
    case KindExternal:
        return kExternalKeys;
    }
    return {};
}

// A member grid as an input sheet saves it: three header rows (row 2 holds the keys), the
// fixed column "No" numbering every data row, the kind's data columns and its Type list.
void layOutMember(FlexGrid& g, ObjectKind kind, const std::vector<Cells>& rows) {
    const QStringList keys = keysOf(kind);
    g.clear();
    g.setCols(1 + static_cast<int>(keys.size()));
    g.setRows(3 + static_cast<int>(rows.size()));
    g.setFixedRows(3);
    g.setFixedCols(1);
    g.setColKey(0, "No");
    for (int c = 0; c < keys.size(); ++c) {
        g.setColKey(c + 1, keys[c]);
        g.setTextMatrix(2, c + 1, keys[c]);
    }
    g.setColDataType(g.colIndex("Use"), ColDataType::Boolean);
    if (kind == KindSolid) g.setColComboList(g.colIndex("Type"), kSolidTypeList);
    if (kind >= KindBar && kind <= KindPosTendon)
        g.setColComboList(g.colIndex("Type"), kBarTypeList);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = 3 + static_cast<int>(i);
        g.setTextMatrix(r, 0, QString::number(i + 1));
        for (const auto& [key, text] : rows[i])
            g.setText(r, key, text);
    }
}

Cells beamCells(const QString& use, const QString& total, const QString& flexural,
                const QString& shear, const QString& number, const QString& length) {
    return {{"Use", use},
            {"Total Span", total},
            {"Flexural Span", flexural},
            {"Shear Span", shear},
            {"Half Span Fiber Number", number},
            {"Half Span Fiber Length", length}};
}

// A proper Beam: 10000 span, loads 2000 apart, shear span (10000 - 2000) / 2 = 4000.
Cells properBeam(const QString& use = "True") {
    return beamCells(use, "10000", "2000", "4000", "100", "40");
}

// Every cell a row in use needs filled (an "Elastic" law takes E and Ultimate Stress).
Cells solidCells(const QString& use, const QString& depth, const QString& type = "Elastic") {
    return {{"Use", use},
            {"Number", "1"},
            {"Width", "100"},
            {"Height", "10"},
            {"Area", "1000"},
            {"Depth", depth},
            {"Elastic Modulus", "30000"},
            {"Ultimate Stress", "1000"},
            {"Unit Volume Weight", "2.35E-05"},
            {"Type", type}};
}

// The material cells of every law filled ("Steel Bar" takes them all but the derived
// Yield Strain).
Cells barCells(const QString& use, const QString& depth, const QString& type = "Steel Bar") {
    return {{"Use", use},
            {"Number", "2"},
            {"Diameter", "D13"},
            {"Area", "126.7"},
            {"Depth", depth},
            {"Type", type},
            {"Elastic Modulus", "200000"},
            {"Yield Stress", "345"},
            {"Yield Strain", "0.001725"},
            {"Ultimate Stress", "490"},
            {"Ultimate Strain", "0.15"}};
}

// Hands member grids to the readers in place of the input document, recording the kinds
// asked for; one kind can be made to fail.
struct MemberSource {
    std::map<int, std::vector<Cells>> members;
    std::vector<int> asked;
    int failingKind = -1;
    QString failingError;

    MemberLoader loader() {
        return [this](FlexGrid& g, int16_t kind, QString* error) {
            asked.push_back(kind);
            if (kind == failingKind) {
                if (error) *error = failingError;
                return false;
            }
            layOutMember(g, static_cast<ObjectKind>(kind), members[kind]);
            return true;
        };
    }
};

class Readers : public ::testing::Test {
protected:
    void SetUp() override { resetModel(); }
    void TearDown() override { resetModel(); }
    ScopedPorts ports;
};

} // namespace

// ---- Beam rows -------------------------------------------------------------------------

TEST_F(Readers, BeamRowsInUseAreKeptWithTheirSheetRows) {
    struct Case {
        std::vector<QString> uses;
        std::vector<int> keptRows;
    };
    const Case cases[] = {
        {{"False", "True", "False"}, {1}},
        {{"True", "True"}, {0, 1}},
        {{"", "True"}, {1}},  // an empty Use cell excludes its row
        {{"yes", "1"}, {1}},  // "yes" does not convert: false; a non-zero number: true
        {{"TRUE", "0"}, {0}}, // any letter case; 0 is false
        {{"-1", "false"}, {0}},
        {{"false", "abc"}, {}},
    };
    for (const Case& c : cases) {
        std::vector<Cells> rows;
        for (size_t i = 0; i < c.uses.size(); ++i) // Total Span tells the rows apart
            rows.push_back(beamCells(c.uses[i], QString::number(1000 * (i + 1)), "0", "0", "1", "1"));
        FlexGrid g;
        layOutMember(g, KindBeam, rows);
        readBeamRows(g);
        SCOPED_TRACE(c.uses.front().toStdString());
        ASSERT_EQ(gBeamCount, static_cast<int>(c.keptRows.size()));
        ASSERT_EQ(gBeam.size(), c.keptRows.size() + 2);
        for (size_t i = 0; i < c.keptRows.size(); ++i) {
            EXPECT_EQ(gBeam[i].Row, c.keptRows[i]);
            EXPECT_TRUE(gBeam[i].Use);
            EXPECT_EQ(gBeam[i].TotalSpan, 1000.0 * (c.keptRows[i] + 1));
        }
        EXPECT_EQ(gBeam.back().Row, 0); // element count + 1 stays zero
        EXPECT_EQ(gBeam.back().TotalSpan, 0);
    }
}

// The whole-number columns hold what the sheet shows or refuse the row: never a rounded
// fraction, never 0 for a number beyond the 16-bit field.
TEST_F(Readers, WholeNumberColumnsReadWholeNumbersInRangeOrRefuseTheRow) {
    struct Case {
        ObjectKind kind;
        QString text;
        int expected;    // when read
        QString refusal; // the sheet's message before " (r, KEY)."; empty: read
    };
    const QString whole = "Whole number is required";
    const QString fibers = "Half span fiber number should be between 1 and 5000";
    const QString copies = "Number should be between 0 and 32767";
    const QString numeric = "Numeric expression is required";
    // Ranges: segments 1 to 5000 (the Beam check's), copies 0 to 32767 (the 16-bit field,
    // no negative count). 1e3 = 1000 and (3) = -3 by the sheets' reading of numbers.
    const Case cases[] = {
        {KindBeam, "30", 30, ""},        {KindBeam, "1", 1, ""},
        {KindBeam, "5000", 5000, ""},    {KindBeam, "1e3", 1000, ""},
        {KindBeam, " 12 ", 12, ""},      {KindBeam, "2.5", 0, whole},
        {KindBeam, "3.5", 0, whole},     {KindBeam, "2.4999", 0, whole},
        {KindBeam, "5000.5", 0, whole},  {KindBeam, "0", 0, fibers},
        {KindBeam, "5001", 0, fibers},   {KindBeam, "32768", 0, fibers},
        {KindBeam, "40000", 0, fibers},  {KindBeam, "-1", 0, fibers},
        {KindBeam, "(3)", 0, fibers},    {KindBeam, "", 0, numeric},
        {KindSolid, "4", 4, ""},         {KindSolid, "4.5", 0, whole},
        {KindSolid, "40000", 0, copies}, {KindSolid, "-1", 0, copies},
        {KindBar, "0", 0, ""},           {KindBar, "32767", 32767, ""},
        {KindBar, "1e3", 1000, ""},      {KindBar, "4.5", 0, whole},
        {KindBar, "32768", 0, copies},   {KindBar, "40000", 0, copies},
        {KindBar, "-1", 0, copies},      {KindBar, "", 0, numeric},
        {KindPreTendon, "2", 2, ""},     {KindPreTendon, "0.5", 0, whole},
        {KindPosTendon, "2", 2, ""},     {KindPosTendon, "70000", 0, copies},
        {KindExternal, "3", 3, ""},      {KindExternal, "2.5", 0, whole},
        {KindExternal, "-2", 0, copies},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("kind %1, \"%2\"").arg(c.kind).arg(c.text).toStdString());
        ports.messages.shown.clear();
        // The row under test is the second data row, after one not in use.
        const QString key = c.kind == KindBeam ? "Half Span Fiber Number" : "Number";
        Cells row = c.kind == KindBeam       ? properBeam()
                    : c.kind == KindSolid    ? solidCells("True", "10")
                    : c.kind == KindExternal ? Cells{{"Use", "True"}, {"Depth", "0"}}
                                             : barCells("True", "500");
        row.push_back({key, c.text});
        Cells notInUse = row;
        notInUse.front().second = "False";
        notInUse.back().second = "2";
        FlexGrid g;
        layOutMember(g, c.kind, {notInUse, row});
        const bool read = c.kind == KindBeam ? readBeamRows(g) : readObjectRows(c.kind, g);
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(read);
            EXPECT_TRUE(ports.messages.shown.empty());
            const int value = c.kind == KindBeam        ? gBeam[0].HalfSpanFiberNumber
                              : c.kind == KindSolid     ? gSolid[0].Number
                              : c.kind == KindBar       ? gBar[0].Number
                              : c.kind == KindPreTendon ? gPreTendon[0].Number
                              : c.kind == KindPosTendon ? gPosTendon[0].Number
                                                        : gExternal[0].Number;
            EXPECT_EQ(value, c.expected);
        } else {
            EXPECT_FALSE(read);
            ASSERT_EQ(ports.messages.prompts(),
                      QStringList{atStart(c.kind, c.refusal + " (2, " + key + ").")});
            EXPECT_EQ(ports.messages.shown[0].icon, Icon::Exclamation);
            // The cell to show in its sheet: the second data row, counted from 0.
            const std::optional<RefusedCell> cell = readEndedOnRefusedCell();
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->kind, c.kind);
            EXPECT_EQ(cell->row, 1);
            EXPECT_EQ(cell->key, key);
        }
    }
}

TEST_F(Readers, ARowInUseIsReadIntoZeroedFields) {
    // The row not in use before it leaves nothing behind: the cells that may stay empty
    // read 0 (or no text) in the row in use.
    Cells before = solidCells("False", "99");
    before.insert(before.end(), {{"Left", "7777"},
                                 {"Introduction Strain", "1"},
                                 {"Watch Strain", "2"},
                                 {"Unit Volume Weight", "3"},
                                 {"Flexural Stress", "4"},
                                 {"Flexural Strain", "5"},
                                 {"Ultimate Strain", "6"},
                                 {"Volumetric Ratio", "7"}});
    Cells inUse = solidCells("True", "10");
    inUse.push_back({"Unit Volume Weight", ""});
    FlexGrid g;
    layOutMember(g, KindSolid, {before, inUse});
    EXPECT_TRUE(readObjectRows(KindSolid, g));
    ASSERT_EQ(gSolidCount, 1);
    const typSolid& s = gSolid[0];
    EXPECT_EQ(s.Row, 1);
    EXPECT_EQ(s.Left, 0);
    EXPECT_EQ(s.IntroductionStrain, 0);
    EXPECT_EQ(s.WatchStrain, "");
    EXPECT_EQ(s.UnitVolumeWeight, 0);
    EXPECT_EQ(s.FlexuralStress, 0);
    EXPECT_EQ(s.FlexuralStrain, 0);
    EXPECT_EQ(s.UltimateStrain, 0);
    EXPECT_EQ(s.VolumetricRatio, 0);
    EXPECT_TRUE(ports.messages.shown.empty());
}

// An empty cell of a row in use is refused like text that is no number where the run has
// no sound value for it; where empty rightly means 0 or "not given" the row is read.
TEST_F(Readers, AnEmptyCellIsRefusedWhereTheRunNeedsAValue) {
    struct Case {
        ObjectKind kind;
        const char* type; // the row's Type (none for the Beam and the External)
        const char* key;  // the cell emptied
        bool refused;
    };
    // The material cells a law takes from the user are those its sheet leaves black for
    // the Type: E always; "Elastic" and "FRP Bar" the ultimate stress; a bar's "Design
    // (JSCE)" the yield stress and ultimate strain, a tendon's the ultimate stress and
    // strain; "Steel Bar" all three; the concrete curves the ultimate stress (their
    // flexural stress may stay empty: no tensile strength).
    const Case cases[] = {
        {KindBeam, "", "Total Span", true},
        {KindBeam, "", "Flexural Span", true},
        {KindBeam, "", "Shear Span", true},
        {KindBeam, "", "Half Span Fiber Number", true},
        {KindBeam, "", "Half Span Fiber Length", true},
        {KindSolid, "Design (JSCE)", "Number", true},
        {KindSolid, "Design (JSCE)", "Width", true},
        {KindSolid, "Design (JSCE)", "Height", true},
        {KindSolid, "Design (JSCE)", "Area", true},
        {KindSolid, "Design (JSCE)", "Depth", true},
        {KindSolid, "Design (JSCE)", "Elastic Modulus", true},
        {KindSolid, "Design (JSCE)", "Ultimate Stress", true},
        {KindSolid, "Plane (e-Function)", "Ultimate Stress", true},
        {KindSolid, "Elastic", "Ultimate Stress", true},
        {KindSolid, "", "Elastic Modulus", true},
        {KindSolid, "", "Ultimate Stress", false}, // no law of the list: E alone
        {KindSolid, "Design (JSCE)", "Left", false},
        {KindSolid, "Design (JSCE)", "Introduction Strain", false},
        {KindSolid, "Design (JSCE)", "Watch Strain", false},
        {KindSolid, "Design (JSCE)", "Unit Volume Weight", false},
        {KindSolid, "Design (JSCE)", "Flexural Stress", false},
        {KindSolid, "Design (JSCE)", "Flexural Strain", false},
        {KindSolid, "Design (JSCE)", "Ultimate Strain", false},
        {KindSolid, "Design (JSCE)", "Volumetric Ratio", false},
        {KindBar, "Steel Bar", "Number", true},
        {KindBar, "Steel Bar", "Area", true},
        {KindBar, "Steel Bar", "Depth", true},
        {KindBar, "Steel Bar", "Elastic Modulus", true},
        {KindBar, "Steel Bar", "Yield Stress", true},
        {KindBar, "Steel Bar", "Ultimate Stress", true},
        {KindBar, "Steel Bar", "Ultimate Strain", true},
        {KindBar, "Steel Bar", "Yield Strain", false}, // worked out by the sheet
        {KindBar, "Steel Bar", "Diameter", false},
        {KindBar, "Steel Bar", "Left", false},
        {KindBar, "Steel Bar", "Introduction Strain", false},
        {KindBar, "Steel Bar", "Watch Strain", false},
        {KindBar, "Steel Bar", "Unit Volume Weight", false},
        {KindBar, "Design (JSCE)", "Yield Stress", true},
        {KindBar, "Design (JSCE)", "Ultimate Strain", true},
        {KindBar, "Design (JSCE)", "Ultimate Stress", false},
        {KindBar, "Elastic", "Ultimate Stress", true},
        {KindBar, "Elastic", "Yield Stress", false},
        {KindBar, "Elastic", "Ultimate Strain", false},
        {KindBar, "FRP Bar", "Ultimate Stress", true},
        {KindBar, "FRP Bar", "Yield Stress", false},
        {KindPreTendon, "Design (JSCE)", "Ultimate Stress", true},
        {KindPreTendon, "Design (JSCE)", "Ultimate Strain", true},
        {KindPreTendon, "Design (JSCE)", "Yield Stress", false},
        {KindPosTendon, "Steel Bar", "Yield Stress", true},
        {KindPosTendon, "Elastic", "Area", true},
        {KindPosTendon, "Elastic", "Introduction Strain", false},
        {KindExternal, "", "Number", true},
        {KindExternal, "", "Depth", true},
        {KindExternal, "", "Left", false},
        {KindExternal, "", "Axial Force", false},
        {KindExternal, "", "Bending Moment", false},
        {KindExternal, "", "Shear Force", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("kind %1, %2, %3").arg(c.kind).arg(c.type, c.key).toStdString());
        ports.messages.shown.clear();
        // Every column of the row filled, then the one under test emptied; in the third
        // data row, after two empty ones.
        Cells row;
        for (const QString& key : keysOf(c.kind))
            row.push_back({key, key == "Use"    ? "True"
                                : key == "Type" ? QString::fromLatin1(c.type)
                                                : "1"});
        row.push_back({c.key, ""});
        FlexGrid g;
        layOutMember(g, c.kind, {{}, {}, row});
        const bool read = c.kind == KindBeam ? readBeamRows(g) : readObjectRows(c.kind, g);
        EXPECT_EQ(read, !c.refused);
        EXPECT_EQ(ports.messages.prompts(),
                  c.refused ? QStringList{atStart(c.kind, QString("Numeric expression is "
                                                                  "required (3, %1).")
                                                              .arg(c.key))}
                            : QStringList{});
        // A figure's read keeps every empty cell as 0.
        ports.messages.shown.clear();
        EXPECT_TRUE(c.kind == KindBeam ? readBeamRows(g, EmptyCells::Kept)
                                       : readObjectRows(c.kind, g, EmptyCells::Kept));
        EXPECT_TRUE(ports.messages.shown.empty());
    }
}

// A member without a column its reader takes is not read: every field of that column
// would be 0 in every row.
TEST_F(Readers, AMemberWithoutAReaderColumnIsNotRead) {
    for (ObjectKind kind :
         {KindBeam, KindSolid, KindBar, KindPreTendon, KindPosTendon, KindExternal}) {
        FlexGrid sheet;
        kova::sheets::layOutSheetGrid(sheet, kind);
        QStringList sheetKeys;
        for (int c = 0; c < sheet.cols(); ++c)
            sheetKeys << sheet.colKey(c);
        // The sheet as laid out holds every column its reader takes.
        EXPECT_EQ(missingColumnError(kind, sheetKeys), "") << kind;
        for (const QString& key : keysOf(kind)) {
            SCOPED_TRACE((sheetName(kind) + " " + key).toStdString());
            ports.messages.shown.clear();
            const QString why = QString("Member \"$%1.Kova\": no column \"%2\"").arg(kind).arg(key);
            QStringList lacking = sheetKeys;
            lacking.replace(lacking.indexOf(key), key + "x");
            EXPECT_EQ(missingColumnError(kind, lacking), why);

            FlexGrid g;
            layOutMember(g, kind, {});
            g.setColKey(g.colIndex(key), key + "x");
            EXPECT_FALSE(kind == KindBeam ? readBeamRows(g) : readObjectRows(kind, g));
            EXPECT_EQ(ports.messages.prompts(),
                      QStringList{"Can't read the " + sheetName(kind) + " sheet.\n" + why});
        }
    }
}

TEST_F(Readers, RowsAreReadUpToTheLastNonEmptyRow) {
    // Row 0 in use; row 1 not in use but filled; rows 2 and 3 hold only a cleared "Use"
    // check box (with and without text); row 4 is blank. Column "No" is numbered in every
    // row and does not count. Rows 0 and 1 are read, so the working slot holds row 1.
    FlexGrid g;
    layOutMember(
        g, KindBeam,
        {properBeam(), beamCells("False", "123", "", "", "", ""), {}, {{"Use", "False"}}, {}});
    const int use = g.colIndex("Use");
    g.setCellChecked(5, use, CheckUnchecked);
    g.setCellChecked(6, use, CheckTSUnchecked);
    readBeamRows(g);
    ASSERT_EQ(gBeamCount, 1);
    EXPECT_EQ(gBeam[1].Row, 1);
    EXPECT_EQ(gBeam[1].TotalSpan, 123);

    // No row in use: the count stays 0 and element 0 holds the last row read.
    layOutMember(g, KindBeam, {beamCells("False", "5", "", "", "", ""), {{"Shear Span", "9"}}, {}});
    readBeamRows(g);
    EXPECT_EQ(gBeamCount, 0);
    EXPECT_EQ(gBeam[0].Row, 1);
    EXPECT_EQ(gBeam[0].ShearSpan, 9);
    EXPECT_EQ(gBeam[0].TotalSpan, 0);
}

TEST_F(Readers, SheetsBeyond16BitRowCountsAreReadWhole) {
    FlexGrid g;
    layOutMember(g, KindBeam, {});
    g.setRows(3 + 40000);
    const int last = 3 + 39999;
    const Cells beam = properBeam();
    for (const auto& [key, text] : beam)
        g.setText(last, key, text);
    readBeamRows(g);
    ASSERT_EQ(gBeamCount, 1);
    EXPECT_EQ(gBeam[0].Row, 39999);
    EXPECT_EQ(gBeam[0].TotalSpan, 10000);
}

TEST_F(Readers, ANumericCellWithoutANumberInARowInUseIsRefusedWithTheSheetsMessage) {
    // What the sheet refuses to store (its message names the data row and the key) is
    // refused by the run as well, never read as 0, with the sheet's message after the
    // sheet's name; the rows before are kept.
    struct Case {
        ObjectKind kind;
        std::vector<Cells> rows;
        QString message; // empty: read
        int kept;
    };
    Cells solid2 = solidCells("True", "50");
    solid2.push_back({"Flexural Stress", "1,5"});
    Cells bar = barCells("True", "540");
    bar.push_back({"Watch Strain", "abc"}); // text in the record, a number in the sheet
    Cells notInUse = solidCells("False", "nan");
    notInUse.push_back({"Width", "x"});
    const Case cases[] = {
        {KindSolid, {solidCells("True", "10"), solid2},
         "Solid sheet: Numeric expression is required (2, Flexural Stress).", 1},
        {KindSolid, {solidCells("True", "0x10")},
         "Solid sheet: Numeric expression is required (1, Depth).", 0},
        {KindSolid, {solidCells("True", "1e400")},
         "Solid sheet: Numeric expression is required (1, Depth).", 0},
        {KindSolid, {{{"Use", "True"}, {"Number", "two"}}},
         "Solid sheet: Numeric expression is required (1, Number).", 0},
        {KindBar, {bar}, "Bar sheet: Numeric expression is required (1, Watch Strain).", 0},
        {KindExternal, {{{"Use", "True"}, {"Number", "1"}, {"Depth", "0"}, {"Axial Force", "  "}}},
         "External sheet: Numeric expression is required (1, Axial Force).", 0},
        // A row not in use is not read into the model: its cells are not refused.
        {KindSolid, {notInUse, solidCells("True", "(540)")}, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        ports.messages.shown.clear();
        FlexGrid g;
        layOutMember(g, c.kind, c.rows);
        EXPECT_EQ(readObjectRows(c.kind, g), c.message.isEmpty());
        EXPECT_EQ(ports.messages.prompts(),
                  c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        if (!c.message.isEmpty()) {
            EXPECT_EQ(ports.messages.shown[0].icon, Icon::Exclamation);
        }
        const int32_t count = c.kind == KindSolid ? gSolidCount
                              : c.kind == KindBar ? gBarCount
                                                  : gExternalCount;
        EXPECT_EQ(count, c.kept);
    }
    EXPECT_EQ(gSolid[0].Depth, -540); // "(540)", as the sheet reads it

    // The Beam: refused before its check, so no "Improper Beam dimension.".
    ports.messages.shown.clear();
    MemberSource source;
    source.members[KindBeam] = {beamCells("True", "10000", "2000", "4000", "1OO", "40")};
    EXPECT_FALSE(fncMdiReadBeam(source.loader()));
    EXPECT_EQ(ports.messages.prompts(),
              QStringList{"Beam sheet: Numeric expression is required (1, Half Span Fiber "
                          "Number)."});
}

// ---- Beam check and read ---------------------------------------------------------------

TEST_F(Readers, BeamCheckRefusesEachImproperDimension) {
    struct Case {
        double total, flexural, shear;
        int number;
        double length;
        bool proper;
    };
    const Case cases[] = {
        {10000, 0, 5000, 5000, 1, true}, // one load at mid-span; largest segment count
        {10000, 2000, 4000, 1, 40, true},
        {10000, 10000, 0, 100, 40, false}, // flexural span equal to the total span
        {10000, -2, 5001, 100, 40, false}, // negative flexural span, shear span consistent
        {10000, 2000, 4000, 0, 40, false},
        {10000, 2000, 4000, 5001, 40, false},
        {10000, 2000, 4000, 100, 0, false},
        {10000, 2000, 4000, 100, -1, false},
        {10000, 0, 0, 100, 40, false}, // shear span 0
        // The shear span must be (total - flexural) / 2 = 4000 within 1e-9 relative, i.e.
        // within 4e-6.
        {10000, 2000, 4000.000001, 100, 40, true},
        {10000, 2000, 4000.00001, 100, 40, false},
        {10000, 2000, 3000, 100, 40, false},
        // The segment counts must be numbers from 1 to 5000: a subnormal Total Span gives
        // a nominal length (5e-321 / 2) / 5000 that rounds to 0 and an infinite count; an
        // infinite one gives infinity / infinity. Tiny and huge normal spans serve.
        {5e-321, 0, 2.5e-321, 5000, 1, false},
        {INFINITY, 0, INFINITY, 100, 40, false},
        {1e-300, 0, 5e-301, 5000, 1e-304, true},
        {1.7e308, 0, 8.5e307, 5000, 1, true},
    };
    for (const Case& c : cases) {
        ScopedPorts p;
        gBeam.assign(2, typBeam{});
        gBeam[0].TotalSpan = c.total;
        gBeam[0].FlexuralSpan = c.flexural;
        gBeam[0].ShearSpan = c.shear;
        gBeam[0].HalfSpanFiberNumber = c.number;
        gBeam[0].HalfSpanFiberLength = c.length;
        SCOPED_TRACE(testing::Message() << c.total << " " << c.flexural << " " << c.shear << " "
                                        << c.number << " " << c.length);
        EXPECT_EQ(fncMdiCheckBeam(), c.proper);
        if (c.proper) {
            EXPECT_TRUE(p.messages.shown.empty());
        } else {
            ASSERT_EQ(p.messages.prompts(), QStringList{"Improper Beam dimension."});
            EXPECT_EQ(p.messages.shown[0].icon, Icon::Exclamation);
            EXPECT_EQ(p.messages.shown[0].buttons, Buttons::Ok);
        }
    }
}

TEST_F(Readers, BeamReadAcceptsExactlyOneProperRowInUse) {
    struct Case {
        std::vector<Cells> rows;
        bool result;
        int count;
        QStringList messages;
    };
    const Case cases[] = {
        {{properBeam("False"), properBeam("True"), properBeam("False")}, true, 1, {}},
        {{properBeam("True"), properBeam("True")}, false, 2, {}},
        {{properBeam("False")}, false, 0, {}},
        {{beamCells("True", "10000", "10000", "4000", "100", "40")},
         false,
         1,
         {"Improper Beam dimension."}},
    };
    for (const Case& c : cases) {
        ScopedPorts p;
        MemberSource source;
        source.members[KindBeam] = c.rows;
        EXPECT_EQ(fncMdiReadBeam(source.loader()), c.result);
        EXPECT_EQ(gBeamCount, c.count);
        EXPECT_EQ(p.messages.prompts(), c.messages);
        EXPECT_EQ(source.asked, std::vector<int>{KindBeam});
    }
    // The Beam read is taken from the work grid.
    EXPECT_EQ(workGrid().colIndex("Half Span Fiber Length"), 6);
}

TEST_F(Readers, AMemberThatCannotBeLoadedEndsTheReadNamingTheSheet) {
    // The work grid still holds a proper Beam from before; it must not be read.
    layOutMember(workGrid(), KindBeam, {properBeam()});
    MemberSource source;
    source.failingKind = KindBeam;
    source.failingError = "The member is damaged.";
    EXPECT_FALSE(fncMdiReadBeam(source.loader()));
    EXPECT_EQ(gBeamCount, 0);
    ASSERT_EQ(ports.messages.prompts(),
              QStringList{"Can't read the Beam sheet.\nThe member is damaged."});
    EXPECT_EQ(ports.messages.shown[0].icon, Icon::Information);

    // Without a reason (no working copy) the message names the sheet alone.
    source.failingKind = KindPosTendon;
    source.failingError.clear();
    source.asked.clear();
    source.members[KindSolid] = {solidCells("True", "50")};
    EXPECT_FALSE(fncMdiReadObjects(source.loader()));
    EXPECT_EQ(source.asked, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(ports.messages.prompts().back(), "Can't read the PosTendon sheet.");
}

// Damaged member files in the working copy: the read ends with the sheet's message and
// the reason the member was refused, never with an internal error.
TEST_F(Readers, ADamagedMemberIsRefusedWithItsReason) {
    struct Case {
        const char* file; // in tests/fixtures/damaged
        ObjectKind kind;
        const char* reason; // a part of the message
    };
    const Case cases[] = {
        // A check-box state outside the six the grid knows, in the last row with a text.
        {"beam-check-box-state.grid", KindBeam, "unknown check-box state 9"},
    };
    const QString document = kova::util::gFilePath;
    kova::util::gFilePath = "damaged.inp";
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        QFile damaged(QStringLiteral(KOVA_FIXTURES_DIR "/damaged/") + k.file);
        ASSERT_TRUE(damaged.open(QIODevice::ReadOnly));
        const QByteArray bytes = damaged.readAll();
        QFile::remove(workingCopyPath());
        for (int kind = 0; kind < 6; ++kind) {
            FlexGrid blank;
            kova::sheets::layOutSheetGrid(blank, static_cast<ObjectKind>(kind));
            ASSERT_TRUE(
                archiveWriteMember(workingCopyPath(), memberName(kind),
                                   kind == k.kind ? bytes : gridFileText(blank, GridContentAll)));
        }
        ports.messages.shown.clear();
        EXPECT_FALSE(k.kind == KindBeam ? fncMdiReadBeam() : fncMdiReadObjects());
        const QStringList prompts = ports.messages.prompts();
        ASSERT_EQ(prompts.size(), 1);
        EXPECT_TRUE(prompts[0].startsWith("Can't read the " + sheetName(k.kind) + " sheet.\n"));
        EXPECT_TRUE(prompts[0].contains(k.reason)) << prompts[0].toStdString();
    }
    QFile::remove(workingCopyPath());
    kova::util::gFilePath = document;
}

// ---- Object rows -----------------------------------------------------------------------

TEST_F(Readers, EveryObjectColumnReachesItsField) {
    FlexGrid g;
    layOutMember(g, KindSolid,
                 {{{"Use", "True"},
                   {"Output", "True"},
                   {"Number", "3"},
                   {"Width", "300"},
                   {"Height", "20"},
                   {"Area", "6000"},
                   {"Depth", "-10"},
                   {"Left", "150"},
                   {"Introduction Strain", "0.0001"},
                   {"Watch Strain", "0.002"},
                   {"Unit Volume Weight", "2.35E-05"},
                   {"Type", "Design (JSCE)"},
                   {"Elastic Modulus", "28000"},
                   {"Flexural Stress", "2.5"},
                   {"Flexural Strain", "-0.0001"},
                   {"Ultimate Stress", "30"},
                   {"Ultimate Strain", "0.0035"},
                   {"Volumetric Ratio", "0.01"}}});
    ASSERT_TRUE(readObjectRows(KindSolid, g));
    ASSERT_EQ(gSolidCount, 1);
    const typSolid& s = gSolid[0];
    EXPECT_TRUE(s.Use);
    EXPECT_TRUE(s.Output);
    EXPECT_EQ(s.Number, 3);
    EXPECT_EQ(s.Width, 300);
    EXPECT_EQ(s.Height, 20);
    EXPECT_EQ(s.Area, 6000);
    EXPECT_EQ(s.Depth, -10);
    EXPECT_EQ(s.Left, 150);
    EXPECT_EQ(s.IntroductionStrain, 0.0001);
    EXPECT_EQ(s.WatchStrain, "0.002");
    EXPECT_EQ(s.UnitVolumeWeight, 2.35e-5);
    EXPECT_EQ(s.Type, "Design (JSCE)");
    EXPECT_EQ(s.ElasticModulus, 28000);
    EXPECT_EQ(s.FlexuralStress, 2.5);
    EXPECT_EQ(s.FlexuralStrain, -0.0001);
    EXPECT_EQ(s.UltimateStress, 30);
    EXPECT_EQ(s.UltimateStrain, 0.0035);
    EXPECT_EQ(s.VolumetricRatio, 0.01);

    // Bars and both tendon kinds share one layout; Diameter keeps the cell text.
    for (ObjectKind kind : {KindBar, KindPreTendon, KindPosTendon}) {
        layOutMember(g, kind,
                     {{{"Use", "1"},
                       {"Output", "false"},
                       {"Number", "4"},
                       {"Diameter", kind == KindBar ? "D13" : "(15)"},
                       {"Area", "126.7"},
                       {"Depth", "550"},
                       {"Left", "-100"},
                       {"Introduction Strain", "0.006"},
                       {"Watch Strain", ""},
                       {"Unit Volume Weight", "7.72E-05"},
                       {"Type", "FRP Bar"},
                       {"Elastic Modulus", "200000"},
                       {"Yield Stress", "345"},
                       {"Yield Strain", "0.001725"},
                       {"Ultimate Stress", "490"},
                       {"Ultimate Strain", "0.1"}}});
        ASSERT_TRUE(readObjectRows(kind, g));
        const auto& array = kind == KindBar         ? gBar
                            : kind == KindPreTendon ? gPreTendon
                                                    : gPosTendon;
        const int count = kind == KindBar         ? gBarCount
                          : kind == KindPreTendon ? gPreTendonCount
                                                  : gPosTendonCount;
        ASSERT_EQ(count, 1);
        const typBar& b = array[0];
        EXPECT_TRUE(b.Use);
        EXPECT_FALSE(b.Output);
        EXPECT_EQ(b.Number, 4);
        ASSERT_TRUE(std::holds_alternative<QString>(b.Diameter));
        EXPECT_EQ(std::get<QString>(b.Diameter), kind == KindBar ? "D13" : "(15)");
        EXPECT_EQ(b.Area, 126.7);
        EXPECT_EQ(b.Depth, 550);
        EXPECT_EQ(b.Left, -100);
        EXPECT_EQ(b.IntroductionStrain, 0.006);
        EXPECT_EQ(b.WatchStrain, "");
        EXPECT_EQ(b.UnitVolumeWeight, 7.72e-5);
        EXPECT_EQ(b.Type, "FRP Bar");
        EXPECT_EQ(b.ElasticModulus, 200000);
        EXPECT_EQ(b.YieldStress, 345);
        EXPECT_EQ(b.YieldStrain, 0.001725);
        EXPECT_EQ(b.UltimateStress, 490);
        EXPECT_EQ(b.UltimateStrain, 0.1);
    }

    // Externals have neither Output nor Type.
    layOutMember(g, KindExternal,
                 {{{"Use", "False"}, {"Depth", "1"}},
                  {{"Use", "True"},
                   {"Number", "2"},
                   {"Depth", "300"},
                   {"Left", "0"},
                   {"Axial Force", "-1.5E+05"},
                   {"Bending Moment", "2E+07"},
                   {"Shear Force", "10"}}});
    ASSERT_TRUE(readObjectRows(KindExternal, g));
    ASSERT_EQ(gExternalCount, 1);
    const typExternal& e = gExternal[0];
    EXPECT_EQ(e.Row, 1);
    EXPECT_EQ(e.Number, 2);
    EXPECT_EQ(e.Depth, 300);
    EXPECT_EQ(e.Left, 0);
    EXPECT_EQ(e.AxialForce, -150000);
    EXPECT_EQ(e.BendingMoment, 2e7);
    EXPECT_EQ(e.ShearForce, 10);
    EXPECT_TRUE(ports.messages.shown.empty());
}

// ---- Type test -------------------------------------------------------------------------

TEST_F(Readers, TypeTestTakesWholeListItemsOrExistingFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto touch = [&dir](const QString& name) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0\t0\n30\t0.002\n");
    };
    touch("concrete.ss");
    touch(".hidden.ss");
    touch("Confined");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ss"));

    FlexGrid solid, bar;
    layOutMember(solid, KindSolid, {});
    layOutMember(bar, KindBar, {});
    struct Case {
        const FlexGrid* grid;
        QString type;
        bool passes;
    };
    const Case cases[] = {
        {&solid, "", true},
        {&solid, "Elastic", true},
        {&solid, "Design (JSCE)", true},
        {&solid, "Plane (e-Function)", true},
        {&solid, "File...", true}, // a whole item, though no law
        {&solid, "Design", false}, // part of an item only
        {&solid, "Elastic|Design (JSCE)", false},
        {&solid, "elastic", false},   // case-sensitive
        {&solid, "Confined", false},  // a law, but not in the list; no such file here
        {&solid, "Steel Bar", false}, // the Bar list's item
        {&bar, "Steel Bar", true},
        {&bar, "FRP Bar", true},
        {&bar, "Steel", false},
        {&bar, "Plane (e-Function)", false},
        {&bar, dir.filePath("concrete.ss"), true},
        {&bar, dir.filePath("missing.ss"), false},
        {&bar, dir.filePath("*.ss"), false}, // no wildcards
        {&bar, dir.filePath("concrete.s?"), false},
        {&bar, dir.filePath("folder.ss"), false},  // a folder is no file
        {&bar, dir.filePath(".hidden.ss"), false}, // hidden files are not listed
        {&bar, dir.filePath("concrete.ss") + QChar(u'\0'), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(typeIsKnown(c.type, *c.grid), c.passes) << c.type.toStdString();

    // A relative path is taken from the current folder.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const bool relativeFile = typeIsKnown("concrete.ss", bar);
    const bool confinedFile = typeIsKnown("Confined", solid);
    QDir::setCurrent(previous);
    EXPECT_TRUE(relativeFile);
    EXPECT_TRUE(confinedFile);
    EXPECT_TRUE(ports.messages.shown.empty());
}

TEST_F(Readers, AFailedTypeIsReportedWithItsText) {
    QTemporaryDir dir;
    const QString missing = dir.filePath("missing.ss");
    FlexGrid g;
    layOutMember(g, KindBar, {barCells("True", "550"), barCells("True", "560", missing)});
    EXPECT_FALSE(readObjectRows(KindBar, g));
    EXPECT_EQ(gBarCount, 1);
    ASSERT_EQ(ports.messages.prompts(), QStringList{"Type file \"" + missing + "\" not found."});
    EXPECT_EQ(ports.messages.shown[0].icon, Icon::Exclamation);

    // A row not in use is not tested.
    layOutMember(g, KindSolid, {solidCells("False", "10", "Design"), solidCells("True", "20")});
    EXPECT_TRUE(readObjectRows(KindSolid, g));
    EXPECT_EQ(gSolidCount, 1);
    EXPECT_EQ(ports.messages.shown.size(), 1u);
}

// ---- Whole reads -----------------------------------------------------------------------

TEST_F(Readers, ObjectsAreReadSortedAndChecked) {
    // Stale state of an earlier run must not survive the read.
    gSolid.assign(3, typSolid{});
    gSolid[0].FileLoaded = true;
    gSolid[0].StrainTotal = 0.001;
    gSolid[0].FileStress = {1, 2};

    MemberSource source;
    source.members[KindSolid] = {solidCells("True", "30"), solidCells("False", "99"),
                                 solidCells("True", "10"), solidCells("True", "20")};
    source.members[KindBar] = {barCells("True", "550"), barCells("True", "560")};
    source.members[KindPreTendon] = {barCells("False", "500", "Elastic")};
    source.members[KindExternal] = {
        {{"Use", "True"}, {"Number", "1"}, {"Depth", "0"}, {"Axial Force", "1000"}}};
    EXPECT_TRUE(fncMdiReadObjects(source.loader()));
    EXPECT_EQ(source.asked, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(ports.messages.shown.empty());

    // Sheet rows 0, 2, 3 at depths 30, 10, 20, sorted: 10 (row 2), 20 (row 3), 30 (row 0).
    ASSERT_EQ(gSolidCount, 3);
    EXPECT_EQ(gSolid[0].Depth, 10);
    EXPECT_EQ(gSolid[1].Depth, 20);
    EXPECT_EQ(gSolid[2].Depth, 30);
    EXPECT_EQ(gSolid[0].Row, 2);
    EXPECT_EQ(gSolid[1].Row, 3);
    EXPECT_EQ(gSolid[2].Row, 0);
    for (const typSolid& s : gSolid) {
        EXPECT_FALSE(s.FileLoaded);
        EXPECT_EQ(s.StrainTotal, 0);
        EXPECT_TRUE(s.FileStress.empty());
        EXPECT_EQ(s.Law, nullptr);
    }
    EXPECT_EQ(gBarCount, 2);
    EXPECT_EQ(gPreTendonCount, 0);
    EXPECT_EQ(gPosTendonCount, 0);
    EXPECT_EQ(gExternalCount, 1);
    EXPECT_EQ(gExternal[0].AxialForce, 1000);
}

TEST_F(Readers, AFailingTypeStopsTheReadWhereItIs) {
    // The arrays of an earlier read, to see which kinds are left untouched.
    gPosTendon.assign(9, typTendon{});
    gPosTendonCount = 7;
    gExternal.assign(9, typExternal{});
    gExternalCount = 7;

    MemberSource source;
    source.members[KindSolid] = {solidCells("True", "30"), solidCells("True", "10")};
    source.members[KindBar] = {barCells("True", "550")};
    source.members[KindPreTendon] = {barCells("True", "500"), barCells("True", "510", "Design"),
                                     barCells("True", "520")};
    source.members[KindPosTendon] = {barCells("True", "400")};
    source.members[KindExternal] = {{{"Use", "True"}, {"Number", "1"}}};
    EXPECT_FALSE(fncMdiReadObjects(source.loader()));
    EXPECT_EQ(ports.messages.prompts(), QStringList{"Type file \"Design\" not found."});
    EXPECT_EQ(source.asked, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(gSolidCount, 2);
    EXPECT_EQ(gSolid[0].Depth, 10); // sorted before the Bars were read
    EXPECT_EQ(gBarCount, 1);
    ASSERT_EQ(gPreTendonCount, 1);
    EXPECT_EQ(gPreTendon[0].Depth, 500);
    EXPECT_EQ(gPosTendonCount, 7);
    EXPECT_EQ(gPosTendon.size(), 9u);
    EXPECT_EQ(gExternalCount, 7);
    EXPECT_EQ(gExternal.size(), 9u);
}

TEST_F(Readers, NoSolidInUseIsRefusedWithoutCheckingTheSolids) {
    MemberSource source;
    source.members[KindSolid] = {solidCells("False", "10"), solidCells("", "20")};
    source.members[KindBar] = {barCells("True", "550")};
    EXPECT_FALSE(fncMdiReadObjects(source.loader()));
    EXPECT_EQ(source.asked, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(gSolidCount, 0);
    EXPECT_EQ(gBarCount, 1);
    EXPECT_TRUE(ports.messages.shown.empty()); // no "Total area of Solids is 0."
}

// ---- Solid check -----------------------------------------------------------------------

TEST_F(Readers, SolidCheckTestsAreaModulusAndUnitWeight) {
    struct Solid {
        int number;
        double area, modulus, weight;
    };
    struct Case {
        std::vector<Solid> solids;
        bool result;
        QString message;
        Icon icon;
    };
    const QString area0 = "Total area of Solids is 0.";
    const QString modulus0 = "Avarage elastic modulus of Solids is 0.";
    const QString weight0 = "Avarage unit volume weight of Solids is 0.";
    // Sums by hand: A = sum(N x Area), EA = sum(E x Area x N), W = sum(w x Area x N).
    const Case cases[] = {
        {{{1, 100, 30000, 2.35e-5}}, true, "", Icon::None},
        {{{1, 100, 30000, 2.35e-5}, {-1, 100, 30000, 2.35e-5}}, false, area0, Icon::Exclamation},
        {{{2, 0, 30000, 2.35e-5}}, false, area0, Icon::Exclamation},
        {{}, false, area0, Icon::Exclamation},
        {{{2, 100, 0, 2.35e-5}, {1, 50, 0, 2.35e-5}}, false, modulus0, Icon::Exclamation},
        {{{1, 100, 30000, 2.35e-5}, {1, 100, -30000, 2.35e-5}}, false, modulus0, Icon::Exclamation},
        {{{1, 100, 30000, 0}, {3, 10, 20000, 0}}, true, weight0, Icon::Information},
        {{{1, 100, -30000, -2.35e-5}}, true, "", Icon::None}, // negative sums pass
        {{{-1, 100, 30000, 2.35e-5}}, true, "", Icon::None},  // A < 0, EA/A = 30000
    };
    for (const Case& c : cases) {
        ScopedPorts p;
        gSolidCount = static_cast<int32_t>(c.solids.size());
        gSolid.assign(c.solids.size() + 2, typSolid{});
        for (size_t i = 0; i < c.solids.size(); ++i) {
            gSolid[i].Number = static_cast<int16_t>(c.solids[i].number);
            gSolid[i].Area = c.solids[i].area;
            gSolid[i].ElasticModulus = c.solids[i].modulus;
            gSolid[i].UnitVolumeWeight = c.solids[i].weight;
        }
        // The working slot after the Solids is no Solid and must not be summed.
        gSolid[c.solids.size()] = typSolid{};
        gSolid[c.solids.size()].Number = 1;
        gSolid[c.solids.size()].Area = 500;
        gSolid[c.solids.size()].ElasticModulus = 30000;
        gSolid[c.solids.size()].UnitVolumeWeight = 2.35e-5;

        EXPECT_EQ(fncMdiCheckSolids(), c.result) << c.message.toStdString();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(p.messages.shown.empty());
        } else {
            ASSERT_EQ(p.messages.prompts(), QStringList{c.message});
            EXPECT_EQ(p.messages.shown[0].icon, c.icon);
            EXPECT_EQ(p.messages.shown[0].buttons, Buttons::Ok);
        }
    }
}

// ---- Depth sort ------------------------------------------------------------------------

TEST_F(Readers, DepthSortKeepsThePartitionOrder) {
    struct Case {
        std::vector<double> depths; // sheet rows 0, 1, ...
        int first, last;
        std::vector<int> rows; // the sheet rows in the sorted order
    };
    // Orders worked out by hand with the scheme: pivot = middle element, the first element
    // moved into its place, smaller depths swapped forward, the pivot put between.
    const Case cases[] = {
        {{30, 10, 20}, 0, 2, {1, 2, 0}},
        {{5, 5, 5}, 0, 2, {1, 0, 2}},             // equal depths change their order
        {{3, 1, 2, 3, 1}, 0, 4, {4, 1, 2, 3, 0}}, // depths 1, 1, 2, 3, 3
        {{4, 3, 2, 1}, 0, 3, {3, 2, 1, 0}},
        {{9, 30, 10, 20, 0}, 1, 3, {0, 2, 3, 1, 4}}, // only elements 1 to 3
        {{7}, 0, 0, {0}},
        {{}, 0, -1, {}},
    };
    for (const Case& c : cases) {
        std::vector<typSolid> solids(c.depths.size());
        for (size_t i = 0; i < c.depths.size(); ++i) {
            solids[i].Depth = c.depths[i];
            solids[i].Row = static_cast<int32_t>(i);
            solids[i].Type = QString::number(i); // whole records move
        }
        fncMdiSortSolidsByDepth(solids, c.first, c.last);
        std::vector<int> rows;
        for (size_t i = 0; i < solids.size(); ++i) {
            rows.push_back(solids[i].Row);
            EXPECT_EQ(solids[i].Depth, c.depths[static_cast<size_t>(solids[i].Row)]);
            EXPECT_EQ(solids[i].Type, QString::number(solids[i].Row));
        }
        EXPECT_EQ(rows, c.rows);
    }
}

// Depths for which every range the sort meets has its largest depth in the middle: each
// partition then leaves all other Solids on the low side. Built by following the moves of
// one partition (the middle element goes last, the first into the middle, the last first).
static std::vector<double> middleIsLargestDepths(int n) {
    std::vector<int> at(static_cast<size_t>(n)); // sheet row now at each position
    for (int i = 0; i < n; ++i)
        at[static_cast<size_t>(i)] = i;
    std::vector<double> depth(static_cast<size_t>(n));
    for (int last = n - 1; last >= 0; --last) {
        const int mid = last / 2;
        depth[static_cast<size_t>(at[static_cast<size_t>(mid)])] = last;
        const int pivot = at[static_cast<size_t>(mid)];
        at[static_cast<size_t>(mid)] = at[0];
        at[0] = at[static_cast<size_t>(last)];
        at[static_cast<size_t>(last)] = pivot;
    }
    return depth;
}

TEST_F(Readers, DepthSortOfLopsidedRangesNeedsLittleStack) {
    // Equal depths, and depths that put the largest in the middle, split one Solid off at a
    // time; a sort that recursed into the long side would need one frame per Solid, far
    // beyond this thread's 64 KB.
    const int n = 20000;
    const std::vector<double> lopsided = middleIsLargestDepths(n);
    for (bool equal : {true, false}) {
        std::vector<typSolid> solids(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            solids[static_cast<size_t>(i)].Depth = equal ? 250 : lopsided[static_cast<size_t>(i)];
            solids[static_cast<size_t>(i)].Row = i;
        }
        QThread* worker = QThread::create([&solids] { fncMdiSortSolidsByDepth(solids, 0, n - 1); });
        worker->setStackSize(64 * 1024);
        worker->start();
        ASSERT_TRUE(worker->wait(60000));
        delete worker;
        std::vector<int> rows;
        for (int i = 0; i < n; ++i) {
            const typSolid& s = solids[static_cast<size_t>(i)];
            rows.push_back(s.Row);
            ASSERT_EQ(s.Depth, equal ? 250 : i); // depths 0 .. n-1, each once
        }
        std::sort(rows.begin(), rows.end());
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(rows[static_cast<size_t>(i)], i);
    }
}

namespace {

// What a read leaves for the solver and the user: every field the rows fill, the counts,
// the boxes shown and the work grid.
QStringList readOutcome(bool result, const ScopedPorts& ports) {
    QStringList out{QString("result %1").arg(result)};
    auto n = [](double v) { return QString::number(v, 'g', 17); };
    out << QString("counts %1 %2 %3 %4 %5")
               .arg(gSolidCount)
               .arg(gBarCount)
               .arg(gPreTendonCount)
               .arg(gPosTendonCount)
               .arg(gExternalCount);
    for (const typSolid& s : gSolid)
        out << QStringList{QString::number(s.Row), QString::number(s.Use),
                           QString::number(s.Output), QString::number(s.Number), n(s.Width),
                           n(s.Height), n(s.Area), n(s.Depth), n(s.Left),
                           n(s.IntroductionStrain), s.WatchStrain, n(s.UnitVolumeWeight), s.Type,
                           n(s.ElasticModulus), n(s.FlexuralStress), n(s.FlexuralStrain),
                           n(s.UltimateStress), n(s.UltimateStrain), n(s.VolumetricRatio)}
                   .join(' ');
    for (const auto* kind : {&gBar, &gPreTendon, &gPosTendon})
        for (const typBar& b : *kind)
            out << QStringList{QString::number(b.Row), QString::number(b.Use),
                               QString::number(b.Number), std::get<QString>(b.Diameter),
                               n(b.Area), n(b.Depth),
                               n(b.Left), n(b.IntroductionStrain), b.WatchStrain, b.Type,
                               n(b.ElasticModulus), n(b.YieldStress), n(b.YieldStrain),
                               n(b.UltimateStress), n(b.UltimateStrain)}
                       .join(' ');
    for (const typExternal& e : gExternal)
        out << QStringList{QString::number(e.Row), QString::number(e.Use),
                           QString::number(e.Number), n(e.Depth), n(e.AxialForce),
                           n(e.BendingMoment), n(e.ShearForce)}
                   .join(' ');
    out << ports.messages.prompts();
    out << QString::fromUtf8(gridFileText(workGrid(), GridContentAll));
    return out;
}

} // namespace

// The objects read from the working copy (each member's text straight into the records)
// are those read through the work grid, member by member, and the work grid ends as that
// read leaves it: after a whole read, after a refused Type and after a damaged member.
TEST_F(Readers, ReadingTheWorkingCopyIsReadingThroughTheWorkGrid) {
    const QString document = kova::util::gFilePath;
    kova::util::gFilePath = "read.inp";
    auto member = [](ObjectKind kind, const std::vector<Cells>& rows) {
        FlexGrid g;
        layOutMember(g, kind, rows);
        return gridFileText(g, GridContentAll);
    };
    // A Solid sheet with rows out of use and empty rows between and after the rows in use,
    // every column filled, and after them rows holding only a cleared check box (empty):
    // the boolean "Use" column's (by its text), then another column's; with a ticked box
    // in the last row, that row is read too.
    auto solidMember = [](int lastState) {
        std::vector<Cells> rows = {solidCells("True", "30"), solidCells("False", "99"), {},
                                   solidCells("True", "10"), {}};
        rows[0].insert(rows[0].end(),
                       {{"Output", "True"}, {"Width", "300"}, {"Height", "20"}, {"Left", "-5"},
                        {"Introduction Strain", "-1E-4"}, {"Watch Strain", "0.002"},
                        {"Flexural Stress", "2.2"}, {"Flexural Strain", "-7.3E-05"},
                        {"Ultimate Stress", "30"}, {"Ultimate Strain", "0.0035"},
                        {"Volumetric Ratio", "0.01"}});
        rows.push_back({{"Use", "False"}});
        rows.push_back({{"Output", "1"}});
        FlexGrid solids;
        layOutMember(solids, KindSolid, rows);
        solids.setCellChecked(solids.rows() - 1, solids.colIndex("Output"), lastState);
        return gridFileText(solids, GridContentAll);
    };

    struct Case {
        const char* name;
        std::map<int, QByteArray> members; // the others: blank sheets
    };
    const std::vector<Case> cases = {
        {"every kind read",
         {{KindSolid, solidMember(CheckUnchecked)},
          {KindBar, member(KindBar, {barCells("True", "550"), barCells("True", "560")})},
          {KindPreTendon, member(KindPreTendon, {barCells("False", "500", "Elastic")})},
          {KindPosTendon, member(KindPosTendon, {barCells("True", "420", "FRP Bar")})},
          {KindExternal,
           member(KindExternal, {{{"Use", "True"},
                                  {"Number", "2"},
                                  {"Depth", "0"},
                                  {"Axial Force", "1000"}}})}}},
        {"a ticked box in the last row",
         {{KindSolid, solidMember(CheckChecked)}}},
        {"a Type refused",
         {{KindSolid, solidMember(CheckUnchecked)},
          {KindBar, member(KindBar, {barCells("True", "550"), barCells("True", "560", "Design")})}}},
        {"a damaged member",
         {{KindSolid, solidMember(CheckUnchecked)}, {KindBar, "KovaGrid 2\ncontent\t0\n"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(workingCopyPath());
        for (int kind = 0; kind < 6; ++kind) {
            FlexGrid blank;
            kova::sheets::layOutSheetGrid(blank, static_cast<ObjectKind>(kind));
            const auto given = c.members.find(kind);
            ASSERT_TRUE(archiveWriteMember(workingCopyPath(), memberName(kind),
                                           given != c.members.end()
                                               ? given->second
                                               : gridFileText(blank, GridContentAll)));
        }
        QStringList outcomes[2];
        for (int way = 0; way < 2; ++way) {
            resetModel();
            ports.messages.shown.clear();
            layOutMember(workGrid(), KindBeam, {properBeam()}); // what it held before
            const bool result =
                way == 0 ? fncMdiReadObjects()
                         : fncMdiReadObjects([](FlexGrid& g, int16_t kind, QString* error) {
                               return fncMainLoadObjectGrid(g, kind, ContentAll, error);
                           });
            outcomes[way] = readOutcome(result, ports);
        }
        EXPECT_EQ(outcomes[0].join("\n").toStdString(), outcomes[1].join("\n").toStdString());
    }
    QFile::remove(workingCopyPath());
    kova::util::gFilePath = document;
}
