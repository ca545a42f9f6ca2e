/*
 * Keeps one lazily created chart window per kind in the global gChartForms. operator[] loads a
 * window into an empty slot, loaded() only looks, and unload empties the slot before the window
 * runs its own unload. The constructor registers the solver's convergence writer and the Close All
 * action when the global is built.
 */
#include "charts/chart_registry.h"

#include "charts/convergence_output.h"
#include "frame/window_port.h"
#include "platform/internal_error.h"
#include "platform/window_index.h"
#include "solver/convergence_port.h"

#include <string>

namespace kova::charts {

ChartForms gChartForms;

namespace {

void checkSlot(int kind) {
    // Kinds outside the chart kinds are rejected before operator[] indexes the slots array.
    if (kind < 0 || kind >= kChartKindCount)
        platform::raiseInternalError("gChartForms: slot " + std::to_string(kind));
}

} // namespace

ChartForms::ChartForms() {
    solver::installConvergenceChartWriter(&writeConvergenceChart);
    app::setCoreWindowsCloser(app::CoreWindows::Charts, [] { gChartForms.unloadAll(); });
}

ChartWindow& ChartForms::operator[](int kind) {
    checkSlot(kind);
    std::unique_ptr<ChartWindow>& slot = slots_[static_cast<size_t>(kind)];
    if (!slot) {
        auto window = std::make_unique<ChartWindow>();
        platform::gIdx = static_cast<int16_t>(kind); // a window loaded through slot k is kind k
        window->load();
        // The slot is filled only after load returns, so loaded() does not find the window while
        // it is still loading.
        slot = std::move(window);
    }
    return *slot;
}

ChartWindow* ChartForms::loaded(int kind) const {
    if (kind < 0 || kind >= kChartSlots) return nullptr;
    return slots_[static_cast<size_t>(kind)].get();
}

void ChartForms::unload(int kind, int16_t windowState) {
    ChartWindow* w = loaded(kind);
    if (!w) return;
    // The slot is empty before anyone hears of the closing, so nothing reaches the
    // window that is going.
    std::unique_ptr<ChartWindow> going = std::move(slots_[static_cast<size_t>(kind)]);
    going->unload(windowState);
}

void ChartForms::unloadAll() {
    for (int k = 0; k < kChartSlots; ++k)
        if (ChartWindow* w = loaded(k)) unload(k, w->windowState);
}

platform::ChartData* laidOutMainChart(int kind) {
    ChartWindow& w = gChartForms[kind];
    // Reaching the slot loads the window if needed; a chart without columns yields null.
    return w.MSChart1.columnCount() > 0 ? &w.MSChart1 : nullptr;
}

} // namespace kova::charts
