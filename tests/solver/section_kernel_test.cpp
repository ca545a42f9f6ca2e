// The fast path against the direct one on small sections, one per law and kind (file
// tables with and without a vertical step, laws that raise calculation errors, and a
// section holding every law whose scans cross every branch): the scan's N(i) and M(i) at
// every trial depth, bit for bit, on every vector unit of the processor; and whole runs
// (stages and loading) with identical Solver table cells and looks, log rows, status-panel
// writes, convergence-chart cells and object records.
#include "charts/chart_registry.h"
#include "charts/convergence_chart.h"
#include "log_fixture.h"
#include "model/laws.h"
#include "platform/job.h"
#include "platform/scripted.h"
#include "section_fixture.h"
#include "solver/driver.h"
#include "solver/loading.h"
#include "solver/log.h"
#include "solver/scan.h"
#include "solver/scripted_mainwindow.h"
#include "solver/section_kernel.h"
#include "solver/settings.h"
#include "sheets/flexgrid_toolkit.h"
#include "solver/solver_table.h"
#include "util/settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

using namespace kova::model;
using namespace kova::solver;
using namespace kova::testing;
namespace platform = kova::platform;
namespace util = kova::util;

namespace {

bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The first entry where two lists differ, for the message of a failed comparison.
std::string firstDifference(const QStringList& a, const QStringList& b) {
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            return "entry " + std::to_string(i) + ": \"" + a[i].toStdString() + "\" / \"" +
                   b[i].toStdString() + "\"";
    return "lengths " + std::to_string(a.size()) + " / " + std::to_string(b.size());
}

// Stress-strain files (stress, then strain): concrete rising strictly, concrete with a
// vertical step at 0.0005, and a bar curve symmetric about 0.
const char* kConcreteFile = "0\t-1\n0\t0\n11.25\t0.0005\n20\t0.001\n26.25\t0.0015\n30\t0.002\n"
                            "30\t1\n";
const char* kSteppedFile = "0\t-1\n0\t0\n15\t0.0005\n25\t0.0005\n30\t0.002\n30\t1\n";
const char* kBarFile = "-420\t-0.1\n-400\t-0.002\n0\t0\n400\t0.002\n420\t0.1\n";

struct Files {
    QString concrete, stepped, bar;
};

// Solid layers of 300 x 600 with the concrete values every concrete law reads.
void concrete(int layers, const QString& type) {
    makeElasticRect(300, 600, layers, 28000, 30);
    for (int i = 0; i < gSolidCount; ++i) {
        typSolid& s = gSolid[i];
        s.Type = type;
        s.FlexuralStrain = -0.0001;
        s.VolumetricRatio = 0.01;
    }
}

typBar& bar(std::vector<typBar>& array, int32_t& count, double depth, const QString& type,
            double prestrain = 0) {
    typBar& b = addTendon(array, count, depth, 400, 200000, 490, prestrain);
    b.Type = type;
    b.YieldStress = 345;
    b.YieldStrain = 0.001725;
    b.UltimateStrain = 0.05;
    return b;
}

typBar& tendon(std::vector<typBar>& array, int32_t& count, double depth, const QString& type,
               double prestrain) {
    typBar& t = addTendon(array, count, depth, 150, 195000, 1860, prestrain);
    t.Type = type;
    t.YieldStress = 1600;
    t.YieldStrain = 0.0082;
    t.UltimateStrain = 0.035;
    return t;
}

void external(double depth, double axial, double moment) {
    gExternal.resize(static_cast<size_t>(gExternalCount) + 2);
    typExternal& e = gExternal[gExternalCount++];
    e = typExternal{};
    e.Use = true;
    e.Number = 2;
    e.Depth = depth;
    e.AxialForce = axial;
    e.BendingMoment = moment;
}

struct Section {
    const char* name;
    std::function<void(const Files&)> build;
};

// A concrete section with the kind's objects of one law each; the other kinds elastic.
const Section kSections[] = {
    {"Solid Elastic", [](const Files&) { concrete(12, kLawElastic); bar(gBar, gBarCount, 540, kLawElastic); }},
    {"Solid JSCE", [](const Files&) { concrete(12, kLawJSCE); bar(gBar, gBarCount, 540, kLawJSCE); }},
    {"Solid Kent & Park", [](const Files&) { concrete(12, kLawKentPark); bar(gBar, gBarCount, 540, kLawJSCE); }},
    {"Solid exponential", [](const Files&) { concrete(12, kLawPlane); bar(gBar, gBarCount, 540, kLawJSCE); }},
    {"Solid Confined", [](const Files&) { concrete(12, kLawConfined); bar(gBar, gBarCount, 540, kLawJSCE); }},
    // The questions of "Confined" come at its first evaluation, in the middle of the run.
    {"Solid Confined, asking", [](const Files&) {
         concrete(12, kLawConfined);
         bar(gBar, gBarCount, 540, kLawJSCE);
         gSSConfined = {};
     }},
    {"Solid file", [](const Files& f) { concrete(12, f.concrete); bar(gBar, gBarCount, 540, kLawJSCE); }},
    {"Solid file with a step", [](const Files& f) { concrete(12, f.stepped); bar(gBar, gBarCount, 540, kLawJSCE); }},
    {"Solid empty", [](const Files&) {
         concrete(12, kLawJSCE);
         gSolid[3].Type = QString(); // one layer without a law
         bar(gBar, gBarCount, 540, kLawJSCE);
     }},
    {"Bar Elastic", [](const Files&) { concrete(12, kLawJSCE); bar(gBar, gBarCount, 540, kLawElastic); }},
    {"Bar FRP", [](const Files&) { concrete(12, kLawJSCE); bar(gBar, gBarCount, 540, kLawFRPBar); }},
    {"Bar Steel", [](const Files&) {
         concrete(12, kLawJSCE);
         bar(gBar, gBarCount, 540, kLawSteelBar);
         bar(gBar, gBarCount, 60, kLawSteelBar);
     }},
    {"Bar file", [](const Files& f) { concrete(12, kLawJSCE); bar(gBar, gBarCount, 540, f.bar); bar(gBar, gBarCount, 500, f.bar); }},
    {"PreTendon JSCE", [](const Files&) { concrete(12, kLawJSCE); tendon(gPreTendon, gPreTendonCount, 480, kLawJSCE, 0.006); }},
    {"PreTendon Steel", [](const Files&) { concrete(12, kLawJSCE); tendon(gPreTendon, gPreTendonCount, 480, kLawSteelBar, 0.006); }},
    {"PosTendon JSCE", [](const Files&) { concrete(12, kLawJSCE); tendon(gPosTendon, gPosTendonCount, 500, kLawJSCE, 0.005); }},
    {"PosTendon Steel", [](const Files&) { concrete(12, kLawJSCE); tendon(gPosTendon, gPosTendonCount, 500, kLawSteelBar, 0.005); }},
    {"PosTendon FRP", [](const Files&) { concrete(12, kLawJSCE); tendon(gPosTendon, gPosTendonCount, 500, kLawFRPBar, 0.005); }},
    {"Externals", [](const Files&) {
         concrete(12, kLawJSCE);
         bar(gBar, gBarCount, 540, kLawJSCE);
         external(100, 20000, 1e6);
         external(450, -5000, -3e5);
     }},
    // Layers enough for the runs of layers in tension that the kernel passes over.
    {"Solid file, deep", [](const Files& f) { concrete(96, f.concrete); bar(gBar, gBarCount, 540, kLawJSCE); bar(gBar, gBarCount, 60, kLawJSCE); }},
    {"every law", [](const Files& f) {
         concrete(24, kLawJSCE);
         const QString solids[] = {kLawElastic, kLawJSCE, kLawKentPark, kLawPlane, f.concrete, f.stepped, QString()};
         for (int i = 0; i < gSolidCount; ++i)
             gSolid[i].Type = solids[i % 7];
         gSolid[5].Number = 3;
         const QString bars[] = {kLawElastic, kLawFRPBar, kLawJSCE, kLawSteelBar, f.bar};
         for (int i = 0; i < 5; ++i)
             bar(gBar, gBarCount, 40 + 130 * i, bars[i]);
         const QString tendons[] = {kLawElastic, kLawJSCE, kLawSteelBar, kLawFRPBar};
         for (int i = 0; i < 4; ++i) {
             tendon(gPreTendon, gPreTendonCount, 420 + 30 * i, tendons[i], 0.006);
             tendon(gPosTendon, gPosTendonCount, 300 + 60 * i, tendons[3 - i], 0.004);
         }
         external(150, 10000, 2e6);
     }},
    // Calculation errors: a bar law failing at every strain, a concrete whose stress
    // overflows only at the deeper trial depths, and a tendon law without a lane form
    // that fails beyond its compression plateau.
    {"error: Bar Elastic, E 0", [](const Files&) {
         concrete(12, kLawJSCE);
         bar(gBar, gBarCount, 540, kLawElastic).ElasticModulus = 0;
     }},
    {"error: concrete stress overflow", [](const Files&) {
         concrete(12, kLawJSCE);
         for (int i = 0; i < gSolidCount; ++i) {
             gSolid[i].ElasticModulus = 1.7e308;
             gSolid[i].FlexuralStrain = -1e9;
         }
         bar(gBar, gBarCount, 540, kLawJSCE);
     }},
    {"error: PreTendon JSCE, E 0", [](const Files&) {
         concrete(12, kLawJSCE);
         tendon(gPreTendon, gPreTendonCount, 480, kLawJSCE, 0.006).ElasticModulus = 0;
     }},
};

// Everything of the records a run or a scan may write.
QStringList recordState() {
    QStringList out;
    auto bits = [](double v) { return QString::number(v, 'g', 17); };
    auto object = [&](const auto& r) {
        out << bits(r.StrainTotal) + " " + bits(r.StressTotal) + " " + bits(r.ForceTotal) + " " +
                   bits(r.IntroductionStrain) + " " + bits(r.StressPreLoading) + " " +
                   bits(r.ForcePreLoading) + " " + bits(r.StrainPrevious) + " " +
                   bits(r.UltimateStrain) + " " + QString::number(r.FileCursor) + " " +
                   QString::number(r.FileLoaded);
    };
    for (int i = 0; i < gSolidCount; ++i)
        object(gSolid[i]);
    for (const auto* kind : {&gBar, &gPreTendon, &gPosTendon}) {
        const int n = kind == &gBar ? gBarCount : kind == &gPreTendon ? gPreTendonCount : gPosTendonCount;
        for (int i = 0; i < n; ++i)
            object((*kind)[i]);
    }
    for (int i = 0; i < gExternalCount; ++i)
        out << bits(gExternal[i].AxialTotal) + " " + bits(gExternal[i].MomentTotal) + " " +
                   bits(gExternal[i].AxialPreLoading) + " " + bits(gExternal[i].MomentPreLoading);
    return out;
}

// Every cell of a grid: text, bold and back colour.
QStringList gridState(const platform::FlexGrid& g) {
    QStringList out;
    out << QString("%1 x %2, cursor %3 %4 %5 %6")
               .arg(g.rows())
               .arg(g.cols())
               .arg(g.row())
               .arg(g.col())
               .arg(g.rowSel())
               .arg(g.colSel());
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c) {
            const platform::GridCell& cell = g.cell(r, c);
            out << cell.text + "|" + QString::number(cell.bold) + "|" + cell.backColor.name() +
                       QString::number(cell.backColor.isValid());
        }
    return out;
}

