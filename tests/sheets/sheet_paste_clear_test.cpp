// Pastes and clears on the real input sheets: a paste that grows a sheet gives the added
// rows what every row has before it writes into them (numbers, grey derived cells, Type
// colours), writes the whole block with the per-cell checks, and is one undo step; the
// messages of many pasted rows come in one box each; a ragged block drops nothing; a
// clear leaves no derived cell disagreeing with its inputs; the colours follow Undo and
// Redo of the Edit menu; quoted clipboard text is read as spreadsheets write it. Expected
// values by hand.
#include "frame/frame.h"
#include "model/records.h"
#include "platform/gridfile.h"
#include "platform/internal_error.h"
#include "sheet_fixture.h"
#include "sheets/edit_commands.h"
#include "sheets/edit_join.h"
#include "sheets/flexgrid_clipboard.h"
#include "sheets/sheet_colours.h"
#include "sheets/sheet_derive.h"
#include "util/placement.h"

#include <functional>
#include <map>
#include <tuple>

using namespace kova;
using namespace kova::platform;
using namespace kova::sheets;
using kova::testing::SheetTest;

namespace {

using Values = std::map<QString, QString>;

class SheetPasteClear : public SheetTest {
protected:
    int16_t level(int kind) const { return gUndoLevel[static_cast<size_t>(kind)]; }

    // One clipboard line over every data column of the sheet, in layout order: the
    // given values, empty elsewhere.
    static QString line(const FlexGrid& g, const Values& values) {
        QStringList cells;
        for (int c = g.fixedCols(); c < g.cols(); ++c) {
            const auto it = values.find(g.colKey(c));
            cells << (it == values.end() ? QString() : it->second);
        }
        return cells.join('\t');
    }
    // Shift+Insert at the selection, as the sheet's key handler gets it (the paste, then
    // the sheet's colours): true when the grid's contents changed.
    bool paste(FlexGrid& g, const QString& text) {
        ports.clipboard.setText(text);
        const QByteArray before = gridFileText(g, GridContentAll);
        int code = gridkey::Insert;
        g.edit().raiseKeyDown(code, ShiftMask);
        return gridFileText(g, GridContentAll) != before;
    }
    bool criticalShown() const {
        for (const MessageRequest& m : ports.messages.shown)
            if (m.icon == Icon::Critical) return true;
        return false;
    }
    // The Delete key on one cell, as the sheet's key handler gets it.
    static void clear(FlexGrid& g, int dataRow, const char* key) {
        go(g, dataRow, key);
        int code = gridkey::Delete;
        g.edit().raiseKeyDown(code, 0);
    }
};

} // namespace

