// Test support of the chart producers: scripted ports, the settings in a temporary
// folder, an empty model with helpers that append records, a recording chart opener
// (what a producer showed, in order) and a frame with fake child windows that record
// the focus given to them.
#pragma once

#include "frame/frame.h"
#include "frame/openers.h"
#include "charts/chart_registry.h"
#include "charts/text_measure.h"
#include "common/temp_settings.h"
#include "model/laws.h"
#include "model/records.h"
#include "platform/chartdata.h"
#include "platform/scripted.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace kova::testing {

// A child window of the frame: class, tag and grid as given; focus and close recorded.
class ProducerChild final : public app::ChildWindow {
public:
    ProducerChild(QString cls, QString tag, QStringList* log, platform::FlexGrid* grid = nullptr)
        : cls_(std::move(cls)), tag_(std::move(tag)), log_(log), grid_(grid) {}
    QString className() const override { return cls_; }
    QString tag() const override { return tag_; }
    QString caption() const override { return cls_ + tag_; }
    QString focusedControl() const override { return {}; }
    int16_t windowState() const override { return 0; }
    void setWindowState(int16_t) override {}
    bool close() override {
        *log_ << QStringLiteral("close ") + cls_ + tag_;
        open_ = false;
        return true;
    }
    bool isOpen() const override { return open_; }
    void setFocus() override { *log_ << QStringLiteral("focus ") + cls_ + tag_; }
    platform::FlexGrid* grid() const override { return grid_; }

private:
    QString cls_, tag_;
    QStringList* log_;
    platform::FlexGrid* grid_;
    bool open_ = true;
};

class ProducerFrame final : public app::FramePort {
public:
    app::ChildList kids;
    app::ChildPtr active;
    app::ChildList children() override { return kids; }
    app::ChildPtr activeChild() override { return active; }
};

class ProducerTest : public TempSettings {
protected:
    platform::ScopedPorts ports;
    ProducerFrame frame;
    QStringList log; // "show <kind>", "focus <class><tag>", "close <class><tag>"

    void SetUp() override {
        TempSettings::SetUp();
        model::resetModel();
        model::gSSConfined = {};
        charts::setTextMeasure(
            [](const QString& t, charts::TextFont) { return 100.0 * static_cast<double>(t.size()); });
        app::installFrame(&frame);
        saved_ = app::openers();
        app::openers().chart = [this](int kind) -> platform::ChartData* {
            log << QStringLiteral("show ") + QString::number(kind);
            return &charts::gChartForms[kind].MSChart1;
        };
    }
    void TearDown() override {
        app::openers() = saved_;
        app::installFrame(nullptr);
        charts::gChartForms.unloadAll();
        model::resetModel();
        model::gSSConfined = {};
        charts::setTextMeasure({});
        TempSettings::TearDown();
    }

    // Appends a record to an array of the model and counts it.
    template <class Record> static Record& add(std::vector<Record>& records, int32_t& count) {
        records.resize(static_cast<size_t>(count) + 2);
        Record& r = records[static_cast<size_t>(count)];
        r.Row = count;
        r.Use = true;
        ++count;
        return r;
    }
    static model::typSolid& addSolid(double width, double height, double depth, double left,
                                     int16_t number) {
        model::typSolid& s = add(model::gSolid, model::gSolidCount);
        s.Width = width;
        s.Height = height;
        s.Area = width * height;
        s.Depth = depth;
        s.Left = left;
        s.Number = number;
        return s;
    }
    static model::typBar& addPoint(std::vector<model::typBar>& records, int32_t& count,
                                   double area, double depth, double left, int16_t number) {
        model::typBar& b = add(records, count);
        b.Area = area;
        b.Depth = depth;
        b.Left = left;
        b.Number = number;
        return b;
    }
    static model::typExternal& addExternal(double depth, double left, int16_t number,
                                           double axial, double moment) {
        model::typExternal& e = add(model::gExternal, model::gExternalCount);
        e.Depth = depth;
        e.Left = left;
        e.Number = number;
        e.AxialForce = axial;
        e.BendingMoment = moment;
        return e;
    }

    // The prompts of the boxes shown so far.
    QStringList prompts() const { return ports.messages.prompts(); }
    // The texts written to a status panel, in order.
    QStringList panelWrites(const QString& key) const {
        QStringList out;
        for (const auto& [k, text] : ports.status.writes)
            if (k == key) out << text;
        return out;
    }

private:
    app::Openers saved_;
};

// A stored point (X and Y of one row of a pair); nothing when either cell is empty.
struct Point {
    double x, y;
};
inline std::optional<Point> pointAt(const platform::ChartData& c, int row, int x) {
    const auto px = c.value(row, x);
    const auto py = c.value(row, x + 1);
    if (!px || !py) return std::nullopt;
    return Point{*px, *py};
}
// Both cells of a point empty.
inline bool emptyAt(const platform::ChartData& c, int row, int x) {
    return c.isEmpty(row, x) && c.isEmpty(row, x + 1);
}

} // namespace kova::testing
