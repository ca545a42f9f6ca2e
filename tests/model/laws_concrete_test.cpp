// The concrete laws of Solids, evaluated through fncSSSolid. Expected stresses are worked
// out by hand from each law's formula (noted per row); compression is positive.
#include "model/laws.h"
#include "platform/scripted.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace kova::model;
using kova::platform::Icon;
using kova::platform::ScopedPorts;

namespace {

typSolid solid(const QString& type, double fc, double E = 28000, double ft = -0.0001,
               double rho = 0.01) {
    typSolid s;
    s.Type = type;
    s.UltimateStress = fc;
    s.ElasticModulus = E;
    s.FlexuralStrain = ft;
    s.VolumetricRatio = rho;
    s.UltimateStrain = 0.0035;
    return s;
}

struct Case {
    double fc;
    double strain;
    double stress;
};

void expectStress(const QString& type, const Case& c) {
    typSolid s = solid(type, c.fc);
    EXPECT_NEAR(fncSSSolid(c.strain, s), c.stress, 1e-9 * std::max(1.0, std::abs(c.stress)))
        << type.toStdString() << " fc " << c.fc << " strain " << c.strain;
}

class ConfinedLaw : public ::testing::Test {
protected:
    void SetUp() override { gSSConfined = {}; }
    void TearDown() override { gSSConfined = {}; }
};

} // namespace

TEST(ConcreteLaws, DesignJSCE) {
    // fc 30: k1 = 1 - 0.09 = 0.91, capped to 0.85; ecu = 125/30000 clamped to 0.0035.
    // fc 80: k1 = 0.76, ecu = 75/30000 = 0.0025. fc 70: k1 = 0.79, ecu = 85/30000 = 0.002833.
    const Case cases[] = {
        {30, 0.002, 25.5},   // 0.85 x 30
        {30, 0.001, 19.125}, // 25.5 x 0.5 x (2 - 0.5)
        {30, 0.0035, 25.5},  // plateau up to ecu
        {30, 0.00351, 0},    // beyond ecu
        {30, 0, 0},          //
        {30, -0.0001, -2.8}, // at ft: E x, the bound belongs to the tension branch
        {30, -0.00011, 0},   // below ft
        {80, 0.002, 60.8},   // 0.76 x 80, computed normally at exactly 80
        {80, 0.0025, 60.8},  //
        {80, 0.0026, 0},     //
        {80.5, 0.002, 0},    // above 80: 0 everywhere
        {80.5, -0.00005, 0}, // tension too
        {70, 0.0028, 55.3},  // 0.79 x 70
        {70, 0.0029, 0},     // just beyond ecu = 0.002833
    };
    for (const Case& c : cases)
        expectStress(kLawJSCE, c);

    typSolid noTension = solid(kLawJSCE, 30, 28000, 0);
    EXPECT_EQ(fncSSSolid(-1e-6, noTension), 0); // FlexuralStrain 0: every negative strain 0
}

TEST(ConcreteLaws, PlaneExponential) {
    // stress = (exp(-0.812 r) - exp(-1.218 r)) x 6.75 x fc, r = x / 0.002609; values of the
    // formula by calculator. At r = 1: 6.75 (e^-0.812 - e^-1.218) = 0.99999914.
    const Case cases[] = {
        {30, 0, 0},
        {30, 0.002609, 29.999974273103735}, // 0.99999914 fc, just below fc
        {30, 0.001, 21.377556614932054},    //
        {30, 0.01, 7.110093893907711},      // still positive far past the peak
        {30, -0.0001, -3.2762502520546226}, // tension branch of the same expression
        {30, -0.00011, 0},                  // below ft
    };
    for (const Case& c : cases)
        expectStress(kLawPlane, c);
}

TEST(ConcreteLaws, KentPark) {
    // fc 30, rho 0.01: e50h = 0.0075; e50u = 0.081 / 23.11 + 0.0015 = 0.0050050;
    // Z = 0.5 / (0.0075 + 0.0050050 - 0.0035) = 55.52486; e20 = 0.8 / Z + 0.0035 = 0.017908.
    const Case cases[] = {
        {30, 0.001, 22.5},               // 30 (1 - 0.25)
        {30, 0.002, 30},                 // peak
        {30, 0.0035, 30},                // end of the plateau
        {30, 0.005, 27.501381514139496}, // 30 (1 - Z x 0.0015)
        {30, 0.0179, 6.013262535739172}, // just before e20: 30 (1 - Z x 0.0144)
        {30, 0.018, 6},                  // beyond e20: 0.2 fc
        {30, 0.1, 6},                    // residual without an upper cut
        {30, -0.0001, -2.8},             // E x down to ft
        {30, -0.00011, 0},               //
    };
    for (const Case& c : cases)
        expectStress(kLawKentPark, c);
}

