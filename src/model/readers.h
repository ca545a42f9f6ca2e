// The model readers: the input document's member sheets become the record arrays gBeam ...
// gExternal. Each member is loaded into the hidden work grid, its rows are read by column
// key, the rows marked for use are kept, and the Beam and the Solids are checked.
#pragma once

#include "model/records.h"
#include "platform/flexgrid.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kova::model {

// Brings member `kind` into `grid` (layout and data); false when nothing was loaded, with
// `error` saying why (it may stay empty). The readers use the working copy of the input
// document; tests hand in member grids of their own.
using MemberLoader = std::function<bool(platform::FlexGrid& grid, int16_t kind, QString* error)>;

// The sheet name of an object kind ("Beam", "Solid", ... "External").
QString sheetName(ObjectKind kind);

// Why a member of `kind` whose column keys are `keys` cannot be read: it lacks a column
// its reader takes, which would run as 0 in every row ("Member "$2.Kova": no column
// "Depth"", naming the first such key in reading order). Empty when it has them all.
QString missingColumnError(ObjectKind kind, const QStringList& keys);

// A cell of a row in use that a read refused: its sheet, its data row counted from 0 and
// its column key.
struct RefusedCell {
    ObjectKind kind;
    int32_t row;
    QString key;
};

// The refused cell the last fncMdiReadBeam or fncMdiReadObjects ended on, if it did: its
// message, the sheet's own message after the sheet's name ("Bar sheet: Numeric expression
// is required (r, KEY)." or a whole-number column's), has been shown and says all there
// is to say.
std::optional<RefusedCell> readEndedOnRefusedCell();

// What a read makes of an empty cell of a row in use. Every read refuses a cell that the
// sheet refuses to store (text that is no number in a numeric cell, a fraction or a number
// out of range in a whole-number column). The run's read refuses as well an empty cell it
// has no sound value for (model/cell_rules.h); a figure, which only draws the objects,
// keeps it as 0.
enum class EmptyCells { RefusedWhereNeeded, Kept };

// Reads the Beam member and accepts exactly one Beam row in use that passes
// fncMdiCheckBeam. A member that cannot be loaded, or lacks a column its reader takes,
// ends the read with a message naming the sheet; a refused cell of a row in use (see
// readBeamRows) with the sheet's message after the sheet's name. Without a loader, the
// member comes from the working copy into workGrid().
bool fncMdiReadBeam();
bool fncMdiReadBeam(const MemberLoader& load,
                    EmptyCells empty = EmptyCells::RefusedWhereNeeded);
// Rebuilds gBeam/gBeamCount from the data rows of a Beam member grid (no check). False
// when a row in use holds a cell the run refuses, with a message naming the sheet, row and
// key, and the read stopped there: text that is no number in a numeric cell, or an empty
// cell the run has no value for unless `empty` keeps it ("Beam sheet: Numeric expression
// is required (r, KEY)."), or a whole-number column's fraction or number out of range
// (model/cell_rules.h). False as well, with the message of an unread member, when the
// grid lacks a column the reader takes.
bool readBeamRows(platform::FlexGrid& grid, EmptyCells empty = EmptyCells::RefusedWhereNeeded);
// Tests the spans and segmentation of gBeam element 0; shows "Improper Beam dimension."
// and returns false when any is improper.
bool fncMdiCheckBeam();

// Reads the Solid, Bar, PreTendon, PosTendon and External members in that order, tests
// every Type, sorts the Solids by depth and checks them. False when a member cannot be
// loaded, a cell of a row in use is refused or a Type fails (message shown,
// the later rows and kinds are not read), no Solid is in use (no message), or
// fncMdiCheckSolids refuses the Solids.
bool fncMdiReadObjects();
bool fncMdiReadObjects(const MemberLoader& load,
                       EmptyCells empty = EmptyCells::RefusedWhereNeeded);
// Rebuilds one object kind's array and count from the data rows of its member grid. False
// when a row in use holds a cell the run refuses (as readBeamRows) or its Type fails the
// Type test; the message has been shown and the array holds the rows kept before it.
// False as well when the grid lacks a column the reader takes. Solids are not sorted
// here.
bool readObjectRows(ObjectKind kind, platform::FlexGrid& grid,
                    EmptyCells empty = EmptyCells::RefusedWhereNeeded);
// One data row of a Solid sheet, or of a Bar, PreTendon or PosTendon sheet, read by column
// key into the record as the readers read every row: a missing column or a cell that does
// not convert (or that a whole-number column refuses) leaves its field as it is. No
// message.
void readSolidCells(const platform::FlexGrid& grid, int row, typSolid& solid);
void readBarCells(const platform::FlexGrid& grid, int row, typBar& bar);
// The Type test of a Solid, Bar or tendon: an empty Type, a whole item of the grid's
// "Type" drop-down list (case-sensitive), or the path of an existing, non-hidden file.
bool typeIsKnown(const QString& type, const platform::FlexGrid& grid);

// Sorts records[first..last] in place by ascending Depth (a quicksort with the middle
// element as pivot; not stable, whole records move).
void fncMdiSortSolidsByDepth(std::vector<typSolid>& records, int32_t first, int32_t last);
// Tests the Solids 0..gSolidCount-1 as a whole: total area, mean elastic modulus (both
// refuse a zero) and mean unit volume weight (a zero is only a notice).
bool fncMdiCheckSolids();

} // namespace kova::model
