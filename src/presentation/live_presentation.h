// The solver's presentation port filled: what the solver reports after every stage
// iteration and loading step goes to the open object tables and live charts. The curve
// charts take their row at once (every step adds one). The object tables, the
// distributions over the depth and the span charts only ever show the last state
// reported, so that state is kept and written once per screen frame (platform::FramePort:
// without a screen, at once), when the run pauses and when it ends: a long run costs the
// same per step whatever the windows hold. Installed when the program starts; tests
// install it around a run.
#pragma once

#include "platform/frame_deferred.h"
#include "presentation/live_state.h"
#include "solver/presentation.h"

namespace kova::presentation {

class LivePresentation final : public solver::PresentationPort {
public:
    void showPreLoadingTables() override;
    void showObjectTables() override;
    void showDistributionCharts() override;
    void showCurveCharts(bool watchCrossed, bool liveStart) override;
    void showSpanCharts() override;
    bool readsSpanSegments() override;
    void showPending() override;
    void dropPending() override;

private:
    enum Part : unsigned { PreLoading = 1, Objects = 2, Distributions = 4, Span = 8 };
    // Marks the part as waiting for the next frame.
    void wait(Part part);
    // Writes the parts waiting, from the states kept.
    void writePending();

    unsigned pending_ = 0;
    ObjectsState preLoading_, objects_, distributions_;
    SegmentsState segments_;
    platform::FrameDeferred frame_{[this] { writePending(); }};
};

// Makes the live writers the solver's presentation (for the program's lifetime).
void installLivePresentation();

} // namespace kova::presentation
