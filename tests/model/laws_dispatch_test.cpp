// Selection of the law by Type and kind, the once-per-read resolution, and the calculation
// errors that replace infinite or NaN stresses.
#include "model/laws.h"
#include "platform/scripted.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace kova::model;

namespace {

typSolid concrete(const QString& type) {
    typSolid s;
    s.Type = type;
    s.ElasticModulus = 28000;
    s.UltimateStress = 30;
    s.FlexuralStrain = -0.0001;
    s.VolumetricRatio = 0.01;
    return s;
}

typBar steel(const QString& type) {
    typBar b;
    b.Type = type;
    b.ElasticModulus = 200000;
    b.YieldStress = 300;
    b.YieldStrain = 0.0015;
    b.UltimateStress = 1800;
    b.UltimateStrain = 0.035;
    return b;
}

double stressOf(ObjectKind kind, const QString& type, double strain) {
    if (kind == KindSolid) {
        typSolid s = concrete(type);
        return fncSSSolid(strain, s);
    }
    typBar b = steel(type);
    if (kind == KindBar) return fncSSBar(strain, b);
    if (kind == KindPreTendon) return fncSSPreTendon(strain, b);
    return fncSSPosTendon(strain, b);
}

// A folder made current for the test, holding files named like the laws, so that a Type
// taken as a file path finds one. Each file holds (0, 0), (100, 0.01): 50 at strain 0.005.
class LawDispatch : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString previous = QDir::currentPath();

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QDir::setCurrent(dir.path());
        gSSConfined = {0.2, 0.4, 300 / 9.8 * 100}; // rectangular, tie yield stress 300
        for (const char* name :
             {"elastic", " Elastic", "Elastic ", "Steel Bar", "FRP Bar", "Plane (e-Function)",
              "Confined", "Confined (Kent & Park)", "Design (JSCE)"}) {
            QFile f(QString::fromLatin1(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("0\t0\n100\t0.01\n");
        }
        resetModel();
    }
    void TearDown() override {
        QDir::setCurrent(previous);
        gSSConfined = {};
        resetModel();
    }
};

} // namespace

