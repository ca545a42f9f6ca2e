#include "platform/cell_text.h"

#include <QRegularExpression>
#include <cmath>

namespace kova::platform {

namespace {

// sign, integer digits, point, decimals, exponent
const QRegularExpression& numberPattern() {
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*([+-]?)(\d*)(\.?)(\d*)([eE][+-]?\d+)?\s*$)"));
    return re;
}

bool fits(const QString& text, double room, const TextMeasure& measure) {
    return measure(text) <= room;
}

// The largest n in lo..hi for which ok(n) holds, where ok is true up to some n and false
// after it; lo - 1 when ok(lo) is false.
template <typename Ok>
int lastThat(int lo, int hi, Ok ok) {
    int found = lo - 1;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        if (ok(mid)) {
            found = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return found;
}

QString hashes(double room, const TextMeasure& measure) {
    const double one = measure(QStringLiteral("#"));
    const int n = one > 0 ? static_cast<int>(std::floor(room / one)) : 0;
    return QString(std::max(0, n), QLatin1Char('#'));
}

// The number cut after as many decimals as fit, or "#"s.
QString fitNumber(const QRegularExpressionMatch& m, double room, const TextMeasure& measure) {
    const QString lead = m.captured(1) + m.captured(2) + m.captured(3);
    const QString decimals = m.captured(4);
    const QString tail = QString(QChar(kCutMark)) + m.captured(5);
    if (m.captured(3).isEmpty()) return hashes(room, measure); // no point: nothing to cut
    const int kept = lastThat(0, int(decimals.size()) - 1, [&](int k) {
        return fits(lead + decimals.left(k) + tail, room, measure);
    });
    if (kept < 0) return hashes(room, measure);
    return lead + decimals.left(kept) + tail;
}

// The longest leading part of the text followed by the ellipsis that fits; empty when
// not even the ellipsis does.
QString cutText(const QString& text, double room, const TextMeasure& measure) {
    const auto withMark = [&](int n) {
        QStringView head = QStringView(text).left(n);
        if (n > 0 && head.back().isHighSurrogate()) head.chop(1); // never half a character
        return head.trimmed().toString() + QChar(kCutMark);
    };
    const int n = lastThat(0, int(text.size()), [&](int k) { return fits(withMark(k), room, measure); });
    return n < 0 ? QString() : withMark(n);
}

// Greedy word wrap of one paragraph at its spaces; a word wider than the room stays on a
// line of its own (fitted later).
QStringList wrapParagraph(const QString& paragraph, double room, const TextMeasure& measure) {
    QStringList lines;
    QString line;
    for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (line.isEmpty() || fits(joined, room, measure)) {
            line = joined;
        } else {
            lines << line;
            line = word;
        }
    }
    lines << line;
    return lines;
}

} // namespace

bool isNumberText(const QString& text) {
    const QRegularExpressionMatch m = numberPattern().match(text);
    return m.hasMatch() && (m.capturedLength(2) > 0 || m.capturedLength(4) > 0);
}

QString fitCellLine(const QString& text, double room, const TextMeasure& measure) {
    if (fits(text, room, measure)) return text;
    const QRegularExpressionMatch m = numberPattern().match(text);
    if (m.hasMatch() && (m.capturedLength(2) > 0 || m.capturedLength(4) > 0))
        return fitNumber(m, room, measure);
    return cutText(text, room, measure);
}

CellTextLines cellTextLines(const QString& text, double room, int maxLines, bool wrap,
                            const TextMeasure& measure) {
    CellTextLines out;
    // Most cells: one line that fits.
    if (!text.contains(QLatin1Char('\n')) && fits(text, room, measure)) {
        out.lines << text;
        return out;
    }
    if (isNumberText(text)) {
        out.lines << fitCellLine(text, room, measure);
        out.cut = out.lines.front() != text;
        return out;
    }
    QStringList lines;
    QString plain = text;
    plain.remove(QLatin1Char('\r'));
    for (const QString& paragraph : plain.split(QLatin1Char('\n'))) {
        if (wrap && !fits(paragraph, room, measure))
            lines << wrapParagraph(paragraph, room, measure);
        else
            lines << paragraph;
    }
    maxLines = std::max(1, maxLines);
    const bool leftOver = lines.size() > maxLines;
    if (leftOver) lines = lines.mid(0, maxLines);
    for (int i = 0; i < lines.size(); ++i) {
        // The last line shown ends in the ellipsis when lines are left over.
        const QString shown = leftOver && i == lines.size() - 1
                                  ? cutText(lines[i], room, measure)
                                  : fitCellLine(lines[i], room, measure);
        out.cut = out.cut || shown != lines[i];
        out.lines << shown;
    }
    out.cut = out.cut || leftOver;
    return out;
}

} // namespace kova::platform
