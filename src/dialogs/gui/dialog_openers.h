// Installs the openers of the window-size dialog (Window > Resize) and of the About box
// (Help > About, the "-h" option) into the slots the main window and the resize routine
// call. The program calls this once at start-up; tests call it too.
#pragma once

namespace kova::dialogs::gui {

void installDialogOpeners();

} // namespace kova::dialogs::gui
