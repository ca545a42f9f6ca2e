/*
 * Works out the About box's tab logic and page texts as plain functions. A tab key decides the
 * opening tab, OK's state and whether OK cleans; an unknown key raises the internal error naming
 * the handler it came from. The version, usage and memory texts are formatted from the values and
 * locale passed in, and memoryPage joins the available physical KB with the three bars.
 */
#include "dialogs/about.h"

#include "platform/internal_error.h"
#include "platform/ports.h"

#include <QFileInfo>
#include <cmath>

namespace kova::dialogs {

namespace {

[[noreturn]] void badTab(const char* where, const QString& key) {
    platform::raiseInternalError(std::string(where) + ": tab \"" + key.toStdString() + "\"");
}

// "0.0 %" of a fraction: times 100, one decimal, a blank and the percent sign.
QString percentText(double fraction, const QLocale& locale) {
    return locale.toString(fraction * 100.0, 'f', 1) + QStringLiteral(" %");
}

} // namespace

int aboutTabIndex(const QString& key) {
    // indexOf gives -1 for an absent key, and the narrowing to int keeps that value.
    return static_cast<int>(kAboutTabs.indexOf(key));
}

QString aboutOpeningTab(const QString& stored) {
    return aboutTabIndex(stored) >= 0 ? stored : kAboutTabs.front();
}

OkButtonState aboutOkState(const QString& key, bool cleanListHasRows) {
    // Positions 0 to 3 are the first four tabs and 4 is Clean. badTab never returns, so the
    // default case needs no value.
    switch (aboutTabIndex(key)) {
    case 0:
    case 1:
    case 2:
    case 3:
        return {true, true};
    case 4:
        return {false, cleanListHasRows};
    default:
        badTab("frmAbout.tbsAbout_Click", key);
    }
}

bool aboutOkCleans(const QString& key) {
    const int index = aboutTabIndex(key);
    if (index < 0) badTab("frmAbout.cmdOK_Click", key);
    return index == 4;
}

QString aboutTitle(const util::VersionInfo& v) {
    return platform::kAppTitle + QStringLiteral(" - ") + v.productName;
}

QString aboutVersionText(int major, int minor, int revision) {
    return QStringLiteral("Version %1.%2 Rev. %3").arg(major).arg(minor).arg(revision);
}

QString aboutDescription(const util::VersionInfo& v) {
    return v.trademarks + QLatin1Char(' ') + v.copyright + QLatin1Char(' ') + v.company;
}

QString aboutUsage(const QString& executablePath) {
    return QFileInfo(executablePath).fileName() +
           QStringLiteral(" [-h] [files...]\r\n\r\n  -h: About");
}

// Worked example: 1536 bytes is 1.5 KB, which llround makes 2 (halves away from zero). Padding
// gives "0002", and a separator is inserted at position 1, so a comma locale shows "0,002 KB".
QString formatAvailableKB(uint64_t bytes, const QLocale& locale) {
    const auto kb = static_cast<unsigned long long>(std::llround(static_cast<double>(bytes) / 1024.0));
    QString digits = QString::number(kb).rightJustified(4, QLatin1Char('0'));
    const QString separator = locale.groupSeparator();
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, separator);
    return digits + QStringLiteral(" KB");
}

// For 3 available of 4 total, the ratio 0.75 gives the bar value 750 and the tool tip "75.0 %".
// The ratio is multiplied by the scale in single precision.
MemoryBar memoryBar(uint64_t available, uint64_t total, const QLocale& locale) {
    if (total == 0) return {0, QStringLiteral("n/a")};
    // Divided in double precision, then kept in single precision.
    const auto ratio = static_cast<float>(static_cast<double>(available) / static_cast<double>(total));
    // Counts are unsigned, so the ratio never lies below the bar's minimum.
    if (ratio > 1.0f)
        return {kMemoryBarScale, QStringLiteral("More than ") + percentText(1.0, locale)};
    return {static_cast<int>(std::lround(ratio * kMemoryBarScale)), percentText(ratio, locale)};
}

MemoryPage memoryPage(const platform::SystemMemory& m, const QLocale& locale) {
    return {formatAvailableKB(m.availPhys, locale),
            {memoryBar(m.availPhys, m.totalPhys, locale),
             memoryBar(m.availVirtual, m.totalVirtual, locale),
             memoryBar(m.availPageFile, m.totalPageFile, locale)}};
}

} // namespace kova::dialogs
