// Screenshots for the developer's eyes, not assertions: with KOVA_CHART_SHOTS=DIR set
// (under Xvfb), the convergence chart after a run of examples/rc-beam.inp, every other
// chart and figure window with a few plausible points written through its layout, a test
// chart of every marker and pen style, and its PDF print are written to DIR; otherwise
// the cases are skipped.
#include "common/run_windows.h"
#include "app/run_sequence.h"
#include "frame/window_port.h"
#include "chart_fixture.h"
#include "charts/chart_helpers.h"
#include "charts/chart_layouts.h"
#include "charts/extend_axis.h"
#include "charts/gui/chart_print_qt.h"
#include "common/input_builder.h"
#include "model/records.h"
#include "platform/window_index.h"

#include <QDir>
#include <QPrinter>
#include <cmath>

using namespace kova;
using namespace kova::charts;
using kova::platform::Answer;

namespace {

QString shotsDir() {
    return QString::fromLocal8Bit(qgetenv("KOVA_CHART_SHOTS"));
}

class ChartShots : public kova::testing::ChartWindowTest {
protected:
    void SetUp() override {
        if (shotsDir().isEmpty()) GTEST_SKIP() << "KOVA_CHART_SHOTS not set";
        ChartWindowTest::SetUp();
        QDir().mkpath(shotsDir());
    }
    void TearDown() override {
        if (main) ChartWindowTest::TearDown(); // a skipped case set nothing up
    }
    void save(QWidget* w, const char* name) {
        QApplication::processEvents();
        w->grab().save(QDir(shotsDir()).filePath(QString::fromLatin1(name)));
    }
};

} // namespace

TEST_F(ChartShots, ConvergenceChartAfterStart) {
    kova::testing::runOnlyWith({"ChartConvergenceFunc"});
    util::fncUtilIniWrite("Option", "ChartConvergenceFuncMinimized", "0");
    util::fncUtilIniWrite("Option", "WindowArrange", "3");
    ports.pump.onPump = [](int) {
        if (platform::gJobState == platform::JobPaused) platform::gJobState = platform::JobRunning;
    };
    ports.messages.answers.assign(50, Answer::Ok);
    QString error;
    ASSERT_TRUE(kova::testing::openInputDocument(
        QStringLiteral(KOVA_FIXTURES_DIR "/../../examples/rc-beam.inp"), &error))
        << error.toStdString();
    runWithChartsOnly();
    gui::FrmChart* f = gui::chartWindowWidget(14);
    ASSERT_NE(f, nullptr);
    frameOf(f)->setGeometry(10, 10, 1000, 600);
    QApplication::processEvents();
    save(main.get(), "convergence-main-window.png");
    save(f, "kind-14-convergence-func.png");
}

TEST_F(ChartShots, MarkerAndPenStyles) {
    gui::FrmChart* f = open(16, 900, 620);
    platform::ChartData& c = f->model()->MSChart1;
    {
        const platform::ChartData::RedrawSuspension quiet(c);
        fncChartClear(c);
        c.setColumnLabelCount(2);
        c.setRowCount(6);
        c.setColumnCount(2 * 20);
        // Rows of markers: style s at height 16 - s, four points each.
        for (int s = 0; s < 16; ++s) {
            const int col = 2 * s + 1;
            for (int r = 1; r <= 4; ++r) {
                c.setValue(r, col, r);
                c.setValue(r, col + 1, 16 - s);
            }
            fncChartSeriesMarker(c, static_cast<int16_t>(col), static_cast<int16_t>(s), 150,
                                 s == 3 ? -1 : (s % 2 ? 255 : 0xFF0000));
        }
        // Pens 0 (none), 1, 3 and 6, 30 twips wide, on the right; pen 1 with a gap.
        const int pens[] = {0, 1, 3, 6};
        for (int i = 0; i < 4; ++i) {
            const int col = 33 + 2 * i;
            for (int r = 1; r <= 6; ++r) {
                c.setValue(r, col, 5 + r);
                c.setValue(r, col + 1, 3 + 3 * i + (r % 2));
            }
            if (pens[i] == 1) c.setEmpty(3, col + 1); // the gap
            fncChartSeriesLine(c, static_cast<int16_t>(col), static_cast<int16_t>(pens[i]), 30,
                               i == 2 ? 0x008000 : 0x800000);
        }
        fncChartExtendAxis(c, true, true, true, true); // room for the markers at the edges
        c.setAxisTitle(platform::ChartAxis::X, QStringLiteral("Point"));
        c.setAxisTitle(platform::ChartAxis::Y, QStringLiteral("Marker style"));
    }
    save(f, "marker-and-pen-styles.png");

    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(QDir(shotsDir()).filePath("marker-and-pen-styles.pdf"));
    ports.messages.answers = {Answer::Yes, Answer::Yes};
    EXPECT_TRUE(gui::fncChartPrint(*f->mainChart(), pdf));
}