TEST_F(SheetPasteClear, APasteThatGrowsEverySheetWritesTheWholeBlockWithTheChecksOfAnyRow) {
    // Each block covers every data column, grey ones included, starts on the last row and
    // so adds one row; the same line goes into the existing last row and the added one,
    // which must come out alike. A refused value stays out of both rows.
    struct Case {
        int kind;
        Values values;
        Values expected; // derived and refused cells, in both rows
        int refusals;    // validation messages per row
    };
    const Case cases[] = {
        {model::KindBeam,
         {{"Total Span", "6000"}, {"Flexural Span", "2000"}, {"Shear Span", "1"},
          {"Half Span Fiber Number", "100"}, {"Half Span Fiber Length", "1"}},
         // (6000 - 2000) / 2 and 6000 / 2 / 100; the pasted grey values are refused.
         {{"Shear Span", "2000"}, {"Half Span Fiber Length", "30"}},
         0},
        {model::KindSolid,
         {{"Number", "1"}, {"Width", "250"}, {"Height", "20"}, {"Area", "0"}, {"Depth", "600"},
          {"Unit Volume Weight", "abc"}, {"Type", "Elastic"}, {"Elastic Modulus", "30000"},
          {"Flexural Stress", "5"}, {"Ultimate Stress", "30"}},
         // 250 x 20; "Flexural Stress" is grey for "Elastic"; "abc" is no number.
         {{"Area", "5000"}, {"Flexural Stress", ""}, {"Unit Volume Weight", ""},
          {"Ultimate Stress", "30"}},
         1},
        {model::KindBar,
         {{"Number", "2"}, {"Diameter", "D13"}, {"Area", "1"}, {"Depth", "550"}, {"Left", "x"},
          {"Type", "Steel Bar"}, {"Elastic Modulus", "200000"}, {"Yield Stress", "345"}},
         // The D13 nominal area; 345 / 200000.
         {{"Area", "126.7"}, {"Yield Strain", "0.001725"}, {"Left", ""}},
         1},
        {model::KindPreTendon,
         {{"Number", "1"}, {"Diameter", "20"}, {"Area", "1"}, {"Depth", "500"},
          {"Type", "Steel Bar"}, {"Elastic Modulus", "200000"}, {"Yield Stress", "1600"}},
         // 20 x 20 x 3.14159265358979 / 4; 1600 / 200000.
         {{"Area", "314.159265358979"}, {"Yield Strain", "0.008"}},
         0},
        {model::KindPosTendon,
         {{"Number", "1"}, {"Diameter", "20"}, {"Yield Strain", "9"}, {"Depth", "500"},
          {"Type", "Elastic"}, {"Elastic Modulus", "200000"}, {"Yield Stress", "1600"}},
         // "Yield Stress" is grey for "Elastic": refused, so no yield strain either.
         {{"Area", "314.159265358979"}, {"Yield Stress", ""}, {"Yield Strain", ""}},
         0},
        {model::KindExternal,
         {{"Number", "1"}, {"Depth", "100"}, {"Axial Force", "1000"}, {"Shear Force", "5"}},
         {{"Shear Force", ""}},
         0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kind);
        ports.messages.shown.clear();
        FlexGrid& g = open(k.kind).VSFlexGrid1;
        const int last = g.rows() - 1;
        const QByteArray loaded = gridFileText(g, GridContentData);
        const QString l = line(g, k.values);
        g.select(last, g.fixedCols(), last, g.fixedCols());
        ASSERT_TRUE(paste(g, l + "\r" + l));
        EXPECT_FALSE(criticalShown());
        // The same refusal in both rows: one box names them both.
        EXPECT_EQ(ports.messages.shown.size(), static_cast<size_t>(k.refusals));
        ASSERT_EQ(g.rows(), last + 2);
        EXPECT_EQ(g.textMatrix(last + 1, 0), QString::number(last + 1 - g.fixedRows() + 1));
        for (int c = g.fixedCols(); c < g.cols(); ++c) {
            const QString key = g.colKey(c);
            SCOPED_TRACE(key.toStdString());
            // The added row is like the row that was there: texts and colours.
            EXPECT_EQ(g.textMatrix(last + 1, c), g.textMatrix(last, c));
            EXPECT_EQ(g.cellForeColor(last + 1, c), g.cellForeColor(last, c));
            const auto expected = k.expected.find(key);
            const auto pasted = k.values.find(key);
            if (expected != k.expected.end()) {
                EXPECT_EQ(g.textMatrix(last + 1, c), expected->second);
            } else if (pasted != k.values.end() && !g.edit().isCheckCell(last + 1, c)) {
                EXPECT_EQ(g.textMatrix(last + 1, c), pasted->second);
            }
        }
        EXPECT_EQ(level(k.kind), 1); // one step for the whole paste
        const int16_t k16 = static_cast<int16_t>(k.kind);
        fncFlexGridUndo(g, gUndoLevel[static_cast<size_t>(k.kind)],
                        gRedoCount[static_cast<size_t>(k.kind)], k16);
        EXPECT_EQ(gridFileText(g, GridContentData), loaded);
    }
}

