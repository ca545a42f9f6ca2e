// Both generator wizards on real widgets (offscreen), driven with keys and clicks: the
// first opening, refused keys, a box that will not let go, the count and height checks,
// Enter on a default button, Finish with its rows, an invalid section, Cancel, the close
// box, Help, the entries kept per kind and "Maximize figure". Message boxes are answered
// by the scripted port; the settings live in a temporary folder.
#include "common/focus_returns.h"
#include "common/waits.h"
#include "generators/gui/frm_add_point.h"
#include "generators/gui/frm_add_rect.h"

#include "charts/chart_registry.h"
#include "generators/generator_fixture.h"
#include "generators/previews.h"
#include "generators/section_figure.h"
#include "model/records.h"
#include "platform/scripted.h"
#include "platform/window_index.h"
#include "util/placement.h"
#include "util/settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace kova;
using namespace kova::generators;
using namespace kova::generators::gui;

namespace {

class GeneratorWindow : public test::TempSettings {
protected:
    void SetUp() override {
        TempSettings::SetUp();
        model::resetModel();
        platform::gIdx = 1;
        (void)sectionFigure();
    }
    void TearDown() override {
        dlg.reset();
        charts::gChartForms.unloadAll();
        model::resetModel();
        TempSettings::TearDown();
    }
    void openRect() {
        platform::FlexGrid& g = grid;
        test::layOut(g, model::KindSolid);
        dlg = std::make_unique<frmAddRect>(g);
        show();
    }
    void openPoint(int kind) {
        test::layOut(grid, static_cast<model::ObjectKind>(kind));
        dlg = std::make_unique<frmAddPoint>(kind, grid);
        show();
    }
    void show() {
        dlg->show();
        dlg->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get(), kova::testing::kWaitMs));
    }
    QLineEdit* box(const QString& name) { return dlg->findChild<QLineEdit*>(name); }
    QPushButton* button(int i) { return dlg->findChild<QPushButton*>(QStringLiteral("Command1_%1").arg(i)); }
    QToolButton* option(const QString& name) { return dlg->findChild<QToolButton*>(name); }
    QWidget* focused() { return QApplication::focusWidget(); }
    void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
    // Focuses the box (its text selected) and types over it.
    void type(QLineEdit* b, const QString& text) {
        b->setFocus();
        b->selectAll();
        if (text.isEmpty())
            QTest::keyClick(b, Qt::Key_Backspace);
        else
            QTest::keyClicks(b, text);
    }
    void tabAway() { QTest::keyClick(focused(), Qt::Key_Tab); }
    QStringList prompts() const { return ports.messages.prompts(); }
    int dataRows() const {
        int n = 0;
        for (int r = grid.fixedRows(); r < grid.rows(); ++r)
            if (!grid.textMatrix(r, grid.colIndex("Depth")).isEmpty()) ++n;
        return n;
    }

    platform::ScopedPorts ports;
    platform::FlexGrid grid;
    std::unique_ptr<GeneratorDialog> dlg;
};

} // namespace

TEST_F(GeneratorWindow, SolidFirstOpening) {
    openRect();
    EXPECT_EQ(dlg->windowTitle(), "Add Solid");
    EXPECT_EQ(dlg->page(), 0);
    EXPECT_FALSE(button(ButtonBack)->isEnabled());
    EXPECT_TRUE(button(ButtonNext)->isDefault());
    EXPECT_EQ(focused(), option("Option01_0"));
    EXPECT_TRUE(option("Option01_0")->isChecked());
    EXPECT_TRUE(option("Option02_2")->isChecked());
    const RectEntries e = static_cast<frmAddRect*>(dlg.get())->entries();
    EXPECT_EQ(e.boxes[BoxA], "0");
    EXPECT_EQ(e.fiberCount, "100");
    EXPECT_EQ(e.fiberHeight, "10");
    EXPECT_EQ(e.extreme, 1);
    EXPECT_FALSE(dlg->findChild<QCheckBox*>("Check1")->isChecked());
}

