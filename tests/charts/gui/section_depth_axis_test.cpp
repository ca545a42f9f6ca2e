// The section figure's force chart reads its depths straight off the figure: for sections
// wider, narrower and taller than the figure's plot area, at the size the window opens
// with, maximized, restored, resized and after a splitter drag, both charts show the same
// depth ticks, with the same labels, each at the same height in the window. The figure's
// own depth ticks are round values, as few as an automatic axis shows, whatever the
// uniform axis widened its range to. Read from the laid-out charts themselves.
#include "common/run_windows.h"
#include "chart_fixture.h"
#include "app/run_sequence.h"
#include "charts/chart_layouts.h"
#include "charts/figures.h"
#include "charts/gui/chart_print_qt.h"
#include "common/input_builder.h"
#include "common/pdf_text.h"
#include "common/when_shown.h"
#include "dialogs/gui/dialog_openers.h"
#include "generators/gui/generator_openers.h"
#include "model/records.h"
#include "sheets/gui/frm_grid.h"
#include "sheets/gui/sheet_tools.h"

#include <QDir>
#include <QFile>
#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cmath>
#include <deque>
#include <map>
#include <optional>

using namespace kova;
using namespace kova::charts;

namespace {

const QString kExamples = QStringLiteral(KOVA_FIXTURES_DIR "/../../examples/");

const char* kBeam = "Use | Total Span | Flexural Span | Shear Span | Half Span Fiber Number | "
                    "Half Span Fiber Length\nTrue | 6000 | 2000 | 2000 | 30 | 100\n";
const char* kSolidKeys = "Use | Output | Number | Width | Height | Area | Depth | Left | "
                         "Unit Volume Weight | Type | Elastic Modulus | Flexural Stress | "
                         "Flexural Strain | Ultimate Stress\n";
const char* kBarKeys = "Use | Output | Number | Diameter | Area | Depth | Left | "
                       "Introduction Strain | Unit Volume Weight | Type | Elastic Modulus | "
                       "Yield Stress | Yield Strain | Ultimate Stress | Ultimate Strain\n";

// `count` concrete layers of width x height, the first one's top at depth `top`.
QString layers(double width, double height, double top, int count) {
    QString rows;
    for (int i = 0; i < count; ++i)
        rows += QStringLiteral("True | False | 1 | %1 | %2 | %3 | %4 | 0 | 2.35E-05 | "
                               "Design (JSCE) | 28000 | -2.2 | -7.85714285714286E-05 | 30\n")
                    .arg(width)
                    .arg(height)
                    .arg(width * height)
                    .arg(top + (i + 0.5) * height);
    return rows;
}

// `number` D16 bars at a depth.
QString bars(int number, double depth) {
    return QStringLiteral("True | False | %1 | D16 | 198.6 | %2 | 0 | 0 | 7.72E-05 | Steel Bar | "
                          "200000 | 345 | 0.001725 | 490 | 0.15\n")
        .arg(number)
        .arg(depth);
}

struct Section {
    const char* name;
    QString solids, bars; // member rows; an example's name when `example`
    bool example = false;
};

std::vector<Section> sections() {
    return {
        // Wider than tall: the uniform axis widens the depth range a lot.
        {"slab strip 1000 x 200", layers(1000, 20, 0, 10), bars(6, 160)},
        // The T-beam: rc-beam with its top five layers 1500 wide.
        {"T-beam 1500/300 x 600", layers(1500, 20, 0, 5) + layers(300, 20, 100, 25),
         bars(4, 540) + bars(2, 60)},
        // Taller than wide: the width range is widened instead.
        {"I-girder 600/150/1200",
         layers(600, 30, 0, 5) + layers(150, 30, 150, 30) + layers(600, 30, 1050, 5),
         bars(8, 1150)},
        {"square 100 x 100", layers(100, 20, 0, 5), bars(2, 80)},
        {"rc-beam.inp", {}, {}, true},
        {"pretensioned-beam.inp", {}, {}, true},
    };
}

class SectionDepthAxis : public kova::testing::ChartWindowTest {
protected:
    // Opens the section as the current document and draws its figure as Object > Figure
    // does.
    gui::FrmChart* figureOf(const Section& s) {
        QString path = kExamples + s.name;
        if (!s.example) {
            const QString src = dir.filePath(QStringLiteral("src"));
            QDir(src).removeRecursively();
            EXPECT_TRUE(QDir().mkpath(src));
            write(src + "/Beam.txt", kBeam);
            write(src + "/Solid.txt", kSolidKeys + s.solids);
            write(src + "/Bar.txt", kBarKeys + s.bars);
            path = dir.filePath(QStringLiteral("section.inp"));
            QString error;
            EXPECT_TRUE(kova::testing::buildInputFile(src, path, &error)) << error.toStdString();
        }
        QString error;
        EXPECT_TRUE(kova::testing::openInputDocument(path, &error)) << error.toStdString();
        fncMdiFigureSection(false);
        gui::FrmChart* f = gui::chartWindowWidget(kChartKindFigureSection);
        EXPECT_NE(f, nullptr);
        return f;
    }
    static void write(const QString& path, const QString& text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
    }
    // Waits until both charts have drawn what changed and laid out their ticks for the
    // size they have.
    static void settle(gui::FrmChart* f) {
        gui::ChartView* a = f->mainChart();
        gui::ChartView* b = f->companionChart();
        QTRY_VERIFY(!a->rebuildPending() && !b->rebuildPending() && gui::ticksSettled(*a) &&
                    gui::ticksSettled(*b));
    }
};

// Where a depth tick stands in the window: its height in window pixels.
double heightInWindow(const gui::ChartView* view, double tick) {
    return view->y() + view->yAxis->coordToPixel(tick);
}

bool isRoundStep(double step) {
    const double decade = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    for (double m : {1.0, 2.0, 2.5, 4.0, 5.0, 10.0})
        if (std::fabs(step - m * decade) <= 1e-9 * step) return true;
    return false;
}

// Both charts' depth axes read alike, and the figure's ticks are round and few.
void expectOneDepthAxis(gui::FrmChart* f, const std::string& where) {
    SCOPED_TRACE(where);
    const gui::ChartView* figure = f->mainChart();
    const gui::ChartView* force = f->companionChart();
    ASSERT_TRUE(force->isVisible());
    EXPECT_EQ(figure->y(), force->y());
    const QCPRange a = figure->yAxis->range(), b = force->yAxis->range();
    EXPECT_DOUBLE_EQ(a.lower, b.lower);
    EXPECT_DOUBLE_EQ(a.upper, b.upper);
    // The ends of the plot areas, and so every depth, at the same heights.
    EXPECT_EQ(figure->axisRect()->top(), force->axisRect()->top());
    EXPECT_EQ(figure->axisRect()->bottom(), force->axisRect()->bottom());

    const QVector<double> ticks = figure->yAxis->tickVector();
    EXPECT_EQ(QStringList(force->yAxis->tickVectorLabels()).join(' ').toStdString(),
              QStringList(figure->yAxis->tickVectorLabels()).join(' ').toStdString());
    EXPECT_EQ(force->yAxis->tickVector(), ticks);
    // Each tick at the same height in the window (a tick the force chart lacks shows too).
    std::string apart;
    for (double t : ticks)
        if (std::fabs(heightInWindow(force, t) - heightInWindow(figure, t)) > 0.5)
            apart += " " + std::to_string(t) + " (" + std::to_string(heightInWindow(figure, t)) +
                     " / " + std::to_string(heightInWindow(force, t)) + ")";
    EXPECT_EQ(apart, "") << "ticks at other heights (figure / force chart)";

    // Round values, at most nine labels, as an automatic axis shows them: at multiples of
    // 1, 2, 5 (or, where the labels need more room, 2.5 or 4) times a power of ten.
    ASSERT_GE(ticks.size(), 2);
    EXPECT_LE(ticks.size(), 9);
    const double step = ticks[1] - ticks[0];
    EXPECT_TRUE(isRoundStep(step)) << "step " << step;
    for (int i = 1; i < ticks.size(); ++i)
        EXPECT_NEAR(ticks[i] - ticks[i - 1], step, 1e-9 * step);
    EXPECT_NEAR(ticks[0] / step, std::round(ticks[0] / step), 1e-9);
}

TEST_F(SectionDepthAxis, BothChartsShowTheSameDepthsAtEverySize) {
    for (const Section& s : sections()) {
        const std::string name = s.name;
        gui::FrmChart* f = figureOf(s);
        ASSERT_NE(f, nullptr) << name;
        QMdiSubWindow* frame = frameOf(f);
        ASSERT_NE(frame, nullptr);
        settle(f);
        expectOneDepthAxis(f, name + ", as opened");

        frame->showMaximized();
        settle(f);
        expectOneDepthAxis(f, name + ", maximized");

        frame->showNormal();
        settle(f);
        expectOneDepthAxis(f, name + ", restored");

        for (const QSize size : {QSize(420, 700), QSize(900, 330)}) {
            frame->resize(size);
            settle(f);
            expectOneDepthAxis(f, name + ", resized to " + std::to_string(size.width()) + " x " +
                                      std::to_string(size.height()));
        }

        // The splitter dragged 150 pixels towards the middle of the window.
        QLabel* bar = f->splitter();
        const int leftBefore = bar->x();
        const QPoint grip(bar->width() / 2, bar->height() / 2);
        const QPoint by(bar->x() < f->width() / 2 ? 150 : -150, 0);
        press(bar, grip);
        drag(bar, grip + by / 2);
        drag(bar, grip + by);
        release(bar, grip + by);
        settle(f);
        ASSERT_NE(bar->x(), leftBefore) << name;
        expectOneDepthAxis(f, name + ", after a splitter drag");
        frame->close();
        QApplication::processEvents();
    }
}


} // namespace

