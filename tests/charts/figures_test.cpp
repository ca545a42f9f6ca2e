// The section and beam figures drawn from records: outlines, markers and their copies,
// the companion's initial forces and ticks, the progress texts, the axis margins, and
// what a figure does after a read that could not bring every member. Expected values are
// worked out by hand from the figures' geometry (corner coordinates, copy spacing,
// force = stress x area x number, divisors 1 / -1 and 1000 / -1000).
#include "charts/figures.h"

#include "charts/chart_helpers.h"
#include "charts/chart_layouts.h"
#include "charts/chart_style.h"
#include "charts/extend_axis.h"
#include "charts/object_chart.h"
#include "charts/producer_fixture.h"
#include "charts/producer_windows.h"
#include "common/input_builder.h"
#include "model/members.h"
#include "model/section.h"
#include "platform/internal_error.h"

#include <QDir>
#include <QFile>
#include <cmath>

using namespace kova::charts;
using namespace kova::testing;
using kova::model::gBar;
using kova::model::gBarCount;
using kova::model::gBeam;
using kova::model::gPosTendon;
using kova::model::gPosTendonCount;
using kova::model::gPreTendon;
using kova::model::gPreTendonCount;
using kova::platform::ChartAxis;
using kova::platform::ChartData;

namespace {

// Area of a circle of diameter 10, as the figures take a bar's diameter back from it.
const double kAreaOfD10 = kova::model::kSectionPi * 100 / 4;

class Figures : public ProducerTest {
protected:
    // The section figure drawn into a freshly loaded window.
    ChartWindow& drawSection() {
        ChartWindow& w = producerWindow(kChartKindFigureSection);
        LawFailures failures;
        drawSectionFigure(w.MSChart1, w.MSChart2, failures);
        failures.report();
        return w;
    }
    ChartWindow& drawBeam() {
        ChartWindow& w = producerWindow(kChartKindFigureBeam);
        drawBeamFigure(w.MSChart1);
        return w;
    }
    static void beam(double total, double flexural, double top, double bottom) {
        gBeam[0].TotalSpan = total;
        gBeam[0].FlexuralSpan = flexural;
        gBeam[0].Top = top;
        gBeam[0].Bottom = bottom;
    }
    // Half-span segments as (width, centre) pairs.
    static void segments(std::vector<std::pair<double, double>> list) {
        gBeam[0].HalfSpanFiberNumber = static_cast<int32_t>(list.size());
        gBeam[0].Fiber.assign(list.size() + 1, {});
        for (size_t i = 0; i < list.size(); ++i) {
            gBeam[0].Fiber[i].Width = list[i].first;
            gBeam[0].Fiber[i].Position = list[i].second;
        }
    }
};

void expectPoints(const ChartData& c, int x, const std::vector<Point>& expected,
                  const char* what) {
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto p = pointAt(c, static_cast<int>(i) + 1, x);
        ASSERT_TRUE(p) << what << " row " << i + 1;
        EXPECT_NEAR(p->x, expected[i].x, 1e-9) << what << " row " << i + 1;
        EXPECT_NEAR(p->y, expected[i].y, 1e-9) << what << " row " << i + 1;
    }
}

TEST_F(Figures, SolidOutlinesAreItsCopiesSideBySideClosedAtTheTopRight) {
    // A Solid 300 x 50 at depth 100, Left 0: top at -75, bottom at -125 once negated.
    struct Case {
        int16_t number;
        std::vector<Point> points;
        int rows;
    } cases[] = {
        {1, {{150, -75}, {150, -125}, {-150, -125}, {-150, -75}, {150, -75}}, 5},
        // x0 = -300: the first copy from -300 to 0, the second from 0 to 300.
        {2,
         {{0, -75}, {0, -125}, {-300, -125}, {-300, -75}, {300, -75}, {300, -125}, {0, -125},
          {0, -75}, {300, -75}},
         9},
        // No copy: the closing point alone, at (Left, -(Depth - Height / 2)).
        {0, {{0, -75}}, 1},
    };
    for (const Case& c : cases) {
        kova::model::resetModel();
        gChartForms.unloadAll();
        addSolid(300, 50, 100, 0, c.number);
        const ChartData& main = drawSection().MSChart1;
        EXPECT_EQ(main.seriesName(7), "Solid") << c.number;
        EXPECT_EQ(main.seriesName(8), "Solid") << c.number;
        EXPECT_EQ(main.columnLabel(7, 2), "1") << c.number;
        EXPECT_EQ(main.columnLabel(8, 2), "-1") << c.number;
        // The rows the outline needs; the margin pair needs two.
        EXPECT_EQ(main.rowCount(), std::max(c.rows, 2)) << c.number;
        if (c.rows == 1) EXPECT_TRUE(emptyAt(main, 2, 7));
        expectPoints(main, 7, c.points, "outline");
        // Drawn as a line of record 1 in the automatic colour.
        EXPECT_TRUE(main.seriesStyle(7).showLine);
        EXPECT_EQ(main.seriesStyle(7).penWidth, gChartStyle[1].Size);
        EXPECT_LT(main.seriesStyle(7).penColor, 0);
    }
}

