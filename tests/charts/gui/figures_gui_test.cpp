// The figures and Object > Chart in the main window, offscreen, on examples/rc-beam.inp:
// Object > Figure from the input sheets, Object > Chart from the menu and the toolbar on
// a Bar row, and on the Solver table after a run with the "Select 2 Cols" page answered
// from the keyboard after the toolbar's Start, and its Cancel; a figure and a chart
// printed where the printer's layout puts them, whatever a sheet printed before. With KOVA_FIGURE_SHOTS=DIR set (under Xvfb) the
// screenshot cases write their pictures to DIR; otherwise they are skipped.
#include "common/run_windows.h"
#include "frame/command_surface.h"
#include "app/run_sequence.h"
#include "frame/window_port.h"
#include "chart_fixture.h"
#include "charts/chart_layouts.h"
#include "charts/gui/chart_print_qt.h"
#include "common/input_builder.h"
#include "common/when_shown.h"
#include "common/text_arrivals.h"
#include "common/title_bar.h"
#include "dialogs/gui/dialog_openers.h"
#include "model/members.h"
#include "model/records.h"
#include "platform/grid_print.h"
#include "platform/gui/grid_print_qt.h"
#include "platform/gui/printer.h"
#include "sheets/flexgrid_toolkit.h"
#include "sheets/grid_option_dialog.h"
#include "sheets/gui/frm_grid.h"
#include "sheets/gui/sheet_tools.h"
#include "tables/gui/table_openers.h"
#include "tables/table_window.h"
#include "solver/solver_table.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <algorithm>
#include <functional>

using namespace kova;
using namespace kova::charts;
using kova::platform::Answer;

namespace {

const QString kExamples = QStringLiteral(KOVA_FIXTURES_DIR "/../../examples/");

class FiguresGui : public kova::testing::ChartWindowTest {
protected:
    void SetUp() override {
        ChartWindowTest::SetUp();
        sheets::gui::installSheetTools();
        sheets::gui::installSheetWindows();
        tables::gui::installTableWindows();
    }
    void TearDown() override {
        sheets::setGridOptionDialog({});
        app::installWindows(nullptr);
        ChartWindowTest::TearDown();
        tables::gTableForms.unloadAll();
    }
    void openExample(const char* name) {
        QString error;
        ASSERT_TRUE(kova::testing::openInputDocument(kExamples + name, &error))
            << error.toStdString();
    }
    // The kind's input sheet, active, on data row `row` (from 0).
    sheets::gui::FrmGrid* sheet(int kind, int row = 0) {
        sheets::gui::FrmGrid* f = sheets::gui::showSheetWindow(kind);
        EXPECT_NE(f, nullptr);
        main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(f->parentWidget()));
        f->grid()->setRow(f->grid()->fixedRows() + row);
        QApplication::processEvents();
        return f;
    }
    // The Solver table window the run opened, made the active window.
    QWidget* solverTable() {
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
            if (sub->widget()->objectName() == QLatin1String("frmTable") &&
                sub->widget()->property("tag").toString() == QLatin1String("6")) {
                main->mdiArea()->setActiveSubWindow(sub);
                QApplication::processEvents();
                return sub->widget();
            }
        ADD_FAILURE() << "no Solver table";
        return nullptr;
    }
    template <class F> F* add(F* form) {
        main->mdiArea()->setActiveSubWindow(main->addChild(form));
        QApplication::processEvents();
        return form;
    }
    QWidget* activeForm() const {
        QMdiSubWindow* s = main->mdiArea()->activeSubWindow();
        return s ? s->widget() : nullptr;
    }
    // Starts examples/rc-beam.inp from the toolbar and goes on at every pause until the run
    // has ended: the Solver table and the two curve charts open, the other windows left
    // out; a short loading of ten steps unless the whole run is asked for.
    void start(bool whole = false) {
        if (!whole) {
            const QString ini = dir.filePath("Kova.ini");
            QFile::remove(ini);
            ASSERT_TRUE(QFile::copy(QStringLiteral(KOVA_FIXTURES_DIR "/short-run.ini"), ini));
            QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        kova::testing::runOnlyWith(
            {"TableSolver", "ChartMomentCurvature", "ChartLoadDisplacement"});
        util::fncUtilIniWrite("Option", "WindowArrange", "1");
        ports.pump.onPump = [this](int) {
            if (platform::gJobState == platform::JobPaused) main->button("Start")->trigger();
        };
        ports.messages.answers.assign(50, Answer::Ok);
        openExample("rc-beam.inp");
        main->button("Start")->trigger();
        QApplication::processEvents();
        ASSERT_EQ(platform::gJobState, platform::JobEnded);
        ports.pump.onPump = nullptr;
        ports.messages.answers.clear();
        ports.messages.shown.clear();
    }
    // Answers the next "Select 2 Cols" page from the keyboard: the X and Y keys typed
    // into their lists, then OK (or Cancel) pressed with the space bar.
    void answerColumns(const QString& x, const QString& y, bool ok = true) {
        columns_ = kova::testing::whenFirstShown<QDialog>([=](QDialog* d) {
            ASSERT_EQ(QApplication::activeModalWidget(), d);
            auto* xs = d->findChild<QListWidget*>(QStringLiteral("List11_0"));
            auto* ys = d->findChild<QListWidget*>(QStringLiteral("List11_1"));
            ASSERT_TRUE(xs && ys);
            xs->setFocus();
            QTest::keyClicks(xs, x);
            ys->setFocus();
            QTest::keyClicks(ys, y);
            auto* button = d->findChild<QPushButton*>(ok ? QStringLiteral("Command1_0")
                                                         : QStringLiteral("Command1_1"));
            ASSERT_NE(button, nullptr);
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Space);
        });
    }
    static int openCharts(app::gui::MdiMain& m, int kind) {
        int n = 0;
        for (QMdiSubWindow* s : m.mdiArea()->subWindowList())
            if (s->widget() && s->widget()->objectName() == kChartClass &&
                s->widget()->property("tag").toString() == QString::number(kind))
                ++n;
        return n;
    }
    std::unique_ptr<kova::testing::WhenShown<QDialog>> columns_;
};

} // namespace

