/*
 * Implements the command surface over QActions that were registered with addItem and addButton:
 * items are keyed by name and index, buttons by key. Each action is held as a QPointer, so an
 * action deleted elsewhere reads back as null. Every getter and setter goes through needItem or
 * needButton, which raise an internal error when the key was never registered or its action is
 * gone; only item and button return null instead. An item's tag lives in the action's dynamic
 * "tag" property.
 */
#include "app/gui/action_surface.h"

#include "platform/internal_error.h"

#include <QAction>

namespace kova::app::gui {

namespace {

// The dynamic property that holds an item's tag; an action that was never given a tag reads back
// an empty string.
constexpr const char* kTag = "tag";

} // namespace

void ActionCommandSurface::addItem(const QString& name, int16_t index, QAction* action) {
    // QHash::insert replaces an action registered earlier under the same name and index; the index
    // is stored widened to int.
    items_.insert({name, index}, action);
}

void ActionCommandSurface::addButton(const QString& key, QAction* action) {
    buttons_.insert(key, action);
}

QAction* ActionCommandSurface::item(const QString& name, int16_t index) const {
    // value() gives a null pointer for an unknown key, and the stored QPointer is null once its
    // action has been deleted.
    return items_.value({name, index});
}

QAction* ActionCommandSurface::button(const QString& key) const {
    return buttons_.value(key);
}

QAction* ActionCommandSurface::needItem(const QString& name, int16_t index) const {
    QAction* a = item(name, index);
    // A null result here means an unknown name and index or a deleted action; either raises an
    // internal error naming the item, so no setter ever writes through null.
    if (!a)
        platform::raiseInternalError("command surface: no item " +
                                     itemLabel(name, index).toStdString());
    return a;
}

QAction* ActionCommandSurface::needButton(const QString& key) const {
    QAction* a = button(key);
    if (!a) platform::raiseInternalError("command surface: no button " + key.toStdString());
    return a;
}

bool ActionCommandSurface::itemEnabled(const QString& name, int16_t index) const {
    return needItem(name, index)->isEnabled();
}
void ActionCommandSurface::setItemEnabled(const QString& name, int16_t index, bool on) {
    needItem(name, index)->setEnabled(on);
}
bool ActionCommandSurface::itemVisible(const QString& name, int16_t index) const {
    // QAction::isVisible is the action's own visible flag, not whether a menu is on screen.
    return needItem(name, index)->isVisible();
}
void ActionCommandSurface::setItemVisible(const QString& name, int16_t index, bool on) {
    needItem(name, index)->setVisible(on);
}
bool ActionCommandSurface::itemChecked(const QString& name, int16_t index) const {
    return needItem(name, index)->isChecked();
}
void ActionCommandSurface::setItemChecked(const QString& name, int16_t index, bool on) {
    QAction* a = needItem(name, index);
    // Checking first makes the action checkable, because Qt's setChecked does nothing on an action
    // that is not checkable; unchecking leaves checkability as it is.
    if (on) a->setCheckable(true);
    a->setChecked(on);
}
QString ActionCommandSurface::itemCaption(const QString& name, int16_t index) const {
    return needItem(name, index)->text();
}
void ActionCommandSurface::setItemCaption(const QString& name, int16_t index,
                                          const QString& caption) {
    needItem(name, index)->setText(caption);
}
QString ActionCommandSurface::itemTag(const QString& name, int16_t index) const {
    return needItem(name, index)->property(kTag).toString();
}
void ActionCommandSurface::setItemTag(const QString& name, int16_t index, const QString& tag) {
    needItem(name, index)->setProperty(kTag, tag);
}

bool ActionCommandSurface::buttonEnabled(const QString& key) const {
    return needButton(key)->isEnabled();
}
void ActionCommandSurface::setButtonEnabled(const QString& key, bool on) {
    needButton(key)->setEnabled(on);
}
bool ActionCommandSurface::buttonVisible(const QString& key) const {
    return needButton(key)->isVisible();
}
void ActionCommandSurface::setButtonVisible(const QString& key, bool on) {
    needButton(key)->setVisible(on);
}
QString ActionCommandSurface::buttonToolTip(const QString& key) const {
    return needButton(key)->toolTip();
}
void ActionCommandSurface::setButtonToolTip(const QString& key, const QString& tip) {
    needButton(key)->setToolTip(tip);
}

} // namespace kova::app::gui