TEST_F(GeneratorWindow, RefusedKeysAndABoxThatWillNotLetGo) {
    openRect();
    click(button(ButtonNext));
    ASSERT_EQ(dlg->page(), 1);
    QLineEdit* a = box("Text11_0");
    EXPECT_EQ(focused(), a);
    type(a, "12");
    QTest::keyClicks(a, "a -E");
    EXPECT_EQ(a->text(), "12");
    QLineEdit* t = box("Text13_0");
    type(t, "-5");
    EXPECT_EQ(t->text(), "-5");

    type(a, "");
    click(box("Text11_1"));
    QApplication::processEvents(); // the click's own select-all comes after the click
    EXPECT_EQ(focused(), a); // kept, without a message
    EXPECT_FALSE(box("Text11_1")->hasSelectedText()); // B does not look chosen
    EXPECT_TRUE(prompts().isEmpty());
    QTest::keyClick(a, Qt::Key_Return); // Enter on Next: nothing
    EXPECT_EQ(dlg->page(), 1);
    // The preview of what was typed is in the figure until Cancel takes it out.
    const platform::ChartData& figure = sectionFigure().MSChart1;
    ASSERT_TRUE(figure.value(1, 2).has_value());
    click(button(ButtonCancel));
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->resultCode(), util::kDialogCancelled);
    for (int r = 1; r <= figure.rowCount(); ++r)
        for (int c = 1; c <= kPreviewColumns; ++c)
            EXPECT_TRUE(figure.isEmpty(r, c)) << "row " << r << " col " << c;
    EXPECT_EQ(util::fncUtilIniGetString("frmAddRect", "1Whole_A", "none"), "none");
    EXPECT_NE(util::fncUtilIniGetString("frmAddRect", "1Left", "none"), "none"); // the position
}

TEST_F(GeneratorWindow, CountRangeAndArrows) {
    openRect();
    click(button(ButtonNext));
    click(button(ButtonNext));
    QLineEdit* count = box("Text21");
    ASSERT_EQ(focused(), count);
    struct Case {
        const char* typed;
        const char* left;
        const char* message;
    };
    for (const Case& c : {Case{"3", "5", "Minimum Number (5) is set."}, Case{"7", "7", ""},
                          Case{"800", "500", "Maximum Number (500) is set."}}) {
        ports.messages.shown.clear();
        type(count, c.typed);
        tabAway();
        EXPECT_EQ(count->text(), c.left) << c.typed;
        EXPECT_EQ(prompts().join(""), c.message) << c.typed;
    }
    type(count, "495");
    QTest::keyClick(count, Qt::Key_Up);
    EXPECT_EQ(count->text(), "500");
    type(count, "498");
    QTest::keyClick(count, Qt::Key_Up);
    EXPECT_EQ(count->text(), "498");
    type(count, "7");
    QTest::keyClick(count, Qt::Key_Down);
    EXPECT_EQ(count->text(), "7");
}

// An arrow key or arrow button in the count being typed in leaves the caret after the
// stepped count: Backspace takes its last digit and the typing goes on from there.
TEST_F(GeneratorWindow, TypingGoesOnAfterTheCountTheArrowsPutIn) {
    const auto arrowThenType = [&](QLineEdit* count, const char* typed, int key,
                                   const char* stepped, const char* after) {
        type(count, typed);
        QTest::keyClick(count, key);
        EXPECT_EQ(count->text(), stepped) << typed;
        EXPECT_EQ(count->cursorPosition(), count->text().size()) << typed;
        QTest::keyClick(count, Qt::Key_Backspace);
        QTest::keyClicks(count, "5");
        EXPECT_EQ(count->text(), after) << typed;
    };
    openRect();
    click(button(ButtonNext));
    click(button(ButtonNext));
    QLineEdit* fibres = box("Text21");
    ASSERT_EQ(focused(), fibres);
    arrowThenType(fibres, "100", Qt::Key_Up, "105", "105");
    arrowThenType(fibres, "40", Qt::Key_Down, "35", "35");
    // The arrow buttons take no focus: the count keeps it.
    click(dlg->findChild<QWidget*>("UpDown21")->findChild<QToolButton*>("up"));
    EXPECT_EQ(fibres->text(), "40");
    QTest::keyClicks(fibres, "0");
    EXPECT_EQ(fibres->text(), "400");

    openPoint(model::KindBar);
    click(button(ButtonNext));
    click(button(ButtonNext));
    QLineEdit* bars = box("Text21_0");
    arrowThenType(bars, "12", Qt::Key_Down, "11", "15");
    arrowThenType(bars, "9", Qt::Key_Up, "10", "15");
}

