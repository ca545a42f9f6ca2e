// Texts of the result tables whole where they open: the Log's messages (the reason a run
// ended) at the widths the Log opens with, on the screen, maximised and on paper, a
// message wider than the window cut only where the window ends and wrapped on paper, an
// input path without spaces wrapped inside its name on paper and read back whole from
// the PDF; and the Section Parameter table's header, check-box captions included, printed
// as the screen shows it at the same widths.
#include "common/pdf_text.h"
#include "table_gui_fixture.h"

#include "platform/cell_text.h"
#include "platform/grid_merge.h"
#include "platform/grid_metrics.h"
#include "platform/gui/grid_painter.h"
#include "sheets/gui/frm_grid.h"
#include "sheets/gui/sheet_tools.h"
#include "util/document.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>
#include <vector>

using namespace kova;
using namespace kova::tables;
using kova::tables::gui::FrmTable;
using kova::tables::gui::tableWindowWidget;

namespace {

class TableText : public kova::testing::TableWindowTest {
protected:
    FrmTable* openFirstSize(int kind) {
        app::openers().table(kind);
        FrmTable* f = tableWindowWidget(kind);
        if (!f) return nullptr;
        frameOf(f)->showNormal();
        main->mdiArea()->setActiveSubWindow(frameOf(f));
        QApplication::processEvents();
        return f;
    }

    // The paint style of the program's printer, fitted as the screen fits.
    static platform::GridPaintStyle paperStyle(const platform::GridWidget* v) {
        platform::GridPaintStyle s = v->paintStyle();
        const QPrinter& printer = platform::programPrinter();
        s.pxPerTwipX = s.pxPerTwipY = printer.logicalDpiX() / double(platform::kTwipsPerInch);
        s.screenFit = true;
        return s;
    }

    // What a block of cells shows on the screen (its rectangle as the view lays it out)
    // and on paper (the rectangle of its widths and heights in twips on the printer).
    static QString onScreen(const platform::GridWidget* v, int row, int col) {
        const platform::FlexGrid& g = v->grid();
        const platform::GridBlock b = platform::mergedBlock(g, row, col);
        int w = 0, h = 0;
        for (int c = b.col1; c <= b.col2; ++c)
            if (!g.colHidden(c)) w += v->widthPx(g.colWidth(c));
        for (int r = b.row1; r <= b.row2; ++r)
            if (!g.rowHidden(r)) h += v->heightPx(g.rowHeight(r));
        return platform::cellTextShown(g, b.row1, b.col1, QRectF(0, 0, w, h), v->paintStyle())
            .lines.join(QLatin1Char('|'));
    }
    static QString onPaper(const platform::GridWidget* v, int row, int col) {
        const platform::FlexGrid& g = v->grid();
        const platform::GridBlock b = platform::mergedBlock(g, row, col);
        int w = 0, h = 0;
        for (int c = b.col1; c <= b.col2; ++c)
            if (!g.colHidden(c)) w += g.colWidth(c);
        for (int r = b.row1; r <= b.row2; ++r)
            if (!g.rowHidden(r)) h += g.rowHeight(r);
        const platform::GridPaintStyle s = paperStyle(v);
        return platform::cellTextShown(g, b.row1, b.col1,
                                       QRectF(0, 0, w * s.pxPerTwipX, h * s.pxPerTwipY), s,
                                       &platform::programPrinter())
            .lines.join(QLatin1Char('|'));
    }

