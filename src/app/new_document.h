// A new input document: the job back to Edit with the commands reset, an empty document
// path, a working copy taken from the blank template, the media folder, the new-document
// caption and the status bar reset. Run by the main window's load before the command
// line, and by File > New.
#pragma once

#include <QString>

namespace kova::app {

// "Kova - (New File)".
QString newDocumentCaption();

// The folder of the default sounds. The system has no registry entry for it here, so it
// is the folder "media" beside the program when that exists, else empty.
QString defaultMediaFolder();

// Builds a blank input document (the six default sheets) at `path`, written whole.
// False with `error` set when it cannot be written.
bool writeBlankDocument(const QString& path, QString* error = nullptr);

void fncMdiNewDocument();

} // namespace kova::app
