// The input document's state, shared by the main window, the model readers, the solver
// and the run sequence: the current file, the saved and batch flags, the private
// temporary folder and the folder of the default sounds. It lives at the bottom of the
// program so that every layer reads it without reaching up to the main window.
#pragma once

#include <QString>

namespace kova::util {

extern QString gFilePath;  // current input file; empty for a new document
extern bool gSaved;        // no unsaved edits
extern bool gBatch;        // two or more files brought at once
extern QString gMediaPath; // folder of the default sounds

// The process's private temporary folder (created on first use, removed at exit). Holds
// the working copy of the input document and every temporary file of the program.
QString gTempDir();

} // namespace kova::util
