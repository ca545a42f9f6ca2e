// Text boxes offscreen: a text the program puts into a box without the focus, and a text
// the focus leaves, shows from its first character in a box too narrow for it; in the box
// being typed in, the program's text leaves the caret after it and the typing goes on
// there; a box left for a menu or another window stays as it was.
#include "common/shown_text.h"
#include "common/waits.h"
#include "platform/gui/text_box.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using kova::testing::firstShownCharacter;
using kova::testing::kWaitMs;
namespace platform = kova::platform;

namespace {

const QString kNumber = QStringLiteral("3.4375E-05");

class TextBox : public ::testing::Test {
protected:
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLineEdit* box = new QLineEdit;   // a number box: narrow, right-aligned
    QComboBox* combo = new QComboBox; // an editable combo box as narrow
    QLineEdit* other = new QLineEdit;

    void SetUp() override {
        box->setFixedWidth(40);
        box->setAlignment(Qt::AlignRight);
        combo->setEditable(true);
        combo->setFixedWidth(60);
        auto* row = new QHBoxLayout(window.get());
        for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(combo),
                           static_cast<QWidget*>(other)})
            row->addWidget(w);
        platform::homeOnLeave(box);
        platform::homeOnLeave(combo);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), kWaitMs));
        // The boxes are narrower than the number: Qt alone shows its end.
        for (QLineEdit* b : {box, combo->lineEdit()}) {
            b->setText(kNumber);
            ASSERT_GT(firstShownCharacter(b), 0);
        }
    }

    // The program's text into the text box, or into the combo box whose text box `b` is.
    void setText(QLineEdit* b, const QString& text) {
        if (b == box)
            platform::setBoxText(box, text);
        else
            platform::setBoxText(combo, text);
    }

    // Focuses the box and types the number into it as a user does.
    static void typeInto(QLineEdit* b) {
        b->setFocus(Qt::MouseFocusReason);
        b->clear();
        QTest::keyClicks(b, kNumber);
    }
};

} // namespace

TEST_F(TextBox, TheProgramsTextInABoxWithoutTheFocusShowsFromItsFirstCharacter) {
    other->setFocus();
    platform::setBoxText(box, kNumber);
    EXPECT_EQ(firstShownCharacter(box), 0);
    platform::setBoxText(combo, kNumber);
    EXPECT_EQ(firstShownCharacter(combo->lineEdit()), 0);
    EXPECT_EQ(combo->currentText(), kNumber);
    // Set again to the text it holds: still from the start.
    platform::setBoxText(box, kNumber);
    EXPECT_EQ(firstShownCharacter(box), 0);
    // The user comes back by Tab: the text is selected and typing replaces it.
    other->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(other, Qt::Key_Tab);
    ASSERT_TRUE(box->hasFocus());
    QTest::keyClicks(box, "12");
    EXPECT_EQ(box->text(), "12");
}

// A text the program puts into the box being typed in (an arrow key's step, a limit, a rule
// of another box) leaves the caret after it, as Qt's own setText does: the next key goes
// on from the end, and Backspace takes its last character.
TEST_F(TextBox, TheProgramsTextInTheBoxBeingTypedInLeavesTheCaretAfterIt) {
    for (QLineEdit* b : {box, combo->lineEdit()}) {
        SCOPED_TRACE(b == box ? "text box" : "combo box");
        const auto set = [&](const QString& text) { setText(b, text); };
        typeInto(b);
        b->setCursorPosition(2); // the user moved the caret back into the number
        set(QStringLiteral("20"));
        EXPECT_EQ(b->cursorPosition(), 2);
        EXPECT_FALSE(b->hasSelectedText());
        QTest::keyClick(b, Qt::Key_Backspace);
        QTest::keyClicks(b, "5");
        EXPECT_EQ(b->text(), "25");
        set(kNumber);
        EXPECT_EQ(b->cursorPosition(), kNumber.size());
        EXPECT_GT(firstShownCharacter(b), 0); // the end, where the caret is
        QTest::keyClicks(b, "7");
        EXPECT_EQ(b->text(), kNumber + "7");
    }
}

// The box the user typed in last, in a window gone to the background (a message box,
// another program), is still the box being typed in: the user comes back to it.
TEST_F(TextBox, TheBoxBeingTypedInStaysSoWhileItsWindowIsInTheBackground) {
    typeInto(box);
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere, kWaitMs));
    platform::setBoxText(box, QStringLiteral("20"));
    platform::setBoxText(combo, kNumber); // not the box typed in
    EXPECT_EQ(firstShownCharacter(combo->lineEdit()), 0);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), kWaitMs));
    ASSERT_TRUE(box->hasFocus());
    QTest::keyClicks(box, "5");
    EXPECT_EQ(box->text(), "205");
}

