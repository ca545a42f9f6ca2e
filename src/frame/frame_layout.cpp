/*
 * Builds the main window's design data once: the menu tree, toolbar items, image keys, step
 * choices and status-bar panels, each a function-local static returned by reference and therefore
 * valid for the whole run. Small factories fill MenuEntry, ToolEntry and PanelEntry, and wrappers
 * set one flag on a copy so they can be nested. It also holds the layout arithmetic: restoring a
 * saved step box, shrinking status-bar panel widths in a fixed order of steps until they fit a
 * given room, and converting twips to pixels.
 */
#include "frame/frame_layout.h"

#include <QtMath>
#include <algorithm>
#include <climits>

namespace kova::app {

namespace {

// Positional initialisation: the values follow MenuEntry's field order, so reordering its fields
// silently changes what these flags mean.
MenuEntry top(const char* name, const char* caption) {
    return {QString(), QString::fromLatin1(name),
            kNoIndex,  QString::fromLatin1(caption),
            QString(), false,
            false,     true};
}

MenuEntry item(const char* parent, const char* name, int16_t index, const char* caption,
               const char* shortcut = "") {
    // The fields not given keep their defaults from MenuEntry.
    return {QString::fromLatin1(parent), QString::fromLatin1(name), index,
            QString::fromLatin1(caption), QString::fromLatin1(shortcut)};
}

MenuEntry sepa(const char* parent, const char* name) {
    // A separator is an item whose caption is "-", with no index.
    return item(parent, name, kNoIndex, "-");
}

// Takes and returns a copy, so calls nest, e.g. hidden(sepa(...)).
MenuEntry hidden(MenuEntry m) {
    m.hidden = true;
    return m;
}

MenuEntry checked(MenuEntry m) {
    m.checked = true;
    return m;
}

MenuEntry submenu(MenuEntry m) {
    m.submenu = true;
    return m;
}

// Entries keep the order written. Items of an array share a name and differ by index, and
// findMenuItem returns the first match, so each name and index pair must occur only once.
std::vector<MenuEntry> buildTree() {
    std::vector<MenuEntry> t = {
        top("mnuFile", "&File"),
        top("mnuEdit", "&Edit"),
        top("mnuObject", "&Object"),
        top("mnuTool", "&Tool"),
        top("mnuWindow", "&Window"),
        top("mnuHelp", "&Help"),

        item("mnuFile", "mnuFileManage", 0, "&New"),
        item("mnuFile", "mnuFileManage", 1, "&Open...", "Ctrl+O"),
        item("mnuFile", "mnuFileManage", 2, "&Save", "Ctrl+S"),
        item("mnuFile", "mnuFileManage", 3, "Save &As..."),
        sepa("mnuFile", "mnuFileSepa0"),
        item("mnuFile", "mnuFilePrint", 0, "P&rinter Setup..."),
        item("mnuFile", "mnuFilePrint", 1, "&Print...", "Ctrl+P"),
        sepa("mnuFile", "mnuFileSepa1"),
        item("mnuFile", "mnuFileJob", 0, "Sta&rt"),
        item("mnuFile", "mnuFileJob", 1, "Pa&use"),
        item("mnuFile", "mnuFileJob", 2, "Nex&t"),
        item("mnuFile", "mnuFileJob", 3, "&End"),
        hidden(sepa("mnuFile", "mnuFileRecentPathSepa")),
        hidden(item("mnuFile", "mnuFileRecentPath", 0, "0")),
        hidden(item("mnuFile", "mnuFileRecentPath", 1, "1")),
        hidden(item("mnuFile", "mnuFileRecentPath", 2, "2")),
        hidden(item("mnuFile", "mnuFileRecentPath", 3, "3")),
        hidden(item("mnuFile", "mnuFileRecentPath", 4, "4")),
        sepa("mnuFile", "mnuFileSepa2"),
        item("mnuFile", "mnuFileExit", kNoIndex, "E&xit"),

        item("mnuEdit", "mnuEditUndo", 0, "&Undo", "Ctrl+Z"),
        item("mnuEdit", "mnuEditUndo", 1, "&Redo", "Ctrl+Y"),
        sepa("mnuEdit", "mnuEditSepa0"),
        item("mnuEdit", "mnuEditEdit", 0, "Cu&t", "Ctrl+X"),
        item("mnuEdit", "mnuEditEdit", 1, "&Copy", "Ctrl+C"),
        item("mnuEdit", "mnuEditEdit", 2, "&Paste", "Ctrl+V"),
        item("mnuEdit", "mnuEditEdit", 3, "&Delete"),
        item("mnuEdit", "mnuEditEdit", 4, "Select &All", "Ctrl+A"),
        sepa("mnuEdit", "mnuEditSepa1"),
        item("mnuEdit", "mnuEditGridRow", 0, "&Insert Rows"),
        item("mnuEdit", "mnuEditGridRow", 1, "&Delete Rows"),
        checked(item("mnuEdit", "mnuEditGridRow", 2, "&Merge Rows")),
        item("mnuEdit", "mnuEditGridRow", 3, "&Sort Rows..."),
        sepa("mnuEdit", "mnuEditSepa2"),
        item("mnuEdit", "mnuEditGridColumn", 0, "A&uto Column Width"),
        item("mnuEdit", "mnuEditGridColumn", 1, "De&fault Column Width"),
        sepa("mnuEdit", "mnuEditSepa3"),
        item("mnuEdit", "mnuEditSaveAs", kNoIndex, "Save &As..."),

        item("mnuObject", "mnuObjectSetting", 0, "Bea&m", "Ctrl+F1"),
        item("mnuObject", "mnuObjectSetting", 1, "&Solid", "Ctrl+F2"),
        item("mnuObject", "mnuObjectSetting", 2, "&Bar", "Ctrl+F3"),
        item("mnuObject", "mnuObjectSetting", 3, "P&reTendon", "Ctrl+F4"),
        item("mnuObject", "mnuObjectSetting", 4, "P&osTendon", "Ctrl+F5"),
        item("mnuObject", "mnuObjectSetting", 5, "&External", "Ctrl+F6"),
        sepa("mnuObject", "mnuObjectSepa0"),
        item("mnuObject", "mnuObjectDefault", 0, "Save Default..."),
        item("mnuObject", "mnuObjectDefault", 1, "Load Default..."),
        sepa("mnuObject", "mnuObjectSepa1"),
        item("mnuObject", "mnuObjectChart", kNoIndex, "C&hart"),
        item("mnuObject", "mnuObjectFigure", kNoIndex, "&Figure"),
        sepa("mnuObject", "mnuObjectSepa2"),
        item("mnuObject", "mnuObjectStressStrainFile", kNoIndex, "S&tress-Strain File"),
        sepa("mnuObject", "mnuObjectSepa3"),
        item("mnuObject", "mnuObjectSectionParameter", kNoIndex, "Section &Parameter"),

        checked(item("mnuTool", "mnuToolBar", 0, "&Tool Bar")),
        checked(item("mnuTool", "mnuToolBar", 1, "&Status Bar")),
        sepa("mnuTool", "mnuToolSepa0"),
        item("mnuTool", "mnuToolOption", kNoIndex, "&Option..."),
        sepa("mnuTool", "mnuToolSepa1"),
        submenu(item("mnuTool", "mnuToolLog", kNoIndex, "&Log")),
        item("mnuToolLog", "mnuToolLogManage", 0, "&View"),
        item("mnuToolLog", "mnuToolLogManage", 1, "&Initialize..."),

        item("mnuWindow", "mnuWindowArrange", 0, "&Cascade", "Shift+F5"),
        item("mnuWindow", "mnuWindowArrange", 1, "&Tile Horizontal", "Shift+F4"),
        item("mnuWindow", "mnuWindowArrange", 2, "Tile &Vertical"),
        hidden(item("mnuWindow", "mnuWindowArrange", 3, "(Do nothing)")),
        item("mnuWindow", "mnuWindowArrange", 4, "&Arrange Icons"),
        sepa("mnuWindow", "mnuWindowSepa0"),
        item("mnuWindow", "mnuWindowResize", kNoIndex, "&Resize..."),
        sepa("mnuWindow", "mnuWindowSepa1"),
        item("mnuWindow", "mnuWindowAll", 0, "&Minimize All"),
        item("mnuWindow", "mnuWindowAll", 1, "&Restore All"),
        item("mnuWindow", "mnuWindowAll", 2, "C&lose All"),

        item("mnuHelp", "mnuHelpHelp", 0, "&Help", "F1"),
        item("mnuHelp", "mnuHelpHelp", 1, "Home &Page"),
        sepa("mnuHelp", "mnuHelpSepa0"),
        item("mnuHelp", "mnuHelpAbout", kNoIndex, "&About..."),
    };
    return t;
}

ToolEntry button(const char* key) {
    // A button carries no width; only placeholders reserve one.
    return {ToolItemKind::Button, QString::fromLatin1(key), 0};
}

ToolEntry placeholder(const char* key, int width) {
    return {ToolItemKind::Placeholder, QString::fromLatin1(key), width};
}

ToolEntry separator() {
    return {ToolItemKind::Separator, QString(), 0};
}

PanelEntry panel(const char* key, const char* text, int width, bool right,
                 PanelPicture picture = PanelPicture::None) {
    PanelEntry p;
    p.key = QString::fromLatin1(key);
    p.text = QString::fromLatin1(text);
    p.widthTwips = width;
    p.alignRight = right;
    // Panels made here show their key as tip; indicators made below get no tip.
    p.toolTip = p.key;
    p.picture = picture;
    return p;
}

// Text, alignment and tip keep their PanelEntry defaults.
PanelEntry indicator(const char* key, PanelStyle style, int width) {
    PanelEntry p;
    p.key = QString::fromLatin1(key);
    p.style = style;
    p.widthTwips = width;
    return p;
}

} // namespace

const std::vector<MenuEntry>& menuTree() {
    // Built on the first call and never changed, so the pointers handed out by findMenuItem stay
    // valid.
    static const std::vector<MenuEntry> tree = buildTree();
    return tree;
}

const MenuEntry* findMenuItem(const QString& name, int16_t index) {
    // A single item matches only with kNoIndex, e.g. ("mnuFileExit", kNoIndex); passing 0 for it
    // finds nothing and returns null.
    for (const MenuEntry& m : menuTree())
        if (m.name == name && m.index == index) return &m;
    return nullptr;
}

const std::vector<ToolEntry>& toolbarItems() {
    static const std::vector<ToolEntry> items = {
        placeholder("Dummy", 80),
        button("New"),
        button("Open"),
        button("Save"),
        button("Print"),
        separator(),
        button("Cut"),
        button("Copy"),
        button("Paste"),
        separator(),
        button("Undo"),
        button("Redo"),
        separator(),
        button("Start"),
        button("Pause"),
        button("Next"),
        button("End"),
        placeholder("Step", 2000),
        separator(),
        button("Beam"),
        button("Solid"),
        button("Bar"),
        button("PreTendon"),
        button("PosTendon"),
        button("External"),
        separator(),
        button("Chart"),
        button("Figure"),
        separator(),
        button("Option"),
        separator(),
        button("Help"),
    };
    return items;
}

const QStringList& toolImageKeys() {
    static const QStringList keys = {
        "New",       "Open",      "Save",     "Print", "Start",  "Pause",  "Next",  "End",
        "Cut",       "Copy",      "Paste",    "Undo",  "Redo",   "Beam",   "Solid", "Bar",
        "PreTendon", "PosTendon", "External", "Chart", "Figure", "Option", "Help"};
    return keys;
}

const QStringList& stepItems() {
    // Index 0, "Scheme", is a label rather than a step; the steps start at index 1.
    static const QStringList items = {"Scheme", "0.001", "0.002", "0.005", "0.01", "0.02",
                                      "0.05",   "0.1",   "0.2",   "0.5",   "1",    "2",
                                      "5",      "10",    "20",    "50",    "100"};
    return items;
}

StepBoxState stepBoxRestore(const QString& saved) {
    static const QStringList ranges = {"Scheme", "Range1", "Range2", "Range3"};
    // A saved range name, e.g. "Range2", resets the box to index 0 showing "Scheme".
    if (ranges.contains(saved)) return {0, stepItems().first()};
    const int i = stepItems().indexOf(saved);
    // A saved step in the list keeps its place, e.g. "0.05" gives index 6 with that text.
    if (i >= 0) return {i, stepItems().at(i)};
    // Kept as typed: an empty box would make the next run start on an empty step.
    return {-1, saved};
}

const std::vector<PanelEntry>& statusPanels() {
    static const std::vector<PanelEntry> panels = [] {
        // The adjustments below address panels by position (10 is "Space0", 11 "Progress", 12
        // "Caps"), so inserting or reordering entries here must update those indexes.
        std::vector<PanelEntry> p = {
            panel("Beam Top", "Beam Top", 1140, true, PanelPicture::UpArrow),
            panel("Beam Height", "<- Beam Height ->", 1590, true),
            panel("Beam Bottom", "Beam Bottom", 1410, true, PanelPicture::DownArrow),
            panel("Calculation", "Calculation", 975, false),
            panel("Status", "Status", 615, false),
            panel("Iteration", "Iteration", 750, true),
            panel("Iteration Max.", "Iteration Max.", 1155, true),
            panel("Diff1", "Diff1", 495, true),
            panel("Diff2", "Diff2", 495, true),
            panel("Moment-Total Max.", "Moment-Total Max.", 1845, true, PanelPicture::PeakCurve),
            panel("Space0", "", 1770, false),
            panel("Progress", "", 360, true),
            indicator("Caps", PanelStyle::CapsLock, 570),
            indicator("Num", PanelStyle::NumLock, 495),
            indicator("Date", PanelStyle::Date, 1020),
            indicator("Time", PanelStyle::Time, 510),
        };
        // "Space0" takes the rest; it and "Progress" have no bevel and no tip.
        p[10].sunken = false;
        p[10].spring = true;
        p[10].toolTip.clear();
        p[11].sunken = false;
        p[11].toolTip.clear();
        // No portable way exists to read the Caps Lock state: the panel stays hidden.
        p[12].visible = false;
        return p;
    }();
    return panels;
}

namespace {

// Takes up to `amount` pixels from the widths, from each in proportion to what it can
// give (`room`); what the rounding leaves over a pixel a panel from the left. Returns
// what was taken.
int giveWay(std::vector<int>& widths, std::vector<int> room, int amount) {
    // Example: amount 5, room {3, 1}: slack 4 and cut 4, so the shares are 3*4/4 = 3 and 1*4/4 =
    // 1. The amount is capped by the total room, and an amount of zero or less, or no room at all,
    // takes nothing.
    long long slack = 0;
    for (int r : room)
        slack += r;
    const int cut = static_cast<int>(std::min<long long>(amount, slack));
    if (cut <= 0) return 0;
    int given = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        // Computed in long long so room*cut cannot overflow; flooring keeps the shares' sum at
        // most cut.
        const int take = static_cast<int>(room[i] * static_cast<long long>(cut) / slack);
        widths[i] -= take;
        room[i] -= take;
        given += take;
    }
    // Rounding example: room {1, 1, 1}, amount 2: each share is 1*2/3 = 0, so this loop takes one
    // pixel each from panels 0 and 1. Flooring leaves less than one pixel per panel, and when cut
    // is below slack every panel with a leftover still has room, so given reaches cut.
    for (size_t i = 0; i < widths.size() && given < cut; ++i)
        if (room[i] > 0) --widths[i], --room[i], ++given;
    return cut;
}

} // namespace

