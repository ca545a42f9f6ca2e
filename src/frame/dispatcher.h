// Frame layer (src/frame): the main window as the windows below it see it, so that every
// include points down; src/app installs the real ports at start-up.
//
// The command dispatcher: every menu item, toolbar button, key, timer and drop of the
// main window reaches its handler here, through one command boundary.
//
// Handlers are registered by the name of the menu item (or item array) they serve, the
// name of the menu tree ("mnuFileManage", "mnuFileJob", "mnuObjectChart", ...), and get
// the item's index (kNoIndex for a single item) and the item's data (a recent item's
// path). A menu that opens a sub-menu dispatches its own name when it opens
// ("mnuToolLog"), so a handler can refresh the sub-menu's items first. Registering again
// replaces the handler; a name without a handler does nothing.
//
//     app::registerCommand("mnuFileJob", [](const app::Command& c) { mnuFileJob_Click(c.index); });
//
// The command boundary (runCommand) catches the internal error and any other exception
// escaping a command, shows it in a box naming the error and where it happened, and the
// program goes on. Commands may nest: a long command pumps events, and a command clicked
// meanwhile runs inside it, through its own boundary.
#pragma once

#include "frame/frame_layout.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>

namespace kova::app {

struct Command {
    QString name;
    int16_t index = kNoIndex;
    QVariant data; // the item's data: the full path of a recent item
};

using CommandHandler = std::function<void(const Command&)>;

void registerCommand(const QString& name, CommandHandler handler);
void unregisterCommand(const QString& name);
bool hasCommand(const QString& name);
// The handler registered under `name`; empty when there is none (a caller may wrap it and
// register the wrapper).
CommandHandler commandHandler(const QString& name);

// Runs the handler of `command.name` inside the command boundary. Returns false when the
// command ended in an error (shown to the user); an unregistered name does nothing.
bool dispatchCommand(const Command& command);
bool dispatchCommand(const QString& name, int16_t index = kNoIndex);
// Calls the handler directly, without a boundary of its own (for handlers that call
// another item's handler, as the toolbar does).
void callCommand(const Command& command);

// The command boundary: runs `body`; an exception escaping it is shown in a box
// (critical icon) and swallowed. `where` names the command in that box when the
// exception does not name a place itself. Returns false when the body threw.
bool runCommand(const QString& where, const std::function<void()>& body);

// The toolbar's dispatch: the menu handler and Index of a button key, compared exactly
// ("Print" goes to mnuFilePrint with Index 2, the print without the set-up dialog). A key
// not in the table raises the internal error 51.
Command toolbarCommand(const QString& key);
// A toolbar button click: the handler of its key, called with its Index.
void fncMdiToolbarButtonClick(const QString& key);

} // namespace kova::app