TEST(ConcreteLaws, ElasticOnSolidEndsAtUltimateStrainBothWays) {
    // eu = fc / E = 30 / 30000 = 0.001; its tension side ends at -eu, not at ft.
    const Case cases[] = {{30, 0.001, 30}, {30, -0.001, -30}, {30, -0.0011, 0}, {30, 0.0011, 0}};
    for (const Case& c : cases) {
        typSolid s = solid(kLawElastic, c.fc, 30000);
        EXPECT_NEAR(fncSSSolid(c.strain, s), c.stress, 1e-9) << c.strain;
        EXPECT_DOUBLE_EQ(s.UltimateStrain, 0.001);
    }
}

// With tie yield stress 300 N/mm2, fc 30, E 28000, rho 0.01 (kgf/cm2 inside, by 100/9.8):
// fcc = fck + 3.8 alpha rho sy, so at ecc the stress is back in N/mm2
// fc + 3.8 alpha rho 300 = 32.28 (rectangular, alpha 0.2) or 41.4 (circular, alpha 1);
// ecc = 0.002 + 0.033 beta rho (sy / fck = 10) = 0.00332 (beta 0.4) or 0.0053 (beta 1);
// at ecu the descending line reaches 0.8 fcc.
TEST_F(ConfinedLaw, RectangularCurve) {
    gSSConfined = {0.2, 0.4, 300 / 9.8 * 100};
    ScopedPorts ports;
    const Case cases[] = {
        {30, 0.00332, 32.28},            // peak fcc at ecc
        {30, 0.00524, 25.8288},          // (329.388 - 34285.714 x 0.00192) x 0.098
        {30, 0.00525, 0},                // beyond ecu = 0.0052414
        {30, 0.001, 18.346670212331407}, // Ek x (1 - (x/ecc)^(n-1) / n), n = 1.53197
        {30, -0.0001, -2.8},             // Ek x converted back: E x
        {30, -0.00011, 0},               // below ft
    };
    for (const Case& c : cases) {
        typSolid s = solid(kLawConfined, c.fc);
        EXPECT_NEAR(fncSSSolid(c.strain, s), c.stress, 1e-6) << c.strain;
    }
    EXPECT_TRUE(ports.messages.shown.empty()); // answers already given: nothing asked
    EXPECT_TRUE(ports.messages.asked.empty());
}

TEST_F(ConfinedLaw, QuestionsAskedOnceRetryOnWrongShapeAndZeroStress) {
    ScopedPorts ports;
    ports.messages.inputs = {QStringLiteral("x"), QStringLiteral("r"), QStringLiteral("0"),
                             QStringLiteral("300")};
    typSolid s = solid(kLawConfined, 30);
    EXPECT_NEAR(fncSSSolid(0.00332, s), 32.28, 1e-6);

    const QString ratio = QStringLiteral("Volumetric ratio = 4As/(s*D), given value is 0.01.");
    EXPECT_EQ(ports.messages.prompts(),
              QStringList({ratio, QStringLiteral("Press \"r\" or \"c\"."), ratio,
                           QStringLiteral("Rectangular section is selected.")}));
    for (const auto& m : ports.messages.shown) {
        EXPECT_EQ(m.icon, Icon::Information);
        EXPECT_TRUE(m.title.isEmpty()); // the application title
    }
    ASSERT_EQ(ports.messages.asked.size(), 4u);
    for (int i : {0, 1}) {
        EXPECT_EQ(ports.messages.asked[i].prompt,
                  QStringLiteral("Rectangular (r) or Circular (c) ?"));
        EXPECT_EQ(ports.messages.asked[i].title, QStringLiteral("Section Shape"));
        EXPECT_EQ(ports.messages.asked[i].defaultText, QStringLiteral("r"));
    }
    for (int i : {2, 3}) {
        EXPECT_EQ(ports.messages.asked[i].prompt,
                  QStringLiteral("Yield stress of confining tie ?"));
        EXPECT_EQ(ports.messages.asked[i].title, QStringLiteral("Yield stress"));
        EXPECT_EQ(ports.messages.asked[i].defaultText, QStringLiteral("30"));
    }

    // Another Confined Solid, later: the stored answers serve, nothing is asked.
    typSolid other = solid(kLawConfined, 30);
    other.Row = 4;
    EXPECT_NEAR(fncSSSolid(0.00332, other), 32.28, 1e-6);
    EXPECT_EQ(ports.messages.shown.size(), 4u);
    EXPECT_EQ(ports.messages.asked.size(), 4u);
}

