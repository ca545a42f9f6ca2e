// Tab-strip paging (Ctrl+Tab, one page shown per tab) and the filling of a toolbar button
// by button, where a button's key is at once its name, its image and its tip.
#pragma once

#include <QHash>
#include <QIcon>
#include <QList>

class QAction;
class QTabBar;
class QToolBar;
class QWidget;

namespace kova::util {

// Ctrl+Tab (Qt::Key_Tab with exactly the Ctrl modifier) selects the next tab, the first
// after the last; every other key changes nothing.
void fncTabKeyDown(QTabBar* tabs, int qtKey, Qt::KeyboardModifiers modifiers);

// Shows the page of the selected tab and hides the others; pages stand in tab order.
void fncTabShowPage(const QTabBar* tabs, const QList<QWidget*>& pages);

// The toolbar's image list: images by key.
using ToolImages = QHash<QString, QIcon>;

// Appends a button named `key` with the image of that key, the key as tip and
// description, and no caption. Returns its action.
QAction* fncToolAddButton(QToolBar* bar, const QString& key, const ToolImages& images);
// Appends an empty slot `width` pixels wide, named `key`, that holds room for another
// control. Returns its action.
QAction* fncToolAddPlaceholder(QToolBar* bar, const QString& key, int width);
QAction* fncToolAddSeparator(QToolBar* bar);

} // namespace kova::util
