// The legend of a chart window on the screen: the grid view over the window's legend
// grid, as a passive list (no grid lines, no headers, no scroll bars, no selection),
// whose mouse events belong to the chart window.
#pragma once

#include "platform/flexgrid.h"

#include <QImage>
#include <QList>

class QWidget;

namespace kova::charts::gui {

QWidget* makeLegendView(platform::FlexGrid& grid, QWidget* parent);
// The widgets whose mouse events are the legend's (the view and its inner panes).
QList<QWidget*> legendMouseTargets(QWidget* legend);
// The legend as shown, as a picture of its size.
QImage legendPicture(QWidget* legend);
// The grid is going away: the view goes (now, before the grid).
void detachLegendView(QWidget* legend);

} // namespace kova::charts::gui