TEST_F(FiguresGui, ObjectFigureOnTheSheetsDrawsTheFigures) {
    openExample("rc-beam.inp");
    struct Case {
        int sheetKind, chartKind;
        const char* caption;
        bool companion;
    } cases[] = {{1, 1, "Figure - Section / Compression Initial Force", true},
                 {2, 1, "Figure - Section / Compression Initial Force", true},
                 {0, 0, "Figure - Beam", false}};
    for (const Case& c : cases) {
        sheet(c.sheetKind);
        main->item("mnuObjectFigure")->trigger();
        QApplication::processEvents();
        gui::FrmChart* f = gui::chartWindowWidget(c.chartKind);
        ASSERT_NE(f, nullptr) << c.sheetKind;
        EXPECT_EQ(activeForm(), f) << c.sheetKind;
        EXPECT_EQ(f->windowTitle(), c.caption);
        EXPECT_EQ(f->chartNamed(kCompanionName)->isVisible(), c.companion);
        EXPECT_EQ(f->findChild<QWidget*>(kSplitterName)->isVisible(), c.companion);
        // The sheet closed with every other window; one figure window.
        EXPECT_EQ(main->mdiArea()->subWindowList().size(), 1);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(ports.status.text("Progress"), "");
        if (c.chartKind == kChartKindFigureSection) {
            // rc-beam: 30 Solids, then 2 Bars, after the three preview series.
            const platform::ChartData& section = f->model()->MSChart1;
            EXPECT_EQ(section.seriesName(7), "Solid");
            EXPECT_EQ(section.seriesName(2 * (3 + 30) + 1), "Bar");
        }
    }
}