QStringList chartState(const platform::ChartData& c) {
    QStringList out;
    out << QString("%1 x %2").arg(c.rowCount()).arg(c.columnCount());
    for (int col = 1; col <= c.columnCount(); ++col)
        for (int row = 1; row <= c.rowCount(); ++row) {
            const std::optional<double> v = c.value(row, col);
            out << (v ? QString::number(*v, 'g', 17) : QString("empty"));
        }
    return out;
}

struct KernelTest : ::testing::Test {
    QTemporaryDir dir;
    Files files;
    platform::ScopedPorts ports;
    ScriptedMainWindow window;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        files = {write("concrete.ss", kConcreteFile), write("stepped.ss", kSteppedFile),
                 write("bar.ss", kBarFile)};
        util::setSettingsFolder(dir.path());
        platform::gJobState = platform::JobRunning;
        gSSConfined = {0.2, 0.4, 300 / 9.8 * 100}; // answered: the runs ask nothing
    }
    void TearDown() override {
        setSolverPath(SolverPath::Fast);
        setKernelUnit(KernelUnit::Automatic);
        kova::charts::gChartForms.unloadAll();
        util::setSettingsFolder(QString());
        platform::gJobState = platform::JobEdit;
        gSSConfined = {};
    }
    QString write(const char* name, const char* text) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return path;
    }
    // Builds the section afresh on a 6000 beam and reads its files.
    void build(const Section& s) {
        s.build(files);
        makeBeam(6000, 2000, 20);
        gBeam[0].Top = 0;
        gBeam[0].Bottom = 600;
        EXPECT_TRUE(loadStressStrainFiles().isEmpty());
    }
};

