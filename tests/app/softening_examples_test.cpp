// The two examples with every Solid on the softening "Plane (e-Function)" law, run headless
// in the test's own process at the step boxes "Scheme" (the default settings), "0.05" and
// "0.01" (to 201 micro): past their peak moment the section's balance C - T is nearly flat
// over a wide range of depths, where a Newton step overshoots. No step fails, and every
// run ends at its maximum curvature. The rows past the peak are checked against a fibre
// sum and a search for the balance of this test's own: every such row is a balance of the
// section at its curvature and reports the section's compression and moment there; where
// the Newton iteration alone cannot finish a step, the row is the balance nearest to the
// previous row's depth; and the rc section's balances match the figures of a separate
// fibre model of it (the same laws, layers and bar areas), rounded as they were given.
#include "app/run_sequence.h"
#include "common/softening_examples.h"
#include "frame/document.h"
#include "model/laws.h"
#include "platform/job.h"
#include "platform/scripted.h"
#include "run_fixture.h"
#include "solver/log.h"
#include "solver/scripted_mainwindow.h"

#include <QTemporaryDir>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>

using namespace kova;
using namespace kova::model;
using namespace kova::testing;

namespace {

// A copy of the section as the run left it (the Solids' areas lowered around the bars, the
// strains the prestressing stages committed) and its forces at a neutral-axis depth x and a
// loading curvature phi, summed here fibre by fibre through the material laws.
class FibreSection {
public:
    FibreSection()
        : solids_(gSolid.begin(), gSolid.begin() + gSolidCount),
          bars_(gBar.begin(), gBar.begin() + gBarCount),
          preTendons_(gPreTendon.begin(), gPreTendon.begin() + gPreTendonCount),
          posTendons_(gPosTendon.begin(), gPosTendon.begin() + gPosTendonCount),
          top_(gBeam[0].Top), bottom_(gBeam[0].Bottom) {}

    struct Forces {
        double C = 0, T = 0; // compression and tension magnitudes
        double R = 0;        // C - T
        double M = 0;        // moment about x, positive compressing the top
    };

    Forces at(double x, double phi) {
        Forces f;
        // Solids: compression positive; a fibre above x is shortened by (x - d) phi.
        for (typSolid& s : solids_) {
            const double F =
                fncSSSolid(s.IntroductionStrain - (s.Depth - x) * phi, s) * s.Area * s.Number;
            (F > 0 ? f.C : f.T) += std::abs(F);
            f.R += F;
            f.M += (x - s.Depth) * F;
        }
        // Bars and tendons: tension positive, lengthened below x.
        auto steel = [&](std::vector<typBar>& records, auto law) {
            for (typBar& b : records) {
                const double F =
                    law(b.IntroductionStrain + (b.Depth - x) * phi, b) * b.Area * b.Number;
                (F < 0 ? f.C : f.T) += std::abs(F);
                f.R -= F;
                f.M += (b.Depth - x) * F;
            }
        };
        steel(bars_, fncSSBar);
        steel(preTendons_, fncSSPreTendon);
        steel(posTendons_, fncSSPosTendon);
        return f;
    }

    // The balance nearest to `from` within the section's depth: the depths from - k h and
    // from + k h are visited in turn, each change of sign of C - T between neighbours is
    // halved down to the last bit, and kept where C - T is then a root (within 1e-9 of
    // Min(C, T)) with a compression above `least`; across a jump of a law it stays large.
    std::optional<double> nearestBalance(double from, double phi, double h, double least) {
        double prev[2] = {from, from}, Rprev[2];
        Rprev[0] = Rprev[1] = at(from, phi).R;
        for (int k = 1;; ++k) {
            std::optional<double> best;
            bool inside = false;
            for (int side = 0; side < 2; ++side) {
                const double x = from + (side == 0 ? -k : k) * h;
                if (x < top_ || x > bottom_) continue;
                inside = true;
                const double R = at(x, phi).R;
                if ((R < 0) != (Rprev[side] < 0)) {
                    const std::optional<double> root = halve(prev[side], x, phi, least);
                    if (root && (!best || std::abs(*root - from) < std::abs(*best - from)))
                        best = root;
                }
                prev[side] = x;
                Rprev[side] = R;
            }
            if (best) return best;
            if (!inside) return std::nullopt;
        }
    }

private:
    std::optional<double> halve(double a, double b, double phi, double least) {
        const bool negativeAtA = at(a, phi).R < 0;
        for (;;) {
            const double m = a + (b - a) / 2;
            if (m == a || m == b) break;
            ((at(m, phi).R < 0) == negativeAtA ? a : b) = m;
        }
        const Forces f = at(a, phi);
        if (f.C <= least || std::abs(f.R) > 1e-9 * std::min(f.C, f.T)) return std::nullopt;
        return a;
    }

