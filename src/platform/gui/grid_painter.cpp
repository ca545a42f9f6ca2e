#include "platform/gui/grid_painter.h"

#include "platform/cell_text.h"
#include "platform/flexgrid_toolkit.h"
#include "platform/grid_edit.h"
#include "platform/grid_merge.h"
#include "platform/grid_metrics.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace kova::platform {

namespace {

QHash<QString, QImage>& pictures() {
    static QHash<QString, QImage> table;
    return table;
}

// The index of each shown entry of a segment, by its row (column) number.
struct SegmentIndex {
    const GridAxisSegment& seg;
    std::vector<int> slot; // (index - first) -> entry number, -1 when not shown
    explicit SegmentIndex(const GridAxisSegment& s) : seg(s) {
        slot.assign(static_cast<size_t>(std::max(0, s.last - s.first + 1)), -1);
        for (size_t i = 0; i < s.entries.size(); ++i) {
            const int k = s.entries[i].index - s.first;
            if (k >= 0 && k < static_cast<int>(slot.size())) slot[static_cast<size_t>(k)] = int(i);
        }
    }
    // The extent (start, end) of the shown entries within a..b; false when none is shown.
    bool span(int a, int b, double& start, double& end) const {
        a = std::max(a, seg.first);
        b = std::min(b, seg.last);
        int lo = -1, hi = -1;
        for (int i = a; i <= b; ++i) {
            const int e = slot[static_cast<size_t>(i - seg.first)];
            if (e < 0) continue;
            if (lo < 0) lo = e;
            hi = e;
        }
        if (lo < 0) return false;
        start = seg.entries[static_cast<size_t>(lo)].pos;
        end = seg.entries[static_cast<size_t>(hi)].pos + seg.entries[static_cast<size_t>(hi)].size;
        return true;
    }
};

bool inSelection(const FlexGrid& g, int r, int c) {
    return r >= std::min(g.row(), g.rowSel()) && r <= std::max(g.row(), g.rowSel()) &&
           c >= std::min(g.col(), g.colSel()) && c <= std::max(g.col(), g.colSel());
}

bool boxAlone(const FlexGrid& g, int row, int col) {
    return row >= g.fixedRows() && g.colDataType(col) == ColDataType::Boolean;
}

void drawCheckBox(QPainter& p, const QRectF& box, int state, const GridPaintStyle& s) {
    const bool grey = state == CheckTSGrayed;
    const bool ticked = state == CheckChecked || state == CheckTSChecked || grey;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(64, 64, 64), std::max(1.0, box.width() / 13)));
    p.setBrush(grey ? QColor(212, 208, 200) : QColor(Qt::white));
    p.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    if (ticked) {
        QPainterPath tick;
        tick.moveTo(box.left() + box.width() * 0.22, box.top() + box.height() * 0.52);
        tick.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.72);
        tick.lineTo(box.left() + box.width() * 0.78, box.top() + box.height() * 0.28);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(grey ? QColor(128, 128, 128) : s.text, std::max(1.5, box.width() / 7)));
        p.drawPath(tick);
    }
    p.restore();
}

Qt::Alignment horizontalFlag(int h) {
    return h == 0 ? Qt::AlignLeft : h == 1 ? Qt::AlignHCenter : Qt::AlignRight;
}
Qt::Alignment verticalFlag(int v) {
    return v == 0 ? Qt::AlignTop : v == 1 ? Qt::AlignVCenter : Qt::AlignBottom;
}

// The font a cell's text is drawn in. A letter spacing set, even of 100 % (which moves no
// glyph), makes the text shaper leave a Latin text's ligatures unmade.
QFont drawnFont(const GridPaintStyle& s, bool bold) {
    QFont font = s.font;
    font.setBold(bold);
    if (!s.ligatures) font.setLetterSpacing(QFont::PercentageSpacing, 100);
    return font;
}

// The content area of a cell: the margins left and right.
QRectF contentRect(const QRectF& cell, const GridPaintStyle& s) {
    const double m = kCellMarginTwips * s.pxPerTwipX;
    return cell.adjusted(m, 0, -m, 0);
}

