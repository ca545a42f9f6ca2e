// Results readable at the size they open: each example run at "Scheme" and at the step
// box's default step, every result table opened at its first size with the widths its
// columns open with, and every cell's drawn text held to the goal: a number is never "#"
// and never cut, keeps at least 4 significant digits (all when it has fewer), its sign and
// its exponent, and reads as its value rounded to the digits shown; "#N/A", "#DIV/0!" and
// dates whole. The same for the printout, on the printer's metrics and in the PDF's text.
#include "table_gui_fixture.h"

#include "platform/cell_text.h"
#include "platform/grid_merge.h"
#include "platform/gui/grid_painter.h"
#include "sheets/gui/frm_grid.h"
#include "tables/object_tables.h"
#include "sheets/gui/sheet_tools.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <cmath>
#include <cstdio>
#include <set>

using namespace kova;
using namespace kova::tables;
using kova::tables::gui::FrmTable;
using kova::tables::gui::tableWindowWidget;

namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KOVA_TABLE_FIT_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KOVA_TABLE_FIT_SANITIZED 1
#endif
#ifdef KOVA_TABLE_FIT_SANITIZED
constexpr bool kSampleLongTables = true;
#else
constexpr bool kSampleLongTables = false;
#endif

// Significant digits of a number's text: its mantissa's digits from the first that is
// not zero (a zero has one).
int significantDigits(const QString& text) {
    QString m = text.trimmed().section(QLatin1Char('E'), 0, 0).section(QLatin1Char('e'), 0, 0);
    m.remove(QLatin1Char('-')).remove(QLatin1Char('+')).remove(QLatin1Char('.'));
    int first = 0;
    while (first < m.size() && m[first] == QLatin1Char('0')) ++first;
    return std::max(1, int(m.size()) - first);
}

// What is wrong with a cell's drawn text; empty when it meets the goal.
std::string fault(const QString& text, const QString& shown) {
    if (shown == text) return {};
    if (text == QLatin1String("#N/A") || text == QLatin1String("#DIV/0!") ||
        platform::isDateTimeText(text))
        return "not whole";
    if (!platform::isNumberText(text)) return {};
    if (shown.contains(QLatin1Char('#')) || shown.contains(QChar(platform::kCutMark)))
        return "hashes or cut";
    const int digits = significantDigits(shown);
    if (digits < std::min(4, significantDigits(text))) return "fewer than 4 digits";
    if (shown.startsWith(QLatin1Char('-')) != text.trimmed().startsWith(QLatin1Char('-')))
        return "sign lost";
    if (text.contains(QLatin1Char('E'), Qt::CaseInsensitive) && !shown.contains(QLatin1Char('E')))
        return "exponent lost";
    // The value rounded as shown (to the decimals of a plain form, to the mantissa
    // decimals of an exponent form) by printf, nudged away from zero so that a decimal tie
    // ("5029263.86465") rounds away from zero as the text does.
    const QString mantissa = shown.section(QLatin1Char('E'), 0, 0);
    const int decimals = mantissa.contains(QLatin1Char('.'))
                             ? int(mantissa.size() - mantissa.indexOf(QLatin1Char('.')) - 1)
                             : 0;
    char buf[400];
    std::snprintf(buf, sizeof buf, shown.contains(QLatin1Char('E')) ? "%.*E" : "%.*f", decimals,
                  text.toDouble() * (1 + 4e-16));
    const double want = std::strtod(buf, nullptr), got = shown.toDouble();
    if (std::abs(got - want) > 1e-12 * std::abs(want)) return "another value";
    return {};
}