// A count's whole text is selected when the user enters it, never when the focus only
// comes back to it: after a message box answered (the Solid's "Invalid section." at Enter
// on Finish, any box over the Bar dialog), another window, or its context menu's Paste,
// the next key goes where the user left the caret. Tab into the count still selects it.
TEST_F(GeneratorWindow, TheCaretStaysWhereTheUserLeftItWhenTheFocusComesBack) {
    // A hollow wider than the section: Finish keeps the dialog with its message.
    util::fncUtilIniWrite("frmAddRect", "1Whole_A", "100");
    util::fncUtilIniWrite("frmAddRect", "1Whole_B", "100");
    util::fncUtilIniWrite("frmAddRect", "1Whole_C", "100");
    util::fncUtilIniWrite("frmAddRect", "1Hollow_Arrangement", "0");
    util::fncUtilIniWrite("frmAddRect", "1Hollow_a", "300");
    util::fncUtilIniWrite("frmAddRect", "1Hollow_b", "300");
    util::fncUtilIniWrite("frmAddRect", "1Hollow_c", "50");
    util::fncUtilIniWrite("frmAddRect", "1Hollow_t", "20");
    QApplication::clipboard()->setText("7");
    QStringList answered;
    kova::testing::WhenShown<QMessageBox> answerOk([&](QMessageBox* b) {
        answered << b->text();
        b->button(QMessageBox::Ok)->click();
    });
    // Caret after the first digit; a message box; Backspace; another window; a digit;
    // the context menu's Paste; a digit.
    const auto cameBack = [&](QLineEdit* count, const std::function<void()>& message) {
        count->setCursorPosition(1);
        message();
        ASSERT_TRUE(kova::testing::focusBackIn(dlg.get(), count));
        EXPECT_FALSE(count->hasSelectedText());
        QTest::keyClick(count, Qt::Key_Backspace);
        ASSERT_TRUE(kova::testing::anotherWindowInBetween(dlg.get(), count));
        EXPECT_FALSE(count->hasSelectedText());
        QTest::keyClicks(count, "2");
        ASSERT_TRUE(kova::testing::contextMenuCommand(count, "&Paste"));
        QTest::keyClicks(count, "3");
    };

    openRect();
    kova::testing::RealMessageBoxes rectBoxes(dlg.get());
    click(button(ButtonNext));
    click(button(ButtonNext));
    QLineEdit* fibres = box("Text21");
    ASSERT_EQ(focused(), fibres);
    ASSERT_EQ(fibres->text(), "100");
    cameBack(fibres, [&] { QTest::keyClick(fibres, Qt::Key_Return); });
    EXPECT_EQ(answered, QStringList{"Invalid section."});
    EXPECT_EQ(fibres->text(), "27300"); // "1|00", "|00", "2|00", "27|00", "273|00"
    type(fibres, "50");                 // a count that may be left without a message
    tabAway();
    ASSERT_NE(focused(), fibres);
    QTest::keyClick(focused(), Qt::Key_Backtab);
    ASSERT_EQ(focused(), fibres);
    EXPECT_EQ(fibres->selectedText(), "50");

    openPoint(model::KindBar);
    kova::testing::RealMessageBoxes pointBoxes(dlg.get());
    click(button(ButtonNext));
    click(button(ButtonNext));
    QLineEdit* bars = box("Text21_0");
    bars->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(bars->selectedText(), bars->text());
    type(bars, "12");
    answered.clear();
    cameBack(bars, [] { platform::messageBox(QStringLiteral("A box over the dialog.")); });
    EXPECT_EQ(answered, QStringList{"A box over the dialog."});
    EXPECT_EQ(bars->text(), "2732"); // "1|2", "|2", "2|2", "27|2", "273|2"
}

