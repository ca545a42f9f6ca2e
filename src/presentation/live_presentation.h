// The solver's presentation port filled: what the solver reports after every stage
// iteration and loading step goes to the open object tables and live charts. Installed
// when the program starts; tests install it around a run.
#pragma once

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
};

// Makes the live writers the solver's presentation (for the program's lifetime).
void installLivePresentation();

} // namespace kova::presentation
