// What the solver tells the result presentation after each stage iteration and loading
// step. The presentation writers fill the object tables and the live charts; until they
// are installed, nothing is shown. Tests record the calls.
#pragma once

namespace kova::solver {

class PresentationPort {
public:
    virtual ~PresentationPort() = default;
    virtual void showPreLoadingTables() {}
    virtual void showObjectTables() {}
    virtual void showDistributionCharts() {}
    virtual void showCurveCharts(bool watchHit, bool liveLoadStart) {}
    virtual void showSpanCharts() {}
    // Whether showSpanCharts() will read every half-span segment's record: the loading
    // then writes them all at each step, not only mid-span and the loading point.
    virtual bool readsSpanSegments() { return false; }
};

PresentationPort& presentation();
void installPresentation(PresentationPort* port); // null: the silent default

inline void fncSolverShowPreLoadingTables() {
    presentation().showPreLoadingTables();
}
inline void fncSolverShowObjectTables() {
    presentation().showObjectTables();
}
inline void fncSolverShowDistributionCharts() {
    presentation().showDistributionCharts();
}
inline void fncSolverShowCurveCharts(bool watchHit, bool liveLoadStart) {
    presentation().showCurveCharts(watchHit, liveLoadStart);
}
inline void fncSolverShowSpanCharts() {
    presentation().showSpanCharts();
}

} // namespace kova::solver