    // The words of a PDF's text; empty when pdftotext is missing.
    static QStringList pdfWords(const QString& pdf) {
        return kova::testing::pdftotextOutput(pdf).split(
            QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    }

    // The Log opened from its file after a run started from each input path in turn.
    FrmTable* logOfRunsFrom(const QStringList& paths) {
        for (const QString& path : paths) {
            util::gFilePath = path;
            solver::fncSolverLog(QStringLiteral("Solver start."), 0, 0);
        }
        util::gFilePath.clear();
        gTableForms.unload(kTableLog, 0); // into the log file
        return openFirstSize(kTableLog);
    }

    QString printActive(const QString& name) {
        const QString pdf = dir.filePath(name);
        platform::programPrinter().setOutputFileName(pdf);
        app::fncMdiToolbarButtonClick("Print");
        QApplication::processEvents();
        return pdf;
    }

    // Every message of the Log whole in its column: the column as wide as the message in
    // the view's font with its margins, and the message drawn whole on the screen and on
    // the printer.
    static void expectMessagesWhole(const platform::GridWidget* v, const char* when) {
        SCOPED_TRACE(when);
        const platform::FlexGrid& g = v->grid();
        const int c = g.colIndex(QStringLiteral("Message"));
        ASSERT_GE(c, 0);
        const QFontMetricsF fm(v->paintStyle().font, v->viewport());
        const double margins = 2 * v->widthPx(platform::kCellMarginTwips);
        ASSERT_GT(g.rows(), g.fixedRows());
        for (int r = g.fixedRows(); r < g.rows(); ++r) {
            const QString message = g.textMatrix(r, c);
            // Half a pixel: the view rounds the width in twips to whole pixels.
            EXPECT_GE(v->widthPx(g.colWidth(c)) + 0.5, fm.horizontalAdvance(message) + margins)
                << message.toStdString();
            EXPECT_EQ(onScreen(v, r, c), message);
            EXPECT_EQ(onPaper(v, r, c), message);
        }
    }
};

// The reasons a run ends, as the solver words them, and the short run's own
// ("Curvature reached maximum (22 Micro).": its range ends at 22 micro).
const char* const kEndReasons[] = {
    "Compression force = tension force = 0.",
    "Can't reach convergence (MN).",
    "Improper curvature step.",
};

TEST_F(TableText, TheLogShowsEveryMessageWholeAsItGrowsAndWhenItOpens) {
    runExample("rc-beam");
    for (const char* reason : kEndReasons)
        solver::fncSolverLog(QString::fromLatin1(reason), 7, 1.5e-5);
    FrmTable* f = tableWindowWidget(kTableLog);
    ASSERT_NE(f, nullptr);
    const platform::FlexGrid& g = f->view()->grid();
    const int c = g.colIndex(QStringLiteral("Message"));
    bool reached = false;
    for (int r = g.fixedRows(); r < g.rows(); ++r)
        reached |= g.textMatrix(r, c).startsWith(QLatin1String("Curvature reached maximum"));
    EXPECT_TRUE(reached);
    expectMessagesWhole(f->view(), "grown by the run");

    // Closed and opened again: the widths the Log opens with, from the log file's rows.
    platform::gJobState = platform::JobEnded;
    frameOf(f)->close();
    QApplication::processEvents();
    ASSERT_EQ(tableWindowWidget(kTableLog), nullptr);
    f = openFirstSize(kTableLog);
    ASSERT_NE(f, nullptr);
    expectMessagesWhole(f->view(), "opened");

    // Maximised in a main window 1600 pixels wide: every message cell in view, whole.
    main->resize(1600, 1000);
    frameOf(f)->showMaximized();
    QApplication::processEvents();
    platform::GridWidget* v = f->view();
    v->grid().setTopRow(v->grid().fixedRows());
    v->grid().setLeftCol(v->grid().fixedCols());
    QApplication::processEvents();
    const int col = v->grid().colIndex(QStringLiteral("Message"));
    for (int r = v->grid().fixedRows(); r < v->grid().rows(); ++r) {
        const QRect cell = v->cellRect(r, col);
        EXPECT_EQ(cell.width(), v->widthPx(v->grid().colWidth(col))) << r;
        EXPECT_TRUE(v->viewport()->geometry().contains(cell)) << r;
    }
}

// A message wider than the main window: its column opens as wide as a window filling the
// main window's child area shows it beside the "No" column, no wider; the screen cuts it
// there with the ellipsis, and the printout wraps it in a column as wide as the page,
// every word on paper.
TEST_F(TableText, AMessageWiderThanTheWindowOpensAtTheWindowAndWrapsOnPaper) {
    QStringList words;
    for (int i = 1; i <= 90; ++i)
        words << QStringLiteral("w%1").arg(i, 2, 10, QLatin1Char('0'));
    const QString message = words.join(QLatin1Char(' '));
    solver::fncSolverLog(QStringLiteral("Solver start."), 0, 0);
    solver::fncSolverLog(message, 0, 0);
    gTableForms.unload(kTableLog, 0); // into the log file
    FrmTable* f = openFirstSize(kTableLog);
    ASSERT_NE(f, nullptr);
    platform::GridWidget* v = f->view();
    const platform::FlexGrid& g = v->grid();
    const int c = g.colIndex(QStringLiteral("Message"));
    const QFontMetricsF fm(v->paintStyle().font, v->viewport());
    const int area = main->mdiArea()->viewport()->width();
    ASSERT_GT(fm.horizontalAdvance(message), area);
    EXPECT_LE(v->widthPx(g.colWidth(c)) + v->widthPx(g.colWidth(0)), area);
    // Still wider than half the area: the column takes the window's width, not the cap of
    // a number's column (2400 twips, 160 pixels at 96 dpi).
    EXPECT_GT(v->widthPx(g.colWidth(c)), area / 2);
    const QString shown = onScreen(v, g.fixedRows(), c);
    EXPECT_TRUE(shown.endsWith(QChar(platform::kCutMark))) << shown.toStdString();

    const QString pdf = printActive(QStringLiteral("log.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    const QStringList printed = pdfWords(pdf);
    if (printed.isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    for (const QString& w : words)
        EXPECT_TRUE(printed.contains(w)) << w.toStdString();
}

// An input path of 230 characters without a space, in a Log wider than the page: the
// screen cuts it where the window ends, as before; the printout wraps it inside its
// name, and the text of the PDF holds every character of the path in order.
TEST_F(TableText, APathWithoutSpacesPrintsWhole) {
    const QString path = QStringLiteral(
        "/home/ingenieur/Projekte/Überlänge_ohne_Leerzeichen_ÄÖÜäöüß_Spannbetonträger_"
        "Querschnittsberechnung_Fasermodell/Vorspannung_mit_nachträglichem_Verbund_"
        "Bauabschnitt_Nord_Achse_12/Feldträger_Querschnitt_Variante_B12_überarbeitet.inp");
    ASSERT_EQ(path.size(), 230);
    FrmTable* f = logOfRunsFrom({path});
    ASSERT_NE(f, nullptr);
    const platform::FlexGrid& g = f->view()->grid();
    const int c = g.colIndex(QStringLiteral("Input Name"));
    ASSERT_EQ(g.textMatrix(g.fixedRows(), c), path);
    const QString shown = onScreen(f->view(), g.fixedRows(), c);
    EXPECT_TRUE(shown.endsWith(QChar(platform::kCutMark))) << shown.toStdString();

    const QString pdf = printActive(QStringLiteral("path.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        << "pdftotext (package poppler-utils) reads the PDF back";
    // The path's lines, broken where no space is, read back without the line breaks.
    const QString printed = pdfWords(pdf).join(QString());
    EXPECT_TRUE(printed.contains(path)) << printed.toStdString();
}

// The text of a PDF with its line breaks and spaces left out: a text broken over lines in
// its column reads back whole.
QString pdfRun(const QStringList& words) {
    return words.join(QString());
}

// The words of a PDF printed in one column of a table, page by page, top to bottom and
// left to right, without their spaces: the column `width` points wide whose header is
// the word `header`, centred on it. Empty when pdftotext is missing.
QString pdfColumnRun(const QString& pdf, const QString& header, double width) {
    const QString html = kova::testing::pdftotextOutput(pdf, {QStringLiteral("-bbox")});
    static const QRegularExpression pageOrWord(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"));
    struct Word {
        double x1, y, x2;
        QString text;
    };
    std::vector<std::vector<Word>> pages;
    for (auto it = pageOrWord.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            pages.emplace_back();
            continue;
        }
        if (pages.empty()) continue;
        QString text = m.captured(4);
        text.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&apos;"), QLatin1String("'"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        pages.back().push_back(
            {m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(), text});
    }
    QString out;
    for (std::vector<Word>& words : pages) {
        const auto head = std::find_if(words.begin(), words.end(),
                                       [&](const Word& w) { return w.text == header; });
        if (head == words.end()) continue;
        const double mid = (head->x1 + head->x2) / 2;
        std::vector<Word> in;
        for (const Word& w : words)
            if (w.x1 >= mid - width / 2 - 0.5 && w.x2 <= mid + width / 2 + 0.5 && &w != &*head)
                in.push_back(w);
        std::stable_sort(in.begin(), in.end(), [](const Word& a, const Word& b) {
            return std::abs(a.y - b.y) > 1 ? a.y < b.y : a.x1 < b.x1;
        });
        for (const Word& w : in)
            out += w.text;
    }
    return out;
}

// Two input paths of the Log in an "Input Name" column narrowed to 250 pixels: the screen
// cuts each with the ellipsis; on paper each row grows to the lines its path takes, and
// the text of the PDF holds both paths whole, in order, where the screen showed two paths
// alike ("/home/user/Projekte/…"). The Section Parameter table's notes in a "Note" column
// narrowed to 40 pixels print whole as well.
TEST_F(TableText, LongTextsInANarrowColumnPrintWhole) {
    const QStringList paths = {
        QStringLiteral("/home/user/Projekte/Stahlkennlinie_Versuchsreihe_A/Kennlinie.sst"),
        QStringLiteral("/home/user/Projekte/Brücke-3/Kennlinie.sst"),
    };
    FrmTable* f = logOfRunsFrom(paths);
    ASSERT_NE(f, nullptr);
    platform::GridWidget* v = f->view();
    platform::FlexGrid& g = v->grid();
    const int c = g.colIndex(QStringLiteral("Input Name"));
    ASSERT_GE(c, 0);
    g.setColWidth(c, 250 * platform::kTwipsPerInch / 96);
    QApplication::processEvents();
    QStringList inRows; // the paths in the order the Log shows them (the newest first)
    for (int r = g.fixedRows(); r < g.rows(); ++r) {
        inRows << g.textMatrix(r, c);
        const QString shown = onScreen(v, r, c);
        EXPECT_TRUE(shown.endsWith(QChar(platform::kCutMark))) << shown.toStdString();
        EXPECT_FALSE(shown.contains(QLatin1Char('#'))) << shown.toStdString();
    }
    ASSERT_EQ(inRows, (QStringList{paths[1], paths[0]}));

    const QString pdf = printActive(QStringLiteral("narrow-log.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        << "pdftotext (package poppler-utils) reads the PDF back";
    const QString printed = pdfRun(pdfWords(pdf));
    const int at0 = printed.indexOf(inRows[0]);
    EXPECT_GE(at0, 0) << printed.toStdString();
    EXPECT_GT(printed.indexOf(inRows[1], at0 + 1), at0) << printed.toStdString();

    runExample("rc-beam");
    FrmTable* section = openFirstSize(kTableSection);
    ASSERT_NE(section, nullptr);
    platform::FlexGrid& s = section->view()->grid();
    const int note = s.colIndex(QStringLiteral("Note"));
    ASSERT_GE(note, 0);
    s.setColWidth(note, 40 * platform::kTwipsPerInch / 96);
    QStringList notes;
    for (int r = s.fixedRows(); r < s.rows(); ++r)
        if (!s.rowHidden(r) && !s.textMatrix(r, note).isEmpty() &&
            !notes.contains(s.textMatrix(r, note)))
            notes << s.textMatrix(r, note);
    ASSERT_EQ(notes.size(), 4);
    const QString sectionPdf = printActive(QStringLiteral("narrow-section.pdf"));
    // 40 pixels are 600 twips, 30 points on paper.
    const QString inColumn = pdfColumnRun(sectionPdf, QStringLiteral("Note"), 30);
    int from = 0;
    for (const QString& n : notes) {
        const int at = inColumn.indexOf(QString(n).remove(QLatin1Char(' ')), from);
        EXPECT_GE(at, from) << n.toStdString() << " in " << inColumn.toStdString();
        from = std::max(from, at + 1);
    }
}

// The Bar sheet with a stress-strain file in the Type of rows 1 and 2: on the screen both
// show their leading part and the ellipsis, never "#"s for the "3" of "Brücke-3"; on paper
// (File > Print) each prints whole in its column, in the order of the rows, in the
// column's own width and in a column wider than the page.
TEST_F(TableText, TheTypesOfASheetPrintWhole) {
    const QString paths[] = {
        QStringLiteral("/home/user/Projekte/Stahlkennlinie_Versuchsreihe_A/Kennlinie.sst"),
        QStringLiteral("/home/user/Projekte/Brücke-3/Kennlinie.sst"),
    };
    sheets::gui::installSheetTools();
    main->item("mnuObjectSetting", static_cast<int16_t>(model::KindBar))->trigger();
    QApplication::processEvents();
    sheets::gui::FrmGrid* f = sheets::gui::sheetWindowWidget(model::KindBar);
    ASSERT_NE(f, nullptr);
    platform::GridWidget* v = f->view();
    platform::FlexGrid& g = v->grid();
    const int c = g.colIndex(QStringLiteral("Type"));
    ASSERT_GE(c, 0);
    for (int i = 0; i < 2; ++i)
        g.setTextMatrix(g.fixedRows() + i, c, paths[i]);
    QApplication::processEvents();
    for (int i = 0; i < 2; ++i) {
        const QString shown = onScreen(v, g.fixedRows() + i, c);
        EXPECT_TRUE(shown.endsWith(QChar(platform::kCutMark))) << shown.toStdString();
        EXPECT_TRUE(paths[i].startsWith(shown.chopped(1))) << shown.toStdString();
    }

    const QString pdf = printActive(QStringLiteral("bar-sheet.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        << "pdftotext (package poppler-utils) reads the PDF back";
    const double width = g.colWidth(c) / 20.0; // twips to points
    const QString inColumn = pdfColumnRun(pdf, QStringLiteral("Type"), width);
    const int at0 = inColumn.indexOf(paths[0]);
    EXPECT_GE(at0, 0) << inColumn.toStdString();
    EXPECT_GT(inColumn.indexOf(paths[1], at0 + 1), at0) << inColumn.toStdString();

    // A column wider than the page prints as wide as the page beside "No": a path of 230
    // characters without a space, broken inside, whole and in order.
    const QString longPath = QStringLiteral(
        "/home/ingenieur/Projekte/Überlänge_ohne_Leerzeichen_ÄÖÜäöüß_Spannbetonträger_"
        "Querschnittsberechnung_Fasermodell/Vorspannung_mit_nachträglichem_Verbund_"
        "Bauabschnitt_Nord_Achse_12/Feldträger_Querschnitt_Variante_B12_überarbeitet.sst");
    g.setTextMatrix(g.fixedRows() + 1, c, longPath);
    g.setColWidth(c, 30000);
    const QString widePdf = printActive(QStringLiteral("bar-sheet-wide.pdf"));
    // The sheet's pages: the paper less the print's margins of half an inch a side.
    const double page =
        platform::programPrinter().pageLayout().fullRect(QPageLayout::Point).width() - 2 * 36;
    const double printed = std::min(30000 / 20.0, page - g.colWidth(0) / 20.0);
    const QString inWide = pdfColumnRun(widePdf, QStringLiteral("Type"), printed);
    const int wide0 = inWide.indexOf(paths[0]);
    EXPECT_GE(wide0, 0) << inWide.toStdString();
    EXPECT_GT(inWide.indexOf(longPath, wide0 + 1), wide0) << inWide.toStdString();
}

// The Section Parameter table after a run, at the widths it opens with: every shown
// header cell (the method captions merged across, the Inertia and Overlap captions beside
// their check boxes) prints what the screen shows, and the PDF holds the six option
// captions whole.
TEST_F(TableText, TheSectionTableHeaderPrintsAsTheScreenShowsIt) {
    runExample("rc-beam");
    FrmTable* f = openFirstSize(kTableSection);
    ASSERT_NE(f, nullptr);
    const platform::GridWidget* v = f->view();
    const platform::FlexGrid& g = v->grid();
    int boxes = 0;
    for (int r = 0; r < g.fixedRows(); ++r) {
        if (g.rowHidden(r) || g.rowHeight(r) <= 0) continue;
        for (int c = 0; c < g.cols(); ++c) {
            const platform::GridBlock b = platform::mergedBlock(g, r, c);
            if (b.row1 != r || b.col1 != c) continue; // drawn with its block's first cell
            SCOPED_TRACE("row " + std::to_string(r) + " col " + std::to_string(c));
            const QString screen = onScreen(v, r, c);
            EXPECT_EQ(onPaper(v, r, c), screen);
            if (g.cellChecked(r, c) != platform::CheckNone) {
                ++boxes;
                EXPECT_EQ(screen, g.textMatrix(r, c)); // whole on the screen
            }
        }
    }
    EXPECT_EQ(boxes, 6);

    const QString pdf = printActive(QStringLiteral("section.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    const QStringList printed = pdfWords(pdf);
    if (printed.isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    EXPECT_EQ(printed.count(QStringLiteral("Inertia")), 3);
    EXPECT_EQ(printed.count(QStringLiteral("Overlap")), 3);
}

} // namespace
