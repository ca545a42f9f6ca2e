#include "solver/solver_table.h"

#include "model/records.h"

namespace kova::solver {

using platform::ColDataType;
using platform::FlexGrid;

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

FlexGrid& solverTable() {
    static FlexGrid grid;
    return grid;
}

QString strainColumnKey(int kind, int32_t row) {
    return QString(prefixOf(kind)) + " " + QString::number(row + 1);
}

void layoutSolverTable() {
    FlexGrid& g = solverTable();
    g.clear();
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

} // namespace kova::solver