namespace {

using platform::ChartData;

// Writes through the layout: every value divided by its column's divisor.
void put(ChartData& c, int row, int series, double x, double y) {
    c.setScaledValue(row, series, x);
    c.setScaledValue(row, series + 1, y);
}

// A pair appended after the last one, with the divisors of columns 1 and 2, as the
// figure drawings add theirs.
int appendPair(ChartData& c, const QString& name, int rows) {
    const int x = c.columnCount() + 1;
    c.setColumnCount(x + 1);
    if (c.rowCount() < rows) c.setRowCount(rows);
    for (int col : {x, x + 1}) {
        c.setColumnLabel(col, 1, name);
        c.setColumnLabel(col, 2, c.columnLabel(col == x ? 1 : 2, 2));
    }
    return x;
}

void style(ChartData& c, int series, int record, bool line) {
    const typChartStyle& r = gChartStyle[static_cast<size_t>(record)];
    if (line)
        fncChartSeriesLine(c, static_cast<int16_t>(series), r.Style, r.Size, r.Color);
    else
        fncChartSeriesMarker(c, static_cast<int16_t>(series), r.Style, r.Size, r.Color);
}

// A section 300 wide and 600 deep: six Solid layers of 100, bars at 50 and 550, a
// PreTendon at 500, one External at 300. Strains compression-positive for the Solids,
// tension-positive for the rest, linear over the depth.
constexpr int kLayers = 6;
double solidStrain(double depth) {
    return 0.0018 - 0.0000085 * depth;
}
double concreteStress(double strain) {
    const double e = strain / 0.002;
    return strain <= 0 ? 0 : 30 * (2 * e - e * e);
}
double steelStress(double strain) {
    return std::clamp(200000 * strain, -400.0, 400.0);
}

struct PointObject {
    int series;
    double depth;
    double area;
    double prestrain; // tendons
};
const PointObject kPoints[] = {{kSeriesBar, 50, 400, 0},
                               {kSeriesBar, 550, 1200, 0},
                               {kSeriesPreTendon, 500, 300, 0.005}};

// One distribution chart as the live presentation fills it at a loading step.
void fillDistribution(ChartData& c, int kind) {
    const bool loading = kind % 2 == 1; // 5, 7, 9: the part added by the loading
    const double part = loading ? 0.7 : 1.0;
    const int quantity = (kind - kChartKindStressTotal) / 2; // 0 stress, 1 strain, 2 force
    auto value = [&](double strain, double stress, double area) {
        return part * (quantity == 0 ? stress : quantity == 1 ? strain : stress * area);
    };
    for (int i = 0; i < kLayers; ++i) {
        const double d = 50 + 100 * i;
        const double e = solidStrain(d);
        put(c, i + 1, kSeriesSolid, value(e, concreteStress(e), 30000), d);
    }
    int row[kSeriesPosTendon + 1] = {};
    for (const PointObject& p : kPoints) {
        const double e = -solidStrain(p.depth) + p.prestrain;
        const int r = ++row[p.series];
        put(c, r, p.series, value(e, steelStress(e) + (p.prestrain ? 1000 : 0), p.area), p.depth);
        // The object's line: out from X = 0 to the point, then a gap.
        const int line = p.series + 10;
        const double x = *c.value(r, p.series);
        const double y = *c.value(r, p.series + 1);
        c.setValue(3 * r - 2, line, 0);
        c.setValue(3 * r - 2, line + 1, y);
        c.setValue(3 * r - 1, line, x);
        c.setValue(3 * r - 1, line + 1, y);
    }
    if (quantity == 2) {
        // The External: 150 kN compression and a moment of 80 kN m at 300.
        put(c, 1, kSeriesExternalAxial, part * 150000, 300);
        put(c, 1, kSeriesExternalMoment, -part * 80000, 300);
        const double x = *c.value(1, kSeriesExternalAxial), y = *c.value(1, kSeriesExternalAxial + 1);
        c.setValue(1, kSeriesExternalAxialLines, 0);
        c.setValue(1, kSeriesExternalAxialLines + 1, y);
        c.setValue(2, kSeriesExternalAxialLines, x);
        c.setValue(2, kSeriesExternalAxialLines + 1, y);
        const double mx = *c.value(1, kSeriesExternalMoment);
        const double tick = y + 0.1 * 600; // a positive moment ticks up a tenth of the height
        c.setValue(2, kSeriesExternalMoment, mx);
        c.setValue(2, kSeriesExternalMoment + 1, tick);
        const double lines[][2] = {{0, y}, {mx, y}, {mx, tick}};
        for (int r = 0; r < 3; ++r) {
            c.setValue(r + 1, kSeriesExternalMomentLines, lines[r][0]);
            c.setValue(r + 1, kSeriesExternalMomentLines + 1, lines[r][1]);
        }
    }
}

// The moment-curvature and load-displacement charts after 24 loading steps; the live
// load starts at step 3, a watch strain is crossed at step 15.
void fillCurves(ChartData& c, int kind) {
    const int steps = 24;
    c.setRowCount(steps + 1);
    double best = -1;
    for (int k = 1; k <= steps; ++k) {
        const double phi = 1.5e-6 * k;
        const double total = 2.2e8 * (1 - std::exp(-phi / 1.2e-5)) + 1.0e7;
        const double dead = 1.0e7 * std::min(1.0, k / 3.0);
        const double live = total - dead;
        double x = phi, y = total; // the curve the marks sit on
        if (kind == kChartKindMomentCurvature) {
            put(c, k, kSeriesCurveTotal, phi, total);
            put(c, k, kSeriesCurveLive, phi, live);
            put(c, k, kSeriesCurveDead, phi, dead);
        } else {
            // Two point loads at 2000 of a 6000 span: P = M / 2000; deflection grows with phi.
            x = 4.2e5 * phi * (1 + 0.4 * k / steps);
            y = live / 2000;
            put(c, k, kSeriesCurveLive, x, y);
            put(c, k, kSeriesCurveDead, x, 3.3 * std::min(1.0, k / 3.0));
        }
        if (y > best) {
            best = y;
            put(c, 1, kSeriesCurveMaximum, x, y);
        }
        if (k == 15) put(c, k, kSeriesCurveWatch, x, y);
        if (k == 3) put(c, k, kSeriesCurveLiveStart, x, y);
    }
}

// A beam of 6000 with loading points 1000 from mid-span: n half-span points from 0 to
// 3000, the moment flat over the flexural span and falling to 0 at the support.
void fillBeam(ChartData& c, int kind, int n) {
    const double L2 = 3000, a = 1000;
    for (int i = 0; i < n; ++i) {
        const double x = L2 * i / (n - 1);
        const double shape = x <= a ? 1 : (L2 - x) / (L2 - a);
        const double dead = 2.0e7 * (1 - x * x / (L2 * L2));
        const double live = 1.2e8 * shape;
        const double defl = 9 * std::cos(1.5708 * x / L2);
        switch (kind) {
        case kChartKindMoment:
            put(c, i + 1, kSeriesBeamPair1, x, dead + live);
            put(c, i + 1, kSeriesBeamPair2, x, live);
            put(c, i + 1, kSeriesBeamPair3, x, dead);
            break;
        case kChartKindCurvature:
            put(c, i + 1, kSeriesBeamPair1, x, (dead + live) / 1.0e13 + 1.0e-6);
            put(c, i + 1, kSeriesBeamPair3, x, dead / 1.0e13 + 1.0e-6);
            put(c, i + 1, kSeriesBeamPair4, x, 1.0e-6);
            break;
        case kChartKindLoad:
            put(c, i + 1, kSeriesBeamPair2, x, std::abs(x - a) < L2 / (n - 1) / 2 ? 60000 : 0);
            put(c, i + 1, kSeriesBeamPair3, x, 3.3 * L2 / (n - 1));
            break;
        default:
            put(c, i + 1, kSeriesBeamPair1, x, defl - 1);
            put(c, i + 1, kSeriesBeamPair3, x, 0.4 * defl - 1);
            put(c, i + 1, kSeriesBeamPair4, x, -std::cos(1.5708 * x / L2));
        }
    }
    // The marks, as the run writes them: the loading point and the support.
    put(c, 1, kSeriesBeamLoadingPoint, a, 0);
    put(c, 1, kSeriesBeamSupportingPoint, L2, 0);
}

// The beam figure: the half beam as a Solid outline, the bars as lines along it.
void fillBeamFigure(ChartData& c) {
    put(c, 1, kSeriesLoadingPoint, 1000, 0);
    put(c, 1, kSeriesSupportingPoint, 3000, 600);
    const int solid = appendPair(c, QStringLiteral("Solid"), 5);
    const double outline[][2] = {{0, 0}, {3000, 0}, {3000, 600}, {0, 600}, {0, 0}};
    for (int r = 0; r < 5; ++r)
        put(c, r + 1, solid, outline[r][0], outline[r][1]);
    style(c, solid, 1, true);
    for (const PointObject& p : kPoints) {
        const int s = appendPair(c, QStringLiteral("Point"), 5);
        put(c, 1, s, 0, p.depth);
        put(c, 2, s, 3000, p.depth);
        style(c, s, 18 + (p.series - kSeriesBar) / 2, true);
    }
}

// The section figure: the layers and points, a generator's preview in pairs 1 to 3, and
// the companion with the compression initial forces.
void fillSectionFigure(ChartWindow& w) {
    ChartData& c = w.MSChart1;
    const double whole[][2] = {{-150, 0}, {150, 0}, {150, 600}, {-150, 600}, {-150, 0}};
    const double hollow[][2] = {{-90, 120}, {90, 120}, {90, 420}, {-90, 420}, {-90, 120}};
    c.setRowCount(5);
    for (int r = 0; r < 5; ++r) {
        put(c, r + 1, kSeriesWholeOutline, whole[r][0], whole[r][1]);
        put(c, r + 1, kSeriesHollowOutline, hollow[r][0], hollow[r][1]);
    }
    for (int i = 0; i < 4; ++i)
        put(c, i + 1, kSeriesGeneratedPoints, -105 + 70 * i, 550);
    for (int i = 0; i < kLayers; ++i) {
        const int s = appendPair(c, QStringLiteral("Solid"), 5);
        const double top = 100 * i, bottom = top + 100;
        const double rect[][2] = {{-150, top}, {150, top}, {150, bottom}, {-150, bottom}, {-150, top}};
        for (int r = 0; r < 5; ++r)
            put(c, r + 1, s, rect[r][0], rect[r][1]);
        style(c, s, 1, true);
    }
    const double points[][3] = {{0, 50, 7}, {-100, 550, 7}, {0, 550, 7}, {100, 550, 7}, {0, 500, 8}};
    for (const auto& p : points) {
        const int s = appendPair(c, QStringLiteral("Point"), 1);
        put(c, 1, s, p[0], p[1]);
        style(c, s, static_cast<int>(p[2]), false);
    }
    // Companion: the PreTendon's initial force compresses the section.
    ChartData& k = w.MSChart2;
    for (int i = 0; i < kLayers; ++i)
        put(k, i + 1, kSeriesSolid, 30000 * (2.4 - 0.35 * i), 50 + 100 * i);
    put(k, 1, kSeriesPreTendon, 220000, 500);
    k.setValue(1, kSeriesPreTendonLines, 0);
    k.setValue(1, kSeriesPreTendonLines + 1, *k.value(1, kSeriesPreTendon + 1));
    k.setValue(2, kSeriesPreTendonLines, *k.value(1, kSeriesPreTendon));
    k.setValue(2, kSeriesPreTendonLines + 1, *k.value(1, kSeriesPreTendon + 1));
    fncChartExtendAxis(k, true, true, true, true);
}

void fillStressStrain(ChartWindow& w) {
    ChartData& c = w.MSChart1;
    w.caption += QStringLiteral(" - Solid - Concrete");
    c.setAxisTitle(platform::ChartAxis::X, QStringLiteral("Compression Strain (%)"));
    c.setAxisTitle(platform::ChartAxis::Y, QStringLiteral("Compression Stress"));
    c.setRowCount(36);
    for (int i = 0; i < 36; ++i) {
        const double e = -0.0005 + 0.0001 * i;
        put(c, i + 1, kSeriesCurve, e, concreteStress(e) * (e > 0.002 ? 1 - 60 * (e - 0.002) : 1));
    }
    put(c, 1, kSeriesWatch, 0.002, concreteStress(0.002));
}

void fillTwoColumns(ChartWindow& w) {
    ChartData& c = w.MSChart1;
    w.caption += QStringLiteral("Moment Total - Curvature Total");
    for (int col : {1, 2})
        c.setColumnLabel(col, 1, QStringLiteral("Curvature Total - Moment Total"));
    c.setAxisTitle(platform::ChartAxis::X, QStringLiteral("Curvature Total"));
    c.setAxisTitle(platform::ChartAxis::Y, QStringLiteral("Moment Total"));
    c.setRowCount(21);
    for (int k = 1; k <= 20; ++k) {
        const double phi = 2e-6 * k, m = 2.2e8 * (1 - std::exp(-phi / 1.2e-5));
        put(c, k, kSeriesCurve, phi, m);
        if (k == 12) put(c, 1, kSeriesWatch, phi, m);
        if (k == 2) put(c, 1, kSeriesLive, phi, m);
    }
}

const char* shotName(int kind) {
    static const char* names[] = {
        "kind-00-figure-beam.png",        "kind-01-figure-section.png",
        "kind-02-moment-curvature.png",   "kind-03-load-displacement.png",
        "kind-04-total-stress.png",       "kind-05-loading-stress.png",
        "kind-06-total-strain.png",       "kind-07-loading-strain.png",
        "kind-08-total-force.png",        "kind-09-loading-force.png",
        "kind-10-moment.png",             "kind-11-curvature.png",
        "kind-12-load.png",               "kind-13-displacement.png",
        "kind-14-convergence-func.png",   "kind-15-stress-strain.png",
        "kind-16-two-columns.png"};
    return names[kind];
}

} // namespace

