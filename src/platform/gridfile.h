// The grid file: a grid saved as UTF-8 text of our own format, either whole (layout,
// attributes and cell texts) or as cell texts only. Members of the input document, undo
// snapshots and the log file are grid files.
//
// Layout of a file (fields separated by TAB, one record per line, "\n" line ends):
//   KovaGrid 2                                  format name and version
//   content <0|1>                               what the file holds
//   size <rows> <cols> <fixedRows> <fixedCols>
//   merge <mode>                                content 0 only
//   col <c> <key> <type> <list> <width> <hidden> <merge> <data> <alignment> <fixed alignment>
//                                               content 0, every column
//   row <r> <height> <hidden> <merge> <data>                         content 0, every row
//   text <r> <text of col 0> ... <text of col cols-1>                every row
//   cell <r> <c> <checked> <bold> <back> <fore> <flood colour> <flood %> <alignment> <picture>
//                                               content 0, cells with attributes only
//   end
// Texts escape "\" as "\\", TAB as "\t", LF as "\n", CR as "\r" and any other control
// character or lone surrogate as "\uXXXX". Colours are "#aarrggbb" or empty (the grid's
// own); flags 0 or 1; a data slot is empty, "b:", "i:", "l:", "d:" or "s:" followed by
// its value (other kinds of value are kept as their text); alignments are the grid's
// numbers (GridAlign, -1 for a cell that takes its column's).
// Version 1 files are read too: their column records end after the data slot (the
// columns take the default alignments) and a cell's alignment is given as Qt alignment
// flags (0 for the column's).
#pragma once

#include "platform/flexgrid.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace kova::platform {

// Content codes of a grid file.
enum GridContent : int { GridContentAll = 0, GridContentData = 1 };

// The grid as grid-file text. A content code other than 0 or 1 is internal error 51.
QByteArray gridFileText(const FlexGrid& grid, int content);

// Loads grid-file text into the grid. Content 0 replaces the grid with the file's layout,
// attributes and texts (the file must hold content 0). Content 1 keeps the grid's columns,
// fixed rows and attributes: the grid takes the file's number of data rows, and every
// cell below the fixed rows takes the text of the file's cell at the same column in the
// same data row (empty where the file has no such column). A damaged or foreign text
// returns false with `error` set and leaves the grid as it was.
bool loadGridFileText(FlexGrid& grid, const QByteArray& text, int content,
                      QString* error = nullptr);

// What a reader that takes cells by column key needs of a grid file, without building a
// grid: the size, the columns' keys, data types and drop-down lists, every row's cell texts
// and the check-box states the cells carry (row, column and state, in file order; a
// boolean column's data cells show the state of their text instead, as in the grid).
struct GridFileTable {
    int rows = 0, cols = 0, fixedRows = 0, fixedCols = 0;
    QStringList keys, comboLists;
    std::vector<ColDataType> dataTypes;
    std::vector<QStringList> texts;
    struct Check {
        int row, col, state;
    };
    std::vector<Check> checks;
};

// Reads grid-file text of content 0 into the table; false (with `error` set, as
// loadGridFileText sets it) for a damaged or foreign text or one of content 1.
bool readGridFileTable(const QByteArray& text, GridFileTable& table, QString* error = nullptr);

// The same through a file. The save writes a temporary file beside the target and
// replaces the target only when complete. Errors name the file.
bool saveGridFile(const FlexGrid& grid, const QString& path, int content, QString* error = nullptr);
bool loadGridFile(FlexGrid& grid, const QString& path, int content, QString* error = nullptr);

} // namespace kova::platform
