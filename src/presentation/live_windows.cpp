/*
 * Finds each kind's window in the chart or table registry through loaded and returns that window's
 * chart or grid, or null when none is loaded.
 */
#include "presentation/live_windows.h"

#include "charts/chart_registry.h"
#include "tables/table_window.h"

namespace kova::presentation {

platform::ChartData* openMainChart(int chartKind) {
    charts::ChartWindow* window = charts::gChartForms.loaded(chartKind);
    return window ? &window->MSChart1 : nullptr;
}

platform::FlexGrid* openTable(int tableKind) {
    tables::TableWindow* window = tables::gTableForms.loaded(tableKind);
    return window ? &window->grid() : nullptr;
}

} // namespace kova::presentation
