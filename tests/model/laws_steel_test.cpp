// The laws of bars, tendons and FRP bars, evaluated through the dispatch of each kind.
// Tension is positive. Expected stresses are worked out by hand from each law's formula.
#include "model/laws.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace kova::model;

namespace {

struct Steel {
    double E, fy, ey, fu, eu;
};

typBar bar(const QString& type, const Steel& m) {
    typBar b;
    b.Type = type;
    b.ElasticModulus = m.E;
    b.YieldStress = m.fy;
    b.YieldStrain = m.ey;
    b.UltimateStress = m.fu;
    b.UltimateStrain = m.eu;
    return b;
}

struct Case {
    double strain;
    double stress;
};

using Dispatch = double (*)(double, typBar&);

void expectCases(Dispatch f, const QString& type, const Steel& m, std::initializer_list<Case> cs) {
    for (const Case& c : cs) {
        typBar b = bar(type, m);
        EXPECT_NEAR(f(c.strain, b), c.stress, 1e-9 * std::max(1.0, std::abs(c.stress)))
            << type.toStdString() << " strain " << c.strain;
    }
}

} // namespace

TEST(SteelLaws, BarDesignJSCE) {
    // Elastic, perfectly plastic on fy 300 and ey 0.0015, up to eu 0.01 and down to -0.03.
    expectCases(&fncSSBar, kLawJSCE, {200000, 300, 0.0015, 0, 0.01},
                {{0.001, 200},    // E x
                 {0.0015, 300},   //
                 {0.01, 300},     // eu still on the plateau
                 {0.0101, 0},     // beyond eu
                 {-0.0015, -300}, //
                 {-0.0299, -300}, //
                 {-0.03, 0},      // the compression end itself gives 0
                 {-0.031, 0}});
}

TEST(SteelLaws, TendonDesignJSCE) {
    // fpu 1800, E 200000: ep = 0.84 x 1800 / 200000 = 0.00756;
    // s = 0.09 x 1800 / (0.015 - 0.00756) = 21774.19; 0.93 fpu = 1674.
    const Steel m{200000, 0, 0, 1800, 0.035};
    for (Dispatch f : {&fncSSPreTendon, &fncSSPosTendon}) {
        expectCases(f, kLawJSCE, m,
                    {{0.005, 1000},                // E x
                     {0.01, 1565.1290322580646},   // 1512 + s x 0.00244
                     {0.015, 1674},                // line end equals the plateau
                     {0.035, 1674},                // x = eu
                     {0.0351, 0},                  //
                     {-0.01, -1565.1290322580646}, // mirrored line
                     {-0.015, -1674},              //
                     {-0.02, -1674},               //
                     {-0.03, 0},                   // compression end gives 0
                     {-0.0301, 0}});
        // eu below 0.015: the line still runs to 0.015, nothing beyond it.
        expectCases(f, kLawJSCE, {200000, 0, 0, 1800, 0.01},
                    {{0.012, 1608.6774193548388}, // 1512 + s x 0.00444
                     {0.016, 0}});
    }
}

TEST(SteelLaws, BarSteelHardening) {
    // fy 400, fu 600, eu 0.1: t = 0.085, (30t + 1)^2 = 12.6025,
    // m = (1.5 x 12.6025 - 5.1 - 1) / (15 x 0.085^2) = 118.14302; H(t) = 1.5.
    // H(0.015) = 4.77215/2.9 - 0.015 x 58.14302/25.205 = 1.266138; H(0.035) = 1.415605.
    expectCases(&fncSSBar, kLawSteelBar, {200000, 400, 0.002, 600, 0.1},
                {{0.001, 200},                 // E x
                 {0.01, 400},                  // plateau
                 {0.015, 400},                 // end of the plateau
                 {0.05, 566.2418769516415},    // 400 H(0.035)
                 {0.1, 600},                   // 400 H(t) = fu
                 {0.1001, 0},                  //
                 {-0.01, -400},                // compression plateau
                 {-0.02, -445.94553934105613}, // -400 H(0.005) = -400 x 1.114864
                 {-0.03, -506.4550769597899},  // -400 H(0.015), the end belongs to the curve
                 {-0.0301, 0}});
    // eu below 0.015: the plateau runs to 0.015 and stops there.
    expectCases(&fncSSBar, kLawSteelBar, {200000, 400, 0.002, 600, 0.01},
                {{0.012, 400}, {0.0151, 0}});
}

TEST(SteelLaws, TendonSteelBilinear) {
    // (ey 0.0075, fy 1500) to (eu 0.035, fu 1800): slope 300 / 0.0275.
    for (Dispatch f : {&fncSSPreTendon, &fncSSPosTendon})
        expectCases(f, kLawSteelBar, {200000, 1500, 0.0075, 1800, 0.035},
                    {{0.005, 1000},                // E x
                     {0.02, 1636.3636363636363},   // 1500 + 300 x 0.0125 / 0.0275
                     {0.035, 1800},                // fu at eu
                     {0.036, 0},                   //
                     {-0.02, -1636.3636363636363}, // symmetric
                     {-0.035, 0},                  // -eu itself gives 0
                     {-0.036, 0}});
}

TEST(SteelLaws, ElasticAndFRPWriteUltimateStrainAtEveryEvaluation) {
    struct Row {
        QString type;
        Steel m;
        double strain, stress, eu;
    };
    // eu = fu / E: 400 / 200000 = 0.002; 1000 / 50000 = 0.02.
    const Row rows[] = {
        {kLawElastic, {200000, 0, 0, 400, 0.05}, 0.001, 200, 0.002},
        {kLawElastic, {200000, 0, 0, 400, 0.05}, -0.002, -400, 0.002},
        {kLawElastic, {200000, 0, 0, 400, 0.05}, 0.0021, 0, 0.002}, // out of range, still written
        {kLawFRPBar, {50000, 0, 0, 1000, 0.05}, 0.01, 500, 0.02},
        {kLawFRPBar, {50000, 0, 0, 1000, 0.05}, 0.02, 1000, 0.02},
        {kLawFRPBar, {50000, 0, 0, 1000, 0.05}, -0.001, 0, 0.02}, // no compression
        {kLawFRPBar, {50000, 0, 0, 1000, 0.05}, 0.021, 0, 0.02},
    };
    for (const Row& r : rows) {
        for (Dispatch f : {&fncSSBar, &fncSSPreTendon, &fncSSPosTendon}) {
            typBar b = bar(r.type, r.m);
            EXPECT_NEAR(f(r.strain, b), r.stress, 1e-9) << r.type.toStdString() << r.strain;
            EXPECT_DOUBLE_EQ(b.UltimateStrain, r.eu);
        }
    }
}
