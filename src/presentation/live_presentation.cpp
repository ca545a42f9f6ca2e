/*
 * Queues the solver's table, distribution and span reports as bits in pending_, each with its
 * state copied when reported, and lets frame_ run writePending to write them together; curve
 * charts skip the queue. showPending asks frame_ to write at once, and dropPending clears the bits
 * and the frame request.
 */
#include "presentation/live_presentation.h"

#include "presentation/curve_charts.h"
#include "presentation/distribution_charts.h"
#include "presentation/span_charts.h"
#include "presentation/table_writers.h"

namespace kova::presentation {

// Several reports before one write merge: the bit is ORed in, and each capture overwrites the
// earlier copy, so only the latest state of a part is written.
void LivePresentation::wait(Part part) {
    pending_ |= part;
    frame_.request();
}

void LivePresentation::showPreLoadingTables() {
    preLoading_.capture();
    wait(PreLoading);
}

void LivePresentation::showObjectTables() {
    objects_.capture();
    wait(Objects);
}

void LivePresentation::showDistributionCharts() {
    distributions_.capture();
    wait(Distributions);
}

void LivePresentation::showCurveCharts(bool watchCrossed, bool liveStart) {
    // Every step adds a row: written at once.
    fncSolverShowCurveCharts(watchCrossed, liveStart);
}

void LivePresentation::showSpanCharts() {
    segments_.capture();
    wait(Span);
}

// Depends only on the span charts' flags and open windows, not on any captured state.
bool LivePresentation::readsSpanSegments() {
    return spanChartsShown();
}

void LivePresentation::showPending() {
    frame_.showNow();
}

void LivePresentation::writePending() {
    // Read and cleared before writing, so each waiting part is written once per call.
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
    frame_.drop();
}

void installLivePresentation() {
    // A function-local static, so the pointer given to the solver stays valid for the program's
    // lifetime.
    static LivePresentation writers;
    solver::installPresentation(&writers);
}

} // namespace kova::presentation
