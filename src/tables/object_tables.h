// The object result tables (table kinds 0 Solid, 1 Bar, 2 PreTendon, 3 PosTendon) and the
// External table (kind 4): headless grids laid out from the records of the run, one data
// row per input-sheet row up to the last object, the properties written at load.
//
// What the writers of the results rely on:
//  - the grid of a kind is objectTable(kind); each record's row is FixedRows + its `Row`,
//    and that row exists (the writers never add rows);
//  - the result columns are addressed by key (kObjectResultKeys, kExternalResultKeys);
//  - every result text is formatted "0.00000E+00" (util::formatE5), or "#N/A" /
//    "#DIV/0!" for a ratio without a divisor;
//  - the ratio cells "Strain Total / Watch" and "Strain Total / Ultimate" carry the flood
//    colour kFloodColor on every data row: a writer sets the flood percentage with
//    grid.setCellFlood(row, col, kFloodColor, 100 * ratio), unclipped. The grid view
//    draws a bar from the left for a positive percentage, from the right for a negative
//    one, and a full cell from 100 (or -100) on.
#pragma once

#include "platform/flexgrid.h"

#include <QColor>
#include <array>

namespace kova::tables {

// Table kinds of the result tables.
inline constexpr int kTableSolid = 0;
inline constexpr int kTableBar = 1;
inline constexpr int kTablePreTendon = 2;
inline constexpr int kTablePosTendon = 3;
inline constexpr int kTableExternal = 4;

// The light grey of the ratio columns' flood bars.
inline const QColor kFloodColor = QColor(184, 184, 184);

// The eleven result columns of the object tables, in column order after "No".
extern const std::array<const char*, 11> kObjectResultKeys;
// The six result columns of the External table, in column order after "No".
extern const std::array<const char*, 6> kExternalResultKeys;

// The grid of an object table (kinds 0 to 3) or of the External table (kind 4). Another
// kind is the internal error 51.
platform::FlexGrid& objectTable(int kind);

// Lays out the grid of kind 0 to 3 from its record array: 3 header rows, 17 columns, the
// properties of every record, the flood colour on the two ratio columns.
void layoutObjectTable(int kind);
// Lays out the External table from gExternal: 3 header rows, 9 columns, Number and
// Depth of every record.
void layoutExternalTable();

} // namespace kova::tables