// Where a cell's text goes in its block rectangle, in which font and alignment.
struct TextPlace {
    QRectF rect;
    QFont font;
    int flags = 0;
    bool shown = false; // the cell has a text to draw
};

TextPlace textPlace(const FlexGrid& g, int r, int c, const QRectF& rect, const GridPaintStyle& s,
                    const QPaintDevice* device) {
    const GridCell& cell = g.cell(r, c);
    const int state = g.cellChecked(r, c);
    const int a = static_cast<int>(g.effectiveAlignment(r, c));
    TextPlace place;
    place.rect = contentRect(rect, s);
    place.font = drawnFont(s, cell.bold);
    place.flags = int(verticalFlag(a % 3));
    place.flags |= state != CheckNone ? int(Qt::AlignLeft) : int(horizontalFlag(a / 3));
    if (state != CheckNone)
        place.rect.setLeft(checkBoxRect(g, r, c, rect, s, device).right() +
                           kCheckGapTwips * s.pxPerTwipX);
    place.shown = !cell.text.isEmpty() && !(state != CheckNone && boxAlone(g, r, c));
    return place;
}

// The text fitted into its place: as many lines as the cell is high, texts wrapped between
// words where the grid wraps, words wider than the cell broken. Half a pixel of slack
// keeps a column fitted to its widest text (its width rounded to whole pixels) from
// cutting that text. With the screen's fit, the cell is laid out as the screen lays it
// out (its width in whole screen pixels, its margins and check box at the screen's size)
// and its text measured there, so that a printout shows what the screen shows at the
// same widths.
CellTextLines fittedText(const FlexGrid& g, int r, int c, const QRectF& cell,
                         const TextPlace& place, const GridPaintStyle& s,
                         const QPaintDevice* device) {
    const QString& text = g.cell(r, c).text;
    const QFontMetricsF fm = device ? QFontMetricsF(place.font, device) : QFontMetricsF(place.font);
    const int lines = static_cast<int>(place.rect.height() / fm.lineSpacing());
    if (s.screenFit && device) {
        GridPaintStyle onScreen = s;
        onScreen.pxPerTwipX = onScreen.pxPerTwipY =
            QFontMetricsF(place.font).fontDpi() / kTwipsPerInch;
        onScreen.screenFit = false;
        onScreen.ligatures = true; // measured as the screen draws it, its ligatures made
        const double scale = onScreen.pxPerTwipX / s.pxPerTwipX;
        const QRectF screenCell(0, 0, std::lround(cell.width() * scale), cell.height() * scale);
        const TextPlace there = textPlace(g, r, c, screenCell, onScreen, nullptr);
        const QFontMetricsF screen(there.font);
        return cellTextLines(text, there.rect.width() + 0.5, lines, s.wordWrap,
                             [&](const QString& t) { return screen.horizontalAdvance(t); }, true);
    }
    return cellTextLines(text, place.rect.width() + 0.5, lines, s.wordWrap,
                         [&fm](const QString& t) { return fm.horizontalAdvance(t); }, true);
}

// Draws the lines in their place; lines the device draws wider than the place (a printer
// whose font runs wider than the screen's) are narrowed to it.
void drawLines(QPainter& p, const QStringList& lines, const TextPlace& place,
               const GridPaintStyle& s) {
    const QString text = lines.join(QLatin1Char('\n'));
    if (!s.screenFit) {
        p.drawText(place.rect, place.flags, text); // fitted on this device already
        return;
    }
    const QFontMetricsF fm(place.font, p.device());
    double widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, fm.horizontalAdvance(line));
    const double room = place.rect.width();
    if (widest <= room + 0.5 || room <= 0) {
        p.drawText(place.rect, place.flags, text);
        return;
    }
    const double f = room / widest;
    p.save();
    p.translate(place.rect.left(), 0);
    p.scale(f, 1);
    p.drawText(QRectF(0, place.rect.top(), widest, place.rect.height()), place.flags, text);
    p.restore();
}