TEST_F(SheetPasteClear, RowsAddedBelowAPartialBlockAreGreyWhereTheirTypeSaysSo) {
    // Only "Flexural Stress" and "Flexural Strain" pasted into two added Solid rows: their
    // Type is empty, so both cells are grey and keep their empty text, as in any row.
    FlexGrid& g = open(model::KindSolid).VSFlexGrid1;
    const int last = g.rows() - 1;
    go(g, 10, "Flexural Stress");
    ASSERT_TRUE(paste(g, "-30\t0.001\r-30\t0.001\r-30\t0.001"));
    ASSERT_EQ(g.rows(), last + 3);
    for (int r = last; r <= last + 2; ++r) {
        EXPECT_EQ(g.text(r, "Flexural Stress"), "");
        EXPECT_EQ(g.text(r, "Flexural Strain"), "");
        EXPECT_EQ(g.cellForeColor(r, g.colIndex("Flexural Stress")), kGrayTextColor);
        EXPECT_EQ(g.cellForeColor(r, g.colIndex("Elastic Modulus")), kInputTextColor);
        EXPECT_EQ(g.cellForeColor(r, g.colIndex("Area")), kGrayTextColor);
    }
    EXPECT_TRUE(ports.messages.shown.empty());
}

TEST_F(SheetPasteClear, APasteWhoseEventFailsLeavesTheSheetAsItWas) {
    // A Type cell holding "File..." is a value the colouring never meets; the handler's
    // internal error ends the paste, which gives the sheet back whole.
    FlexGrid& g = open(model::KindSolid).VSFlexGrid1;
    ASSERT_TRUE(enter(g, 1, "Width", "200"));
    const int rows = g.rows();
    const int16_t before = level(model::KindSolid);
    go(g, 10, "Width");
    struct Failing final : GridHandler {
        GridHandler* inner;
        void beforeEdit(int r, int c, bool& cancel) override { inner->beforeEdit(r, c, cancel); }
        void validateEdit(int r, int c, bool& cancel) override { inner->validateEdit(r, c, cancel); }
        void afterEdit(int r, int c) override {
            inner->afterEdit(r, c);
            if (r > 12) raiseInternalError("test: a failing event");
        }
        void afterRowsAdded(int a, int b) override { inner->afterRowsAdded(a, b); }
        void keyDown(int& code, int shift) override { inner->keyDown(code, shift); }
    } failing;
    failing.inner = g.edit().handler();
    g.edit().setHandler(&failing);
    EXPECT_THROW(paste(g, "1\r2\r3"), InternalError);
    g.edit().setHandler(failing.inner);
    EXPECT_EQ(g.rows(), rows);
    EXPECT_EQ(cell(g, 1, "Width"), "200");
    EXPECT_EQ(cell(g, 10, "Width"), "");
    EXPECT_EQ(level(model::KindSolid), before);
    EXPECT_FALSE(fncFlexGridPasteRunning());
    EXPECT_FALSE(g.edit().isOpen());
    EXPECT_NE(g.edit().editable(), EditNone);
    // The next paste works as usual.
    go(g, 2, "Width");
    EXPECT_TRUE(paste(g, "7"));
    EXPECT_EQ(cell(g, 2, "Width"), "7");
}

