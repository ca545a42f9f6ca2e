// The File, Object and Tool commands that act on the active child window or on the
// object templates: Printer Setup and Print, Save Default and Load Default of the
// generators' row templates, the Log submenu, Object > Figure, and Object > Beam ..
// External, which shows a kind's input sheet or, while that sheet is active, runs the
// kind's generator on the document.
//
// The active child is told apart by its class ("frmGrid", "frmTable", "frmChart"), its
// tag (the kind) and, in a chart window, its focused control; the windows themselves are
// reached through the openers (app/openers.h).
#pragma once

#include "platform/flexgrid.h"

#include <QString>
#include <cstdint>

namespace kova::app {

// The program's printer as the print command needs it: its set-up dialog and whether it
// can print at all. The main window installs the real one; the default has no dialog
// and is always ready.
class PrinterPort {
public:
    virtual ~PrinterPort() = default;
    // The printer set-up dialog on the program's printer; true when the user confirmed.
    virtual bool setup() { return false; }
    // The same dialog before a print (File > Print...), its confirming button printing;
    // true when the user chose to print. The default is the set-up dialog.
    virtual bool printDialog() { return setup(); }
    // Whether a print can start; `why` says why not ("no printer is set up").
    virtual bool ready(QString* why) { return true; }
    // The file a print writes when the printer prints to a file; empty for a printer.
    virtual QString outputFile() const { return {}; }
};

PrinterPort& printer();
// Installs a port (null restores the default).
void installPrinter(PrinterPort* port);

// File > Printer Setup... (0), Print... (1: the print dialog, then the print; its Cancel
// prints nothing) and the toolbar's Print (2: the print at once; with no printer to print
// on, the way of Print..., so that a PDF file can be chosen). The print goes by the active
// child: a sheet's or table's grid under the document name "Kova - " + gFilePath, rows
// trimmed, all columns; a chart window's focused chart; with its legend focused the
// message "Select a chart then print it.". Another index, class or control: 51.
// A print to a file that exists asks before replacing it (No: nothing is printed),
// unless the print dialog confirmed just before, which asked that itself.
void fncMdiFilePrint(int16_t index);

// Object > Save Default... (0) and Load Default... (1) on the active input sheet.
void fncMdiObjectDefault(int16_t index);
// Save Default on a grid of the kind (1..5; another is 51): after the question, the
// text of the selection's top row in each selected column, left to right, is written
// under the column's key into the section "Add " + the kind's name.
void saveRowDefault(const platform::FlexGrid& grid, int kind);

// The Log submenu opening: View and Initialize... are enabled exactly when the log file
// exists.
void fncMdiToolLog();
// Tool > Log > View (0) and Initialize... (1); another index is 51.
void fncMdiToolLogManage(int16_t index);

// Object > Figure on the active input sheet: the beam figure for kind 0, the section
// figure for 1..5, each on fresh data; another kind is 51.
void fncMdiObjectFigure();

// Object > Beam .. External (kinds 0..5; another index is 51).
void fncMdiObjectSetting(int16_t index);

// Registers the commands above under their item names.
void registerObjectCommands();

} // namespace kova::app
