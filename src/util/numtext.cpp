#include "util/numtext.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kova::util {

namespace {

QString nonFinite(double x) {
    if (std::isnan(x)) return kTextNaN;
    return x > 0 ? kTextInfinity : kTextNegInfinity;
}

// Exponent text with a sign and at least two digits.
std::string exponentText(int e) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "E%c%02d", e < 0 ? '-' : '+', e < 0 ? -e : e);
    return buf;
}

} // namespace

DecimalDigits roundDecimal(double x, int digits) {
    // 40 significant digits decide every half: a double next to a decimal half differs
    // from it within about 17 digits, and an exact half shows as 5 followed by zeros.
    // to_chars is locale-independent.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf - 1, x, std::chars_format::scientific, 40);
    *res.ptr = '\0';
    DecimalDigits d;
    const char* p = buf;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    std::string all;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') all.push_back(*p);
    d.exponent = std::atoi(p + 1);
    std::string kept = all.substr(0, static_cast<size_t>(digits));
    const bool roundUp = all.size() > kept.size() && all[kept.size()] >= '5';
    if (roundUp) {
        int i = static_cast<int>(kept.size()) - 1;
        for (; i >= 0; --i) {
            if (kept[i] == '9') {
                kept[i] = '0';
            } else {
                ++kept[i];
                break;
            }
        }
        if (i < 0) { // 99.. carried into a new leading digit
            kept.insert(kept.begin(), '1');
            kept.pop_back();
            ++d.exponent;
        }
    }
    if (kept.size() < static_cast<size_t>(digits)) kept.append(digits - kept.size(), '0');
    d.digits = kept;
    return d;
}

QString formatE5(double x) {
    if (!std::isfinite(x)) return nonFinite(x);
    if (x == 0) return QStringLiteral("0.00000E+00");
    // The rounding of roundDecimal(x, 6) without its strings: result tables write this
    // text for every cell at every step of a run.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf - 1, x, std::chars_format::scientific, 40);
    *res.ptr = '\0';
    const char* p = buf;
    const bool negative = *p == '-';
    if (negative) ++p;
    char digits[7] = {p[0], p[2], p[3], p[4], p[5], p[6], p[7]}; // p[1] is the point
    int exponent = std::atoi(p + 43);                               // after "d.", 40 digits, "e"
    if (digits[6] >= '5') {
        int i = 5;
        for (; i >= 0 && digits[i] == '9'; --i)
            digits[i] = '0';
        if (i >= 0) {
            ++digits[i];
        } else { // 9.99999|5 carried into a new leading digit
            digits[0] = '1';
            ++exponent;
        }
    }
    char out[16];
    int n = 0;
    if (negative) out[n++] = '-';
    out[n++] = digits[0];
    out[n++] = '.';
    for (int i = 1; i < 6; ++i)
        out[n++] = digits[i];
    out[n++] = 'E';
    out[n++] = exponent < 0 ? '-' : '+';
    const int e = exponent < 0 ? -exponent : exponent;
    if (e >= 100) out[n++] = char('0' + e / 100);
    out[n++] = char('0' + e / 10 % 10);
    out[n++] = char('0' + e % 10);
    return QString::fromLatin1(out, n);
}

QString formatCount(long long n) {
    if (n == 0) return QString();
    return QString::number(n);
}

namespace {

// The general layout of significant digits: fixed notation for decimal exponents
// -5 < e < 15, otherwise one digit before the point and "E+XX"; trailing zeros dropped.
QString generalLayout(const DecimalDigits& d) {
    std::string digits = d.digits;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    std::string s = d.negative ? "-" : "";
    const int e = d.exponent;
    if (e < -5 + 1 || e >= 15) {
        s += digits[0];
        if (digits.size() > 1) {
            s += '.';
            s += digits.substr(1);
        }
        s += exponentText(e);
    } else if (e < 0) {
        s += "0.";
        s += std::string(static_cast<size_t>(-e - 1), '0');
        s += digits;
    } else {
        const size_t intLen = static_cast<size_t>(e) + 1;
        if (digits.size() <= intLen) {
            s += digits;
            s += std::string(intLen - digits.size(), '0');
        } else {
            s += digits.substr(0, intLen);
            s += '.';
            s += digits.substr(intLen);
        }
    }
    return QString::fromStdString(s);
}

} // namespace

QString formatGeneral(double x) {
    if (!std::isfinite(x)) return nonFinite(x);
    if (x == 0) return QStringLiteral("0");
    return generalLayout(roundDecimal(x, 15));
}

QString formatRoundTrip(double x) {
    if (!std::isfinite(x)) return nonFinite(x);
    if (x == 0) return QStringLiteral("0");
    // The shortest scientific form that reads back as x (at most 17 digits).
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf - 1, x, std::chars_format::scientific);
    *res.ptr = '\0';
    DecimalDigits d;
    const char* p = buf;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits.push_back(*p);
    d.exponent = std::atoi(p + 1);
    return generalLayout(d);
}

} // namespace kova::util