TEST_F(SheetPasteClear, AClearLeavesNoDerivedCellDisagreeingWithItsInputs) {
    // Each case fills a row, clears one cell with Delete and reads the derived cells.
    struct Case {
        int kind;
        Values filled;
        const char* cleared;
        Values expected;
    };
    const Case cases[] = {
        // A cleared derived cell comes back as its inputs give it (200 x 50).
        {model::KindSolid, {{"Width", "200"}, {"Height", "50"}}, "Area", {{"Area", "10000"}}},
        // A cleared input takes the cells derived from it along.
        {model::KindSolid, {{"Width", "200"}, {"Height", "50"}}, "Width", {{"Area", ""}}},
        {model::KindSolid, {{"Width", "200"}, {"Height", "50"}}, "Height", {{"Area", ""}}},
        {model::KindBar, {{"Diameter", "13"}, {"Elastic Modulus", "200000"}, {"Yield Stress", "345"}},
         "Elastic Modulus", {{"Yield Strain", ""}, {"Area", "132.732289614169"}}},
        {model::KindBar, {{"Diameter", "13"}}, "Area", {{"Area", "132.732289614169"}}},
        {model::KindBar, {{"Diameter", "13"}}, "Diameter", {{"Area", ""}}},
        {model::KindPosTendon, {{"Elastic Modulus", "200000"}, {"Yield Stress", "1600"}},
         "Yield Strain", {{"Yield Strain", "0.008"}}},
        {model::KindBeam,
         {{"Total Span", "6000"}, {"Flexural Span", "2000"}, {"Half Span Fiber Number", "100"}},
         "Flexural Span", {{"Shear Span", ""}, {"Half Span Fiber Length", "30"}}},
        {model::KindBeam,
         {{"Total Span", "6000"}, {"Flexural Span", "2000"}, {"Half Span Fiber Number", "100"}},
         "Total Span", {{"Shear Span", ""}, {"Half Span Fiber Length", ""}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.kind) + " " + k.cleared);
        FlexGrid& g = open(k.kind).VSFlexGrid1;
        if (k.kind == model::KindBar || k.kind == model::KindPosTendon) pick(g, 1, "Type", 3);
        for (const auto& [key, value] : k.filled)
            ASSERT_TRUE(enter(g, 1, key.toLatin1().constData(), value)) << key.toStdString();
        const int16_t before = level(k.kind);
        util::gSaved = true;
        clear(g, 1, k.cleared);
        for (const auto& [key, value] : k.expected)
            EXPECT_EQ(cell(g, 1, key.toLatin1().constData()), value) << key.toStdString();
        EXPECT_EQ(level(k.kind), before + 1); // the clear and its derived cells: one step
        EXPECT_FALSE(util::gSaved);
    }
}

TEST_F(SheetPasteClear, EmptyingAnInputInItsEditorClearsItsDerivedCellsToo) {
    FlexGrid& g = open(model::KindSolid).VSFlexGrid1;
    ASSERT_TRUE(enter(g, 1, "Width", "200"));
    ASSERT_TRUE(enter(g, 1, "Height", "50"));
    ASSERT_EQ(cell(g, 1, "Area"), "10000");
    const int16_t before = level(model::KindSolid);
    ASSERT_TRUE(enter(g, 1, "Height", ""));
    EXPECT_EQ(cell(g, 1, "Area"), "");
    EXPECT_EQ(level(model::KindSolid), before + 1);
    // A block cleared over several rows and columns: every row's area follows.
    ASSERT_TRUE(enter(g, 2, "Width", "3"));
    ASSERT_TRUE(enter(g, 2, "Height", "4"));
    ASSERT_TRUE(enter(g, 3, "Width", "5"));
    ASSERT_TRUE(enter(g, 3, "Height", "6"));
    g.select(rowOf(2), g.colIndex("Height"), rowOf(3), g.colIndex("Area"));
    fncFlexGridDelete(g, gUndoLevel[1], gRedoCount[1], 1);
    EXPECT_EQ(cell(g, 2, "Area"), "");
    EXPECT_EQ(cell(g, 3, "Area"), "");
    EXPECT_EQ(cell(g, 2, "Width"), "3");
}

