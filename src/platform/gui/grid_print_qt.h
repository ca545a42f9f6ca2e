// Grid printing through Qt Print Support: the pages of paginateGrid drawn by the shared
// cell painter at the printer's resolution, on the program's printer.
#pragma once

#include "platform/grid_print.h"

class QPrinter;

namespace kova::platform {

class QtGridPrint final : public GridPrintPort {
public:
    // printer: null for the program's one printer.
    explicit QtGridPrint(QPrinter* printer = nullptr) : printer_(printer) {}
    bool print(const FlexGrid& grid, const GridPrintRequest& request) override;

private:
    QPrinter* printer_;
};

// The sizes a grid prints at on the printer's pages as they are laid out now (margins
// set): every text whole on paper where a page has room for it, nothing larger than a
// page (printSizes), its lines counted as the painter draws them on the printer.
GridPrintSizes paperSizes(const FlexGrid& grid, QPrinter& printer);

} // namespace kova::platform
