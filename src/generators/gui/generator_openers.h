// The generator opener: kind 1 shows the Solid generator, kinds 2..5 the point generator,
// each modal on the main window's work grid.
#pragma once

namespace kova::generators::gui {

// Registers app::openers().generator. Called once at start-up.
void installGeneratorOpeners();

// The dialog of the kind on model::workGrid(): 0 after Finish, the cancel code after
// Cancel or the close box. Another kind is the internal error 51.
int showGenerator(int kind);

} // namespace kova::generators::gui