TEST_F(LawDispatch, NamesAreExactAndPerKindElseAFilePath) {
    struct Row {
        ObjectKind kind;
        const char* type;
        double stress; // at strain 0.005
    };
    const Row rows[] = {
        // letter case or a blank: no law, the file of that name
        {KindSolid, "elastic", 50},
        {KindSolid, " Elastic", 50},
        {KindSolid, "Elastic ", 50},
        {KindBar, "elastic", 50},
        // names the kind does not accept: files
        {KindSolid, "Steel Bar", 50},
        {KindSolid, "FRP Bar", 50},
        {KindBar, "Plane (e-Function)", 50},
        {KindBar, "Confined", 50},
        {KindPreTendon, "Confined (Kent & Park)", 50},
        {KindPosTendon, "Plane (e-Function)", 50},
        // built-in laws, even though a file of the name exists
        {KindSolid, "Confined", 26.6352}, // 32.28 - 34285.714 x 0.00168 x 0.098
        {KindSolid, "Confined (Kent & Park)", 27.501381514139496}, // 30 (1 - 55.52486 x 0.0015)
        {KindSolid, "Design (JSCE)", 0},                           // beyond ecu 0.0035
        {KindSolid, "Elastic", 0},                                 // beyond eu = 30 / 28000
        {KindBar, "Design (JSCE)", 300},                           // bar: plateau fy
        {KindPreTendon, "Design (JSCE)", 1000},                    // tendon: E x below ep 0.00756
        {KindPosTendon, "Design (JSCE)", 1000},
        {KindBar, "Elastic", 1000},                       // eu = 1800 / 200000 = 0.009
        {KindBar, "Steel Bar", 300},                      // bar: plateau fy up to 0.015
        {KindPreTendon, "Steel Bar", 456.71641791044777}, // 300 + 1500 x 0.0035 / 0.0335
        {KindPosTendon, "Steel Bar", 456.71641791044777},
        {KindPosTendon, "FRP Bar", 1000}, // eu = 0.009
        {KindSolid, "", 0},
        {KindPosTendon, "", 0},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(stressOf(r.kind, QString::fromUtf8(r.type), 0.005), r.stress, 1e-9)
            << r.kind << " \"" << r.type << "\"";
}

TEST_F(LawDispatch, EmptyTypeGivesZeroAndLeavesTheRecordAlone) {
    typSolid s = concrete(QString());
    s.UltimateStrain = 0.0035;
    typBar b = steel(QString());
    for (double x : {-0.1, -0.001, 0.0, 0.001, 0.1}) {
        EXPECT_EQ(fncSSSolid(x, s), 0);
        EXPECT_EQ(fncSSBar(x, b), 0);
        EXPECT_EQ(fncSSPreTendon(x, b), 0);
    }
    EXPECT_EQ(s.UltimateStrain, 0.0035);
    EXPECT_EQ(b.UltimateStrain, 0.035);
    EXPECT_FALSE(s.FileLoaded);
    EXPECT_FALSE(b.FileLoaded);
}

// The record cannot tell a Bar from a tendon, nor notice by itself that Type changed: the
// law must follow the kind asked for and the Type as it is now.
TEST_F(LawDispatch, LawFollowsTheKindAndTypeOfEachCall) {
    typBar b = steel(kLawJSCE);
    EXPECT_NEAR(fncSSBar(0.01, b), 300, 1e-9);                      // bar plateau
    EXPECT_NEAR(fncSSPreTendon(0.01, b), 1565.1290322580646, 1e-9); // tendon line
    EXPECT_NEAR(fncSSBar(0.01, b), 300, 1e-9);

    b.Type = kLawFRPBar;               // changed after the law was resolved
    EXPECT_EQ(fncSSBar(-0.001, b), 0); // FRP: no compression
    b.Type = kLawElastic;
    EXPECT_NEAR(fncSSBar(-0.001, b), -200, 1e-9);
    b.Type.append(QLatin1Char(' ')); // changed in place: now the file "Elastic "
    EXPECT_NEAR(fncSSBar(0.005, b), 50, 1e-9);

    typSolid s = concrete(kLawJSCE);
    fncSSSolid(0.002, s);
    typSolid copy = s; // a copy keeps its law; then its Type is changed
    copy.Type = kLawKentPark;
    EXPECT_NEAR(fncSSSolid(0.002, s), 25.5, 1e-9);  // 0.85 x 30
    EXPECT_NEAR(fncSSSolid(0.002, copy), 30, 1e-9); // Kent & Park peak
}

TEST_F(LawDispatch, ModelLawsResolvedOnceAfterARead) {
    gSolidCount = 2;
    gSolid.assign(4, typSolid{});
    gSolid[0] = concrete(kLawJSCE);
    gSolid[1] = concrete(QStringLiteral("Confined (Kent & Park)"));
    gBarCount = 1;
    gBar.assign(3, typBar{});
    gBar[0] = steel(kLawJSCE);
    gPreTendonCount = 1;
    gPreTendon.assign(3, typBar{});
    gPreTendon[0] = steel(kLawJSCE);
    gPosTendonCount = 1;
    gPosTendon.assign(3, typBar{});
    gPosTendon[0] = steel(kLawSteelBar);

    resolveModelLaws();
    for (int i = 0; i < gSolidCount; ++i)
        EXPECT_NE(gSolid[i].Law, nullptr);
    EXPECT_NE(gBar[0].Law, nullptr);
    EXPECT_NE(gBar[0].Law, gPreTendon[0].Law); // the bar and tendon design curves differ
    EXPECT_EQ(gSolid[2].Law, nullptr);         // the spare slots are no objects

    EXPECT_NEAR(fncSSSolid(0.002, gSolid[0]), 25.5, 1e-9);
    EXPECT_NEAR(fncSSSolid(0.002, gSolid[1]), 30, 1e-9);
    EXPECT_NEAR(fncSSBar(0.01, gBar[0]), 300, 1e-9);
    EXPECT_NEAR(fncSSPreTendon(0.01, gPreTendon[0]), 1565.1290322580646, 1e-9);
    EXPECT_NEAR(fncSSPosTendon(0.005, gPosTendon[0]), 456.71641791044777, 1e-9);
}

// Arithmetic failures give one calculation error naming the object, never a stress.
TEST_F(LawDispatch, ArithmeticFailuresNameTheObjectAndReason) {
    struct Row {
        ObjectKind kind;
        QString type;
        void (*setup)(typSolid&, typBar&);
        double strain;
        const char* object;
        const char* reason;
    };
    const Row rows[] = {
        {KindBar, kLawElastic, [](typSolid&, typBar& b) { b.ElasticModulus = 0; }, 0.001, "Bar 3",
         "Elastic Modulus is 0."},
        {KindSolid, kLawElastic, [](typSolid& s, typBar&) { s.ElasticModulus = 0; }, 1, "Solid 3",
         "Elastic Modulus is 0."}, // out of range too: eu is computed first
        {KindPreTendon, kLawFRPBar, [](typSolid&, typBar& b) { b.ElasticModulus = 0; }, -0.001,
         "PreTendon 3", "Elastic Modulus is 0."},
        {KindBar, kLawSteelBar, [](typSolid&, typBar& b) { b.YieldStress = 0; }, 0.001, "Bar 3",
         "Yield Stress is 0."}, // elastic range too: m is computed first
        {KindBar, kLawSteelBar, [](typSolid&, typBar& b) { b.UltimateStrain = 0.015; }, 0.001,
         "Bar 3", "Ultimate Strain is 0.015."},
        {KindSolid, kLawKentPark, [](typSolid& s, typBar&) { s.UltimateStress = 6.89; }, -0.00001,
         "Solid 3", "Ultimate Stress is 6.89."}, // tension strain too
        {KindSolid, kLawConfined, [](typSolid& s, typBar&) { s.VolumetricRatio = 0; }, 0.001,
         "Solid 3", "Volumetric Ratio is 0."},
        {KindSolid, kLawConfined, [](typSolid& s, typBar&) { s.UltimateStress = 0; }, -0.00001,
         "Solid 3", "Ultimate Stress is 0."},
        {KindPosTendon, kLawJSCE, [](typSolid&, typBar& b) { b.ElasticModulus = 0; }, 0.001,
         "PosTendon 3", "Elastic Modulus is 0."},
        {KindPreTendon, kLawSteelBar,
         [](typSolid&, typBar& b) { b.YieldStrain = b.UltimateStrain = -0.001; }, -0.001,
         "PreTendon 3", "Ultimate Strain equals Yield Strain."},
        // E x overflows to -infinity on the tension branch
        {KindSolid, kLawJSCE,
         [](typSolid& s, typBar&) {
             s.ElasticModulus = 1e308;
             s.FlexuralStrain = -10;
         },
         -5, "Solid 3", "overflow"},
    };
    for (const Row& r : rows) {
        typSolid s = concrete(r.type);
        typBar b = steel(r.type);
        s.Row = b.Row = 2;
        r.setup(s, b);
        const double euBefore = b.UltimateStrain;
        try {
            const double got = r.kind == KindSolid       ? fncSSSolid(r.strain, s)
                               : r.kind == KindBar       ? fncSSBar(r.strain, b)
                               : r.kind == KindPreTendon ? fncSSPreTendon(r.strain, b)
                                                         : fncSSPosTendon(r.strain, b);
            ADD_FAILURE() << r.object << " " << r.reason << ": no error, stress " << got;
        } catch (const CalculationError& e) {
            EXPECT_EQ(e.object(), QString::fromLatin1(r.object));
            EXPECT_TRUE(e.reason().contains(QString::fromLatin1(r.reason)))
                << r.object << ": " << e.reason().toStdString();
        }
        EXPECT_EQ(b.UltimateStrain, euBefore); // a failed law writes nothing
    }
}

TEST_F(LawDispatch, FailuresOnlyWhereTheLawDivides) {
    // Tendon design curve with E 0: steps 1 and 2 need no ep, the rest fail.
    typBar t = steel(kLawJSCE);
    t.ElasticModulus = 0;
    EXPECT_NEAR(fncSSPreTendon(-0.02, t), -1674, 1e-9); // -0.93 x 1800
    EXPECT_EQ(fncSSPreTendon(-0.03, t), 0);
    EXPECT_THROW(fncSSPreTendon(0.001, t), CalculationError);
    // Tendon bilinear curve with eu = ey: the slope is never needed at positive ends.
    typBar u = steel(kLawSteelBar);
    u.UltimateStrain = u.YieldStrain;
    EXPECT_NEAR(fncSSPosTendon(0.0015, u), 300, 1e-9); // E x at ey
    EXPECT_EQ(fncSSPosTendon(0.002, u), 0);
    // Bar design curve divides by nothing: E 0 gives 0 in the elastic range.
    typBar d = steel(kLawJSCE);
    d.ElasticModulus = 0;
    EXPECT_EQ(fncSSBar(0.001, d), 0);
}
