// The machine's description on the About box: the system-name table, the line formats,
// and the records read from fixture texts of /etc/os-release, /proc/cpuinfo,
// /proc/meminfo and /proc/self/status. Expected lines are built by hand from the formats.
#include "dialogs/about.h"
#include "dialogs/about_system.h"

#include "platform/system_info.h"

#include <gtest/gtest.h>

using namespace kova;
using namespace kova::dialogs;
using platform::OsVersionRecord;
using platform::ProcessorRecord;

// Each row gives a platform id, major, minor and build with the name systemNameOf must return. The
// builds sit on both sides of each boundary the table checks (949 and 950, 1110 and 1111, 1211 and
// 1212, 2221 and 2222). Versions or platforms with no entry, the Linux platform among them, expect
// an empty name.
TEST(SystemNames, TableByPlatformVersionAndLowBuildWord) {
    struct Row {
        uint32_t platform, major, minor, build;
        const char* name;
    };
    const uint32_t high = 0x040A0000; // another high word: only the low 16 bits count
    const Row rows[] = {
        {0, 3, 11, 0, "Microsoft Win32s"},
        {1, 4, 0, 949, ""},
        {1, 4, 0, 950, "Microsoft Windows 95"},
        {1, 4, 0, 1110, "Microsoft Windows 95"},
        {1, 4, 0, 1111, "Microsoft Windows 95 OSR 2.0/2.1"},
        {1, 4, 0, 1211, "Microsoft Windows 95 OSR 2.0/2.1"},
        {1, 4, 0, 1212, "Microsoft Windows 95 OSR 2.5"},
        {1, 4, 10, 1997, ""},
        {1, 4, 10, high | 2221, "Microsoft Windows 98"},
        {1, 4, 10, high | 2222, "Microsoft Windows 98 SE"},
        {1, 4, 90, 3000, "Microsoft Windows Me"},
        {1, 4, 5, 1000, ""},
        {2, 4, 0, 1381, "Microsoft Windows NT"},
        {2, 5, 0, 2195, "Microsoft Windows 2000"},
        {2, 5, 1, 2600, "Microsoft Windows XP"},
        {2, 5, 2, 3790, ""},
        {2, 6, 0, 6000, ""},
        {3, 4, 0, 1000, ""},
        {platform::kPlatformLinux, 6, 1, 0, ""},
    };
    // The failure message prints the build masked to its low 16 bits, so a row carrying the high
    // word shows the build its name is keyed on.
    for (const Row& r : rows)
        EXPECT_EQ(systemNameOf(r.platform, r.major, r.minor, r.build), r.name)
            << r.platform << " " << r.major << "." << r.minor << " " << (r.build & 0xFFFF);
}

TEST(SystemLines, SystemProcessorResolutionColourAndMouse) {
    // The service-pack text is kept exactly as given, blanks included, which is why the expected
    // line has two blanks after the comma.
    OsVersionRecord w{"", 1, 4, 10, 0x040A08AE, QString(" A ")}; // build 2222 in the low word
    EXPECT_EQ(systemLine(w), "Microsoft Windows 98 SE Version 4.10 (Build 2222,  A )");
    // An empty service pack still yields the comma and blank before the closing bracket; only a
    // reset optional, as next, drops the whole part after the build.
    w = {"", 2, 5, 1, 2600, QString("")};
    EXPECT_EQ(systemLine(w), "Microsoft Windows XP Version 5.1 (Build 2600, )");
    w.servicePack.reset();
    EXPECT_EQ(systemLine(w), "Microsoft Windows XP Version 5.1 (Build 2600)");

    // As the expected lines show, the record's first value picks the architecture name, the second
    // is the count printed before "x", the third is the processor type and the fourth the
    // revision, printed in upper-case hex without leading zeros.
    struct Cpu {
        ProcessorRecord r;
        const char* line;
    };
    // Unknown architecture or type codes print their number in brackets. A known type prints as a
    // name (586 as Pentium), as a bare number (386, Ppc 486) or with a prefix (Mips R4000).
    const Cpu cpus[] = {
        {{0, 1, 586, 0x0801}, "1x Intel Pentium Rev. 801"},
        {{-1, 2, 9999, 0}, "2x Unknown architecture (-1) Unknown processor type (9999) Rev. 0"},
        {{3, 4, 486, 0xFFFF}, "4x Ppc 486 Rev. FFFF"},
        {{1, 1, 4000, 0x10}, "1x Mips R4000 Rev. 10"},
        {{2, 1, 21064, 0xA}, "1x Alphs 21064 Rev. A"},
        {{0, 8, 386, 0}, "8x Intel 386 Rev. 0"},
    };
    for (const Cpu& c : cpus)
        EXPECT_EQ(processorLine(c.r), c.line);

    EXPECT_EQ(resolutionLine(1280, 1024), "1280 x 1024 dots");

    // 15 and 16 bits give High Color, 24 and 32 True Color. Other depths name 2 raised to planes
    // times bits: 4 planes of 1 bit give 16, 1 of 8 gives 256, 1 of 1 gives 2.
    struct Colour {
        int planes, bits;
        const char* line;
    };
    const Colour colours[] = {
        {1, 16, "High Color (1plane/16bit)"}, {1, 15, "High Color (1plane/15bit)"},
        {4, 1, "16 Colors (4plane/1bit)"},    {1, 8, "256 Colors (1plane/8bit)"},
        {1, 32, "True Color (1plane/32bit)"}, {1, 24, "True Color (1plane/24bit)"},
        {1, 1, "2 Colors (1plane/1bit)"},
    };
    for (const Colour& c : colours)
        EXPECT_EQ(colourLine(c.planes, c.bits), c.line);

    // With a mouse present the entry is printed unchanged, an empty one included.
    EXPECT_EQ(mouseLine(true, ""), "");
    EXPECT_EQ(mouseLine(true, "PS/2"), "PS/2");
    EXPECT_EQ(mouseLine(false, "PS/2"), "None"); // no mouse, whatever the entry says
}