TEST_F(Figures, PointObjectsPlaceTheirCopiesOneDiameterApart) {
    struct Case {
        const char* label;
        std::vector<kova::model::typBar>* records;
        int32_t* count;
        int record;
    } cases[] = {{"Bar", &gBar, &gBarCount, 7},
                 {"PreTendon", &gPreTendon, &gPreTendonCount, 8},
                 {"PosTendon", &gPosTendon, &gPosTendonCount, 9}};
    for (const Case& c : cases) {
        kova::model::resetModel();
        gChartForms.unloadAll();
        // Diameter 10: three copies at Left - 10, Left and Left + 10.
        addPoint(*c.records, *c.count, kAreaOfD10, 400, 50, 3);
        const ChartData& main = drawSection().MSChart1;
        EXPECT_EQ(main.seriesName(7), c.label);
        expectPoints(main, 7, {{40, -400}, {50, -400}, {60, -400}}, c.label);
        EXPECT_TRUE(main.seriesStyle(7).markerVisible) << c.label;
        EXPECT_FALSE(main.seriesStyle(7).showLine) << c.label;
        EXPECT_EQ(main.seriesStyle(7).markerColor, gChartStyle[c.record].Color) << c.label;
    }
}

TEST_F(Figures, ExternalsStandAQuarterOfTheSectionWidthApartAndTickByTheMomentSign) {
    // Section from -150 to 150: s = 75, two copies at Left -/+ 37.5. Axial force 0: its
    // markers are empty in both charts. Moment 500 at depth 200 with Top 0, Bottom 400:
    // companion X = -|500| / -1000 = 0.5, Y -200, the tick end 0.1 x 400 higher (-160),
    // or lower (-240) for a moment of -500.
    struct Case {
        double moment;
        double tickEnd;
    } cases[] = {{500, -160}, {-500, -240}};
    for (const Case& c : cases) {
        kova::model::resetModel();
        gChartForms.unloadAll();
        gBeam[0].XLeft = -150;
        gBeam[0].XRight = 150;
        gBeam[0].Top = 0;
        gBeam[0].Bottom = 400;
        addExternal(200, 10, 1, 0, c.moment);
        addExternal(200, 10, 2, 0, c.moment);
        ChartWindow& w = drawSection();
        const ChartData& main = w.MSChart1;
        // Pairs: axial forces at 7 and 9, moments at 11 and 13.
        EXPECT_EQ(main.seriesName(7), "External (Axial Force)");
        EXPECT_EQ(main.seriesName(11), "External (Bending Moment)");
        EXPECT_TRUE(emptyAt(main, 1, 7));
        EXPECT_TRUE(emptyAt(main, 2, 9));
        expectPoints(main, 11, {{10, -200}}, "one copy");
        expectPoints(main, 13, {{-27.5, -200}, {47.5, -200}}, "two copies");

        const ChartData& companion = w.MSChart2;
        EXPECT_TRUE(emptyAt(companion, 1, kSeriesExternalAxial));
        EXPECT_TRUE(emptyAt(companion, 2, kSeriesExternalAxial));
        // Row 1 one copy, row 2 two copies (X -|2 x 500| / -1000 = 1); rows 3, 4 the ticks.
        expectPoints(companion, kSeriesExternalMoment,
                     {{0.5, -200}, {1, -200}, {0.5, c.tickEnd}, {1, c.tickEnd}}, "moments");
        // Its line: to the point, then the tick, then a break.
        expectPoints(companion, kSeriesExternalMomentLines,
                     {{0, -200}, {0.5, -200}, {0.5, c.tickEnd}}, "moment line");
        EXPECT_TRUE(emptyAt(companion, 4, kSeriesExternalMomentLines));
        // No axial line where the axial point is empty.
        EXPECT_TRUE(emptyAt(companion, 1, kSeriesExternalAxialLines));
        EXPECT_TRUE(emptyAt(companion, 2, kSeriesExternalAxialLines));
    }
}