void setOptions(std::initializer_list<std::pair<const char*, const char*>> options) {
    for (const auto& [key, value] : options)
        util::fncUtilIniWrite("Option", key, value);
}

// One scan on a path at the trial depths `depths` (those on the top skipped); a calculation
// error's message in place of the result. On the fast path, whether the kernel served.
struct ScanOutcome {
    ScanResult result;
    QString error;
    QStringList records, boxes;
    bool served = false;
};

ScanOutcome scanOn(SolverPath path, ScanVariant variant, double param,
                   const std::array<double, kScanPoints>& depths) {
    setSolverPath(path);
    ScanOutcome o;
    o.result.X = depths;
    try {
        o.served = path == SolverPath::Fast && kernelScanSums(variant, param, o.result);
        if (!o.served) scanSumsAt(variant, param, o.result);
    } catch (const CalculationError& e) {
        o.error = e.message();
    }
    o.records = recordState();
    return o;
}

void expectSameScan(const ScanOutcome& fast, const ScanOutcome& direct) {
    EXPECT_EQ(fast.error, direct.error);
    EXPECT_EQ(fast.records, direct.records);
    EXPECT_EQ(fast.boxes, direct.boxes);
    if (!direct.error.isEmpty()) return;
    for (int i = 1; i < kScanPoints; ++i) {
        EXPECT_TRUE(sameBits(fast.result.N[i], direct.result.N[i])) << "N(" << i << ")";
        EXPECT_TRUE(sameBits(fast.result.M[i], direct.result.M[i])) << "M(" << i << ")";
    }
}