// The os-release text gives the name, and the kernel release string gives the version, the build
// and the bracketed text.
TEST(SystemRecords, OsReleaseAndKernelRelease) {
    const QString debian = "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"
                           "NAME=\"Debian GNU/Linux\"\n"
                           "VERSION_ID=\"12\"\n"
                           "ID=debian\n";
    const OsVersionRecord d = platform::parseOsVersion(debian, "Linux", "6.1.0-18-amd64");
    // PRETTY_NAME is taken over NAME and VERSION_ID. The version is the kernel release's first two
    // numbers and the build its third, 0 in "6.1.0-18-amd64", and the whole release goes in the
    // brackets.
    EXPECT_EQ(systemLine(d), "Debian GNU/Linux 12 (bookworm) Version 6.1 (Build 0, 6.1.0-18-amd64)");

    struct Row {
        QString osRelease;
        QString release;
        const char* line;
    };
    // In the Alpine row the build is 14, the third number of 6.6.14-0-lts; the text after the dash
    // plays no part in the numbers.
    const Row rows[] = {
        // No PRETTY_NAME: NAME and VERSION_ID; single quotes and a comment line.
        {"# comment\nNAME='Alpine Linux'\nVERSION_ID=3.19.1\n", "6.6.14-0-lts",
         "Alpine Linux 3.19.1 Version 6.6 (Build 14, 6.6.14-0-lts)"},
        // NAME alone; escaped quotes inside the value.
        {"NAME=\"Say \\\"hi\\\"\"\n", "5.15.0", "Say \"hi\" Version 5.15 (Build 0, 5.15.0)"},
        // Nothing usable: the system name; a release with fewer than three numbers.
        {"", "7", "Linux Version 7.0 (Build 0, 7)"},
        // The build shows its low 16 bits: 70000 - 65536 = 4464.
        {"PRETTY_NAME=X\n", "1.2.70000", "X Version 1.2 (Build 4464, 1.2.70000)"},
    };
    // Each record goes straight through systemLine, so these rows check reading and formatting
    // together.
    for (const Row& r : rows)
        EXPECT_EQ(systemLine(platform::parseOsVersion(r.osRelease, "Linux", r.release)), r.line);
}

