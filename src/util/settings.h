// The settings store: typed reads and one writer on the settings file "Kova.ini" (or on
// an explicit file). Every call opens and reads or rewrites the file anew: there is no
// cache, so a value written or edited by hand is seen by the next read.
#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>

namespace kova::util {

// Points the store at a folder ("Kova.ini" is then looked for there); the empty text
// goes back to the program folder. Tests use a temporary folder.
void setSettingsFolder(const QString& folder);

// The settings file: "Kova.ini" in the program folder, or in the user's configuration
// folder when the program folder is not writable (or in the folder set above). Worked
// out anew at every call.
QString settingsFilePath();

// The settings file of a program in `programFolder`: "Kova.ini" there when that folder is
// writable; otherwise "Kova.ini" in `userFolder` (made when missing), which starts as a
// copy of the program folder's file when it does not exist yet and that file can be read.
QString settingsFileFor(const QString& programFolder, const QString& userFolder);

// The standard text of a 32-bit float: the shortest decimal that reads back as the same
// float, in the general number form ("0.15", "1E-07").
QString formatSingle(float x);

// Reads on an explicit file. Section and key names match without regard to letter case.
// A missing file, section or key gives the default; a key present with an empty value
// gives "" (and 0 for the numeric reads). A stored number outside the range of the
// result's type gives the default.

// The stored text, whole.
QString fncUtilProfileGetString(const QString& section, const QString& key,
                                const QString& defaultValue, const QString& file);
// The integer at the start of the stored text ("1.9" gives 1, "True" gives 0).
int16_t fncUtilProfileGetInteger(const QString& section, const QString& key, int16_t defaultValue,
                                 const QString& file);
// A number rounded to the nearest integer, halves to the even one ("2.5" gives 2);
// text that is no number gives 0.
int32_t fncUtilProfileGetLong(const QString& section, const QString& key, int32_t defaultValue,
                              const QString& file);
// Text that is no number gives 0.
float fncUtilProfileGetSingle(const QString& section, const QString& key, float defaultValue,
                              const QString& file);
double fncUtilProfileGetDouble(const QString& section, const QString& key, double defaultValue,
                               const QString& file);
// True exactly for the stored texts "-1" and "True" (letter case counts).
bool fncUtilProfileGetBoolean(const QString& section, const QString& key, bool defaultValue,
                              const QString& file);
// The stored text as an untyped value (a QString inside); the default is turned into
// text first.
QVariant fncUtilProfileGetVariant(const QString& section, const QString& key,
                                  const QVariant& defaultValue, const QString& file);
// Stores the text, creating the file, section and key as needed. Returns 1 on success and
// 0 on failure (unwritable file, or a name or value that cannot be stored: a line break
// anywhere, an empty key, "=" in a key, "]" in a section name).
int32_t fncUtilProfileWrite(const QString& section, const QString& key, const QString& value,
                            const QString& file);

// The same on the settings file.
QString fncUtilIniGetString(const QString& section, const QString& key,
                            const QString& defaultValue);
int16_t fncUtilIniGetInteger(const QString& section, const QString& key, int16_t defaultValue);
int32_t fncUtilIniGetLong(const QString& section, const QString& key, int32_t defaultValue);
float fncUtilIniGetSingle(const QString& section, const QString& key, float defaultValue);
double fncUtilIniGetDouble(const QString& section, const QString& key, double defaultValue);
bool fncUtilIniGetBoolean(const QString& section, const QString& key, bool defaultValue);
QVariant fncUtilIniGetVariant(const QString& section, const QString& key,
                              const QVariant& defaultValue);
int32_t fncUtilIniWrite(const QString& section, const QString& key, const QString& value);

} // namespace kova::util
