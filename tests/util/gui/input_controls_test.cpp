// The input rules on real controls (offscreen): typed keys reaching a filtered box,
// select-all, arrow steps and range check against a spin box's limits, list selection,
// option groups, Ctrl+Tab paging and toolbar buttons.
#include "util/gui/input_controls.h"
#include "util/gui/tab_toolbar.h"

#include "platform/scripted.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace kova::util;

namespace {

// Sends the press and then the release straight to the widget with sendEvent, so the filter
// installed on the box sees both events without an event loop or keyboard focus; text is what the
// key would type.
void press(QWidget* w, int key, const QString& text, Qt::KeyboardModifiers mods = {}) {
    QKeyEvent down(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, mods, text);
    QCoreApplication::sendEvent(w, &up);
}

} // namespace

// The filter string "-Double" is passed as it stands; each row presses one key and then checks the
// whole text, so a refused key leaves the text of the row before it.
TEST(KeyFilterBox, RefusedKeysNeverReachTheBox) {
    QLineEdit box;
    installKeyFilter(&box, "-Double");
    struct Row {
        int key;
        const char* text;
        Qt::KeyboardModifiers mods;
        const char* after;
    };
    const Row rows[] = {
        {Qt::Key_1, "1", {}, "1"},
        {Qt::Key_A, "a", {}, "1"}, // refused
        {Qt::Key_Period, ".", {}, "1."},
        {Qt::Key_Plus, "+", {}, "1."}, // refused
        {Qt::Key_5, "5", {}, "1.5"},
        {Qt::Key_Minus, "-", {}, "1.5-"}, // the filter does not look at the text
        {Qt::Key_Backspace, "\b", {}, "1.5"},
        {Qt::Key_Home, "", {}, "1.5"},                // types nothing: passes, moves the cursor
        {Qt::Key_A, "a", Qt::ControlModifier, "1.5"}, // Ctrl+A (1) refused: nothing selected
        {Qt::Key_E, "e", {}, "1.5"},
    };
    // Rows run in order and each expected text builds on every row above it, so adding or removing
    // a row means changing the expected texts of the rows after it.
    for (const Row& r : rows) {
        press(&box, r.key, r.text, r.mods);
        EXPECT_EQ(box.text(), r.after) << r.text;
    }
    // The Ctrl+A row was refused, so the box must end with nothing selected.
    EXPECT_FALSE(box.hasSelectedText());

    // The filter takes the key by reference: a refused key is set to 0 and 0 is returned, while an
    // accepted key is returned and left as it was ('x' refused, '7' kept for "Integer").
    int key = 'x';
    EXPECT_EQ(fncControlKeyFilter(key, "Integer"), 0);
    EXPECT_EQ(key, 0);
    key = '7';
    EXPECT_EQ(fncControlKeyFilter(key, "Integer"), '7');
    EXPECT_EQ(key, '7');
}

TEST(NumberBox, SelectAllStepAndRangeCheck) {
    QLineEdit box("12.5");
    fncControlSelectAll(&box);
    EXPECT_EQ(box.selectedText(), "12.5");

    QSpinBox upDown;
    upDown.setRange(1, 10);
    upDown.setSingleStep(1);
    box.setText("9");
    // The spin box gives the limits and the step: Up from 9 gives 10, a second Up would give 11 >
    // 10 and leaves 10, Down gives 9, and Left is no step at all.
    fncControlUpDownKey(&box, Qt::Key_Up, &upDown);
    EXPECT_EQ(box.text(), "10");
    fncControlUpDownKey(&box, Qt::Key_Up, &upDown); // 11 > 10: no step
    EXPECT_EQ(box.text(), "10");
    fncControlUpDownKey(&box, Qt::Key_Down, &upDown);
    EXPECT_EQ(box.text(), "9");
    fncControlUpDownKey(&box, Qt::Key_Left, &upDown);
    EXPECT_EQ(box.text(), "9");

    // The scoped ports record every message box: "0" is below the minimum and becomes "1" with one
    // box, while "abc" is left as it is and raises none, so exactly one prompt is recorded.
    kova::platform::ScopedPorts ports;
    box.setText("0");
    fncControlRangeCheck(&box, &upDown);
    EXPECT_EQ(box.text(), "1");
    box.setText("abc");
    fncControlRangeCheck(&box, &upDown);
    EXPECT_EQ(box.text(), "abc");
    EXPECT_EQ(ports.messages.prompts(), QStringList{"Minimum Number (1) is set."});
}

