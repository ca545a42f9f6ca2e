// The one text-to-number conversion of the program (C locale) and its Boolean twin. They
// sit in the platform layer because the grid and chart models read numbers from cell and
// label texts; util/numtext.h names them with the rest of the number conventions.
#pragma once

#include <QString>
#include <optional>

namespace kova::platform {

// Text to number, C locale, blanks around the number allowed ("  1.5e3 "), a number in
// parentheses read as its negative ("(15)" is -15). Nothing when the text is not one
// whole finite number (empty, "1.2.3", "5-", "abc", "(-15)", "1,5", "0x10", "nan",
// "1e400"). Every cell, file and box of the program is read through it, so that what one
// reader takes as a number every other reads as the same value.
std::optional<double> parseNumber(const QString& text);

// A Boolean cell: "True" or "False" in any letter case, or a number (non-zero is true).
// Nothing when the text is neither.
std::optional<bool> parseBooleanCell(const QString& text);

} // namespace kova::platform
