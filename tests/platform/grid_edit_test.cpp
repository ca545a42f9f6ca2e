// The edit pipeline without a view: the order of the edit events, the veto, Escape,
// refusals, edits made by code, check-box toggles and the list position.
#include "platform/flexgrid.h"
#include "platform/grid_edit.h"
#include "sheets/flexgrid_toolkit.h"

#include <gtest/gtest.h>

using namespace kova::platform;

namespace {

// Records every edit event as "Name(row,col)" and answers as told.
class Recorder : public GridHandler {
public:
    QStringList log;
    GridEdit* edit = nullptr;
    std::function<bool(const QString&)> refuse; // ValidateEdit's veto on the editor text
    bool cancelBefore = false;
    std::function<void(int& key)> onKey;
    std::function<void(bool& finish)> onCloseUp;

    void beforeEdit(int r, int c, bool& cancel) override {
        log << QStringLiteral("BeforeEdit(%1,%2)").arg(r).arg(c);
        cancel = cancelBefore;
    }
    void startEdit(int r, int c, bool&) override {
        log << QStringLiteral("StartEdit(%1,%2)").arg(r).arg(c);
    }
    void keyPressEdit(int r, int c, int& key) override {
        log << QStringLiteral("KeyPressEdit(%1,%2,%3)").arg(r).arg(c).arg(key);
        if (onKey) onKey(key);
    }
    void comboCloseUp(int r, int c, bool& finish) override {
        log << QStringLiteral("ComboCloseUp(%1,%2)").arg(r).arg(c);
        if (onCloseUp) onCloseUp(finish);
    }
    void validateEdit(int r, int c, bool& cancel) override {
        log << QStringLiteral("ValidateEdit(%1,%2,%3)").arg(r).arg(c).arg(edit->editText());
        cancel = refuse && refuse(edit->editText());
    }
    void afterEdit(int r, int c) override { log << QStringLiteral("AfterEdit(%1,%2)").arg(r).arg(c); }
};

// A small sheet: 1 header row, "No" column, a number column, a Boolean column and a
// column with a list.
struct Sheet {
    FlexGrid g;
    Recorder h;
    Sheet() {
        g.setRows(6);
        g.setCols(4);
        g.setFixedRows(1);
        g.setFixedCols(1);
        g.setColDataType(2, ColDataType::Boolean);
        g.setColComboList(3, "|D10\tJIS|D13\tJIS|D10\tother");
        g.edit().setEditable(EditKeyboardMouse);
        g.edit().setHandler(&h);
        h.edit = &g.edit();
    }
    // The user types `text` into the open editor, character by character.
    void type(const QString& text) {
        for (QChar ch : text) {
            const EditKeyResult r = g.edit().editorKey(ch.unicode());
            if (r.action == EditKeyAction::Insert)
                g.edit().userText(g.edit().editText() + QChar(r.keyAscii));
        }
    }
};

bool notNumber(const QString& t) {
    bool ok = false;
    t.toDouble(&ok);
    return !ok;
}

} // namespace

TEST(GridEdit, TypedEditRaisesTheEventsInOrder) {
    Sheet s;
    s.g.select(2, 1, 2, 1);
    s.g.setTextMatrix(2, 1, "old");
    ASSERT_TRUE(s.g.edit().open(GridEdit::Origin::User, true));
    EXPECT_EQ(s.g.edit().editText(), "old");
    EXPECT_EQ(s.g.edit().editSelLength(), 3); // opened by typing: the old text selected
    s.g.edit().userText(""); // the first typed character replaces the selection
    s.type("12.5");
    s.g.edit().editorKey(gridkey::Return);
    EXPECT_EQ(s.h.log, QStringList({"BeforeEdit(2,1)", "StartEdit(2,1)", "KeyPressEdit(2,1,49)",
                                    "KeyPressEdit(2,1,50)", "KeyPressEdit(2,1,46)",
                                    "KeyPressEdit(2,1,53)", "KeyPressEdit(2,1,13)",
                                    "ValidateEdit(2,1,12.5)", "AfterEdit(2,1)"}));
    EXPECT_EQ(s.g.textMatrix(2, 1), "12.5");
    EXPECT_FALSE(s.g.edit().isOpen());
}

