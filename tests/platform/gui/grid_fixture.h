// Grids shown in the grid view for the widget tests: a Solid input sheet laid out as the
// sheet window does it, and a read-only table with flood bars and a picture.
#pragma once

#include "model/records.h"
#include "platform/flexgrid.h"
#include "platform/grid_edit.h"
#include "platform/gui/grid_widget.h"
#include "sheets/flexgrid_toolkit.h"
#include "sheets/sheet_layout.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTest>
#include <memory>

namespace kova::testing {

using platform::FlexGrid;
using platform::GridWidget;

// The Solid sheet: header rows 255 / 510 / 510, header mode 0 (key row only) or 1 (rows
// 0 and 1 merged), the derived columns in grey, data rows numbered.
inline void solidSheet(FlexGrid& g, int headerMode) {
    sheets::layOutSheetGrid(g, model::KindSolid);
    g.edit().setEditable(platform::EditKeyboardMouse);
    sheets::fncFlexGridMergeSetup(g, 0);
    g.setMergeCells(headerMode);
    g.setRowHeight(0, 255);
    g.setRowHeight(1, 510);
    g.setRowHeight(2, 510);
    g.setRowHidden(0, headerMode == 0);
    g.setRowHidden(1, headerMode == 0);
    g.setRowHidden(2, headerMode == 1);
    for (const char* key : {"Area", "Flexural Strain"})
        g.setCellForeColor(0, g.colIndex(key), platform::kGrayTextColor);
    sheets::fncFlexGridRenumber(g, 255, false);
    g.select(3, 1, 3, 1);
}

inline void fillSolidRows(FlexGrid& g, int count) {
    for (int i = 0; i < count; ++i) {
        const int r = 3 + i;
        g.setText(r, "Use", "True");
        g.setText(r, "Output", i % 2 ? "False" : "True");
        g.setText(r, "Number", "1");
        g.setText(r, "Width", "300");
        g.setText(r, "Height", "50");
        g.setText(r, "Area", "15000");
        g.setText(r, "Depth", QString::number(25 + 50 * i));
        g.setText(r, "Left", "0");
        g.setText(r, "Unit Volume Weight", "2.35E-05");
        g.setText(r, "Type", "Design (JSCE)");
        g.setText(r, "Elastic Modulus", "25000");
        g.setText(r, "Flexural Strain", "0.002");
    }
}

// A shown grid view of a given size, ready for keys and clicks.
struct ShownGrid {
    FlexGrid grid;
    std::unique_ptr<GridWidget> view;
    void show(int width = 900, int height = 400) {
        view = std::make_unique<GridWidget>(grid);
        view->resize(width, height);
        view->show();
        view->activateWindow();
        view->setFocus();
        QApplication::processEvents();
    }
    QWidget* at(int row, int col) const { return view->cellViewport(row, col); }
    QPoint centre(int row, int col) const { return view->cellCenter(row, col); }
    void click(int row, int col, Qt::MouseButton b = Qt::LeftButton,
               Qt::KeyboardModifiers m = {}) {
        QTest::mouseClick(at(row, col), b, m, centre(row, col));
    }
};

// Writes the picture when the environment names a folder for screenshots.
inline void saveShot(QWidget* w, const QString& name) {
    const QString dir = qEnvironmentVariable("KOVA_GRID_SHOTS");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    w->grab().save(QDir(dir).filePath(name + ".png"));
}

} // namespace kova::testing
