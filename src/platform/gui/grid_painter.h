// The cell painter every grid shares: the screen's grid view and the printout draw cells
// through it, so both show the same merges, colours, flood bars, check boxes, pictures,
// alignments and texts cut to their cells. It paints what a grid holds into rows and
// columns laid out by the caller (device pixels), one merged block at a time. A block
// is laid out at its whole size wherever it lies; the device's clip (a view's edge) cuts
// what lies outside, as a spreadsheet's window cuts its cells.
#pragma once

#include "platform/cell_text.h"
#include "platform/flexgrid.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QRegion>
#include <vector>

class QPainter;
class QPaintDevice;

namespace kova::platform {

// Pictures of cells, registered by the windows under the keys their cells name.
void registerGridPicture(const QString& key, const QImage& image);
QImage gridPicture(const QString& key);

// Consecutive rows (or columns) laid out side by side. Merged blocks are looked for only
// within first..last; entries are the shown ones, in order.
struct GridAxisEntry {
    int index = 0;
    double pos = 0;
    double size = 0;
};
struct GridAxisSegment {
    int first = 0;
    int last = -1;
    std::vector<GridAxisEntry> entries;
};
using GridAxis = std::vector<GridAxisSegment>;

struct GridPaintStyle {
    QFont font;              // the grid font (points: scales with the device)
    double pxPerTwipX = 1;   // device pixels per twip
    double pxPerTwipY = 1;
    QColor base = Qt::white; // data cells without a colour of their own
    QColor text = Qt::black;
    QColor disabledText = QColor(128, 128, 128); // the grey text of read-only cells
    QColor highlight = QColor(0, 120, 215);
    QColor highlightedText = Qt::white;
    QColor gridLine = QColor(192, 192, 192);
    QColor fixedGridLine = QColor(128, 128, 128);
    bool markSelection = true; // selection in the highlight colour, cursor cell framed
    bool comboButton = false;  // the cursor cell's drop-down button
    // Texts other than numbers wrap in cells taller than one line; a word wider than its
    // cell (a name or a path without spaces) breaks inside, after a "/" or "\" first, on
    // the screen as on paper.
    bool wordWrap = true;
    // Texts fitted on the screen's metrics wherever they are drawn (the printout), so that
    // a cell shows on paper what it shows on the screen at the same width.
    bool screenFit = false;
    // Letters the font joins into one glyph ("fi", "ff") drawn so; without, every
    // character is drawn as its own glyph, so that the text of a PDF reads back as the
    // cell holds it. With the screen's fit, texts are measured as the screen draws them,
    // joined letters and all.
    bool ligatures = true;
};

// The grid font: the application's font at 9 points, or 8 points where a line of 9 would
// not fit a 255-twip row.
QFont gridFont();

// Paints the cells of every row segment against every column segment; with an area, only
// the blocks that reach into it (the painter's clip keeps them inside it). Each block is
// drawn once, clipped to itself.
void paintGrid(QPainter& p, const FlexGrid& grid, const GridAxis& rows, const GridAxis& cols,
               const GridPaintStyle& style, const QRegion& area = QRegion());

// The lines a cell's text shows in its (block) rectangle on a device (null: the screen),
// fitted by the one rule of every grid (platform/cell_text.h); `cut` tells that the cell
// shows less than its text.
CellTextLines cellTextShown(const FlexGrid& grid, int row, int col, const QRectF& cell,
                            const GridPaintStyle& style, const QPaintDevice* device = nullptr);

// Where the check box of a cell is drawn inside its (block) rectangle on a device (null:
// the screen); empty without one.
QRectF checkBoxRect(const FlexGrid& grid, int row, int col, const QRectF& cell,
                    const GridPaintStyle& style, const QPaintDevice* device = nullptr);
// Where the drop-down button is drawn inside the cursor cell's rectangle.
QRectF comboButtonRect(const QRectF& cell, const GridPaintStyle& style);

} // namespace kova::platform
