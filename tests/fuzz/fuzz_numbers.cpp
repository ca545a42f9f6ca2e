// The number conversions: the bytes as a cell or settings text (read as UTF-8 and as
// Latin-1) through the one text-to-number conversion and its Boolean twin; every number
// that parsed goes through the "0.00000E+00", general and round-trip forms, the float
// form and the rounding to significant digits. A written number must read back and write
// the same text.
#include "support.h"

#include "util/math.h"
#include "util/numtext.h"
#include "util/settings.h"

#include <cmath>
#include <limits>

using namespace kova;

namespace {

// The general form rounds to 15 digits, so the very largest doubles round up beyond the
// range of a double; their text then reads as no number (as any such number would).
bool roundsBeyondRange(double v) {
    return std::fabs(v) >= 1.797693134862315e308;
}

void requireStable(const QString& text, const char* what) {
    const std::optional<double> back = util::parseNumber(text);
    fuzz::require(back.has_value(), what);
}

void formatAll(double v, int digits) {
    const QString e5 = util::formatE5(v);
    requireStable(e5, "the 0.00000E+00 form reads back");
    fuzz::require(util::formatE5(*util::parseNumber(e5)) == e5,
                  "the 0.00000E+00 form writes back the same text");
    const QString general = util::formatGeneral(v);
    if (!roundsBeyondRange(v)) {
        requireStable(general, "the general form reads back");
        const double back = *util::parseNumber(general);
        fuzz::require(util::formatGeneral(back) == general,
                      "the general form writes back the same text");
        fuzz::require(back == v || std::fabs(back - v) <= std::fabs(v) * 1e-14,
                      "the general form keeps 15 digits");
    }
    const QString exact = util::formatRoundTrip(v);
    requireStable(exact, "the round-trip form reads back");
    fuzz::require(*util::parseNumber(exact) == v, "the round-trip form reads back exactly");
    if (std::fabs(v) <= std::numeric_limits<float>::max())
        requireStable(util::formatSingle(static_cast<float>(v)), "the float form reads back");
    fuzz::require(std::isfinite(util::fncMathRoundSignificant(v, digits)),
                  "a rounded number is finite");
    util::formatCount(static_cast<long long>(std::fmod(v, 1e18)));
}

void parseAll(const QString& text, int digits) {
    util::parseBooleanCell(text);
    const std::optional<double> v = util::parseNumber(text);
    if (!v) return;
    fuzz::require(std::isfinite(*v), "a parsed number is finite");
    fuzz::require(util::parseNumber(QStringLiteral("  ") + text + QStringLiteral(" ")) == v,
                  "blanks around a number do not change it");
    formatAll(*v, digits);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const int digits = size ? 1 + data[size - 1] % 17 : 6;
    parseAll(QString::fromUtf8(bytes), digits);
    parseAll(QString::fromLatin1(bytes), digits);
    return 0;
}
