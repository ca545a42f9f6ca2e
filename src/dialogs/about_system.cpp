/*
 * Turns the records of the OS version, processor, display and mouse into the About box's system
 * lines. The OS name comes from a fixed table keyed by platform id, major, minor and build, with
 * the record's own name as the fallback. The architecture and processor codes map to words, and an
 * unknown code shows its number.
 */
#include "dialogs/about_system.h"

#include <cmath>

namespace kova::dialogs {

QString systemNameOf(uint32_t platformId, uint32_t major, uint32_t minor, uint32_t buildField) {
    // Only the low 16 bits are compared or shown, so any high bits set in the field change neither
    // the name nor the printed build.
    const uint32_t build = buildField & 0xFFFFu;
    switch (platformId) {
    case 0:
        return QStringLiteral("Microsoft Win32s");
    case 1:
        // The thresholds run from highest to lowest, so a build takes the newest name whose
        // minimum it reaches. Under minor 10, build 2000 gives "Windows 98"; a build below every
        // threshold gives the empty text.
        if (minor == 0) {
            if (build >= 1212) return QStringLiteral("Microsoft Windows 95 OSR 2.5");
            if (build >= 1111) return QStringLiteral("Microsoft Windows 95 OSR 2.0/2.1");
            if (build >= 950) return QStringLiteral("Microsoft Windows 95");
            return QString();
        }
        if (minor == 10) {
            if (build >= 2222) return QStringLiteral("Microsoft Windows 98 SE");
            if (build >= 1998) return QStringLiteral("Microsoft Windows 98");
            return QString();
        }
        if (minor == 90) return QStringLiteral("Microsoft Windows Me");
        return QString();
    // For platform 2 the build is ignored. Major 5 with a minor other than 0 or 1 gives the empty
    // text.
    case 2:
        if (major == 4) return QStringLiteral("Microsoft Windows NT");
        if (major == 5 && minor == 0) return QStringLiteral("Microsoft Windows 2000");
        if (major == 5 && minor == 1) return QStringLiteral("Microsoft Windows XP");
        return QString();
    default:
        return QString();
    }
}

QString systemLine(const platform::OsVersionRecord& r) {
    QString name = systemNameOf(r.platformId, r.major, r.minor, r.build);
    // The empty text from the table is the signal to use the record's own name.
    if (name.isEmpty()) name = r.name;
    QString line = QStringLiteral("%1 Version %2.%3 (Build %4")
                       .arg(name)
                       .arg(r.major)
                       .arg(r.minor)
                       .arg(r.build & 0xFFFFu);
    if (r.servicePack) line += QStringLiteral(", ") + *r.servicePack;
    return line + QLatin1Char(')');
}

QString architectureText(int16_t architecture) {
    switch (architecture) {
    case 0:
        return QStringLiteral(" Intel");
    case 1:
        return QStringLiteral(" Mips");
    case 2:
        return QStringLiteral(" Alphs");
    case 3:
        return QStringLiteral(" Ppc");
    default:
        return QStringLiteral(" Unknown architecture (%1)").arg(architecture);
    }
}

QString processorTypeText(uint32_t type) {
    switch (type) {
    case 386:
        return QStringLiteral(" 386");
    case 486:
        return QStringLiteral(" 486");
    case 586:
        return QStringLiteral(" Pentium");
    case 4000:
        return QStringLiteral(" R4000");
    case 21064:
        return QStringLiteral(" 21064");
    default:
        return QStringLiteral(" Unknown processor type (%1)").arg(type);
    }
}

// Worked example: count 2, architecture 0, type 586 and revision 2562 give "2x Intel Pentium Rev.
// A02". The leading blanks of the two parts supply the spacing.
QString processorLine(const platform::ProcessorRecord& r) {
    return QString::number(r.count) + QLatin1Char('x') + architectureText(r.architecture) +
           processorTypeText(r.type) + QStringLiteral(" Rev. ") +
           QString::number(r.revision, 16).toUpper();
}

QString resolutionLine(int width, int height) {
    return QStringLiteral("%1 x %2 dots").arg(width).arg(height);
}

QString colourLine(int planes, int bitsPerPixel) {
    QString kind;
    if (bitsPerPixel == 15 || bitsPerPixel == 16) {
        kind = QStringLiteral("High Color");
    } else if (bitsPerPixel == 24 || bitsPerPixel == 32) {
        kind = QStringLiteral("True Color");
    } else {
        // Other depths show 2 to the power planes times bits. For example, 1 plane of 8 bits gives
        // "256 Colors". An exponent outside 0 to 63 uses ldexp in double, so the integer shift is
        // never out of range.
        const int exponent = planes * bitsPerPixel;
        const QString count = exponent >= 0 && exponent < 64
                                  ? QString::number(uint64_t(1) << exponent)
                                  : QString::number(std::ldexp(1.0, exponent), 'g', 15);
        kind = count + QStringLiteral(" Colors");
    }
    return kind + QStringLiteral(" (%1plane/%2bit)").arg(planes).arg(bitsPerPixel);
}

QString mouseLine(bool mousePresent, const QString& driverEntry) {
    return mousePresent ? driverEntry : QStringLiteral("None");
}

} // namespace kova::dialogs