TEST(SystemRecords, ProcessorsFromCpuinfo) {
    // Each "processor" line starts an entry and the printed count is the number of entries. The
    // second entry has no model name and still counts.
    const QString intel = "processor\t: 0\n"
                          "vendor_id\t: GenuineIntel\n"
                          "cpu family\t: 6\n"
                          "model\t\t: 158\n"
                          "model name\t: Some CPU @ 3.70GHz\n"
                          "stepping\t: 10\n"
                          "\n"
                          "processor\t: 1\n"
                          "vendor_id\t: GenuineIntel\n"
                          "cpu family\t: 6\n"
                          "model\t\t: 158\n"
                          "stepping\t: 10\n";
    // 158 x 256 + 10 = 40458 = 0x9E0A; family 6 counts as 586.
    EXPECT_EQ(processorLine(platform::parseProcessor(intel, "x86_64", 99)),
              "2x Intel Pentium Rev. 9E0A");

    // Four processor entries, two of them with no fields at all, and no x86 family, model or
    // stepping anywhere.
    const QString arm = "processor\t: 0\nBogoMIPS\t: 108.00\nCPU implementer\t: 0x41\n"
                        "CPU part\t: 0xd08\n\nprocessor\t: 1\nBogoMIPS\t: 108.00\n\n"
                        "processor\t: 2\n\nprocessor\t: 3\n";
    // aarch64 maps to no known architecture, so the line shows -1, type 0 and revision 0.
    EXPECT_EQ(processorLine(platform::parseProcessor(arm, "aarch64", 99)),
              "4x Unknown architecture (-1) Unknown processor type (0) Rev. 0");

    // Family 4 gives type 486 with revision 8 x 256 + 3 = 2051 = 0x803. Family 3 gives 386, with a
    // missing model and stepping counted as 0. Family 25 counts as Pentium like 6: 33 x 256 = 8448
    // = 0x2100.
    struct Row {
        QString cpuinfo;
        QString machine;
        const char* line;
    };
    const Row rows[] = {
        {"processor : 0\ncpu family : 4\nmodel : 8\nstepping : 3\n", "i486",
         "1x Intel 486 Rev. 803"},
        {"processor : 0\ncpu family : 3\n", "i386", "1x Intel 386 Rev. 0"},
        {"processor : 0\ncpu family : 25\nmodel : 33\nstepping : 0\n", "x86_64",
         "1x Intel Pentium Rev. 2100"},
        // (300 x 256 + 5) & 0xFFFF = 76805 - 65536 = 11269 = 0x2C05.
        {"processor : 0\ncpu family : 6\nmodel : 300\nstepping : 5\n", "x86_64",
         "1x Intel Pentium Rev. 2C05"},
        {"processor : 0\ncpu : POWER9\n", "ppc64le", "1x Ppc Unknown processor type (0) Rev. 0"},
        {"processor : 0\n", "mips", "1x Mips Unknown processor type (0) Rev. 0"},
        // No processor entries: the fallback count.
        {"", "x86_64", "99x Intel Unknown processor type (0) Rev. 0"},
    };
    // The third argument, 99, is the count used only when the text holds no processor entry; every
    // other row counts its own entries.
    for (const Row& r : rows)
        EXPECT_EQ(processorLine(platform::parseProcessor(r.cpuinfo, r.machine, 99)), r.line)
            << r.machine.toStdString();
}

// Values in kB are multiplied by 1024: 67108864 kB gives 68719476736 bytes and 16777216 kB gives
// 17179869184. A SwapTotal of 0 gives a total page file of 0.
TEST(SystemRecords, MemoryFromMeminfoAndStatus) {
    const QString meminfo = "MemTotal:       67108864 kB\n" // 64 GiB
                            "MemFree:         1048576 kB\n"
                            "MemAvailable:   16777216 kB\n" // 16 GiB
                            "Buffers:          123456 kB\n"
                            "SwapTotal:             0 kB\n"
                            "SwapFree:              0 kB\n";
    // VmSize, not VmPeak, is what comes off the address space: 1048576 kB is 2^30 bytes, as the
    // availVirtual check shows.
    const QString status = "Name:\tkova\nVmPeak:\t 2097152 kB\nVmSize:\t 1048576 kB\n";
    // The address space passed in becomes totalVirtual unchanged.
    const uint64_t space = 1ull << 47;
    const platform::SystemMemory m = platform::parseMemory(meminfo, status, space);
    EXPECT_EQ(m.totalPhys, 68719476736ull);
    EXPECT_EQ(m.availPhys, 17179869184ull);
    EXPECT_EQ(m.totalPageFile, 0u);
    EXPECT_EQ(m.totalVirtual, space);
    EXPECT_EQ(m.availVirtual, space - (1ull << 30));

    // 17179869184 bytes / 1024 = 16777216 KB, grouped in English. The first bar is 16 of 64 GiB,
    // 25.0 %. The third bar, with a zero page file, holds 0 and shows "n/a".
    const MemoryPage page = memoryPage(m, QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(page.physicalAvailable, "16,777,216 KB");
    EXPECT_EQ(page.bars[0].toolTip, "25.0 %");
    EXPECT_EQ(page.bars[2].value, 0);
    EXPECT_EQ(page.bars[2].toolTip, "n/a");

    // An old kernel without MemAvailable: the free memory. A process larger than its
    // limit: nothing available.
    const platform::SystemMemory old =
        platform::parseMemory("MemTotal: 4096 kB\nMemFree: 1024 kB\n", "VmSize: 9000 kB\n",
                              4096 * 1024);
    // MemFree 1024 kB gives 1048576 bytes. VmSize 9000 kB = 9216000 bytes exceeds the 4194304-byte
    // space, and the available virtual memory is held at 0.
    EXPECT_EQ(old.availPhys, 1024u * 1024);
    EXPECT_EQ(old.availVirtual, 0u);
}
