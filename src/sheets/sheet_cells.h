// How an input sheet reads the numbers in its cells and which characters its cell editor
// lets through, by kind and column key. Every check, derivation and comparison of the
// sheets reads a cell through sheetNumber, so that they agree on what a number is.
#pragma once

#include "platform/flexgrid.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace kova::sheets {

// A cell's text as a number: util::parseNumber, the reading of every other reader of the
// cell (the model's readers, the tables, the generators, the exports), so that a text the
// sheet accepts means the same number everywhere. C locale, blanks around the number
// allowed, a number in parentheses read as its negative ("(15)" is -15). Nothing for an
// empty text or one that is no number ("(-15)", "1,234", "1e400", "nan", "0x10").
std::optional<double> sheetNumber(const QString& text);

// The text of a computed number as the sheets write it: unrounded, at most 15
// significant digits (util::formatGeneral).
QString sheetNumberText(double value);

// The characters the cell editor of a column admits: "Double" digits, "." and Backspace;
// "-Double" also "-"; "Integer" digits and Backspace; Dropped: nothing, silently (the
// "Type" column takes its values from its list and the file choice only).
enum class SheetKeyClass { Double, MinusDouble, Integer, Dropped };

// The class of a column of a kind. Check-box columns, grey derived columns, keys the kind
// does not have and a kind outside 0..5 are internal error 51: they never open a text
// editor.
SheetKeyClass sheetKeyClass(int16_t kind, const QString& key);

// Filters a typed character by the class: an admitted key comes back unchanged; a refused
// one becomes 0 with a beep (Dropped: without one). Returns the key.
int sheetKeyFilter(int& keyAscii, SheetKeyClass cls);

// The data-row number of a grid row as messages show it: 1 for the first data row.
int dataRowNumber(const platform::FlexGrid& grid, int row);

} // namespace kova::sheets