// The beam figure of examples/pretensioned-beam.inp lays out more depth divisions than
// the Div spinner's 20. Tool > Option... with the figure focused shows them; Y Auto
// unticked and OK fixes the scale the figure shows, with no message, at the opening size
// and maximized. A Div pasted or dropped there beyond 20 is still held to 20.
TEST_F(FiguresGui, OptionsOkFixesTheBeamFiguresDepthAxisAsItShows) {
    dialogs::gui::installDialogOpeners();
    openExample("pretensioned-beam.inp");
    // Opens Options on the figure, unticks Y Auto, lets `edit` change the Div box, OK.
    const auto options = [&](gui::FrmChart* f, const std::function<void(QLineEdit*)>& edit) {
        gui::ChartView* view = f->mainChart();
        QTest::mouseClick(view, Qt::LeftButton, {}, view->rect().center());
        EXPECT_EQ(f->focusedControl(), kMainChartName);
        QString shownDiv;
        auto dialog = kova::testing::whenFirstShown<QDialog>([&](QDialog* d) {
            ASSERT_TRUE(QTest::qWaitFor([d] { return QApplication::activeWindow() == d; },
                                        kova::testing::kWaitMs));
            auto* yAuto = d->findChild<QCheckBox*>(QStringLiteral("Check311_1"));
            auto* div = d->findChild<QLineEdit*>(QStringLiteral("Text33_1"));
            auto* ok = d->findChild<QAbstractButton*>(QStringLiteral("Command1_0"));
            ASSERT_TRUE(yAuto && div && ok);
            ASSERT_TRUE(yAuto->isChecked());
            shownDiv = div->text();
            QTest::mouseClick(yAuto, Qt::LeftButton, {}, QPoint(4, yAuto->height() / 2));
            ASSERT_FALSE(yAuto->isChecked());
            ASSERT_TRUE(div->isEnabled());
            if (edit) edit(div);
            QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
        });
        main->item("mnuToolOption")->trigger();
        QApplication::processEvents();
        return shownDiv;
    };
    for (const bool maximized : {false, true}) {
        SCOPED_TRACE(maximized ? "maximized" : "opening size");
        sheet(0);
        main->item("mnuObjectFigure")->trigger();
        QApplication::processEvents();
        gui::FrmChart* f = gui::chartWindowWidget(kChartKindFigureBeam);
        ASSERT_NE(f, nullptr);
        if (maximized) qobject_cast<QMdiSubWindow*>(f->parentWidget())->showMaximized();
        QTRY_VERIFY(!f->mainChart()->rebuildPending() && gui::ticksSettled(*f->mainChart()));
        ports.messages.shown.clear();
        const QString shown = options(f, nullptr);
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_GT(shown.toInt(), 20);
        EXPECT_TRUE(ports.messages.shown.empty());
        const platform::AxisScale y = f->model()->MSChart1.axisScale(platform::ChartAxis::Y);
        EXPECT_FALSE(y.autoScale);
        EXPECT_EQ(QString::number(y.majorDivision).toStdString(), shown.toStdString());
    }
    // The figure's scale is fixed now; Auto goes back on for the next openings.
    gui::FrmChart* f = gui::chartWindowWidget(kChartKindFigureBeam);
    ASSERT_NE(f, nullptr);
    const std::pair<const char*, bool> arrivals[] = {{"29", false}, {"2147483647", true}};
    for (const auto& [text, drop] : arrivals) {
        SCOPED_TRACE(text);
        platform::AxisScale y = f->model()->MSChart1.axisScale(platform::ChartAxis::Y);
        y.autoScale = true;
        f->model()->MSChart1.setAxisScale(platform::ChartAxis::Y, y);
        QTRY_VERIFY(!f->mainChart()->rebuildPending() && gui::ticksSettled(*f->mainChart()));
        ports.messages.shown.clear();
        options(f, [&, text = text, drop = drop](QLineEdit* div) {
            if (drop) {
                ASSERT_TRUE(kova::testing::dropText(div, text, kova::testing::boxEnd(div)));
            } else {
                div->setFocus(Qt::TabFocusReason); // entered: the whole text selected
                QApplication::clipboard()->setText(text);
                QTest::keyClick(div, Qt::Key_Insert, Qt::ShiftModifier);
            }
            ASSERT_EQ(div->text().right(int(qstrlen(text))), QString(text));
        });
        EXPECT_EQ(ports.messages.prompts().join(" | ").toStdString(), "Maximum Number (20) is set.");
        EXPECT_EQ(f->model()->MSChart1.axisScale(platform::ChartAxis::Y).majorDivision, 20);
    }
}

