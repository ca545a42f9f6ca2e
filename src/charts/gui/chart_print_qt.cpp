/*
 * Prints one chart view. It first copies the view's picture to the clipboard and asks how to size
 * the printout. It then converts the chart's screen size and the printable area to twips and lets
 * chartPrintSize choose the printed size. Finally it paints the chart scaled into a rectangle at
 * the page's top left. Each failure shows a message box and returns nothing.
 */
#include "charts/gui/chart_print_qt.h"

#include "charts/chart_geometry.h"
#include "charts/chart_print.h"
#include "charts/gui/chart_view.h"
#include "platform/ports.h"

#include <QFile>
#include <QPrinter>
#include <qcustomplot.h>

namespace kova::charts::gui {

namespace {

void tell(const QString& text) {
    platform::messageBox(text, platform::Buttons::Ok, platform::Icon::Information);
}

QString cantPrint(const QString& reason) {
    return QStringLiteral("Can't print the chart (%1).").arg(reason);
}

} // namespace

std::optional<QRectF> fncChartPrint(ChartView& chart, QPrinter& printer) {
    // The picture goes to the clipboard before the sizing question, so it is there even when the
    // user cancels.
    platform::ports().clipboard->setImage(chart.picture());
    const PrintSizing sizing = askChartPrintSizing();
    if (sizing == PrintSizing::Cancel) return std::nullopt;

    // Sizes in twips: the chart's on the screen, the printable area's on the printer.
    const double screenDpi = chart.logicalDpiX();
    const double dpi = printer.resolution();
    // Twips are pixels times 1440 over dpi: a 720-pixel-wide chart at 96 dpi is 10800 twips, or
    // 7.5 inches.
    const float w = static_cast<float>(chart.width() * 1440.0 / screenDpi);
    const float h = static_cast<float>(chart.height() * 1440.0 / screenDpi);
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const float pw = static_cast<float>(page.width() * 1440.0 / dpi);
    const float ph = static_cast<float>(page.height() * 1440.0 / dpi);
    // The negated test also rejects NaN sizes.
    if (!(w > 0) || !(h > 0)) {
        tell(cantPrint(QStringLiteral("it has no width or height")));
        return std::nullopt;
    }
    // The first flag is false only for ScreenSize, and the second is true only for FitPage.
    const QSizeF size = chartPrintSize(w, h, pw, ph, sizing != PrintSizing::ScreenSize,
                                       sizing == PrintSizing::FitPage);
    // Back to printer pixels: 10800 twips at 600 dpi gives 4500 pixels.
    const QRectF target(0, 0, size.width() * dpi / 1440.0, size.height() * dpi / 1440.0);

    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        // The output file is opened before painting starts, so an unwritable path is reported with
        // the file system's reason.
        QFile probe(printer.outputFileName());
        if (!probe.open(QIODevice::WriteOnly)) {
            tell(QStringLiteral("Can't write %1 (%2).")
                     .arg(printer.outputFileName(), probe.errorString()));
            return std::nullopt;
        }
    }
    QCPPainter painter;
    if (!painter.begin(&printer)) {
        tell(cantPrint(QStringLiteral("the printer could not be started")));
        return std::nullopt;
    }
    chart.paintScaled(painter, target);
    if (!painter.end()) {
        tell(cantPrint(QStringLiteral("the printer reported an error")));
        return std::nullopt;
    }
    return target;
}

} // namespace kova::charts::gui
