// The menu items and toolbar buttons that follow the calculation job's state: locked
// while a run is under way, unlocked when it ended, and all reset for a new document.
#pragma once

namespace kova::app {

// The Object menu's kind items in kind order: their plain captions and tags, and the
// keys of their toolbar buttons.
inline constexpr const char* kKindNames[6] = {"Beam",      "Solid",     "Bar",
                                              "PreTendon", "PosTendon", "External"};

// Sets the items and buttons for the job state `platform::gJobState` on the installed
// command surface: state 0 resets every listed item (Object captions and tags back to the
// kind names, child-window commands off, Merge Rows unchecked), states 1 to 3 lock the
// document, object, option and log commands, state 4 unlocks them. Each item with a
// toolbar button is mirrored at once; the kind buttons are found through the items'
// tags. A state outside 0 to 4 raises the internal error 51.
void fncMdiEnableCommands();

} // namespace kova::app
