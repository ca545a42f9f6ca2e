#include "platform/gui/grid_print_qt.h"

#include "platform/flexgrid.h"
#include "platform/grid_metrics.h"
#include "platform/gui/grid_painter.h"
#include "platform/gui/printer.h"
#include "platform/ports.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPalette>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSize>
#include <algorithm>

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

// How cells print: the grid font at the printer's resolution, no selection marks, texts
// fitted as on the screen, every character its own glyph (a PDF's text reads back as the
// cells hold it).
GridPaintStyle paperStyle(const QPrinter& printer) {
    GridPaintStyle style;
    const double pxPerTwip = printer.resolution() / double(kTwipsPerInch);
    style.font = gridFont();
    style.pxPerTwipX = style.pxPerTwipY = pxPerTwip;
    style.disabledText = QApplication::palette().color(QPalette::Disabled, QPalette::Text);
    style.markSelection = false;
    style.comboButton = false;
    style.screenFit = true;
    style.ligatures = false;
    return style;
}

// The printable area of a page in whole twips, as the margins now set leave it.
QSize printableTwips(QPrinter& printer) {
    const double pxPerTwip = printer.resolution() / double(kTwipsPerInch);
    const QRectF area = printer.pageRect(QPrinter::DevicePixel);
    return QSize(static_cast<int>(area.width() / pxPerTwip),
                 static_cast<int>(area.height() / pxPerTwip));
}

// The printer's page layout (margins, orientation, full-page setting) and document name
// as a print found them, given back when it is done: a grid's margins and name are for
// its own document only, so a chart printed later lands where the user's layout puts it.
class KeptPrinterSetup {
public:
    explicit KeptPrinterSetup(QPrinter& printer)
        : printer_(printer), layout_(printer.pageLayout()), docName_(printer.docName()) {}
    ~KeptPrinterSetup() {
        printer_.setPageLayout(layout_);
        printer_.setDocName(docName_);
    }
    KeptPrinterSetup(const KeptPrinterSetup&) = delete;
    KeptPrinterSetup& operator=(const KeptPrinterSetup&) = delete;

private:
    QPrinter& printer_;
    const QPageLayout layout_;
    const QString docName_;
};

} // namespace

GridPrintSizes paperSizes(const FlexGrid& grid, QPrinter& printer) {
    const double pxPerTwip = printer.resolution() / double(kTwipsPerInch);
    const QSize page = printableTwips(printer);
    const GridPaintStyle style = paperStyle(printer);
    // A row grows to the lines its texts take: those the painter draws in a tall cell.
    const double line = QFontMetricsF(style.font, &printer).lineSpacing();
    constexpr int kMostLines = 100;
    // A text met again in a cell of the same width, boldness, box and alignment (a Log's
    // messages and paths, a table's captions) takes the lines it took before.
    QHash<QString, int> known;
    QHash<QPair<QString, int>, int> knownCut; // the same for a row cut to `most` lines
    const auto lines = [&](int r, int c, int width, int most) {
        const GridCell& cell = grid.cell(r, c);
        const QString key = QStringLiteral("%1 %2 %3 %4 ")
                                .arg(width)
                                .arg(int(cell.bold))
                                .arg(grid.cellChecked(r, c))
                                .arg(int(grid.effectiveAlignment(r, c))) +
                            cell.text;
        const auto shownIn = [&](int count) {
            const QRectF tall(0, 0, width * pxPerTwip, count * line);
            return cellTextShown(grid, r, c, tall, style, &printer).lines;
        };
        const auto it = known.constFind(key);
        int n = 0;
        if (it != known.constEnd()) {
            n = *it;
        } else {
            n = std::max<int>(1, int(shownIn(kMostLines).size()));
            known.insert(key, n);
        }
        // More lines than the page has: the row is cut to the page, where a text whose
        // ellipsis does not fit its column shows nothing, and the row takes no more room.
        if (n > most) {
            const QPair<QString, int> cutKey(key, most);
            const auto cut = knownCut.constFind(cutKey);
            if (cut != knownCut.constEnd()) return *cut;
            const QStringList shown = shownIn(most);
            const int taken = shown.size() == 1 && shown.front().isEmpty() ? 1 : n;
            knownCut.insert(cutKey, taken);
            return taken;
        }
        return n;
    };
    return printSizes(grid, page.width(), page.height(), line / pxPerTwip, lines);
}

bool QtGridPrint::print(const FlexGrid& grid, const GridPrintRequest& request) {
    QPrinter& printer = printer_ ? *printer_ : programPrinter();
    if (printer.outputFormat() == QPrinter::NativeFormat && QPrinterInfo::availablePrinters().isEmpty()) {
        messageBox(QStringLiteral("Can't print (no printer is set up)."), Buttons::Ok,
                   Icon::Information);
        return false;
    }
    const KeptPrinterSetup kept(printer);
    printer.setDocName(request.documentName);
    printer.setFullPage(false);
    const double inch = kTwipsPerInch;
    printer.setPageMargins(QMarginsF(request.marginLeft / inch, request.marginTop / inch,
                                     request.marginRight / inch, request.marginBottom / inch),
                           QPageLayout::Inch);
    const double pxPerTwip = printer.resolution() / double(kTwipsPerInch);
    const QSize page = printableTwips(printer);
    const GridPaintStyle style = paperStyle(printer);
    const GridPrintSizes sizes = paperSizes(grid, printer);
    const auto pages = paginateGrid(grid, sizes, page.width(), page.height());
    QPainter p;
    if (!p.begin(&printer)) {
        messageBox(QStringLiteral("Can't print (the printer cannot be opened)."), Buttons::Ok,
                   Icon::Information);
        return false;
    }
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) printer.newPage();
        const GridAxis rows = pageAxis(pages[i].rows, grid.fixedRows(), pxPerTwip, 0,
                                       [&sizes](int r) { return sizes.rowHeight[size_t(r)]; });
        const GridAxis cols = pageAxis(pages[i].cols, grid.fixedCols(), pxPerTwip, 0,
                                       [&sizes](int c) { return sizes.colWidth[size_t(c)]; });
        paintGrid(p, grid, rows, cols, style);
    }
    p.end();
    return true;
}

} // namespace kova::platform