TEST_F(FiguresGui, ObjectChartOnABarRowFromTheMenuAndTheToolbar) {
    openExample("rc-beam.inp");
    sheets::gui::FrmGrid* bars = sheet(2, 1);
    main->item("mnuObjectChart")->trigger();
    QApplication::processEvents();
    gui::FrmChart* f = gui::chartWindowWidget(kChartKindStressStrain);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Chart - Stress-Strain - Bar - Steel Bar");
    EXPECT_EQ(activeForm(), f);
    EXPECT_EQ(f->model()->MSChart1.rowCount(), 2003);

    // Again from the toolbar, on the first row: the window is replaced.
    main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(bars->parentWidget()));
    bars->grid()->setRow(bars->grid()->fixedRows());
    QApplication::processEvents();
    ASSERT_TRUE(main->button("Chart")->isEnabled());
    main->button("Chart")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(openCharts(*main, kChartKindStressStrain), 1);
    // The first row is watched at 0.001725: 345 N/mm2 at 0.1725 %.
    EXPECT_NEAR(*gChartForms[kChartKindStressStrain].MSChart1.value(1, kSeriesWatch), 0.1725, 1e-12);
    EXPECT_NEAR(*gChartForms[kChartKindStressStrain].MSChart1.value(1, kSeriesWatch + 1), 345, 1e-9);
    EXPECT_TRUE(ports.messages.shown.empty());
}

TEST_F(FiguresGui, ObjectChartOnTheSolverTableAfterStart) {
    start();
    QWidget* table = solverTable();
    ASSERT_TRUE(main->button("Chart")->isEnabled());
    answerColumns(QStringLiteral("Curvature Total"), QStringLiteral("Moment Total"));
    main->button("Chart")->trigger();
    QApplication::processEvents();
    for (int kind : {2, 3, 16})
        EXPECT_NE(gui::chartWindowWidget(kind), nullptr) << kind;
    EXPECT_EQ(activeForm(), table);
    EXPECT_EQ(gui::chartWindowWidget(16)->windowTitle(), "Chart - Moment Total-Curvature Total");
    // One chart row a step and the empty one; the greatest total moment of the table in
    // mega.
    const platform::FlexGrid& t = solver::solverTable();
    EXPECT_EQ(gChartForms[2].MSChart1.rowCount(), t.rows() - t.fixedRows());
    double greatest = 0;
    for (int r = t.fixedRows(); r < t.rows() - 1; ++r)
        greatest = std::max(greatest, t.text(r, "Moment Total").toDouble());
    ASSERT_GT(greatest, 0);
    EXPECT_DOUBLE_EQ(*gChartForms[2].MSChart1.value(1, kSeriesCurveMaximum + 1), greatest / 1e6);
    EXPECT_EQ(util::fncUtilIniGetLong("FlexGrid", "Select2ColX", -1),
              t.colIndex("Curvature Total") - 1);

    // Cancel: kinds 2 and 3 rebuilt again, kind 16 as it was.
    gui::FrmChart* two = gui::chartWindowWidget(16);
    gChartForms[2].MSChart1.setValue(1, kSeriesCurveTotal, -1);
    answerColumns(QString(), QString(), false);
    main->item("mnuObjectChart")->trigger();
    QApplication::processEvents();
    EXPECT_NE(*gChartForms[2].MSChart1.value(1, kSeriesCurveTotal), -1);
    EXPECT_EQ(gui::chartWindowWidget(16), two);
    EXPECT_EQ(two->windowTitle(), "Chart - Moment Total-Curvature Total");
    EXPECT_EQ(activeForm(), table);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Windows the user opens at a pause close as ever, and the run goes on without them: a
// job begun with Next on rc-beam.inp (the Solver table alone open), at its first pause
// Object > Chart on the Solver table opens the two curve charts and the two-column chart;
// each has its close box and closes with it. Start then takes the run to its end.
TEST_F(FiguresGui, ChartsOpenedAtAPauseCloseAsEver) {
    const QString ini = dir.filePath("Kova.ini");
    QFile::remove(ini);
    ASSERT_TRUE(QFile::copy(QStringLiteral(KOVA_FIXTURES_DIR "/short-run.ini"), ini));
    QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    kova::testing::runOnlyWith({"TableSolver"});
    ports.messages.answers.assign(50, Answer::Ok);
    openExample("rc-beam.inp");
    // The same run begun with Start and never paused, for its rows.
    ports.pump.onPump = [this](int) {
        if (platform::gJobState == platform::JobPaused) main->button("Start")->trigger();
    };
    main->button("Start")->trigger();
    QApplication::processEvents();
    ASSERT_EQ(platform::gJobState, platform::JobEnded);
    const platform::FlexGrid& t = solver::solverTable();
    QStringList rows;
    for (int r = t.fixedRows(); r < t.rows(); ++r)
        rows << t.text(r, "Curvature Total") + " " + t.text(r, "Moment Total");
    ASSERT_GT(rows.size(), 2);

    ports.messages.answers.assign(50, Answer::Ok);
    QStringList closed;
    bool tried = false;
    ports.pump.onPump = [&](int) {
        if (platform::gJobState != platform::JobPaused) return;
        if (!tried) {
            tried = true;
            ASSERT_NE(solverTable(), nullptr);
            answerColumns(QStringLiteral("Curvature Total"), QStringLiteral("Moment Total"));
            main->item("mnuObjectChart")->trigger();
            QApplication::processEvents();
            for (int kind : {2, 3, 16}) {
                gui::FrmChart* f = gui::chartWindowWidget(kind);
                if (!f) continue;
                auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget());
                ASSERT_NE(sub, nullptr);
                EXPECT_TRUE(sub->windowFlags() & Qt::WindowCloseButtonHint) << kind;
                const QRect box = kova::testing::closeBoxOf(sub);
                ASSERT_FALSE(box.isEmpty()) << kind;
                kova::testing::clickTitleBar(sub, box.center());
                QApplication::processEvents();
                if (!gChartForms.isOpen(kind)) closed << QString::number(kind);
            }
        }
        main->button("Start")->trigger();
    };
    main->button("Next")->trigger();
    QApplication::processEvents();
    ports.pump.onPump = nullptr;
    EXPECT_TRUE(tried);
    EXPECT_EQ(closed.join(" ").toStdString(), "2 3 16");
    EXPECT_EQ(platform::gJobState, platform::JobEnded);
    EXPECT_EQ(ports.messages.prompts().filter("Unexpected").join(" | ").toStdString(), "");
    QStringList again;
    for (int r = t.fixedRows(); r < t.rows(); ++r)
        again << t.text(r, "Curvature Total") + " " + t.text(r, "Moment Total");
    EXPECT_TRUE(again == rows) << again.size() << " rows, " << rows.size() << " before";
}

