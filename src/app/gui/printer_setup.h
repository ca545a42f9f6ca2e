// The printer as the print command sees it, on Qt Print Support: Printer Setup is a
// QPrintDialog on the program's one printer (the prints that follow use what was chosen
// there), titled "Kova - Printer Setup" with OK and Cancel; Print... shows the same
// dialog titled "Kova - Print" with Print and Cancel. A print can start only when that
// printer can print at all. Confirming the dialog with the file printer on an existing
// file asks there whether to replace it.
#pragma once

#include "app/object_commands.h"

#include <QPointer>

class QPrinter;
class QWidget;

namespace kova::app::gui {

class QtPrinterSetup final : public PrinterPort {
public:
    // printer: null for the program's one printer.
    explicit QtPrinterSetup(QWidget* parent = nullptr, QPrinter* printer = nullptr)
        : parent_(parent), printer_(printer) {}
    bool setup() override;
    bool printDialog() override;
    bool ready(QString* why) override;
    // The PDF file of the file printer; empty for a real printer.
    QString outputFile() const override;

private:
    QPrinter& target() const;
    bool runDialog(bool toPrint);
    QPointer<QWidget> parent_;
    QPrinter* printer_;
};

} // namespace kova::app::gui