TEST_F(SheetPasteClear, ManyPastedRowsRaisingOneMessageShowOneBoxNamingThemAll) {
    // Thirty Solid rows from row 4 with a positive flexural stress (a warning each), two
    // of them with a depth that is no number (refused): one box per message, the rows
    // listed in the message's own " (r, key)." part, runs of rows as first-last.
    FlexGrid& g = open(model::KindSolid).VSFlexGrid1;
    QStringList lines;
    for (int r = 4; r <= 33; ++r)
        lines << line(g, {{"Number", "1"},
                          {"Depth", r == 5 || r == 7 ? "abc" : "10"},
                          {"Type", "Design (JSCE)"},
                          {"Elastic Modulus", "28000"},
                          {"Flexural Stress", "2.2"}});
    g.select(rowOf(4), g.fixedCols(), rowOf(4), g.fixedCols());
    ASSERT_TRUE(paste(g, lines.join("\r")));
    ASSERT_EQ(ports.messages.shown.size(), 2u);
    EXPECT_EQ(ports.messages.shown[0].prompt, "Generally non positive (4-33, Flexural Stress).");
    EXPECT_EQ(ports.messages.shown[0].icon, Icon::Information);
    EXPECT_EQ(ports.messages.shown[1].prompt, "Numeric expression is required (5, 7, Depth).");
    EXPECT_EQ(ports.messages.shown[1].icon, Icon::Exclamation);
    for (int r : {4, 5, 33}) {
        EXPECT_EQ(cell(g, r, "Flexural Stress"), "2.2") << r; // a warning stores the value
        EXPECT_EQ(cell(g, r, "Flexural Strain"), "7.85714285714286E-05") << r; // 2.2 / 28000
    }
    EXPECT_EQ(cell(g, 5, "Depth"), "");
    EXPECT_EQ(level(model::KindSolid), 1);

    // Outside a paste, and for a single pasted row, the box is the Part's own.
    ports.messages.shown.clear();
    EXPECT_FALSE(enter(g, 2, "Width", "x"));
    go(g, 4, "Flexural Stress");
    ASSERT_TRUE(paste(g, "0.5"));
    EXPECT_EQ(ports.messages.prompts(),
              QStringList({"Numeric expression is required (2, Width).",
                           "Generally non positive (4, Flexural Stress)."}));
}

TEST_F(SheetPasteClear, ARaggedPasteWritesEveryValueItHoldsAndDerivesFromThem) {
    // "1 300 20" over "2 250" from "Number": the 20 reaches "Height" and the Area is
    // 300 x 20; the second row's Height keeps its text, so its Area is 250 x 40.
    FlexGrid& g = open(model::KindSolid).VSFlexGrid1;
    ASSERT_TRUE(enter(g, 2, "Height", "40"));
    go(g, 1, "Number");
    ASSERT_TRUE(paste(g, "1\t300\t20\r\n2\t250"));
    EXPECT_EQ(cell(g, 1, "Width"), "300");
    EXPECT_EQ(cell(g, 1, "Height"), "20");
    EXPECT_EQ(cell(g, 1, "Area"), "6000");
    EXPECT_EQ(cell(g, 2, "Number"), "2");
    EXPECT_EQ(cell(g, 2, "Height"), "40");
    EXPECT_EQ(cell(g, 2, "Area"), "10000");
    EXPECT_EQ(g.rowSel(), rowOf(2));
    EXPECT_EQ(g.colSel(), g.colIndex("Height"));
    EXPECT_TRUE(ports.messages.shown.empty());
}

