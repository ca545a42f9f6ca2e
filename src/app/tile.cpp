/*
 * Integer geometry for tiling child windows and lining up minimized icons. tileRects splits the
 * area into columns and each column into rows through edge(), so neighbouring rectangles share
 * their cut lines and cover the area without gaps. iconPositions and iconRows both go through
 * iconsPerRow, so given the same width the row count matches the rows the positions use.
 */
#include "app/tile.h"

#include <algorithm>
#include <cmath>

namespace kova::app {

namespace {

// Edge `i` of `parts` equal parts of [start, start + length): each cut rounds down.
int edge(int start, int length, int i, int parts) {
    // The product is taken in long long so that length times i cannot overflow int; length 100 in
    // 3 parts gives edges 0, 33, 66 and 100.
    return start + int((long long)length * i / parts);
}

int iconsPerRow(int width, int iconWidth) {
    // At least one icon per row, even when the icon width is zero or less or wider than the area,
    // so the divisions by perRow never divide by zero.
    return std::max(1, iconWidth > 0 ? width / iconWidth : 1);
}

} // namespace

QList<QRect> tileRects(int n, const QRect& area, bool vertical) {
    QList<QRect> out;
    if (n <= 0) return out;
    // Example n = 7: r = 2, q = 3; vertical gives 3 columns of 2, the last taking 2 + 7 - 6 = 3;
    // horizontal gives 2 columns of 3, the last taking 4.
    const int r = std::max(1, int(std::floor(std::sqrt(double(n)))));
    const int q = n / r;
    const int columns = vertical ? q : r;
    const int perColumn = vertical ? r : q;
    for (int c = 0; c < columns; ++c) {
        const int inColumn = perColumn + (c == columns - 1 ? n - columns * perColumn : 0);
        const int x0 = edge(area.x(), area.width(), c, columns);
        const int x1 = edge(area.x(), area.width(), c + 1, columns);
        for (int k = 0; k < inColumn; ++k) {
            const int y0 = edge(area.y(), area.height(), k, inColumn);
            const int y1 = edge(area.y(), area.height(), k + 1, inColumn);
            out << QRect(x0, y0, x1 - x0, y1 - y0);
        }
    }
    return out;
}

int iconRows(int count, int width, int iconWidth) {
    if (count <= 0) return 0;
    const int perRow = iconsPerRow(width, iconWidth);
    return (count + perRow - 1) / perRow;
}

QList<QPoint> iconPositions(int count, const QRect& area, const QSize& icon) {
    QList<QPoint> out;
    const int perRow = iconsPerRow(area.width(), icon.width());
    const int bottom = area.y() + area.height(); // one past the last row of pixels
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow;
        const int col = i % perRow;
        // Row 0 sits one icon height above the bottom edge and each further row one icon height
        // higher.
        out << QPoint(area.x() + col * icon.width(), bottom - (row + 1) * icon.height());
    }
    return out;
}

} // namespace kova::app
