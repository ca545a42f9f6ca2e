// Cell access of the generators: texts by row and column key, numbers written in the
// general 15-digit form and read back with the one text-to-number conversion, so that
// every cell computed from another agrees with what that cell shows.
#pragma once

#include "platform/flexgrid.h"
#include "util/numtext.h"

#include <QString>

namespace kova::generators {

// The column keys the generators write.
inline const QString kKeyHeight = QStringLiteral("Height");
inline const QString kKeyDepth = QStringLiteral("Depth");
inline const QString kKeyLeft = QStringLiteral("Left");
inline const QString kKeyWidth = QStringLiteral("Width");
inline const QString kKeyArea = QStringLiteral("Area");

inline QString cellText(const platform::FlexGrid& grid, int row, const QString& key) {
    return grid.textMatrix(row, grid.colIndex(key));
}

inline void setCellText(platform::FlexGrid& grid, int row, const QString& key,
                        const QString& text) {
    grid.setTextMatrix(row, grid.colIndex(key), text);
}

inline void setCellNumber(platform::FlexGrid& grid, int row, const QString& key, double x) {
    setCellText(grid, row, key, util::formatGeneral(x));
}

// The cell's number; 0 for a text that is no number (the generators read only cells they
// wrote from finite numbers).
inline double cellNumber(const platform::FlexGrid& grid, int row, const QString& key) {
    return util::parseNumber(cellText(grid, row, key)).value_or(0.0);
}

// A number as its cell shows it: written to text and read back.
inline double shownNumber(double x) {
    return util::parseNumber(util::formatGeneral(x)).value_or(0.0);
}

} // namespace kova::generators
