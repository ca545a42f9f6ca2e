/*
 * Writes captured object states into the open Solid, Bar, tendon and External tables: one pass
 * fills the total and loading columns with ratio cells, the other the PreLoading columns. Both go
 * through eachFedTable, which checks each kind's show flag and open window in a fixed order and
 * hands the grid to a per-kind writer. Columns are found by their key text on every write, and an
 * object's grid row is its record's Row after the fixed rows.
 */
#include "presentation/table_writers.h"

#include "presentation/live_windows.h"
#include "sheets/flexgrid_toolkit.h"
#include "solver/settings.h"
#include "tables/object_tables.h"
#include "util/numtext.h"

#include <algorithm>

namespace kova::presentation {

using platform::FlexGrid;

namespace {

// A zero divisor gives the division-by-zero text with no flood; otherwise the ratio as text and a
// flood in percent, e.g. strain 0.002 over 0.004 gives 0.5 and 50.
RatioCell ratio(double strainTotal, double divisor) {
    if (divisor == 0) return {util::kTextDiv0};
    const double r = strainTotal / divisor;
    return {util::formatE5(r), true, r * 100};
}

// The columns of a table, found by key once per call.
int col(const FlexGrid& grid, const char* key) {
    const int c = grid.colIndex(QString::fromLatin1(key));
    // Every writer looks its columns up before its row loop, so a missing key throws before any
    // row of that table is written.
    if (c < 0) throw platform::GridRangeError(std::string("no column with the key ") + key);
    return c;
}

struct ObjectColumns {
    int strainTotal, strainLoading, watch, ultimate, stressTotal, stressLoading, forceTotal,
        forceLoading;
    explicit ObjectColumns(const FlexGrid& g)
        : strainTotal(col(g, "Strain Total")), strainLoading(col(g, "Strain Loading")),
          watch(col(g, "Strain Total / Watch")), ultimate(col(g, "Strain Total / Ultimate")),
          stressTotal(col(g, "Stress Total")), stressLoading(col(g, "Stress Loading")),
          forceTotal(col(g, "Force Total")), forceLoading(col(g, "Force Loading")) {}
};

void writeRatio(FlexGrid& grid, int row, int c, const RatioCell& cell) {
    grid.setTextMatrix(row, c, cell.text);
    // Only a numeric ratio sets a flood; the N/A and division-by-zero cells set their text alone
    // and leave the cell's earlier flood as it was.
    if (cell.hasFlood)
        grid.updateCell(row, c, [&](platform::GridCell& g) { g.floodPercent = cell.floodPercent; });
}

void writeNumber(FlexGrid& grid, int row, int c, double value) {
    grid.setTextMatrix(row, c, util::formatE5(value));
}

// Solids, Bars and tendons share these fields.
template <class Record>
void objectRows(FlexGrid& grid, const std::vector<Record>& records,
                const std::vector<ObjectState>& states) {
    // Redraw stays off until quiet leaves scope, also when a column lookup throws.
    const sheets::RedrawSuspended quiet(grid);
    const ObjectColumns c(grid);
    // Only objects present in both the records and the captured state are written, the shorter of
    // the two.
    for (size_t i = 0; i < std::min(states.size(), records.size()); ++i) {
        const Record& r = records[i];
        const ObjectState& s = states[i];
        // The row comes from the record's Row, not from i: with 1 fixed row, a record of Row 3
        // lands in grid row 4.
        const int row = grid.fixedRows() + int(r.Row);
        writeNumber(grid, row, c.strainTotal, s.StrainTotal);
        // Loading columns are the total minus the pre-loading value, strain using the Introduction
        // Strain: StressTotal 12 with StressPreLoading 5 shows 7.
        writeNumber(grid, row, c.strainLoading, s.StrainTotal - s.IntroductionStrain);
        writeRatio(grid, row, c.watch, watchRatio(s.StrainTotal, r.WatchStrain));
        writeRatio(grid, row, c.ultimate, ultimateRatio(s.StrainTotal, r.UltimateStrain));
        writeNumber(grid, row, c.stressTotal, s.StressTotal);
        writeNumber(grid, row, c.stressLoading, s.StressTotal - s.StressPreLoading);
        writeNumber(grid, row, c.forceTotal, s.ForceTotal);
        writeNumber(grid, row, c.forceLoading, s.ForceTotal - s.ForcePreLoading);
    }
}

template <class Record>
void preLoadingRows(FlexGrid& grid, const std::vector<Record>& records,
                    const std::vector<ObjectState>& states) {
    const sheets::RedrawSuspended quiet(grid);
    const int strain = col(grid, "Strain PreLoading");
    const int stress = col(grid, "Stress PreLoading");
    const int force = col(grid, "Force PreLoading");
    for (size_t i = 0; i < std::min(states.size(), records.size()); ++i) {
        const ObjectState& s = states[i];
        const int row = grid.fixedRows() + int(records[i].Row);
        writeNumber(grid, row, strain, s.IntroductionStrain);
        writeNumber(grid, row, stress, s.StressPreLoading);
        writeNumber(grid, row, force, s.ForcePreLoading);
    }
}

void externalRows(FlexGrid& grid, const std::vector<ExternalState>& states) {
    const sheets::RedrawSuspended quiet(grid);
    const int forceTotal = col(grid, "Force Total");
    const int forceLoading = col(grid, "Force Loading");
    const int momentTotal = col(grid, "Moment Total");
    const int momentLoading = col(grid, "Moment Loading");
    // Rows come from model::gExternal itself, capped by its size, as ExternalState holds no Row.
    for (size_t i = 0; i < std::min(states.size(), model::gExternal.size()); ++i) {
        const ExternalState& e = states[i];
        const int row = grid.fixedRows() + int(model::gExternal[i].Row);
        writeNumber(grid, row, forceTotal, e.AxialTotal);
        writeNumber(grid, row, forceLoading, e.AxialTotal - e.AxialPreLoading);
        writeNumber(grid, row, momentTotal, e.MomentTotal);
        writeNumber(grid, row, momentLoading, e.MomentTotal - e.MomentPreLoading);
    }
}

void externalPreLoadingRows(FlexGrid& grid, const std::vector<ExternalState>& states) {
    const sheets::RedrawSuspended quiet(grid);
    const int force = col(grid, "Force PreLoading");
    const int moment = col(grid, "Moment PreLoading");
    for (size_t i = 0; i < std::min(states.size(), model::gExternal.size()); ++i) {
        const ExternalState& e = states[i];
        const int row = grid.fixedRows() + int(model::gExternal[i].Row);
        writeNumber(grid, row, force, e.AxialPreLoading);
        writeNumber(grid, row, moment, e.MomentPreLoading);
    }
}

} // namespace

RatioCell watchRatio(double strainTotal, const QString& watchStrain) {
    // An empty watch strain watches nothing; a text that is no number is treated alike.
    const std::optional<double> w = util::parseNumber(watchStrain);
    if (!w) return {util::kTextNA};
    return ratio(strainTotal, *w);
}

RatioCell ultimateRatio(double strainTotal, double ultimateStrain) {
    return ratio(strainTotal, ultimateStrain);
}

namespace {

// The table of a kind when its flag is on and its window open.
FlexGrid* fedTable(int16_t flag, int tableKind) {
    // The flag is checked first, so a kind switched off never queries the registry.
    return solver::isOn(flag) ? openTable(tableKind) : nullptr;
}

// The kinds in their order, each with its open table when its flag is on: `objects`
// takes the Solids, Bars and tendons with their states, `externals` the Externals'.
template <class Objects, class Externals>
void eachFedTable(const ObjectsState& state, Objects objects, Externals externals) {
    // Order Solid, Bar, PreTendon, PosTendon, External; with no catch here, a table that throws
    // stops the ones after it.
    const solver::SolverSettingsRecord& s = solver::SolverSettings;
    using namespace model;
    if (FlexGrid* g = fedTable(s.TableSolid, tables::kTableSolid)) objects(*g, gSolid, state.solid);
    if (FlexGrid* g = fedTable(s.TableBar, tables::kTableBar)) objects(*g, gBar, state.bar);
    if (FlexGrid* g = fedTable(s.TablePreTendon, tables::kTablePreTendon))
        objects(*g, gPreTendon, state.preTendon);
    if (FlexGrid* g = fedTable(s.TablePosTendon, tables::kTablePosTendon))
        objects(*g, gPosTendon, state.posTendon);
    if (FlexGrid* g = fedTable(s.TableExternal, tables::kTableExternal))
        externals(*g, state.external);
}

} // namespace

void writeObjectTables(const ObjectsState& state) {
    // The generic lambda lets one call reach the objectRows template for each record type;
    // externalRows is passed as a plain function.
    eachFedTable(
        state,
        [](FlexGrid& g, const auto& records, const auto& states) { objectRows(g, records, states); },
        externalRows);
}

void writePreLoadingTables(const ObjectsState& state) {
    // The same walk, writing only the PreLoading columns.
    eachFedTable(
        state,
        [](FlexGrid& g, const auto& records, const auto& states) {
            preLoadingRows(g, records, states);
        },
        externalPreLoadingRows);
}

void fncSolverShowObjectTables() {
    // Writes from a fresh capture of the records, not from any state kept for a later frame.
    writeObjectTables(ObjectsState::current());
}

void fncSolverShowPreLoadingTables() {
    writePreLoadingTables(ObjectsState::current());
}

} // namespace kova::presentation