TEST_F(Figures, TheCompanionShowsInitialForcesInKilo) {
    // Solid "Elastic", E 10000 at the introduction strain 0.001: 10 N/mm2, x 1000 mm2 x 2
    // = 20000 N, divisor 1000: 20. Bar "Elastic", E 200000 at 0.0005: 100 N/mm2 tension
    // x 100 mm2 = 10000 N, divisor -1000: -10.
    kova::model::typSolid& s = addSolid(100, 10, 50, 0, 2);
    s.Type = "Elastic";
    s.ElasticModulus = 10000;
    s.UltimateStress = 1000;
    s.IntroductionStrain = 0.001;
    kova::model::typBar& b = addPoint(gBar, gBarCount, 100, 300, 0, 1);
    b.Type = "Elastic";
    b.ElasticModulus = 200000;
    b.UltimateStress = 1000;
    b.IntroductionStrain = 0.0005;
    const ChartData& companion = drawSection().MSChart2;
    expectPoints(companion, kSeriesSolid, {{20, -50}}, "Solid");
    expectPoints(companion, kSeriesBar, {{-10, -300}}, "Bar");
    // The bar's line from the axis to its point, then a break.
    expectPoints(companion, kSeriesBarLines, {{0, -300}, {-10, -300}}, "bar line");
    EXPECT_TRUE(emptyAt(companion, 3, kSeriesBarLines));
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(Figures, ProgressCountsTheColumnsFilled) {
    // k0 = 3, C = 6 + 2 x 3 = 12: Solids start at 6 / 12, before each Solid 6 / 12 and
    // 8 / 12, Bars at 10 / 12, then every later kind at 12 / 12; empty at the end.
    addSolid(300, 50, 100, 0, 1);
    addSolid(300, 50, 150, 0, 1);
    addPoint(gBar, gBarCount, 100, 120, 0, 1);
    drawSection();
    EXPECT_EQ(panelWrites("Progress"), (QStringList{"50%", "50%", "67%", "83%", "100%", "100%",
                                                     "100%", "100%", ""}));
    EXPECT_EQ(percentText(2.0 * 3 / 110), "5%");
    EXPECT_EQ(percentText(0.005), "1%"); // halves away from zero
}

TEST_F(Figures, TheCompanionTakesTheMainChartsDepthScale) {
    addSolid(300, 600, 300, 0, 1);
    addPoint(gBar, gBarCount, 100, 550, 0, 2);
    ChartWindow& w = drawSection();
    const auto main = w.MSChart1.axisScale(ChartAxis::Y);
    const auto fixed = w.MSChart2.axisScale(ChartAxis::Y);
    EXPECT_FALSE(fixed.autoScale);
    EXPECT_DOUBLE_EQ(fixed.minimum, main.minimum);
    EXPECT_DOUBLE_EQ(fixed.maximum, main.maximum);
    EXPECT_EQ(fixed.majorDivision, main.majorDivision);
    EXPECT_TRUE(w.MSChart2.axisScale(ChartAxis::X).autoScale);
    // The main chart: no axis lines, dotted grid lines.
    EXPECT_EQ(w.MSChart1.axisLook(ChartAxis::X).axisPen.style, 0);
    EXPECT_EQ(w.MSChart1.axisLook(ChartAxis::Y).gridPen.style, 3);
}

TEST_F(Figures, WithoutObjectsOnlyTheMarginPairIsAdded) {
    ChartWindow& w = drawSection();
    EXPECT_EQ(w.MSChart1.columnCount(), kFigureColumns + 2);
    EXPECT_EQ(w.MSChart1.seriesName(kFigureColumns + 1), kLabelExtendAxis);
    for (int col = 1; col <= kDistributionColumns; ++col)
        EXPECT_TRUE(w.MSChart2.isEmpty(1, col)) << col;
}

TEST_F(Figures, AZeroModulusIsToldOnceAndCountsAsNoForce) {
    for (double depth : {50.0, 150.0}) {
        kova::model::typSolid& s = addSolid(100, 100, depth, 0, 1);
        s.Type = "Elastic";
        s.IntroductionStrain = 0.001;
    }
    const ChartData& companion = drawSection().MSChart2;
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_EQ(prompts()[0], "Solid 1: Elastic Modulus is 0.\nSolid 2: Elastic Modulus is 0.");
    EXPECT_EQ(ports.messages.shown[0].icon, kova::platform::Icon::Information);
    expectPoints(companion, kSeriesSolid, {{0, -50}, {0, -150}}, "no force");
}

// ---- The beam figure ----

TEST_F(Figures, BeamFigureColumnsAndFirstProgress) {
    // 40 segments, 4 bars, 2 PreTendons: 6 + 2 x (40 + 2 x 4 + 2 x 2) = 110 columns, the
    // margin pair 2 more; progress first 2 x 3 / 110 = 5.45 %.
    beam(6000, 2000, 0, 600);
    std::vector<std::pair<double, double>> list;
    for (int i = 0; i < 40; ++i)
        list.push_back({75, 37.5 + 75 * i});
    segments(list);
    for (int i = 0; i < 4; ++i)
        addPoint(gBar, gBarCount, 100, 550, 0, 1);
    for (int i = 0; i < 2; ++i)
        addPoint(gPreTendon, gPreTendonCount, 100, 500, 0, 1);
    const ChartData& main = drawBeam().MSChart1;
    EXPECT_EQ(main.columnCount(), 112);
    EXPECT_EQ(main.seriesName(111), kLabelExtendAxis);
    EXPECT_EQ(main.seriesName(7), "Beam");
    EXPECT_TRUE(main.seriesName(5).isEmpty());
    const QStringList progress = panelWrites("Progress");
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.first(), "5%");
    EXPECT_EQ(progress.last(), "");
}

