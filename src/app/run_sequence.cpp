#include "app/run_sequence.h"

#include "charts/chart_registry.h"
#include "frame/document.h"
#include "frame/openers.h"
#include "frame/window_port.h"
#include "model/laws.h"
#include "model/readers.h"
#include "model/records.h"
#include "model/section.h"
#include "model/section_table.h"
#include "platform/job.h"
#include "platform/ports.h"
#include "sheets/flexgrid_toolkit.h"
#include "sheets/sheet_derive.h"
#include "sheets/sheet_window.h"
#include "solver/driver.h"
#include "solver/log.h"
#include "solver/runcontrol.h"
#include "solver/solver_table.h"
#include "solver/textfile.h"
#include "tables/table_window.h"
#include "util/math.h"
#include "util/settings.h"
#include "util/text_path.h"

#include <QFileInfo>
#include <QScopedValueRollback>
#include <optional>
#include <utility>

namespace kova::app {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using platform::messageBox;

namespace {

const QString kOption = QStringLiteral("Option");

int16_t option(const char* key, int16_t defaultValue) {
    return util::fncUtilIniGetInteger(kOption, QString::fromLatin1(key), defaultValue);
}

// A show or minimize flag: on only when it reads 1.
bool flag(const char* key, int16_t defaultValue) {
    return option(key, defaultValue) == 1;
}

// The pair of method "1: Before" that the solver and the centroid check take.
struct SectionPair {
    model::typSectionParameter d;
    model::typSectionParameter e;
};

// The Section Parameter table is laid out by the run when the settings ask for it, and
// always by Object > Section Parameter.
enum class SectionTableUse { BySettings, Always };

void openSectionTable(SectionTableUse use) {
    tables::gTableForms[kTableSection]; // the window's load
    windows().showWindow(WindowClass::Table, kTableSection);
    model::fncSectionTableLayout();
    if (use == SectionTableUse::BySettings && flag("TableSectionMinimized", 1))
        windows().minimizeWindow(WindowClass::Table, kTableSection);
}

// Stress-strain files named by the objects are read before anything is computed; a file
// that cannot serve stops the run with its reason.
bool stressStrainFilesServe() {
    const QStringList problems = model::loadStressStrainFiles();
    if (problems.isEmpty()) return true;
    messageBox(problems.join(QStringLiteral("\r")), Buttons::Ok, Icon::Information);
    return false;
}

// A warning only: the run goes on either way.
void checkCentroids(const SectionPair& p) {
    const model::typBeam& beam = model::gBeam[0];
    const double h = beam.Bottom - beam.Top;
    if (util::fncMathIsNegligible(p.e.yg, h) || util::fncMathIsNegligible(p.d.yg, h))
        solver::fncSolverWarnCentroidNearZero(p.d.yg, p.e.yg);
}

// The refused cell of the last read, kept for showRefusedCell.
std::optional<model::RefusedCell> gCellToShow;

// True when the read ended on a refused cell, whose message has named its sheet, row and
// key; outside a list of documents the cell is kept to be shown in its sheet.
bool readEndedOnRefusedCell() {
    const std::optional<model::RefusedCell> cell = model::readEndedOnRefusedCell();
    if (cell && !gBatch) gCellToShow = cell;
    return cell.has_value();
}

// The common road of the run and of Object > Section Parameter: status bar, Close All,
// the model, the geometry, the Section Parameter table, the three methods and the
// centroid check. Nothing when the model does not serve (its message has been shown).
std::optional<SectionPair> prepareSection(SectionTableUse use, bool forSolver) {
    const platform::BusyCursor busy; // until the start question
    gCellToShow.reset();
    fncMdiInitStatusBar(windows().statusBarChecked());
    fncMdiWindowCloseAll();
    // A refused cell has named its sheet, row and key: a second box would blame the
    // objects as a whole. Every other failed read ends with the second box.
    if (!model::fncMdiReadBeam()) {
        if (!readEndedOnRefusedCell())
            messageBox(QStringLiteral("Insufficient Beam object."), Buttons::Ok,
                       Icon::Exclamation);
        return std::nullopt;
    }
    if (!model::fncMdiReadObjects()) {
        if (!readEndedOnRefusedCell())
            messageBox(QStringLiteral("Insufficient Solid objects."), Buttons::Ok,
                       Icon::Exclamation);
        return std::nullopt;
    }
    if (forSolver && !stressStrainFilesServe()) return std::nullopt;
    model::fncSectionGeometry();
    if (use == SectionTableUse::Always || flag("TableSection", 1)) openSectionTable(use);

    SectionPair p;
    model::fncSectionMethodSkimp(p.d, p.e);
    model::fncSectionMethodAfter(p.d, p.e);
    model::fncSectionMethodBefore(p.d, p.e);
    model::fncSectionTableRatios();
    checkCentroids(p);
    return p;
}

bool askToStart() {
    const QString question = QStringLiteral("Curvature step for loading is ") +
                             solver::mainWindow().stepBoxText() +
                             QStringLiteral(".  Are you sure to start ?");
    return messageBox(question, Buttons::OkCancel, Icon::Question, 0) == Answer::Ok;
}

// Asks before an existing file is replaced, refuses a read-only one (its owner may not
// write it), opens the file and writes its header. False leaves the file closed (its
// message has been shown, or the user said No). Every message names the file by its
// absolute path, so that the user finds ".txt" of a document never saved.
bool openSolverTextFile() {
    const QString path = QFileInfo(solverTextFilePath()).absoluteFilePath();
    const QString quoted = QLatin1Char('"') + path + QLatin1Char('"');
    if (QFileInfo::exists(path)) {
        const Answer a = messageBox(quoted + QStringLiteral(" for Solver already exists.\r"
                                                            "Overwrite ?"),
                                    Buttons::YesNo, Icon::Question, 1);
        if (a != Answer::Yes) return false;
        if (platform::isReadOnlyFile(path)) {
            messageBox(quoted + QStringLiteral(" for Solver is read only."), Buttons::Ok,
                       Icon::Information);
            return false;
        }
    }
    solver::SolverTextFile& file = solver::solverTextFile();
    QString error;
    if (!file.open(path, &error)) {
        messageBox(error, Buttons::Ok, Icon::Information);
        return false;
    }
    if (!file.write(solverTextFileHeader()) || !file.flush()) {
        file.close(&error);
        messageBox(error, Buttons::Ok, Icon::Information);
        return false;
    }
    return true;
}

// The step after the solver: a write that failed during the run shows now.
void closeSolverTextFile() {
    QString error;
    if (!solver::solverTextFile().close(&error)) messageBox(error, Buttons::Ok, Icon::Information);
}

// The result windows of a run, in the order they are opened.
enum class Needs { Nothing, External, PosTendon, PreTendon, Bar, Solid, BeamMarks };

struct ResultWindow {
    WindowClass cls;
    int kind;
    const char* showKey;
    Needs needs;
    const char* minimizeKey;
    int16_t minimizeDefault; // every show key defaults to 1
};

constexpr WindowClass T = WindowClass::Table;
constexpr WindowClass C = WindowClass::Chart;
const ResultWindow kResultWindows[] = {
    {T, 7, "TableLog", Needs::Nothing, "TableLogMinimized", 1},
    {T, 4, "TableExternal", Needs::External, "TableExternalMinimized", 1},
    {T, 3, "TablePosTendon", Needs::PosTendon, "TablePosTendonMinimized", 1},
    {T, 2, "TablePreTendon", Needs::PreTendon, "TablePreTendonMinimized", 1},
    {T, 1, "TableBar", Needs::Bar, "TableBarMinimized", 1},
    {T, 0, "TableSolid", Needs::Solid, "TableSolidMinimized", 1},
    {T, 6, "TableSolver", Needs::Nothing, "TableSolverMinimized", 0},
    {C, 14, "ChartConvergenceFunc", Needs::Nothing, "ChartConvergenceFuncMinimized", 1},
    {C, 13, "ChartDisplacement", Needs::BeamMarks, "ChartDisplacementMinimized", 0},
    {C, 12, "ChartLoad", Needs::BeamMarks, "ChartLoadMinimized", 1},
    {C, 11, "ChartCurvature", Needs::BeamMarks, "ChartCurvatureMinimized", 0},
    {C, 10, "ChartMoment", Needs::BeamMarks, "ChartMomentMinimized", 0},
    {C, 9, "ChartForceLoading", Needs::Nothing, "ChartForceLoadingMinimized", 1},
    {C, 8, "ChartForceTotal", Needs::Nothing, "ChartForceTotalMinimized", 1},
    {C, 7, "ChartStrainLoading", Needs::Nothing, "ChartStrainLoadingMinimized", 1},
    {C, 6, "ChartStrainTotal", Needs::Nothing, "ChartStrainTotalMinimized", 0},
    {C, 5, "ChartStressLoading", Needs::Nothing, "ChartStressLoadingMinimized", 1},
    {C, 4, "ChartStressTotal", Needs::Nothing, "ChartStressTotalMinimized", 0},
    {C, 3, "ChartLoadDisplacement", Needs::Nothing, "ChartLoadDisplacementMinimized", 0},
    {C, 2, "ChartMomentCurvature", Needs::Nothing, "ChartMomentCurvatureMinimized", 0},
};

// An object table opens only when the run has objects of its kind.
bool objectsPresent(Needs needs) {
    switch (needs) {
    case Needs::External:
        return model::gExternalCount > 0;
    case Needs::PosTendon:
        return model::gPosTendonCount > 0;
    case Needs::PreTendon:
        return model::gPreTendonCount > 0;
    case Needs::Bar:
        return model::gBarCount > 0;
    case Needs::Solid:
        return model::gSolidCount > 0;
    case Needs::Nothing:
    case Needs::BeamMarks:
        break;
    }
    return true;
}

// Table and chart windows are loaded in their registries before they are shown, so
// their grids and charts are laid out also when no window shows them.
void loadCoreWindow(const ResultWindow& w) {
    if (w.cls == WindowClass::Table) tables::gTableForms[w.kind];
    if (w.cls == WindowClass::Chart) charts::gChartForms[w.kind];
}

void openResultWindows() {
    for (const ResultWindow& w : kResultWindows) {
        if (!flag(w.showKey, 1) || !objectsPresent(w.needs)) continue;
        loadCoreWindow(w);
        platform::ChartData* chart = windows().showWindow(w.cls, w.kind);
        if (!chart && w.cls == WindowClass::Chart) chart = charts::laidOutMainChart(w.kind);
        if (w.needs == Needs::BeamMarks && chart) fncMdiChartBeamMarks(*chart);
        if (flag(w.minimizeKey, w.minimizeDefault)) windows().minimizeWindow(w.cls, w.kind);
    }
}

void drawFigures() {
    if (flag("FigureBeam", 1)) {
        windows().drawBeamFigure();
        if (flag("FigureBeamMinimized", 1))
            windows().minimizeWindow(WindowClass::Chart, kChartFigureBeam);
    }
    if (flag("FigureSection", 1)) {
        windows().drawSectionFigure();
        if (flag("FigureSectionMinimized", 1))
            windows().minimizeWindow(WindowClass::Chart, kChartFigureSection);
    }
}

// A hand-edited arrangement outside the menu's items leaves the windows where they are.
void arrangeWindows() {
    const int16_t index = option("WindowArrange", 2);
    if (index >= 0 && index <= 4) fncMdiWindowArrange(index);
}

// Restores a minimized main window when the solver returns, also when an error passes
// through the run.
class MainWindowRestorer {
public:
    ~MainWindowRestorer() {
        solver::MainWindowPort& main = solver::mainWindow();
        if (main.isMinimized()) main.restore();
    }
};

} // namespace

QString solverTextFilePath() {
    return gFilePath + QStringLiteral(".txt");
}

QByteArray solverTextFileHeader() {
    QByteArray header;
    for (const char* name : solver::kSolverTableKeys)
        header += QByteArray(name) + '\t';
    // Watched objects are numbered by their data row counted from 0.
    auto watched = [&header](const char* word, const auto& records, int32_t count) {
        for (int32_t i = 0; i < count; ++i)
            if (records[static_cast<size_t>(i)].Output)
                header += QByteArray(word) + ' ' +
                          QByteArray::number(records[static_cast<size_t>(i)].Row) + '\t';
    };
    watched("Solid Strain", model::gSolid, model::gSolidCount);
    watched("Bar Strain", model::gBar, model::gBarCount);
    watched("PreTendon Strain", model::gPreTendon, model::gPreTendonCount);
    watched("PosTendon Strain", model::gPosTendon, model::gPosTendonCount);
    header += "\r\n";
    return header;
}

void fncMdiChartBeamMarks(platform::ChartData& chart) {
    const model::typBeam& beam = model::gBeam[0];
    platform::ChartData::RedrawSuspension quiet(chart);
    chart.setScaledValue(1, 9, beam.FlexuralSpan / 2);
    chart.setScaledValue(1, 10, 0);
    chart.setScaledValue(1, 11, beam.TotalSpan / 2);
    chart.setScaledValue(1, 12, 0);
}

void fncMdiSectionParameter() {
    prepareSection(SectionTableUse::Always, false);
    showRefusedCell();
}

void showRefusedCell() {
    const std::optional<model::RefusedCell> cell = std::exchange(gCellToShow, std::nullopt);
    if (!cell || !openers().inputSheet) return;
    openers().inputSheet(cell->kind);
    sheets::SheetWindow* sheet = sheets::gGridForms.loaded(cell->kind);
    if (!sheet) return; // its member could not be read: that has been said
    platform::FlexGrid& g = sheet->VSFlexGrid1;
    const int row = g.fixedRows() + cell->row;
    if (row >= g.rows()) return;
    // A cell the sheet works out takes no typing: the cell it is worked out from is the
    // one to change.
    const int col = g.colIndex(sheets::derivedCellInput(g, int16_t(cell->kind), row, cell->key));
    if (col < 0) return;
    g.select(row, col, row, col);
    g.showCell(row, col);
    sheets::fncFlexGridHighlightHeaders(g);
}

void fncMdiRunCalculation() {
    // The windows the run opens, from the Section Parameter table to the figures, are the
    // run's: they keep their Close greyed also when the job began with Next (state 2), so
    // that closing one at a pause cannot take from the run what it writes into.
    std::optional<QScopedValueRollback<bool>> opening(std::in_place, platform::gJobOpensItsWindows,
                                                      true);
    const std::optional<SectionPair> sections = prepareSection(SectionTableUse::BySettings, true);
    if (!sections) return;
    if (!askToStart()) return;

    const bool soundStart = flag("MessagesSoundStart", 1);
    const bool soundEnd = flag("MessagesSoundEnd", 1);
    const QString chimes = util::mediaFilePath(gMediaPath, QStringLiteral("chimes.wav"));
    const QString startSound =
        util::fncUtilIniGetString(kOption, QStringLiteral("MessagesSoundStartSound"), chimes);
    const QString endSound =
        util::fncUtilIniGetString(kOption, QStringLiteral("MessagesSoundEndSound"), chimes);
    const bool minimizeMain = flag("WindowStateMinimizeStart", 0);
    if (soundStart) platform::playSound(startSound);

    const bool textFile = flag("FileSolver", 0) || gBatch;
    const solver::SolverTextFileCloser closeOnEveryWay;
    if (textFile && !openSolverTextFile()) return;

    openResultWindows();
    drawFigures();
    arrangeWindows();
    opening.reset(); // windows opened from here on are the user's
    if (minimizeMain) solver::mainWindow().minimize();
    {
        const MainWindowRestorer restoreAfterwards;
        solver::fncSolverRun(sections->d, sections->e);
    }
    if (textFile) closeSolverTextFile();
    if (soundEnd) platform::playSound(endSound);
    platform::setStatusText(QStringLiteral("Calculation"), QStringLiteral("Edit"));
    platform::setStatusText(QStringLiteral("Status"), QStringLiteral("Idle"));
}

} // namespace kova::app
