#include "presentation/live_presentation.h"

#include "platform/ports.h"
#include "presentation/curve_charts.h"
#include "presentation/distribution_charts.h"
#include "presentation/span_charts.h"
#include "presentation/table_writers.h"

namespace kova::presentation {

void LivePresentation::raiseFailure() {
    if (!failure_) return;
    std::exception_ptr failure;
    failure.swap(failure_);
    std::rethrow_exception(failure);
}

void LivePresentation::wait(Part part) {
    pending_ |= part;
    platform::ports().frames->beforeNextFrame(&frameClient_, [this] {
        try {
            showPending();
        } catch (...) {
            failure_ = std::current_exception();
        }
    });
    raiseFailure(); // without a screen the work was done just now
}

void LivePresentation::showPreLoadingTables() {
    raiseFailure();
    preLoading_.capture();
    wait(PreLoading);
}

void LivePresentation::showObjectTables() {
    raiseFailure();
    objects_.capture();
    wait(Objects);
}

void LivePresentation::showDistributionCharts() {
    raiseFailure();
    distributions_.capture();
    wait(Distributions);
}

void LivePresentation::showCurveCharts(bool watchCrossed, bool liveStart) {
    raiseFailure();
    fncSolverShowCurveCharts(watchCrossed, liveStart);
}

void LivePresentation::showSpanCharts() {
    raiseFailure();
    segments_.capture();
    wait(Span);
}

bool LivePresentation::readsSpanSegments() {
    return spanChartsShown();
}

void LivePresentation::showPending() {
    raiseFailure();
    const unsigned parts = pending_;
    pending_ = 0;
    // In the order of the solver's calls; each part writes cells of its own.
    if (parts & PreLoading) writePreLoadingTables(preLoading_);
    if (parts & Objects) writeObjectTables(objects_);
    if (parts & Distributions) writeDistributionCharts(distributions_);
    if (parts & Span) writeSpanCharts(segments_);
}

void LivePresentation::dropPending() {
    pending_ = 0;
    failure_ = nullptr;
}

void installLivePresentation() {
    static LivePresentation writers;
    solver::installPresentation(&writers);
}

} // namespace kova::presentation
