/*
 * Keeps the menu and toolbar command state behind one installed CommandSurface, by default an
 * in-memory surface built from the menu tree and toolbar list. Items are looked up by name and
 * index and buttons by key, and asking for one not built at construction raises the internal
 * error. Each setter of the memory surface stores the value and appends a line to `writes`, such
 * as "enabled Save(2) on", giving a readable trace of every change. The mirrored setters keep a
 * toolbar button in step with its menu item.
 */
#include "frame/command_surface.h"

#include "frame/frame_layout.h"
#include "platform/internal_error.h"

#include <utility>

namespace kova::app {

namespace {

MemoryCommandSurface& programSurface() {
    static MemoryCommandSurface program;
    return program;
}

// Returns the static pointer by reference so that installCommands can repoint it, and the pointer
// starts at the memory surface.
CommandSurface*& installed() {
    static CommandSurface* surface = &programSurface();
    return surface;
}

QString onOff(bool on) {
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

[[noreturn]] void unknownItem(const QString& name, int16_t index) {
    platform::raiseInternalError("command surface: no item " +
                                 itemLabel(name, index).toStdString());
}

[[noreturn]] void unknownButton(const QString& key) {
    platform::raiseInternalError("command surface: no button " + key.toStdString());
}

} // namespace

// kNoIndex names a single item, which keeps its plain name, while ("Save", 2) gives "Save(2)".
QString itemLabel(const QString& name, int16_t index) {
    return index == kNoIndex ? name : name + '(' + QString::number(index) + ')';
}

CommandSurface& commands() {
    return *installed();
}

void installCommands(CommandSurface* surface) {
    installed() = surface ? surface : &programSurface();
}

// The button takes the item's state as read back from the surface after the write, not `on`
// itself. An empty key leaves every button alone.
void setEnabledMirrored(const QString& name, int16_t index, bool on, const QString& key) {
    CommandSurface& s = commands();
    s.setItemEnabled(name, index, on);
    if (!key.isEmpty()) s.setButtonEnabled(key, s.itemEnabled(name, index));
}

void setVisibleMirrored(const QString& name, int16_t index, bool on, const QString& key) {
    CommandSurface& s = commands();
    s.setItemVisible(name, index, on);
    if (!key.isEmpty()) s.setButtonVisible(key, s.itemVisible(name, index));
}

MemoryCommandSurface::MemoryCommandSurface() {
    // Makes one item per menu entry, keyed by name and index. Each item is visible unless the
    // entry is hidden and carries the entry's checked state and caption, while enabled and tag
    // keep the Item's own initial values.
    for (const MenuEntry& m : menuTree()) {
        Item it;
        it.visible = !m.hidden;
        it.checked = m.checked;
        it.caption = m.caption;
        items_.insert({m.name, m.index}, it);
    }
    // Only Button-kind toolbar entries get a button, so button() does not know the keys of any
    // other kind.
    for (const ToolEntry& t : toolbarItems())
        if (t.kind == ToolItemKind::Button) buttons_.insert(t.key, Button{true, true, t.key});
}

// Delegates to the const lookup so that the not-found error is raised in one place, then drops the
// const so the caller can modify the item.
MemoryCommandSurface::Item& MemoryCommandSurface::item(const QString& name, int16_t index) {
    return const_cast<Item&>(std::as_const(*this).item(name, index));
}

const MemoryCommandSurface::Item& MemoryCommandSurface::item(const QString& name,
                                                             int16_t index) const {
    auto it = items_.find({name, index});
    if (it == items_.end()) unknownItem(name, index);
    return *it;
}

MemoryCommandSurface::Button& MemoryCommandSurface::button(const QString& key) {
    return const_cast<Button&>(std::as_const(*this).button(key));
}

const MemoryCommandSurface::Button& MemoryCommandSurface::button(const QString& key) const {
    auto it = buttons_.find(key);
    if (it == buttons_.end()) unknownButton(key);
    return *it;
}

bool MemoryCommandSurface::itemEnabled(const QString& name, int16_t index) const {
    return item(name, index).enabled;
}
void MemoryCommandSurface::setItemEnabled(const QString& name, int16_t index, bool on) {
    item(name, index).enabled = on;
    // The log line is appended after the change, so the log records only writes that found their
    // item.
    writes << "enabled " + itemLabel(name, index) + ' ' + onOff(on);
}
bool MemoryCommandSurface::itemVisible(const QString& name, int16_t index) const {
    return item(name, index).visible;
}
void MemoryCommandSurface::setItemVisible(const QString& name, int16_t index, bool on) {
    item(name, index).visible = on;
    writes << "visible " + itemLabel(name, index) + ' ' + onOff(on);
}
bool MemoryCommandSurface::itemChecked(const QString& name, int16_t index) const {
    return item(name, index).checked;
}
void MemoryCommandSurface::setItemChecked(const QString& name, int16_t index, bool on) {
    item(name, index).checked = on;
    writes << "checked " + itemLabel(name, index) + ' ' + onOff(on);
}
QString MemoryCommandSurface::itemCaption(const QString& name, int16_t index) const {
    return item(name, index).caption;
}
void MemoryCommandSurface::setItemCaption(const QString& name, int16_t index,
                                          const QString& caption) {
    item(name, index).caption = caption;
    writes << "caption " + itemLabel(name, index) + ' ' + caption;
}
QString MemoryCommandSurface::itemTag(const QString& name, int16_t index) const {
    return item(name, index).tag;
}
void MemoryCommandSurface::setItemTag(const QString& name, int16_t index, const QString& tag) {
    item(name, index).tag = tag;
    writes << "tag " + itemLabel(name, index) + ' ' + tag;
}

bool MemoryCommandSurface::buttonEnabled(const QString& key) const {
    return button(key).enabled;
}
// Button writes are logged with a "button" prefix, which keeps them apart from the item lines.
void MemoryCommandSurface::setButtonEnabled(const QString& key, bool on) {
    button(key).enabled = on;
    writes << "button enabled " + key + ' ' + onOff(on);
}
bool MemoryCommandSurface::buttonVisible(const QString& key) const {
    return button(key).visible;
}
void MemoryCommandSurface::setButtonVisible(const QString& key, bool on) {
    button(key).visible = on;
    writes << "button visible " + key + ' ' + onOff(on);
}
QString MemoryCommandSurface::buttonToolTip(const QString& key) const {
    return button(key).tip;
}
void MemoryCommandSurface::setButtonToolTip(const QString& key, const QString& tip) {
    button(key).tip = tip;
    writes << "button tip " + key + ' ' + tip;
}

} // namespace kova::app
