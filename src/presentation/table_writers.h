// The object result tables during a run: the current state of every Solid, Bar,
// PreTendon, PosTendon and External written into its row of the kind's open table, with
// the strain ratios' flood bars, and the committed pre-loading state into the
// "PreLoading" columns. Rows follow the input sheet (FixedRows + the record's Row), so
// the tables keep the sheet's order although the Solids are held sorted by depth.
#pragma once

#include "presentation/live_state.h"

#include <QString>

namespace kova::presentation {

// The current state of every object into its kind's table, kinds in the order Solid,
// Bar, PreTendon, PosTendon, External; a kind whose flag ("TableSolid" ... of the
// solver's settings) is not 1 or whose table is not open is skipped.
void fncSolverShowObjectTables();
// The committed pre-loading state into the "PreLoading" columns, with the same choice
// of tables. The "Loading" cells keep what they showed until the next call above.
void fncSolverShowPreLoadingTables();

// The text of a strain ratio and the flood percentage it sets: "#N/A" for a watch strain
// that is empty or no number, "#DIV/0!" for a divisor of exactly 0 (both leave the
// flood as it was), else the ratio in "0.00000E+00" and ratio × 100, neither rounded
// nor limited.
struct RatioCell {
    QString text;
    bool hasFlood = false;
    double floodPercent = 0;
};
RatioCell watchRatio(double strainTotal, const QString& watchStrain);
RatioCell ultimateRatio(double strainTotal, double ultimateStrain);

// The same, from a state taken earlier (the records give the rows and the watch and
// ultimate strains).
void writeObjectTables(const ObjectsState& state);
void writePreLoadingTables(const ObjectsState& state);

} // namespace kova::presentation
