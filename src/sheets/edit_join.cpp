/*
 * Holds one installed sheet recolouring; a later setSheetRecolour replaces it, and recolourSheet
 * does nothing until one exists.
 */
#include "sheets/edit_join.h"

namespace kova::sheets {

namespace {

SheetRecolour installedRecolour;

} // namespace

void setSheetRecolour(SheetRecolour recolour) {
    installedRecolour = std::move(recolour);
}

void recolourSheet(platform::FlexGrid& grid, int16_t kind) {
    if (installedRecolour) installedRecolour(grid, kind);
}

} // namespace kova::sheets
