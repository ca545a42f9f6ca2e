#include "platform/grid_print.h"

#include "platform/cell_text.h"
#include "platform/flexgrid.h"
#include "platform/grid_merge.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace kova::platform {

namespace {

class NoPrint final : public GridPrintPort {
public:
    bool print(const FlexGrid&, const GridPrintRequest&) override { return false; }
};

NoPrint gNoPrint;
GridPrintPort* gPort = &gNoPrint;

bool rowShown(const FlexGrid& g, int r) {
    return !g.rowHidden(r) && g.rowHeight(r) > 0;
}
bool colShown(const FlexGrid& g, int c) {
    return !g.colHidden(c) && g.colWidth(c) > 0;
}

// Cuts `items` (sizes in twips) into bands that fit `room` after the fixed part. An item
// whose `glued` is true stays on the band of the item after it: a run of glued items
// starts a new band when it does not fit what is left of one but would fit a band of its
// own; a run larger than a band is cut where the band is full.
std::vector<std::vector<int>> bands(const std::vector<int>& items, int fixedSize, int room,
                                    const std::function<int(int)>& size,
                                    const std::function<bool(int)>& glued = {}) {
    std::vector<std::vector<int>> out;
    std::vector<int> band;
    int used = fixedSize;
    for (size_t k = 0; k < items.size(); ++k) {
        const int i = items[k];
        int s = size(i);
        // The size of the run that starts here and must stay together.
        if (glued && (k == 0 || !glued(items[k - 1])))
            for (size_t j = k; j + 1 < items.size() && glued(items[j]); ++j)
                s += size(items[j + 1]);
        if (!band.empty() && used + s > room && (s == size(i) || fixedSize + s <= room)) {
            out.push_back(std::move(band));
            band.clear();
            used = fixedSize;
        } else if (!band.empty() && used + size(i) > room) {
            out.push_back(std::move(band)); // within a run larger than a band
            band.clear();
            used = fixedSize;
        }
        band.push_back(i);
        used += size(i);
    }
    if (!band.empty() || out.empty()) out.push_back(std::move(band));
    return out;
}

// The shown data columns split into the bands of columns that pages print side by side.
// `fixedWidth` receives the width of the shown fixed columns.
std::vector<std::vector<int>> columnBands(const FlexGrid& g, const std::vector<int>& colWidth,
                                          int pageWidth, int& fixedWidth) {
    std::vector<int> dataCols;
    fixedWidth = 0;
    for (int c : printedCols(g)) {
        if (c < g.fixedCols())
            fixedWidth += colWidth[size_t(c)];
        else
            dataCols.push_back(c);
    }
    return bands(dataCols, fixedWidth, pageWidth,
                 [&colWidth](int c) { return colWidth[size_t(c)]; });
}

// Fits the shown fixed rows (columns) among `items` into half a page: each keeps its
// size as far as the ones after it, at their sizes in the grid (`own`), leave room; a row
// grown to its lines gives up what does not fit. Returns their total.
int fitOnPage(const std::vector<int>& items, int fixedCount, std::vector<int>& size,
              const std::function<int(int)>& own, int page) {
    std::vector<int> fixed;
    for (int i : items)
        if (i < fixedCount) fixed.push_back(i);
    int after = 0; // the grid's sizes of the fixed ones after the one in hand
    for (int i : fixed)
        after += own(i);
    const int most = page / 2;
    int used = 0;
    for (int i : fixed) {
        after -= own(i);
        int& s = size[size_t(i)];
        s = std::min(s, std::max(0, most - used - after));
        used += s;
    }
    return used;
}

} // namespace

GridPrintPort& gridPrintPort() {
    return *gPort;
}

void installGridPrintPort(GridPrintPort* port) {
    gPort = port ? port : &gNoPrint;
}

std::vector<int> printedRows(const FlexGrid& g) {
    std::vector<int> rows;
    for (int r = 0; r < g.rows(); ++r)
        if ((r < g.fixedRows() || r >= g.topRow()) && rowShown(g, r)) rows.push_back(r);
    return rows;
}

std::vector<int> printedCols(const FlexGrid& g) {
    std::vector<int> cols;
    for (int c = 0; c < g.cols(); ++c)
        if ((c < g.fixedCols() || c >= g.leftCol()) && colShown(g, c)) cols.push_back(c);
    return cols;
}

GridPrintSizes gridSizes(const FlexGrid& g) {
    GridPrintSizes sizes;
    for (int c = 0; c < g.cols(); ++c)
        sizes.colWidth.push_back(g.colWidth(c));
    for (int r = 0; r < g.rows(); ++r)
        sizes.rowHeight.push_back(g.rowHeight(r));
    return sizes;
}

