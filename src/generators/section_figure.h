// The section figure window (chart kind 1) as the generator dialogs use it: its two
// charts for the previews, and its window state for "Maximize figure". The window is
// loaded when it is reached; its state is the open child window's when the main window
// shows it, else the one it will be shown with.
#pragma once

#include "charts/chart_window.h"

#include <cstdint>

namespace kova::generators {

inline constexpr int kSectionFigureKind = 1;

// The section figure's window model, loaded when its slot is empty.
charts::ChartWindow& sectionFigure();
// util::kWindowNormal, kWindowMinimized or kWindowMaximized.
int16_t sectionFigureState();
// Normal or maximised at once (and kept as the state it is shown with next).
void setSectionFigureState(int16_t state);

} // namespace kova::generators
