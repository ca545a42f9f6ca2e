#include "platform/gui/printer.h"

#include <QCoreApplication>
#include <QPrinter>

namespace kova::platform {

namespace {
QPrinter* gPrinter = nullptr;

void dropPrinter() {
    delete gPrinter;
    gPrinter = nullptr;
}
} // namespace

QPrinter& programPrinter() {
    if (!gPrinter) {
        gPrinter = new QPrinter(QPrinter::HighResolution);
        // Released with the application, before the print system goes away.
        qAddPostRoutine(dropPrinter);
    }
    return *gPrinter;
}

} // namespace kova::platform
