#include "presentation/live_presentation.h"

#include "presentation/curve_charts.h"
#include "presentation/distribution_charts.h"
#include "presentation/span_charts.h"
#include "presentation/table_writers.h"

namespace kova::presentation {

void LivePresentation::showPreLoadingTables() {
    fncSolverShowPreLoadingTables();
}

void LivePresentation::showObjectTables() {
    fncSolverShowObjectTables();
}

void LivePresentation::showDistributionCharts() {
    fncSolverShowDistributionCharts();
}

void LivePresentation::showCurveCharts(bool watchCrossed, bool liveStart) {
    fncSolverShowCurveCharts(watchCrossed, liveStart);
}

void LivePresentation::showSpanCharts() {
    fncSolverShowSpanCharts();
}

bool LivePresentation::readsSpanSegments() {
    return spanChartsShown();
}

void installLivePresentation() {
    static LivePresentation writers;
    solver::installPresentation(&writers);
}

} // namespace kova::presentation
