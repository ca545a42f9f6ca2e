#include "charts/strain_range.h"

#include "platform/internal_error.h"
#include "platform/ports.h"
#include "util/numtext.h"
#include "util/settings.h"

#include <cmath>
#include <string>

namespace kova::charts {

namespace {

struct RangeKeys {
    const char* from;
    const char* to;
    const char* step;
    StrainRange defaults;
};

const RangeKeys& rangeKeys(int objectKind) {
    static const RangeKeys kKeys[] = {
        {"StrainSolidFrom", "StrainSolidTo", "StrainSolidStep", {-0.001, 0.01, 0.00001}},
        {"StrainBarFrom", "StrainBarTo", "StrainBarStep", {-0.1, 0.1, 0.0001}},
        {"StrainPreTendonFrom", "StrainPreTendonTo", "StrainPreTendonStep", {-0.1, 0.1, 0.0001}},
        {"StrainPosTendonFrom", "StrainPosTendonTo", "StrainPosTendonStep", {-0.1, 0.1, 0.0001}},
    };
    if (objectKind < 1 || objectKind > 4)
        platform::raiseInternalError("strain range: kind " + std::to_string(objectKind));
    return kKeys[objectKind - 1];
}

} // namespace

StrainRange readStrainRange(int objectKind) {
    const RangeKeys& k = rangeKeys(objectKind);
    const QString section = QStringLiteral("Option");
    return {util::fncUtilIniGetDouble(section, QString::fromLatin1(k.from), k.defaults.from),
            util::fncUtilIniGetDouble(section, QString::fromLatin1(k.to), k.defaults.to),
            util::fncUtilIniGetDouble(section, QString::fromLatin1(k.step), k.defaults.step)};
}

QString improperStrainRangeText(const StrainRange& r) {
    const double steps = (r.to - r.from) / r.step;
    const bool finite = std::isfinite(r.from) && std::isfinite(r.to) && std::isfinite(r.step);
    // A Step of 0 would never reach To; one of the wrong sign would run away from it.
    // The Options dialog sets a Step of (To - From) / 32000 when a range has more steps;
    // the quotient of that Step may land a rounding above 32000, which it means as 32000.
    const bool proper = finite && r.step != 0 && std::isfinite(steps) &&
                        (r.from == r.to || steps > 0) &&
                        steps <= kMaxStrainSteps * (1 + 1e-9);
    if (proper) return {};
    return QStringLiteral("Improper strain range: From ") + util::formatGeneral(r.from) +
           QStringLiteral(", To ") + util::formatGeneral(r.to) + QStringLiteral(", Step ") +
           util::formatGeneral(r.step) + QStringLiteral(" (Tool > Option).");
}

bool checkStrainRange(const StrainRange& range) {
    const QString text = improperStrainRangeText(range);
    if (text.isEmpty()) return true;
    platform::messageBox(text, platform::Buttons::Ok, platform::Icon::Information);
    return false;
}

int strainRangeRows(const StrainRange& r) {
    // The quotient plus 1, plus 1, plus 1, each in floating point.
    const double rows = (r.to - r.from) / r.step + 1 + 1 + 1;
    return static_cast<int>(std::nearbyint(rows));
}

} // namespace kova::charts