namespace {

// The open input sheet of a kind as the main window's active child.
class SheetChild final : public app::ChildWindow {
public:
    explicit SheetChild(int kind) : kind_(kind) {}
    QString className() const override { return kSheetClass; }
    QString tag() const override { return QString::number(kind_); }
    QString caption() const override { return {}; }
    QString focusedControl() const override { return kSheetGridName; }
    int16_t windowState() const override { return util::kWindowNormal; }
    void setWindowState(int16_t) override {}
    bool close() override { return true; }
    bool isOpen() const override { return true; }
    FlexGrid* grid() const override { return &gGridForms[kind_].VSFlexGrid1; }

private:
    int kind_;
};

class ActiveSheetFrame final : public app::FramePort {
public:
    app::ChildPtr active;
    app::ChildPtr activeChild() override { return active; }
    app::ChildList children() override { return {active}; }
};

// The Edit menu's commands on the sheet of a kind, with the colouring the sheets install.
class EditMenuOnSheet {
public:
    explicit EditMenuOnSheet(int kind) {
        frame_.active = std::make_shared<SheetChild>(kind);
        app::installFrame(&frame_);
        setSheetRecolour([](FlexGrid& g, int16_t k) { fncMainSetTypeCellColors(g, k); });
    }
    ~EditMenuOnSheet() {
        setSheetRecolour(nullptr);
        app::installFrame(nullptr);
    }

private:
    ActiveSheetFrame frame_;
};

// The cells whose colours differ from what the Type colouring gives the grid's texts.
int staleColours(const FlexGrid& g, int16_t kind) {
    FlexGrid recoloured;
    loadGridFileText(recoloured, gridFileText(g, GridContentAll), GridContentAll);
    fncMainSetTypeCellColors(recoloured, kind);
    int stale = 0;
    for (int r = g.fixedRows(); r < g.rows(); ++r)
        for (int c = g.fixedCols(); c < g.cols(); ++c)
            stale += g.cellForeColor(r, c) != recoloured.cellForeColor(r, c);
    return stale;
}

} // namespace