// The veto keeps the user's editor open with its text and brings the cursor back to it,
// whatever tried to end the edit; a corrected text is then stored.
TEST(GridEdit, VetoKeepsTheEditorAndACorrectedCommitStores) {
    struct Case {
        const char* how;
        std::function<void(Sheet&)> end;
    };
    const Case cases[] = {
        {"Enter", [](Sheet& s) { s.g.edit().editorKey(gridkey::Return); }},
        {"Tab", [](Sheet& s) { s.g.edit().editorKey(gridkey::Tab); }},
        {"a click on another cell", [](Sheet& s) { s.g.select(4, 3, 4, 3); }},
        {"a command", [](Sheet& s) { kova::sheets::fncFlexGridColumnWidthDefault(s.g); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.how);
        Sheet s;
        s.h.refuse = notNumber;
        s.g.setTextMatrix(3, 1, "7");
        s.g.select(3, 1, 3, 1);
        ASSERT_TRUE(s.g.edit().open(GridEdit::Origin::User, true));
        s.g.edit().userText("");
        s.type("x");
        k.end(s);
        EXPECT_TRUE(s.g.edit().isOpen());
        EXPECT_EQ(s.g.edit().editText(), "x");
        EXPECT_EQ(s.g.textMatrix(3, 1), "7");
        EXPECT_EQ(s.g.row(), 3);
        EXPECT_EQ(s.g.col(), 1);
        EXPECT_EQ(s.g.colWidth(1), 800); // the command did not run
        EXPECT_EQ(s.h.log.filter("ValidateEdit").size(), 1);
        EXPECT_TRUE(s.h.log.filter("AfterEdit").isEmpty());
        s.g.edit().userText("8");
        EXPECT_TRUE(s.g.edit().commit());
        EXPECT_EQ(s.g.textMatrix(3, 1), "8");
    }
}

TEST(GridEdit, EscapeAbandonsWithoutValidation) {
    Sheet s;
    s.g.setTextMatrix(2, 1, "old");
    s.g.select(2, 1, 2, 1);
    s.g.edit().open(GridEdit::Origin::User);
    s.type("9");
    s.g.edit().editorKey(gridkey::Escape);
    EXPECT_FALSE(s.g.edit().isOpen());
    EXPECT_EQ(s.g.textMatrix(2, 1), "old");
    EXPECT_TRUE(s.h.log.filter("ValidateEdit").isEmpty());
    EXPECT_TRUE(s.h.log.filter("AfterEdit").isEmpty());
}

TEST(GridEdit, OnlyDataCellsWithoutCheckBoxesOpenAndBeforeEditCanRefuse) {
    struct Case {
        const char* what;
        int row, col;
        bool cancelBefore;
        bool opens;
        int beforeEdits;
    };
    const Case cases[] = {
        {"data cell", 2, 1, false, true, 1},
        {"refused by BeforeEdit", 2, 1, true, false, 1},
        {"fixed row", 0, 1, false, false, 0},
        {"fixed column", 2, 0, false, false, 0},
        {"Boolean column", 2, 2, false, false, 0},
    };
    for (const Case& k : cases) {
        Sheet s;
        s.h.cancelBefore = k.cancelBefore;
        s.g.select(k.row, k.col, k.row, k.col);
        EXPECT_EQ(s.g.edit().open(GridEdit::Origin::User), k.opens) << k.what;
        EXPECT_EQ(s.h.log.filter("BeforeEdit").size(), k.beforeEdits) << k.what;
        EXPECT_EQ(s.h.log.filter("StartEdit").size(), k.opens ? 1 : 0) << k.what;
    }
    // A read-only grid opens no editor for the user.
    Sheet s;
    s.g.edit().setEditable(EditNone);
    s.g.select(2, 1, 2, 1);
    EXPECT_FALSE(s.g.edit().open(GridEdit::Origin::User));
}

// An edit opened by code (paste) whose validation refuses is abandoned: the cell keeps
// its text and the next cell is written; the cursor change commits the open edit.
TEST(GridEdit, RefusedEditByCodeIsCancelledAndTheNextGoesOn) {
    Sheet s;
    s.h.refuse = notNumber;
    s.g.setTextMatrix(2, 1, "1");
    const QStringList values = {"bad", "5", "6"};
    for (int i = 0; i < 3; ++i) {
        s.g.select(2 + i, 1, 2 + i, 1); // commits the previous cell's edit
        ASSERT_TRUE(s.g.edit().open());
        s.g.edit().setEditText(values[i]);
    }
    s.g.select(1, 1, 1, 1);
    EXPECT_FALSE(s.g.edit().isOpen());
    EXPECT_EQ(s.g.textMatrix(2, 1), "1");
    EXPECT_EQ(s.g.textMatrix(3, 1), "5");
    EXPECT_EQ(s.g.textMatrix(4, 1), "6");
    EXPECT_EQ(s.h.log.filter("AfterEdit").size(), 2);
}

// The sheets move the row on Enter inside KeyPressEdit: the edit is committed at the
// cell it was made in, and a veto brings the cursor back.
TEST(GridEdit, CursorMovedByTheHandlerCommitsTheEditedCell) {
    for (const bool refuse : {false, true}) {
        Sheet s;
        if (refuse) s.h.refuse = [](const QString&) { return true; };
        s.h.onKey = [&](int& key) {
            if (key == gridkey::Return) s.g.setRow(s.g.row() + 1);
        };
        s.g.select(2, 1, 2, 1);
        s.g.edit().open(GridEdit::Origin::User);
        s.type("4");
        s.g.edit().editorKey(gridkey::Return);
        EXPECT_EQ(s.h.log.filter("ValidateEdit").size(), 1) << refuse;
        EXPECT_EQ(s.h.log.filter("ValidateEdit(2,1").size(), 1) << refuse;
        EXPECT_EQ(s.g.textMatrix(2, 1), refuse ? "" : "4");
        EXPECT_EQ(s.g.row(), refuse ? 2 : 3);
        EXPECT_EQ(s.g.edit().isOpen(), refuse);
    }
}

// A box shown during ValidateEdit takes the focus away from the editor: that second
// commit is not made (no second message).
TEST(GridEdit, CommitDuringValidationIsIgnored) {
    Sheet s;
    s.h.refuse = [&](const QString&) {
        s.g.edit().commit(); // what the editor's focus loss would ask for
        return true;
    };
    s.g.select(2, 1, 2, 1);
    s.g.edit().open(GridEdit::Origin::User);
    s.g.edit().editorKey(gridkey::Return);
    EXPECT_EQ(s.h.log.filter("ValidateEdit").size(), 1);
    EXPECT_TRUE(s.g.edit().isOpen());
}

TEST(GridEdit, KeyPressEditCanDropOrChangeCharacters) {
    Sheet s;
    s.h.onKey = [](int& key) {
        if (key == '-') key = 0;
        if (key == 'e') key = 'E';
    };
    s.g.select(2, 1, 2, 1);
    s.g.edit().open(GridEdit::Origin::User);
    s.type("-1e3");
    EXPECT_EQ(s.g.edit().editText(), "1E3");
}

TEST(GridEdit, CheckToggleWritesTrueOrFalseThroughTheEvents) {
    Sheet s;
    s.g.setTextMatrix(2, 2, "False");
    EXPECT_TRUE(s.g.edit().toggle(2, 2));
    EXPECT_EQ(s.g.textMatrix(2, 2), "True");
    EXPECT_EQ(s.h.log, QStringList({"BeforeEdit(2,2)", "ValidateEdit(2,2,True)", "AfterEdit(2,2)"}));
    s.h.log.clear();
    EXPECT_TRUE(s.g.edit().toggle(2, 2));
    EXPECT_EQ(s.g.textMatrix(2, 2), "False");
    EXPECT_EQ(s.h.log.at(1), "ValidateEdit(2,2,False)");
    // Refused by ValidateEdit: nothing changes. A cell with a state of its own toggles too.
    s.h.refuse = [](const QString&) { return true; };
    EXPECT_FALSE(s.g.edit().toggle(2, 2));
    EXPECT_EQ(s.g.textMatrix(2, 2), "False");
    s.h.refuse = nullptr;
    s.g.setCellChecked(3, 1, CheckTSChecked);
    EXPECT_TRUE(s.g.edit().toggle(3, 1));
    EXPECT_EQ(s.g.cellChecked(3, 1), CheckTSUnchecked);
    EXPECT_FALSE(s.g.edit().toggle(3, 3)); // no check box
}

// List "|D10\tJIS|D13\tJIS|D10\tother": values D10, D13, D10.
TEST(GridEdit, ListPosition) {
    struct Case {
        const char* what;
        int pick;           // -1: no pick
        const char* typed;  // nullptr: nothing typed after the pick
        int expected;
    };
    const Case cases[] = {
        {"picked item 2 (same value as item 0)", 2, nullptr, 2},
        {"typed text equal to an item", -1, "D13", 1},
        {"typed text equal to two items: the first", -1, "D10", 0},
        {"edited after a pick to another item", 2, "D13", 1},
        {"edited after a pick to no item", 2, "D10x", -1},
        {"other letter case", -1, "d13", -1},
    };
    for (const Case& k : cases) {
        Sheet s;
        s.h.onCloseUp = [](bool& finish) { finish = false; }; // keep the editor open
        s.g.select(2, 3, 2, 3);
        ASSERT_TRUE(s.g.edit().open(GridEdit::Origin::User));
        if (k.pick >= 0) s.g.edit().pick(k.pick);
        if (k.typed) s.g.edit().userText(k.typed);
        EXPECT_EQ(s.g.edit().comboIndex(), k.expected) << k.what;
    }
}

TEST(GridEdit, PickCommitsUnlessTheHandlerSaysOtherwise) {
    struct Case {
        const char* what;
        std::function<void(Sheet&, bool&)> closeUp;
        bool open;
        const char* cell;
    };
    const Case cases[] = {
        {"nothing", [](Sheet&, bool&) {}, false, "D13"},
        {"FinishEdit false", [](Sheet&, bool& f) { f = false; }, true, ""},
        {"text changed", [](Sheet& s, bool&) { s.g.edit().setEditText("/a/b.ss"); }, true, ""},
        {"edit cancelled", [](Sheet& s, bool&) { s.g.edit().cancel(); }, false, ""},
    };
    for (const Case& k : cases) {
        Sheet s;
        s.h.onCloseUp = [&](bool& f) { k.closeUp(s, f); };
        s.g.select(2, 3, 2, 3);
        s.g.edit().open(GridEdit::Origin::User);
        s.g.edit().pick(1);
        EXPECT_EQ(s.g.edit().isOpen(), k.open) << k.what;
        EXPECT_EQ(s.g.textMatrix(2, 3), k.cell) << k.what;
    }
    // After a committed pick the list position stays readable.
    Sheet s;
    s.g.select(2, 3, 2, 3);
    s.g.edit().open(GridEdit::Origin::User);
    s.g.edit().pick(2);
    EXPECT_EQ(s.g.edit().comboIndex(), 2);
}

TEST(GridEdit, APickReportedAgainWhileItsHandlerRunsIsDropped) {
    // The handler of a pick shows a dialog; the list's text box, losing the focus to it,
    // reports the same item again. One handler run, one commit of the handler's text.
    Sheet s;
    int closeUps = 0;
    s.h.onCloseUp = [&](bool&) {
        ++closeUps;
        s.g.edit().pick(0); // reported again meanwhile
        s.g.edit().setEditText("/a/b.ss");
        s.g.edit().commit();
    };
    s.g.select(2, 3, 2, 3);
    s.g.edit().open(GridEdit::Origin::User);
    s.g.edit().pick(0);
    EXPECT_EQ(closeUps, 1);
    EXPECT_FALSE(s.g.edit().isOpen());
    EXPECT_EQ(s.g.textMatrix(2, 3), "/a/b.ss");
    EXPECT_EQ(s.h.log.filter("AfterEdit").size(), 1);
}

TEST(GridEdit, ComboFindComparesValuesExactly) {
    Sheet s;
    s.g.select(2, 3, 2, 3);
    struct Case {
        const char* text;
        int expected;
    } const cases[] = {{"D13", 1}, {"D10", 0}, {"d13", -1}, {"D13\tJIS", -1}, {"", -1}};
    for (const Case& k : cases)
        EXPECT_EQ(kova::sheets::fncFlexGridComboFind(s.g, k.text), k.expected) << k.text;
    s.g.select(2, 1, 2, 1); // a column without a list
    EXPECT_EQ(kova::sheets::fncFlexGridComboFind(s.g, "D13"), -1);
}

TEST(GridEdit, ListFormsAreParsed) {
    const GridList editable = parseGridList("|a\tx|b");
    EXPECT_TRUE(editable.editable);
    EXPECT_EQ(editable.values, QStringList({"a", "b"}));
    EXPECT_EQ(editable.descriptions, QStringList({"x", ""}));
    const GridList pickOnly = parseGridList("a|b");
    EXPECT_FALSE(pickOnly.editable);
    EXPECT_EQ(pickOnly.values, QStringList({"a", "b"}));
    EXPECT_TRUE(parseGridList("").isEmpty());
}
