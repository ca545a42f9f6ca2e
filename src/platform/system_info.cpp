/*
 * Fills the About box's system records on Linux. Each reader gathers raw text from the os-release
 * files, /proc, uname, getrlimit and Qt's thread count, and hands it to a parser that works on
 * text alone, so the parsers can run on fixtures. The parsers share small helpers for key-value
 * lines, bounded counts and kilobyte figures. A missing or unreadable source leaves zeros or empty
 * text in the record rather than an error.
 */
#include "platform/system_info.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QThread>

#include <sys/resource.h>
#include <sys/utsname.h>

namespace kova::platform {

namespace {

// A file that cannot be opened gives empty text, which every parser reads as having no fields.
// readOsVersion then tries the second os-release path.
QString readText(const QString& path) {
    QFile f(path);
    // Files under /proc report no size: read to the end.
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
}

// One value of an os-release line: quotes removed, backslash escapes resolved.
QString osReleaseValue(QString v) {
    v = v.trimmed();
    // Quotes are stripped only when the same quote opens and closes: "a b" becomes a b, while a
    // value that opens with one quote and closes with the other is left as it is.
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) &&
        v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    QString out;
    for (qsizetype i = 0; i < v.size(); ++i) {
        // A backslash is dropped and the next character is kept literally, so \n gives n. A lone
        // trailing backslash is kept.
        if (v[i] == QLatin1Char('\\') && i + 1 < v.size()) ++i;
        out += v[i];
    }
    return out;
}

QHash<QString, QString> osReleaseFields(const QString& text) {
    QHash<QString, QString> fields;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString t = line.trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1Char('#'))) continue;
        const qsizetype eq = t.indexOf(QLatin1Char('='));
        // A line with no '=' or with '=' first has no key and is skipped. A repeated key replaces
        // the earlier value.
        if (eq <= 0) continue;
        fields.insert(t.left(eq).trimmed(), osReleaseValue(t.mid(eq + 1)));
    }
    return fields;
}

// "key : value" lines of /proc/cpuinfo, /proc/meminfo and /proc/self/status.
struct KeyValue {
    QString key;
    QString value;
};

std::optional<KeyValue> keyValue(const QString& line) {
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    // Lines without a colon, such as the blank lines between cpuinfo blocks, give nothing. So does
    // a line whose colon comes first.
    if (colon <= 0) return std::nullopt;
    return KeyValue{line.left(colon).trimmed(), line.mid(colon + 1).trimmed()};
}

uint32_t toCount(const QString& digits) {
    bool ok = false;
    const qulonglong v = digits.toULongLong(&ok);
    if (!ok) return 0;
    // Text that is not digits gives 0. Values beyond 32 bits are capped at the largest 32-bit
    // count instead of wrapping.
    return v > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(v);
}

// A "NNN kB" value in bytes; nothing when the key is missing.
std::optional<uint64_t> kilobytes(const QString& text, const QString& key) {
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const auto kv = keyValue(line);
        if (!kv || kv->key != key) continue;
        bool ok = false;
        // Only the first word is the number, so "16318412 kB" gives 16318412 × 1024 bytes. The
        // first line with the key decides, and if its number does not parse, no later line is
        // tried.
        const qulonglong kb = kv->value.section(QLatin1Char(' '), 0, 0).toULongLong(&ok);
        if (!ok) return std::nullopt;
        return static_cast<uint64_t>(kb) * 1024u;
    }
    return std::nullopt;
}

bool isX86(const QString& machine) {
    // This is a whole-string match after lowercasing, covering i386 to i686, x86, x86_64 and
    // amd64.
    static const QRegularExpression x86(QStringLiteral("^(i[3-6]86|x86(_64)?|amd64)$"));
    return x86.match(machine.toLower()).hasMatch();
}

int16_t architectureOf(const QString& machine) {
    const QString m = machine.toLower();
    // The codes are those of ProcessorRecord::architecture. The prefix tests also catch variants
    // such as mips64el or ppc64le.
    if (isX86(m)) return 0;
    if (m.startsWith(QLatin1String("mips"))) return 1;
    if (m.startsWith(QLatin1String("alpha"))) return 2;
    if (m.startsWith(QLatin1String("ppc")) || m.startsWith(QLatin1String("powerpc"))) return 3;
    return -1;
}

} // namespace

OsVersionRecord parseOsVersion(const QString& osRelease, const QString& systemName,
                               const QString& release) {
    OsVersionRecord r;
    const auto fields = osReleaseFields(osRelease);
    r.name = fields.value(QStringLiteral("PRETTY_NAME"));
    if (r.name.isEmpty()) {
        QStringList parts;
        for (const char* key : {"NAME", "VERSION_ID"})
            if (const QString v = fields.value(QLatin1String(key)); !v.isEmpty()) parts << v;
        r.name = parts.join(QLatin1Char(' '));
    }
    if (r.name.isEmpty()) r.name = systemName;

    static const QRegularExpression number(QStringLiteral("\\d+"));
    uint32_t* parts[] = {&r.major, &r.minor, &r.build};
    // The first three runs of digits fill major, minor and build, and missing runs leave 0. For
    // example, "6.1.0-18-amd64" gives 6, 1 and 0.
    auto it = number.globalMatch(release);
    for (uint32_t* slot : parts) {
        if (!it.hasNext()) break;
        *slot = toCount(it.next().captured());
    }
    // servicePack always holds the release text here, even when it is empty, so it is never
    // nothing.
    r.servicePack = release;
    return r;
}

