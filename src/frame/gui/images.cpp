/*
 * Paints the toolbar images, the status-bar pictures and the icon with QPainter instead of loading
 * files. Toolbar and panel pictures are drawn without antialiasing on a 16 x 16 image filled with
 * the mask colour, and every pixel still exactly that colour then becomes fully transparent, so a
 * drawing never keeps light grey. drawings() maps each button key to a lambda built from small
 * helpers (shape, box, hline, disk, page, turnArrow). toolImage renders all of them once into a
 * static hash of images and makes a pixmap per call. The icon is drawn antialiased on a 32-unit
 * grid scaled to each size.
 */
#include "frame/gui/images.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <functional>

namespace kova::app::gui {

namespace {

// The 16-colour palette, without light grey (the transparent colour).
const QColor kBlack(0, 0, 0);
const QColor kMaroon(128, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kOlive(128, 128, 0);
const QColor kNavy(0, 0, 128);
const QColor kTeal(0, 128, 128);
const QColor kGrey(128, 128, 128);
const QColor kRed(255, 0, 0);
const QColor kLime(0, 255, 0);
const QColor kYellow(255, 255, 0);
const QColor kBlue(0, 0, 255);
const QColor kWhite(255, 255, 255);

using Drawing = std::function<void(QPainter&)>;

// A 16 x 16 picture on the transparent colour; the pixels left in that colour become
// transparent.
QImage picture16(const Drawing& draw) {
    // ARGB32 stores each pixel as a 32-bit QRgb, so the loop below can compare it directly with
    // the mask colour, opaque alpha included.
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(QColor::fromRgb(kImageMaskColour));
    {
        QPainter p(&img);
        // Without antialiasing every edge pixel is either a palette colour or the mask colour; a
        // blended edge would match neither and stay as an opaque grey fringe.
        p.setRenderHint(QPainter::Antialiasing, false);
        draw(p);
    }
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (line[x] == kImageMaskColour) line[x] = qRgba(0, 0, 0, 0);
    }
    return img;
}

// A filled shape with a one-pixel outline.
void shape(QPainter& p, const QPolygon& poly, const QColor& fill, const QColor& line = kBlack) {
    p.setPen(line);
    p.setBrush(fill);
    p.drawPolygon(poly);
}

// A filled rectangle covering exactly [x, x + w) x [y, y + h), outlined.
void box(QPainter& p, int x, int y, int w, int h, const QColor& fill, const QColor& line = kBlack) {
    p.fillRect(x, y, w, h, fill);
    p.setPen(line);
    // Without this the outline would be filled with whatever brush an earlier helper left set,
    // painting over the fill.
    p.setBrush(Qt::NoBrush);
    // A one-pixel pen makes drawRect cover one pixel more to the right and below than its size, so
    // the outline is drawn at w - 1 by h - 1; for example box(p, 1, 1, 14, 14) fills and outlines
    // columns 1 to 14 alike.
    p.drawRect(x, y, w - 1, h - 1);
}

void hline(QPainter& p, int x0, int x1, int y, const QColor& c) {
    p.setPen(c);
    // Both end points are drawn, so the line covers x0 to x1 inclusive.
    p.drawLine(x0, y, x1, y);
}

void disk(QPainter& p, int cx, int cy, int r, const QColor& fill, const QColor& line) {
    p.setPen(line);
    p.setBrush(fill);
    p.drawEllipse(QPoint(cx, cy), r, r);
}

void page(QPainter& p, int x, int y, int w, int h) {
    box(p, x, y, w, h, kWhite);
    // Rules go on every second row from y + 2 while below the bottom outline at y + h - 1, from x
    // + 2 to x + w - 3, leaving a white margin inside each side; page(p, 4, 10, 8, 5) gives one
    // rule, at row 12, over columns 6 to 9.
    for (int ty = y + 2; ty < y + h - 1; ty += 2)
        hline(p, x + 2, x + w - 3, ty, kNavy);
}

// A curved arrow over the top, pointing left (undo) or right (redo).
void turnArrow(QPainter& p, bool left) {
    QPainterPath path;
    path.moveTo(12, 13);
    path.cubicTo(14, 6, 10, 4, 5, 5);
    QTransform flip;
    // For redo the transform maps x to 15 - x, mirroring across the picture's centre, so the
    // curve's start (12, 13) becomes (3, 13).
    if (!left) flip = QTransform(-1, 0, 0, 1, 15, 0);
    p.setPen(QPen(kNavy, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(flip.map(path));
    // The head goes through the same flip as the curve, so its base near (6, 5) stays joined to
    // the curve's end at (5, 5).
    shape(p, flip.map(QPolygon({QPoint(1, 5), QPoint(6, 1), QPoint(6, 9)})), kNavy, kNavy);
}

// A button key with no entry here gets a null pixmap from toolImage.
QHash<QString, Drawing> drawings() {
    QHash<QString, Drawing> d;
    d["New"] = [](QPainter& p) {
        shape(p, QPolygon({{3, 1}, {9, 1}, {12, 4}, {12, 14}, {3, 14}}), kWhite);
        // The fold is drawn with the black pen that shape left set.
        p.drawPolyline(QPolygon({{9, 1}, {9, 4}, {12, 4}}));
    };
    d["Open"] = [](QPainter& p) {
        box(p, 1, 3, 5, 3, kOlive);
        box(p, 1, 5, 12, 9, kOlive);
        shape(p, QPolygon({{4, 8}, {15, 8}, {12, 13}, {1, 13}}), kYellow);
    };
    d["Save"] = [](QPainter& p) {
        box(p, 1, 1, 14, 14, kNavy);
        box(p, 4, 2, 8, 6, kWhite);
        hline(p, 5, 10, 4, kGrey);
        box(p, 4, 10, 8, 5, kGrey);
        p.fillRect(9, 11, 2, 3, kNavy);
    };
    d["Print"] = [](QPainter& p) {
        box(p, 4, 1, 8, 6, kWhite);
        box(p, 1, 6, 14, 6, kGrey);
        p.fillRect(12, 8, 2, 1, kLime);
        page(p, 4, 10, 8, 5);
    };
    d["Start"] = [](QPainter& p) {
        shape(p, QPolygon({{4, 2}, {12, 8}, {4, 14}}), kGreen, kBlack);
    };
    d["Pause"] = [](QPainter& p) {
        box(p, 3, 3, 4, 11, kNavy);
        box(p, 9, 3, 4, 11, kNavy);
    };
    d["Next"] = [](QPainter& p) {
        shape(p, QPolygon({{2, 3}, {9, 8}, {2, 13}}), kTeal);
        box(p, 10, 3, 4, 11, kTeal);
    };
    d["End"] = [](QPainter& p) { box(p, 3, 3, 10, 10, kRed, kMaroon); };
    d["Cut"] = [](QPainter& p) {
        p.setPen(QPen(kGrey, 1));
        p.drawLine(5, 9, 10, 1);
        p.drawLine(10, 9, 5, 1);
        p.setPen(kBlack);
        p.drawLine(6, 9, 11, 1);
        p.drawLine(9, 9, 4, 1);
        disk(p, 4, 12, 2, kMaroon, kBlack);
        disk(p, 11, 12, 2, kMaroon, kBlack);
    };
    d["Copy"] = [](QPainter& p) {
        page(p, 1, 1, 8, 10);
        page(p, 6, 5, 9, 10);
    };
    d["Paste"] = [](QPainter& p) {
        box(p, 1, 2, 10, 13, kOlive);
        box(p, 4, 1, 4, 3, kGrey);
        page(p, 6, 6, 9, 9);
    };
    d["Undo"] = [](QPainter& p) { turnArrow(p, true); };
    d["Redo"] = [](QPainter& p) { turnArrow(p, false); };
    d["Beam"] = [](QPainter& p) {
        p.setPen(kRed);
        p.drawLine(5, 0, 5, 3);
        p.drawLine(10, 0, 10, 3);
        p.drawLine(4, 2, 6, 2);
        p.drawLine(9, 2, 11, 2);
        // A 16-pixel-wide box spans the whole picture, columns 0 to 15.
        box(p, 0, 5, 16, 4, kGrey);
        shape(p, QPolygon({{3, 9}, {1, 13}, {5, 13}}), kWhite);
        shape(p, QPolygon({{12, 9}, {10, 13}, {14, 13}}), kWhite);
        hline(p, 0, 15, 14, kBlack);
    };
    d["Solid"] = [](QPainter& p) {
        box(p, 2, 1, 12, 14, kGrey);
        p.setPen(kBlack);
        for (const QPoint& pt : {QPoint(4, 3), QPoint(9, 4), QPoint(6, 7), QPoint(11, 8),
                                 QPoint(4, 11), QPoint(8, 12)})
            p.drawPoint(pt);
        p.setPen(kWhite);
        for (const QPoint& pt : {QPoint(7, 3), QPoint(4, 7), QPoint(10, 11), QPoint(11, 5)})
            p.drawPoint(pt);
    };
    d["Bar"] = [](QPainter& p) {
        disk(p, 7, 7, 6, kMaroon, kBlack);
        p.setPen(kRed);
        p.drawLine(4, 5, 5, 4);
        p.drawLine(4, 6, 6, 4);
    };
    d["PreTendon"] = [](QPainter& p) {
        disk(p, 7, 7, 4, kBlue, kNavy);
        p.setPen(kRed);
        p.drawLine(0, 14, 15, 14);
        // The heads reach row 16, one past the picture, so their lower tips are clipped at its
        // edge.
        shape(p, QPolygon({{0, 14}, {3, 12}, {3, 16}}), kRed, kRed);
        shape(p, QPolygon({{15, 14}, {12, 12}, {12, 16}}), kRed, kRed);
    };
    d["PosTendon"] = [](QPainter& p) {
        disk(p, 7, 7, 6, kWhite, kBlack);
        disk(p, 7, 9, 3, kTeal, kNavy);
    };
    d["External"] = [](QPainter& p) {
        p.fillRect(7, 0, 2, 9, kRed);
        shape(p, QPolygon({{3, 8}, {12, 8}, {8, 13}, {7, 13}}), kRed, kRed);
        hline(p, 1, 14, 14, kBlack);
    };
    d["Chart"] = [](QPainter& p) {
        // The box is 15 rows high, so the bottom row stays in the mask colour and turns
        // transparent.
        box(p, 0, 0, 16, 15, kWhite);
        p.setPen(kBlack);
        p.drawLine(2, 2, 2, 13);
        p.drawLine(2, 13, 14, 13);
        p.setPen(QPen(kBlue, 1));
        p.drawPolyline(QPolygon({{3, 12}, {5, 8}, {7, 6}, {10, 4}, {13, 3}}));
        p.fillRect(6, 6, 2, 2, kRed);
        p.fillRect(12, 2, 2, 2, kRed);
    };
    d["Figure"] = [](QPainter& p) {
        shape(p, QPolygon({{1, 1}, {14, 1}, {14, 4}, {10, 4}, {10, 14}, {5, 14}, {5, 4}, {1, 4}}),
              kGrey);
        p.fillRect(6, 11, 2, 2, kMaroon);
        p.fillRect(8, 11, 2, 2, kMaroon);
        p.fillRect(6, 8, 2, 2, kBlue);
    };
    d["Option"] = [](QPainter& p) {
        for (int y : {1, 6, 11}) {
            box(p, 1, y, 5, 5, kWhite);
            hline(p, 8, 14, y + 2, kNavy);
        }
        p.setPen(kGreen);
        for (int y : {1, 11}) {
            p.drawLine(2, y + 2, 3, y + 3);
            p.drawLine(3, y + 3, 5, y);
        }
    };
    d["Help"] = [](QPainter& p) {
        disk(p, 7, 7, 7, kNavy, kNavy);
        // Flat caps stop the strokes at their end points instead of extending them by half the pen
        // width.
        p.setPen(QPen(kYellow, 2, Qt::SolidLine, Qt::FlatCap));
        // Arc angles are in sixteenths of a degree: the arc starts at the left (180 degrees) and
        // the negative span sweeps 270 degrees clockwise, over the top and down the right to the
        // bottom, forming the question mark's hook.
        p.drawArc(QRect(5, 3, 5, 5), 180 * 16, -270 * 16);
        p.drawLine(8, 8, 8, 10);
        p.fillRect(7, 11, 2, 2, kYellow);
    };
    return d;
}

// Every case except None returns a painted image; None gives a null image, which panelPicture
// turns into a null pixmap.
QImage drawPanelPicture(PanelPicture picture) {
    switch (picture) {
    case PanelPicture::UpArrow:
        return picture16([](QPainter& p) {
            shape(p, QPolygon({{7, 1}, {13, 7}, {10, 7}, {10, 14}, {5, 14}, {5, 7}, {2, 7}}), kNavy,
                  kNavy);
            hline(p, 1, 14, 0, kBlack);
        });
    case PanelPicture::DownArrow:
        return picture16([](QPainter& p) {
            shape(p, QPolygon({{7, 14}, {13, 8}, {10, 8}, {10, 1}, {5, 1}, {5, 8}, {2, 8}}), kNavy,
                  kNavy);
            hline(p, 1, 14, 15, kBlack);
        });
    case PanelPicture::PeakCurve:
        return picture16([](QPainter& p) {
            p.setPen(kBlack);
            p.drawLine(1, 1, 1, 14);
            p.drawLine(1, 14, 15, 14);
            p.setPen(QPen(kBlue, 1));
            p.drawPolyline(QPolygon({{2, 13}, {4, 9}, {6, 6}, {8, 4}, {10, 3}, {12, 4}, {14, 6}}));
            box(p, 9, 2, 3, 3, kRed, kMaroon);
        });
    case PanelPicture::None:
        break;
    }
    // Reached for None and for any value outside the enumeration.
    return {};
}

// The program's icon: a beam section with its bars under a rising moment-curvature curve.
QPixmap drawIcon(int size) {
    QImage img(size, size, QImage::Format_ARGB32);
    // The icon starts transparent instead of from the mask colour, so it needs no pass that clears
    // pixels.
    img.fill(Qt::transparent);
    QPainter p(&img);
    // Antialiasing is on here, since the icon is not masked and smooth edges scale better.
    p.setRenderHint(QPainter::Antialiasing, true);
    // The drawing uses a 32-unit grid; at size 16 each unit is half a pixel, at 128 four pixels.
    p.scale(size / 32.0, size / 32.0);
    p.setPen(QPen(kBlack, 1.2));
    p.setBrush(QColor(176, 176, 168));
    p.drawRect(QRectF(7, 6, 14, 24));
    p.setBrush(kMaroon);
    p.setPen(Qt::NoPen);
    for (double x : {10.5, 14.0, 17.5})
        p.drawEllipse(QPointF(x, 26), 1.8, 1.8);
    p.setBrush(kBlue);
    p.drawEllipse(QPointF(14, 21), 1.6, 1.6);
    p.setPen(QPen(kRed, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath curve;
    curve.moveTo(2, 19);
    curve.cubicTo(8, 6, 18, 3, 30, 3);
    p.drawPath(curve);
    return QPixmap::fromImage(img);
}

} // namespace

QPixmap toolImage(const QString& key) {
    // Images, not pixmaps, outlive the application object safely.
    static const QHash<QString, QImage> images = [] {
        QHash<QString, QImage> out;
        const QHash<QString, Drawing> d = drawings();
        for (auto it = d.begin(); it != d.end(); ++it)
            out.insert(it.key(), picture16(it.value()));
        return out;
    }();
    const auto it = images.find(key);
    // Each call makes a new pixmap from the stored image; an unknown key gives a null pixmap.
    return it == images.end() ? QPixmap() : QPixmap::fromImage(*it);
}

QPixmap panelPicture(PanelPicture picture) {
    const QImage img = drawPanelPicture(picture);
    return img.isNull() ? QPixmap() : QPixmap::fromImage(img);
}

QIcon programIcon() {
    QIcon icon;
    // Each size is drawn at its own resolution, so the icon can use the closest one instead of
    // scaling a single picture.
    for (int size : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(drawIcon(size));
    return icon;
}

} // namespace kova::app::gui
