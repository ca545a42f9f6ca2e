#include "platform/grid_print.h"

#include "platform/flexgrid.h"

#include <algorithm>
#include <cmath>
#include <functional>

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

// Cuts `items` (sizes in twips) into bands that fit `room` after the fixed part.
std::vector<std::vector<int>> bands(const std::vector<int>& items, int fixedSize, int room,
                                    const std::function<int(int)>& size) {
    std::vector<std::vector<int>> out;
    std::vector<int> band;
    int used = fixedSize;
    for (int i : items) {
        const int s = size(i);
        if (!band.empty() && used + s > room) {
            out.push_back(std::move(band));
            band.clear();
            used = fixedSize;
        }
        band.push_back(i);
        used += s;
    }
    if (!band.empty() || out.empty()) out.push_back(std::move(band));
    return out;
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

GridPrintSizes printSizes(const FlexGrid& g, int pageWidth, double lineHeight,
                          const std::function<int(int, int, int)>& lines) {
    GridPrintSizes sizes = gridSizes(g);
    const std::vector<int> cols = printedCols(g);
    int fixedWidth = 0;
    for (int c : cols)
        if (c < g.fixedCols()) fixedWidth += g.colWidth(c);
    const int room = pageWidth - fixedWidth;
    if (room <= 0) return sizes;
    const std::vector<int> rows = printedRows(g);
    for (int c : cols) {
        if (c < g.fixedCols() || g.colWidth(c) <= room) continue;
        sizes.colWidth[size_t(c)] = room;
        for (int r : rows) {
            if (g.textMatrix(r, c).isEmpty()) continue;
            const int n = lines(r, c, room);
            const int height = static_cast<int>(std::ceil(n * lineHeight)) + 1;
            if (n > 1 && height > sizes.rowHeight[size_t(r)]) sizes.rowHeight[size_t(r)] = height;
        }
    }
    return sizes;
}

std::vector<GridPage> paginateGrid(const FlexGrid& g, int pageWidth, int pageHeight) {
    return paginateGrid(g, gridSizes(g), pageWidth, pageHeight);
}

std::vector<GridPage> paginateGrid(const FlexGrid& g, const GridPrintSizes& sizes, int pageWidth,
                                   int pageHeight) {
    const auto height = [&sizes](int r) { return sizes.rowHeight[size_t(r)]; };
    const auto width = [&sizes](int c) { return sizes.colWidth[size_t(c)]; };
    std::vector<int> fixedRows, dataRows, fixedCols, dataCols;
    int fixedHeight = 0, fixedWidth = 0;
    for (int r : printedRows(g)) {
        if (r < g.fixedRows()) {
            fixedRows.push_back(r);
            fixedHeight += height(r);
        } else {
            dataRows.push_back(r);
        }
    }
    for (int c : printedCols(g)) {
        if (c < g.fixedCols()) {
            fixedCols.push_back(c);
            fixedWidth += width(c);
        } else {
            dataCols.push_back(c);
        }
    }
    const auto rowBands = bands(dataRows, fixedHeight, pageHeight, height);
    const auto colBands = bands(dataCols, fixedWidth, pageWidth, width);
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