// A count box stores the number its checks let pass, however its text came: a text pasted
// through the box's context menu, past the key filter, generates that many points or
// fibres, is stored as that number in digits and opens again as it. Digits as typed are
// stored unchanged. Trapezoid outline: 2 (H - 1) + 2 (V - 1) points.
TEST_F(GeneratorWindow, ACountPastedInOtherFormsIsStoredAsTheNumberItGenerates) {
    struct Case {
        const char* pasted;
        const char* stored;
        int rows;
        const char* message;
    };
    const Case pointCases[] = {
        {"2e1", "20", 2 + 2 * 19, ""},
        {"1.5E1", "15", 2 + 2 * 14, ""},
        {"30", "30", 2 + 2 * 29, ""},
        {"1e3", "500", 2 + 2 * 499, "Maximum Number (500) is set."},
    };
    for (const Case& c : pointCases) {
        SCOPED_TRACE(c.pasted);
        util::fncUtilIniWrite("frmAddPoint", "2A", "100");
        util::fncUtilIniWrite("frmAddPoint", "2B", "100");
        util::fncUtilIniWrite("frmAddPoint", "2C", "100");
        util::fncUtilIniWrite("frmAddPoint", "2Number_V", "2");
        ports.messages.shown.clear();
        openPoint(model::KindBar);
        click(button(ButtonNext));
        click(button(ButtonNext));
        QLineEdit* v = box("Text21_1");
        v->setFocus(Qt::TabFocusReason); // entered: the whole text selected
        QApplication::clipboard()->setText(c.pasted);
        ASSERT_TRUE(kova::testing::contextMenuCommand(v, "&Paste"));
        ASSERT_EQ(v->text(), QString(c.pasted));
        click(button(ButtonFinish));
        // A message on leaving the box takes that click, as a desktop's box does: the
        // user clicks Finish again.
        if (*c.message) click(button(ButtonFinish));
        EXPECT_EQ(dlg->resultCode(), 0);
        EXPECT_EQ(prompts().join(""), QString(c.message));
        EXPECT_EQ(dataRows(), c.rows);
        EXPECT_EQ(util::fncUtilIniGetString("frmAddPoint", "2Number_V", ""), QString(c.stored));
        openPoint(model::KindBar);
        EXPECT_EQ(box("Text21_1")->text(), QString(c.stored));
    }

    util::fncUtilIniWrite("frmAddRect", "1Whole_A", "300");
    util::fncUtilIniWrite("frmAddRect", "1Whole_B", "300");
    util::fncUtilIniWrite("frmAddRect", "1Whole_C", "500");
    util::fncUtilIniWrite("frmAddRect", "1Extreme", "0");
    ports.messages.shown.clear();
    openRect();
    click(button(ButtonNext));
    click(button(ButtonNext));
    QLineEdit* count = box("Text21");
    ASSERT_EQ(focused(), count);
    ASSERT_EQ(count->selectedText(), count->text());
    QApplication::clipboard()->setText("2e1");
    ASSERT_TRUE(kova::testing::contextMenuCommand(count, "&Paste"));
    ASSERT_EQ(count->text(), "2e1");
    click(button(ButtonFinish));
    EXPECT_EQ(dlg->resultCode(), 0);
    EXPECT_TRUE(prompts().isEmpty());
    ASSERT_EQ(dataRows(), 20);
    EXPECT_EQ(test::at(grid, grid.fixedRows(), "Height"), "25"); // 500 / 20
    EXPECT_EQ(util::fncUtilIniGetString("frmAddRect", "1Fibers_in_Number", ""), "20");
    openRect();
    EXPECT_EQ(box("Text21")->text(), "20");
}

TEST_F(GeneratorWindow, FibreHeightAgainstTheSection) {
    util::fncUtilIniWrite("frmAddRect", "1Whole_C", "1000");
    util::fncUtilIniWrite("frmAddRect", "1Fibers", "1");
    openRect();
    click(button(ButtonNext));
    click(button(ButtonNext));
    QLineEdit* height = box("Text22");
    EXPECT_FALSE(box("Text21")->isEnabled());
    struct Case {
        const char* typed;
        const char* left;
    };
    for (const Case& c : {Case{"1", "2"}, Case{"250", "200"}, Case{"200", "200"}, Case{"2", "2"},
                          Case{"0", "1"}}) {
        type(height, c.typed);
        click(dlg->findChild<QCheckBox*>("Check21"));
        EXPECT_EQ(height->text(), c.left) << c.typed;
    }
    EXPECT_EQ(prompts(), (QStringList{"Height for Maximum Fibers Number (500) is set.",
                                      "Height for Minimum Fibers Number (5) is set.",
                                      "Positive Fibers Height (1) is set."}));
}

