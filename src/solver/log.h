// The solver's log: one row per event in the Log table (kept in the log file across
// runs) and a box for the events that need the user's attention; the advice and
// centroid notices; and the keeping of each object's strain of the last loading step.
#pragma once

#include "platform/flexgrid.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>

namespace kova::solver {

// Adds a row to the Log table while "TableLog" is on (newest first, numbered from the
// bottom; its elapsed time counts from the last "Solver start." and is empty before the
// session's first) and shows the message in a box unless failures are to be ignored, the
// run is a batch, or the message is "Solver start." or "Solver end.".
void fncSolverLog(const QString& message, int32_t steps, double curvature);
// The notice after the solver gave up because its Newton step cannot be formed.
void fncSolverAdviseSettings();
// The notice that a centroid depth is negligible against the Beam height.
void fncSolverWarnCentroidNearZero(double yd, double ye);
// Every Solid, Bar, PreTendon and PosTendon: StrainPrevious := StrainTotal.
void fncSolverSaveStepStrains();

// The Log table's grid (table kind 7). The first use after start or after
// closeLogTable() opens it: through the opener installed by the result tables (the
// table window's load), else by loadLogTable().
platform::FlexGrid& logTable();
void setLogTableOpener(std::function<void()> opener);
// The log file "Kova.log" beside the settings file.
QString logFilePath();
// Lays the table out afresh and loads the rows of the log file. A missing file gives no
// rows and true. A file that exists but cannot be read gives no rows, false with `error`
// set, is reported to the user once per program run, and is never overwritten.
bool loadLogTable(QString* error = nullptr);
// The two halves of loadLogTable for the table window, which sets the widths between
// them: the table laid out afresh without rows (it counts as open), then the rows of the
// log file loaded into it (a missing file: true and no rows; an unreadable one as above).
// Neither moves the current cell.
void openLogTable();
bool reloadLogFile(QString* error = nullptr);
// Writes the whole table to the log file through a temporary file that replaces the log
// only when complete. Refused (false) while the file found at the last load could not be
// read; nothing to do (true) while the table is closed.
bool saveLogTable(QString* error = nullptr);
// The window's close: saves the table, marks it closed, so the next use reloads it, and
// lets its rows go.
bool closeLogTable(QString* error = nullptr);
// True while the log file found at the last load could not be read and is kept as it
// is (the user was told then; a save is refused and needs no second report).
bool logFileKept();

// The clock of the log rows; tests install a fixed one (empty restores the system clock).
void installLogClock(std::function<QDateTime()> clock);

} // namespace kova::solver
