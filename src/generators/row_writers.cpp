/*
 * Inserts one row into a grid laid out as a kind's sheet and writes a template's cell texts into
 * it by column key, after checking the kind and the template. Both public writers raise their
 * errors before insertRow, so a rejected call leaves the grid unchanged.
 */
#include "generators/row_writers.h"

#include "platform/internal_error.h"
#include "sheets/flexgrid_toolkit.h"

#include <string>

namespace kova::generators {

using platform::FlexGrid;

namespace {

// The template must belong to the kind the caller names, and hold one value per field.
void checkTemplate(const RowTemplate& tmpl, int16_t kind, const char* where) {
    if (tmpl.kind != kind || tmpl.values.size() != rowTemplateFields(tmpl.kind).size())
        platform::raiseInternalError(std::string(where) + ": template of kind " +
                                     std::to_string(tmpl.kind) + " for kind " +
                                     std::to_string(kind));
}

// A negative row means after the last used row: with 7 used rows the new row goes in at index 7.
int32_t insertRow(FlexGrid& grid, int32_t row) {
    if (row >= 0) {
        grid.insertRow(row);
        return row;
    }
    const int32_t used = sheets::fncFlexGridUsedRows(grid);
    grid.insertRow(used); // used == rows(): appended at the end
    return used;
}

void writeRow(FlexGrid& grid, const RowTemplate& tmpl, int32_t row, int32_t& newRow) {
    newRow = insertRow(grid, row);
    grid.setRow(newRow);
    const std::vector<TemplateField>& fields = rowTemplateFields(tmpl.kind);
    // Each field's key names its grid column, so the grid's column order need not match the
    // table's. values[i] pairs with fields[i] because checkTemplate confirmed the sizes match.
    for (size_t i = 0; i < fields.size(); ++i)
        grid.setTextMatrix(newRow, grid.colIndex(fields[i].key), templateValueText(tmpl.values[i]));
}

} // namespace

void fncAddRectAddRow(FlexGrid& grid, const RowTemplate& mSolid, int16_t kind, int32_t row,
                      int32_t& newRow) {
    if (kind != model::KindSolid)
        platform::raiseInternalError("fncAddRectAddRow: kind " + std::to_string(kind));
    checkTemplate(mSolid, kind, "fncAddRectAddRow");
    writeRow(grid, mSolid, row, newRow);
}

void fncAddPointAddRow(FlexGrid& grid, const RowTemplate& tmpl, int16_t kind, int32_t row,
                       int32_t& newRow) {
    if (kind < model::KindBar || kind > model::KindExternal)
        platform::raiseInternalError("fncAddPointAddRow: kind " + std::to_string(kind));
    checkTemplate(tmpl, kind, "fncAddPointAddRow");
    writeRow(grid, tmpl, row, newRow);
}

} // namespace kova::generators