ProcessorRecord parseProcessor(const QString& cpuinfo, const QString& machine,
                               uint32_t fallbackCount) {
    ProcessorRecord r;
    r.architecture = architectureOf(machine);
    QHash<QString, QString> first; // the fields of the first processor
    for (const QString& line : cpuinfo.split(QLatin1Char('\n'))) {
        const auto kv = keyValue(line);
        if (!kv) continue;
        if (kv->key == QLatin1String("processor")) {
            ++r.count;
            continue;
        }
        // Fields are kept until the second "processor" line, so they come from the first block and
        // any lines before it. The first occurrence of a key wins.
        if (r.count <= 1 && !first.contains(kv->key)) first.insert(kv->key, kv->value);
    }
    // An empty or unreadable cpuinfo leaves the count at 0, so the caller's count stands in.
    if (r.count == 0) r.count = fallbackCount;
    // A machine that is not x86 keeps type and revision 0.
    if (!isX86(machine)) return r;

    const uint32_t family = toCount(first.value(QStringLiteral("cpu family")));
    // Family 6 and above also give 586. A missing family reads as 0 and leaves the type 0.
    if (family == 3) r.type = 386;
    else if (family == 4) r.type = 486;
    else if (family >= 5) r.type = 586;
    const uint32_t model = toCount(first.value(QStringLiteral("model")));
    const uint32_t stepping = toCount(first.value(QStringLiteral("stepping")));
    // The model goes in the high byte and the stepping in the low byte. Model 158, stepping 10
    // gives 158×256+10 = 40458.
    r.revision = static_cast<uint16_t>((model * 256u + stepping) & 0xFFFFu);
    return r;
}

SystemMemory parseMemory(const QString& meminfo, const QString& selfStatus,
                         uint64_t addressSpace) {
    SystemMemory m;
    m.totalPhys = kilobytes(meminfo, QStringLiteral("MemTotal")).value_or(0);
    // Kernels before 3.14 have no MemAvailable: the free memory is the nearest figure.
    m.availPhys = kilobytes(meminfo, QStringLiteral("MemAvailable"))
                      .value_or(kilobytes(meminfo, QStringLiteral("MemFree")).value_or(0));
    m.totalPageFile = kilobytes(meminfo, QStringLiteral("SwapTotal")).value_or(0);
    m.availPageFile = kilobytes(meminfo, QStringLiteral("SwapFree")).value_or(0);
    m.totalVirtual = addressSpace;
    const uint64_t used = kilobytes(selfStatus, QStringLiteral("VmSize")).value_or(0);
    // A missing VmSize counts as 0, leaving the whole space available. A VmSize at or above the
    // limit gives 0 instead of wrapping.
    m.availVirtual = used < addressSpace ? addressSpace - used : 0;
    return m;
}

OsVersionRecord readOsVersion() {
    utsname u{};
    // A failed uname leaves the system name and release empty, so major, minor and build stay 0.
    const bool known = uname(&u) == 0;
    QString osRelease = readText(QStringLiteral("/etc/os-release"));
    if (osRelease.isEmpty()) osRelease = readText(QStringLiteral("/usr/lib/os-release"));
    return parseOsVersion(osRelease, known ? QString::fromLocal8Bit(u.sysname) : QString(),
                          known ? QString::fromLocal8Bit(u.release) : QString());
}

ProcessorRecord readProcessor() {
    utsname u{};
    const QString machine = uname(&u) == 0 ? QString::fromLocal8Bit(u.machine) : QString();
    // A thread count of 0 or less is taken as one processor.
    const int ideal = QThread::idealThreadCount();
    return parseProcessor(readText(QStringLiteral("/proc/cpuinfo")), machine,
                          ideal > 0 ? static_cast<uint32_t>(ideal) : 1u);
}

SystemMemory readMemory() {
    return parseMemory(readText(QStringLiteral("/proc/meminfo")),
                       readText(QStringLiteral("/proc/self/status")), processAddressSpace());
}

uint64_t processAddressSpace() {
    rlimit limit{};
    // An infinite limit means none was set, so the architecture's user address space is used
    // instead.
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        return static_cast<uint64_t>(limit.rlim_cur);
#if defined(__x86_64__)
    return uint64_t(1) << 47; // 128 TiB with four-level page tables
#elif defined(__aarch64__) || defined(__powerpc64__) || defined(__riscv)
    return uint64_t(1) << 48;
#elif defined(__i386__)
    return uint64_t(3) << 30; // the 3 GiB user split
#else
    // Other architectures go by pointer size: 2^47 bytes for 64-bit, 4 GiB for 32-bit.
    return sizeof(void*) >= 8 ? uint64_t(1) << 47 : uint64_t(1) << 32;
#endif
}

} // namespace kova::platform
