#include "app/gui/printer_setup.h"

#include "platform/gui/printer.h"
#include "platform/ports.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

namespace kova::app::gui {

QPrinter& QtPrinterSetup::target() const {
    return printer_ ? *printer_ : platform::programPrinter();
}

bool QtPrinterSetup::setup() {
    return runDialog(false);
}

bool QtPrinterSetup::printDialog() {
    return runDialog(true);
}

bool QtPrinterSetup::runDialog(bool toPrint) {
    QPrintDialog dialog(&target(), parent_);
    const QString what = toPrint ? QStringLiteral("Print") : QStringLiteral("Printer Setup");
    dialog.setWindowTitle(platform::kAppTitle + QStringLiteral(" - ") + what);
    // Only the printer and its set-up: ranges and copies belong to each print.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // Set-up alone: the confirming button does not print, so it does not say so.
    if (!toPrint)
        for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>())
            if (QPushButton* ok = box->button(QDialogButtonBox::Ok))
                ok->setText(QStringLiteral("OK"));
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrinterSetup::ready(QString* why) {
    // A printer this system does not have turns into a file printer without a file.
    const QPrinter& p = target();
    const bool ready = p.outputFormat() == QPrinter::PdfFormat
                           ? !p.outputFileName().isEmpty()
                           : p.isValid() && !QPrinterInfo::availablePrinters().isEmpty();
    if (!ready && why) *why = QStringLiteral("no printer is set up");
    return ready;
}

QString QtPrinterSetup::outputFile() const {
    const QPrinter& p = target();
    return p.outputFormat() == QPrinter::PdfFormat ? p.outputFileName() : QString();
}

} // namespace kova::app::gui
