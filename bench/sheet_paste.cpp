// A large paste into an input sheet, as the user makes it in the program: the main window
// (offscreen) with the Solid sheet open and shown, the clipboard holding 10 000 rows of 16
// cells (the columns "Number" to "Volumetric Ratio", as a spreadsheet copies them: TABs,
// CR LF line ends, a final one), the first data cell of "Number" selected, and Edit >
// Paste through the main window's dispatcher. Every value goes through the sheet's cell
// checks, the derived cells ("Area", and "Flexural Strain" where its inputs are pasted)
// are worked out, the Type colours follow each row's "Type", one undo step is recorded,
// and the events are pumped by the program's own pump under its busy pointer. Only the
// message boxes and the clipboard are the bench's.
//   SheetPaste/10000   the paste of 10 000 rows; goal: at most 2 s ("paste_s", the mean of
//                      the pastes). "per_cell_us" the mean time per pasted cell
//   SheetPaste/1000    the same for 1000 rows: the time per cell should match (a paste
//                      costs its cells, not the square of its rows)
// After each paste the sheet must hold the block (its last row checked cell by cell, the
// derived "Area" worked out), no box may have been shown and one undo step recorded;
// otherwise the case reports an error. Undo takes the sheet back between iterations.
#include "bench_main.h"
#include "run_main_window.h"
#include "frame/dispatcher.h"
#include "platform/gui/qt_ports.h"
#include "platform/scripted.h"
#include "sheets/flexgrid_undo.h"
#include "sheets/gui/frm_grid.h"
#include "sheets/gui/sheet_tools.h"
#include "sheets/sheet_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kova;

namespace {

constexpr int kSolid = 1;
constexpr int kBlockCols = 16;

// Row i (from 0) of the block: a 300 mm wide section in 5 mm layers of a concrete of the
// design law; the grey cells ("Area", "Flexural Strain", "Ultimate Strain", "Volumetric
// Ratio" for that law) carry values as a copy of another sheet would, which the sheet
// refuses silently.
QStringList blockRow(int i) {
    return {QStringLiteral("1"),                           // Number
            QStringLiteral("300"),                         // Width
            QStringLiteral("5"),                           // Height
            QStringLiteral("1500"),                        // Area (grey)
            QString::number(2.5 + 5 * i),                  // Depth
            QStringLiteral("0"),                           // Left
            QStringLiteral("0"),                           // Introduction Strain
            QString(),                                     // Watch Strain
            QStringLiteral("2.35E-05"),                    // Unit Volume Weight
            QStringLiteral("Design (JSCE)"),               // Type
            QStringLiteral("25000"),                       // Elastic Modulus
            QStringLiteral("-2.5"),                        // Flexural Stress
            QStringLiteral("-0.0001"),                     // Flexural Strain (grey)
            QStringLiteral("30"),                          // Ultimate Stress
            QStringLiteral("0.0035"),                      // Ultimate Strain (grey)
            QStringLiteral("0.01")};                       // Volumetric Ratio (grey)
}

QString blockText(int rows) {
    QString text;
    for (int i = 0; i < rows; ++i)
        text += blockRow(i).join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    return text;
}

// What the sheet must show after the paste, checked on the block's last row: every input
// cell as pasted, the grey cells as the sheet works them out (Area = 300 x 5; Flexural
// Strain = -2.5 / 25000) or leaves them (empty).
QString checkPasted(const platform::FlexGrid& g, int firstRow, int rows) {
    const int r = firstRow + rows - 1;
    if (g.rows() <= r) return QStringLiteral("the sheet has %1 rows").arg(g.rows());
    const int first = g.colIndex(QStringLiteral("Number"));
    QStringList expected = blockRow(rows - 1);
    expected[3] = QStringLiteral("1500");
    expected[12] = QStringLiteral("-0.0001");
    expected[14] = QString();
    expected[15] = QString();
    for (int j = 0; j < kBlockCols; ++j)
        if (g.textMatrix(r, first + j) != expected[j])
            return QStringLiteral("column %1 of the last row holds \"%2\", not \"%3\"")
                .arg(g.colKey(first + j), g.textMatrix(r, first + j), expected[j]);
    return {};
}

void SheetPaste(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    platform::ScopedPorts ports;
    platform::QtPump pump;
    platform::QtBusy busy;
    platform::Ports p = platform::ports();
    p.pump = &pump;
    p.busy = &busy;
    platform::installPorts(p);
    util::setSettingsFolder(dir.path());
    RunMainWindow main(1600, 1000);
    sheets::gui::installSheetTools(); // the Edit commands and the sheet windows
    sheets::gui::FrmGrid* form = sheets::gui::showSheetWindow(kSolid);
    if (!form) {
        state.SkipWithError("the Solid sheet did not open");
        return;
    }
    QApplication::processEvents();
    platform::FlexGrid& grid = sheets::gGridForms[kSolid].VSFlexGrid1;
    const int firstRow = grid.fixedRows();
    const int firstCol = grid.colIndex(QStringLiteral("Number"));
    ports.clipboard.setText(blockText(rows));

    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        grid.select(firstRow, firstCol, firstRow, firstCol);
        ports.messages.shown.clear();
        const int16_t levelBefore = sheets::gUndoLevel[kSolid];
        QApplication::processEvents();
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        app::dispatchCommand(QStringLiteral("mnuEditEdit"), 2); // Edit > Paste
        QApplication::processEvents();
        seconds += timer.nsecsElapsed() * 1e-9;
        state.PauseTiming();
        QString fault = checkPasted(grid, firstRow, rows);
        if (fault.isEmpty() && !ports.messages.shown.empty())
            fault = QStringLiteral("a box was shown: ") + ports.messages.shown[0].prompt;
        if (fault.isEmpty() && sheets::gUndoLevel[kSolid] != levelBefore + 1)
            fault = QStringLiteral("not one undo step");
        if (!fault.isEmpty()) {
            state.SkipWithError(fault.toStdString().c_str());
            break;
        }
        app::dispatchCommand(QStringLiteral("mnuEditUndo"), 0); // back to the sheet as it was
        QApplication::processEvents();
        state.ResumeTiming();
    }
    const double perPaste = seconds / std::max<benchmark::IterationCount>(state.iterations(), 1);
    state.counters["paste_s"] = perPaste;
    state.counters["per_cell_us"] = perPaste / (double(rows) * kBlockCols) * 1e6;
    if (rows >= 10000 && perPaste > 2.0)
        state.SkipWithError("a paste of 10 000 rows took more than 2 s");
    // The main window closes the sheet (its settings go to `dir`) and then lets the
    // settings folder go.
}

} // namespace

BENCHMARK(SheetPaste)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

KOVA_GUI_BENCHMARK_MAIN()
