// Frame layer (src/frame): the main window as the windows below it see it, so that every
// include points down; src/app installs the real ports at start-up.
//
// The main window's fixed furniture as data: the menu tree (item names and indexes are
// the vocabulary of every command), the toolbar's 32 items, the curvature-step box with
// its restore rule, and the status bar's 16 panels. The window builds itself from these
// tables; the command enabling and the tests read the same tables.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace kova::app {

// The index of a menu item that is not part of an item array.
inline constexpr int16_t kNoIndex = -1;

// One entry of the menu tree. Entries stand in menu order; `parent` is the name of the
// menu holding the entry ("" for the six top-level menus).
struct MenuEntry {
    QString parent;
    QString name;             // "mnuFileManage", "mnuFileSepa0", "mnuToolLog"
    int16_t index = kNoIndex; // position in its item array
    QString caption;          // "&New"; "-" marks a separator
    QString shortcut;         // portable key text ("Ctrl+O", "Shift+F5", "F1"); "" for none
    bool hidden = false;      // design state
    bool checked = false;     // design state (the item is then checkable)
    bool submenu = false;     // opens a menu of its own
    bool isSeparator() const { return caption == QLatin1String("-"); }
};

// The whole tree: the six top-level menus first, then every item. Each entry names its
// parent, so a menu's items are the entries with that parent, in the order given.
const std::vector<MenuEntry>& menuTree();
// The entry of a name and index; null when there is none.
const MenuEntry* findMenuItem(const QString& name, int16_t index);

// The toolbar, left to right.
enum class ToolItemKind { Button, Placeholder, Separator };
struct ToolEntry {
    ToolItemKind kind = ToolItemKind::Button;
    QString key;        // a button's key is its image key and tool tip; "" for separators
    int widthTwips = 0; // placeholders only
};
const std::vector<ToolEntry>& toolbarItems();
// The 23 button images in the image list's order, by key.
const QStringList& toolImageKeys();
// The buttons' height, in twips.
inline constexpr int kToolButtonHeightTwips = 800;

// The curvature-step box: "Scheme", then the steps from 0.001 to 100.
const QStringList& stepItems();
// The box as restored from a saved text: the item to select (-1: none) and the text the
// box shows. The range names come back as "Scheme"; an item's text selects that item
// (exact, first match); any other text is shown as typed, with no item selected.
struct StepBoxState {
    int index = -1;
    QString text;
};
StepBoxState stepBoxRestore(const QString& saved);

// The status bar, left to right.
enum class PanelStyle { Text, CapsLock, NumLock, Date, Time };
enum class PanelPicture { None, UpArrow, DownArrow, PeakCurve };
struct PanelEntry {
    QString key;
    PanelStyle style = PanelStyle::Text;
    QString text;       // initial text
    int widthTwips = 0; // initial width
    bool alignRight = false;
    bool sunken = true;  // inset bevel; otherwise no bevel
    bool spring = false; // takes the space left over; otherwise sizes itself to its text
    QString toolTip;
    PanelPicture picture = PanelPicture::None;
    bool visible = true;
};
const std::vector<PanelEntry>& statusPanels();
inline constexpr int kStatusBarHeightTwips = 300;
inline constexpr int kPanelMinWidthTwips = 360;

// A shown panel as the bar places it: the width its content asks (text, picture, bevel
// and margins) and how it gives way.
struct PanelRoom {
    int need = 0;
    PanelStyle style = PanelStyle::Text;
    bool spring = false;
};
// The widths of the shown panels, left to right, in a bar `room` pixels wide with `gap`
// pixels after each panel. With room enough each panel is as wide as its content, never
// below `minWidth`, and the spring panel takes what is left. With too little, the panels
// give way in this order, so that nothing runs past the bar's edge:
//   1. the room a panel has beyond its content (a short or empty text held at the
//      minimum), so that a panel that has to round its number gets those pixels first;
//   2. the text panels down to the minimum, each in proportion to what it has above it
//      (their texts rounded or cut);
//   3. the date, then the lock state, then the time, each down to nothing (a date or time
//      that no longer fits whole is shown as "#"s);
//   4. the text panels below the minimum, in proportion, down to nothing.
std::vector<int> statusPanelWidths(const std::vector<PanelRoom>& panels, int room, int minWidth,
                                   int gap);

// Twips (1/1440 inch) as pixels at a logical resolution in dots per inch.
int twipsToPixels(int twips, double dpi);

} // namespace kova::app