namespace {

// A word of a PDF page and where it stands, in points from the page's top left.
struct PdfWord {
    QString text;
    QRectF box;
};

std::vector<PdfWord> pdfWords(const QString& pdf) {
    const QString html = kova::testing::pdftotextOutput(pdf, {QStringLiteral("-bbox")});
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([^\"]+)\" yMin=\"([^\"]+)\" xMax=\"([^\"]+)\" "
                       "yMax=\"([^\"]+)\">([^<]*)</word>"));
    std::vector<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QPointF from(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF to(m.captured(3).toDouble(), m.captured(4).toDouble());
        words.push_back({m.captured(5), QRectF(from, to)});
    }
    return words;
}

// The middle height of a depth label in a printed chart: of the words with its text, the
// leftmost (the depth axis' labels stand left of the plot area, a width label of the same
// text under it).
std::optional<double> labelHeight(const std::vector<PdfWord>& words, const QString& label) {
    const PdfWord* found = nullptr;
    for (const PdfWord& w : words)
        if (w.text == label && (!found || w.box.left() < found->box.left())) found = &w;
    if (!found) return std::nullopt;
    return found->box.center().y();
}

} // namespace

// File > Print... of either chart, at its size on the screen, stretched, or stretched
// with its proportions kept: the force chart's depth labels are the figure's, at the
// figure's heights on the page (once each is brought back to the screen's scale).
TEST_F(SectionDepthAxis, APrintedForceChartReadsTheFiguresDepths) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (package poppler-utils) reads the PDF back";
    gui::FrmChart* f = figureOf(sections()[0]); // the slab strip
    ASSERT_NE(f, nullptr);
    settle(f);
    const QVector<QString> labels = f->mainChart()->yAxis->tickVectorLabels();
    ASSERT_GE(labels.size(), 3);

    struct Sizing {
        const char* name;
        std::deque<platform::Answer> answers;
    } sizings[] = {{"screen size", {platform::Answer::No}},
                   {"stretched", {platform::Answer::Yes, platform::Answer::No}},
                   {"stretched, proportions kept", {platform::Answer::Yes, platform::Answer::Yes}}};
    for (const Sizing& sizing : sizings) {
        SCOPED_TRACE(sizing.name);
        // Each label's height on the page, as a height on the screen: less the chart's
        // top on the page, over the page's points per screen pixel.
        std::map<QString, double> heights[2];
        int n = 0;
        for (gui::ChartView* view : {f->mainChart(), f->companionChart()}) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            const QString pdf = dir.filePath(QStringLiteral("chart-%1.pdf").arg(n));
            printer.setOutputFileName(pdf);
            printer.setPageSize(QPageSize(QPageSize::A4));
            ports.messages.answers = sizing.answers;
            const std::optional<QRectF> drawn = gui::fncChartPrint(*view, printer);
            ASSERT_TRUE(drawn);
            const double pointsPerDot = 72.0 / printer.resolution();
            const double top = printer.pageLayout().paintRect(QPageLayout::Point).top() +
                               drawn->top() * pointsPerDot;
            const double scale = drawn->height() * pointsPerDot / view->height();
            const std::vector<PdfWord> words = pdfWords(pdf);
            for (const QString& label : labels) {
                const std::optional<double> y = labelHeight(words, label);
                ASSERT_TRUE(y) << "no " << label.toStdString() << " printed in " << n;
                heights[n][label] = (*y - top) / scale;
            }
            ++n;
        }
        for (const QString& label : labels)
            EXPECT_NEAR(heights[1][label], heights[0][label], 0.5) << label.toStdString();
    }
    settle(f);
    expectOneDepthAxis(f, "after the prints");
}