TEST_F(Figures, BeamMarksAtTheLoadingAndSupportingPoints) {
    struct Case {
        double flexural;
        double loadX;
    } cases[] = {{0, 0}, {2000, 1000}};
    for (const Case& c : cases) {
        kova::model::resetModel();
        gChartForms.unloadAll();
        beam(6000, c.flexural, 0, 600);
        const ChartData& main = drawBeam().MSChart1;
        expectPoints(main, kSeriesLoadingPoint, {{c.loadX, 0}}, "loading point");
        expectPoints(main, kSeriesSupportingPoint, {{3000, -600}}, "supporting point");
    }
}

TEST_F(Figures, BeamOutlinesAreOpenAndAZeroWidthSegmentIsAnUprightLine) {
    beam(6000, 2000, 0, 600);
    segments({{100, 150}, {0, 500}});
    const ChartData& main = drawBeam().MSChart1;
    expectPoints(main, 7, {{100, 0}, {200, 0}, {200, -600}, {100, -600}}, "segment");
    expectPoints(main, 9, {{500, 0}, {500, 0}, {500, -600}, {500, -600}}, "point");
    // Finely dotted grid lines, no axis lines.
    EXPECT_EQ(main.axisLook(ChartAxis::X).gridPen.style, 6);
    EXPECT_EQ(main.axisLook(ChartAxis::Y).axisPen.style, 0);
    // The margin: none on the side of mid-span (the segment's near edge, 100, stays the
    // low end), some beyond the support.
    const int margin = main.columnCount() - 1;
    EXPECT_DOUBLE_EQ(*main.value(1, margin), 100);
    EXPECT_GT(*main.value(2, margin), 3000);
}

TEST_F(Figures, BarsAreMarksAtTheSupportAndLinesAlongTheSpan) {
    // A bar at depth 450, Number 3: marks rows 1-3 at (3000, -450), a line series of
    // three segments (0, -450) to (3000, -450) in rows 1-6; at least 6 rows.
    beam(6000, 2000, 0, 600);
    addPoint(gBar, gBarCount, 100, 450, 0, 3);
    const ChartData& main = drawBeam().MSChart1;
    EXPECT_GE(main.rowCount(), 6);
    expectPoints(main, 7, {{3000, -450}, {3000, -450}, {3000, -450}}, "marks");
    expectPoints(main, 9,
                 {{0, -450}, {3000, -450}, {0, -450}, {3000, -450}, {0, -450}, {3000, -450}},
                 "lines");
    EXPECT_TRUE(main.seriesStyle(7).markerVisible);
    EXPECT_TRUE(main.seriesStyle(9).showLine);
    EXPECT_EQ(main.seriesStyle(9).penColor, gChartStyle[18].Color);
}

TEST_F(Figures, AnExternalWithoutAxialForceHasEmptyAxialMarksAndNoLines) {
    beam(6000, 2000, 0, 600);
    addExternal(100, 0, 2, 0, 500);
    const ChartData& main = drawBeam().MSChart1;
    // Series: axial marks 7, moment marks 9, axial lines 11, moment lines 13.
    EXPECT_TRUE(emptyAt(main, 1, 7));
    EXPECT_TRUE(emptyAt(main, 2, 7));
    expectPoints(main, 9, {{3000, -100}, {3000, -100}}, "moment marks");
    for (int x : {11, 13}) {
        EXPECT_TRUE(main.seriesStyle(x).showLine) << x;
        for (int row = 1; row <= main.rowCount(); ++row)
            EXPECT_TRUE(emptyAt(main, row, x)) << x << " row " << row;
    }
    EXPECT_EQ(main.seriesName(11), "External (Axial Force)");
    EXPECT_EQ(main.seriesName(13), "External (Bending Moment)");
}

