// Cell entry in the input sheets: the number every rule reads, the characters each
// column's editor admits (with or without a beep), Enter moving down, the old text
// selected when the editor opens, and the Type column's file choice.
#include "model/records.h"
#include "platform/internal_error.h"
#include "sheet_fixture.h"
#include "sheets/sheet_cells.h"
#include "sheets/sheet_colours.h"

#include <QFile>
#include <cmath>
#include <optional>

using namespace kova;
using namespace kova::platform;
using namespace kova::sheets;
using kova::testing::SheetTest;

// Each case pairs a text with what sheetNumber returns. Spaces around the number, or inside the
// parentheses, are ignored, and a number wrapped in parentheses reads as its negative, so " ( 15 )
// " gives -15. A comma decimal, a sign inside the parentheses, empty or unclosed parentheses, a
// bar size such as "D13" and "inf" give no value at all.
TEST(SheetNumber, ReadsCLocaleNumbersAndParenthesesAsNegative) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"12.5", 12.5},     {" 12.5 ", 12.5},   {"-3", -3.0},      {"1e3", 1000.0},
        {"(15)", -15.0},    {" ( 15 ) ", -15.0}, {"(0.5)", -0.5},   {"", std::nullopt},
        {"abc", std::nullopt}, {"1,5", std::nullopt}, {"(-15)", std::nullopt},
        {"()", std::nullopt}, {"(15", std::nullopt}, {"D13", std::nullopt}, {"inf", std::nullopt},
    };
    // The optionals are compared whole, so a text with no value must give an empty result, not
    // zero. The failing text is streamed out to name its case.
    for (const auto& c : cases)
        EXPECT_EQ(sheetNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}

// The first table gives the class that governs what the editor admits in each column. Bar "Area"
// is a typed Double, while a Solid's "Area" is derived and is listed with the errors.
TEST(SheetKeyClasses, EachColumnHasItsClassAndCheckBoxesAndDerivedCellsHaveNone) {
    using K = SheetKeyClass;
    const struct {
        model::ObjectKind kind;
        const char* key;
        K cls;
    } cases[] = {
        {model::KindBeam, "Total Span", K::Double},
        {model::KindBeam, "Half Span Fiber Number", K::Integer},
        {model::KindSolid, "Number", K::Integer},
        {model::KindSolid, "Width", K::Double},
        {model::KindSolid, "Depth", K::MinusDouble},
        {model::KindSolid, "Watch Strain", K::MinusDouble},
        {model::KindSolid, "Flexural Stress", K::MinusDouble},
        {model::KindSolid, "Type", K::Dropped},
        {model::KindSolid, "Volumetric Ratio", K::Double},
        {model::KindBar, "Area", K::Double},
        {model::KindBar, "Diameter", K::Double},
        {model::KindPosTendon, "Yield Stress", K::Double},
        {model::KindExternal, "Bending Moment", K::MinusDouble},
        {model::KindExternal, "Number", K::Integer},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sheetKeyClass(c.kind, QString::fromLatin1(c.key)), c.cls) << c.key;
    // Kinds are plain ints here so that kinds outside the set, 6 and -1, can be passed. Check
    // boxes, derived cells, keys a kind lacks and unknown kinds must all throw InternalError
    // instead of returning a class.
    const struct {
        int kind;
        const char* key;
    } errors[] = {{0, "Use"},          {1, "Output"},       {0, "Shear Span"},
                  {1, "Area"},         {3, "Area"},         {2, "Yield Strain"},
                  {5, "Shear Force"},  {1, "Flexural Strain"}, {0, "Width"},
                  {5, "Type"},         {6, "Width"},        {-1, "Depth"}};
    for (const auto& e : errors)
        EXPECT_THROW(sheetKeyClass(static_cast<int16_t>(e.kind), QString::fromLatin1(e.key)),
                     InternalError)
            << e.kind << " " << e.key;
}

namespace {

// The type helper counts the sound port's requests before the key, so only a beep caused by this
// one character is reported.
class SheetEntry : public SheetTest {
protected:
    // The outcome of one character typed into the open editor of a cell: "insert",
    // "drop" or "done", and " beep" when the sound port was asked for the beep.
    QString type(FlexGrid& g, const char* key, char ch, int dataRow = 1) {
        go(g, dataRow, key);
        EditKeyResult r;
        const qsizetype beeps = ports.sound.tested.size();
        // The editor is opened as the user would open it. A cell that refuses an editor yields "no
        // editor", which matches no expected outcome.
        if (!g.edit().open(GridEdit::Origin::User, true)) return "no editor";
        r = g.edit().editorKey(ch);
        // Cancelling discards the typed character, so nothing is stored and the next case starts
        // with a closed editor on an unchanged cell.
        if (g.edit().isOpen()) g.edit().cancel();
        QString out = r.action == EditKeyAction::Insert ? "insert"
                      : r.action == EditKeyAction::Drop ? "drop"
                                                        : "done";
        if (ports.sound.tested.size() > beeps) out += " beep";
        return out;
    }
};

} // namespace

