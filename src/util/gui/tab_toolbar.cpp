/*
 * Tab-strip paging and toolbar filling on Qt widgets; the key rule comes from tabAfterKeyDown,
 * which numbers tabs from 1.
 */
#include "util/gui/tab_toolbar.h"

#include "util/input_rules.h"

#include <QAction>
#include <QTabBar>
#include <QToolBar>
#include <QWidget>

namespace kova::util {

void fncTabKeyDown(QTabBar* tabs, int qtKey, Qt::KeyboardModifiers modifiers) {
    if (!tabs || tabs->count() == 0) return;
    // The key code and shift state (Shift 1, Ctrl 2, Alt 4) of the shared rule.
    const int key = qtKey == Qt::Key_Tab ? 9 : 0;
    const int shift = (modifiers & Qt::ShiftModifier ? 1 : 0) |
                      (modifiers & Qt::ControlModifier ? 2 : 0) |
                      (modifiers & Qt::AltModifier ? 4 : 0);
    // currentIndex() + 1 turns the 0-based index into the rule's numbering, and minus 1 turns it
    // back: on 3 tabs at index 2, Ctrl+Tab gives 3, then 1, then index 0.
    const int selected = tabAfterKeyDown(tabs->currentIndex() + 1, tabs->count(), key, shift);
    tabs->setCurrentIndex(selected - 1);
}

void fncTabShowPage(const QTabBar* tabs, const QList<QWidget*>& pages) {
    if (!tabs) return;
    // Stops at the shorter of tabs and pages; pages past the last tab and null entries are left as
    // they are.
    for (int i = 0; i < tabs->count() && i < pages.size(); ++i)
        if (pages[i]) pages[i]->setVisible(i == tabs->currentIndex());
}

QAction* fncToolAddButton(QToolBar* bar, const QString& key, const ToolImages& images) {
    if (!bar) return nullptr;
    // A key with no image gets an empty icon from value().
    auto* a = new QAction(images.value(key), QString(), bar);
    a->setObjectName(key);
    a->setToolTip(key);
    a->setWhatsThis(key);
    bar->addAction(a);
    return a;
}

QAction* fncToolAddPlaceholder(QToolBar* bar, const QString& key, int width) {
    if (!bar) return nullptr;
    auto* slot = new QWidget(bar);
    slot->setObjectName(key);
    slot->setToolTip(key);
    slot->setWhatsThis(key);
    slot->setFixedWidth(width);
    // The action is named too, so the slot can be found by key through either object.
    QAction* a = bar->addWidget(slot);
    a->setObjectName(key);
    return a;
}

QAction* fncToolAddSeparator(QToolBar* bar) {
    return bar ? bar->addSeparator() : nullptr;
}

} // namespace kova::util
