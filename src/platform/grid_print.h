// Printing a grid: the print port the toolkit's print goes through, a recording form for
// tests, and the page layout shared by every real printer. A grid prints as it stands:
// its shown rows and columns (hidden ones and those of size 0 left out) from the top row
// and left column on, the shown fixed rows and fixed columns repeated on every page.
#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace kova::platform {

class FlexGrid;

// Margins in twips; 720 twips is half an inch.
struct GridPrintRequest {
    QString documentName; // the print job's name
    int marginLeft = 720;
    int marginTop = 720;
    int marginRight = 720;
    int marginBottom = 720;
};

class GridPrintPort {
public:
    virtual ~GridPrintPort() = default;
    // Prints without a dialog on the program's printer in its current orientation;
    // false when nothing was printed.
    virtual bool print(const FlexGrid& grid, const GridPrintRequest& request) = 0;
};

// The installed port; without one, nothing is printed (print returns false).
GridPrintPort& gridPrintPort();
// Installs a port; null restores the headless default.
void installGridPrintPort(GridPrintPort* port);

// The rows and columns a print shows, in order: the shown fixed ones, then the shown
// scrollable ones from the top row (left column) on.
std::vector<int> printedRows(const FlexGrid& grid);
std::vector<int> printedCols(const FlexGrid& grid);

// One page: its rows and columns, the fixed ones first.
struct GridPage {
    std::vector<int> rows;
    std::vector<int> cols;
};

// The widths and heights (twips, by column and by row) rows and columns print at, and the
// rows kept on the page of the row after them (by row; empty: none).
struct GridPrintSizes {
    std::vector<int> colWidth;
    std::vector<int> rowHeight;
    std::vector<bool> keepWithNext;
};
// The grid's own sizes.
GridPrintSizes gridSizes(const FlexGrid& grid);
// The sizes a grid prints at on pages `pageWidth` by `pageHeight` twips, so that every
// printed text is on paper whole where a page has room for it: a data column wider than
// the room the shown fixed columns leave on a page takes that room, and a row grows to the
// lines its texts need in their columns (a merged block: in the part of it each page
// prints, the block's last row growing). A number, date or time is one line;
// `lines(row, col, width, most)` tells how many lines any other text of a cell (a block's
// first) takes at a width, each line `lineHeight` twips high, where a row can show at most
// `most` lines on a page (a text that needs more is cut to them). The rows of a block over
// several rows whose text takes more than one line are kept on one page where they fit
// one, so that no page prints a part of it too low for the text. Nothing is larger than
// a page: the shown fixed rows (columns) take at most half of it, each keeping its size
// as far as the ones after it leave room at their grid sizes, and a data row (column) at
// most what they leave; a text that needs more is cut at the page's edge.
GridPrintSizes printSizes(const FlexGrid& grid, int pageWidth, int pageHeight, double lineHeight,
                          const std::function<int(int, int, int, int)>& lines);

// Cuts the printed rows and columns into pages of the given printable size (twips):
// down the rows first, then across. Every page repeats the fixed rows and columns; a
// row or column larger than what is left of a page still gets a page of its own; rows
// kept with the next start a new page together when they fit one. The sizes are the
// grid's own, or those given.
std::vector<GridPage> paginateGrid(const FlexGrid& grid, int pageWidth, int pageHeight);
std::vector<GridPage> paginateGrid(const FlexGrid& grid, const GridPrintSizes& sizes,
                                   int pageWidth, int pageHeight);

// Records every print: the request and what the grid showed at that moment.
class RecordingGridPrint final : public GridPrintPort {
public:
    struct Job {
        GridPrintRequest request;
        std::vector<int> rows;
        std::vector<int> cols;
        int topRow = 0;
        int leftCol = 0;
        int highLight = 0;
        bool redraw = true;
    };
    std::vector<Job> jobs;
    bool print(const FlexGrid& grid, const GridPrintRequest& request) override;
};

} // namespace kova::platform