TEST_F(ChartShots, EveryKindWithAFewPoints) {
    model::gSolidCount = kLayers;
    model::gBarCount = 2;
    model::gPreTendonCount = 1;
    model::gPosTendonCount = 0;
    model::gExternalCount = 1;
    const int n = 13;
    model::gBeam[0].HalfSpanFiberNumber = n;
    for (int kind = 0; kind < kChartKindCount; ++kind) {
        if (kind == kChartKindConvergenceFunc) continue; // after Start, above
        platform::gIdx = static_cast<int16_t>(kind);
        gui::FrmChart* f = open(kind, kind == kChartKindFigureSection ? 1000 : 760, 560);
        ASSERT_NE(f, nullptr);
        ChartWindow& w = *f->model();
        ChartData& c = w.MSChart1;
        {
            const ChartData::RedrawSuspension quiet(c);
            if (kind == kChartKindFigureBeam) fillBeamFigure(c);
            if (kind == kChartKindFigureSection) fillSectionFigure(w);
            if (kind == kChartKindMomentCurvature || kind == kChartKindLoadDisplacement)
                fillCurves(c, kind);
            if (kind >= kChartKindStressTotal && kind <= kChartKindForceLoading)
                fillDistribution(c, kind);
            if (kind >= kChartKindMoment && kind <= kChartKindDisplacement) fillBeam(c, kind, n);
            if (kind == kChartKindStressStrain) fillStressStrain(w);
            if (kind == kChartKindTwoColumns) fillTwoColumns(w);
        }
        fncChartExtendAxis(c, true, true, true, true);
        w.legendDoubleClick(); // the caption changed: the widget hears of it here
        save(f, shotName(kind));
        model::gBeam[0].HalfSpanFiberNumber = n;
    }
    model::resetModel();
}

// Small windows: the legend inside the window with every row whole, the long titles
// wrapped, shrunk or cut with a mark.
TEST_F(ChartShots, SmallWindowsWithTheirLegends) {
    const struct {
        int kind, w, h;
        const char* file;
    } windows[] = {
        {6, 300, 200, "small-300x200-kind-6-total-strain.png"},
        {2, 300, 200, "small-300x200-kind-2-moment-curvature.png"},
        {8, 200, 130, "small-200x130-kind-8-total-force.png"},
    };
    for (const auto& s : windows) {
        gui::FrmChart* f = open(s.kind, s.w, s.h);
        fill(f->model()->MSChart1, {{-0.002, -500}, {0.001, -250}, {0.003, 0}});
        frameOf(f)->resize(s.w, s.h);
        QApplication::processEvents();
        f->mainChart()->flush();
        save(frameOf(f), s.file);
    }
}
