#include "presentation/live_windows.h"

#include "charts/chart_registry.h"

namespace kova::presentation {

platform::ChartData* openMainChart(int chartKind) {
    charts::ChartWindow* window = charts::gChartForms.loaded(chartKind);
    return window ? &window->MSChart1 : nullptr;
}

} // namespace kova::presentation
