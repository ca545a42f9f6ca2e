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

} // namespace kova::platform