TEST(ListsAndOptions, ExactSelectionAndCheckedIndex) {
    QComboBox combo;
    combo.addItems({"Scheme", "Range1", "Range2"});
    // The match is exact and case-sensitive; a failed match returns -1 and also clears the combo's
    // current item, which was 2 before.
    EXPECT_EQ(fncControlListSelect(&combo, "Range2"), 2);
    EXPECT_EQ(fncControlListSelect(&combo, "range1"), -1);
    EXPECT_EQ(combo.currentIndex(), -1);

    QListWidget list;
    list.addItems({"a", "b"});
    EXPECT_EQ(fncControlListSelect(&list, "b"), 1);
    EXPECT_EQ(fncControlListSelect(&list, "B"), -1);

    QWidget group;
    QList<QAbstractButton*> options;
    // Radio buttons sharing one parent are exclusive, so checking one clears the others, and -1
    // means none is checked.
    for (int i = 0; i < 3; ++i)
        options << new QRadioButton(&group);
    EXPECT_EQ(fncControlCheckedIndex(options), -1);
    options[2]->setChecked(true);
    EXPECT_EQ(fncControlCheckedIndex(options), 2);
    options[0]->setChecked(true); // exclusive: 2 is cleared
    EXPECT_EQ(fncControlCheckedIndex(options), 0);
}

TEST(TabStrip, CtrlTabPagesAndOnePageShows) {
    QWidget window;
    auto* tabs = new QTabBar(&window);
    QList<QWidget*> pages;
    for (const char* t : {"Calc", "Output", "Chart"}) {
        tabs->addTab(t);
        pages << new QWidget(&window);
    }
    // The window is shown so that isVisible on the pages reflects what fncTabShowPage sets; a page
    // of a hidden window never counts as visible.
    window.show();
    tabs->setCurrentIndex(2);
    fncTabKeyDown(tabs, Qt::Key_Tab, Qt::ControlModifier); // last → first
    EXPECT_EQ(tabs->currentIndex(), 0);
    fncTabKeyDown(tabs, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), 1);
    // Only the net result of these three presses is checked: the page stays at 1.
    fncTabKeyDown(tabs, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    fncTabKeyDown(tabs, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    fncTabKeyDown(tabs, Qt::Key_Tab, Qt::NoModifier);
    EXPECT_EQ(tabs->currentIndex(), 1);

    fncTabShowPage(tabs, pages);
    EXPECT_FALSE(pages[0]->isVisible());
    EXPECT_TRUE(pages[1]->isVisible());
    EXPECT_FALSE(pages[2]->isVisible());
}

TEST(Toolbar, KeyIsNameImageAndTip) {
    QToolBar bar;
    QPixmap pix(16, 16);
    pix.fill(Qt::red);
    const QIcon save(pix);
    // The name "Save" picks the matching image from the list; the button gets no text, the name as
    // its tooltip and object name, and the same icon, compared by cache key.
    QAction* button = fncToolAddButton(&bar, "Save", {{"Save", save}, {"Open", QIcon()}});
    QAction* slot = fncToolAddPlaceholder(&bar, "Step", 120);
    QAction* sepa = fncToolAddSeparator(&bar);
    ASSERT_EQ(bar.actions(), (QList<QAction*>{button, slot, sepa}));
    EXPECT_EQ(button->objectName(), "Save");
    EXPECT_EQ(button->toolTip(), "Save");
    EXPECT_EQ(button->text(), "");
    EXPECT_EQ(button->icon().cacheKey(), save.cacheKey());
    // A placeholder is a widget action of the width given, carrying its name as tooltip; actions
    // stand in the order they were added.
    EXPECT_EQ(bar.widgetForAction(slot)->width(), 120);
    EXPECT_EQ(bar.widgetForAction(slot)->toolTip(), "Step");
    EXPECT_TRUE(sepa->isSeparator());
}
