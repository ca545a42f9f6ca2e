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
    // The presentation may keep what it was told for the screen's next frame; the solver
    // calls this when the run pauses and when it ends, so that the windows hold the last
    // state reported from then on.
    virtual void showPending() {}
    // Called when a run starts: what an earlier run left for the screen is dropped (a run
    // that failed may not have shown it; its windows are closed by now).
    virtual void dropPending() {}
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
// What waits for the screen's next frame (the presentation's and the convergence
// chart's) is shown now: the run pauses or ends.
void fncSolverShowPending();
// What an earlier run left for the screen is forgotten: a run starts.
void fncSolverDropPending();

} // namespace kova::solver
