// The registry of chart windows, one slot per chart kind (18 slots, slot 17 unused). A
// closed window leaves its slot empty; reaching an empty slot (to show its window, to
// read or write its charts) loads a new window of the slot's kind. Producers that must
// not bring a closed window back ask `loaded()` instead, which never loads.
#pragma once

#include "charts/chart_window.h"

#include <array>
#include <memory>

namespace kova::charts {

class ChartForms {
public:
    // Installs the convergence chart writer as the solver's, so that scans reach the
    // "Convergence Func" window while it is loaded, and the closing of every loaded window
    // as Window > Close All's.
    ChartForms();
    // The window of the kind, loaded on reach (with gIdx set to the kind first). A slot
    // outside 0 to 16 is the internal error 51.
    ChartWindow& operator[](int kind);
    // The loaded window of the kind, or null; never loads.
    ChartWindow* loaded(int kind) const;
    bool isOpen(int kind) const { return loaded(kind) != nullptr; }
    // Closes the window of the kind, if loaded, with the window state it had.
    void unload(int kind, int16_t windowState);
    // Closes every loaded window (those without a widget, when their widgets are gone).
    void unloadAll();

private:
    std::array<std::unique_ptr<ChartWindow>, kChartSlots> slots_;
};

extern ChartForms gChartForms;

// The main chart of the kind's window, loaded on reach, when its layout has columns;
// null while it has none. What the run's window port hands to the writers of a window it
// has just shown.
platform::ChartData* laidOutMainChart(int kind);

} // namespace kova::charts
