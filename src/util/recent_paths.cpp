/*
 * Keeps the recent input paths in a six-slot array whose last slot stays empty as a sentinel, so
 * every shift can read slot i + 1 without a bounds test. Load, add and remove all end by redrawing
 * the menu from the array.
 */
#include "util/recent_paths.h"

#include "util/settings.h"

namespace kova::util {

// Slot 5 is emptied on load and is only ever copied down, never written with a path.
std::array<QString, kRecentPathSlots + 1> gRecentPath;

namespace {
const QString kSection = QStringLiteral("RecentPath");
}

void fncControlRecentPathLoad(RecentPathMenu& window) {
    fncControlRecentPathLoadFile(window, settingsFilePath());
}

void fncControlRecentPathLoadFile(RecentPathMenu& window, const QString& file) {
    for (int i = 0; i < kRecentPathSlots; ++i)
        gRecentPath[i] = fncUtilProfileGetString(kSection, QString::number(i), QString(), file);
    gRecentPath[kRecentPathSlots].clear();
    fncControlRecentPathMenu(window);
}

void fncControlRecentPathSave() {
    fncControlRecentPathSaveFile(settingsFilePath());
}

void fncControlRecentPathSaveFile(const QString& file) {
    for (int i = 0; i < kRecentPathSlots; ++i)
        fncUtilProfileWrite(kSection, QString::number(i), gRecentPath[i], file);
}

void fncControlRecentPathAdd(RecentPathMenu& window, const QString& path) {
    // An empty path names no file; taking it in would push a real path out of a full list.
    if (path.isEmpty()) return;
    for (int i = 0; i < kRecentPathSlots; ++i) {
        if (gRecentPath[i] != path) continue;
        // Listed: the later entries move down one place and the path follows them.
        for (int j = i + 1; j <= kRecentPathSlots; ++j) {
            if (gRecentPath[j].isEmpty()) {
                gRecentPath[j - 1] = path;
                break;
            }
            gRecentPath[j - 1] = gRecentPath[j];
        }
        fncControlRecentPathMenu(window);
        return;
    }
    for (int i = 0; i < kRecentPathSlots; ++i) {
        if (!gRecentPath[i].isEmpty()) continue;
        gRecentPath[i] = path;
        fncControlRecentPathMenu(window);
        return;
    }
    // Full: the oldest path drops out.
    for (int i = 0; i < kRecentPathSlots; ++i)
        gRecentPath[i] = gRecentPath[i + 1];
    gRecentPath[kRecentPathSlots - 1] = path;
    fncControlRecentPathMenu(window);
}

void fncControlRecentPathRemove(RecentPathMenu& window, const QString& path) {
    for (int i = 0; i < kRecentPathSlots; ++i) {
        if (gRecentPath[i] != path) continue;
        for (int j = i; j < kRecentPathSlots; ++j)
            gRecentPath[j] = gRecentPath[j + 1];
        fncControlRecentPathMenu(window);
        return;
    }
}

void fncControlRecentPathMenu(RecentPathMenu& window) {
    window.setSeparatorVisible(!gRecentPath[0].isEmpty());
    for (int k = 0; k < kRecentPathSlots; ++k) {
        // Reversed: with three paths in slots 0 to 2, items 0 and 1 stay hidden and items 2, 3 and
        // 4 show slots 2, 1 and 0.
        const QString& slot = gRecentPath[kRecentPathSlots - 1 - k];
        window.setItem(k, slot, !slot.isEmpty());
    }
}

} // namespace kova::util