TEST_F(GeneratorWindow, EnterOnFinishChecksTheCountThenAddsFiveLayers) {
    util::fncUtilIniWrite("frmAddRect", "1Whole_A", "300");
    util::fncUtilIniWrite("frmAddRect", "1Whole_B", "300");
    util::fncUtilIniWrite("frmAddRect", "1Whole_C", "500");
    util::fncUtilIniWrite("frmAddRect", "1Extreme", "0");
    openRect();
    click(button(ButtonNext));
    click(button(ButtonNext));
    QLineEdit* count = box("Text21");
    type(count, "3");
    QTest::keyClick(count, Qt::Key_Return);
    EXPECT_EQ(prompts(), QStringList{"Minimum Number (5) is set."});
    EXPECT_EQ(dlg->resultCode(), 0);
    EXPECT_FALSE(dlg->isVisible());
    ASSERT_EQ(dataRows(), 5);
    EXPECT_EQ(test::at(grid, grid.fixedRows(), "Height"), "100");
    EXPECT_EQ(util::fncUtilIniGetString("frmAddRect", "1Fibers_in_Number", ""), "5");
}

TEST_F(GeneratorWindow, FinishFromTheFirstPageWithAHandEditedHeight) {
    util::fncUtilIniWrite("frmAddRect", "1Whole_A", "100");
    util::fncUtilIniWrite("frmAddRect", "1Whole_B", "100");
    util::fncUtilIniWrite("frmAddRect", "1Whole_C", "1000");
    util::fncUtilIniWrite("frmAddRect", "1Fibers", "1");
    util::fncUtilIniWrite("frmAddRect", "1Fibers_in_Height", "0.1"); // 10000 layers
    util::fncUtilIniWrite("frmAddRect", "1Extreme", "0");
    openRect();
    click(button(ButtonFinish));
    EXPECT_EQ(prompts(), QStringList{"Height for Maximum Fibers Number (500) is set."});
    EXPECT_EQ(dataRows(), 500);
    EXPECT_EQ(util::fncUtilIniGetString("frmAddRect", "1Fibers_in_Height", ""), "2");
}

TEST_F(GeneratorWindow, InvalidSectionKeepsTheDialogAndStoresTheEntries) {
    util::fncUtilIniWrite("frmAddRect", "1Whole_A", "100");
    util::fncUtilIniWrite("frmAddRect", "1Whole_B", "100");
    util::fncUtilIniWrite("frmAddRect", "1Whole_C", "100");
    util::fncUtilIniWrite("frmAddRect", "1Hollow_Arrangement", "0");
    util::fncUtilIniWrite("frmAddRect", "1Hollow_a", "300"); // wider than the section
    util::fncUtilIniWrite("frmAddRect", "1Hollow_b", "300");
    util::fncUtilIniWrite("frmAddRect", "1Hollow_c", "50");
    util::fncUtilIniWrite("frmAddRect", "1Hollow_t", "20");
    openRect();
    click(button(ButtonNext));
    type(box("Text11_0"), "2.50");
    const auto before = test::snapshot(grid);
    click(button(ButtonFinish));
    EXPECT_EQ(prompts(), QStringList{"Invalid section."});
    EXPECT_EQ(ports.messages.shown[0].icon, platform::Icon::Information);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->page(), 1);
    EXPECT_EQ(test::snapshot(grid), before);
    EXPECT_EQ(util::fncUtilIniGetString("frmAddRect", "1Whole_A", ""), "2.50");
    EXPECT_EQ(ports.busy.depth, 0);
    click(button(ButtonHelp));
    ASSERT_EQ(ports.help.requests.size(), 1);
    EXPECT_TRUE(ports.help.requests[0].endsWith("#Add Rect"));
    QTest::keyClick(focused(), Qt::Key_Escape);
    EXPECT_EQ(dlg->resultCode(), util::kDialogCancelled);
    openRect(); // afresh from the settings
    EXPECT_EQ(static_cast<frmAddRect*>(dlg.get())->entries().boxes[BoxA], "2.5");
}