GridPrintSizes printSizes(const FlexGrid& g, int pageWidth, int pageHeight, double lineHeight,
                          const std::function<int(int, int, int, int)>& lines) {
    GridPrintSizes sizes = gridSizes(g);
    sizes.keepWithNext.assign(size_t(g.rows()), false);
    const std::vector<int> cols = printedCols(g);
    // 1. The fixed columns take at most half a page's width, a data column at most the
    // room they leave.
    int fixedWidth = 0;
    if (pageWidth > 0)
        fixedWidth = fitOnPage(
            cols, g.fixedCols(), sizes.colWidth, [&g](int c) { return g.colWidth(c); }, pageWidth);
    const int room = pageWidth - fixedWidth;
    if (room > 0)
        for (int c : cols)
            if (c >= g.fixedCols() && g.colWidth(c) > room) sizes.colWidth[size_t(c)] = room;

    // 2. The rows grow to the lines of the texts of each page's columns: the fixed ones
    // (the same on every page) and one band of the others. A block merged across columns
    // prints on each page with the part of it there, so its lines are counted at that
    // part's width. The fixed rows grow first: what they take of a page is the most a
    // data row can have.
    const std::vector<int> rows = printedRows(g);
    std::vector<int> fixedRows, dataRows;
    for (int r : rows)
        (r < g.fixedRows() ? fixedRows : dataRows).push_back(r);
    std::vector<char> rowPrinted(size_t(g.rows()), 0);
    for (int r : rows)
        rowPrinted[size_t(r)] = 1;
    std::vector<int> fixed;
    for (int c : cols)
        if (c < g.fixedCols()) fixed.push_back(c);
    const std::vector<std::vector<int>> bands =
        columnBands(g, sizes.colWidth, pageWidth, fixedWidth);
    // The most lines a row of at most `height` twips shows.
    const auto mostLines = [&](int height) {
        return pageHeight > 0 ? std::max(1, static_cast<int>(height / lineHeight))
                              : std::numeric_limits<int>::max();
    };
    const auto growRows = [&](const std::vector<int>& segment, const std::vector<int>& among,
                              int most) {
        for (int c : segment) {
            int coveredTo = -1; // the last row of the block already counted in this column
            for (int r : among) {
                if (r <= coveredTo) continue;
                const QString text = g.textMatrix(r, c);
                // A number, date or time is one line, rounded or "#"s where it does not fit.
                if (text.isEmpty() || isNumberText(text) ||
                    (!text.contains(QLatin1Char('\n')) && isDateTimeText(text)))
                    continue;
                GridBlock b = mergedBlock(g, r, c);
                b.col1 = std::max(b.col1, segment.front());
                b.col2 = std::min(b.col2, segment.back());
                coveredTo = b.row2;
                // Counted once, at the block's first printed column of the page.
                int first = -1, width = 0;
                for (int p : segment)
                    if (p >= b.col1 && p <= b.col2) {
                        if (first < 0) first = p;
                        width += sizes.colWidth[size_t(p)];
                    }
                if (first != c) continue;
                const int n = lines(r, c, width, most);
                if (n <= 1) continue;
                const int need = static_cast<int>(std::ceil(n * lineHeight)) + 1;
                int have = 0, last = -1;
                for (int i = b.row1; i <= b.row2; ++i)
                    if (rowPrinted[size_t(i)]) {
                        have += sizes.rowHeight[size_t(i)];
                        last = i;
                    }
                if (last < 0) continue;
                if (need > have) sizes.rowHeight[size_t(last)] += need - have;
                // A block over several rows prints whole on one page where it can.
                for (int i = b.row1; i < last; ++i)
                    sizes.keepWithNext[size_t(i)] = true;
            }
        }
    };
    const auto growAll = [&](const std::vector<int>& among, int most) {
        growRows(fixed, among, most);
        for (const std::vector<int>& band : bands)
            growRows(band, among, most);
    };

    // 3. No row is taller than a page: the fixed rows take at most half of it, a data row
    // at most what they leave, so that the painter cuts a text that needs more at the
    // foot of the page, its last line ending in the ellipsis.
    growAll(fixedRows, mostLines(pageHeight / 2));
    int fixedHeight = 0;
    if (pageHeight > 0)
        fixedHeight = fitOnPage(
            rows, g.fixedRows(), sizes.rowHeight, [&g](int r) { return g.rowHeight(r); },
            pageHeight);
    growAll(dataRows, mostLines(pageHeight - fixedHeight));
    if (pageHeight > 0)
        for (int r : dataRows)
            sizes.rowHeight[size_t(r)] =
                std::min(sizes.rowHeight[size_t(r)], pageHeight - fixedHeight);
    return sizes;
}

std::vector<GridPage> paginateGrid(const FlexGrid& g, int pageWidth, int pageHeight) {
    return paginateGrid(g, gridSizes(g), pageWidth, pageHeight);
}

std::vector<GridPage> paginateGrid(const FlexGrid& g, const GridPrintSizes& sizes, int pageWidth,
                                   int pageHeight) {
    const auto height = [&sizes](int r) { return sizes.rowHeight[size_t(r)]; };
    std::vector<int> fixedRows, dataRows, fixedCols;
    int fixedHeight = 0;
    for (int r : printedRows(g)) {
        if (r < g.fixedRows()) {
            fixedRows.push_back(r);
            fixedHeight += height(r);
        } else {
            dataRows.push_back(r);
        }
    }
    for (int c : printedCols(g))
        if (c < g.fixedCols()) fixedCols.push_back(c);
    const auto glued = [&sizes](int r) {
        return size_t(r) < sizes.keepWithNext.size() && sizes.keepWithNext[size_t(r)];
    };
    const auto rowBands = bands(dataRows, fixedHeight, pageHeight, height, glued);
    int fixedWidth = 0;
    const auto colBands = columnBands(g, sizes.colWidth, pageWidth, fixedWidth);
    std::vector<GridPage> pages;
    for (const auto& cb : colBands)
        for (const auto& rb : rowBands) {
            GridPage p;
            p.rows = fixedRows;
            p.rows.insert(p.rows.end(), rb.begin(), rb.end());
            p.cols = fixedCols;
            p.cols.insert(p.cols.end(), cb.begin(), cb.end());
            pages.push_back(std::move(p));
        }
    return pages;
}

bool RecordingGridPrint::print(const FlexGrid& grid, const GridPrintRequest& request) {
    jobs.push_back({request, printedRows(grid), printedCols(grid), grid.topRow(), grid.leftCol(),
                    grid.highLight(), grid.redraw()});
    return true;
}

} // namespace kova::platform
