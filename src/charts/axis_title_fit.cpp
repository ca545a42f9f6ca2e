#include "charts/axis_title_fit.h"

#include <algorithm>
#include <limits>

namespace kova::charts {

namespace {

const QString kEllipsis = QStringLiteral("…");
const QLatin1Char kSpace(' ');

struct Words {
    QStringList all;
    int tailFrom = 0;           // the first word of the tail (all.size(): none)
    std::vector<bool> inGroup;  // a break before word k falls inside parentheses
};

Words splitWords(const QString& title) {
    Words w;
    w.all = title.split(kSpace, Qt::SkipEmptyParts);
    const int tailWords = static_cast<int>(titleTail(title).split(kSpace, Qt::SkipEmptyParts).size());
    w.tailFrom = static_cast<int>(w.all.size()) - tailWords;
    int depth = 0;
    for (const QString& word : w.all) {
        w.inGroup.push_back(depth > 0);
        for (QChar c : word) {
            if (c == QLatin1Char('(')) ++depth;
            if (c == QLatin1Char(')')) depth = std::max(0, depth - 1);
        }
    }
    return w;
}

QString joined(const QStringList& words, int from, int to) {
    return words.mid(from, to - from).join(kSpace);
}

// The longest start of `text` that fits `room` with "…" after it (the text itself when
// it fits; "…" alone when no character does). `after` follows on the same line.
QString elided(const QString& text, double room, int size, const TitleWidth& width,
               const QString& after = QString()) {
    if (width(text + after, size) <= room) return text + after;
    int lo = 0, hi = static_cast<int>(text.size()) - 1; // characters kept
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (width(text.left(mid).trimmed() + kEllipsis + after, size) <= room)
            lo = mid;
        else
            hi = mid - 1;
    }
    return text.left(lo).trimmed() + kEllipsis + after;
}

// The two lines at `size`, broken between words: before the tail when both fit so,
// else where the longer line is shortest; inside parentheses only when `inGroup`.
QStringList twoLines(const Words& w, double length, int size, const TitleWidth& width,
                     bool inGroup) {
    const int n = static_cast<int>(w.all.size());
    if (n < 2) return {};
    const auto lineAt = [&](int k) {
        return QStringList{joined(w.all, 0, k), joined(w.all, k, n)};
    };
    if (w.tailFrom > 0 && w.tailFrom < n) {
        const QStringList lines = lineAt(w.tailFrom);
        if (width(lines[0], size) <= length && width(lines[1], size) <= length) return lines;
    }
    QStringList best;
    double longest = std::numeric_limits<double>::infinity();
    for (int k = 1; k < n; ++k) {
        if (w.inGroup[static_cast<size_t>(k)] && !inGroup) continue;
        const QStringList lines = lineAt(k);
        const double a = width(lines[0], size), b = width(lines[1], size);
        if (a > length || b > length || !(std::max(a, b) < longest)) continue;
        best = lines;
        longest = std::max(a, b);
    }
    return best;
}

// The words of line 1: as many as fit from the first one.
int greedy(const QStringList& words, int to, double length, int size, const TitleWidth& width) {
    int k = 0;
    while (k < to && width(joined(words, 0, k + 1), size) <= length) ++k;
    return k;
}

// Two lines at the minimum size with the cut marked: the tail whole at the end of line 2
// when it fits a line, the words before it cut where they run out of room; else the
// tail over both lines after the mark alone; else the words as far as they go.
QStringList cutLines(const QString& title, const Words& w, double length, int size,
                     const TitleWidth& width) {
    const int n = static_cast<int>(w.all.size());
    const QString tail = joined(w.all, w.tailFrom, n);
    if (!tail.isEmpty() && w.tailFrom > 0 && width(tail, size) > length) {
        const QStringList lines =
            twoLines(splitWords(kEllipsis + kSpace + tail), length, size, width, true);
        if (!lines.isEmpty()) return lines;
    }
    if (!tail.isEmpty() && w.tailFrom > 0 && width(tail, size) <= length) {
        const int first = greedy(w.all, w.tailFrom, length, size, width);
        const QString head = joined(w.all, 0, w.tailFrom);
        if (first == 0) return {elided(head, length, size, width), tail};
        const QString line1 = joined(w.all, 0, first);
        const QString rest = joined(w.all, first, w.tailFrom);
        if (rest.isEmpty()) return {line1, tail};
        const QString line2 = elided(rest, length, size, width, kSpace + tail);
        if (!line2.startsWith(kEllipsis)) return {line1, line2};
        // No letter of the rest fits before the tail: the cut ends line 1.
        return {elided(line1 + kSpace + rest, length, size, width), tail};
    }
    const int first = greedy(w.all, n, length, size, width);
    if (first == 0) return {elided(title.simplified(), length, size, width)};
    return {joined(w.all, 0, first), elided(joined(w.all, first, n), length, size, width)};
}

} // namespace

QString titleTail(const QString& title) {
    const QString t = title.simplified();
    int end = static_cast<int>(t.size());
    int start = end;
    while (end > 0 && t[end - 1] == QLatin1Char(')')) {
        int depth = 0;
        int i = end - 1;
        for (; i >= 0; --i) {
            if (t[i] == QLatin1Char(')')) ++depth;
            if (t[i] == QLatin1Char('(') && --depth == 0) break;
        }
        if (i < 0 || (i > 0 && t[i - 1] != kSpace)) break; // unbalanced, or inside a word
        start = i;
        end = std::max(0, i - 1);
    }
    return t.mid(start);
}

AxisTitleFit fitAxisTitle(const QString& title, double length, int size, int minSize,
                          const TitleWidth& width) {
    AxisTitleFit fit;
    fit.size = size;
    if (title.trimmed().isEmpty()) return fit;
    const Words w = splitWords(title);
    minSize = std::min(minSize, size);
    // Two lines hold the title at about twice the axis' length, so nothing fits at a size
    // where it is eight lengths wide. Its width grows with the size: the sizes above twice
    // the one where it is four lengths wide are passed over unmeasured, so that a size far
    // too large costs one measure, not one at every size down.
    int from = size;
    if (const double whole = width(title, size); whole > 4 * length) {
        const double fourLengths = std::max(0.0, 4 * length) / whole * size;
        from = static_cast<int>(std::clamp(2 * fourLengths + 1, double(minSize), double(size)));
    }
    // A smaller size before a break inside parentheses, a break anywhere before a cut.
    for (bool inGroup : {false, true}) {
        for (int s = from; s >= minSize; --s) {
            fit.size = s;
            if (!inGroup && width(title, s) <= length) {
                fit.lines = {title};
                return fit;
            }
            fit.lines = twoLines(w, length, s, width, inGroup);
            if (!fit.lines.isEmpty()) return fit;
        }
    }
    fit.size = minSize;
    fit.lines = cutLines(title, w, length, minSize, width);
    fit.cut = true;
    return fit;
}

} // namespace kova::charts
