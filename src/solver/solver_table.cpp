/*
 * Lays out the Solver table and keeps its header highlight current as rows are added.
 * layoutSolverTable clears the one static grid and builds it from scratch. It gets three fixed
 * header rows, a fixed Output column and the 18 result columns named by kSolverTableKeys. After
 * those come one strain column per record marked Output, for each of the four record kinds.
 * gHighlight records the grid, its size and its selection as the last highlight left them.
 * highlightSolverTableAfterAdvance uses that record to repaint only the header cells whose look
 * may have changed. It falls back to the platform's full highlight when the grid no longer matches
 * the record. Laying out or releasing the table clears the record, so the next highlight is a full
 * one.
 */
#include "solver/solver_table.h"

#include "model/records.h"
#include "platform/flexgrid_toolkit.h"

#include <algorithm>

namespace kova::solver {

using platform::ColDataType;
using platform::FlexGrid;

// These are the keys of columns 1 to 18, in order, and also the texts of header row 2. kHeaders
// must follow the same order.
const char* const kSolverTableKeys[18] = {
    "Load Total",
    "Load Live",
    "Load Dead",
    "Load PreLoading",
    "Displacement Total",
    "Displacement PreLoading + Dead",
    "Displacement PreLoading",
    "Moment Total",
    "Moment Live",
    "Moment Dead",
    "Moment PreLoading",
    "Curvature Total",
    "Curvature PreLoading + Dead",
    "Curvature PreLoading",
    "Neutral Axis Depth Calc",
    "Neutral Axis Depth Zero",
    "Neutral Axis Depth Moment Min.",
    "Compression Force",
};

namespace {

// Header rows 0 and 1 of the fixed columns (row 2 is the key).
struct Header {
    const char* row0;
    const char* row1;
};
// Entry i gives header rows 0 and 1 for column 1 + i, paired by index with kSolverTableKeys.
const Header kHeaders[18] = {
    {"Load", "Total"},
    {"Load", "Live"},
    {"Load", "Dead"},
    {"Load", "PreLoading"},
    {"Displacement", "Total"},
    {"Displacement", "PreLoading + Dead"},
    {"Displacement", "PreLoading"},
    {"Moment", "Total"},
    {"Moment", "Live"},
    {"Moment", "Dead"},
    {"Moment", "PreLoading"},
    {"Curvature", "Total"},
    {"Curvature", "PreLoading + Dead"},
    {"Curvature", "PreLoading"},
    {"Neutral Axis Depth", "Calc"},
    {"Neutral Axis Depth", "Zero"},
    {"Neutral Axis Depth", "Moment Min."},
    {"Compression Force", "Compression Force"},
};

// Any kind other than the first three falls to the PosTendon prefix.
const char* prefixOf(int kind) {
    switch (kind) {
    case model::KindSolid:
        return "Solid Strain";
    case model::KindBar:
        return "Bar Strain";
    case model::KindPreTendon:
        return "PreTendon Strain";
    default:
        return "PosTendon Strain";
    }
}

// Appends one column per record whose Output is set, in record order. Row 2 joins the prefix and
// the 1-based row number, which matches strainColumnKey. For example, a Bar with Row 4 gives the
// key and text "Bar Strain 5".
template <class Records>
void addStrainColumns(FlexGrid& g, int kind, const Records& records, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        if (!records[i].Output) continue;
        g.setCols(g.cols() + 1);
        const int c = g.cols() - 1;
        const QString n = QString::number(records[i].Row + 1);
        g.setColKey(c, strainColumnKey(kind, records[i].Row));
        g.setTextMatrix(0, c, prefixOf(kind));
        g.setTextMatrix(1, c, n);
        g.setTextMatrix(2, c, g.textMatrix(0, c) + " " + g.textMatrix(1, c));
        g.setColDataType(c, ColDataType::Double);
    }
}

} // namespace

// The header highlight the Solver table shows, as its last highlight left it.
struct HeaderHighlight {
    // Stays false until the first remember, which forces a full highlight.
    bool known = false;
    const FlexGrid* grid = nullptr;
    int rows = 0, cols = 0, fixedRows = 0, fixedCols = 0;
    GridSelection selection;
};
HeaderHighlight gHighlight;

void remember(const FlexGrid& g) {
    gHighlight = {true, &g, g.rows(), g.cols(), g.fixedRows(), g.fixedCols(), selectionOf(g)};
}

using platform::setHeaderLook;

struct RowRange {
    int lo = 0, hi = -1; // empty when hi < lo
};

// Only the selection's rows are tracked, because the fixed rows are repainted in full every time.
RowRange rowsOf(const GridSelection& s) {
    return {s.r1, s.r2};
}

// The result is empty when the ranges do not overlap. For example, {3,5} and {7,9} give {7,5}.
RowRange intersect(RowRange a, RowRange b) {
    return {std::max(a.lo, b.lo), std::min(a.hi, b.hi)};
}

// Calls f(row) for the rows of a that are not in b.
template <class F> void forRowsOf(RowRange a, RowRange b, F f) {
    // An empty b is moved just past a, so the first loop covers all of a and the second loop none.
    // For example, a = {3,8} and b = {5,6} call f for 3, 4, 7 and 8.
    if (b.hi < b.lo) b = {a.hi + 1, a.hi};
    for (int r = a.lo; r <= std::min(a.hi, b.lo - 1); ++r)
        f(r);
    for (int r = std::max(a.lo, b.hi + 1); r <= a.hi; ++r)
        f(r);
}

