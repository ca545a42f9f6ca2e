#include "platform/gui/grid_print_qt.h"

#include "platform/flexgrid.h"
#include "platform/grid_metrics.h"
#include "platform/gui/grid_painter.h"
#include "platform/gui/printer.h"
#include "platform/ports.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPrinter>
#include <QPrinterInfo>

namespace kova::platform {

namespace {

// Lays out a page's rows (columns): the fixed ones and the others as two segments.
GridAxis pageAxis(const std::vector<int>& items, int fixedCount, double pxPerTwip, double origin,
                  const std::function<int(int)>& twips) {
    GridAxis axis;
    double pos = origin;
    for (int part = 0; part < 2; ++part) {
        GridAxisSegment seg;
        for (int i : items) {
            if ((i < fixedCount) != (part == 0)) continue;
            const double size = twips(i) * pxPerTwip;
            seg.entries.push_back({i, pos, size});
            pos += size;
        }
        if (seg.entries.empty()) continue;
        seg.first = seg.entries.front().index;
        seg.last = seg.entries.back().index;
        axis.push_back(std::move(seg));
    }
    return axis;
}

} // namespace

bool QtGridPrint::print(const FlexGrid& grid, const GridPrintRequest& request) {
    QPrinter& printer = printer_ ? *printer_ : programPrinter();
    if (printer.outputFormat() == QPrinter::NativeFormat && QPrinterInfo::availablePrinters().isEmpty()) {
        messageBox(QStringLiteral("Can't print (no printer is set up)."), Buttons::Ok,
                   Icon::Information);
        return false;
    }
    printer.setDocName(request.documentName);
    printer.setFullPage(false);
    const double inch = kTwipsPerInch;
    printer.setPageMargins(QMarginsF(request.marginLeft / inch, request.marginTop / inch,
                                     request.marginRight / inch, request.marginBottom / inch),
                           QPageLayout::Inch);
    const double dpi = printer.resolution();
    const double pxPerTwip = dpi / inch;
    const QRectF area = printer.pageRect(QPrinter::DevicePixel);
    const auto pages = paginateGrid(grid, static_cast<int>(area.width() / pxPerTwip),
                                    static_cast<int>(area.height() / pxPerTwip));
    QPainter p;
    if (!p.begin(&printer)) {
        messageBox(QStringLiteral("Can't print (the printer cannot be opened)."), Buttons::Ok,
                   Icon::Information);
        return false;
    }
    GridPaintStyle style;
    style.font = gridFont();
    style.pxPerTwipX = style.pxPerTwipY = pxPerTwip;
    style.disabledText = QApplication::palette().color(QPalette::Disabled, QPalette::Text);
    style.markSelection = false;
    style.comboButton = false;
    style.screenFit = true;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) printer.newPage();
        const GridAxis rows = pageAxis(pages[i].rows, grid.fixedRows(), pxPerTwip, 0,
                                       [&grid](int r) { return grid.rowHeight(r); });
        const GridAxis cols = pageAxis(pages[i].cols, grid.fixedCols(), pxPerTwip, 0,
                                       [&grid](int c) { return grid.colWidth(c); });
        paintGrid(p, grid, rows, cols, style);
    }
    p.end();
    return true;
}

} // namespace kova::platform