TEST_F(GeneratorWindow, IShapeGreysTheHollowChoicesAndMaximizeFollowsTheFigure) {
    openRect();
    click(option("Option01_2"));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(option(QStringLiteral("Option02_%1").arg(i))->isEnabled());
    EXPECT_TRUE(option("Option02_2")->isChecked());
    click(option("Option01_1"));
    EXPECT_TRUE(option("Option02_0")->isEnabled());
    auto* maximize = dlg->findChild<QCheckBox*>("Check1");
    click(maximize);
    EXPECT_EQ(sectionFigureState(), util::kWindowMaximized);
    click(maximize);
    EXPECT_EQ(sectionFigureState(), util::kWindowNormal);
    setSectionFigureState(util::kWindowMaximized);
    dlg->close(); // the close box acts as Cancel
    EXPECT_EQ(dlg->resultCode(), util::kDialogCancelled);
    openRect();
    EXPECT_TRUE(dlg->findChild<QCheckBox*>("Check1")->isChecked());
}

TEST_F(GeneratorWindow, PointDialogDefaultsPagesAndKindsApart) {
    openPoint(model::KindBar);
    EXPECT_EQ(dlg->windowTitle(), "Add Bar");
    EXPECT_TRUE(option("Option01_0")->isChecked());
    EXPECT_EQ(box("Text21_0")->text(), "2");
    EXPECT_EQ(box("Text22")->text(), "0.8");
    click(option("Option01_1")); // the ellipse
    click(button(ButtonNext));
    EXPECT_FALSE(box("Text11_1")->isEnabled());
    type(box("Text11_0"), "400");
    QTest::keyClicks(box("Text11_0"), "-");
    tabAway();
    EXPECT_EQ(box("Text11_1")->text(), "400"); // B := A
    type(box("Text11_2"), "600");
    type(box("Text13_0"), "100");
    click(button(ButtonNext));
    EXPECT_TRUE(dlg->findChild<QCheckBox*>("Check21")->isVisible());
    EXPECT_FALSE(box("Text21_1")->isVisible());
    type(box("Text21_0"), "8");
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(dlg->resultCode(), 0);
    EXPECT_EQ(dataRows(), 8);
    EXPECT_EQ(test::at(grid, grid.fixedRows(), "Depth"), "100");
    EXPECT_EQ(util::fncUtilIniGetString("frmAddPoint", "2A", ""), "400");

    openPoint(model::KindPreTendon);
    EXPECT_EQ(box("Text11_0")->text(), "0"); // "3A" is not "2A"
    EXPECT_TRUE(option("Option01_0")->isChecked());
    click(button(ButtonNext));
    click(button(ButtonNext));
    type(box("Text21_0"), "0");
    tabAway();
    EXPECT_EQ(box("Text21_0")->text(), "2");
    EXPECT_EQ(prompts().last(), "Minimum Number (2) is set.");
    click(button(ButtonHelp));
    EXPECT_TRUE(ports.help.requests.last().endsWith("#Add Point"));
    dlg->close();
    EXPECT_EQ(dlg->resultCode(), util::kDialogCancelled);
    EXPECT_EQ(util::fncUtilIniGetString("frmAddPoint", "3Number_H", "none"), "none");
}

// The dimension drawings of a page lie in one place, one shown at a time: the page is as
// tall as one drawing, not three, and the dialog leaves the figure room beside it.
TEST_F(GeneratorWindow, DimensionDrawingsShareOnePlace) {
    struct Case {
        int kind;
        const char* drawings;
    };
    for (const Case& c : {Case{model::KindSolid, "Image11"}, Case{model::KindSolid, "Image12"},
                          Case{model::KindBar, "Image11"}}) {
        if (c.kind == model::KindSolid)
            openRect();
        else
            openPoint(c.kind);
        click(button(ButtonNext));
        QList<QLabel*> drawings;
        for (int i = 0; i < 3; ++i)
            drawings << dlg->findChild<QLabel*>(QStringLiteral("%1_%2").arg(c.drawings).arg(i));
        ASSERT_FALSE(drawings.contains(nullptr)) << c.drawings;
        QWidget* place = drawings[0]->parentWidget();
        const int one = drawings[0]->pixmap().height();
        EXPECT_EQ(drawings[1]->parentWidget(), place) << c.drawings;
        EXPECT_EQ(drawings[2]->parentWidget(), place) << c.drawings;
        EXPECT_LT(place->height(), one + one / 2) << c.drawings;
        EXPECT_LT(dlg->height(), 3 * one) << c.drawings;
        int shown = 0;
        for (QLabel* d : drawings)
            shown += d->isVisible() ? 1 : 0;
        EXPECT_EQ(shown, 1) << c.drawings;
        dlg->close();
    }
}

