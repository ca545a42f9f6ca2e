// How a chart is printed, asked of the user: at its size on the screen, stretched over
// the printable area, or stretched with its proportions kept. The drawing itself is the
// chart renderer's (src/charts/gui).
#pragma once

namespace kova::charts {

enum class PrintSizing { Cancel, ScreenSize, FillPage, FitPage };

// "Stretch to page ?" (Yes/No/Cancel, No the default); on Yes "Keep aspect ratio ?"
// (Yes/No/Cancel, Yes the default). Any other answer is the internal error 51.
PrintSizing askChartPrintSizing();

} // namespace kova::charts
