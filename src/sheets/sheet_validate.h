// The check of a cell editor's text before an input sheet stores it: numbers where the
// column takes numbers, whole numbers within range in the count columns ("Number", "Half
// Span Fiber Number", by the rule the run reads them with), the Beam's span rules,
// warnings on unusual material values, and the material Type (a law of the list or an
// existing file). Refused text keeps the editor open with an exclamation message; a
// warning (information message) stores the text all the same. The messages go through
// showCellMessage: while a paste writes its cells, one box names every row that raised
// the same message.
#pragma once

#include "platform/flexgrid.h"

#include <QString>
#include <cstdint>

namespace kova::sheets {

// Validates `text` for the cell (row, col) of a sheet of `kind`; listPosition is the cell
// editor's list position (negative when no item of the list is chosen). Shows the
// messages and returns true when the edit is refused. An accepted text that differs from
// the cell's stored text marks the document unsaved. Derived columns, keys the kind does
// not have and a kind outside 0..5 are internal error 51.
bool sheetValidateEdit(platform::FlexGrid& grid, int16_t kind, int row, int col,
                       const QString& text, int listPosition);

// The Type test: empty, a law of the column's list (Solid: an exact item of the list;
// bars and tendons: an item chosen, listPosition >= 0), or a file the program finds. The
// list's "File..." item is never a Type.
bool typeTextAccepted(const platform::FlexGrid& grid, int16_t kind, const QString& text,
                      int listPosition);

} // namespace kova::sheets