// The vector units the kernel runs on here: the plain build always, the wider ones where
// the processor has them.
std::vector<KernelUnit> presentUnits() {
    std::vector<KernelUnit> units;
    for (KernelUnit u : {KernelUnit::Plain, KernelUnit::Avx2, KernelUnit::Avx512})
        if (setKernelUnit(u)) units.push_back(u);
    setKernelUnit(KernelUnit::Automatic);
    return units;
}

const char* unitName(KernelUnit u) {
    switch (u) {
    case KernelUnit::Plain:
        return "plain";
    case KernelUnit::Avx2:
        return "AVX2";
    case KernelUnit::Avx512:
        return "AVX-512";
    case KernelUnit::Automatic:
        break;
    }
    return "automatic";
}

} // namespace

// Every scan variant on every section, at small and large deformations in turn (the file
// cursors carried from scan to scan), with and without the kernel kept between scans, on
// every vector unit: at all 200 trial depths, and at a subset (a depth set on the top is
// skipped) whose count fills no whole group of lanes on any unit. The kernel serves
// every section whose laws neither ask nor fail.
TEST_F(KernelTest, ScansAreIdenticalAtEveryDepth) {
    const std::pair<ScanVariant, double> scans[] = {
        {ScanVariant::Loading, 2e-6},       {ScanVariant::Loading, 4e-5},
        {ScanVariant::Loading, 3e-4},       {ScanVariant::Loading, -1e-5},
        {ScanVariant::PreTension, -3e-4},   {ScanVariant::PostTension, 2e-3},
        {ScanVariant::External, 2.5e-2},    {ScanVariant::Loading, 1e-2},
        {ScanVariant::Initial, 0},          {ScanVariant::External, -6e-2},
    };
    // The trial depths of the scan of the section from 0 to 600, and the same with 13 of
    // them (the first five and every 25th) on the top: 187 depths.
    std::array<double, kScanPoints> all{}, some{};
    for (int i = 1; i < kScanPoints; ++i) {
        all[i] = (600.0 - 0) / 200 * i + 0;
        some[i] = i <= 5 || i % 25 == 0 ? 0 : all[i];
    }
    for (KernelUnit unit : presentUnits()) {
        SCOPED_TRACE(unitName(unit));
        ASSERT_TRUE(setKernelUnit(unit));
        for (const Section& s : kSections) {
            SCOPED_TRACE(s.name);
            const QString name = s.name;
            const bool served = !name.startsWith("error") && !name.endsWith("asking");
            for (bool kept : {false, true}) {
                gSSConfined = {0.2, 0.4, 300 / 9.8 * 100}; // answered, unless the section asks
                build(s);
                // Some introduction strains, as stages leave them.
                for (int i = 0; i < gSolidCount; i += 3)
                    gSolid[i].IntroductionStrain = -1e-4 + 2e-5 * i;
                std::optional<SectionKernelScope> scope;
                if (kept) scope.emplace();
                for (const auto& [variant, param] : scans) {
                    for (const auto* depths : {&all, &some}) {
                        SCOPED_TRACE(testing::Message()
                                     << param << (depths == &all ? "" : ", some depths"));
                        // Both paths from the same records.
                        const std::vector<typSolid> s0 = gSolid;
                        const std::vector<typBar> b0 = gBar, p0 = gPreTendon, q0 = gPosTendon;
                        const typSSConfined asked = gSSConfined;
                        ports.messages.shown.clear();
                        ScanOutcome direct = scanOn(SolverPath::Direct, variant, param, *depths);
                        direct.boxes = ports.messages.prompts();
                        gSolid = s0;
                        gBar = b0;
                        gPreTendon = p0;
                        gPosTendon = q0;
                        gSSConfined = asked;
                        ports.messages.shown.clear();
                        ScanOutcome fast = scanOn(SolverPath::Fast, variant, param, *depths);
                        fast.boxes = ports.messages.prompts();
                        expectSameScan(fast, direct);
                        if (served) EXPECT_TRUE(fast.served);
                    }
                }
            }
        }
    }
    setKernelUnit(KernelUnit::Automatic);
    gSSConfined = {};
}

