// The cells an input sheet keeps in step with an edited cell of the same row: the Beam's
// spans and fibre length and its one "Use" row, a Solid's area and flexural strain, a
// bar's or tendon's area (from the bar-size table or the diameter) and yield strain,
// and "Output" ticked by a "Watch Strain".
#pragma once

#include "platform/flexgrid.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace kova::sheets {

// The nominal area (mm2) of a deformed-bar size of the Bar sheet's list ("D13" -> 126.7,
// as text); nothing for any other text (exact, case-sensitive).
std::optional<QString> barSizeArea(const QString& size);

// Area of a circle of diameter d, with the sheets' 15-digit value of pi.
double circleArea(double d);

// Works out the derived cells after the edit of (row, col) was stored: every derived cell
// worked out from the edited column takes the value its row's inputs give, or empty text
// when its formula has none (an input empty or no number, a zero divisor, a result that
// is no finite number), so that no derived value outlives the inputs it came from.
// listPosition is the editor's list position for the edit (>= 0 when a list item was
// picked); a picked bar size first shows "Area in mm2 is given (r, Diameter)." unless
// `quietPick` (the value came from a paste). Derived columns, keys the kind does not have
// and a kind outside 0..5 are internal error 51.
void sheetDeriveValues(platform::FlexGrid& grid, int16_t kind, int row, int col,
                       int listPosition, bool quietPick);

// After a clear of the block (Delete, Backspace, Cut): in each of its rows, every derived
// cell that lies in the block or is worked out from a cell of the block takes the value
// its inputs give (the bar-size table for a listed size), or empty text when an input is
// empty, no number, or gives no finite result. The External "Shear Force", which no cell
// of the sheet gives, keeps its text. A kind outside 0..5 changes nothing.
void sheetDeriveCleared(platform::FlexGrid& grid, int16_t kind, int row1, int col1, int row2,
                        int col2);

// The cell of the row a user changes to change the derived cell `key` (Area of a bar from
// its Diameter, of a Solid from Width and Height, a strain from its stress and modulus,
// the Beam's spans): the first input it is worked out from that gives no value (empty,
// no number, a Diameter neither a number nor a listed bar size), else its first input.
// `key` itself for a cell the kind does not work out.
QString derivedCellInput(const platform::FlexGrid& grid, int16_t kind, int row, const QString& key);

} // namespace kova::sheets
