// A part of a grid view painted alone, as a window moved off it or a closed message box
// exposes it, gives the pixels of a whole repaint: every text, picture, check box, flood
// bar and line drawn once, however the region cuts rows and merged blocks. Anti-aliased
// glyphs drawn twice over pixels not cleared come out darker (bold), so any second
// drawing shows as a pixel that differs.
#include "grid_fixture.h"

#include "platform/gui/grid_painter.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace kova;
using namespace kova::testing;
using namespace kova::platform;

namespace {

// Pixels that differ between two pictures of one size, inside `within` (all: empty).
int differing(const QImage& a, const QImage& b, const QRegion& within = QRegion()) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((within.isEmpty() || within.contains(QPoint(x, y))) &&
                a.pixel(x, y) != b.pixel(x, y))
                ++n;
    return n;
}

// Regions of a viewport that cut the row through `cut` (its middle) and the column through
// it: the part a window over the lower right leaves (two rectangles), the part a window
// over the middle leaves (four), one rectangle through the middle of the row and the
// column, and scattered small ones such as a dragged window's trail exposes.
std::vector<std::pair<const char*, QRegion>> regionsThrough(const QSize& size, const QPoint& cut) {
    const int w = size.width(), h = size.height(), x = cut.x(), y = cut.y();
    QRegion scattered;
    for (int i = 0; i < 9; ++i)
        scattered |= QRect((i * 97) % std::max(1, w - 40), (i * 53) % std::max(1, h - 12), 41, 13);
    return {
        {"a window over the lower right", QRegion(0, 0, w, y) | QRegion(0, y, x, h - y)},
        {"a window over the middle", QRegion(0, 0, w, h) - QRegion(x - 30, y - 5, 60, 23)},
        {"one rectangle through the row and the column", QRegion(x - 25, y - 4, 50, 50)},
        {"a trail of small rectangles", scattered},
    };
}

// Paints the viewport whole, then each region alone, over that picture and over a picture
// of another colour: both must give the whole picture's pixels (over the other colour,
// inside the region).
void expectPartsPaintAsTheWhole(QWidget* viewport, const QPoint& cut, const char* what) {
    ASSERT_NE(viewport, nullptr) << what;
    QImage whole(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    whole.fill(Qt::magenta);
    viewport->render(&whole);
    for (const auto& [name, region] : regionsThrough(viewport->size(), cut)) {
        SCOPED_TRACE(std::string(what) + ", " + name);
        QImage over = whole;
        viewport->render(&over, region.boundingRect().topLeft(), region);
        EXPECT_EQ(differing(over, whole), 0);
        QImage fresh(viewport->size(), QImage::Format_ARGB32_Premultiplied);
        fresh.fill(Qt::magenta);
        viewport->render(&fresh, region.boundingRect().topLeft(), region);
        EXPECT_EQ(differing(fresh, whole, region), 0);
    }
}

} // namespace

// The Solid sheet with merged header captions, check boxes, grey cells, a selection and the
// framed cursor cell: each of its four panes.
TEST(GridRepaint, ASheetRepaintedInPartsShowsWhatAWholeRepaintShows) {
    for (int mode : {0, 1}) {
        ShownGrid s;
        solidSheet(s.grid, mode);
        s.grid.setRows(40);
        sheets::fncFlexGridRenumber(s.grid, 255, false);
        fillSolidRows(s.grid, 30);
        s.show(900, 330);
        const int depth = s.grid.colIndex("Depth");
        s.grid.select(7, depth, 9, depth + 2);
        QApplication::processEvents();
        SCOPED_TRACE(mode == 0 ? "keys only" : "merged captions");
        expectPartsPaintAsTheWhole(s.at(7, depth), s.centre(7, depth), "cells");
        expectPartsPaintAsTheWhole(s.at(0, depth), s.centre(mode == 0 ? 2 : 0, depth),
                                   "header rows");
        expectPartsPaintAsTheWhole(s.at(7, 0), s.centre(7, 0), "row numbers");
        expectPartsPaintAsTheWhole(s.at(0, 0), s.centre(mode == 0 ? 2 : 0, 0), "corner");
    }
}

// A read-only table as the Log and the object tables show one: dates and long paths merged
// down over several rows (wrapped, cut), flood bars, a picture and bold rows.
TEST(GridRepaint, MergedBlocksFloodBarsAndPicturesRepaintedInPartsShowWhatAWholeRepaintShows) {
    ShownGrid s;
    FlexGrid& g = s.grid;
    g.setRows(3 + 12);
    g.setCols(6);
    g.setFixedRows(2);
    g.setFixedCols(1);
    const char* caption[] = {"No", "Date", "Input Name", "Strain Total / Watch", "Section", "Time"};
    for (int c = 0; c < 6; ++c) {
        g.setTextMatrix(0, c, caption[c]);
        g.setTextMatrix(1, c, caption[c]);
    }
    g.setRowHeight(1, 510);
    g.setMergeCells(MergeFree);
    g.setMergeRow(0, true);
    for (int c : {1, 2})
        g.setMergeCol(c, true);
    QImage pic(40, 28, QImage::Format_ARGB32);
    pic.fill(Qt::transparent);
    {
        QPainter p(&pic);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(150, 150, 150));
        p.drawEllipse(4, 2, 30, 24);
    }
    registerGridPicture("repaint section", pic);
    for (int i = 0; i < 13; ++i) {
        const int r = 2 + i;
        g.setTextMatrix(r, 0, QString::number(i + 1));
        g.setTextMatrix(r, 1, i < 7 ? "26/12/16" : "26/12/17");
        g.setTextMatrix(r, 2,
                        i < 4 ? "/home/user/Projekte_2026-12-16/Versuch 7/rc-beam.inp"
                              : "/home/user/Brücke-3/Kennlinie.sst");
        g.setTextMatrix(r, 3, QString::number((i - 3) * 0.21, 'E', 5));
        g.setCellFlood(r, 3, QColor(184, 184, 184), 100 * (i - 3) * 0.21);
        g.setTextMatrix(r, 4, "d Section");
        g.setCellPicture(r, 4, "repaint section");
        g.setTextMatrix(r, 5, QStringLiteral("10:%1:07").arg(10 + i));
        g.setCellBold(r, 5, i % 3 == 0);
        g.setRowHeight(r, 400);
    }
    g.setColWidth(2, 1500);
    g.setColWidth(3, 1300);
    g.select(6, 3, 6, 3);
    s.show(700, 330);
    expectPartsPaintAsTheWhole(s.at(4, 2), s.centre(4, 2), "cells");
    expectPartsPaintAsTheWhole(s.at(0, 2), s.centre(1, 2), "header rows");
    expectPartsPaintAsTheWhole(s.at(4, 0), s.centre(4, 0), "row numbers");
}