std::vector<int> statusPanelWidths(const std::vector<PanelRoom>& panels, int room, int minWidth,
                                   int gap) {
    const size_t n = panels.size();
    std::vector<int> widths(n, 0);
    long long total = 0;
    for (size_t i = 0; i < n; ++i) {
        // A spring starts at 0, and any other panel at its need but not below minWidth; every
        // panel, spring included, adds one gap to the total.
        if (!panels[i].spring) widths[i] = std::max(minWidth, panels[i].need);
        total += widths[i] + gap;
    }
    // What must still be taken away; when everything fits this is zero or less, and all the
    // shrinking steps are skipped.
    int over = static_cast<int>(std::min<long long>(total - room, INT_MAX));
    // Builds a room vector from a rule, zero for springs and never negative.
    const auto roomOf = [&](auto&& can) {
        std::vector<int> r(n, 0);
        for (size_t i = 0; i < n; ++i)
            if (!panels[i].spring) r[i] = std::max(0, can(i));
        return r;
    };
    const auto isText = [&](size_t i) { return panels[i].style == PanelStyle::Text; };
    // Example, gap 0, room 120, minWidth 50: text A needs 100 (width 100), text B needs 40 (width
    // 50), plus a spring; over = 30. Step 1 takes B's spare 10, leaving B at 40; step 2 takes 20
    // from A, down to 80; the spring gets 120 - 120 = 0.
    if (over > 0) // 1. room beyond the content
        over -= giveWay(widths, roomOf([&](size_t i) { return widths[i] - panels[i].need; }), over);
    if (over > 0) // 2. text panels down to the minimum
        over -= giveWay(
            widths, roomOf([&](size_t i) { return isText(i) ? widths[i] - minWidth : 0; }), over);
    // 3. the date, the lock state, the time
    for (const PanelStyle style :
         {PanelStyle::Date, PanelStyle::NumLock, PanelStyle::CapsLock, PanelStyle::Time})
        for (size_t i = 0; i < n && over > 0; ++i)
            if (!panels[i].spring && panels[i].style == style) {
                const int take = std::min(over, widths[i]);
                widths[i] -= take;
                over -= take;
            }
    // The last resort: text panels shrink in proportion to their widths, possibly to zero.
    if (over > 0) // 4. text panels down to nothing
        over -= giveWay(widths, roomOf([&](size_t i) { return isText(i) ? widths[i] : 0; }), over);
    // The spring: what is left.
    long long used = 0;
    // Counted again from the final widths, one gap per panel.
    for (size_t i = 0; i < n; ++i)
        used += widths[i] + gap;
    // Each spring gets the room left, never below zero; since used grows, a second spring gets
    // only what the first left over.
    for (size_t i = 0; i < n; ++i)
        if (panels[i].spring)
            widths[i] = static_cast<int>(std::max<long long>(0, room - used)), used += widths[i];
    return widths;
}

int twipsToPixels(int twips, double dpi) {
    // 1440 twips to the inch: at 96 dpi, 570 twips gives 570*96/1440 = 38 px; qRound rounds to the
    // nearest pixel.
    return qRound(twips * dpi / 1440.0);
}

} // namespace kova::app
