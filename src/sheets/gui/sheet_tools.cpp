/*
 * Connects the grid toolkit to its Qt pieces at start-up: a modal frmFlexGrid for grid options
 * over the active window, focus return to a grid's view, the Edit commands and the sheet windows.
 */
#include "sheets/gui/sheet_tools.h"

#include "sheets/edit_commands.h"
#include "sheets/flexgrid_clipboard.h"
#include "sheets/grid_option_dialog.h"
#include "sheets/gui/frm_flex_grid.h"
#include "sheets/gui/frm_grid.h"

#include <QApplication>
#include <QWidget>

namespace kova::sheets::gui {

void installSheetTools() {
    setGridOptionDialog([](GridOptionForm& form) -> int16_t {
        frmFlexGrid dialog(form, QApplication::activeWindow());
        return dialog.run();
    });
    // The view that shows a grid is its view link.
    setGridFocusHook([](platform::FlexGrid& grid) {
        // A view link that is no QWidget leaves the focus unchanged.
        if (auto* view = dynamic_cast<QWidget*>(grid.viewLink())) view->setFocus();
    });
    registerEditCommands();
    installSheetWindows();
}

} // namespace kova::sheets::gui