class TableFit : public kova::testing::TableWindowTest,
                 public ::testing::WithParamInterface<std::tuple<const char*, const char*>> {
protected:
    void SetUp() override {
        shortRun = false;
        TableWindowTest::SetUp();
    }

    void run() {
        util::fncUtilIniWrite("mdiMain", "ToolToolBar_Step", std::get<1>(GetParam()));
        // At the default step the examples' loading goes on to 2000 micro, long after their
        // sections hold only a few kN m: the tables are held to the goal over the first
        // 400 micro for rc-beam and 700 micro for the pre-tensioned beam (40 000 and 70 000
        // steps), past where each section's last crushing leaves little to show.
        if (std::string(std::get<1>(GetParam())) == "0.01")
            util::fncUtilIniWrite("Option", "CurvatureRange3To",
                                  std::string(std::get<0>(GetParam())) == "rc-beam" ? "0.0004"
                                                                                     : "0.0007");
        // Reload the step box from the settings the main window read at its load.
        main.reset();
        main = std::make_unique<app::gui::MdiMain>();
        main->setEndProgram([] {});
        main->load();
        main->show();
        runExample(std::get<0>(GetParam()));
    }

    // With KOVA_FIT_SHOTS=DIR set (under Xvfb), pictures of what the test checked, for
    // the developer's eyes.
    static QString shotsDir() { return QString::fromLocal8Bit(qgetenv("KOVA_FIT_SHOTS")); }
    static QString name() {
        const auto [example, step] = GetParam();
        return QString::fromLatin1(example) + "-" + QString::fromLatin1(step);
    }
    void shoot(QWidget* w, const QString& what) const {
        if (shotsDir().isEmpty()) return;
        QDir().mkpath(shotsDir());
        w->grab().save(QDir(shotsDir()).filePath(name() + "-" + what + ".png"));
    }

    // Opens the table of the kind at the size it opens with.
    FrmTable* openFirstSize(int kind) {
        app::openers().table(kind);
        FrmTable* f = tableWindowWidget(kind);
        if (!f) return nullptr;
        frameOf(f)->showNormal();
        main->mdiArea()->setActiveSubWindow(frameOf(f));
        QApplication::processEvents();
        return f;
    }

    // Every data cell of the table, drawn at its column's width on the screen (device
    // null) or on a printer: the cells that miss the goal.
    static std::vector<std::string> check(const platform::GridWidget* v, int kind,
                                          const QPaintDevice* device,
                                          std::vector<QString>* shownNumbers = nullptr) {
        const platform::FlexGrid& g = v->grid();
        platform::GridPaintStyle s = v->paintStyle();
        if (device) {
            s.pxPerTwipX = s.pxPerTwipY = device->logicalDpiX() / 1440.0;
            s.screenFit = true;
        }
        std::vector<std::string> faults;
        // A sanitizer build, many times slower, looks at a sample of the default step's
        // long Solver table (its first and last rows whole); the normal build at every row.
        const int data = g.rows() - g.fixedRows();
        const int stride = kSampleLongTables && data > 4000 ? data / 2000 : 1;
        for (int r = g.fixedRows(); r < g.rows(); ++r) {
            const bool looked = stride == 1 || r < g.fixedRows() + 100 || r >= g.rows() - 100 ||
                                (r - g.fixedRows()) % stride == 0;
            if (!looked) continue;
            if (g.rowHidden(r) || g.rowHeight(r) <= 0) continue;
            for (int c = 0; c < g.cols(); ++c) {
                if (g.colHidden(c) || g.colWidth(c) <= 0) continue;
                const QString text = g.textMatrix(r, c);
                if (text.isEmpty()) continue;
                const QRectF rect = device ? QRectF(0, 0, g.colWidth(c) * s.pxPerTwipX,
                                                    g.rowHeight(r) * s.pxPerTwipY)
                                           : QRectF(0, 0, v->widthPx(g.colWidth(c)),
                                                    v->heightPx(g.rowHeight(r)));
                const QString shown =
                    platform::cellTextShown(g, r, c, rect, s, device).lines.join(QLatin1Char(' '));
                const std::string why = fault(text, shown);
                if (!why.empty() && faults.size() < 20)
                    faults.push_back("table " + std::to_string(kind) + " row " + std::to_string(r) +
                                     " col " + std::to_string(c) + " \"" + text.toStdString() +
                                     "\" drawn \"" + shown.toStdString() + "\": " + why);
                // A block of equal cells merged down a column is drawn once.
                if (shownNumbers && platform::isNumberText(text)) {
                    const platform::GridBlock b = platform::mergedBlock(g, r, c);
                    if (b.row1 == r && b.col1 == c) shownNumbers->push_back(shown);
                }
            }
        }
        return faults;
    }
};

