// The Options dialog's reach into the chart windows: the chart of a window by its focused
// control, its axes read as laid out and set, and the legends shown or hidden.
#include "charts/chart_options.h"
#include "charts/chart_helpers.h"
#include "charts/chart_registry.h"
#include "common/temp_settings.h"
#include "dialogs/option_windows.h"
#include "util/numtext.h"

#include <gtest/gtest.h>

using namespace kova;
using namespace kova::charts;

namespace {

class Window final : public app::ChildWindow {
public:
    Window(QString cls, QString tag) : cls_(std::move(cls)), tag_(std::move(tag)) {}
    QString className() const override { return cls_; }
    QString tag() const override { return tag_; }
    QString caption() const override { return {}; }
    QString focusedControl() const override { return {}; }
    int16_t windowState() const override { return 0; }
    void setWindowState(int16_t) override {}
    bool close() override { return true; }
    bool isOpen() const override { return true; }

private:
    QString cls_, tag_;
};

class ChartOptions : public kova::testing::TempSettings {
protected:
    void SetUp() override {
        TempSettings::SetUp();
        installChartOptionHooks();
    }
    void TearDown() override {
        gChartForms.unloadAll();
        dialogs::setChartWindowHooks({});
        TempSettings::TearDown();
    }
};

} // namespace

TEST_F(ChartOptions, TheDialogFindsOnlyTheChartsOfOpenChartWindows) {
    dialogs::OptionWindows& port = dialogs::optionWindows();
    const Window chart("frmChart", "14"), table("frmTable", "6"), closed("frmChart", "2");
    ChartWindow& w = gChartForms[14];
    EXPECT_EQ(port.chart(chart, "VSFlexGrid1"), nullptr);
    EXPECT_EQ(port.chart(table, "MSChart1"), nullptr);
    EXPECT_EQ(port.chart(closed, "MSChart1"), nullptr);
    EXPECT_FALSE(gChartForms.isOpen(2)); // asking does not load

    // The companion's X axis: data 0..-250 laid out -250..0 in steps of 50.
    platform::ChartData& data = w.MSChart2;
    data.setRowCount(2);
    data.setValue(1, 1, 0);
    data.setValue(2, 1, -250);
    dialogs::OptionChart* c = port.chart(chart, "MSChart2");
    ASSERT_NE(c, nullptr);
    dialogs::AxisReading x = c->axis(dialogs::kAxisX);
    EXPECT_TRUE(x.autoScale);
    EXPECT_EQ(x.minimum, -250);
    EXPECT_EQ(x.maximum, 0);
    EXPECT_EQ(x.majorDivision, 5);
    // A new maximum fixes the axis at the laid-out scale with that maximum.
    c->setMaximum(dialogs::kAxisX, 100);
    c->setMajorDivision(dialogs::kAxisX, 7);
    x = c->axis(dialogs::kAxisX);
    EXPECT_FALSE(x.autoScale);
    EXPECT_EQ(x.minimum, -250);
    EXPECT_EQ(x.maximum, 100);
    EXPECT_EQ(x.majorDivision, 7);
    c->setAuto(dialogs::kAxisX, true);
    EXPECT_EQ(c->axis(dialogs::kAxisX).maximum, 0);
    c->setUniformAxis(true);
    EXPECT_TRUE(data.uniformAxis());
    c->setTitleFontSize(dialogs::kAxisY, 14);
    c->setLabelFontSize(dialogs::kAxisY, 7);
    EXPECT_EQ(data.axisLook(platform::ChartAxis::Y).titleFontSize, 14);
    EXPECT_EQ(data.axisLook(platform::ChartAxis::Y).labelFontSize, 7);
    EXPECT_EQ(port.chart(chart, "MSChart1") != nullptr, true);

    port.setLegendVisible(chart, false);
    EXPECT_FALSE(w.legendShown);
    port.setLegendVisible(chart, true);
    EXPECT_TRUE(w.legendShown);
}

// The section figure's force chart follows the figure's depth axis. The dialog shows that
// scale with Auto off; OK with its numbers as shown keeps it following, a number changed
// fixes the axis there, and Auto gives it its own automatic scale.
TEST_F(ChartOptions, AFollowedAxisKeepsFollowingWhenTheDialogGivesItsNumbersBack) {
    dialogs::OptionWindows& port = dialogs::optionWindows();
    const Window window("frmChart", "1");
    ChartWindow& w = gChartForms[1];
    platform::ChartData figure; // depths 0..-1234.567, a width of 1000: Y widened
    figure.setColumnCount(2);
    figure.setRowCount(2);
    figure.setValue(1, 1, -500);
    figure.setValue(1, 2, -1234.567);
    figure.setValue(2, 1, 500);
    figure.setValue(2, 2, 0);
    figure.setUniformAxis(true);
    figure.setPlotAreaSize(301, 700);
    platform::ChartData& force = w.MSChart2;
    fncChartFixScale(figure, force, false, true);
    ASSERT_EQ(force.axisSource(platform::ChartAxis::Y), &figure);

    dialogs::OptionChart* c = port.chart(window, "MSChart2");
    ASSERT_NE(c, nullptr);
    const dialogs::AxisReading shown = c->axis(dialogs::kAxisY);
    EXPECT_FALSE(shown.autoScale);
    const auto asShown = [](double v) { return util::formatGeneral(v).toDouble(); };
    ASSERT_NE(asShown(shown.maximum), shown.maximum); // the text loses the last digits
    const auto giveBack = [&](double maximum, double minimum, double division) {
        c->setAuto(dialogs::kAxisY, false);
        c->setMaximum(dialogs::kAxisY, maximum);
        c->setMinimum(dialogs::kAxisY, minimum);
        c->setMajorDivision(dialogs::kAxisY, division);
    };
    giveBack(asShown(shown.maximum), asShown(shown.minimum), shown.majorDivision);
    EXPECT_EQ(force.axisSource(platform::ChartAxis::Y), &figure);
    figure.setPlotAreaSize(301, 900); // it goes on following
    EXPECT_EQ(force.axisScale(platform::ChartAxis::Y).maximum,
              figure.axisScale(platform::ChartAxis::Y).maximum);

    // A division changed: fixed at the scale shown now, in that many divisions.
    const platform::AxisScale now = figure.axisScale(platform::ChartAxis::Y);
    giveBack(asShown(now.maximum), asShown(now.minimum), now.majorDivision + 1);
    EXPECT_EQ(force.axisSource(platform::ChartAxis::Y), nullptr);
    platform::AxisScale fixed = force.axisScale(platform::ChartAxis::Y);
    EXPECT_FALSE(fixed.autoScale);
    EXPECT_EQ(fixed.maximum, now.maximum);
    EXPECT_EQ(fixed.minimum, now.minimum);
    EXPECT_EQ(fixed.majorDivision, now.majorDivision + 1);

    // Followed again; a maximum changed fixes it, and Auto lays it out from its own data.
    fncChartFixScale(figure, force, false, true);
    giveBack(5000, asShown(now.minimum), now.majorDivision);
    EXPECT_EQ(force.axisSource(platform::ChartAxis::Y), nullptr);
    EXPECT_EQ(force.axisScale(platform::ChartAxis::Y).maximum, 5000);
    fncChartFixScale(figure, force, false, true);
    c->setAuto(dialogs::kAxisY, true);
    EXPECT_EQ(force.axisSource(platform::ChartAxis::Y), nullptr);
    EXPECT_TRUE(force.axisScale(platform::ChartAxis::Y).autoScale);
}