// Layers in tension of a concrete without tensile strength give nothing to the sums; the
// kernel passes over the layers of a long run whose strains all lie inside an interval of
// zero stress. Deep sections (96 layers) with a file law whose zero intervals lie below
// the table, from its first point to the second, inside the table and beyond its last
// point; each scan in both directions of the strains, from cursors beside those intervals
// and away from them (a layer passed over would keep a cursor the law moves), with
// introduction strains all alike (zero, or in compression) or one layer apart (no
// block): N(i), M(i) and the records bit for bit against the direct path, on every
// vector unit.
TEST_F(KernelTest, LayersOfZeroStressAddNothing) {
    const char* zeroMiddle = "0\t0\n15\t0.0005\n0\t0.001\n0\t0.0015\n30\t0.002\n30\t0.0035\n";
    const QString middle = write("middle.ss", zeroMiddle);
    struct Case {
        const char* name;
        QString law;
        double e0;
        int cursorEvery; // every n-th layer's cursor stands at point 3 (0: none)
        bool oneApart;
    };
    const Case cases[] = {
        {"no introduction strain", files.concrete, 0, 0, false},
        {"cursors away", files.concrete, 0, 5, false},
        {"introduction strains in compression", files.concrete, 3e-4, 0, false},
        {"a zero interval inside the table", middle, 0, 7, false},
        {"one layer apart", files.concrete, 0, 0, true},
    };
    const std::pair<ScanVariant, double> scans[] = {
        {ScanVariant::Loading, 2e-6},     {ScanVariant::Loading, 3e-5},
        {ScanVariant::Loading, -3e-5},    {ScanVariant::Loading, 1e-2},
        {ScanVariant::PreTension, -3e-4}, {ScanVariant::PostTension, 2e-3},
        {ScanVariant::External, 2.5e-2},  {ScanVariant::External, -6e-2},
    };
    std::array<double, kScanPoints> depths{};
    for (int i = 1; i < kScanPoints; ++i)
        depths[i] = 600.0 / 200 * i;
    for (KernelUnit unit : presentUnits()) {
        SCOPED_TRACE(unitName(unit));
        ASSERT_TRUE(setKernelUnit(unit));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const Section section{c.name, [&](const Files&) {
                                      concrete(96, c.law);
                                      bar(gBar, gBarCount, 540, kLawJSCE);
                                      tendon(gPosTendon, gPosTendonCount, 500, kLawJSCE, 0.005);
                                  }};
            build(section);
            for (int i = 0; i < gSolidCount; ++i) {
                gSolid[i].IntroductionStrain = c.e0;
                if (c.cursorEvery > 0 && i % c.cursorEvery == 0) gSolid[i].FileCursor = 3;
            }
            if (c.oneApart) gSolid[60].IntroductionStrain = 1e-5;
            SectionKernelScope scope;
            for (const auto& [variant, param] : scans) {
                SCOPED_TRACE(testing::Message() << param);
                const std::vector<typSolid> s0 = gSolid;
                const std::vector<typBar> b0 = gBar, q0 = gPosTendon;
                const ScanOutcome direct = scanOn(SolverPath::Direct, variant, param, depths);
                const std::vector<typSolid> s1 = gSolid;
                gSolid = s0;
                gBar = b0;
                gPosTendon = q0;
                const ScanOutcome fast = scanOn(SolverPath::Fast, variant, param, depths);
                EXPECT_TRUE(fast.served);
                expectSameScan(fast, direct);
                gSolid = s1; // the next scan from the cursors this one left
            }
        }
    }
    setKernelUnit(KernelUnit::Automatic);
}

