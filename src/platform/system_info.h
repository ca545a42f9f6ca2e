// What the system tells about the machine, in the shape of the records the About box
// reads: the operating system's version, the processors and the memory status. On Linux
// they come from /etc/os-release, uname, /proc/cpuinfo, /proc/meminfo and
// /proc/self/status; each is a parser over the text (tested on fixtures) plus a reader.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace kova::platform {

// The platform id this system reports: none of the ids the system-name table knows.
inline constexpr uint32_t kPlatformLinux = 100;

struct OsVersionRecord {
    QString name; // the system's own name ("Debian GNU/Linux 12 (bookworm)")
    uint32_t platformId = kPlatformLinux;
    uint32_t major = 0;
    uint32_t minor = 0;
    uint32_t build = 0;
    std::optional<QString> servicePack; // nothing: the record holds no such text
};

struct ProcessorRecord {
    int16_t architecture = -1; // 0 x86, 1 MIPS, 2 Alpha, 3 PowerPC, -1 anything else
    uint32_t count = 0;
    uint32_t type = 0; // 386, 486, 586 (x86 only), else 0
    uint16_t revision = 0;
};

// Bytes, 64-bit: no wrap above 4 GB.
struct SystemMemory {
    uint64_t totalPhys = 0;
    uint64_t availPhys = 0;
    uint64_t totalPageFile = 0;
    uint64_t availPageFile = 0;
    uint64_t totalVirtual = 0;
    uint64_t availVirtual = 0;
};

// The version record from the text of /etc/os-release and uname's system name and
// release: the name is PRETTY_NAME, else NAME and VERSION_ID, else the system name; major,
// minor and build are the first three numbers of the release, which is also the
// service-pack text.
OsVersionRecord parseOsVersion(const QString& osRelease, const QString& systemName,
                               const QString& release);
// The processors from the text of /proc/cpuinfo and uname's machine ("x86_64"): the
// count of "processor" entries (fallbackCount when there are none); on x86 the type from
// "cpu family" and the revision from "model" and "stepping" of the first processor.
ProcessorRecord parseProcessor(const QString& cpuinfo, const QString& machine,
                               uint32_t fallbackCount);
// The memory from the texts of /proc/meminfo and /proc/self/status: physical MemTotal and
// MemAvailable, page file SwapTotal and SwapFree, virtual the address-space limit against
// VmSize.
SystemMemory parseMemory(const QString& meminfo, const QString& selfStatus,
                         uint64_t addressSpace);

// The readers on this machine.
OsVersionRecord readOsVersion();
ProcessorRecord readProcessor();
SystemMemory readMemory();
// The process's address space: its limit (RLIMIT_AS) when finite, else the user address
// space of the architecture.
uint64_t processAddressSpace();

} // namespace kova::platform