    std::vector<typSolid> solids_;
    std::vector<typBar> bars_, preTendons_, posTendons_;
    double top_, bottom_;
};

// The loading curvature of every step: the step box's micro step added to the last, or
// with "Scheme" the default ranges' steps (0.05 micro up to 25, 0.2 up to 100, then 2).
std::vector<double> loadingCurvatures(const QString& step, size_t count) {
    std::vector<double> k{0};
    while (k.size() < count) {
        const double c = k.back();
        if (step == "Scheme")
            k.push_back(c + (c <= 25e-6 ? 0.05e-6 : (c <= 100e-6 ? 0.2e-6 : 2e-6)));
        else
            k.push_back(c + step.toDouble() * 1e-6);
    }
    return k;
}

struct HeadlessRun {
    QStringList log;   // the Log table's messages, oldest first
    QStringList boxes; // every message box's prompt
};

// One calculation of `input` in this process, as the headless runner makes it (a batch:
// the solver text file is written, no failure is asked about, pauses resume at once).
HeadlessRun runHere(const QString& input, const QString& step) {
    HeadlessRun r;
    QString error;
    if (!openInputDocument(input, &error)) {
        ADD_FAILURE() << error.toStdString();
        return r;
    }
    platform::ScriptedMessages messages;
    platform::ScriptedPump pump;
    platform::RecordingSound sound;
    platform::RecordingHelp help;
    pump.onPump = [](int) {
        if (platform::gJobState == platform::JobPaused) platform::gJobState = platform::JobRunning;
    };
    const platform::Ports previous = platform::ports();
    // The status panels without a history of every write (a long run writes millions).
    platform::installPorts({&messages, nullptr, &pump, &sound, &help});
    {
        solver::ScriptedMainWindow mainWindow;
        mainWindow.stepText = step;
        platform::FlexGrid& log = solver::logTable();
        log.setRows(log.fixedRows());
        app::gBatch = true;
        platform::gJobState = platform::JobRunning;
        app::fncMdiRunCalculation();
        platform::gJobState = platform::JobEdit;
        app::gBatch = false;
        for (int row = log.rows() - 1; row >= log.fixedRows(); --row)
            r.log << log.text(row, "Message");
    }
    platform::installPorts(previous);
    r.boxes = messages.prompts();
    return r;
}

// A row to look at closely: its loading curvature, and the separate model's depth and
// moment there, where it gave them (NaN: not given), rounded to `digits` decimals: the
// row must lie within a unit of their last digit.
struct Figure {
    double micro;
    double depth = std::nan("");
    double kNm = std::nan("");
    int digits = 0;
};

struct PlaneCase {
    const char* example;
    const char* step;
    // The first step whose Newton iteration alone cannot finish (its count reaches the
    // limit, or its step can't be formed), then the figures of the separate model.
    std::vector<Figure> figures;
};

class PlaneExamples : public ::testing::TestWithParam<PlaneCase> {};

// The separate model's figures of the rc section: at 109.14 micro the balance nearest to
// the previous depth lies at x = 154 with M = 298 kN m; past about 130 micro a single
// balance remains: x = 529.7 and M = 23.2 at 136 micro, M = 18.9 at 150 and 10.2 at 200.
const std::vector<Figure> kRcFigures = {
    {136, 529.7, 23.2, 1}, {150, std::nan(""), 18.9, 1}, {200, std::nan(""), 10.2, 1}};

std::vector<Figure> with(Figure first, std::vector<Figure> rest) {
    rest.insert(rest.begin(), first);
    return rest;
}

} // namespace