// A run draws the figure of the section it calculates; the force chart reads the
// figure's depths there too.
TEST_F(SectionDepthAxis, TheFigureARunDrawsReadsAlike) {
    const QString ini = dir.filePath("Kova.ini");
    QFile::remove(ini);
    ASSERT_TRUE(QFile::copy(QStringLiteral(KOVA_FIXTURES_DIR "/short-run.ini"), ini));
    QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    kova::testing::runOnlyWith({"FigureSection"});
    util::fncUtilIniWrite("Option", "FigureSectionMinimized", "0");
    ports.pump.onPump = [](int) {
        if (platform::gJobState == platform::JobPaused) platform::gJobState = platform::JobRunning;
    };
    ports.messages.answers.assign(50, platform::Answer::Ok);
    const Section tBeam = sections()[1];
    ASSERT_NE(figureOf(tBeam), nullptr); // the document open
    platform::gJobState = platform::JobRunning;
    app::fncMdiRunCalculation();
    platform::gJobState = platform::JobEnded;
    ports.pump.onPump = nullptr;
    gui::FrmChart* f = gui::chartWindowWidget(kChartKindFigureSection);
    ASSERT_NE(f, nullptr);
    settle(f);
    expectOneDepthAxis(f, "drawn by the run");
    frameOf(f)->showMaximized();
    settle(f);
    expectOneDepthAxis(f, "drawn by the run, maximized");
}