TEST_F(SheetEntry, TypedCharactersPassTheColumnsClassOrVanish) {
    FlexGrid& solid = open(model::KindSolid).VSFlexGrid1;
    FlexGrid& beam = open(model::KindBeam).VSFlexGrid1;
    // The Type is written straight into the cell, which is not an edit. The type colours are
    // therefore applied by a direct call before the Flexural Stress case types into that row.
    solid.setText(rowOf(1), "Type", "Design (JSCE)"); // "Flexural Stress" taken
    fncMainSetTypeCellColors(solid, model::KindSolid);
    const struct {
        FlexGrid* grid;
        const char* key;
        char ch;
        const char* outcome;
    } cases[] = {
        {&solid, "Width", '-', "drop beep"},
        {&solid, "Width", '7', "insert"},
        {&solid, "Width", '.', "insert"},
        {&solid, "Depth", '-', "insert"},
        {&solid, "Flexural Stress", '-', "insert"},
        {&solid, "Elastic Modulus", 'E', "drop beep"},
        {&solid, "Elastic Modulus", '+', "drop beep"},
        {&solid, "Elastic Modulus", ',', "drop beep"},
        {&solid, "Elastic Modulus", ' ', "drop beep"},
        {&solid, "Number", '.', "drop beep"},
        {&solid, "Number", '\b', "insert"},
        {&beam, "Half Span Fiber Number", '.', "drop beep"},
        {&beam, "Total Span", '-', "drop beep"},
        {&solid, "Type", 'E', "drop"},
        {&solid, "Type", '\b', "drop"},
        {&solid, "Type", '\x1b', "done"},
        {&solid, "Type", '\t', "done"},
        {&solid, "Type", '\r', "done"},
    };
    // The cases above follow the column classes. Double columns refuse '-' with a beep, while the
    // minus-double columns (Depth, Flexural Stress) admit it. Exponent, plus, comma and space are
    // refused even though sheetNumber reads "1e3". Integer columns refuse '.', and backspace
    // passes. The drop-down Type column drops every key silently and ends only on Escape, Tab or
    // Enter.
    for (const auto& c : cases)
        EXPECT_EQ(type(*c.grid, c.key, c.ch), c.outcome) << c.key << " '" << c.ch << "'";
}

TEST_F(SheetEntry, EnterStoresAndMovesDownExceptOnTheLastRow) {
    FlexGrid& g = open(model::KindSolid).VSFlexGrid1;
    go(g, 1, "Width");
    ASSERT_TRUE(g.edit().open(GridEdit::Origin::User, true));
    g.edit().userText("200");
    // Enter ends the edit with Done, stores the text, and leaves the cursor and a one-cell
    // selection in the same column one data row lower.
    EXPECT_EQ(g.edit().editorKey('\r').action, EditKeyAction::Done);
    EXPECT_EQ(cell(g, 1, "Width"), "200");
    EXPECT_EQ(g.row(), rowOf(2));
    EXPECT_EQ(g.col(), g.colIndex("Width"));
    EXPECT_EQ(g.rowSel(), rowOf(2));

    // On data row 10, grid row 12, there is no row below. The text is still stored, but the cursor
    // stays put and the editor is left closed.
    go(g, 10, "Width"); // the last row
    ASSERT_TRUE(g.edit().open(GridEdit::Origin::User, true));
    g.edit().userText("300");
    g.edit().editorKey('\r');
    EXPECT_EQ(cell(g, 10, "Width"), "300");
    EXPECT_EQ(g.row(), rowOf(10));
    EXPECT_FALSE(g.edit().isOpen());
}

TEST_F(SheetEntry, TheEditorOpensWithTheWholeTextSelected) {
    FlexGrid& g = open(model::KindSolid).VSFlexGrid1;
    g.setText(rowOf(2), "Width", "12.5");
    go(g, 2, "Width");
    // With the second argument false, the editor opens on the existing text selected whole: start
    // 0 and length 4 for "12.5".
    ASSERT_TRUE(g.edit().open(GridEdit::Origin::User, false));
    EXPECT_EQ(g.edit().editSelStart(), 0);
    EXPECT_EQ(g.edit().editSelLength(), 4);
}

TEST_F(SheetEntry, FilePickedForTypeStoresThePathAndACancelledChoiceKeepsTheFormerType) {
    // A real file is written so that the chosen path names an existing file.
    const QString file = dir.filePath("concrete.ss");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0\t0\n");
    }
    SheetWindow& w = open(model::KindBar);
    FlexGrid& g = w.VSFlexGrid1;
    // The scripted file port answers the next dialog with this path. Picking item 0, "File...",
    // opens that dialog instead of storing the item text.
    ports.files.choose({file});
    pick(g, 1, "Type", 0); // "File..."
    ASSERT_EQ(ports.files.opened.size(), 1u);
    const FileDialogRequest& r = ports.files.opened[0];
    EXPECT_EQ(r.title, "Use a file for Type");
    EXPECT_EQ(r.filters, QStringList({"Input Files (*.ss)", "All Files (*.*)"}));
    EXPECT_EQ(r.filterIndex, 1);
    EXPECT_EQ(r.defaultSuffix, "ss");
    EXPECT_EQ(r.initialName, "*.ss");
    EXPECT_FALSE(g.edit().isOpen());
    EXPECT_EQ(cell(g, 1, "Type"), file);
    // The chosen path is stored as one undo step, and the document is marked unsaved.
    EXPECT_EQ(gUndoLevel[model::KindBar], 1); // stored like a typed value
    EXPECT_FALSE(util::gSaved);

    // A cancelled dialog leaves the former path in the cell and records no undo step.
    ports.files.cancel();
    pick(g, 1, "Type", 0);
    EXPECT_FALSE(g.edit().isOpen());
    EXPECT_EQ(cell(g, 1, "Type"), file);
    EXPECT_EQ(gUndoLevel[model::KindBar], 1);

    pick(g, 2, "Type", 1); // "Elastic": no dialog
    // The count stays at two, the first choice and the cancelled one, because a named type is
    // stored without any dialog.
    EXPECT_EQ(ports.files.opened.size(), 2u);
    EXPECT_EQ(cell(g, 2, "Type"), "Elastic");
}