FlexGrid& solverTable() {
    static FlexGrid grid;
    return grid;
}

// Orders the bounds so that r1 ≤ r2 and c1 ≤ c2, whichever way the selection was dragged.
GridSelection selectionOf(const FlexGrid& g) {
    return {std::min(g.row(), g.rowSel()), std::max(g.row(), g.rowSel()),
            std::min(g.col(), g.colSel()), std::max(g.col(), g.colSel())};
}

// Takes g's present state as the baseline for the next incremental highlight.
void solverTableHighlighted(const FlexGrid& g) {
    remember(g);
}

void highlightSolverTableAfterAdvance(FlexGrid& g, const GridSelection& beforeAdvance) {
    const HeaderHighlight& h = gHighlight;
    const int fixedRows = g.fixedRows(), fixedCols = g.fixedCols();
    // Repaints in full when there is no baseline, when it is another grid, when the column or
    // fixed counts changed, when rows were removed, or when there is no fixed row or column.
    if (!h.known || h.grid != &g || h.cols != g.cols() || h.fixedRows != fixedRows ||
        h.fixedCols != fixedCols || h.rows > g.rows() || fixedRows < 1 || fixedCols < 1) {
        platform::fncFlexGridHighlightHeaders(g);
        remember(g);
        return;
    }
    const GridSelection now = selectionOf(g);
    // The fixed rows, every column: a cell is highlighted above a selected column, and
    // in a fixed column beside a selected row.
    for (int r = 0; r < fixedRows; ++r)
        for (int c = 0; c < g.cols(); ++c)
            setHeaderLook(g, r, c,
                          (now.c1 <= c && c <= now.c2) ||
                              (c < fixedCols && now.r1 <= r && r <= now.r2));
    // The fixed columns of the data rows. Rows highlighted by the last highlight or by one
    // made at the selection before the advance may have to go back to normal; the rows
    // selected now are highlighted already where both would have highlighted them.
    const RowRange data{fixedRows, g.rows() - 1};
    const RowRange selected = intersect(rowsOf(now), data);
    const auto look = [&](int r) {
        const bool on = now.r1 <= r && r <= now.r2;
        for (int c = 0; c < fixedCols; ++c)
            setHeaderLook(g, r, c, on);
    };
    // Clears rows that the last highlight, or the selection before the advance, marked and that
    // are not selected now.
    forRowsOf(intersect(rowsOf(h.selection), data), selected, look);
    forRowsOf(intersect(rowsOf(beforeAdvance), data), selected, look);
    const RowRange highlightedBefore =
        intersect(intersect(rowsOf(h.selection), rowsOf(beforeAdvance)), data);
    // Marks rows selected now, except those both earlier selections covered among the rows that
    // existed at the last highlight, since those are marked already.
    forRowsOf(selected, intersect(highlightedBefore, RowRange{0, h.rows - 1}), look);
    // Rows added since the last highlight.
    for (int r = std::max(h.rows, fixedRows); r < g.rows(); ++r)
        look(r);
    // Keeps this highlight as the baseline for the next advance.
    remember(g);
}

QString strainColumnKey(int kind, int32_t row) {
    return QString(prefixOf(kind)) + " " + QString::number(row + 1);
}

void layoutSolverTable() {
    FlexGrid& g = solverTable();
    // Clearing the record makes the next highlight a full one on the rebuilt grid.
    gHighlight = {};
    g.clear();
    // Four rows: the three fixed header rows and one data row, numbered "1" below.
    g.setRows(4);
    g.setFixedRows(3);
    g.setCols(19);
    g.setFixedCols(1);
    g.setColKey(0, "Output");
    for (int i = 0; i < 18; ++i)
        g.setColKey(1 + i, kSolverTableKeys[i]);
    for (int r = 0; r < 3; ++r)
        g.setTextMatrix(r, 0, "Output");
    for (int i = 0; i < 18; ++i) {
        const int c = g.colIndex(kSolverTableKeys[i]);
        g.setTextMatrix(0, c, kHeaders[i].row0);
        g.setTextMatrix(1, c, kHeaders[i].row1);
        g.setTextMatrix(2, c, kSolverTableKeys[i]);
    }
    g.setColDataType(0, ColDataType::Long);
    for (int i = 0; i < 18; ++i)
        g.setColDataType(1 + i, ColDataType::Double);
    addStrainColumns(g, model::KindSolid, model::gSolid, model::gSolidCount);
    addStrainColumns(g, model::KindBar, model::gBar, model::gBarCount);
    addStrainColumns(g, model::KindPreTendon, model::gPreTendon, model::gPreTendonCount);
    addStrainColumns(g, model::KindPosTendon, model::gPosTendon, model::gPosTendonCount);
    // The table's first data row is numbered.
    g.setTextMatrix(3, 0, "1");
    g.setRowHeight(3, 255);
}

void releaseSolverTable() {
    // Clears the record together with the grid, so no stale baseline outlives the table.
    gHighlight = {};
    solverTable().clear();
}

} // namespace kova::solver
