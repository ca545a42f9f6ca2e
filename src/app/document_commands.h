// The input document's commands: Open and Save of a path, the File menu's New, Open...,
// Save and Save As..., the recent-file items and the question asked when the main window
// closes with unsaved edits. The user's file is read only by Open and written only by
// Save; everything in between happens in the working copy in the temporary folder.
//
// Where Close All leaves a window open (an input sheet whose member could not be
// written), the commands stop there: the working copy does not hold that sheet's edits.
#pragma once

#include "platform/ports.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace kova::app {

// "Kova - " + the path shortened to `maxLength` characters (128 after Open, 40 after
// Save).
QString documentCaption(const QString& path, int16_t maxLength);

// The questions asked before unsaved edits are discarded ("Object(s) have not been
// saved.  Create a file ?" or "...  Open a file ?"; Yes/No, No as default). True when
// there are no unsaved edits or the user answered Yes.
bool discardUnsavedToCreate();
bool discardUnsavedToOpen();

// An input file read whole and checked, member by member, as Open takes it. Otherwise
// nothing, after "Can't open " + path (a path that names no file the program finds) or
// "Can't open PATH (REASON)." (a file that cannot be read or is no whole input document:
// REASON is the file's, or a member's own message), and the path leaves the recent
// list. Nothing else changes: the commands that close the windows before they open a
// file ask this first, so that a file that will not open leaves everything as it was.
std::optional<QByteArray> readInputFile(const QString& path);

// Opens an input file: a file readInputFile takes. It becomes the newest recent path, the
// caption shows it, its working copy is made, and it is the document, saved. Otherwise
// readInputFile's message, and the document (its path, caption, working copy, gSaved)
// stays as it was. Changes neither the job state, the panels, gBatch nor any window.
bool fncMdiOpenFile(const QString& path);

// Saves the document under `path`: the working copy is written to the path whole, the
// working copy is renamed after it, the path becomes the newest recent path and the
// caption shows it. False after a message when the file could not be written, or when
// the working copy is no whole input document (a member lost or damaged since it was
// opened: "Can't write PATH (REASON)."); the document, its working copy and the user's
// file are then as they were.
bool fncMdiSaveFile(const QString& path);

// The dialogs of Open... and Save As....
platform::FileDialogRequest openDialogRequest();
platform::FileDialogRequest saveDialogRequest();

// File > New (0), Open... (1), Save (2), Save As... (3); another index is internal error
// 51. True when the command went through: for Save and Save As, when the document was
// saved (false after a question answered No, a cancelled dialog or a failed save).
bool fncMdiFileManage(int16_t index);

// A recent-file item: the question, the file read (a file that will not open ends the
// command here, the windows still open), Close All, and the path opened. No
// calculation; gBatch unchanged.
void fncMdiRecentPath(const QString& path);

// The close check of unsaved edits: "Save changes of objects in " + the path (or "a new
// file") + " ?" (Yes/No/Cancel). True to let the main window close: no unsaved edits,
// No, or Yes with a completed save.
bool fncMdiQueryUnsaved();

// Registers the document, print, object, log and list commands, the close check and the
// command line in the main window.
void registerDocumentCommands();

} // namespace kova::app
