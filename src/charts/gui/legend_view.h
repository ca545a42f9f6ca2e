// The legend of a chart window on the screen: the grid view over the window's legend
// grid, as a passive list (no grid lines, no headers, no selection, a scroll bar only
// when the window is too short for its rows), whose mouse events belong to the chart
// window.
#pragma once

#include "platform/flexgrid.h"

#include <QImage>
#include <QList>

class QWidget;

namespace kova::charts::gui {

QWidget* makeLegendView(platform::FlexGrid& grid, QWidget* parent);
// Gives the legend a vertical scroll bar (it shows fewer rows than it has) or none;
// returns the width the bar takes, in pixels, for the legend to be widened by.
int setLegendScrolls(QWidget* legend, bool scrolls);
// The widgets whose mouse events are the legend's (the view and its inner panes).
QList<QWidget*> legendMouseTargets(QWidget* legend);
// The legend as shown, as a picture of its size.
QImage legendPicture(QWidget* legend);
// The grid is going away: the view goes (now, before the grid).
void detachLegendView(QWidget* legend);

} // namespace kova::charts::gui
