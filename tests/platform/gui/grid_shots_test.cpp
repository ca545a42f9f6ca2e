// Pictures of the grid view for the developer's eyes (written only when KOVA_GRID_SHOTS
// names a folder): the Solid sheet in both header modes, scrolled, and a read-only table
// with flood bars, merged data cells and a picture.
#include "grid_fixture.h"

#include "platform/gui/grid_painter.h"

#include <gtest/gtest.h>

using namespace kova;
using namespace kova::testing;
using namespace kova::platform;

// For each header mode, lays out and fills the Solid sheet, shows it, then saves a picture before
// and after scrolling; the only check is that the grid keeps the top row it was set to.
TEST(GridShots, SolidSheetInBothHeaderModes) {
    for (int mode : {0, 1}) {
        ShownGrid s;
        solidSheet(s.grid, mode);
        // Grown to 40 rows and renumbered again, so the rows added after the fixture's numbering
        // are numbered too and there is room to scroll.
        s.grid.setRows(40);
        sheets::fncFlexGridRenumber(s.grid, 255, false);
        fillSolidRows(s.grid, 6);
        s.show(1000, 320);
        s.grid.select(5, 7, 6, 9);
        saveShot(s.view.get(), QStringLiteral("solid-mode%1").arg(mode));
        s.grid.setLeftCol(4);
        s.grid.setTopRow(5);
        // Lets the view repaint at the new scroll position before the second picture is grabbed.
        QApplication::processEvents();
        saveShot(s.view.get(), QStringLiteral("solid-mode%1-scrolled").arg(mode));
        EXPECT_EQ(s.grid.topRow(), 5);
    }
}

TEST(GridShots, ReadOnlyTableWithFloodBarsAndAPicture) {
    ShownGrid s;
    FlexGrid& g = s.grid;
    g.setRows(9);
    g.setCols(6);
    g.setFixedRows(3);
    g.setFixedCols(1);
    // Row 0 repeats "Strain" over columns 1 to 3, and "No", "Section" and "Date" repeat down rows
    // 0 to 2: runs that free merging can join.
    const char* h0[] = {"No", "Strain", "Strain", "Strain", "Section", "Date"};
    const char* h1[] = {"No", "Total", "Total / Watch", "Total / Ultimate", "Section", "Date"};
    for (int c = 0; c < 6; ++c) {
        g.setTextMatrix(0, c, h0[c]);
        g.setTextMatrix(1, c, h1[c]);
        g.setTextMatrix(2, c, h1[c]);
        g.setColAlignment(c, GridAlign::General);
    }
    sheets::fncFlexGridMergeSetup(g, 0);
    g.setMergeCells(MergeFree);
    g.setRowHeight(1, 510);
    g.setRowHidden(2, true);
    // The ratios reach past the bar's ends: 1.4 gives a flood of 140 in column 2 and 70 in column
    // 3, and -0.3 gives -30 and -15.
    const double ratios[] = {0.25, 0.5, 1.0, 1.4, -0.3, 0.75};
    for (int i = 0; i < 6; ++i) {
        const int r = 3 + i;
        g.setTextMatrix(r, 1, QString::number(ratios[i] * 0.002, 'E', 5));
        g.setTextMatrix(r, 2, QString::number(ratios[i], 'E', 5));
        g.setCellFlood(r, 2, QColor(184, 184, 184), 100 * ratios[i]);
        g.setTextMatrix(r, 3, QString::number(ratios[i] / 2, 'E', 5));
        g.setCellFlood(r, 3, QColor(184, 184, 184), 50 * ratios[i]);
        g.setTextMatrix(r, 4, "  d Section  ");
        g.setCellPicture(r, 4, "d Section");
        g.setCellAlignment(r, 4, GridAlign::CenterTop);
        g.setTextMatrix(r, 5, i < 3 ? "2026/12/14" : "2026/12/15");
        g.setRowHeight(r, 400);
    }
    QImage pic(40, 28, QImage::Format_ARGB32);
    pic.fill(Qt::transparent);
    {
        QPainter p(&pic);
        p.setBrush(QColor(150, 150, 150));
        p.drawRect(8, 2, 24, 24);
        p.setBrush(QColor(60, 60, 60));
        p.drawEllipse(12, 18, 5, 5);
        p.drawEllipse(23, 18, 5, 5);
    }
    // The cells name this picture before it is registered; it is in place before show() first
    // paints them.
    registerGridPicture("d Section", pic);
    sheets::fncFlexGridRenumber(g, 400, false);
    for (int c = 1; c < 4; ++c)
        g.setColWidth(c, 1300);
    g.setColWidth(5, 1300);
    g.select(4, 1, 5, 3);
    s.show(760, 360);
    saveShot(s.view.get(), "table-flood-picture");
    // With no folder named, nothing is written, so the test passes on reaching its end.
    SUCCEED();
}