TEST_F(TextBox, TypedTextShowsItsEndUntilTheFocusLeavesThenItsStart) {
    const struct {
        const char* way;
        std::function<void()> leave;
    } ways[] = {
        {"Tab", [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }},
        {"a click elsewhere",
         [&] { QTest::mouseClick(other, Qt::LeftButton, {}, other->rect().center()); }},
        {"the program", [&] { other->setFocus(Qt::OtherFocusReason); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        for (QLineEdit* b : {box, combo->lineEdit()}) {
            typeInto(b);
            EXPECT_EQ(b->cursorPosition(), kNumber.size());
            EXPECT_GT(firstShownCharacter(b), 0); // the typing's end, where the caret is
            w.leave();
            ASSERT_FALSE(b->hasFocus());
            EXPECT_EQ(firstShownCharacter(b), 0);
            EXPECT_EQ(b->text(), kNumber);
        }
    }
}

TEST_F(TextBox, AMenuOrAnotherWindowLeavesTheBoxAsTheUserLeftIt) {
    typeInto(box);
    box->setSelection(4, 3);
    const int shown = firstShownCharacter(box);
    QMenu menu;
    menu.addAction(QStringLiteral("Copy"));
    menu.popup(box->mapToGlobal(QPoint(0, box->height()))); // the box hears a focus out
    ASSERT_TRUE(menu.isVisible());
    EXPECT_EQ(firstShownCharacter(box), shown);
    menu.close();
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere, kWaitMs));
    EXPECT_EQ(box->selectedText(), kNumber.mid(4, 3));
    EXPECT_EQ(firstShownCharacter(box), shown);
}

// A text the program puts into the box being typed in that equals the box's own changes
// nothing: the caret and the selection stay where the user put them.
TEST_F(TextBox, AProgramsTextEqualToTheBoxsOwnLeavesTheCaretAndTheSelection) {
    for (QLineEdit* b : {box, combo->lineEdit()}) {
        SCOPED_TRACE(b == box ? "text box" : "combo box");
        const auto set = [&](const QString& text) { setText(b, text); };
        typeInto(b);
        b->setCursorPosition(1);
        set(kNumber);
        EXPECT_EQ(b->cursorPosition(), 1);
        b->setSelection(5, -3); // "437" selected leftwards: the caret before it
        set(kNumber);
        EXPECT_EQ(b->selectedText(), kNumber.mid(2, 3));
        EXPECT_EQ(b->cursorPosition(), 2);
        QTest::keyClicks(b, "9");
        EXPECT_EQ(b->text(), "3.95E-05");
    }
}

namespace {

// Records, for each focus the box gets, whether it enters the box.
class EntryRecorder final : public QObject {
public:
    explicit EntryRecorder(QWidget* box) : QObject(box) { box->installEventFilter(this); }
    std::vector<bool> entries;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn)
            entries.push_back(platform::focusEntersBox(static_cast<QWidget*>(watched),
                                                       static_cast<QFocusEvent*>(event)));
        return false;
    }
};

} // namespace

// Each way the focus reaches a box: the user or the program moving it there enters the box;
// the focus coming back with the window (another one was active) or after a menu opened
// on the box does not, unless the focus went to another control meanwhile.
TEST_F(TextBox, TheFocusEntersABoxUnlessItOnlyComesBack) {
    QWidget elsewhere;
    const auto away = [&] {
        elsewhere.show();
        elsewhere.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere, kWaitMs));
    };
    const auto back = [&] {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), kWaitMs));
    };
    const struct {
        const char* way;
        std::function<void()> reach; // from the focus in `other`
        bool enters;
    } ways[] = {
        {"Tab", [&] { box->setFocus(Qt::TabFocusReason); }, true},
        {"Shift+Tab", [&] { box->setFocus(Qt::BacktabFocusReason); }, true},
        {"a click", [&] { QTest::mouseClick(box, Qt::LeftButton); }, true},
        {"the program", [&] { box->setFocus(Qt::OtherFocusReason); }, true},
        {"its window back",
         [&] {
             box->setFocus(Qt::OtherFocusReason);
             away();
             back();
         },
         false},
        {"a menu on it closed",
         [&] {
             box->setFocus(Qt::OtherFocusReason);
             QMenu menu;
             menu.addAction(QStringLiteral("Paste"));
             menu.popup(box->mapToGlobal(QPoint(0, box->height())));
             ASSERT_TRUE(menu.isVisible());
             menu.close();
         },
         false},
        {"the program, while the window was away",
         [&] {
             box->setFocus(Qt::OtherFocusReason);
             away();
             other->setFocus(Qt::OtherFocusReason); // no event: the window is inactive
             back();                                // the focus in `other`
             away();
             box->setFocus(Qt::OtherFocusReason);
             back();
         },
         true},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        other->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(other->hasFocus());
        auto* recorder = new EntryRecorder(box);
        w.reach();
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, kWaitMs));
        ASSERT_FALSE(recorder->entries.empty());
        EXPECT_EQ(recorder->entries.back(), w.enters);
        delete recorder;
    }
}
