// The lines of the About box that describe the machine: the system line of the version
// page and the processor, resolution, colour and mouse lines of the system page.
#pragma once

#include "platform/system_info.h"

#include <QString>
#include <cstdint>

namespace kova::dialogs {

// The name of a system of the classic platform ids (0, 1, 2) by major, minor and build
// (only the build field's low 16 bits count); the empty text for a combination the
// table does not name.
QString systemNameOf(uint32_t platformId, uint32_t major, uint32_t minor, uint32_t buildField);
// name + " Version " + major + "." + minor + " (Build " + build, then ", " + the
// service-pack text when there is one, and ")". The name is the table's, else the
// record's own.
QString systemLine(const platform::OsVersionRecord& r);

QString architectureText(int16_t architecture);
QString processorTypeText(uint32_t type);
// count + "x" + architecture + type + " Rev. " + revision in upper-case hex.
QString processorLine(const platform::ProcessorRecord& r);
QString resolutionLine(int width, int height);                 // "1280 x 1024 dots"
QString colourLine(int planes, int bitsPerPixel);              // "True Color (1plane/24bit)"
QString mouseLine(bool mousePresent, const QString& driverEntry); // the entry, or "None"

inline const QString kMsInfoMissing = QStringLiteral("MS Info is not available on this PC.");

} // namespace kova::dialogs
