// Screenshots for the developer's eyes, not assertions: with KOVA_CHART_SHOTS=DIR set
// (under Xvfb), the convergence chart after a run of examples/rc-beam.inp, a test chart
// of every marker and pen style, and its PDF print are written to DIR; otherwise the
// cases are skipped.
#include "app/run_sequence.h"
#include "app/window_port.h"
#include "chart_fixture.h"
#include "charts/chart_helpers.h"
#include "charts/extend_axis.h"
#include "charts/gui/chart_print_qt.h"
#include "common/input_builder.h"

#include <QDir>
#include <QPrinter>

using namespace kova;
using namespace kova::charts;
using kova::platform::Answer;

namespace {

QString shotsDir() {
    return QString::fromLocal8Bit(qgetenv("KOVA_CHART_SHOTS"));
}

// The run's windows: charts through the chart opener, the rest left out.
class ChartsOnlyWindows final : public app::WindowPort {
public:
    explicit ChartsOnlyWindows(app::gui::MdiMain& main) : main_(main) {}
    bool closeAllChildren() override { return main_.closeAllChildren(); }
    platform::ChartData* showWindow(app::WindowClass cls, int kind) override {
        return cls == app::WindowClass::Chart ? app::openers().chart(kind) : nullptr;
    }
    void arrangeChildren(int code) override { main_.arrangeChildren(code); }

private:
    app::gui::MdiMain& main_;
};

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
    for (const char* key :
         {"TableSection", "TableLog", "TableExternal", "TablePosTendon", "TablePreTendon",
          "TableBar", "TableSolid", "TableSolver", "ChartDisplacement", "ChartLoad",
          "ChartCurvature", "ChartMoment", "ChartForceLoading", "ChartForceTotal",
          "ChartStrainLoading", "ChartStrainTotal", "ChartStressLoading", "ChartStressTotal",
          "ChartLoadDisplacement", "ChartMomentCurvature", "FigureBeam", "FigureSection",
          "ChartConvergenceFuncMinimized", "MessagesSoundStart", "MessagesSoundEnd"})
        util::fncUtilIniWrite("Option", key, "0");
    util::fncUtilIniWrite("Option", "WindowArrange", "3");
    ports.pump.onPump = [](int) {
        if (platform::gJobState == platform::JobPaused) platform::gJobState = platform::JobRunning;
    };
    ports.messages.answers.assign(50, Answer::Ok);
    QString error;
    ASSERT_TRUE(kova::testing::openInputDocument(
        QStringLiteral(KOVA_FIXTURES_DIR "/../../examples/rc-beam.inp"), &error))
        << error.toStdString();
    ChartsOnlyWindows windows(*main);
    app::installWindows(&windows);
    platform::gJobState = platform::JobRunning;
    app::fncMdiRunCalculation();
    platform::gJobState = platform::JobEnded;
    app::installWindows(main.get());
    gui::FrmChart* f = gui::chartWindowWidget(14);
    ASSERT_NE(f, nullptr);
    frameOf(f)->setGeometry(10, 10, 1000, 600);
    QApplication::processEvents();
    save(main.get(), "i23-convergence-main-window.png");
    save(f, "i23-convergence-chart.png");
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
    save(f, "i23-marker-and-pen-styles.png");

    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(QDir(shotsDir()).filePath("i23-marker-and-pen-styles.pdf"));
    ports.messages.answers = {Answer::Yes, Answer::Yes};
    EXPECT_TRUE(gui::fncChartPrint(*f->mainChart(), pdf));
}
