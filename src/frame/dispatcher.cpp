/*
 * Keeps a table from command names to handlers and routes commands through it. Registration fills
 * or empties the table, callCommand looks a name up and runs its handler, and dispatchCommand
 * wraps that call in the guarded command boundary, labelled with the item's label. A toolbar key
 * is turned into a menu name and index by a fixed table, then called directly, without a boundary
 * of its own.
 */
#include "frame/dispatcher.h"

#include "frame/command_surface.h"
#include "platform/event_boundary.h"
#include "platform/internal_error.h"

#include <QHash>
#include <utility>

namespace kova::app {

namespace {

// A function-local static, built on first use, so registrations made from any start-up code find
// the table ready.
QHash<QString, CommandHandler>& handlers() {
    static QHash<QString, CommandHandler> h;
    return h;
}

// One toolbar key and the menu name and index that its click is dispatched as.
struct ToolTarget {
    const char* key;
    const char* name;
    int16_t index;
};

// Compared in this order, exactly.
constexpr ToolTarget kToolTargets[] = {
    {"New", "mnuFileManage", 0},
    {"Open", "mnuFileManage", 1},
    {"Save", "mnuFileManage", 2},
    {"Print", "mnuFilePrint", 2},
    {"Start", "mnuFileJob", 0},
    {"Pause", "mnuFileJob", 1},
    {"Next", "mnuFileJob", 2},
    {"End", "mnuFileJob", 3},
    {"Cut", "mnuEditEdit", 0},
    {"Copy", "mnuEditEdit", 1},
    {"Paste", "mnuEditEdit", 2},
    {"Undo", "mnuEditUndo", 0},
    {"Redo", "mnuEditUndo", 1},
    {"Beam", "mnuObjectSetting", 0},
    {"Solid", "mnuObjectSetting", 1},
    {"Bar", "mnuObjectSetting", 2},
    {"PreTendon", "mnuObjectSetting", 3},
    {"PosTendon", "mnuObjectSetting", 4},
    {"External", "mnuObjectSetting", 5},
    {"Chart", "mnuObjectChart", kNoIndex},
    {"Figure", "mnuObjectFigure", kNoIndex},
    {"Option", "mnuToolOption", kNoIndex},
    {"Help", "mnuHelpHelp", 0},
};

} // namespace

void registerCommand(const QString& name, CommandHandler handler) {
    // An empty handler removes the name, so registering one acts as unregisterCommand and
    // hasCommand then reports false.
    if (handler)
        handlers().insert(name, std::move(handler));
    else
        handlers().remove(name);
}

void unregisterCommand(const QString& name) {
    handlers().remove(name);
}

bool hasCommand(const QString& name) {
    return handlers().contains(name);
}

CommandHandler commandHandler(const QString& name) {
    return handlers().value(name);
}

void callCommand(const Command& command) {
    // A copy: the handler may register or unregister commands while it runs.
    const CommandHandler handler = handlers().value(command.name);
    // An unregistered name, or one removed meanwhile, returns without effect.
    if (handler) handler(command);
}

bool dispatchCommand(const Command& command) {
    // The boundary is labelled with itemLabel, e.g. "mnuFileManage(0)" or "mnuFileExit", so the
    // error box names the item that failed.
    return runCommand(itemLabel(command.name, command.index), [&] { callCommand(command); });
}

bool dispatchCommand(const QString& name, int16_t index) {
    // No item data: recent-path items go through the Command overload.
    return dispatchCommand(Command{name, index, {}});
}

bool runCommand(const QString& where, const std::function<void()>& body) {
    return platform::runGuarded(where, body);
}

Command toolbarCommand(const QString& key) {
    // A linear, case-sensitive scan in which the first equal key wins: "Print" finds mnuFilePrint
    // with 2, while "print" finds nothing.
    for (const ToolTarget& t : kToolTargets)
        if (key == QLatin1String(t.key)) return Command{QString::fromLatin1(t.name), t.index, {}};
    // An unknown key, e.g. "Stop", ends here; the message names the click handler and the key.
    platform::raiseInternalError("Toolbar1_ButtonClick: key " + key.toStdString());
}

void fncMdiToolbarButtonClick(const QString& key) {
    // No boundary is added here, so an error surfaces in whatever boundary the click runs in.
    callCommand(toolbarCommand(key));
}

} // namespace kova::app