void paintBlock(QPainter& p, const FlexGrid& g, const GridBlock& b, const QRectF& rect,
                const GridPaintStyle& s) {
    const int r = b.row1, c = b.col1;
    const GridCell& cell = g.cell(r, c);
    const bool fixed = g.isFixedCell(r, c);
    const bool cursor = g.row() >= b.row1 && g.row() <= b.row2 && g.col() >= b.col1 &&
                        g.col() <= b.col2;
    const bool selected = s.markSelection && !fixed && !cursor && inSelection(g, r, c);

    // Everything of the block is drawn inside it, clipped to it within the area being
    // painted: a repaint of any part of a view gives the pixels of a whole repaint, each
    // drawn once.
    p.save();
    p.setClipRect(rect, Qt::IntersectClip);

    QColor back = cell.backColor.isValid() ? cell.backColor
                  : fixed                  ? g.backColorFixed()
                  : g.backColor().isValid() ? g.backColor()
                                            : s.base;
    if (selected) back = s.highlight;
    p.fillRect(rect, back);

    if (cell.floodColor.isValid() && cell.floodPercent != 0 && std::isfinite(cell.floodPercent)) {
        const double w = rect.width() * std::min(std::abs(cell.floodPercent), 100.0) / 100.0;
        const QRectF bar = cell.floodPercent > 0
                               ? QRectF(rect.left(), rect.top(), w, rect.height())
                               : QRectF(rect.right() - w, rect.top(), w, rect.height());
        p.fillRect(bar, cell.floodColor);
    }

    if (!cell.picture.isEmpty()) {
        const QImage img = gridPicture(cell.picture);
        if (!img.isNull()) {
            // Pictures are drawn at their size on a 96-dpi screen, scaled with the device.
            const double scale = s.pxPerTwipX * kTwipsPerInch / 96.0;
            const QSizeF size(img.width() * scale, img.height() * scale);
            const QRectF target(rect.center().x() - size.width() / 2, rect.bottom() - size.height(),
                                size.width(), size.height());
            p.drawImage(target, img);
        }
    }

    QColor fore = cell.foreColor.isValid() ? cell.foreColor
                  : fixed                  ? g.foreColorFixed()
                                           : s.text;
    if (fore == kGrayTextColor) fore = s.disabledText;
    if (selected) fore = s.highlightedText;

    const int state = g.cellChecked(r, c);
    if (state != CheckNone) drawCheckBox(p, checkBoxRect(g, r, c, rect, s, p.device()), state, s);
    const TextPlace place = textPlace(g, r, c, rect, s, p.device());
    if (place.shown) {
        const CellTextLines shown = fittedText(g, r, c, rect, place, s, p.device());
        p.setFont(place.font);
        p.setPen(fore);
        drawLines(p, shown.lines, place, s);
    }

    if (g.gridLines()) {
        // The lines along the block's right and bottom edges, a screen pixel (1/96 inch)
        // wide at the device's scale: one pixel on the screen, 0.75 pt (0.26 mm) on paper.
        const double w = std::max(1.0, kTwipsPerInch / 96.0 * s.pxPerTwipX);
        const double h = std::max(1.0, kTwipsPerInch / 96.0 * s.pxPerTwipY);
        const QColor line = fixed ? s.fixedGridLine : s.gridLine;
        p.fillRect(QRectF(rect.right() - w, rect.top(), w, rect.height()), line);
        p.fillRect(QRectF(rect.left(), rect.bottom() - h, rect.width(), h), line);
    }

    if (s.markSelection && cursor && !fixed) {
        if (s.comboButton && !g.edit().list(g.col()).isEmpty()) {
            const QRectF button = comboButtonRect(rect, s);
            p.fillRect(button, QColor(225, 225, 225));
            p.setPen(QColor(128, 128, 128));
            p.drawRect(button.adjusted(0.5, 0.5, -1, -1));
            const QPointF mid = button.center();
            const double w = button.width() / 5;
            QPainterPath arrow;
            arrow.moveTo(mid.x() - w, mid.y() - w / 2);
            arrow.lineTo(mid.x() + w, mid.y() - w / 2);
            arrow.lineTo(mid.x(), mid.y() + w / 2);
            arrow.closeSubpath();
            p.fillPath(arrow, QColor(32, 32, 32));
        }
        p.setPen(QPen(s.highlight, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect.adjusted(1, 1, -2, -2));
    }
    p.restore();
}

} // namespace

