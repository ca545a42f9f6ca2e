// The Section Parameter table (table kind 5): the section parameters of the g, c, d and e
// sections by the three methods side by side, with the ratios between the methods. The
// grid is owned here and filled headless; a table window shows it.
#pragma once

#include "model/records.h"
#include "platform/flexgrid.h"

#include <array>
#include <cstdint>

namespace kova::model {

// True from the end of the layout until the ratios are written; writes are ignored
// while it is false.
extern bool gSectionTableReady;

// The table's grid.
platform::FlexGrid& sectionTable();

// The keys of the columns: the two fixed columns, the twelve value columns in the order of
// typSectionParameter's numbers, then "Note".
extern const std::array<const char*, 15> kSectionTableKeys;

// The table window's layout of this kind: 3 fixed rows, 24 data rows, 2 fixed and 13
// value columns, each key in all three header rows, the column types. The window then
// sets widths, merging and numbers (tables/table_window.h). Clears `gSectionTableReady`.
void loadSectionTableShape();

// Lays the opened table out: the option header with its check boxes, the section and
// method captions, the merging and the row heights; then sets `gSectionTableReady`. A
// merge mode other than 1 is the internal error 51.
void fncSectionTableLayout();

// Writes one record into data row FixedRows + offset (0 to 23) when the table is ready.
void fncSectionTableWrite(const typSectionParameter& rec, int16_t offset);

// Fills the ratio rows "2 / 1", "3 / 1" and "3 / 2" of every section, sets every cell that
// shows 1.00000E+00 in bold and ends the writable state; nothing when not ready.
void fncSectionTableRatios();

} // namespace kova::model
