// What the main window's Edit commands need of a child window, and where each piece comes
// from:
//  - class name, tag, caption and focused control: the frame's child (app::ChildWindow,
//    app/frame.h);
//  - the grid of an input sheet ("frmGrid") or a result table ("frmTable"):
//    ChildWindow::grid(), which a window provides by overriding ChildForm::grid();
//  - an input sheet's colours that depend on each row's Type, repainted after a command
//    changed its cells: the recolouring installed here by the input sheets,
//        sheets::setSheetRecolour([](platform::FlexGrid& g, int16_t kind) {
//            fncMainSetTypeCellColors(g, kind); });
//    (until one is installed nothing is repainted);
//  - a chart window's picture copy ("MSChart1", "MSChart2", the legend "VSFlexGrid1"):
//    app::openers().chartCopy(kind, control), installed by the chart windows.
#pragma once

#include "platform/flexgrid.h"

#include <cstdint>
#include <functional>

namespace kova::sheets {

using SheetRecolour = std::function<void(platform::FlexGrid& grid, int16_t kind)>;
void setSheetRecolour(SheetRecolour recolour);
// Repaints the Type colours of an input sheet's grid (nothing without a recolouring).
void recolourSheet(platform::FlexGrid& grid, int16_t kind);

} // namespace kova::sheets