TEST_P(PlaneExamples, RunToTheMaximumThroughRealBalancesPastThePeak) {
    const QString example = GetParam().example;
    const QString step = GetParam().step;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString error;
    const QString input = planeExampleInput(dir.path(), example, &error);
    ASSERT_FALSE(input.isEmpty()) << error.toStdString();
    {
        QFile ini(dir.filePath("Kova.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        if (step != "Scheme") ini.write("[Option]\nCurvatureRange3To=0.000201\n");
    }
    util::setSettingsFolder(dir.path());
    const HeadlessRun run = runHere(input, step);
    util::setSettingsFolder(QString());
    const QString maximum = step == "Scheme" ? "2000" : "201";
    EXPECT_EQ(run.log, QStringList({"Solver start.",
                                    "Curvature reached maximum (" + maximum + " Micro).",
                                    "Solver end."}));
    // The start question alone: no advice box (a batch shows the log's own boxes not).
    EXPECT_EQ(run.boxes.size(), 1) << run.boxes.join(" / ").toStdString();

    const std::optional<SolverText> t = readSolverText(input + ".txt");
    ASSERT_TRUE(t.has_value());
    const std::vector<double> k = loadingCurvatures(step, t->rows.size());
    const int Mcol = t->column("Moment Total"), xcol = t->column("Neutral Axis Depth Calc"),
              Ccol = t->column("Compression Force");
    size_t peak = 0;
    double largestC = 0;
    for (size_t n = 0; n < t->rows.size(); ++n) {
        if (t->rows[n][Mcol] > t->rows[peak][Mcol]) peak = n;
        largestC = std::max(largestC, t->rows[n][Ccol]);
    }
    FibreSection section;
    const double top = gBeam[0].Top;
    const double precision = 1e-3; // the default "ConvergencePrecision" of 3
    const double stepMicro = step == "Scheme" ? 0.05 : step.toDouble();

    // Every row past the peak where the depth moved by more than 1 mm from the row before,
    // and 30 rows spread evenly: a balance, with the section's compression and moment.
    size_t checked = 0, jumps = 0;
    for (size_t n = peak + 1; n < t->rows.size(); ++n) {
        const double x = t->rows[n][xcol] + top;
        const bool jump = std::abs(x - (t->rows[n - 1][xcol] + top)) > 1;
        if (!jump && (n - peak) % std::max<size_t>(1, (t->rows.size() - peak) / 30) != 0)
            continue;
        SCOPED_TRACE("step " + std::to_string(n) + " at " + std::to_string(k[n] / 1e-6) + " micro");
        const FibreSection::Forces f = section.at(x, k[n]);
        EXPECT_LE(std::abs(f.R), precision * std::min(f.C, f.T) * (1 + 1e-9));
        EXPECT_NEAR(t->rows[n][Ccol], f.C, 1e-9 * f.C);
        EXPECT_NEAR(t->rows[n][Mcol], f.M, 1e-9 * std::abs(f.M) + 1e-3);
        ++checked;
        jumps += jump;
    }
    EXPECT_GE(checked, 20u);
    // The softening after the peak is where the Newton step overshoots: the depth moves to
    // another balance at least once in each run.
    EXPECT_GE(jumps, 1u);

    // The rows looked at closely: the balance nearest to the previous row's depth, within
    // the width of the tolerance (|x - root| <= precision Min(C, T) / |d(C - T)/dx|).
    for (const Figure& fig : GetParam().figures) {
        SCOPED_TRACE(std::to_string(fig.micro) + " micro");
        size_t n = 0;
        while (n < k.size() && std::abs(k[n] / 1e-6 - fig.micro) > 1e-3 * stepMicro)
            ++n;
        ASSERT_LT(n, k.size());
        ASSERT_GT(n, peak);
        const double x = t->rows[n][xcol] + top, before = t->rows[n - 1][xcol] + top;
        const FibreSection::Forces f = section.at(x, k[n]);
        const std::optional<double> root =
            section.nearestBalance(before, k[n], 0.01, 1e-9 * largestC);
        ASSERT_TRUE(root.has_value());
        const double slope = std::abs(section.at(*root + 1e-4, k[n]).R -
                                      section.at(*root - 1e-4, k[n]).R) / 2e-4;
        EXPECT_NEAR(x, *root, precision * std::min(f.C, f.T) / slope * 1.01 + 1e-9);
        const double unit = std::pow(10.0, -fig.digits); // of the figure's last digit
        if (!std::isnan(fig.depth)) EXPECT_NEAR(x, fig.depth, unit);
        if (!std::isnan(fig.kNm)) EXPECT_NEAR(t->rows[n][Mcol] / 1e6, fig.kNm, unit);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Examples, PlaneExamples,
    ::testing::Values(PlaneCase{"rc-beam", "Scheme", with({98}, kRcFigures)},
                      PlaneCase{"rc-beam", "0.05", with({97.85}, kRcFigures)},
                      PlaneCase{"rc-beam", "0.01",
                                with({97.81}, with({109.14, 154, 298, 0}, kRcFigures))},
                      PlaneCase{"pretensioned-beam", "Scheme", {{78.6}}},
                      PlaneCase{"pretensioned-beam", "0.05", {{78.6}}},
                      PlaneCase{"pretensioned-beam", "0.01", {{78.56}}}),
    [](const ::testing::TestParamInfo<PlaneCase>& info) {
        std::string name = std::string(info.param.example) + "_" + info.param.step;
        std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
        return name;
    });
