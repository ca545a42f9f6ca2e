/*
 * Adapts a chart window's chart to the Options dialog's OptionChart interface, and installs the
 * hooks through which the dialog finds that chart and shows or hides a window's legend. Each
 * setter reads the axis' current scale or look from the ChartData, changes one field and writes
 * the whole record back, so the other fields keep their values. Setting a maximum, minimum or
 * division also turns Auto off. The exception is an axis that follows another chart when the
 * dialog hands back the number it displayed. Window lookups go from class and tag to an already
 * loaded chart window and never load one.
 */
#include "charts/chart_options.h"

#include "charts/chart_registry.h"
#include "util/numtext.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kova::charts {

using platform::AxisLook;
using platform::AxisScale;
using platform::ChartAxis;

namespace {

// Any axis number other than the dialog's Y constant maps to X.
ChartAxis axisOf(int axis) {
    return axis == dialogs::kAxisY ? ChartAxis::Y : ChartAxis::X;
}

// Whether the dialog gives back the number it showed for an axis that follows another
// chart's: it is written as the dialog writes numbers, so the link is kept when the user
// left the box as it was.
bool unchangedFollowed(const platform::ChartData& chart, ChartAxis axis, double shown,
                       double value) {
    // Comparing the formatted texts rather than the doubles lets a value rounded for display still
    // match the axis value it was shown from.
    return chart.axisSource(axis) && util::formatGeneral(shown) == util::formatGeneral(value);
}

// A size too large for a float is the largest float.
float fontPoints(double points) {
    // Clamping before the cast keeps an out-of-range double from being converted; 1e40 points
    // becomes the largest float, while smaller sizes pass unchanged.
    return static_cast<float>(std::min(points, double(std::numeric_limits<float>::max())));
}

} // namespace

bool OptionChartData::uniformAxis() const {
    return chart_->uniformAxis();
}

dialogs::AxisReading OptionChartData::axis(int axis) const {
    const AxisScale s = chart_->axisScale(axisOf(axis));
    // The integer division is widened to double because the reading holds every number as a
    // double.
    return {s.autoScale, s.maximum, s.minimum, static_cast<double>(s.majorDivision)};
}

void OptionChartData::setUniformAxis(bool on) {
    chart_->setUniformAxis(on);
}

void OptionChartData::setTitleFontSize(int axis, double points) {
    AxisLook look = chart_->axisLook(axisOf(axis));
    look.titleFontSize = fontPoints(points);
    chart_->setAxisLook(axisOf(axis), look);
}

void OptionChartData::setLabelFontSize(int axis, double points) {
    AxisLook look = chart_->axisLook(axisOf(axis));
    look.labelFontSize = fontPoints(points);
    chart_->setAxisLook(axisOf(axis), look);
}

void OptionChartData::setAuto(int axis, bool on) {
    AxisScale s = chart_->axisScale(axisOf(axis));
    s.autoScale = on;
    chart_->setAxisScale(axisOf(axis), s);
}

void OptionChartData::setMaximum(int axis, double value) {
    AxisScale s = chart_->axisScale(axisOf(axis));
    // An untouched box on a following axis leaves the whole scale as it was, Auto flag included.
    if (unchangedFollowed(*chart_, axisOf(axis), s.maximum, value)) return;
    s.autoScale = false;
    s.maximum = value;
    chart_->setAxisScale(axisOf(axis), s);
}

void OptionChartData::setMinimum(int axis, double value) {
    AxisScale s = chart_->axisScale(axisOf(axis));
    if (unchangedFollowed(*chart_, axisOf(axis), s.minimum, value)) return;
    s.autoScale = false;
    s.minimum = value;
    chart_->setAxisScale(axisOf(axis), s);
}

void OptionChartData::setMajorDivision(int axis, double value) {
    AxisScale s = chart_->axisScale(axisOf(axis));
    // The division is rounded before both the comparison and the store; lround takes halves away
    // from zero, so 4.5 gives 5 and 3.49 gives 3.
    if (unchangedFollowed(*chart_, axisOf(axis), s.majorDivision, std::lround(value))) return;
    s.autoScale = false;
    s.majorDivision = static_cast<int>(std::lround(value));
    chart_->setAxisScale(axisOf(axis), s);
}

platform::ChartData* chartOfWindow(const QString& className, const QString& tag,
                                   const QString& control) {
    // Only a window of the chart class whose tag parses as an integer is looked up, and loaded()
    // yields null for a closed window or a kind outside the slots.
    if (className != kChartClass) return nullptr;
    bool ok = false;
    const int kind = tag.toInt(&ok);
    ChartWindow* w = ok ? gChartForms.loaded(kind) : nullptr;
    if (!w) return nullptr;
    if (control == kMainChartName) return &w->MSChart1;
    if (control == kCompanionName) return &w->MSChart2;
    return nullptr;
}

void installChartOptionHooks() {
    dialogs::ChartWindowHooks hooks;
    hooks.chart = [](const app::ChildWindow& window, const QString& control) -> dialogs::OptionChart* {
        static OptionChartData adapter; // the dialog uses one chart at a time, while modal
        platform::ChartData* chart = chartOfWindow(window.className(), window.tag(), control);
        if (!chart) return nullptr;
        // Repointing the shared adapter means an OptionChart pointer handed out earlier now reads
        // and writes the chart found last.
        adapter.setChart(chart);
        return &adapter;
    };
    hooks.setLegendVisible = [](const app::ChildWindow& window, bool visible) {
        if (window.className() != kChartClass) return;
        bool ok = false;
        const int kind = window.tag().toInt(&ok);
        // The same class and tag checks as chartOfWindow apply, so a foreign or closed window is
        // ignored rather than loaded.
        if (ChartWindow* w = ok ? gChartForms.loaded(kind) : nullptr) w->setLegendShown(visible);
    };
    dialogs::setChartWindowHooks(std::move(hooks));
}

} // namespace kova::charts