// Only a finite positive tie yield stress is kept: a negative one, one that becomes
// infinite in kgf/cm2 (1e308 / 9.8 x 100) and one too small to remain positive after the
// conversion (4.9e-324 / 9.8 rounds to 0) are asked again, as 0 is. The answer 300 then
// gives the rectangular curve of the test above.
TEST_F(ConfinedLaw, OnlyAFinitePositiveYieldStressIsKept) {
    ScopedPorts ports;
    ports.messages.inputs = {QStringLiteral("r"),     QStringLiteral("-30"),
                             QStringLiteral("1e308"), QStringLiteral("4.9e-324"),
                             QStringLiteral("0"),     QStringLiteral("300")};
    typSolid s = solid(kLawConfined, 30);
    EXPECT_NEAR(fncSSSolid(0.00332, s), 32.28, 1e-6);
    EXPECT_EQ(ports.messages.asked.size(), 6u);
    EXPECT_EQ(gSSConfined.TieYieldStress, 300 / 9.8 * 100);
    EXPECT_TRUE(ports.messages.inputs.empty());
}

TEST_F(ConfinedLaw, ShapeAnswerMustBeExactlyOneLetter) {
    ScopedPorts ports;
    ports.messages.inputs = {QStringLiteral(" r"), QStringLiteral("C"), QStringLiteral("300")};
    typSolid s = solid(kLawConfined, 30);
    EXPECT_NEAR(fncSSSolid(0.0053, s), 41.4, 1e-6); // circular: alpha = beta = 1
    EXPECT_EQ(gSSConfined.Alpha, 1);
    EXPECT_EQ(gSSConfined.Beta, 1);
    EXPECT_TRUE(ports.messages.prompts().contains(QStringLiteral("Press \"r\" or \"c\".")));
    EXPECT_TRUE(ports.messages.prompts().contains(QStringLiteral("Circular section is selected.")));
}

TEST_F(ConfinedLaw, CancelEndsTheRunAndAsksAgainNextTime) {
    ScopedPorts ports; // no scripted input: every input box is cancelled
    typSolid s = solid(kLawConfined, 30);
    s.Row = 1;
    try {
        fncSSSolid(0.002, s);
        FAIL() << "no error";
    } catch (const CalculationCancelled& e) {
        EXPECT_EQ(e.object(), QStringLiteral("Solid 2"));
    }
    EXPECT_EQ(ports.messages.asked.size(), 1u); // one question, no endless loop
    EXPECT_EQ(gSSConfined.Alpha, 0);

    // Shape given, yield stress cancelled: cancelled again, the shape is kept.
    ports.messages.inputs = {QStringLiteral("r")};
    EXPECT_THROW(fncSSSolid(0.002, s), CalculationCancelled);
    EXPECT_EQ(gSSConfined.Alpha, 0.2);
    EXPECT_EQ(gSSConfined.TieYieldStress, 0);
}

TEST_F(ConfinedLaw, NonNumericYieldStressFailsAndOnlyThatIsAskedAgain) {
    ScopedPorts ports;
    ports.messages.inputs = {QStringLiteral("r"), QStringLiteral("abc")};
    typSolid s = solid(kLawConfined, 30);
    try {
        fncSSSolid(0.002, s);
        FAIL() << "no error";
    } catch (const CalculationCancelled&) {
        FAIL() << "a wrong answer is no cancel";
    } catch (const CalculationError& e) {
        EXPECT_TRUE(e.reason().contains(QStringLiteral("\"abc\""))) << e.what();
    }
    EXPECT_EQ(gSSConfined.Alpha, 0.2);
    EXPECT_EQ(gSSConfined.TieYieldStress, 0);

    ports.messages.inputs = {QStringLiteral("300")};
    const std::size_t shown = ports.messages.shown.size();
    EXPECT_NEAR(fncSSSolid(0.00332, s), 32.28, 1e-6);
    EXPECT_EQ(ports.messages.shown.size(), shown); // no shape question this time
    EXPECT_EQ(ports.messages.asked.back().title, QStringLiteral("Yield stress"));
}
