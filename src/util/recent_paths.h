// The list of the five input files used last: kept in memory while the program runs, in
// section "RecentPath" of the settings between runs, and shown on the File menu.
#pragma once

#include <QString>
#include <array>

namespace kova::util {

// The File menu's separator and its five recent-path items, as the main window offers
// them to the list.
class RecentPathMenu {
public:
    virtual ~RecentPathMenu() = default;
    virtual void setSeparatorVisible(bool visible) = 0;
    // Item `index` (0 to 4) shows `caption` (a full path) when `visible`.
    virtual void setItem(int index, const QString& caption, bool visible) = 0;
};

inline constexpr int kRecentPathSlots = 5;

// Slots 0 to 4 hold paths, oldest first, filled from slot 0 upward; slot 5 stays empty.
extern std::array<QString, kRecentPathSlots + 1> gRecentPath;

// Fills slots 0 to 4 from the settings (keys "0" to "4"), empties slot 5, shows the menu.
void fncControlRecentPathLoad(RecentPathMenu& window);
void fncControlRecentPathLoadFile(RecentPathMenu& window, const QString& file);
// Writes slots 0 to 4, empty ones as empty values.
void fncControlRecentPathSave();
void fncControlRecentPathSaveFile(const QString& file);
// Makes the path the newest entry (moving it when it is listed already, dropping the
// oldest when the list is full) and shows the menu. Paths compare by character code.
void fncControlRecentPathAdd(RecentPathMenu& window, const QString& path);
// Takes the path out of the list and shows the menu; nothing happens when it is not listed.
void fncControlRecentPathRemove(RecentPathMenu& window, const QString& path);
// Separator visible when slot 0 is filled; item k shows slot 4 - k when that is filled.
void fncControlRecentPathMenu(RecentPathMenu& window);

} // namespace kova::util
