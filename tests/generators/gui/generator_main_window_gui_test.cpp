// The generators as a user reaches them: the real main window offscreen on
// examples/rc-beam.inp, the Solid and Bar sheets active, Object > Add Solid from the menu
// and Add Bar from the toolbar, the dialog driven with clicks and keys. After Finish the
// section figure is drawn afresh with the new rows and the sheet shows them; Cancel
// leaves the document and the figure as they were.
#include "charts/gui/chart_fixture.h"

#include "frame/document.h"
#include "charts/chart_layouts.h"
#include "common/input_builder.h"
#include "common/when_shown.h"
#include "generators/generator_fixture.h"
#include "generators/gui/generator_openers.h"
#include "generators/previews.h"
#include "model/members.h"
#include "sheets/gui/frm_grid.h"
#include "sheets/gui/sheet_tools.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <cmath>
#include <functional>
#include <map>

using namespace kova;

namespace {

const QString kExamples = QStringLiteral(KOVA_FIXTURES_DIR "/../../examples/");
constexpr int kSolidRows = 30; // rc-beam: 30 Solid layers, 2 Bar rows
constexpr int kBarRows = 2;

class GeneratorInMainWindow : public kova::testing::ChartWindowTest {
protected:
    void SetUp() override {
        ChartWindowTest::SetUp();
        sheets::gui::installSheetTools();
        sheets::gui::installSheetWindows();
        generators::gui::installGeneratorOpeners();
        QString error;
        ASSERT_TRUE(kova::testing::openInputDocument(kExamples + "rc-beam.inp", &error))
            << error.toStdString();
        app::gSaved = true;
    }

    // The kind's input sheet, shown and active.
    sheets::gui::FrmGrid* activeSheet(int kind) {
        sheets::gui::FrmGrid* f = sheets::gui::showSheetWindow(kind);
        EXPECT_NE(f, nullptr);
        main->mdiArea()->setActiveSubWindow(frameOf(f));
        QApplication::processEvents();
        return f;
    }

