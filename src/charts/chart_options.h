// The chart windows' side of the Options dialog: the chart of a chart window read and
// set as the dialog's OptionChart (uniform axis, per axis Auto, Maximum, Minimum,
// division and font sizes), and the legends shown or hidden.
#pragma once

#include "dialogs/option_windows.h"
#include "platform/chartdata.h"

namespace kova::charts {

// One chart as the dialog sees it. Reading an automatic axis gives its laid-out scale;
// setting a limit or the division fixes the axis at the laid-out scale first. An axis
// that follows another chart's (the section figure's force chart) keeps following when
// the dialog gives back the numbers it showed.
class OptionChartData final : public dialogs::OptionChart {
public:
    explicit OptionChartData(platform::ChartData* chart = nullptr) : chart_(chart) {}
    void setChart(platform::ChartData* chart) { chart_ = chart; }

    bool uniformAxis() const override;
    dialogs::AxisReading axis(int axis) const override;
    void setUniformAxis(bool on) override;
    void setTitleFontSize(int axis, double points) override;
    void setLabelFontSize(int axis, double points) override;
    void setAuto(int axis, bool on) override;
    void setMaximum(int axis, double value) override;
    void setMinimum(int axis, double value) override;
    void setMajorDivision(int axis, double value) override;

private:
    platform::ChartData* chart_;
};

// The chart named `control` ("MSChart1", "MSChart2") of a chart window's open model;
// null for another window, control or a closed window.
platform::ChartData* chartOfWindow(const QString& className, const QString& tag,
                                   const QString& control);

// Installs the hooks through which the Options dialog reaches the chart windows.
void installChartOptionHooks();

} // namespace kova::charts