namespace {

struct RunOutcome {
    bool result = false;
    QStringList log, table, main, companion, records, boxes;
    std::vector<std::pair<QString, QString>> status;
};

} // namespace

// Whole runs: the four stages (with their moment loops and scans) and a loading to a
// curvature where the concrete crushes and the bars yield, on both paths (the fast one
// on the widest vector unit and on the plain build).
TEST_F(KernelTest, RunsAreIdentical) {
    setOptions({{"CurvatureRange1To", "0.000003"}, {"CurvatureRange1Step", "0.000001"},
                {"CurvatureRange2To", "0.00002"}, {"CurvatureRange2Step", "0.000006"},
                {"CurvatureRange3To", "0.00025"}, {"CurvatureRange3Step", "0.00004"},
                {"ConvergenceContinueOnFailure", "1"}, {"MessagesPauseWatch", "0"},
                {"MessagesPauseLiveLoad", "0"}});
    for (const Section& s : kSections) {
        SCOPED_TRACE(s.name);
        auto run = [&](SolverPath path) {
            build(s);
            gSolid[0].Output = true;
            gSolid[0].WatchStrain = "0.0004";
            if (gBarCount > 0) gBar[0].Output = true;
            layoutSolverTable();
            logTable().setRows(logTable().fixedRows());
            kova::charts::gChartForms.unloadAll();
            auto& charts = kova::charts::gChartForms[kova::charts::kChartKindConvergenceFunc];
            ports.status.writes.clear();
            ports.messages.shown.clear();
            ports.messages.asked.clear();
            ports.messages.inputs = {QStringLiteral("r"), QStringLiteral("300")};
            setSolverPath(path);
            RunOutcome o;
            o.result = fncSolverRun(sectionRecord(false), sectionRecord(true));
            o.log = logMessages();
            o.table = gridState(solverTable());
            o.main = chartState(charts.MSChart1);
            o.companion = chartState(charts.MSChart2);
            o.records = recordState();
            o.status = ports.status.writes;
            o.boxes = ports.messages.prompts();
            for (const auto& asked : ports.messages.asked)
                o.boxes << asked.prompt;
            gSSConfined = {0.2, 0.4, 300 / 9.8 * 100};
            return o;
        };
        const RunOutcome direct = run(SolverPath::Direct);
        // The fast path on the widest vector unit here, and on the plain build.
        for (KernelUnit unit : {KernelUnit::Automatic, KernelUnit::Plain}) {
            SCOPED_TRACE(unitName(unit));
            setKernelUnit(unit);
            const RunOutcome fast = run(SolverPath::Fast);
            EXPECT_EQ(fast.result, direct.result);
            EXPECT_EQ(fast.log, direct.log);
            EXPECT_EQ(fast.table, direct.table);
            EXPECT_EQ(fast.main, direct.main);
            EXPECT_EQ(fast.companion, direct.companion);
            EXPECT_EQ(fast.records, direct.records);
            EXPECT_TRUE(fast.status == direct.status) << "status-panel writes differ";
            EXPECT_EQ(fast.boxes, direct.boxes);
        }
        setKernelUnit(KernelUnit::Automatic);
        if (QString(s.name).endsWith("asking"))
            EXPECT_TRUE(direct.boxes.contains("Rectangular (r) or Circular (c) ?"));
        // The runs do reach the loading (or end at the error the section is built for).
        if (QString(s.name).startsWith("error"))
            EXPECT_FALSE(direct.result) << direct.log.join(" / ").toStdString();
        else
            EXPECT_GT(direct.table.size(), 0);
    }
}

