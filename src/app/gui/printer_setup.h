// The printer as the print command sees it, on Qt Print Support: Printer Setup is a
// QPrintDialog on the program's one printer (the prints that follow use what was chosen
// there), and a print can start only when that printer can print at all.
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
    bool ready(QString* why) override;

private:
    QPrinter& target() const;
    QPointer<QWidget> parent_;
    QPrinter* printer_;
};

} // namespace kova::app::gui
