// The calculation run: everything between Start (or Next) and the end of a job. It
// resets the status bar, closes the child windows, reads and checks the model, computes
// the section geometry and the section parameters of the three methods, asks to start,
// opens the solver text file and the result windows the settings ask for, runs the solver
// on the section of method "1: Before" and tidies up. Object > Section Parameter takes
// the first part of the same road.
#pragma once

#include "platform/chartdata.h"

#include <QByteArray>
#include <QString>

namespace kova::app {

// Runs one calculation; returns when the run has ended, normally or early. The job
// state is the caller's (Start and Next set it before, and close the job after).
void fncMdiRunCalculation();

// Object > Section Parameter: reads the model and shows the section parameters of the
// three methods in the Section Parameter table; no question, no solver run. A refused
// cell is shown in its sheet (showRefusedCell).
void fncMdiSectionParameter();

// After a read of the last run or Section Parameter ended on a refused cell (its message
// has named the sheet, row and key): that sheet opened with the cell current, so that the
// user finds it; for a cell the sheet works out (a bar's Area), the cell it is worked out
// from (its Diameter), where the user can type. Once; nothing in a list of documents. The
// job calls it after it has closed, so that the sheet opens as outside a run.
void showRefusedCell();

// Marks the loading point and the support on a chart along the beam: row 1 of columns
// 9/10 gets (half the flexural span, 0), of columns 11/12 (half the total span, 0), each
// value divided by its column's divisor.
void fncMdiChartBeamMarks(platform::ChartData& chart);

// The solver text file: the document path followed by ".txt" (".txt" in the current
// folder for a document never saved), and its header line for the records just read.
QString solverTextFilePath();
QByteArray solverTextFileHeader();

} // namespace kova::app
