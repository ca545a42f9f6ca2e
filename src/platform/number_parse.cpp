#include "platform/number_parse.h"

#include <charconv>
#include <cmath>

namespace kova::platform {

std::optional<double> parseNumber(const QString& text) {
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

std::optional<bool> parseBooleanCell(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    if (auto v = parseNumber(t)) return *v != 0;
    return std::nullopt;
}

} // namespace kova::platform
