// The check of a typed, picked or pasted value before an input sheet stores it: the
// numeric test, the Beam's span and fibre-number rules, the warnings that keep the value,
// the Type test, and the document marked unsaved by an accepted change.
#include "model/records.h"
#include "platform/internal_error.h"
#include "sheet_fixture.h"
#include "sheets/sheet_colours.h"
#include "sheets/sheet_validate.h"

#include <QFile>

using namespace kova;
using namespace kova::platform;
using namespace kova::sheets;
using kova::testing::SheetTest;

namespace {

// Checks one value for one input-sheet cell with sheetValidateEdit, as the cell's editor would
// hand it over, and turns the result into something a case table can compare. The helper moves the
// selection to the cell, calls the check, and reads only a message box raised by that call. That
// box is prefixed by its icon, so a refusal ("E ") and a warning that keeps the value ("I ")
// differ in the text itself. The tests cover the Beam's span and fibre-number rules, numeric and
// range tests, the warnings, the Type test, the unsaved flag and the internal errors for cells
// that are never checked.
class SheetValidate : public SheetTest {
protected:
    // refused is sheetValidateEdit's own return. message stays empty when the call shows no box,
    // so a case expecting "" also proves that no warning was shown.
    struct Outcome {
        bool refused = false;
        QString message; // "" when none; prefixed "E " or "I " by the icon
    };
    // Validates the text for a cell as the open editor would hand it over.
    Outcome check(FlexGrid& g, int kind, int dataRow, const char* key, const QString& text,
                  int listPosition = -1) {
        go(g, dataRow, key);
        // The count of boxes taken before the call is what keeps a box from opening the sheet, or
        // from an earlier case, from being read as this call's message.
        const size_t before = ports.messages.shown.size();
        Outcome o;
        // rowOf turns a data row into a grid row, and the column is found by its key. In these
        // tests a listPosition of -1 means typed by hand, and a number means an item picked from
        // the list.
        o.refused = sheetValidateEdit(g, static_cast<int16_t>(kind), rowOf(dataRow),
                                      g.colIndex(QString::fromLatin1(key)), text, listPosition);
        if (ports.messages.shown.size() > before) {
            const MessageRequest& m = ports.messages.shown.back();
            // Any other icon gets "? ", so a Critical box can never match an expected "E " or "I "
            // text.
            o.message = (m.icon == Icon::Exclamation ? "E " : m.icon == Icon::Information ? "I " : "? ") +
                        m.prompt;
        }
        return o;
    }
};

} // namespace

