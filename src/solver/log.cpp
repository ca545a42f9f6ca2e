// The solver's log writer, its notices, the Log table with its log file, and the keeping
// of the last step's strains.
#include "solver/log.h"

#include "model/records.h"
#include "platform/gridfile.h"
#include "platform/ports.h"
#include "platform/flexgrid_toolkit.h"
#include "solver/settings.h"
#include "util/document.h"
#include "util/numtext.h"
#include "util/settings.h"
#include "util/text_path.h"

#include <QFileInfo>

namespace kova::solver {

using platform::FlexGrid;

namespace {

const QString kSolverStart = QStringLiteral("Solver start.");
const QString kSolverEnd = QStringLiteral("Solver end.");
constexpr int kDataRowHeight = 255; // twips

std::function<QDateTime()> gClock;

QDateTime now() {
    return gClock ? gClock() : QDateTime::currentDateTime();
}

// "hh:mm:ss"; hours beyond a day keep counting (a run of 25 hours shows "25:00:00").
QString formatElapsed(qint64 seconds) {
    if (seconds < 0) seconds = 0; // a clock set back during the run
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// Time since the last "Solver start." row, measured with the date so that a run across
// midnight shows its true length. A row before the session's first start (a run refused
// before it began) has no elapsed time: empty.
QString elapsedSinceStart(const QDateTime& t) {
    const QDateTime& start = gSolverRunInfo.StartTime;
    if (!start.isValid()) return {};
    return formatElapsed(start.secsTo(t));
}

// ---- Log table ------------------------------------------------------------------------

struct LogColumn {
    const char* key;
    const char* group;        // header row 0
    const char* shortCaption; // header row 1
    platform::ColDataType type;
};

using platform::ColDataType;
const LogColumn kLogColumns[] = {
    {"No", "No", "No", ColDataType::Long},
    {"Date", "Date", "Date", ColDataType::String},
    {"Time", "Time", "Start", ColDataType::String},
    {"Elapsed Time", "Time", "Elapsed", ColDataType::String},
    {"Input Name", "Input Name", "Input Name", ColDataType::String},
    {"Message", "Message", "Message", ColDataType::String},
    {"Curvature Steps", "Curvature", "Steps", ColDataType::Long},
    {"Curvature", "Curvature", "Value", ColDataType::Double},
    {"Calculation", "Calculation Status", "Calculation", ColDataType::String},
    {"Status", "Calculation Status", "Status", ColDataType::String},
    {"Iteration", "Calculation Status", "Iteration", ColDataType::Short},
    {"Diff1", "Calculation Status", "Diff1", ColDataType::Double},
    {"Diff2", "Calculation Status", "Diff2", ColDataType::Double},
};

FlexGrid& grid() {
    static FlexGrid g;
    return g;
}
bool gOpen = false;        // the table has been laid out and loaded
bool gNumbered = false;    // every data row carries its number, height and colours
bool gFileWritable = true; // the log file was read at the last load, or did not exist
bool gReportedUnreadable = false;

// Three header rows (group, short caption, key), no data rows.
void layOutLogTable(FlexGrid& g) {
    g.clear();
    gNumbered = false;
    const int n = int(std::size(kLogColumns));
    g.setCols(n);
    g.setRows(3);
    g.setFixedRows(3);
    g.setFixedCols(1);
    for (int c = 0; c < n; ++c) {
        const LogColumn& col = kLogColumns[c];
        g.setColKey(c, QString::fromLatin1(col.key));
        g.setColDataType(c, col.type);
        g.setTextMatrix(0, c, QString::fromLatin1(col.group));
        g.setTextMatrix(1, c, QString::fromLatin1(col.shortCaption));
        g.setTextMatrix(2, c, QString::fromLatin1(col.key));
    }
}

// Numbered from the bottom (the oldest row is 1), every data row of the row height, its
// cells in their column's header text colour. A new row on top leaves the rows below it
// as they are, so only the new row is numbered and coloured; the whole table is renumbered
// once after it was laid out or loaded, or when its numbers were changed from outside.
void numberNewestRow(FlexGrid& g) {
    const int top = g.fixedRows();
    const int dataRows = g.rows() - top;
    const bool rowsBelowNumbered =
        dataRows == 1 || (g.textMatrix(top + 1, 0) == QString::number(dataRows - 1) &&
                          g.textMatrix(g.rows() - 1, 0) == QStringLiteral("1"));
    if (!gNumbered || !rowsBelowNumbered) {
        platform::fncFlexGridRenumber(g, kDataRowHeight, true);
        gNumbered = true;
        return;
    }
    platform::RedrawSuspended suspended(g);
    g.setRowHeight(top, kDataRowHeight);
    g.setTextMatrix(top, 0, QString::number(dataRows));
    for (int c = g.fixedCols(); c < g.cols(); ++c)
        g.setCellForeColor(top, c, g.cellForeColor(0, c));
}

void addLogRow(const QString& message, int32_t steps, double curvature) {
    const QDateTime t = now();
    if (message == kSolverStart) gSolverRunInfo.StartTime = t;

    FlexGrid& g = logTable();
    const bool redraw = g.redraw();
    g.setRedraw(false);
    const int r = g.fixedRows(); // the newest row stands on top
    g.insertRow(r);
    g.setText(r, "Date", t.date().toString(QStringLiteral("yy/MM/dd")));
    g.setText(r, "Time", t.time().toString(QStringLiteral("hh:mm:ss")));
    g.setText(r, "Elapsed Time", elapsedSinceStart(t));
    g.setText(r, "Input Name",
              util::gFilePath.isEmpty() ? QStringLiteral("(New File)") : util::gFilePath);
    g.setText(r, "Message", message);
    g.setText(r, "Curvature Steps", QString::number(steps));
    g.setText(r, "Curvature", util::formatE5(curvature));
    for (const char* key : {"Calculation", "Status", "Iteration", "Diff1", "Diff2"})
        g.setText(r, key, platform::statusText(QString::fromLatin1(key)));
    g.setRedraw(redraw);
    numberNewestRow(g);
}

} // namespace

// ---- Log writer and notices -----------------------------------------------------------

void fncSolverLog(const QString& message, int32_t steps, double curvature) {
    if (isOn(SolverSettings.TableLog)) addLogRow(message, steps, curvature);
    const bool quiet = isOn(SolverSettings.ConvergenceContinueOnFailure) || util::gBatch;
    if (!quiet && message != kSolverStart && message != kSolverEnd)
        platform::messageBox(message, platform::Buttons::Ok, platform::Icon::Exclamation);
}

void fncSolverAdviseSettings() {
    const QString text = QStringLiteral("Consider modifications of settings as follows:\r\r"
                                        "    decreasing curvature step in the toolbar.\r"
                                        "    increasing (decreading) convergence precision in "
                                        "the option.\r\r"
                                        "etc. and retry.");
    platform::messageBox(text, platform::Buttons::Ok, platform::Icon::Information);
}

void fncSolverWarnCentroidNearZero(double yd, double ye) {
    const model::typBeam& beam = model::gBeam.at(0);
    const double h = beam.Bottom - beam.Top;
    // A ratio with a zero divisor shows "#DIV/0!", as in every table.
    auto ratio = [h](double y) { return h == 0 ? util::kTextDiv0 : util::formatE5(y / h); };
    const QString text =
        QStringLiteral("Warning: The depth of centroid (y' + Beam top) is close to 0 in d/e "
                       "Sections\rcompared to the Beam height of ") +
        util::formatE5(h) + QStringLiteral(" as follows:\r\r    d Section: centroid = ") +
        util::formatE5(yd) + QStringLiteral(", ratio = ") + ratio(yd) +
        QStringLiteral("\r    e Section: centroid = ") + util::formatE5(ye) +
        QStringLiteral(", ratio = ") + ratio(ye) +
        QStringLiteral("\r\rCancellation of significant digits may occur which causes "
                       "convergence failure.\rConsider parallel translation of objects to "
                       "upper or lower positions.");
    platform::messageBox(text, platform::Buttons::Ok, platform::Icon::Information);
}

void fncSolverSaveStepStrains() {
    auto save = [](auto& records, int32_t count) {
        for (int32_t i = 0; i < count && i < int32_t(records.size()); ++i)
            records[i].StrainPrevious = records[i].StrainTotal;
    };
    save(model::gSolid, model::gSolidCount);
    save(model::gBar, model::gBarCount);
    save(model::gPreTendon, model::gPreTendonCount);
    save(model::gPosTendon, model::gPosTendonCount);
}

void installLogClock(std::function<QDateTime()> clock) {
    gClock = std::move(clock);
}

// ---- Log table and log file -----------------------------------------------------------

static std::function<void()>& logTableOpener() {
    static std::function<void()> opener;
    return opener;
}

FlexGrid& logTable() {
    if (!gOpen && logTableOpener()) logTableOpener()();
    if (!gOpen) loadLogTable(); // an opener that found its window loaded already
    return grid();
}

void setLogTableOpener(std::function<void()> opener) {
    logTableOpener() = std::move(opener);
}

} // namespace kova::solver

namespace kova::solver {

namespace {

// The one report of a log file that exists but cannot be read.
void reportUnreadable(const QString& path) {
    if (gReportedUnreadable) return;
    gReportedUnreadable = true;
    platform::messageBox(QStringLiteral("Can't read the log file ") + path +
                             QStringLiteral(".\rIt is kept as it is, and the log of this "
                                            "session is not saved to it."),
                         platform::Buttons::Ok, platform::Icon::Information);
}

} // namespace

QString logFilePath() {
    const QString folder = QFileInfo(util::settingsFilePath()).absolutePath();
    return util::fncUtilPathJoin(folder, platform::kAppTitle + QStringLiteral(".log"));
}

void openLogTable() {
    layOutLogTable(grid());
    gOpen = true;
    gFileWritable = true;
}

bool reloadLogFile(QString* error) {
    FlexGrid& g = grid();
    if (error) error->clear();
    const QString path = logFilePath();
    if (!QFileInfo::exists(path)) return true;

    // The rows come back into the layout just laid; a failed load leaves it empty.
    QString why;
    if (!platform::loadGridFile(g, path, platform::GridContentData, &why)) {
        gFileWritable = false; // never replace a log we could not read
        if (error) *error = why;
        reportUnreadable(path);
        return false;
    }
    return true;
}

bool loadLogTable(QString* error) {
    openLogTable();
    if (!reloadLogFile(error)) return false;
    FlexGrid& g = grid();
    if (g.rows() > g.fixedRows()) {
        g.setRow(g.fixedRows());
        g.setCol(g.fixedCols());
        g.setTopRow(g.row());
        g.setLeftCol(g.col());
    }
    return true;
}

bool saveLogTable(QString* error) {
    if (error) error->clear();
    if (!gOpen) return true; // no table open: the file already holds the log
    if (!gFileWritable) {
        if (error)
            *error = QStringLiteral("The log file %1 could not be read and is kept as it is.")
                         .arg(logFilePath());
        return false;
    }
    // Written whole to a temporary file that replaces the log only when complete.
    return platform::saveGridFile(grid(), logFilePath(), platform::GridContentAll, error);
}

bool logFileKept() {
    return gOpen && !gFileWritable;
}

bool closeLogTable(QString* error) {
    const bool ok = saveLogTable(error);
    gOpen = false;
    // The rows live on in the file (the next use loads them again): a closed table holds
    // none, however long the log has grown.
    grid().clear();
    gNumbered = false;
    return ok;
}

} // namespace kova::solver
