// Whole calculations through the headless runner (tests/tools/kova_run.cpp): input files
// built from the fixture texts, run as a batch with the short loading of
// fixtures/short-run.ini, and the solver text file checked against closed forms and hand
// calculations. Also the runs that stop before the solver.
#include "run_fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace kova;
using namespace kova::testing;

namespace {

// The loading curvatures of the short run (its settings file works them out).
const double kCurvatures[] = {0, 1e-6, 2e-6, 3e-6, 4e-6, 5e-6, 7.5e-6, 10e-6, 15e-6, 20e-6};

struct RunnerResult {
    int exitCode = -1;
    QStringList boxes;       // "ICON<TAB>PROMPT"
    QStringList logMessages; // oldest first
};

RunnerResult runRunner(const QString& input, const QStringList& options = {}) {
    QProcess p;
    p.start(QStringLiteral(KOVA_RUNNER_PATH),
            options + QStringList{input, fixturePath("short-run.ini")});
    RunnerResult r;
    if (!p.waitForFinished(120000)) return r;
    r.exitCode = p.exitCode();
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
        const QStringList f = line.split('\t');
        if (f.size() >= 3 && f[0] == "box") r.boxes << f[1] + "\t" + f[2];
        if (f.size() >= 2 && f[0] == "log") r.logMessages << f[1];
    }
    return r;
}

class EndToEnd : public ::testing::Test {
protected:
    QTemporaryDir dir;

    // Builds the fixture's input file (with member texts swapped), runs it and reads the
    // solver text file it wrote.
    std::optional<SolverText> run(const char* fixture, RunnerResult* result = nullptr) {
        QString error;
        const QString input = buildFixtureInput(dir.path(), fixture, fixture, {}, &error);
        EXPECT_FALSE(input.isEmpty()) << error.toStdString();
        const RunnerResult r = runRunner(input);
        if (result) *result = r;
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(
            r.logMessages,
            QStringList({"Solver start.", "Curvature reached maximum (22 Micro).", "Solver end."}));
        std::optional<SolverText> text = readSolverText(input + ".txt");
        EXPECT_TRUE(text.has_value());
        if (text) {
            EXPECT_EQ(text->rows.size(), std::size(kCurvatures));
            for (size_t n = 0; n < text->rows.size() && n < std::size(kCurvatures); ++n)
                EXPECT_NEAR(text->value(n, "Curvature Total") -
                                text->value(n, "Curvature PreLoading"),
                            kCurvatures[n], 1e-15);
        }
        return text;
    }
};

} // namespace

// A 300 x 600 "Elastic" rectangle in 20 layers: every step lies on M = E I phi, with the
// fibre inertia of 20 midpoint layers I = b h^3 / 12 (1 - 1/20^2); the neutral axis stays
// at mid-depth, the watched top and bottom layers (centres 15 and 585) strain by
// +-285 phi; the beam of span 6000 carries its self weight and two loads 2000 from the
// supports, and the mid-span deflection follows the elastic closed forms.
TEST_F(EndToEnd, ElasticRectangleMomentCurvatureLine) {
    RunnerResult result;
    const std::optional<SolverText> t = run("elastic-rect", &result);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(
        result.boxes,
        QStringList{"Question\tCurvature step for loading is Scheme.  Are you sure to start ?"});
    EXPECT_TRUE(
        t->bytes.startsWith(solverTextLeadingHeader() + "Solid Strain 0\tSolid Strain 19\t\r\n"));

    const double b = 300, h = 600, E = 30000, L = 6000, a = 2000;
    const double EI = E * b * h * h * h / 12 * (1 - 1.0 / (20 * 20)); // 1.61595E+14 N mm2
    const double w = 2.35e-5 * b * h;                                 // self weight, N/mm
    const double Md = w * L * L / 8;
    for (size_t n = 1; n < t->rows.size(); ++n) {
        SCOPED_TRACE(n);
        const double phi = t->value(n, "Curvature Total");
        const double M = t->value(n, "Moment Total");
        EXPECT_NEAR(M, EI * phi, 1e-9 * EI * phi);
        EXPECT_NEAR(t->value(n, "Neutral Axis Depth Calc"), h / 2, 1e-9 * h);
        EXPECT_NEAR(t->value(n, "Solid Strain 0"), 285 * phi, 1e-9 * 285 * phi);
        EXPECT_NEAR(t->value(n, "Solid Strain 19"), -285 * phi, 1e-9 * 285 * phi);
        // Dead load fully on at every step after the first; the rest is the two loads.
        EXPECT_NEAR(t->value(n, "Moment Dead"), Md, 1e-9 * Md);
        const double P = 2 * (M - Md) / a; // both loads together
        EXPECT_NEAR(t->value(n, "Load Live"), P, 1e-9 * P);
        // Mid-span deflection: 5 w L^4 / (384 EI) plus, for each load P/2 at a from its
        // support, (P/2) a (3 L^2 - 4 a^2) / (48 EI); the segment sums of 30 half-span
        // segments come within 0.1 %.
        const double deflection =
            5 * w * std::pow(L, 4) / (384 * EI) + P * a * (3 * L * L - 4 * a * a) / (48 * EI);
        EXPECT_NEAR(t->value(n, "Displacement Total"), deflection, 1e-3 * deflection);
    }
}

