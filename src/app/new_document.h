// A new input document: the job back to Edit with the commands reset, an empty document
// path, the new-document caption and the status bar reset. Run by the main window's load
// before the command line, and by File > New.
#pragma once

#include <QString>

namespace kova::app {

// "Kova - (New File)".
QString newDocumentCaption();

void fncMdiNewDocument();

} // namespace kova::app
