// The About box without its widgets: its tabs and what the selected tab does to OK, the
// texts of the version and option pages, and the memory page's label, bars and tips.
#pragma once

#include "platform/system_info.h"
#include "util/version.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <array>

namespace kova::dialogs {

// The tabs in order; each tab's caption, key and tool tip are the same word.
inline const QStringList kAboutTabs{QStringLiteral("Version"), QStringLiteral("Option"),
                                    QStringLiteral("System"), QStringLiteral("Memory"),
                                    QStringLiteral("Clean")};
inline const QString kAboutSection = QStringLiteral("About");
inline const QString kSelectedTabKey = QStringLiteral("SelectedTab");

// Position of the tab with this key, -1 for none.
int aboutTabIndex(const QString& key);
// The tab the box opens on for the stored [About] "SelectedTab": that tab, or "Version"
// when the text names no tab.
QString aboutOpeningTab(const QString& stored);

struct OkButtonState {
    bool isDefault = true;
    bool enabled = true;
};
// OK on the page of `key`: the default button, enabled, on the first four pages; on
// "Clean" no default button, enabled exactly when the clean list has rows. Any other key
// is the internal error 51.
OkButtonState aboutOkState(const QString& key, bool cleanListHasRows);
// OK stores the tab and closes on the first four pages, runs the clean sequence on
// "Clean"; any other key is the internal error 51.
bool aboutOkCleans(const QString& key);

// Version page.
QString aboutTitle(const util::VersionInfo& v);                // "Kova - " + product name
QString aboutVersionText(int major, int minor, int revision); // "Version 2.1 Rev. 15"
QString aboutDescription(const util::VersionInfo& v);         // trademarks, copyright, company

// Option page.
inline const QString kCommandLineOptions = QStringLiteral("Command Line Options");
// The usage, starting with the executable's file name as it is.
QString aboutUsage(const QString& executablePath);

// Memory page.
inline constexpr int kMemoryBarScale = 1000; // a bar from 0 to 1 in thousandths
struct MemoryBar {
    int value = 0; // 0 .. kMemoryBarScale
    QString toolTip;
};
// Available bytes / 1024 as "0,000 KB": rounded, grouped by the locale, at least four digits.
QString formatAvailableKB(uint64_t bytes, const QLocale& locale);
// The bar of available / total: the ratio with the tool tip "0.0 %", or above 1 the bar
// at 1 with "More than 100.0 %"; a total of 0 shows 0 with "n/a".
MemoryBar memoryBar(uint64_t available, uint64_t total, const QLocale& locale);

struct MemoryPage {
    QString physicalAvailable;
    std::array<MemoryBar, 3> bars; // physical, virtual, page file
};
MemoryPage memoryPage(const platform::SystemMemory& m, const QLocale& locale);

} // namespace kova::dialogs