// Reinforced concrete: 300 x 600, three D19 (As = 859.5) at d = 540, linear concrete
// without tension (Ec = 30000), steel Es = 200000, fy = 345. The cracked section by hand:
// n = Es / Ec, b kd^2 / 2 = n As (d - kd) gives kd = 125.79; Icr = b kd^3 / 3 +
// n As (d - kd)^2; first yield at My = As fy (d - kd / 3) = 1.4769E+08 N mm. Until then
// M = Ec Icr phi; the 60 layers of 10 come within 0.1 % of the continuous section.
TEST_F(EndToEnd, ReinforcedConcreteFirstYieldMoment) {
    const std::optional<SolverText> t = run("rc-beam");
    ASSERT_TRUE(t.has_value());
    EXPECT_TRUE(t->bytes.startsWith(solverTextLeadingHeader() + "Bar Strain 0\t\r\n"));

    const double b = 300, d = 540, As = 3 * 286.5, Ec = 30000, Es = 200000, fy = 345;
    const double n = Es / Ec, ey = fy / Es;
    const double kd = (-n * As + std::sqrt(n * As * n * As + 2 * b * n * As * d)) / b;
    const double Icr = b * kd * kd * kd / 3 + n * As * (d - kd) * (d - kd);
    const double My = As * fy * (d - kd / 3);
    ASSERT_NEAR(kd, 125.789, 1e-3);
    ASSERT_NEAR(My, 1.47692e8, 1e3);

    // Without prestress the stages leave the section unstrained at the centroid of the
    // e section of "1: Before": the concrete less the bars' area (taken out of the two
    // layers whose common edge holds them) plus n As, about the top:
    // yg = (300 x 600 x 300 - As x 540 + n As x 540) / (300 x 600 - As + n As)
    //    = 56 630 070 / 184 870.5 = 306.3229. The first line (curvature 0) shows it.
    const double yg = (b * 600 * 300 + (n - 1) * As * d) / (b * 600 + (n - 1) * As);
    ASSERT_NEAR(yg, 306.3229, 1e-4);
    EXPECT_EQ(t->value(0, "Curvature Total"), 0);
    EXPECT_NEAR(t->value(0, "Neutral Axis Depth Calc"), yg, 1e-9 * yg);
    EXPECT_NEAR(t->value(0, "Neutral Axis Depth Zero"), yg, 1e-9 * yg);

    size_t lastElastic = 0;
    for (size_t i = 1; i < t->rows.size(); ++i) {
        if (t->value(i, "Bar Strain 0") >= ey) break;
        SCOPED_TRACE(i);
        lastElastic = i;
        const double phi = t->value(i, "Curvature Total");
        EXPECT_NEAR(t->value(i, "Moment Total"), Ec * Icr * phi, 1e-3 * Ec * Icr * phi);
        EXPECT_NEAR(t->value(i, "Neutral Axis Depth Calc"), kd, 1e-3 * kd);
        EXPECT_NEAR(t->value(i, "Bar Strain 0"), (d - kd) * phi, 1e-3 * (d - kd) * phi);
    }
    // Curvature 4 micro is the last step below the yield strain: phi_y = ey / (d - kd) =
    // 4.16 micro. On the straight branch the moment at the yield strain is M ey / es.
    ASSERT_EQ(lastElastic, 4u);
    const double yieldMoment = t->value(4, "Moment Total") * ey / t->value(4, "Bar Strain 0");
    EXPECT_NEAR(yieldMoment, My, 1e-3 * My);
    EXPECT_GT(t->value(5, "Bar Strain 0"), ey);
}

