// The main window's own arrangements of its child windows: the two tilings and the row
// of icons of minimized children. Pure geometry in pixels of the client area.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace kova::app {

// The rectangles of `n` tiled windows in window order, filling `area`. With
// r = floor(sqrt(n)) and q = floor(n / r): Tile Vertical (`vertical`) makes q columns of
// equal width holding r windows each, Tile Horizontal r columns holding q each; the last
// column also takes the windows left over. Windows fill a column from the top and share
// its height equally; columns fill from the left.
QList<QRect> tileRects(int n, const QRect& area, bool vertical);

// The top-left corners of `count` icons of size `icon` lined up along the bottom edge
// of `area`, left to right, wrapping upward into further rows.
QList<QPoint> iconPositions(int count, const QRect& area, const QSize& icon);
// The number of icon rows that `count` icons take in an area `width` pixels wide.
int iconRows(int count, int width, int iconWidth);

} // namespace kova::app
