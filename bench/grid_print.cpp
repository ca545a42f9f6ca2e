// Printing a grid to PDF through the program's print: the page sizes worked out (every
// text whole on paper: rows grown to the lines of their texts in every column) and the
// pages painted. Working out the sizes must cost little beside painting the pages: at
// most a fifth of the print.
//   GridPrint/solver/2000  a Solver table of 2000 steps: 22 columns of numbers under
//                          three header rows; nothing to wrap, every number passed over
//   GridPrint/log/2000     a Log of 2000 rows: date, time and message, and the input's
//                          path in a column 250 pixels wide, the same path merged down
//                          over the ten rows of each run and printed broken over lines
//   "pages" the pages printed; "per row" the mean time of a printed row; "sizing" the
//   time the sizes take as a share of the whole print, at most 0.2
#include "platform/grid_print.h"
#include "bench_main.h"
#include "platform/flexgrid.h"
#include "platform/gui/grid_print_qt.h"
#include "sheets/flexgrid_toolkit.h"

#include <QElapsedTimer>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kova;
using namespace kova::platform;

namespace {

void solverTable(FlexGrid& g, int rows) {
    constexpr int kCols = 22;
    g.setRows(3 + rows);
    g.setCols(kCols);
    g.setFixedRows(3);
    g.setFixedCols(1);
    for (int c = 0; c < kCols; ++c) {
        g.setTextMatrix(0, c,
                        c == 0 ? QStringLiteral("Output") : QStringLiteral("Group %1").arg(c / 4));
        g.setTextMatrix(1, c,
                        c == 0 ? QStringLiteral("Output") : QStringLiteral("Value %1").arg(c));
        g.setTextMatrix(2, c, g.textMatrix(1, c));
        g.setColWidth(c, 1500);
    }
    for (int i = 0; i < rows; ++i) {
        const int r = 3 + i;
        g.setTextMatrix(r, 0, QString::number(i + 1));
        for (int c = 1; c < kCols; ++c)
            g.setTextMatrix(r, c, QString::number(-(i + 1) * 1.2345678901234e-7 * c, 'g', 10));
    }
    sheets::fncFlexGridMergeSetup(g, 0);
    g.setMergeCells(MergeFree);
    g.setRowHeight(1, 510);
    g.setRowHidden(2, true);
}

void logTable(FlexGrid& g, int rows) {
    const QString path = QStringLiteral(
        "/home/user/Projekte/Stahlkennlinie_Versuchsreihe_A/Brücke-3/Querschnitt_2026-12-16.inp");
    g.setRows(2 + rows);
    g.setCols(6);
    g.setFixedRows(2);
    g.setFixedCols(1);
    const char* const heads[] = {"No", "Date", "Start", "Elapsed", "Input Name", "Message"};
    for (int c = 0; c < 6; ++c) {
        g.setTextMatrix(0, c, QString::fromLatin1(heads[c]));
        g.setTextMatrix(1, c, QString::fromLatin1(heads[c]));
        g.setColWidth(c, 1100);
    }
    g.setColWidth(4, 250 * 15); // 250 pixels at 96 dots an inch
    g.setColWidth(5, 3000);
    for (int i = 0; i < rows; ++i) {
        const int r = 2 + i;
        g.setTextMatrix(r, 0, QString::number(rows - i));
        g.setTextMatrix(r, 1, QStringLiteral("26/12/16"));
        g.setTextMatrix(r, 2,
                        QStringLiteral("07:%1:%2")
                            .arg(i / 60 % 60, 2, 10, QLatin1Char('0'))
                            .arg(i % 60, 2, 10, QLatin1Char('0')));
        g.setTextMatrix(r, 3, QStringLiteral("00:00:%1").arg(i % 60, 2, 10, QLatin1Char('0')));
        g.setTextMatrix(r, 4, path + QString::number(i / 10)); // one path per run of ten rows
        g.setTextMatrix(r, 5,
                        i % 10 == 0 ? QStringLiteral("Solver start.")
                                    : QStringLiteral("Curvature reached maximum (2000 Micro)."));
    }
    sheets::fncFlexGridMergeSetup(g, 0);
    g.setMergeCells(MergeFree);
}

void GridPrint(benchmark::State& state, void (*make)(FlexGrid&, int)) {
    const int rows = static_cast<int>(state.range(0));
    FlexGrid grid;
    make(grid, rows);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("grid.pdf")));
    QtGridPrint print(&printer);
    double printing = 0, sizing = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        if (!print.print(grid, GridPrintRequest{})) {
            state.SkipWithError("nothing printed");
            return;
        }
        printing += double(t.nsecsElapsed());
        state.PauseTiming();
        t.restart();
        benchmark::DoNotOptimize(paperSizes(grid, printer)); // the margins of the print
        sizing += double(t.nsecsElapsed());
        state.ResumeTiming();
    }
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {printer.outputFileName()});
    info.waitForFinished();
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    const int at = out.indexOf(QStringLiteral("Pages:"));
    if (at >= 0)
        state.counters["pages"] =
            out.mid(at + 6).section(QLatin1Char('\n'), 0, 0).trimmed().toDouble();
    state.counters["per row"] =
        benchmark::Counter(double(rows) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["sizing"] = sizing / printing;
    if (sizing > 0.2 * printing)
        state.SkipWithError("working out the sizes takes more than a fifth of the print");
}

} // namespace

BENCHMARK_CAPTURE(GridPrint, solver, solverTable)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(GridPrint, log, logTable)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

KOVA_GUI_BENCHMARK_MAIN()
