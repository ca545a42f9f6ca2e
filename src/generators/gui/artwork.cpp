/*
 * Paints the generator dialogs' pictures on transparent pixmaps: 56 by 44 icons for the shape
 * choices, and 220 by 180 drawings that label each dimension. Helpers build a trapezoid or I-shape
 * outline from a centre x, a top and its widths and depths. Other helpers spread dots along
 * outlines and draw dimension lines with arrow heads and a bold letter. A drawing takes its style
 * from its kind: filled for whole shapes, white on a faint grey block with lower-case letters for
 * hollows, and dashed with red dots for point arrangements.
 */
#include "generators/gui/artwork.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace kova::generators::gui {

namespace {

constexpr int kIconW = 56;
constexpr int kIconH = 44;
constexpr int kDrawW = 220;
constexpr int kDrawH = 180;

const QColor kOutline(0, 0, 160);
const QColor kFill(200, 214, 235);
const QColor kDim(150, 40, 40);
const QColor kPoint(200, 0, 0);

QPixmap blank(int w, int h) {
    QPixmap pm(w, h);
    // The pixmap is transparent, so the dialog's background shows round the shape.
    pm.fill(Qt::transparent);
    return pm;
}

void outlinePen(QPainter& p, double width = 1.6) {
    p.setPen(QPen(kOutline, width));
    p.setBrush(kFill);
}

void dots(QPainter& p, const QList<QPointF>& points, double r) {
    p.setPen(Qt::NoPen);
    p.setBrush(kPoint);
    for (const QPointF& pt : points)
        p.drawEllipse(pt, r, r);
}

QPolygonF trapezoid(double cx, double top, double a, double b, double h) {
    // Top width a, bottom width b and height h, centred on cx: cx 28, top 6, a 30, b 40 and h 32
    // give the corners (13,6), (43,6), (48,38) and (8,38).
    return QPolygonF({{cx - a / 2, top}, {cx + a / 2, top}, {cx + b / 2, top + h}, {cx - b / 2, top + h}});
}

QPolygonF iShape(double cx, double top, double a, double d, double b, double e, double c, double f) {
    // Twelve corners run clockwise from the top left: a part a wide and d deep, then b wide and e
    // deep, then c wide and f deep, all centred on cx, for a total height of d + e + f.
    return QPolygonF({{cx - a / 2, top},         {cx + a / 2, top},         {cx + a / 2, top + d},
                      {cx + b / 2, top + d},     {cx + b / 2, top + d + e}, {cx + c / 2, top + d + e},
                      {cx + c / 2, top + d + e + f}, {cx - c / 2, top + d + e + f},
                      {cx - c / 2, top + d + e}, {cx - b / 2, top + d + e}, {cx - b / 2, top + d},
                      {cx - a / 2, top + d}});
}

// Points spread evenly round a closed polygon, corners included.
QList<QPointF> pointsOn(const QPolygonF& poly, int perEdge) {
    QList<QPointF> out;
    // Each edge gives perEdge points, starting at its first corner and stopping short of the next
    // corner, which the next edge supplies; a trapezoid with 2 per edge gives its 4 corners and 4
    // midpoints.
    for (int i = 0; i < poly.size(); ++i) {
        const QPointF a = poly[i], b = poly[(i + 1) % poly.size()];
        for (int k = 0; k < perEdge; ++k)
            out << a + (b - a) * (double(k) / perEdge);
    }
    return out;
}

QList<QPointF> pointsOnEllipse(const QRectF& r, int n) {
    QList<QPointF> out;
    for (int i = 0; i < n; ++i) {
        // The angles start at the top centre and run clockwise on screen; with 8 points, 90
        // degrees reaches the middle of the right side.
        const double th = 2 * M_PI * i / n;
        out << QPointF(r.center().x() + r.width() / 2 * std::sin(th),
                       r.top() + r.height() / 2 * (1 - std::cos(th)));
    }
    return out;
}

// A dimension line from a to b with arrow heads and its letter beside the middle.
void dimension(QPainter& p, QPointF a, QPointF b, const QString& letter, QPointF textOffset) {
    p.setPen(QPen(kDim, 1));
    p.setBrush(kDim);
    p.drawLine(a, b);
    const QPointF d = b - a;
    const double len = std::hypot(d.x(), d.y());
    // A zero-length line gets no heads, which also keeps the division by len off zero.
    if (len > 0) {
        const QPointF u = d / len, n(-u.y(), u.x());
        for (const auto& [tip, dir] : {std::pair{a, u}, std::pair{b, -u}})
            p.drawPolygon(QPolygonF({tip, tip + dir * 7 + n * 3, tip + dir * 7 - n * 3}));
    }
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(13);
    p.setFont(f);
    p.setPen(kDim);
    const QPointF mid = (a + b) / 2 + textOffset;
    // The letter is centred in a 20 by 18 box at the midpoint, moved by textOffset.
    p.drawText(QRectF(mid.x() - 10, mid.y() - 9, 20, 18), Qt::AlignCenter, letter);
}

// The reference lines: depths from the top line (T), positions from the left line (L).
void references(QPainter& p, double topY, double centreX, const QString& t, const QString& l) {
    p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
    // The dashed reference lines put depth 0 at y 10 and position 0 at x 12; the T dimension runs
    // from y 10 down to the shape's top, and the L dimension from x 12 to the centre line near the
    // bottom.
    p.drawLine(QPointF(8, 10), QPointF(kDrawW - 8, 10));  // depth 0
    p.drawLine(QPointF(12, 6), QPointF(12, kDrawH - 6));   // position 0
    p.setPen(QPen(Qt::darkGray, 1, Qt::DashDotLine));
    p.drawLine(QPointF(centreX, 14), QPointF(centreX, kDrawH - 4)); // centre line
    dimension(p, QPointF(26, 10), QPointF(26, topY), t, QPointF(10, 0));
    dimension(p, QPointF(12, kDrawH - 12), QPointF(centreX, kDrawH - 12), l, QPointF(0, -9));
}

} // namespace