// ---- The figure commands on the document ----

class FigureCommands : public Figures {
protected:
    QTemporaryDir source;
    // Builds and opens a document from member texts.
    void open(const QString& beamText, const QString& solidText) {
        ASSERT_TRUE(source.isValid());
        write("Beam.txt", beamText);
        write("Solid.txt", solidText);
        QString error;
        const QString path = source.filePath("doc.inp");
        ASSERT_TRUE(buildInputFile(source.path(), path, &error)) << error.toStdString();
        ASSERT_TRUE(openInputDocument(path, &error)) << error.toStdString();
    }
    void write(const QString& name, const QString& text) {
        QFile f(source.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    static QString beamRow(const char* use) {
        return QStringLiteral("Use | Total Span | Flexural Span | Shear Span | Half Span Fiber "
                              "Number | Half Span Fiber Length\n") +
               use + QStringLiteral(" | 6000 | 2000 | 2000 | 30 | 100\n");
    }
    static QString solidRow(const char* type) {
        return QStringLiteral("Use | Number | Width | Height | Area | Depth | Left | Type\n"
                              "True | 1 | 300 | 600 | 180000 | 300 | 0 | ") +
               type + "\n";
    }
    // A stale record from an earlier read.
    static void stale() {
        addSolid(999, 999, 999, 999, 1);
    }
};

TEST_F(FigureCommands, AReadThatCouldNotBringEveryMemberDrawsNothing) {
    struct Case {
        const char* what;
        bool removeWorkingCopy;
        const char* type;
        const char* message;
    } cases[] = {
        {"member not loaded", true, "", "Can't read the Beam sheet."},
        {"Type refused", false, "/no/such/file.ss", "Type file \"/no/such/file.ss\" not found."},
    };
    for (const Case& c : cases) {
        for (int kind : {kChartKindFigureSection, kChartKindFigureBeam}) {
            open(beamRow("True"), solidRow(c.type));
            if (c.removeWorkingCopy) QFile::remove(kova::model::workingCopyPath());
            ports.messages.shown.clear();
            log.clear();
            stale();
            if (kind == kChartKindFigureSection)
                fncMdiFigureSection(false);
            else
                fncMdiFigureBeam(false);
            EXPECT_FALSE(gChartForms.isOpen(kind)) << c.what;
            EXPECT_TRUE(log.isEmpty()) << c.what;
            ASSERT_FALSE(prompts().isEmpty()) << c.what;
            EXPECT_TRUE(prompts()[0].startsWith(c.message)) << c.what;
            EXPECT_EQ(ports.busy.depth, 0);
        }
    }
}

TEST_F(FigureCommands, AReadWithoutABeamInUseStillDrawsTheSection) {
    open(beamRow("False"), solidRow(""));
    stale();
    fncMdiFigureSection(false);
    ASSERT_TRUE(gChartForms.isOpen(kChartKindFigureSection));
    EXPECT_EQ(log, QStringList{"show 1"});
    // The Solid of the document, 300 wide at depth 300 +/- 300: no stale record.
    const ChartData& main = gChartForms[kChartKindFigureSection].MSChart1;
    EXPECT_EQ(main.columnCount(), kFigureColumns + 2 + 2);
    expectPoints(main, 7, {{150, 0}, {150, -600}}, "the document's Solid");
    EXPECT_EQ(ports.busy.depth, 0);
    EXPECT_GT(ports.busy.begins, 0);
    EXPECT_EQ(kova::platform::statusText("Progress"), "");
}

TEST_F(FigureCommands, TheRunsFiguresDrawTheRecordsAsTheyStand) {
    // dataCurrent: no Close All and no read; the records are drawn as they are.
    beam(6000, 2000, 0, 600);
    segments({{100, 50}});
    addSolid(300, 600, 300, 0, 1);
    kova::app::openers().figure = nullptr;
    installChartProducers();
    kova::app::openers().figure(kChartKindFigureBeam, true);
    kova::app::openers().figure(kChartKindFigureSection, true);
    EXPECT_EQ(log, (QStringList{"show 0", "show 1"}));
    EXPECT_EQ(gChartForms[0].MSChart1.seriesName(7), "Beam");
    EXPECT_EQ(gChartForms[1].MSChart1.seriesName(7), "Solid");
    EXPECT_THROW(kova::app::openers().figure(2, true), kova::platform::InternalError);
}

} // namespace