TEST_F(FiguresGui, CancelOnTheFirstUseLeavesNoTwoColumnWindow) {
    start();
    QWidget* table = solverTable();
    answerColumns(QString(), QString(), false);
    main->button("Chart")->trigger();
    QApplication::processEvents();
    EXPECT_NE(gui::chartWindowWidget(2), nullptr);
    EXPECT_NE(gui::chartWindowWidget(3), nullptr);
    EXPECT_EQ(gui::chartWindowWidget(16), nullptr);
    EXPECT_EQ(openCharts(*main, 16), 0);
    EXPECT_EQ(activeForm(), table);
}

// ---- Printing ----

namespace {

// Where the ink of a PDF's first page begins: the first column and the first row with a
// pixel darker than the paper, in points from the page's corner (the page rendered at 72
// dots an inch). (-1, -1) for a page without ink or a file that cannot be rendered.
QPoint inkCorner(const QString& pdf) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    const QString base = pdf + QStringLiteral("-page");
    if (tool.isEmpty() ||
        QProcess::execute(tool, {"-r", "72", "-gray", "-png", "-singlefile", pdf, base}) != 0)
        return {-1, -1};
    const QImage page(base + QStringLiteral(".png"));
    int left = page.width(), top = page.height();
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 250) {
                left = std::min(left, x);
                top = std::min(top, y);
            }
    return left < page.width() ? QPoint(left, top) : QPoint(-1, -1);
}

// The program's printer as this test found it, given back when the test ends.
class KeptPrinter {
public:
    explicit KeptPrinter(QPrinter& p)
        : p_(p), layout_(p.pageLayout()), format_(p.outputFormat()), file_(p.outputFileName()) {}
    ~KeptPrinter() {
        p_.setOutputFormat(format_);
        p_.setOutputFileName(file_);
        p_.setPageLayout(layout_);
    }
    KeptPrinter(const KeptPrinter&) = delete;
    KeptPrinter& operator=(const KeptPrinter&) = delete;

private:
    QPrinter& p_;
    QPageLayout layout_;
    QPrinter::OutputFormat format_;
    QString file_;
};

} // namespace