// The loading's three trials straight through the kernel against three direct trial
// evaluations, from every cursor a file law may stand at, with every Solid's strain on a
// point of its table (where the interval found depends on the cursor, and the two lines
// meeting at two of these points round differently there) or between points.
TEST_F(KernelTest, TrialsFollowTheFileLawFromEveryCursor) {
    const std::vector<double> strain = {-0.00013, -0.00007, 0,      0.00031,
                                        0.00067,  0.0011,   0.0023, 0.0041};
    const std::vector<double> stress = {-1.7, -0.3, 0, 7.31, 13.97, 19.13, 27.3, 27.3};
    const int n = static_cast<int>(strain.size());
    // The line from the point before, evaluated at the point, is not the point's stress.
    int differing = 0;
    for (int k = 1; k + 1 < n; ++k) {
        const double slope = (stress[k] - stress[k - 1]) / (strain[k] - strain[k - 1]);
        differing += stress[k - 1] + slope * (strain[k] - strain[k - 1]) != stress[k];
    }
    ASSERT_GE(differing, 2);

    // The third third of the layers stands a step of one unit in the last place beside its
    // point (side -1, 0 or +1).
    auto section = [&](int cursor, int side) {
        makeElasticRect(300, 600, 3 * n, 28000, 30);
        for (int i = 0; i < gSolidCount; ++i) {
            typSolid& s = gSolid[i];
            s.Type = QStringLiteral("points.ss");
            s.FileStrain = strain;
            s.FileStress = stress;
            s.FileStrain.push_back(0);
            s.FileStress.push_back(0);
            s.FileLoaded = true;
            s.FileCursor = cursor;
            const double point = strain[i % n];
            s.IntroductionStrain =
                i / n == 2 && side != 0 ? std::nextafter(point, side * 1.0) : point;
        }
        resolveModelLaws();
    };
    struct Trial {
        double x[3], phi;
    };
    const Trial trials[] = {
        {{250, 250, 250}, 0},               // every strain on its point
        {{300, 299.99, 300.01}, 0},         // likewise, from three depths
        {{5, 15, 25}, 1e-7},                // the top layers' strains on their points
        {{100, 100.5, 99.5}, 3e-6},         // beside them
    };
    for (int cursor = 0; cursor < n; ++cursor) {
        for (int side : {0, 1, -1}) {
            for (const Trial& t : trials) {
                SCOPED_TRACE(testing::Message() << "cursor " << cursor << ", trial x " << t.x[0]);
                section(cursor, side);
                double C = 0, T = 0, M = 0, R[3];
                for (int k = 0; k < 3; ++k)
                    R[k] = evaluateLoadingTrial(t.x[k], t.phi, C, T, M);
                const QStringList direct = recordState();
                section(cursor, side);
                TrialSums sums;
                const double r[3] = {t.x[0], t.x[1], t.x[2]};
                ASSERT_TRUE(kernelLoadingTrials(t.x, t.phi, r, sums));
                EXPECT_EQ(recordState(), direct);
                for (int k = 0; k < 3; ++k)
                    EXPECT_TRUE(sameBits(sums.at[k].C - sums.at[k].T, R[k])) << k;
                EXPECT_TRUE(sameBits(sums.at[2].C, C));
                EXPECT_TRUE(sameBits(sums.at[2].T, T));
                EXPECT_TRUE(sameBits(sums.at[2].Mp, M));
            }
        }
    }
}

