// Printing a chart: its picture to the clipboard first, the sizing questions, then one
// page with the chart at the top left of the printable area, drawn by the chart
// renderer through Qt Print Support.
#pragma once

#include <QRectF>
#include <optional>

class QPrinter;

namespace kova::charts::gui {

class ChartView;

// Prints the chart the view shows on the printer. Returns the rectangle drawn, in the
// printer's device pixels from the printable area's corner; nothing when the user
// cancelled or the page could not be printed (a box says why: a chart without width or
// height, an unwritable output file, a printer that fails).
std::optional<QRectF> fncChartPrint(ChartView& chart, QPrinter& printer);

} // namespace kova::charts::gui
