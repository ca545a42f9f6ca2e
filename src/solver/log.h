// The solver's log: one row per event in the Log table (kept in the log file across
// runs) and a box for the events that need the user's attention; the advice and
// centroid notices; and the keeping of each object's strain of the last loading step.
#pragma once

#include "platform/flexgrid.h"

#include <QString>
#include <cstdint>

namespace kova::solver {

void fncSolverLog(const QString& message, int32_t steps, double curvature);
void fncSolverAdviseSettings();
void fncSolverWarnCentroidNearZero(double yd, double ye);
void fncSolverSaveStepStrains();

// The Log table's grid (table kind 7), created with its layout on first use.
platform::FlexGrid& logTable();
// The log file "Kova.log" beside the settings file: loaded when the table opens, saved
// when it closes. A log file that exists but cannot be read is reported once and never
// overwritten. Return false with `error` set on failure.
bool loadLogTable(QString* error = nullptr);
bool saveLogTable(QString* error = nullptr);

} // namespace kova::solver
