#include "platform/number_parse.h"

#include <charconv>
#include <cmath>

namespace kova::platform {

namespace {

std::optional<double> parsePlainNumber(const QString& text) {
    const QByteArray bytes = text.trimmed().toLatin1();
    if (bytes.isEmpty()) return std::nullopt;
    // Only the characters of a plain decimal number: strtod would also take hex,
    // "inf" and "nan", which are no numbers for a cell.
    for (char c : bytes) {
        if (!((c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E'))
            return std::nullopt;
    }
    const char* first = bytes.constData();
    const char* last = first + bytes.size();
    if (*first == '+') { // from_chars takes no leading plus
        ++first;
        if (first == last || *first == '-' || *first == '+') return std::nullopt;
    }
    double v = 0;
    const auto res = std::from_chars(first, last, v);
    if (res.ec != std::errc() || res.ptr != last) return std::nullopt;
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

} // namespace

std::optional<double> parseNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.size() >= 2 && t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) {
        // An accounting negative, as spreadsheets copy one; a sign inside is none.
        const QString inner = t.mid(1, t.size() - 2).trimmed();
        if (inner.startsWith(QLatin1Char('-')) || inner.startsWith(QLatin1Char('+')))
            return std::nullopt;
        const std::optional<double> v = parsePlainNumber(inner);
        if (!v) return std::nullopt;
        return *v == 0 ? 0.0 : -*v; // "(0)" is zero, not a negative zero
    }
    return parsePlainNumber(t);
}

std::optional<bool> parseBooleanCell(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    if (auto v = parseNumber(t)) return *v != 0;
    return std::nullopt;
}

} // namespace kova::platform
