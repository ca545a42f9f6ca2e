// The Solid table's ratio bars on the screen, from real ratios written by the live writer
// into the table's real layout: 150 % fills the whole cell, -50 % half of it from the
// right edge, in the table's flood colour.
#include "common/temp_settings.h"
#include "model/records.h"
#include "platform/gui/grid_widget.h"
#include "platform/gui/refresh_clock.h"
#include "platform/scripted.h"
#include "presentation/table_writers.h"
#include "solver/settings.h"
#include "tables/object_tables.h"
#include "tables/table_window.h"

#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

using namespace kova;

namespace {

// Each test gets scoped ports and temporary settings, and TearDown unloads the table windows and
// clears the model before the base's own teardown, so no Solid record or loaded table is left for
// the next test.
class FloodBars : public kova::testing::TempSettings {
protected:
    platform::ScopedPorts ports;
    void TearDown() override {
        tables::gTableForms.unloadAll();
        model::resetModel();
        TempSettings::TearDown();
    }
};

} // namespace

TEST_F(FloodBars, FullAboveOneHundredAndFromTheRightBelowZero) {
    model::resetModel();
    model::typSolid s;
    s.Row = 0;
    s.StrainTotal = 0.003;
    s.UltimateStrain = 0.002;  // 1.5: 150 %
    s.WatchStrain = "-0.006";  // -0.5: -50 %
    model::gSolid = {s, {}, {}};
    model::gSolidCount = 1;
    solver::SolverSettings = {};
    // The grid is taken from the Solid table window first, and the live writer then fills it from
    // the single Solid record.
    platform::FlexGrid& grid = tables::gTableForms[tables::kTableSolid].grid();
    presentation::fncSolverShowObjectTables();
    ASSERT_EQ(grid.text(3, "Strain Total / Ultimate"), "1.50000E+00");
    ASSERT_EQ(grid.text(3, "Strain Total / Watch"), "-5.00000E-01");

    platform::GridWidget view(grid);
    view.resize(1200, 300);
    view.show();
    // Events are processed and the refresh clock flushed before the grab, so that the picture
    // holds the painted ratios and not a repaint still waiting.
    QApplication::processEvents();
    platform::RefreshClock::instance().flush();
    const QImage image = view.grab().toImage();
    const QColor bar = tables::kFloodColor;
    // Samples two pixels below the cell's top at a fraction of its width: a cell from x = 500, 100
    // wide, at 0.3 gives x = 530.
    const auto colourAt = [&](const QRect& cell, double fraction) {
        const int x = cell.left() + static_cast<int>(fraction * cell.width());
        return QColor(image.pixel(x, cell.top() + 2));
    };

    const QRect full = view.cellRect(3, grid.colIndex("Strain Total / Ultimate"));
    ASSERT_FALSE(full.isEmpty());
    for (double f : {0.06, 0.3, 0.7, 0.94})
        EXPECT_EQ(colourAt(full, f), bar) << f;

    const QRect half = view.cellRect(3, grid.colIndex("Strain Total / Watch"));
    ASSERT_FALSE(half.isEmpty());
    // The middle, 0.5, is skipped because the bar's edge falls there: left of it there is no bar,
    // and right of it there is.
    for (double f : {0.06, 0.3, 0.45})
        EXPECT_NE(colourAt(half, f), bar) << f;
    for (double f : {0.55, 0.7, 0.94})
        EXPECT_EQ(colourAt(half, f), bar) << f;
}