TEST_F(SheetValidate, BeamSpansAndFibreNumber) {
    FlexGrid& g = open(model::KindBeam).VSFlexGrid1;
    // Every expected message names data row 1 and the key, because each case checks a cell of row
    // 1.
    const QString span = "E Span should be more than flexural span (1, Total Span).";
    const QString flexural = "E Flexural span should be 0 to less than span (1, Flexural Span).";
    const QString fibre =
        "E Half span fiber number should be between 1 and 5000 (1, Half Span Fiber Number).";
    const QString whole = "E Whole number is required (1, Half Span Fiber Number).";
    const struct {
        const char* total;
        const char* flexural;
        const char* key;
        const char* text;
        bool refused;
        QString message;
    } cases[] = {
        {"", "3000", "Total Span", "3000", true, span}, // equal is refused
        {"", "3000", "Total Span", "3000.5", false, ""},
        {"", "", "Total Span", "10", false, ""}, // no flexural span: skipped
        {"6000", "", "Flexural Span", "0", false, ""},
        {"6000", "", "Flexural Span", "-1", true, flexural},
        {"6000", "", "Flexural Span", "6000", true, flexural},
        {"", "", "Flexural Span", "-1", false, ""}, // no total span: skipped
        {"", "", "Half Span Fiber Number", "1", false, ""},
        {"", "", "Half Span Fiber Number", "5000", false, ""},
        // A fraction is refused, never rounded: the run reads the count the cell shows.
        {"", "", "Half Span Fiber Number", "1.5", true, whole},
        {"", "", "Half Span Fiber Number", "5000.5", true, whole},
        {"", "", "Half Span Fiber Number", "0.5", true, whole},
        {"", "", "Half Span Fiber Number", "1e3", false, ""}, // 1000
        {"", "", "Half Span Fiber Number", "0", true, fibre},
        {"", "", "Half Span Fiber Number", "-1", true, fibre},
        {"", "", "Half Span Fiber Number", "32768", true, fibre},
        {"", "", "Half Span Fiber Number", "5001", true, fibre},
        {"", "", "Half Span Fiber Number", "40000", true, fibre},
        {"", "", "Total Span", "abc", true, "E Numeric expression is required (1, Total Span)."},
        {"", "", "Use", "True", false, ""},
    };
    for (const auto& c : cases) {
        // Both spans are rewritten before each case, because each span rule reads the other span
        // from the same row. An empty other span skips the rule: "-1" as Flexural Span passes when
        // Total Span is "".
        g.setText(rowOf(1), "Total Span", c.total);
        g.setText(rowOf(1), "Flexural Span", c.flexural);
        const Outcome o = check(g, model::KindBeam, 1, c.key, c.text);
        // The stream adds key and text to a failure, so a failing row of the table can be found.
        EXPECT_EQ(o.refused, c.refused) << c.key << " " << c.text;
        EXPECT_EQ(o.message, c.message) << c.key << " " << c.text;
    }
}

TEST_F(SheetValidate, NumbersAndWarningsOfTheObjectSheets) {
    const QString tooLarge = "I Too large a value, isn't it ? (2, Ultimate Strain)";
    const struct {
        int kind;
        const char* key;
        const char* text;
        bool refused;
        QString message;
    } cases[] = {
        {model::KindSolid, "Depth", "abc", true, "E Numeric expression is required (2, Depth)."},
        {model::KindSolid, "Watch Strain", "x", true,
         "E Numeric expression is required (2, Watch Strain)."},
        {model::KindSolid, "Watch Strain", "", false, ""},
        {model::KindSolid, "Flexural Stress", "2", false,
         "I Generally non positive (2, Flexural Stress)."},
        {model::KindSolid, "Flexural Stress", "0", false, ""},
        {model::KindSolid, "Flexural Stress", "-2.9", false, ""},
        {model::KindSolid, "Ultimate Strain", "0.35", false, tooLarge},
        {model::KindSolid, "Ultimate Strain", "0.1", false, ""},
        {model::KindSolid, "Ultimate Strain", "0.0035", false, ""},
        {model::KindSolid, "Volumetric Ratio", "0.2", false,
         "I Too large a value, isn't it ? (2, Volumetric Ratio)"},
        {model::KindSolid, "Output", "True", false, ""},
        {model::KindBar, "Ultimate Strain", "0.2", false, ""},
        {model::KindBar, "Ultimate Strain", "0.5", false, ""},
        {model::KindBar, "Ultimate Strain", "0.6", false, tooLarge},
        {model::KindPreTendon, "Ultimate Strain", "0.6", false, tooLarge},
        {model::KindBar, "Area", "1,5", true, "E Numeric expression is required (2, Area)."},
        {model::KindExternal, "Axial Force", "(15)", false, ""},
        {model::KindExternal, "Bending Moment", "1e6", false, ""},
        {model::KindExternal, "Number", "two", true, "E Numeric expression is required (2, Number)."},
    };
    // All four sheets are opened first, so gridOf finds each one while the cases run in any order
    // of kinds.
    for (int kind : {model::KindSolid, model::KindBar, model::KindPreTendon, model::KindExternal})
        open(kind);
    for (const auto& c : cases) {
        FlexGrid& g = gridOf(c.kind);
        // Every case checks data row 2, which is why each expected message ends in "(2, key)".
        // "(15)" passes as a number, and in the Number test "(2)" is read as -2.
        const Outcome o = check(g, c.kind, 2, c.key, c.text);
        EXPECT_EQ(o.refused, c.refused) << c.key << " " << c.text;
        EXPECT_EQ(o.message, c.message) << c.key << " " << c.text;
    }
}