QPixmap shapePicture(ShapePicture shape) {
    QPixmap pm = blank(kIconW, kIconH);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double cx = kIconW / 2.0;
    switch (shape) {
    case ShapePicture::Trapezoid:
        outlinePen(p);
        p.drawPolygon(trapezoid(cx, 6, 30, 40, 32));
        break;
    case ShapePicture::Ellipse:
        outlinePen(p);
        p.drawEllipse(QRectF(cx - 20, 5, 40, 34));
        break;
    case ShapePicture::IShape:
        outlinePen(p);
        p.drawPolygon(iShape(cx, 5, 40, 7, 10, 20, 30, 7));
        break;
    case ShapePicture::None: {
        p.setPen(Qt::black);
        p.drawText(QRectF(0, 0, kIconW, kIconH), Qt::AlignCenter, QStringLiteral("(None)"));
        break;
    }
    case ShapePicture::PointTrapezoid: {
        const QPolygonF poly = trapezoid(cx, 6, 30, 40, 32);
        p.setPen(QPen(kOutline, 1, Qt::DashLine));
        p.drawPolygon(poly);
        dots(p, pointsOn(poly, 2), 2.5);
        break;
    }
    case ShapePicture::PointEllipse: {
        const QRectF r(cx - 20, 5, 40, 34);
        p.setPen(QPen(kOutline, 1, Qt::DashLine));
        p.drawEllipse(r);
        dots(p, pointsOnEllipse(r, 8), 2.5);
        break;
    }
    case ShapePicture::PointLine: {
        // A rising line from lower left to upper right, with 4 dots at its thirds, both ends
        // included.
        const QPointF a(cx - 20, 38), b(cx + 20, 6);
        p.setPen(QPen(kOutline, 1, Qt::DashLine));
        p.drawLine(a, b);
        QList<QPointF> pts;
        for (int i = 0; i < 4; ++i)
            pts << a + (b - a) * (i / 3.0);
        dots(p, pts, 2.5);
        break;
    }
    }
    return pm;
}

