// What the Options dialog needs of the open windows: the main window's active child
// (class, tag, focused control), the chart "MSChart1" or "MSChart2" of a chart window,
// whose axes it reads when it opens and sets on OK, and the legend of every open chart
// window. The program's port asks the main window's frame for the children and hands the
// chart parts to the chart windows' hooks; tests install a scripted port.
#pragma once

#include "frame/frame.h"

#include <QString>
#include <functional>

namespace kova::dialogs {

// One axis' value scale as a chart shows it (in the chart's own units).
struct AxisReading {
    bool autoScale = true;
    double maximum = 0;
    double minimum = 0;
    double majorDivision = 0;
};

inline constexpr int kAxisX = 0;
inline constexpr int kAxisY = 1;

// One chart of a chart window, as the dialog reads and sets it.
class OptionChart {
public:
    virtual ~OptionChart() = default;
    virtual bool uniformAxis() const = 0;
    virtual AxisReading axis(int axis) const = 0;
    virtual void setUniformAxis(bool on) = 0;
    // Font sizes in points: the axis title's, and that of every label of the axis.
    virtual void setTitleFontSize(int axis, double points) = 0;
    virtual void setLabelFontSize(int axis, double points) = 0;
    virtual void setAuto(int axis, bool on) = 0;
    virtual void setMaximum(int axis, double value) = 0;
    virtual void setMinimum(int axis, double value) = 0;
    virtual void setMajorDivision(int axis, double value) = 0;
};

class OptionWindows {
public:
    virtual ~OptionWindows() = default;
    // The main window's active child window; null when none is open.
    virtual app::ChildPtr activeChild() = 0;
    // Every open child window, in window order.
    virtual app::ChildList children() = 0;
    // The chart of a chart window named by `control` ("MSChart1", "MSChart2"); null when
    // the window has no such chart.
    virtual OptionChart* chart(const app::ChildWindow& window, const QString& control) = 0;
    // Shows or hides the legend of a chart window.
    virtual void setLegendVisible(const app::ChildWindow& window, bool visible) = 0;
};

// The chart windows' side of the program's port. Until the chart windows install them,
// no chart is found and legends are left alone.
struct ChartWindowHooks {
    std::function<OptionChart*(const app::ChildWindow& window, const QString& control)> chart;
    std::function<void(const app::ChildWindow& window, bool visible)> setLegendVisible;
};
void setChartWindowHooks(ChartWindowHooks hooks);

// The installed port: by default the main window's frame with the chart hooks.
OptionWindows& optionWindows();
// Installs a port (null restores the default).
void installOptionWindows(OptionWindows* port);

// The chart the dialog works on: the chart with the focus in the active child window,
// when that is a chart window. Null when no child is open, when an input sheet or result
// table is active, and when the focus in the chart window is not on one of its two
// charts. A child of any other class is the internal error 51.
OptionChart* optionTargetChart(OptionWindows& windows, const char* where);

} // namespace kova::dialogs