void registerGridPicture(const QString& key, const QImage& image) {
    pictures().insert(key, image);
}

QImage gridPicture(const QString& key) {
    return pictures().value(key);
}

CellTextLines cellTextShown(const FlexGrid& g, int row, int col, const QRectF& cell,
                            const GridPaintStyle& s, const QPaintDevice* device) {
    const TextPlace place = textPlace(g, row, col, cell, s, device);
    if (!place.shown) return {};
    return fittedText(g, row, col, cell, place, s, device);
}

QFont gridFont() {
    return gridTextFont();
}

QRectF checkBoxRect(const FlexGrid& g, int row, int col, const QRectF& cell,
                    const GridPaintStyle& s, const QPaintDevice* device) {
    const int state = g.cellChecked(row, col);
    if (state == CheckNone) return {};
    const double size = kCheckBoxTwips * std::min(s.pxPerTwipX, s.pxPerTwipY);
    const QRectF content = contentRect(cell, s);
    const int a = static_cast<int>(g.effectiveAlignment(row, col));
    const int h = a / 3, v = a % 3;
    double width = size;
    const QString& text = g.cell(row, col).text;
    if (!boxAlone(g, row, col) && !text.isEmpty()) {
        const bool bold = g.cell(row, col).bold;
        // The text's width on the device, in the device's pixels; with the screen's fit,
        // as wide as on the screen at the device's scale.
        double advance = 0;
        if (s.screenFit) {
            QFont font = s.font;
            font.setBold(bold);
            const QFontMetricsF screen(font);
            advance = screen.horizontalAdvance(text) * s.pxPerTwipX * kTwipsPerInch / screen.fontDpi();
        } else {
            const QFont font = drawnFont(s, bold);
            advance = (device ? QFontMetricsF(font, device) : QFontMetricsF(font)).horizontalAdvance(text);
        }
        width += kCheckGapTwips * s.pxPerTwipX + advance;
    }
    double x = content.left();
    if (h == 1) x = content.center().x() - width / 2;
    if (h == 2) x = content.right() - width;
    x = std::max(x, cell.left());
    double y = cell.center().y() - size / 2;
    if (v == 0) y = cell.top() + 2;
    if (v == 2) y = cell.bottom() - size - 2;
    return QRectF(x, y, size, size);
}

QRectF comboButtonRect(const QRectF& cell, const GridPaintStyle& s) {
    const double w = std::min(cell.width(), kComboButtonTwips * s.pxPerTwipX);
    return QRectF(cell.right() - w, cell.top(), w, cell.height());
}

void paintGrid(QPainter& p, const FlexGrid& g, const GridAxis& rows, const GridAxis& cols,
               const GridPaintStyle& s, const QRegion& area) {
    for (const GridAxisSegment& rs : rows) {
        const SegmentIndex rowIndex(rs);
        for (const GridAxisSegment& cs : cols) {
            const SegmentIndex colIndex(cs);
            // The last row each column entry is covered to by a block already painted.
            std::vector<int> coveredTo(cs.entries.size(), -1);
            for (const GridAxisEntry& re : rs.entries) {
                for (size_t ci = 0; ci < cs.entries.size(); ++ci) {
                    if (coveredTo[ci] >= re.index) continue;
                    const int c = cs.entries[ci].index;
                    GridBlock b = mergedBlock(g, re.index, c, rs.first, rs.last);
                    b.col1 = std::max(b.col1, cs.first);
                    b.col2 = std::min(b.col2, cs.last);
                    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
                    if (!rowIndex.span(b.row1, b.row2, y1, y2) ||
                        !colIndex.span(b.col1, b.col2, x1, x2))
                        continue;
                    for (size_t k = ci; k < cs.entries.size() && cs.entries[k].index <= b.col2; ++k)
                        coveredTo[k] = b.row2;
                    const QRectF rect(x1, y1, x2 - x1, y2 - y1);
                    if (area.isEmpty() || area.intersects(rect.toAlignedRect()))
                        paintBlock(p, g, b, rect, s);
                }
            }
        }
    }
}

} // namespace kova::platform