QPixmap dimensionDrawing(DimensionDrawing drawing) {
    QPixmap pm = blank(kDrawW, kDrawH);
    // HollowNone is an empty transparent drawing, returned before any painting.
    if (drawing == DimensionDrawing::HollowNone) return pm;
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double cx = 120, top = 40;
    const bool hollow = drawing == DimensionDrawing::HollowTrapezoid ||
                        drawing == DimensionDrawing::HollowEllipse;
    const bool points = drawing == DimensionDrawing::PointTrapezoid ||
                        drawing == DimensionDrawing::PointEllipse ||
                        drawing == DimensionDrawing::PointLine;
    // Hollow drawings use lower-case letters, so HollowTrapezoid reads a, b, c, t and l; the
    // I-shape and line cases pass upper-case letters directly.
    auto L = [hollow](const char* upper) {
        const QString s = QString::fromLatin1(upper);
        return hollow ? s.toLower() : s;
    };
    references(p, top, cx, L("T"), L("L"));
    if (hollow) { // the section around the hollow, faint
        p.setPen(QPen(Qt::lightGray, 1));
        p.setBrush(QColor(235, 235, 235));
        p.drawRect(QRectF(cx - 80, 22, 160, 128));
    }
    auto shapePen = [&] {
        if (points) {
            p.setPen(QPen(kOutline, 1, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
        } else if (hollow) {
            p.setPen(QPen(kOutline, 1.6));
            // The white fill makes the hollow read as cut out of the grey block.
            p.setBrush(Qt::white);
        } else {
            outlinePen(p);
        }
    };
    switch (drawing) {
    case DimensionDrawing::WholeTrapezoid:
    case DimensionDrawing::HollowTrapezoid:
    case DimensionDrawing::PointTrapezoid: {
        const double a = 90, b = 130, h = 100;
        const QPolygonF poly = trapezoid(cx, top, a, b, h);
        shapePen();
        p.drawPolygon(poly);
        if (points) dots(p, pointsOn(poly, 2), 3);
        dimension(p, {cx - a / 2, top - 12}, {cx + a / 2, top - 12}, L("A"), {0, -9});
        dimension(p, {cx - b / 2, top + h + 8}, {cx + b / 2, top + h + 8}, L("B"), {0, 9});
        dimension(p, {cx + b / 2 + 10, top}, {cx + b / 2 + 10, top + h}, L("C"), {10, 0});
        break;
    }
    case DimensionDrawing::WholeEllipse:
    case DimensionDrawing::HollowEllipse:
    case DimensionDrawing::PointEllipse: {
        // The ellipse has only A across and C down, and draws no B.
        const QRectF r(cx - 60, top, 120, 100);
        shapePen();
        p.drawEllipse(r);
        if (points) dots(p, pointsOnEllipse(r, 8), 3);
        dimension(p, {r.left(), top - 12}, {r.right(), top - 12}, L("A"), {0, -9});
        dimension(p, {r.right() + 10, top}, {r.right() + 10, r.bottom()}, L("C"), {10, 0});
        break;
    }
    case DimensionDrawing::WholeIShape: {
        // D + E + F = 100, the same height as the trapezoid's h and the ellipse's 100.
        const double a = 110, d = 18, b = 26, e = 62, c = 84, f = 20;
        shapePen();
        p.drawPolygon(iShape(cx, top, a, d, b, e, c, f));
        dimension(p, {cx - a / 2, top - 12}, {cx + a / 2, top - 12}, "A", {0, -9});
        dimension(p, {cx - b / 2, top + d + e / 2}, {cx + b / 2, top + d + e / 2}, "B", {0, -9});
        dimension(p, {cx - c / 2, top + d + e + f + 8}, {cx + c / 2, top + d + e + f + 8}, "C", {0, 9});
        // D, E and F stack on one vertical line to the right of the top part, each starting where
        // the last one ended.
        const double x = cx + a / 2 + 10;
        dimension(p, {x, top}, {x, top + d}, "D", {10, 0});
        dimension(p, {x, top + d}, {x, top + d + e}, "E", {10, 0});
        dimension(p, {x, top + d + e}, {x, top + d + e + f}, "F", {10, 0});
        break;
    }
    case DimensionDrawing::PointLine: {
        const QPointF lowLeft(cx - 60, top + 100), upRight(cx + 60, top);
        shapePen();
        p.drawLine(lowLeft, upRight);
        QList<QPointF> pts;
        // Five dots at the quarters of the line, both ends included.
        for (int i = 0; i < 5; ++i)
            pts << lowLeft + (upRight - lowLeft) * (i / 4.0);
        dots(p, pts, 3);
        dimension(p, {lowLeft.x(), top - 12}, {upRight.x(), top - 12}, "A", {0, -9});
        dimension(p, {upRight.x() + 14, top}, {upRight.x() + 14, lowLeft.y()}, "C", {10, 0});
        break;
    }
    case DimensionDrawing::HollowNone:
        break;
    }
    return pm;
}

} // namespace kova::generators::gui
