// Small text, path and system helpers: the quote-aware splits, command-line arguments,
// file name and path join, path shortening for captions, colour components, the wait
// that keeps the user interface alive, and the answers of the system look-ups that have
// no counterpart on this platform.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace kova::util {

// One component (0 to 255) of an RGB colour value: "Red" bits 0-7, "Green" 8-15,
// "Blue" 16-23. Any other part name raises the internal error 51.
int16_t fncUtilColorPart(int32_t colour, const QString& part);

// Splits at every delimiter character outside double quotes; quotes stay in the fields.
// A blank delimiter swallows the blanks right after it. The fields are appended to
// `parts` after its first `count` entries, and `count` grows by their number, so
// `parts` holds exactly `count` entries afterwards. KeepEmpty appends every field, the
// plain split only fields of at least one character.
void fncUtilSplitKeepEmpty(const QString& text, const QString& delimiters, int32_t& count,
                           QStringList& parts);
void fncUtilSplit(const QString& text, const QString& delimiters, int32_t& count,
                  QStringList& parts);

// The program's command-line arguments (without the program name), each stripped of a
// pair of enclosing double quotes; empty arguments are left out. Returns count.
int16_t fncUtilCommandArgs(int16_t& count, QStringList& args);
// The same rule on a given argument list (argv[0] excluded).
QStringList commandArgsFrom(const QStringList& arguments);

// The text after the last "/" of a path (the whole path when it has none).
QString fncUtilFileName(const QString& path);
// The folder and the name joined by one "/" (none added when the folder ends with "/").
QString fncUtilPathJoin(const QString& folder, const QString& name);
// A default sound in the media folder; empty when there is no media folder (so that
// nothing plays, rather than a file of that name at the root of the file system).
QString mediaFilePath(const QString& mediaFolder, const QString& name);
// A path shortened for a window caption: head (up to the first "/"), "...", and the
// shortest tail from a "/" that fits; 0 means 40 characters. May exceed the maximum.
QString fncUtilShortenPath(const QString& path, int16_t maximumLength);
// The text without its leading blanks (" " only; tabs stay).
QString fncUtilTrimLeadingSpaces(const QString& text);

// Pumps the event loop until at least `milliseconds` have passed on a monotonic clock;
// pumps at least once.
void fncUtilWait(int32_t milliseconds);

// The local-machine root of the registry look-ups.
inline constexpr int32_t kRegistryLocalMachine = static_cast<int32_t>(0x80000002u);
// There is no registry here: every value reads as not found (the empty text).
QString fncUtilRegGetString(int32_t rootKey, const QString& subKey, const QString& valueName);
// There is no "system.ini" here: every key reads as missing (the default).
QString fncUtilSystemIniString(const QString& section, const QString& key,
                               const QString& defaultValue);
// The system version in the form "6.00"; this platform always passes the start-up check.
QString fncUtilWindowsVersion();

} // namespace kova::util