// A sheet prints with margins of its own (half an inch) on its own pages only: the section
// figure and a chart print where the printer's page layout puts them, at the same place
// before and after the Bar sheet was printed, and margins of 30 mm chosen in Printer
// Setup's Properties hold for the prints after a sheet's too. The sheet's pages stay as
// they were. File > Print... with "Stretch to page ?" answered No: each at its own size.
TEST_F(FiguresGui, AFigureAndAChartPrintInTheSamePlaceBeforeAndAfterASheetsPrint) {
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        << "pdftoppm (package poppler-utils) renders the pages";
    QPrinter& printer = platform::programPrinter();
    KeptPrinter kept(printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    platform::QtGridPrint gridPrint;
    platform::installGridPrintPort(&gridPrint);
    app::openers().gridPrint = sheets::fncFlexGridPrint;

    openExample("rc-beam.inp");
    sheet(1);
    main->item("mnuObjectFigure")->trigger();
    QApplication::processEvents();
    gui::FrmChart* figure = gui::chartWindowWidget(kChartKindFigureSection);
    ASSERT_NE(figure, nullptr);
    gui::FrmChart* chart = open(2, 600, 420);
    fill(chart->model()->MSChart1, {{0, 0}, {50, 8}, {100, 10}});
    sheets::gui::FrmGrid* bars = sheet(2);

    int printed = 0;
    const auto print = [&](QWidget* form) {
        const QString pdf = dir.filePath(QStringLiteral("print-%1.pdf").arg(++printed));
        printer.setOutputFileName(pdf);
        main->mdiArea()->setActiveSubWindow(frameOf(form));
        QApplication::processEvents();
        if (auto* f = qobject_cast<gui::FrmChart*>(form)) {
            QWidget* plot = f->chartNamed(kMainChartName);
            QTest::mouseClick(plot, Qt::LeftButton, {}, QPoint(plot->width() / 2, 8));
            EXPECT_EQ(f->focusedControl(), kMainChartName);
            ports.messages.answers = {Answer::No}; // "Stretch to page ?"
        }
        ports.messages.shown.clear();
        main->button("Print")->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(QFileInfo::exists(pdf)) << pdf.toStdString();
        ports.messages.answers.clear();
        return pdf;
    };

    const QPageLayout before = printer.pageLayout();
    const QPoint figureAt = inkCorner(print(figure));
    const QPoint chartAt = inkCorner(print(chart));
    const QPoint sheetAt = inkCorner(print(bars));
    ASSERT_NE(figureAt, QPoint(-1, -1));
    ASSERT_NE(chartAt, QPoint(-1, -1));
    ASSERT_NE(sheetAt, QPoint(-1, -1));
    EXPECT_TRUE(printer.pageLayout().isEquivalentTo(before));
    EXPECT_EQ(printer.pageLayout().mode(), before.mode());
    EXPECT_EQ(inkCorner(print(figure)), figureAt);
    EXPECT_EQ(inkCorner(print(chart)), chartAt);
    // The charts begin inside the printer's margins, the sheet at its own half inch.
    const QMarginsF margins = before.margins(QPageLayout::Point);
    EXPECT_GE(figureAt.x(), margins.left() - 1);
    EXPECT_GE(figureAt.y(), margins.top() - 1);
    EXPECT_GE(sheetAt.x(), 36 - 1);
    EXPECT_GE(sheetAt.y(), 36 - 1);

    // Printer Setup..., Properties, margins of 30 mm, OK, OK.
    printer.setOutputFileName(dir.filePath("setup.pdf"));
    kova::testing::WhenShown<QDialog> answer([&](QDialog* d) {
        if (auto* setup = qobject_cast<QPrintDialog*>(d)) {
            auto* properties = setup->findChild<QPushButton*>(QStringLiteral("properties"));
            if (!properties || !properties->isEnabled()) {
                ADD_FAILURE() << "no Properties button";
                setup->reject();
                return;
            }
            properties->click(); // its dialog is answered below, then comes back here
            setup->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            return;
        }
        auto* unit = d->findChild<QComboBox*>(QStringLiteral("unitCombo"));
        if (!unit) {
            ADD_FAILURE() << "no page set-up in " << d->metaObject()->className();
            d->reject();
            return;
        }
        unit->setCurrentIndex(unit->findText(QStringLiteral("(mm)"), Qt::MatchContains));
        for (const char* side : {"leftMargin", "topMargin", "rightMargin", "bottomMargin"})
            d->findChild<QDoubleSpinBox*>(QLatin1String(side))->setValue(30);
        d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    main->item("mnuFilePrint", 0)->trigger();
    QApplication::processEvents();
    ASSERT_EQ(answer.count(), 2);
    const QMarginsF chosen = printer.pageLayout().margins(QPageLayout::Millimeter);
    ASSERT_NEAR(chosen.left(), 30, 0.01);
    ASSERT_NEAR(chosen.top(), 30, 0.01);

    const QPageLayout setUp = printer.pageLayout();
    const QPoint figureSetUp = inkCorner(print(figure));
    EXPECT_EQ(inkCorner(print(bars)), sheetAt);
    EXPECT_TRUE(printer.pageLayout().isEquivalentTo(setUp));
    EXPECT_EQ(inkCorner(print(figure)), figureSetUp);
    EXPECT_EQ(inkCorner(print(chart)) - chartAt, figureSetUp - figureAt);
    // Moved by the margins' difference: 30 mm against the printer's first ones.
    const QPointF moved = QPointF(30 / 25.4 * 72 - margins.left(), 30 / 25.4 * 72 - margins.top());
    EXPECT_NEAR(figureSetUp.x() - figureAt.x(), moved.x(), 1);
    EXPECT_NEAR(figureSetUp.y() - figureAt.y(), moved.y(), 1);

    platform::installGridPrintPort(nullptr);
}

// ---- Screenshots ----

namespace {

QString shotsDir() {
    return QString::fromLocal8Bit(qgetenv("KOVA_FIGURE_SHOTS"));
}

class FigureShots : public FiguresGui {
protected:
    void SetUp() override {
        if (shotsDir().isEmpty()) GTEST_SKIP() << "KOVA_FIGURE_SHOTS not set";
        FiguresGui::SetUp();
        main->resize(1280, 960);
        QDir().mkpath(shotsDir());
    }
    void TearDown() override {
        if (main) FiguresGui::TearDown();
    }
    void save(int kind, const char* name, int w = 1000, int h = 640) {
        gui::FrmChart* f = gui::chartWindowWidget(kind);
        ASSERT_NE(f, nullptr) << name;
        frameOf(f)->setGeometry(0, 0, w, h);
        QApplication::processEvents();
        f->grab().save(QDir(shotsDir()).filePath(QString::fromLatin1(name)));
    }
};

} // namespace

TEST_F(FigureShots, Figures) {
    for (const char* example : {"rc-beam", "pretensioned-beam"}) {
        openExample((QString::fromLatin1(example) + ".inp").toLatin1().constData());
        app::openers().figure(kChartKindFigureSection, false);
        save(kChartKindFigureSection, (QString("section-") + example + ".png").toLatin1().constData(),
             1100, 700);
        app::openers().figure(kChartKindFigureBeam, false);
        save(kChartKindFigureBeam, (QString("beam-") + example + ".png").toLatin1().constData(),
             1100, 500);
    }
    // The beam figure printed to a PDF file.
    QPrinter& p = gui::chartPrinter();
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(QDir(shotsDir()).filePath("beam-print.pdf"));
    gui::fncChartPrint(*gui::chartWindowWidget(kChartKindFigureBeam)->chartNamed(kMainChartName), p);
}

TEST_F(FigureShots, StressStrainCurves) {
    openExample("rc-beam.inp");
    sheet(1);
    main->item("mnuObjectChart")->trigger();
    save(kChartKindStressStrain, "stress-strain-solid.png", 800, 560);
    sheet(2);
    main->item("mnuObjectChart")->trigger();
    save(kChartKindStressStrain, "stress-strain-bar.png", 800, 560);
}

TEST_F(FigureShots, SolverTableCharts) {
    start(true);
    solverTable();
    answerColumns(QStringLiteral("Curvature Total"), QStringLiteral("Moment Total"));
    main->button("Chart")->trigger();
    QApplication::processEvents();
    save(2, "moment-curvature.png", 900, 600);
    save(3, "load-displacement.png", 900, 600);
    save(16, "two-columns.png", 900, 600);
}
