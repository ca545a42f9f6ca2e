// The number and text conventions of every table, panel, cell and file: the
// "0.00000E+00" pattern, the "####" count pattern, the general 15-digit form of a double,
// the error texts, and the one text-to-number conversion (C locale) with its Boolean twin.
#pragma once

#include "platform/number_parse.h"

#include <QString>
#include <optional>
#include <string>

namespace kova::util {

// The text-to-number conversions live with the grid and chart models that need them.
using platform::parseBooleanCell;
using platform::parseNumber;

inline const QString kTextNA = QStringLiteral("#N/A");
inline const QString kTextDiv0 = QStringLiteral("#DIV/0!");
// Texts of values that are not finite numbers, in every format.
inline const QString kTextInfinity = QStringLiteral("Infinity");
inline const QString kTextNegInfinity = QStringLiteral("-Infinity");
inline const QString kTextNaN = QStringLiteral("NaN");

// "0.00000E+00": one digit, five decimals, a signed exponent of at least two digits.
// Rounding carries into the exponent (9.999996 gives "1.00000E+01"); -0 gives
// "0.00000E+00".
QString formatE5(double x);

// "####": the integer's digits, "-" for a negative value, and the empty text for 0.
QString formatCount(long long n);

// The general conversion of a double to text: at most 15 significant digits, fixed
// notation for decimal exponents -5 < e < 15, otherwise "1.5E+20" / "1E-07"; -0 is "0".
QString formatGeneral(double x);
// The same layout with as many digits as it takes (at most 17) to read back as exactly x:
// "-4.055055415343644", "2.2555295E-05". For settings values that must survive a round trip.
QString formatRoundTrip(double x);

// Decimal rounding to `digits` significant digits, halves away from zero, done on the
// exact decimal expansion of x (finite, non-zero). digits holds exactly `digits`
// characters; x ~ 0.digits... * 10^(exponent + 1), i.e. d.ddd x 10^exponent.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};
DecimalDigits roundDecimal(double x, int digits);

} // namespace kova::util
