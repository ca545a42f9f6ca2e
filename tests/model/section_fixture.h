// A small section builder for the section-model tests: objects are put straight into the
// record arrays (as the readers would leave them), the settings point at an empty
// temporary folder, and the ports are scripted so that boxes and panels are recorded.
#pragma once

#include "model/records.h"
#include "platform/scripted.h"
#include "util/settings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kova::test {

class SectionModel : public ::testing::Test {
protected:
    QTemporaryDir dir;
    platform::ScopedPorts ports;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        util::setSettingsFolder(dir.path());
        model::resetModel();
        model::gBeamCount = 1;
    }
    void TearDown() override {
        util::setSettingsFolder(QString());
        model::resetModel();
    }

public:
    void setOption(const char* key, const char* value) {
        ASSERT_EQ(util::fncUtilIniWrite("Option", key, value), 1);
    }

    // A Solid of width b and height h centred at (depth, left); Area = b x h.
    model::typSolid& addSolid(double b, double h, double depth, double left, double E, double gamma,
                              int16_t number = 1) {
        model::typSolid s;
        s.Row = model::gSolidCount;
        s.Use = true;
        s.Number = number;
        s.Width = b;
        s.Height = h;
        s.Area = b * h;
        s.Depth = depth;
        s.Left = left;
        s.ElasticModulus = E;
        s.UnitVolumeWeight = gamma;
        return put(model::gSolid, model::gSolidCount, s);
    }

    model::typBar& addBar(std::vector<model::typBar>& kind, int32_t& count, double area,
                          double depth, double left, double E, double gamma, int16_t number = 1) {
        model::typBar b;
        b.Row = count;
        b.Use = true;
        b.Number = number;
        b.Area = area;
        b.Depth = depth;
        b.Left = left;
        b.ElasticModulus = E;
        b.UnitVolumeWeight = gamma;
        return put(kind, count, b);
    }
    model::typBar& addBar(double area, double depth, double left, double E, double gamma,
                          int16_t number = 1) {
        return addBar(model::gBar, model::gBarCount, area, depth, left, E, gamma, number);
    }
    model::typBar& addPreTendon(double area, double depth, double left, double E, double gamma) {
        return addBar(model::gPreTendon, model::gPreTendonCount, area, depth, left, E, gamma);
    }
    model::typBar& addPosTendon(double area, double depth, double left, double E, double gamma) {
        return addBar(model::gPosTendon, model::gPosTendonCount, area, depth, left, E, gamma);
    }

private:
    // Keeps each array at count + 2 elements, the last two zero, as the readers do.
    template <class T> T& put(std::vector<T>& v, int32_t& count, const T& rec) {
        v.resize(static_cast<size_t>(count) + 2);
        v[static_cast<size_t>(count)] = rec;
        ++count;
        v.resize(static_cast<size_t>(count) + 2);
        return v[static_cast<size_t>(count) - 1];
    }
};

} // namespace kova::test