// While Object > Add Solid is open, its preview (a flange 3000 wide and 100 deep below the
// section here) is drawn into the figure; the force chart reads the depths the figure
// then shows.
TEST_F(SectionDepthAxis, TheGeneratorsPreviewReadsAlike) {
    sheets::gui::installSheetTools();
    sheets::gui::installSheetWindows();
    generators::gui::installGeneratorOpeners();
    QString error;
    ASSERT_TRUE(kova::testing::openInputDocument(kExamples + "rc-beam.inp", &error))
        << error.toStdString();
    sheets::gui::FrmGrid* sheet = sheets::gui::showSheetWindow(model::KindSolid);
    ASSERT_NE(sheet, nullptr);
    main->mdiArea()->setActiveSubWindow(frameOf(sheet));
    QApplication::processEvents();
    bool previewed = false;
    auto dialog = kova::testing::whenFirstShown<QDialog>([&](QDialog* d) {
        // Typing reaches the dialog once it is the active window.
        ASSERT_TRUE(QTest::qWaitFor([d] { return QApplication::activeWindow() == d; },
                                    kova::testing::kWaitMs));
        const auto type = [d](const char* name, const char* text) {
            auto* b = d->findChild<QLineEdit*>(QLatin1String(name));
            ASSERT_NE(b, nullptr) << name;
            b->setFocus(Qt::TabFocusReason);
            b->selectAll();
            QTest::keyClicks(b, QLatin1String(text));
        };
        auto* next = d->findChild<QAbstractButton*>(QStringLiteral("Command1_0"));
        ASSERT_NE(next, nullptr);
        QTest::mouseClick(next, Qt::LeftButton, {}, next->rect().center());
        type("Text11_0", "3000");
        type("Text11_1", "3000");
        type("Text11_2", "100");
        type("Text13_0", "700");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // leaving T draws
        gui::FrmChart* f = gui::chartWindowWidget(kChartKindFigureSection);
        if (f) {
            settle(f);
            // The preview's outline reaches 3000 across: the depths widen to match.
            EXPECT_GE(f->mainChart()->xAxis->range().size(), 3000);
            expectOneDepthAxis(f, "with the preview");
            previewed = true;
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    main->item("mnuObjectSetting", model::KindSolid)->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(previewed);
    gui::FrmChart* f = gui::chartWindowWidget(kChartKindFigureSection);
    ASSERT_NE(f, nullptr);
    settle(f);
    expectOneDepthAxis(f, "after Cancel");
}

// Tool > Option... with the force chart focused shows its depth axis as the figure's, with
// Auto off. OK with the numbers as shown leaves it reading the figure at every size; a
// maximum typed there fixes it at the user's scale.
TEST_F(SectionDepthAxis, OptionsOkOnTheForceChartKeepsItOnTheFiguresDepths) {
    dialogs::gui::installDialogOpeners();
    gui::FrmChart* f = figureOf(sections()[0]); // the slab strip
    ASSERT_NE(f, nullptr);
    settle(f);
    const platform::ChartData& figure = f->model()->MSChart1;
    const platform::ChartData& force = f->model()->MSChart2;
    ASSERT_EQ(force.axisSource(platform::ChartAxis::Y), &figure);

    const auto options = [&](const char* maximum) {
        gui::ChartView* view = f->companionChart();
        QTest::mouseClick(view, Qt::LeftButton, {}, view->rect().center());
        ASSERT_EQ(f->focusedControl(), kCompanionName);
        bool shown = false;
        auto dialog = kova::testing::whenFirstShown<QDialog>([&](QDialog* d) {
            ASSERT_TRUE(QTest::qWaitFor([d] { return QApplication::activeWindow() == d; },
                                        kova::testing::kWaitMs));
            auto* yAuto = d->findChild<QCheckBox*>(QStringLiteral("Check311_1"));
            ASSERT_NE(yAuto, nullptr);
            EXPECT_FALSE(yAuto->isChecked());
            if (maximum) {
                auto* box = d->findChild<QLineEdit*>(QStringLiteral("Text31_1"));
                ASSERT_NE(box, nullptr);
                box->setFocus(Qt::TabFocusReason);
                box->selectAll();
                QTest::keyClicks(box, QLatin1String(maximum));
            }
            auto* ok = d->findChild<QAbstractButton*>(QStringLiteral("Command1_0"));
            ASSERT_NE(ok, nullptr);
            QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
            shown = true;
        });
        main->item("mnuToolOption")->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(shown);
        EXPECT_TRUE(ports.messages.shown.empty());
    };

    options(nullptr);
    EXPECT_EQ(force.axisSource(platform::ChartAxis::Y), &figure);
    settle(f);
    expectOneDepthAxis(f, "after OK");
    frameOf(f)->resize(700, 600);
    settle(f);
    expectOneDepthAxis(f, "after OK, resized");

    options("1000");
    EXPECT_EQ(force.axisSource(platform::ChartAxis::Y), nullptr);
    frameOf(f)->resize(900, 400);
    settle(f);
    EXPECT_DOUBLE_EQ(f->companionChart()->yAxis->range().upper, 1000);
    EXPECT_NE(f->mainChart()->yAxis->range().upper, 1000);
}
