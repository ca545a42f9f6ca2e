// The About box's texts, tabs and memory figures, without widgets. Expected texts are
// the formats worked out by hand for the numbers given.
#include "dialogs/about.h"

#include "platform/internal_error.h"

#include <gtest/gtest.h>

using namespace kova;
using namespace kova::dialogs;

// The minor number is printed in decimal without padding, so 10 stays 10 and 0 stays 0.
TEST(AboutTexts, VersionTitleDescriptionAndUsage) {
    EXPECT_EQ(aboutVersionText(2, 1, 15), "Version 2.1 Rev. 15");
    EXPECT_EQ(aboutVersionText(0, 10, 0), "Version 0.10 Rev. 0");

    util::VersionInfo v;
    v.productName = "Product";
    v.trademarks = "TM";
    v.copyright = "(C)";
    v.company = "Co";
    EXPECT_EQ(aboutTitle(v), "Kova - Product");
    EXPECT_EQ(aboutDescription(v), "TM (C) Co");

    // The executable's name as it is, then the usage; two line breaks, two blanks.
    EXPECT_EQ(aboutUsage("/usr/local/bin/kova"), "kova [-h] [files...]\r\n\r\n  -h: About");
    // Only the part after the last slash is kept, with any extension.
    EXPECT_EQ(aboutUsage("/opt/x/other"), "other [-h] [files...]\r\n\r\n  -h: About");
    EXPECT_EQ(aboutUsage("./kova.bin"), "kova.bin [-h] [files...]\r\n\r\n  -h: About");
}

// A known tab key comes back unchanged; an empty or unknown one gives "Version".
TEST(AboutTabs, OpeningTabAndWhatOkIsOnEachPage) {
    EXPECT_EQ(aboutOpeningTab(""), "Version");
    EXPECT_EQ(aboutOpeningTab("Memory"), "Memory");
    EXPECT_EQ(aboutOpeningTab("Clean"), "Clean");
    EXPECT_EQ(aboutOpeningTab("Nonsense"), "Version");

    struct Row {
        const char* key;
        bool rows;
        bool isDefault;
        bool enabled;
        bool cleans;
    };
    // Only the Clean page makes OK clean and not the default, and OK is disabled only there when
    // the list has no rows.
    const Row table[] = {
        {"Version", false, true, true, false}, {"Option", false, true, true, false},
        {"System", false, true, true, false},  {"Memory", true, true, true, false},
        {"Clean", true, false, true, true},    {"Clean", false, false, false, true},
    };
    for (const Row& r : table) {
        SCOPED_TRACE(r.key);
        const OkButtonState s = aboutOkState(r.key, r.rows);
        EXPECT_EQ(s.isDefault, r.isDefault);
        EXPECT_EQ(s.enabled, r.enabled);
        EXPECT_EQ(aboutOkCleans(r.key), r.cleans);
    }
    // An unknown page key such as "Help" throws InternalError from both functions.
    EXPECT_THROW(aboutOkState("Help", true), platform::InternalError);
    EXPECT_THROW(aboutOkCleans("Help"), platform::InternalError);
}

// Bytes are divided by 1024 and rounded to the nearest kilobyte, then padded to four digits and
// grouped by the locale. The padding zero is grouped too, giving "0,512".
TEST(AboutMemory, AvailableKilobytesGroupedByTheLocale) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    struct Row {
        uint64_t bytes;
        const QLocale* locale;
        const char* text;
    };
    const Row rows[] = {
        {512 * 1024, &english, "0,512 KB"},            // at least four digits
        {0, &english, "0,000 KB"},
        {1264197427, &english, "1,234,568 KB"},         // 1,234,567.7998 KB rounded
        {68719476736ull, &english, "67,108,864 KB"},    // 64 GiB: no wrap at 4 GB
        {512 * 1024, &german, "0.512 KB"},              // the locale's separator
    };
    for (const Row& r : rows)
        EXPECT_EQ(formatAvailableKB(r.bytes, *r.locale), r.text) << r.bytes;
}

TEST(AboutMemory, BarsAndTheirTips) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    struct Row {
        uint64_t available;
        uint64_t total;
        int value; // thousandths
        const char* tip;
    };
    // The value is available over total in thousandths, rounded: 4567 / 10000 = 0.4567 gives 457,
    // and the tip shows one decimal. Above 1 the value is held at 1000 with "More than", and a
    // zero total gives 0 and "n/a".
    const Row rows[] = {
        {4567, 10000, 457, "45.7 %"},
        {12, 10, 1000, "More than 100.0 %"}, // 1.2: held at the bound
        {10, 10, 1000, "100.0 %"},
        {0, 10, 0, "0.0 %"},
        {0, 0, 0, "n/a"},                              // no swap at all
        {1ull << 33, 1ull << 34, 500, "50.0 %"},       // 8 of 16 GiB: no wrap
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.tip);
        const MemoryBar b = memoryBar(r.available, r.total, english);
        EXPECT_EQ(b.value, r.value);
        EXPECT_EQ(b.toolTip, r.tip);
    }

    // The bars follow physical memory, then virtual, then the page file, which is left at zero
    // here and so shows "n/a".
    platform::SystemMemory m;
    m.totalPhys = 8ull << 30;
    m.availPhys = 2ull << 30; // 2,097,152 KB, a quarter
    m.totalVirtual = 1ull << 47;
    m.availVirtual = (1ull << 47) - (1ull << 30);
    const MemoryPage page = memoryPage(m, english);
    EXPECT_EQ(page.physicalAvailable, "2,097,152 KB");
    EXPECT_EQ(page.bars[0].toolTip, "25.0 %");
    EXPECT_EQ(page.bars[1].toolTip, "100.0 %"); // 1 - 2^-17 rounds to 100.0
    EXPECT_EQ(page.bars[2].toolTip, "n/a");
}