    // Runs `steps` on the generator dialog once it is up and active.
    void onDialog(std::function<void(QDialog&)> steps) {
        dialog_ = kova::testing::whenFirstShown<QDialog>([this, steps](QDialog* d) {
            ASSERT_EQ(QApplication::activeModalWidget(), d) << "no generator dialog";
            ASSERT_TRUE(QTest::qWaitForWindowActive(d, kova::testing::kWaitMs));
            // The application's active window follows.
            ASSERT_TRUE(QTest::qWaitFor([d] { return QApplication::activeWindow() == d; },
                                        kova::testing::kWaitMs));
            seenFigure = charts::gui::chartWindowWidget(charts::kChartKindFigureSection) != nullptr;
            steps(*d);
            if (d->isVisible()) {
                ADD_FAILURE() << "the dialog stayed open";
                d->reject();
            }
        });
    }
    static void click(QDialog& d, const QString& name) {
        auto* w = d.findChild<QAbstractButton*>(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    // Types over a box as a user does: focus, the whole text selected, the keys.
    static void type(QDialog& d, const QString& name, const QString& text) {
        auto* b = d.findChild<QLineEdit*>(name);
        ASSERT_NE(b, nullptr) << name.toStdString();
        b->setFocus(Qt::TabFocusReason);
        b->selectAll();
        QTest::keyClicks(b, text);
    }

    QList<QWidget*> openForms() const {
        QList<QWidget*> forms;
        for (QMdiSubWindow* s : main->mdiArea()->subWindowList())
            forms << s->widget();
        return forms;
    }
    QWidget* activeForm() const {
        QMdiSubWindow* s = main->mdiArea()->activeSubWindow();
        return s ? s->widget() : nullptr;
    }
    // The sheet's data rows that hold a depth.
    static QList<int> usedRows(const platform::FlexGrid& g) {
        QList<int> rows;
        for (int r = g.fixedRows(); r < g.rows(); ++r)
            if (!g.text(r, "Depth").isEmpty()) rows << r;
        return rows;
    }
    static const platform::ChartData& figure() {
        return charts::gChartForms[charts::kChartKindFigureSection].MSChart1;
    }
    static int seriesNamed(const platform::ChartData& chart, const QString& name) {
        int n = 0;
        for (int c = 1; c < chart.columnCount(); c += 2)
            n += chart.seriesName(c) == name ? 1 : 0;
        return n;
    }
    static void expectNoPreview(const platform::ChartData& chart) {
        for (int r = 1; r <= chart.rowCount(); ++r)
            for (int c = 1; c <= generators::kPreviewColumns; ++c)
                EXPECT_TRUE(chart.isEmpty(r, c)) << "row " << r << " col " << c;
    }
    // The greatest depth in a Y column (values times the column's divisor).
    static double deepestIn(const platform::ChartData& chart, int yCol) {
        double y = 0;
        for (int r = 1; r <= chart.rowCount(); ++r)
            if (const auto v = chart.value(r, yCol)) y = std::max(y, *v * chart.divisor(yCol));
        return y;
    }
    // The greatest depth of the series of a name.
    static double deepest(const platform::ChartData& chart, const QString& name) {
        double y = 0;
        for (int c = 2; c <= chart.columnCount(); c += 2)
            if (chart.seriesName(c) == name) y = std::max(y, deepestIn(chart, c));
        return y;
    }

    bool seenFigure = false;
    std::unique_ptr<kova::testing::WhenShown<QDialog>> dialog_;
};

} // namespace

// Object > Add Solid on the Solid sheet: an I-shape below the beam, fibres by height.
// Flanges 400 x 100 and 300 x 100, web 150 x 300, from depth 600 down to 1100, layers 20
// high: 5 + 15 + 5 layers and the two zero-height extreme fibres at 600 and 1100.
TEST_F(GeneratorInMainWindow, AddSolidAppendsTheRowsAndRedrawsTheFigure) {
    activeSheet(model::KindSolid);
    QAction* item = main->item("mnuObjectSetting", model::KindSolid);
    ASSERT_EQ(item->text(), "Add Solid");
    onDialog([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Add Solid");
        click(d, "Option01_2");
        click(d, "Command1_0");
        const char* boxes[8][2] = {{"Text11_0", "400"}, {"Text11_1", "150"}, {"Text11_2", "300"},
                                   {"Text11_3", "100"}, {"Text11_4", "300"}, {"Text11_5", "100"},
                                   {"Text13_0", "600"}, {"Text13_1", "0"}};
        for (const auto& b : boxes)
            type(d, b[0], b[1]);
        click(d, "Command1_0");
        click(d, "Option21_1");
        type(d, "Text22", "20");
        click(d, "Command1_2");
    });
    item->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(seenFigure); // the preview had its figure

    // The figure and the sheet, reloaded from the document, are the open windows.
    sheets::gui::FrmGrid* sheet = sheets::gui::sheetWindowWidget(model::KindSolid);
    charts::gui::FrmChart* fig = charts::gui::chartWindowWidget(charts::kChartKindFigureSection);
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(fig, nullptr);
    EXPECT_EQ(openForms().size(), 2);
    EXPECT_EQ(activeForm(), sheet);
    EXPECT_FALSE(app::gSaved);

    const platform::FlexGrid& g = *sheet->grid();
    const QList<int> rows = usedRows(g);
    ASSERT_EQ(rows.size(), kSolidRows + 27);
    std::map<double, std::pair<double, double>> added; // depth -> (width, height)
    for (int i = kSolidRows; i < rows.size(); ++i)
        added[g.text(rows[i], "Depth").toDouble()] = {g.text(rows[i], "Width").toDouble(),
                                                      g.text(rows[i], "Height").toDouble()};
    ASSERT_EQ(added.size(), 27u);
    EXPECT_EQ(added.begin()->first, 600);
    EXPECT_EQ(added.begin()->second.second, 0);
    EXPECT_EQ(added.rbegin()->first, 1100);
    EXPECT_EQ(added.rbegin()->second.second, 0);
    for (int k = 0; k < 25; ++k) {
        const double depth = 610 + 20 * k;
        const double width = depth < 700 ? 400 : depth < 1000 ? 150 : 300;
        ASSERT_EQ(added.count(depth), 1u) << depth;
        EXPECT_NEAR(added[depth].first, width, 1e-9) << depth;
        EXPECT_NEAR(added[depth].second, 20, 1e-9) << depth;
    }

    // The figure drawn afresh: every Solid a series, down to 1100, no preview left.
    EXPECT_EQ(seriesNamed(figure(), "Solid"), kSolidRows + 27);
    EXPECT_EQ(seriesNamed(figure(), "Bar"), kBarRows);
    EXPECT_NEAR(deepest(figure(), "Solid"), 1100, 1e-9);
    expectNoPreview(figure());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(ports.messages.shown.empty());
}

// Add Bar from the toolbar on the Bar sheet: eight points on a circle of 200 whose top
// is at depth 700, the first at the top: depth 700 + 100 (1 - cos 45 k degrees), left
// 100 sin 45 k degrees.
TEST_F(GeneratorInMainWindow, AddBarFromTheToolbarDrawsTheNewBars) {
    activeSheet(model::KindBar);
    onDialog([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Add Bar");
        click(d, "Option01_1");
        click(d, "Command1_0");
        type(d, "Text11_0", "200");
        type(d, "Text11_2", "200");
        type(d, "Text13_0", "700");
        type(d, "Text13_1", "0");
        click(d, "Command1_0");
        type(d, "Text21_0", "8");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // Finish is the default
    });
    main->button("Bar")->trigger();
    QApplication::processEvents();

    sheets::gui::FrmGrid* sheet = sheets::gui::sheetWindowWidget(model::KindBar);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(activeForm(), sheet);
    const platform::FlexGrid& g = *sheet->grid();
    const QList<int> rows = usedRows(g);
    ASSERT_EQ(rows.size(), kBarRows + 8);
    const double kPi = std::acos(-1.0);
    for (int k = 0; k < 8; ++k) {
        const int r = rows[kBarRows + k];
        EXPECT_NEAR(g.text(r, "Depth").toDouble(), 700 + 100 * (1 - std::cos(k * kPi / 4)), 1e-6) << k;
        EXPECT_NEAR(g.text(r, "Left").toDouble(), 100 * std::sin(k * kPi / 4), 1e-6) << k;
    }
    EXPECT_EQ(seriesNamed(figure(), "Bar"), kBarRows + 8);
    EXPECT_NEAR(deepest(figure(), "Bar"), 900, 1e-6);
    expectNoPreview(figure());
    EXPECT_FALSE(app::gSaved);
}

// Cancel (Esc) after entries were typed: nothing reaches the document, only the figure is
// open, and it shows the section without the preview.
TEST_F(GeneratorInMainWindow, CancelLeavesTheDocumentAndTheFigureAsTheyWere) {
    platform::FlexGrid before;
    ASSERT_TRUE(model::fncMainLoadObjectGrid(before, model::KindSolid, model::ContentAll));
    activeSheet(model::KindSolid);
    onDialog([](QDialog& d) {
        click(d, "Command1_0");
        type(d, "Text11_0", "500");
        type(d, "Text11_1", "500");
        type(d, "Text11_2", "900");
        type(d, "Text13_0", "2000");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // leaving T redraws
        // Meanwhile the preview's outline reaches depth 2000 + 900.
        EXPECT_NEAR(deepestIn(figure(), 2), 2900, 1e-9);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    main->item("mnuObjectSetting", model::KindSolid)->trigger();
    QApplication::processEvents();

    EXPECT_TRUE(app::gSaved);
    const QList<QWidget*> forms = openForms();
    ASSERT_EQ(forms.size(), 1);
    EXPECT_EQ(forms[0], charts::gui::chartWindowWidget(charts::kChartKindFigureSection));
    platform::FlexGrid after;
    ASSERT_TRUE(model::fncMainLoadObjectGrid(after, model::KindSolid, model::ContentAll));
    EXPECT_EQ(generators::test::snapshot(after), generators::test::snapshot(before));
    EXPECT_EQ(seriesNamed(figure(), "Solid"), kSolidRows);
    expectNoPreview(figure());
    EXPECT_EQ(util::fncUtilIniGetString("frmAddRect", "1Whole_A", "none"), "none");
}
