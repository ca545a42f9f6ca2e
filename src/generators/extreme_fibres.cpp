// The extreme fibres: zero-height Solid rows on the outer faces of the top-most and
// bottom-most fibres. They carry no area, hence no force, and are marked for output with
// a watch strain, so the strains at the section's faces are reported and watched.
#include "generators/cells.h"
#include "generators/row_writers.h"
#include "generators/solid_generator.h"

namespace kova::generators {

using platform::FlexGrid;

namespace {

const QString kOutput = QStringLiteral("Output");
const QString kWatchStrain = QStringLiteral("Watch Strain");

void copyText(FlexGrid& grid, int32_t to, int32_t from, const QString& key) {
    setCellText(grid, to, key, cellText(grid, from, key));
}

// "Area" from the row's own Height and Width cells.
void writeArea(FlexGrid& grid, int32_t row) {
    setCellNumber(grid, row, kKeyArea,
                  cellNumber(grid, row, kKeyHeight) * cellNumber(grid, row, kKeyWidth));
}

// The Area (0, the Height being 0), output on, and the watch strain copied from the
// row's own strain cell as text.
void markExtreme(FlexGrid& grid, int32_t row, const QString& strainKey) {
    writeArea(grid, row);
    setCellText(grid, row, kOutput, QStringLiteral("True"));
    setCellText(grid, row, kWatchStrain, cellText(grid, row, strainKey));
}

} // namespace

void addExtremeFibres(FlexGrid& grid, const RowTemplate& mSolid, int32_t startRow) {
    const int32_t last = grid.row();
    const auto depth = [&](int32_t row) { return cellNumber(grid, row, kKeyDepth); };

    // The top-most fibre: the first of the smallest depths.
    int32_t top = startRow;
    for (int32_t i = startRow; i <= last; ++i)
        if (depth(i) < depth(top)) top = i;
    int32_t row = 0;
    fncAddRectAddRow(grid, mSolid, model::KindSolid, top, row);
    grid.setRow(row);
    const int32_t topFibre = row + 1;
    setCellText(grid, row, kKeyHeight, QStringLiteral("0"));
    setCellNumber(grid, row, kKeyDepth,
                  cellNumber(grid, topFibre, kKeyDepth) -
                      cellNumber(grid, topFibre, kKeyHeight) / 2);
    copyText(grid, row, topFibre, kKeyLeft);
    copyText(grid, row, topFibre, kKeyWidth);
    markExtreme(grid, row, QStringLiteral("Ultimate Strain"));

    // The bottom-most fibre: the last of the largest depths, the scan running upward
    // from the last fibre row (moved down by one) over the top extreme fibre too.
    int32_t bottom = last + 1;
    for (int32_t i = last + 1; i >= startRow; --i)
        if (depth(i) > depth(bottom)) bottom = i;
    fncAddRectAddRow(grid, mSolid, model::KindSolid, bottom, row);
    grid.setRow(row);
    const int32_t bottomFibre = row + 1;
    // The new row takes over the bottom fibre's geometry ...
    setCellNumber(grid, row, kKeyHeight, cellNumber(grid, bottomFibre, kKeyHeight));
    setCellNumber(grid, row, kKeyDepth, cellNumber(grid, bottomFibre, kKeyDepth));
    copyText(grid, row, bottomFibre, kKeyLeft);
    copyText(grid, row, bottomFibre, kKeyWidth);
    writeArea(grid, row);
    // ... and the bottom fibre's own row becomes the extreme fibre on its lower face.
    setCellText(grid, bottomFibre, kKeyHeight, QStringLiteral("0"));
    setCellNumber(grid, bottomFibre, kKeyDepth,
                  cellNumber(grid, row, kKeyHeight) / 2 + cellNumber(grid, bottomFibre, kKeyDepth));
    markExtreme(grid, bottomFibre, QStringLiteral("Flexural Strain"));
}

} // namespace kova::generators