// A pre-tensioned rectangle 300 x 500 (50 layers, Ec = 30000) with a tendon Ap = 500 at
// dp = 445, Ep = 200000, stretched to 0.005: the release bends it upward by
// phi = -P e / (Ec I) with P = Ep Ap 0.005 on the transformed section (the concrete less
// the tendon's hole plus n Ap, the 50 layers' inertia b h^3 / 12 (1 - 1/50^2)), e = dp -
// yg. The camber at mid-span of the 8000 span is phi L^2 / 8; both stay through the run.
TEST_F(EndToEnd, PretensionedBeamCamber) {
    const std::optional<SolverText> t = run("pretensioned");
    ASSERT_TRUE(t.has_value());
    EXPECT_TRUE(t->bytes.startsWith(solverTextLeadingHeader() + "PreTendon Strain 0\t\r\n"));

    const double b = 300, h = 500, Ec = 30000, Ep = 200000, Ap = 500, dp = 445, L = 8000;
    const double n = Ep / Ec;
    const double A = b * h - Ap + n * Ap;
    const double yg = (b * h * h / 2 + (n - 1) * Ap * dp) / A;
    const double I = b * h * h * h / 12 * (1 - 1.0 / (50 * 50)) +
                     b * h * (h / 2 - yg) * (h / 2 - yg) + (n - 1) * Ap * (dp - yg) * (dp - yg);
    const double P = Ep * Ap * 0.005;
    const double phi = -P * (dp - yg) / (Ec * I); // -9.877E-07
    const double camber = phi * L * L / 8;        // -7.90 mm
    for (size_t i = 0; i < t->rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(t->value(i, "Curvature PreLoading"), phi, 1e-6 * std::fabs(phi));
        EXPECT_NEAR(t->value(i, "Displacement PreLoading"), camber, 1e-6 * std::fabs(camber));
    }
    EXPECT_LT(phi, 0);
    // Before any load the section carries the pre-loading curvature alone.
    EXPECT_NEAR(t->value(0, "Curvature Total"), phi, 1e-6 * std::fabs(phi));
}

// The runs that stop before the solver: each shows its box (or only the question),
// writes no log row and leaves the solver text file as it found it.
TEST_F(EndToEnd, EarlyStops) {
    const QString startQuestion =
        "Question\tCurvature step for loading is Scheme.  Are you sure to start ?";
    struct Case {
        const char* name;
        std::map<model::ObjectKind, QString> replaced;
        QStringList options;
        bool readOnlyFile;
        QStringList boxes; // "{txt}" stands for the solver text file's path
    };
    const Case cases[] = {
        {"no-beam",
         {{model::KindBeam,
           "Use | Total Span | Flexural Span | Shear Span | Half Span Fiber "
           "Number | Half Span Fiber Length\nFalse | 6000 | 2000 | 2000 | 30 | 100\n"}},
         {},
         false,
         {"Exclamation\tInsufficient Beam object."}},
        {"no-solids",
         {{model::KindSolid, "Use | Depth\n"}},
         {},
         false,
         {"Exclamation\tInsufficient Solid objects."}},
        {"cancel", {}, {"--start", "cancel"}, false, {startQuestion}},
        {"read-only",
         {},
         {},
         true,
         {startQuestion, "Question\t\"{txt}\" for Solver already exists. | Overwrite ?",
          "Information\t\"{txt}\" for Solver is read only."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const QString input =
            buildFixtureInput(dir.path(), "elastic-rect", c.name, c.replaced, &error);
        ASSERT_FALSE(input.isEmpty()) << error.toStdString();
        const QString txt = input + ".txt";
        if (c.readOnlyFile) {
            QFile f(txt);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("kept\r\n");
            f.close();
            QFile::setPermissions(txt, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                           QFileDevice::ReadOther);
        }
        const RunnerResult r = runRunner(input, c.options);
        EXPECT_EQ(r.exitCode, 0);
        QStringList boxes = c.boxes;
        boxes.replaceInStrings("{txt}", txt);
        EXPECT_EQ(r.boxes, boxes);
        EXPECT_TRUE(r.logMessages.isEmpty());
        QFile f(txt);
        if (c.readOnlyFile) {
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), "kept\r\n");
        } else {
            EXPECT_FALSE(f.exists());
        }
    }
}