// Every object's Number is a count of copies held in 16 bits: a whole number from 0 to
// 32767, as the run reads it.
TEST_F(SheetValidate, NumberIsAWholeCountWithinTheField) {
    const struct {
        const char* text;
        const char* refusal; // the message's text before " (2, Number)."; null: accepted
    } cases[] = {
        {"4", nullptr},
        {"0", nullptr},
        {"32767", nullptr},
        {"1e3", nullptr}, // 1000, from a paste
        {"", nullptr},    // cleared: refused at Start, not here
        {"4.5", "Whole number is required"},
        {"0.5", "Whole number is required"},
        {"32768", "Number should be between 0 and 32767"},
        {"40000", "Number should be between 0 and 32767"},
        {"-1", "Number should be between 0 and 32767"},
        {"(2)", "Number should be between 0 and 32767"}, // -2
        {"two", "Numeric expression is required"},
    };
    for (int kind : {model::KindSolid, model::KindBar, model::KindPreTendon,
                     model::KindPosTendon, model::KindExternal}) {
        FlexGrid& g = open(kind).VSFlexGrid1;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(kind) + " " + c.text);
            // Number is reset to "7" before each case, so every accepted text differs from the
            // cell and counts as a change. gSaved is set to true so the check's effect can be
            // seen: "4" accepted leaves it false, "32768" refused leaves it true. "" is accepted
            // here and also clears it.
            g.setText(rowOf(2), "Number", "7");
            util::gSaved = true;
            const Outcome o = check(g, kind, 2, "Number", c.text);
            EXPECT_EQ(o.refused, c.refusal != nullptr);
            // A refusal's expected text is built as "E " + the case's text + " (2, Number).".
            EXPECT_EQ(o.message, c.refusal ? "E " + QString::fromLatin1(c.refusal) + " (2, Number)."
                                           : QString());
            EXPECT_EQ(util::gSaved, c.refusal != nullptr); // a refused text changes nothing
        }
    }
}

TEST_F(SheetValidate, BarDiameterIsTestedOnlyWhenTyped) {
    FlexGrid& g = open(model::KindBar).VSFlexGrid1;
    // Picked from the list (position 2), "D13" passes without the numeric test. Typed, "12.7"
    // passes and "D12" is refused as no number.
    EXPECT_FALSE(check(g, model::KindBar, 1, "Diameter", "D13", 2).refused);
    EXPECT_FALSE(check(g, model::KindBar, 1, "Diameter", "12.7", -1).refused);
    EXPECT_EQ(check(g, model::KindBar, 1, "Diameter", "D12", -1).message,
              "E Numeric expression is required (1, Diameter).");
}

