#include "app/gui/printer_setup.h"

#include "platform/gui/printer.h"
#include "platform/ports.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace kova::app::gui {

QPrinter& QtPrinterSetup::target() const {
    return printer_ ? *printer_ : platform::programPrinter();
}

bool QtPrinterSetup::setup() {
    QPrintDialog dialog(&target(), parent_);
    dialog.setWindowTitle(platform::kAppTitle + QStringLiteral(" - Printer Setup"));
    // Only the printer and its set-up: ranges and copies belong to each print.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrinterSetup::ready(QString* why) {
    const QPrinter& p = target();
    if (p.outputFormat() == QPrinter::PdfFormat) {
        if (!p.outputFileName().isEmpty()) return true;
        if (why) *why = QStringLiteral("no output file is chosen");
        return false;
    }
    if (QPrinterInfo::availablePrinters().isEmpty() || !p.isValid()) {
        if (why) *why = QStringLiteral("no printer is set up");
        return false;
    }
    return true;
}

} // namespace kova::app::gui