TEST_F(SheetPasteClear, ColoursFollowEveryUndoAndRedoOfTheEditMenu) {
    // "Ultimate Stress" of a Solid row is black for Type "Elastic" and grey for an empty
    // Type. Each command below changes row 1's Type; its Undo and Redo must show the
    // colours of the Types they bring back, in every row.
    FlexGrid& g = open(model::KindSolid).VSFlexGrid1;
    const EditMenuOnSheet menu(model::KindSolid);
    const auto row1 = [&] {
        const bool grey = g.cellForeColor(rowOf(1), g.colIndex("Ultimate Stress")) == kGrayTextColor;
        return QStringLiteral("%1 %2").arg(cell(g, 1, "Type"), grey ? "grey" : "black");
    };
    const struct {
        const char* what;
        std::function<void()> command;
        const char* before;
        const char* after;
    } cases[] = {
        {"Edit > Paste of a Type",
         [&] {
             ports.clipboard.setText("Elastic");
             go(g, 1, "Type");
             mnuEditEdit_Click(2);
         },
         " grey", "Elastic black"},
        {"Edit > Delete of a Type",
         [&] {
             go(g, 1, "Type");
             mnuEditEdit_Click(3);
         },
         "Elastic black", " grey"},
        {"Shift+Insert of a Type",
         [&] {
             ports.clipboard.setText("Elastic");
             go(g, 1, "Type");
             int code = gridkey::Insert;
             g.edit().raiseKeyDown(code, ShiftMask);
         },
         " grey", "Elastic black"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        ASSERT_EQ(row1(), k.before);
        k.command();
        EXPECT_EQ(row1(), k.after);
        EXPECT_EQ(staleColours(g, model::KindSolid), 0);
        mnuEditUndo_Click(0);
        EXPECT_EQ(row1(), k.before);
        EXPECT_EQ(staleColours(g, model::KindSolid), 0);
        mnuEditUndo_Click(1);
        EXPECT_EQ(row1(), k.after);
        EXPECT_EQ(staleColours(g, model::KindSolid), 0);
    }
}

TEST_F(SheetPasteClear, EditPasteReadsQuotedTextAsSpreadsheetsWriteItAndKeepsEveryValidValue) {
    // Edit > Paste on the Solid sheet at row 1 of `start`. A quote opens a quoted value
    // only at a cell's start; "" in it is one quote; a TAB or line break in it is text; a
    // quote that no quote closes is a plain character. Values the sheet refuses are named
    // in the boxes by row and key; every other value is written. Areas by hand.
    struct Case {
        const char* what;
        const char* start;
        QString clip;
        std::vector<std::tuple<int, const char*, const char*>> cells; // data row, key, text
        QStringList boxes;
    };
    const Case cases[] = {
        {"quoted numbers and a final CR LF", "Width", "\"300\"\t\"20\"\r\n\"250\"\t\"40\"\r\n",
         {{1, "Width", "300"}, {1, "Height", "20"}, {1, "Area", "6000"}, // 300 x 20
          {2, "Width", "250"}, {2, "Height", "40"}, {2, "Area", "10000"}, // 250 x 40
          {3, "Width", ""}},
         {}},
        {"an inch mark", "Width", "5\"\t20\r\n6\t30\r\n",
         {{1, "Width", ""}, {1, "Height", "20"}, {2, "Width", "6"}, {2, "Height", "30"},
          {2, "Area", "180"}}, // 6 x 30
         {"Numeric expression is required (1, Width)."}},
        {"an unmatched quote at a cell start", "Width", "\"5\t20\r\n6\t30",
         {{1, "Width", ""}, {1, "Height", "20"}, {2, "Width", "6"}, {2, "Height", "30"},
          {2, "Area", "180"}},
         {"Numeric expression is required (1, Width)."}},
        {"a quoted TAB is one cell", "Width", "\"1\t2\"\t20\r\n6\t30",
         {{1, "Width", ""}, {1, "Height", "20"}, {2, "Width", "6"}, {2, "Height", "30"}},
         {"Numeric expression is required (1, Width)."}},
        {"a quoted line break is one cell", "Width", "\"x\ny\"\t20\r\n6\t30",
         {{1, "Width", ""}, {1, "Height", "20"}, {2, "Width", "6"}, {2, "Height", "30"}},
         {"Numeric expression is required (1, Width)."}},
        {"a quoted Type and doubled quotes", "Type",
         "\"Design (JSCE)\"\t\"28000\"\r\n\"a\"\"b\"\t30000\r\n",
         {{1, "Type", "Design (JSCE)"}, {1, "Elastic Modulus", "28000"}, {2, "Type", ""},
          {2, "Elastic Modulus", "30000"}},
         {"Type file \"a\"b\" not found."}},
    };
    FlexGrid& g = open(model::KindSolid).VSFlexGrid1;
    const EditMenuOnSheet menu(model::KindSolid);
    const int rows = g.rows();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ports.messages.shown.clear();
        ports.clipboard.setText(k.clip);
        go(g, 1, k.start);
        mnuEditEdit_Click(2);
        for (const auto& [row, key, text] : k.cells)
            EXPECT_EQ(cell(g, row, key), QString::fromUtf8(text)) << row << " " << key;
        EXPECT_EQ(ports.messages.prompts(), k.boxes);
        EXPECT_EQ(g.rows(), rows);
        EXPECT_EQ(level(model::KindSolid), 1); // one step for the paste
        mnuEditUndo_Click(0); // the sheet as loaded for the next case
        ASSERT_EQ(level(model::KindSolid), 0);
    }
}

TEST_F(SheetPasteClear, AnInchMarkInAPastedBarCellRefusesThatCellAlone) {
    // Three lines of Left and Introduction Strain from Bar row 3: the 5" is refused and
    // named, the rows below and the other column are written.
    FlexGrid& g = open(model::KindBar).VSFlexGrid1;
    ASSERT_TRUE(enter(g, 3, "Left", "-35"));
    go(g, 3, "Left");
    ASSERT_TRUE(paste(g, "5\"\t1\r\n6\t2\r\n7\t3\r\n"));
    EXPECT_EQ(ports.messages.prompts(), QStringList{"Numeric expression is required (3, Left)."});
    const char* const expected[][2] = {{"-35", "1"}, {"6", "2"}, {"7", "3"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cell(g, 3 + i, "Left"), QString::fromLatin1(expected[i][0])) << 3 + i;
        EXPECT_EQ(cell(g, 3 + i, "Introduction Strain"), QString::fromLatin1(expected[i][1])) << 3 + i;
    }
    EXPECT_EQ(cell(g, 6, "Left"), "");
}
