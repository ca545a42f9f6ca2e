#include "charts/strain_range.h"

#include "platform/internal_error.h"
#include "util/numtext.h"
#include "util/settings.h"

#include <cmath>

namespace kova::charts {

QString strainRangeKeyName(int objectKind) {
    switch (objectKind) {
    case 1:
        return QStringLiteral("Solid");
    case 2:
        return QStringLiteral("Bar");
    case 3:
        return QStringLiteral("PreTendon");
    case 4:
        return QStringLiteral("PosTendon");
    default:
        platform::raiseInternalError("strainRangeKeyName: object kind " +
                                     std::to_string(objectKind));
    }
}

StrainRange readStrainRange(int objectKind) {
    const QString key = QStringLiteral("Strain") + strainRangeKeyName(objectKind);
    const QString section = QStringLiteral("Option");
    const bool solid = objectKind == 1;
    StrainRange r;
    r.from = util::fncUtilIniGetDouble(section, key + QStringLiteral("From"), solid ? -0.001 : -0.1);
    r.to = util::fncUtilIniGetDouble(section, key + QStringLiteral("To"), solid ? 0.01 : 0.1);
    r.step = util::fncUtilIniGetDouble(section, key + QStringLiteral("Step"), solid ? 1e-05 : 0.0001);
    return r;
}

std::optional<QString> improperStrainRange(const StrainRange& r) {
    const bool proper = std::isfinite(r.from) && std::isfinite(r.to) && std::isfinite(r.step) &&
                        r.step > 0 && r.to >= r.from &&
                        (r.to - r.from) / r.step <= kStrainRangeStepLimit;
    if (proper) return std::nullopt;
    return QStringLiteral("Improper strain range: From ") + util::formatGeneral(r.from) +
           QStringLiteral(", To ") + util::formatGeneral(r.to) + QStringLiteral(", Step ") +
           util::formatGeneral(r.step) + QStringLiteral(" (Tool > Option).");
}

int strainRangeRows(const StrainRange& r) {
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<int>(std::nearbyint((r.to - r.from) / r.step + 3));
}

} // namespace kova::charts