// The Solver table seen after every step, at every pause (watch strains, the live load,
// single steps) and at the end: the same cells, marks, colours and bold headers on both
// paths, also when a view moves the selection between steps and during pauses, with the
// header highlight a table window gives a click or without one.
TEST_F(KernelTest, SolverTableLooksTheSameAtEveryPause) {
    setOptions({{"CurvatureRange1To", "0.000004"}, {"CurvatureRange1Step", "0.000001"},
                {"CurvatureRange2To", "0.00002"}, {"CurvatureRange2Step", "0.000004"},
                {"CurvatureRange3To", "0.0002"}, {"CurvatureRange3Step", "0.00002"},
                {"MessagesPauseWatch", "1"}, {"MessagesPauseLiveLoad", "1"}});
    auto run = [&](SolverPath path) {
        build(kSections[1]); // JSCE concrete and a bar
        bar(gBar, gBarCount, 60, kLawJSCE);
        resolveModelLaws();
        const char* watches[] = {"0.0002", "0.0015", "0.003"};
        for (int i : {0, 1, 2}) {
            gSolid[i].Output = true;
            gSolid[i].WatchStrain = watches[i];
        }
        gBar[0].Output = true;
        gBar[0].WatchStrain = "0.004";
        gBar[1].Output = true;
        layoutSolverTable();
        logTable().setRows(logTable().fixedRows());
        setSolverPath(path);
        std::vector<QStringList> seen;
        int pauses = 0;
        ports.pump.pumps = ports.pump.waits = 0;
        int clicks = 0, rowsSeen = 0;
        ports.pump.onPump = [&](int) {
            platform::FlexGrid& g = solverTable();
            const int last = g.rows() - 1, cols = g.cols();
            // What a view does on a click: a cell, then a range of rows above the last
            // ones (cursor row above its far row, then below), each with its highlight;
            // and a selection moved without one.
            const auto viewClick = [&] {
                const int k = clicks++;
                const int a = std::max(3, last - 1 - k % 3), b = std::max(3, last - 5 - k % 2);
                switch (k % 4) {
                case 0:
                    g.select(a, 2 + k % 7, a, 2 + k % 7);
                    break;
                case 1:
                    g.select(b, 7, a, 1);
                    break;
                case 2:
                    g.select(a, 3, b, cols - 1);
                    break;
                default:
                    g.select(last, 5, last, 5);
                    return;
                }
                kova::sheets::fncFlexGridHighlightHeaders(g);
            };
            if (platform::gJobState == platform::JobPaused) {
                seen.push_back(gridState(g));
                seen.back() << ports.status.panels.value("Status");
                if (pauses % 2 == 1) viewClick();
                // Single steps for a while, then running again.
                platform::gJobState = ++pauses < 4 ? platform::JobSingleStep : platform::JobRunning;
            } else if (g.rows() != rowsSeen) {
                // Between two steps: the table as the step left it, then a click.
                rowsSeen = g.rows();
                seen.push_back(gridState(g));
                viewClick();
            }
        };
        platform::gJobState = platform::JobRunning;
        fncSolverRun(sectionRecord(false), sectionRecord(true));
        ports.pump.onPump = nullptr;
        seen.push_back(gridState(solverTable()));
        seen.push_back(logMessages());
        return seen;
    };
    const std::vector<QStringList> direct = run(SolverPath::Direct);
    const std::vector<QStringList> fast = run(SolverPath::Fast);
    // Every step, the pauses at the live load, at single steps and at watch strains, the
    // end, the log.
    ASSERT_GE(direct.size(), 20u) << direct.back().join(" / ").toStdString();
    ASSERT_EQ(fast.size(), direct.size());
    for (size_t i = 0; i < direct.size(); ++i)
        EXPECT_TRUE(fast[i] == direct[i]) << "view " << i << ", " << firstDifference(fast[i], direct[i]);
}
