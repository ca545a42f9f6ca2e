/*
 * Colours an input sheet's text so the user can tell input cells from grey ones. A per-kind static
 * table gives each header column a class, and fncGridHeaderColors paints every header row of those
 * columns. setTypeCellColorsOfRows takes the kind's material columns and, for each row's Type, a
 * use string from the model's cell rules, then sets each material cell black or grey with
 * redrawing suspended. fncMainSetTypeCellColors runs that over all data rows. isGreyCell reads the
 * colour back as the grey marker.
 */
#include "sheets/sheet_colours.h"

#include "model/cell_rules.h"
#include "model/records.h"
#include "platform/internal_error.h"
#include "sheets/flexgrid_toolkit.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kova::sheets {

using platform::FlexGrid;

namespace {

// A column's class: input (black), derived or read-only (grey), material law (the
// caller's colour).
enum class HeaderClass { Input, Grey, Law };

struct HeaderColumn {
    const char* key;
    HeaderClass cls;
};

// One-letter aliases keep the column tables short.
constexpr HeaderClass I = HeaderClass::Input;
constexpr HeaderClass G = HeaderClass::Grey;
constexpr HeaderClass L = HeaderClass::Law;

// Bar, PreTendon and PosTendon share one table; any other kind reaches the internal error after
// the switch.
const std::vector<HeaderColumn>& headerColumns(int16_t kind) {
    static const std::vector<HeaderColumn> beam = {
        {"Use", I},        {"Total Span", I}, {"Flexural Span", I}, {"Shear Span", G},
        {"Half Span Fiber Number", I}, {"Half Span Fiber Length", G}};
    static const std::vector<HeaderColumn> solid = {
        {"Use", I},           {"Output", I},          {"Number", I},
        {"Width", I},         {"Height", I},          {"Area", G},
        {"Depth", I},         {"Left", I},            {"Introduction Strain", I},
        {"Watch Strain", I},  {"Unit Volume Weight", I}, {"Type", I},
        {"Elastic Modulus", I}, {"Flexural Stress", L}, {"Flexural Strain", G},
        {"Ultimate Stress", L}, {"Ultimate Strain", L}, {"Volumetric Ratio", G}};
    static const std::vector<HeaderColumn> bar = {
        {"Use", I},          {"Output", I},          {"Number", I},
        {"Diameter", I},     {"Area", G},            {"Depth", I},
        {"Left", I},         {"Introduction Strain", I}, {"Watch Strain", I},
        {"Unit Volume Weight", I}, {"Type", I},      {"Elastic Modulus", I},
        {"Yield Stress", L}, {"Yield Strain", G},    {"Ultimate Stress", L},
        {"Ultimate Strain", L}};
    static const std::vector<HeaderColumn> external = {
        {"Use", I},         {"Number", I},         {"Depth", I},
        {"Left", I},        {"Axial Force", I},    {"Bending Moment", I},
        {"Shear Force", G}};
    switch (kind) {
    case model::KindBeam:
        return beam;
    case model::KindSolid:
        return solid;
    case model::KindBar:
    case model::KindPreTendon:
    case model::KindPosTendon:
        return bar;
    case model::KindExternal:
        return external;
    }
    platform::raiseInternalError("fncGridHeaderColors: kind " + std::to_string(kind));
}

} // namespace

void fncGridHeaderColors(FlexGrid& grid, int16_t kind, const QColor& lawColour) {
    // The fixed rows are the header rows; with no fixed rows lastHeader is -1 and no cell is
    // painted.
    const int lastHeader = grid.fixedRows() - 1;
    for (const HeaderColumn& column : headerColumns(kind)) {
        const int c = grid.colIndex(QString::fromLatin1(column.key));
        // Every listed key must exist in the grid, or the internal error names it.
        if (c < 0)
            platform::raiseInternalError(std::string("fncGridHeaderColors: no column ") +
                                         column.key);
        const QColor colour = column.cls == HeaderClass::Input  ? kInputTextColor
                              : column.cls == HeaderClass::Grey ? platform::kGrayTextColor
                                                                : lawColour;
        for (int r = 0; r <= lastHeader; ++r)
            grid.setCellForeColor(r, c, colour);
    }
}

void fncMainSetTypeCellColors(FlexGrid& grid, int16_t kind) {
    // Runs from the first data row to the last row; with no data rows the range is empty.
    setTypeCellColorsOfRows(grid, kind, grid.fixedRows(), grid.rows() - 1);
}

void setTypeCellColorsOfRows(FlexGrid& grid, int16_t kind, int firstRow, int lastRow) {
    // RAII guard: redrawing resumes when it leaves scope, the early return included.
    RedrawSuspended suspended(grid);
    const std::vector<const char*>& columns = model::materialColumns(kind);
    // Kinds without material columns, such as Beam and External, stop here.
    if (columns.empty()) return;
    const int typeCol = grid.colIndex(QStringLiteral("Type"));
    std::vector<int> cols;
    for (const char* key : columns)
        cols.push_back(grid.colIndex(QString::fromLatin1(key)));
    // All lookups are checked once, before any cell changes.
    if (typeCol < 0 || std::find(cols.begin(), cols.end(), -1) != cols.end())
        platform::raiseInternalError("fncMainSetTypeCellColors: a material column is missing");
    // The range is clipped to the data rows: with 2 fixed rows and 10 rows, a call for 0..20
    // colours rows 2..9.
    const int last = std::min(lastRow, grid.rows() - 1);
    for (int r = std::max(firstRow, grid.fixedRows()); r <= last; ++r) {
        // Black where the row's law takes the cell from the user. A cell holding the
        // list's "File..." item (never left there by the sheet, but possible in a member
        // written elsewhere) is coloured like any file name.
        const char* colours = model::materialCellUse(kind, grid.textMatrix(r, typeCol));
        for (size_t i = 0; i < cols.size(); ++i) {
            // Only 'B' means black; any other letter makes the cell grey.
            const QColor& colour = colours[i] == 'B' ? kInputTextColor : platform::kGrayTextColor;
            // Most cells have their colour already (a large paste recolours row by row).
            if (grid.cellForeColor(r, cols[i]) != colour) grid.setCellForeColor(r, cols[i], colour);
        }
    }
}

bool isGreyCell(const FlexGrid& grid, int row, int col) {
    // An exact match with the grey marker is required, so the law colour and black cells both
    // count as not grey.
    return grid.cellForeColor(row, col) == platform::kGrayTextColor;
}

} // namespace kova::sheets