TEST_F(SheetValidate, TypeIsALawOfTheListOrAFileThatExists) {
    // An empty file is created in the test folder, so a Type that names an existing file is
    // accepted. The folder path itself is refused.
    const QString file = dir.filePath("law.ss");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    FlexGrid& solid = open(model::KindSolid).VSFlexGrid1;
    FlexGrid& bar = open(model::KindBar).VSFlexGrid1;
    const auto notFound = [](const QString& t) {
        return QString("E Type file \"") + t + "\" not found.";
    };
    const struct {
        FlexGrid* grid;
        int kind;
        QString text;
        int listPosition;
        QString message; // "" accepted
    } cases[] = {
        {&solid, model::KindSolid, "Elastic", -1, ""}, // typed by hand: an exact item
        {&solid, model::KindSolid, "elastic", -1, notFound("elastic")},
        {&solid, model::KindSolid, "Confined", -1, notFound("Confined")}, // not in the list
        {&solid, model::KindSolid, "", -1, ""},
        {&solid, model::KindSolid, file, -1, ""},
        {&solid, model::KindSolid, dir.path(), -1, notFound(dir.path())}, // a folder
        {&solid, model::KindSolid, "File...", 0, notFound("File...")},
        {&bar, model::KindBar, "Steel Bar", 3, ""},
        {&bar, model::KindBar, "Steel Bar", -1, notFound("Steel Bar")},
        {&bar, model::KindBar, "File...", 0, notFound("File...")},
        {&bar, model::KindBar, file, -1, ""},
    };
    for (const auto& c : cases) {
        // Every Type case checks data row 1. For Bar, "Steel Bar" passes only when picked at
        // position 3; typed it is a file name that isn't found.
        const Outcome o = check(*c.grid, c.kind, 1, "Type", c.text, c.listPosition);
        EXPECT_EQ(o.refused, !c.message.isEmpty()) << c.text.toStdString();
        EXPECT_EQ(o.message, c.message) << c.text.toStdString();
    }
    // Once the file is removed, the same path is refused, so the file's existence is tested at
    // every check and not remembered.
    ASSERT_TRUE(QFile::remove(file));
    EXPECT_EQ(check(solid, model::KindSolid, 1, "Type", file).message, notFound(file));
}

TEST_F(SheetValidate, AnAcceptedChangeMarksTheDocumentUnsavedARefusalKeepsTheEditorOpen) {
    FlexGrid& g = open(model::KindSolid).VSFlexGrid1;
    // setText writes the cell directly, without the check or the saved flag, so the enter below
    // finds the same text already there.
    g.setText(rowOf(1), "Width", "200");
    // The same text again changes nothing.
    ASSERT_TRUE(enter(g, 1, "Width", "200"));
    EXPECT_TRUE(util::gSaved);
    // A refused text: the editor stays open with it, the cell keeps its text.
    go(g, 1, "Depth");
    // The editor is opened as a user would open it. commit returns false on a refused text, and
    // the editor stays open holding it.
    ASSERT_TRUE(g.edit().open(GridEdit::Origin::User, true));
    g.edit().userText("abc");
    EXPECT_FALSE(g.edit().commit());
    EXPECT_TRUE(g.edit().isOpen());
    EXPECT_EQ(g.edit().editText(), "abc");
    EXPECT_EQ(cell(g, 1, "Depth"), "");
    EXPECT_TRUE(util::gSaved);
    // Cancel closes the still-open editor so the next enter can open its own.
    g.edit().cancel();
    // Clearing a cell that had text is a change.
    ASSERT_TRUE(enter(g, 1, "Width", ""));
    // Clearing "200" to "" is accepted and counts as a change, so gSaved turns false.
    EXPECT_FALSE(util::gSaved);
}

TEST_F(SheetValidate, DerivedColumnsAndForeignKeysAreInternalErrors) {
    FlexGrid& g = open(model::KindSolid).VSFlexGrid1;
    // Derived cells are never edited, so checking one is an internal error and not a refusal shown
    // in a box.
    for (const char* key : {"Area", "Flexural Strain"})
        EXPECT_THROW(check(g, model::KindSolid, 1, key, "1"), InternalError) << key;
    FlexGrid& t = open(model::KindPosTendon).VSFlexGrid1;
    EXPECT_THROW(check(t, model::KindPosTendon, 1, "Area", "1"), InternalError);
    EXPECT_THROW(check(t, model::KindPosTendon, 1, "Yield Strain", "1"), InternalError);
    // The Solid grid checked under kind 7 also throws, so a kind that doesn't match the grid is
    // caught as an internal error.
    EXPECT_THROW(check(g, 7, 1, "Width", "1"), InternalError);
}