TEST_P(TableFit, EveryTableAtItsFirstSizeShowsEveryNumberOnScreenAndOnPaper) {
    run();
    QPrinter& printer = platform::programPrinter();
    for (int kind = 0; kind < kTableKindCount; ++kind) {
        SCOPED_TRACE("table " + std::to_string(kind));
        FrmTable* f = openFirstSize(kind);
        ASSERT_NE(f, nullptr);
        for (const std::string& why : check(f->view(), kind, nullptr)) ADD_FAILURE() << why;
        for (const std::string& why : check(f->view(), kind, &printer)) ADD_FAILURE() << why;
        shoot(frameOf(f), QStringLiteral("table%1").arg(kind));
    }
    // The input sheets as Object > Solid .. opens them.
    sheets::gui::installSheetTools();
    for (int kind = 0; kind < 6; ++kind) {
        SCOPED_TRACE("sheet " + std::to_string(kind));
        main->item("mnuObjectSetting", static_cast<int16_t>(kind))->trigger();
        QApplication::processEvents();
        sheets::gui::FrmGrid* f = sheets::gui::sheetWindowWidget(kind);
        ASSERT_NE(f, nullptr);
        for (const std::string& why : check(f->view(), 10 + kind, nullptr)) ADD_FAILURE() << why;
        for (const std::string& why : check(f->view(), 10 + kind, &printer)) ADD_FAILURE() << why;
        shoot(frameOf(f), QStringLiteral("sheet%1").arg(kind));
    }
    shoot(main.get(), QStringLiteral("main"));
}

// The Solver table and a Solid table printed to PDF: every number the screen shows is in
// the PDF's text as the screen shows it.
TEST_P(TableFit, PrintedTablesReadInThePdfAsOnTheScreen) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    // At the default step the Solver table runs to thousands of pages: its cells are held
    // to the goal on the printer's metrics by the case above.
    if (std::string(std::get<1>(GetParam())) != "Scheme") GTEST_SKIP() << "thousands of pages";
    run();
    for (int kind : {kTableSolid, kTableSection, kTableSolver}) {
        SCOPED_TRACE("table " + std::to_string(kind));
        FrmTable* f = openFirstSize(kind);
        ASSERT_NE(f, nullptr);
        std::vector<QString> numbers;
        check(f->view(), kind, nullptr, &numbers);
        const QString pdf = dir.filePath(QStringLiteral("table%1.pdf").arg(kind));
        platform::programPrinter().setOutputFileName(pdf);
        app::fncMdiToolbarButtonClick("Print");
        ASSERT_TRUE(QFile::exists(pdf));
        if (!shotsDir().isEmpty()) {
            QDir().mkpath(shotsDir());
            QFile::copy(pdf, QDir(shotsDir()).filePath(name() + QStringLiteral("-table%1.pdf").arg(kind)));
        }
        QProcess p;
        p.start(tool, {pdf, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(60000));
        std::multiset<QString> words;
        for (const QString& w : QString::fromUtf8(p.readAllStandardOutput())
                                    .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            words.insert(w);
        int missing = 0;
        for (const QString& n : numbers) {
            const auto it = words.find(n);
            if (it == words.end()) {
                if (++missing <= 10) ADD_FAILURE() << "not in the PDF: " << n.toStdString();
                continue;
            }
            words.erase(it);
        }
        EXPECT_EQ(missing, 0);
        if (!shotsDir().isEmpty() && kind == kTableSolver) {
            const QString png = QDir(shotsDir()).filePath(name() + "-solver-pdf");
            QProcess::execute(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                               QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                               QStringLiteral("1"), pdf, png});
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, TableFit,
                         ::testing::Combine(::testing::Values("rc-beam", "pretensioned-beam"),
                                            ::testing::Values("Scheme", "0.01")));

} // namespace
