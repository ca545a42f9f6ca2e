// Text boxes offscreen: a text the program puts in, and a text the focus leaves, shows
// from its first character in a box too narrow for it; the user's typing keeps Qt's
// behaviour while the box has the focus, and so does a box left for a menu or another
// window.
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

    // Focuses the box and types the number into it as a user does.
    static void typeInto(QLineEdit* b) {
        b->setFocus(Qt::MouseFocusReason);
        b->clear();
        QTest::keyClicks(b, kNumber);
    }
};

} // namespace

TEST_F(TextBox, TheProgramsTextShowsFromItsFirstCharacterWithOrWithoutTheFocus) {
    for (bool focused : {false, true}) {
        SCOPED_TRACE(focused ? "focused" : "not focused");
        if (focused) box->setFocus();
        platform::setBoxText(box, kNumber);
        EXPECT_EQ(firstShownCharacter(box), 0);
        platform::setBoxText(combo, kNumber);
        EXPECT_EQ(firstShownCharacter(combo->lineEdit()), 0);
        EXPECT_EQ(combo->currentText(), kNumber);
        // Set again to the text it holds: still from the start.
        platform::setBoxText(box, kNumber);
        EXPECT_EQ(firstShownCharacter(box), 0);
    }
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
