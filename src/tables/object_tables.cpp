/*
 * Builds the five result grids from the run's record arrays: the four object kinds share one
 * column set, and the External kind has its own. Each grid is a per-kind static that is cleared
 * and then given three header rows, column keys and types, and one row per sheet row. After that,
 * only the property columns are filled; the result columns are left to the writers, which address
 * them by key. Kinds outside 0 to 4 raise an internal error.
 */
#include "tables/object_tables.h"

#include "model/records.h"
#include "platform/internal_error.h"
#include "util/numtext.h"

#include <algorithm>
#include <string>

namespace kova::tables {

using platform::ColDataType;
using platform::FlexGrid;

// Each key has to equal a key in kObjectColumns, because writers look up columns by these texts.
const std::array<const char*, 11> kObjectResultKeys = {
    "Strain Total",         "Strain Loading",          "Strain PreLoading",
    "Strain Total / Watch", "Strain Total / Ultimate", "Stress Total",
    "Stress Loading",       "Stress PreLoading",       "Force Total",
    "Force Loading",        "Force PreLoading",
};

const std::array<const char*, 6> kExternalResultKeys = {
    "Force Total",  "Force Loading",  "Force PreLoading",
    "Moment Total", "Moment Loading", "Moment PreLoading",
};

namespace {

// One column: its key and the texts of header rows 0 and 1 (row 2 is the key).
struct Column {
    const char* key;
    const char* group;
    const char* shortCaption;
    ColDataType type;
};

// Array order is column order, and the first entry is the single fixed column. Header row 0 shows
// group, row 1 shortCaption and row 2 key.
const Column kObjectColumns[] = {
    {"No", "No", "No", ColDataType::Long},
    {"Strain Total", "Strain", "Total", ColDataType::Double},
    {"Strain Loading", "Strain", "Loading", ColDataType::Double},
    {"Strain PreLoading", "Strain", "PreLoading", ColDataType::Double},
    {"Strain Total / Watch", "Strain", "Total / Watch", ColDataType::Double},
    {"Strain Total / Ultimate", "Strain", "Total / Ultimate", ColDataType::Double},
    {"Stress Total", "Stress", "Total", ColDataType::Double},
    {"Stress Loading", "Stress", "Loading", ColDataType::Double},
    {"Stress PreLoading", "Stress", "PreLoading", ColDataType::Double},
    {"Force Total", "Force", "Total", ColDataType::Double},
    {"Force Loading", "Force", "Loading", ColDataType::Double},
    {"Force PreLoading", "Force", "PreLoading", ColDataType::Double},
    {"Number", "Properties", "Number", ColDataType::Short},
    {"Area", "Properties", "Area", ColDataType::Double},
    {"Depth", "Properties", "Depth", ColDataType::Double},
    {"Watch Strain", "Properties", "Watch Strain", ColDataType::Double},
    {"Ultimate Strain", "Properties", "Ultimate Strain", ColDataType::Double},
};

const Column kExternalColumns[] = {
    {"No", "No", "No", ColDataType::Long},
    {"Force Total", "Force", "Total", ColDataType::Double},
    {"Force Loading", "Force", "Loading", ColDataType::Double},
    {"Force PreLoading", "Force", "PreLoading", ColDataType::Double},
    {"Moment Total", "Moment", "Total", ColDataType::Double},
    {"Moment Loading", "Moment", "Loading", ColDataType::Double},
    {"Moment PreLoading", "Moment", "PreLoading", ColDataType::Double},
    {"Number", "Properties", "Number", ColDataType::Short},
    {"Depth", "Properties", "Depth", ColDataType::Double},
};

FlexGrid& grid(int kind) {
    // Five grids indexed by kind. Being static, each one outlives its layouts, and every call
    // returns the same reference.
    static FlexGrid grids[5];
    if (kind < kTableSolid || kind > kTableExternal)
        platform::raiseInternalError("objectTable: kind " + std::to_string(kind));
    return grids[kind];
}

// Header rows, one data row at least and one per sheet row up to the largest `Row`, the
// keys, the three header texts and the data types.
template <class Records, size_t N>
void layOutShape(FlexGrid& g, const Column (&columns)[N], const Records& records, int32_t count) {
    // Drops the previous run's rows and cells before the new shape is set.
    g.clear();
    // Three header rows plus one data row, so an empty record set still gets a data row.
    g.setRows(4);
    g.setFixedRows(3);
    for (int32_t i = 0; i < count; ++i)
        g.setRows(std::max(g.rows(), g.fixedRows() + int(records[size_t(i)].Row) + 1));
    g.setCols(int(N));
    g.setFixedCols(1);
    for (int c = 0; c < int(N); ++c)
        g.setColKey(c, QString::fromLatin1(columns[c].key));
    for (int r = 0; r < 3; ++r)
        for (const Column& col : columns) {
            const char* text = r == 0 ? col.group : r == 1 ? col.shortCaption : col.key;
            // Cells are addressed by key, so this relies on setColKey having run first.
            g.setText(r, QString::fromLatin1(col.key), QString::fromLatin1(text));
        }
    for (int c = 0; c < int(N); ++c)
        g.setColDataType(c, columns[c].type);
}

// A watch strain given as text: empty (or no number) watches nothing and shows "#N/A".
QString watchStrainText(const QString& text) {
    const std::optional<double> v = util::parseNumber(text);
    // Text that does not parse as a number shows "#N/A" rather than a value.
    return v ? util::formatE5(*v) : util::kTextNA;
}

template <class Records> void layOut(int kind, const Records& records, int32_t count) {
    FlexGrid& g = grid(kind);
    layOutShape(g, kObjectColumns, records, count);
    for (int32_t i = 0; i < count; ++i) {
        const auto& rec = records[size_t(i)];
        // The same rule as layOutShape uses, so this row always exists.
        const int r = g.fixedRows() + int(rec.Row);
        g.setText(r, QStringLiteral("Number"), util::formatCount(rec.Number));
        g.setText(r, QStringLiteral("Area"), util::formatE5(rec.Area));
        g.setText(r, QStringLiteral("Depth"), util::formatE5(rec.Depth));
        g.setText(r, QStringLiteral("Watch Strain"), watchStrainText(rec.WatchStrain));
        g.setText(r, QStringLiteral("Ultimate Strain"), util::formatE5(rec.UltimateStrain));
    }
    // Every data row, including rows with no record, gets the flood colour at 0 percent, so no bar
    // shows until a writer sets one.
    for (const char* key : {"Strain Total / Watch", "Strain Total / Ultimate"}) {
        const int c = g.colIndex(QString::fromLatin1(key));
        for (int r = g.fixedRows(); r < g.rows(); ++r)
            g.setCellFlood(r, c, kFloodColor, 0);
    }
}

} // namespace

FlexGrid& objectTable(int kind) {
    return grid(kind);
}

void layoutObjectTable(int kind) {
    // Each object kind returns from its own case. The External kind and any other value fall
    // through to the error.
    switch (kind) {
    case kTableSolid:
        return layOut(kind, model::gSolid, model::gSolidCount);
    case kTableBar:
        return layOut(kind, model::gBar, model::gBarCount);
    case kTablePreTendon:
        return layOut(kind, model::gPreTendon, model::gPreTendonCount);
    case kTablePosTendon:
        return layOut(kind, model::gPosTendon, model::gPosTendonCount);
    }
    platform::raiseInternalError("layoutObjectTable: kind " + std::to_string(kind));
}

void layoutExternalTable() {
    FlexGrid& g = grid(kTableExternal);
    // The External table has no ratio columns, so it gets no flood colour; only Number and Depth
    // are written.
    layOutShape(g, kExternalColumns, model::gExternal, model::gExternalCount);
    for (int32_t i = 0; i < model::gExternalCount; ++i) {
        const model::typExternal& rec = model::gExternal[size_t(i)];
        const int r = g.fixedRows() + int(rec.Row);
        g.setText(r, QStringLiteral("Number"), util::formatCount(rec.Number));
        g.setText(r, QStringLiteral("Depth"), util::formatE5(rec.Depth));
    }
}

} // namespace kova::tables
