#include "platform/cell_text.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>
#include <vector>

namespace kova::platform {

namespace {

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

// A number as its significant digits: value = sign 0.digits x 10^point. Zero has no
// digits. Rounding works on these decimal digits, so "0.00039305" rounds up at four
// digits whatever the nearest double is.
struct Digits {
    QString sign;   // as written: "", "-" or "+"
    QString digits; // no leading zeros
    int point = 0;
    int decimals = 0;     // decimals written (of the mantissa in exponent form)
    bool exponent = false; // written in exponent form
};

// The parts of a plain number as written, spaces around it left out.
struct NumberScan {
    QChar sign; // '+', '-' or none (0)
    const QChar* intStart = nullptr;
    int intDigits = 0;
    const QChar* fracStart = nullptr;
    int decimals = 0;
    int power = 0; // the integer digits plus the exponent
    bool exponent = false;
};

// Finds the parts of a plain number ("-1.5", ".5", "2.35E-05"); false for any other text.
bool scanNumber(const QString& text, NumberScan& n) {
    const QChar* p = text.constData();
    const QChar* end = p + text.size();
    const auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    while (p < end && p->isSpace()) ++p;
    while (end > p && (end - 1)->isSpace()) --end;
    n = NumberScan();
    if (p < end && (*p == QLatin1Char('+') || *p == QLatin1Char('-'))) n.sign = *p++;
    n.intStart = p;
    while (p < end && digit(*p)) ++p;
    n.intDigits = int(p - n.intStart);
    n.fracStart = p;
    if (p < end && *p == QLatin1Char('.')) n.fracStart = ++p;
    while (p < end && digit(*p)) ++p;
    n.decimals = int(p - n.fracStart);
    if (n.intDigits + n.decimals == 0) return false;
    n.power = n.intDigits;
    if (p < end && (*p == QLatin1Char('e') || *p == QLatin1Char('E'))) {
        ++p;
        bool negative = false;
        if (p < end && (*p == QLatin1Char('+') || *p == QLatin1Char('-'))) negative = *p++ == QLatin1Char('-');
        const QChar* first = p;
        int e = 0;
        while (p < end && digit(*p)) e = std::min(e * 10 + (p++->unicode() - '0'), 100000);
        if (p == first) return false;
        n.exponent = true;
        n.power += negative ? -e : e;
    }
    return p == end;
}

// Reads a plain number ("-1.5", ".5", "2.35E-05"); false for any other text.
bool readNumber(const QString& text, Digits& d) {
    NumberScan n;
    d = Digits();
    if (!scanNumber(text, n)) return false;
    if (!n.sign.isNull()) d.sign = QString(n.sign);
    d.decimals = n.decimals;
    d.exponent = n.exponent;
    QString whole = QString(n.intStart, n.intDigits) + QString(n.fracStart, n.decimals);
    int first = 0;
    while (first < whole.size() && whole[first] == QLatin1Char('0')) ++first;
    d.digits = whole.mid(first);
    while (d.digits.endsWith(QLatin1Char('0'))) d.digits.chop(1);
    d.point = n.power - first;
    return true;
}

// The first n (>= 1) significant digits, rounded half away from zero; a carry out of
// the first digit moves the point.
void roundTo(const Digits& d, int n, QString& out, int& point) {
    point = d.point;
    if (d.digits.size() <= n) {
        out = d.digits + QString(n - d.digits.size(), QLatin1Char('0'));
        return;
    }
    out = d.digits.left(n);
    if (d.digits[n] < QLatin1Char('5')) return;
    int i = n - 1;
    for (; i >= 0 && out[i] == QLatin1Char('9'); --i) out[i] = QLatin1Char('0');
    if (i >= 0) {
        out[i] = QChar(out[i].unicode() + 1);
    } else {
        out = QLatin1Char('1') + out.left(n - 1);
        ++point;
    }
}

// The number with k decimals in plain form; empty when that leaves no significant digit.
QString plainForm(const Digits& d, int k) {
    if (d.digits.isEmpty()) return d.sign + QLatin1Char('0') + (k > 0 ? QLatin1Char('.') + QString(k, QLatin1Char('0')) : QString());
    const int n = d.point + k;
    if (n < 0 || (n == 0 && d.digits[0] < QLatin1Char('5'))) return {}; // would read as 0
    QString r;
    int point = 0;
    if (n == 0) {
        r = QStringLiteral("1"); // rounded up into the last decimal: 0.06 -> 0.1
        point = d.point + 1;
    } else {
        roundTo(d, n, r, point);
    }
    // r holds n digits from 10^(point-1) down; after a carry one digit more is due.
    const int intDigits = point;
    QString all = r + QString(std::max(0, point + k - int(r.size())), QLatin1Char('0'));
    QString intPart, fracPart;
    if (intDigits <= 0) {
        intPart = QStringLiteral("0");
        fracPart = QString(-intDigits, QLatin1Char('0')) + all;
    } else {
        intPart = all.left(intDigits);
        fracPart = all.mid(intDigits);
    }
    fracPart = fracPart.left(k);
    return d.sign + intPart + (k > 0 ? QLatin1Char('.') + fracPart : QString());
}

// The number with m decimals in its mantissa: "-4.65E-09", at least two exponent digits.
QString exponentForm(const Digits& d, int m) {
    QString r;
    int point = 1;
    if (d.digits.isEmpty())
        r = QString(m + 1, QLatin1Char('0'));
    else
        roundTo(d, m + 1, r, point);
    const int e = d.digits.isEmpty() ? 0 : point - 1;
    QString exp = QString::number(std::abs(e));
    if (exp.size() < 2) exp.prepend(QLatin1Char('0'));
    return d.sign + r.left(1) + (m > 0 ? QLatin1Char('.') + r.mid(1) : QString()) +
           QLatin1Char('E') + (e < 0 ? QLatin1Char('-') : QLatin1Char('+')) + exp;
}

// The number rounded to fit: in its plain form with as many decimals as fit (at least one
// significant digit left), or in exponent form with as many mantissa digits as fit,
// whichever shows more significant digits (the plain form on a tie); a number written in
// exponent form keeps it. "#"s when not even one digit and its exponent fit.
QString fitNumber(const Digits& d, double room, const TextMeasure& measure) {
    int bestSig = 0;
    QString best;
    if (!d.exponent) {
        // Fewer decimals first: the most that fit.
        // Fewer decimals than these leave no significant digit.
        const int fewest = d.digits.isEmpty() ? 0 : std::max(0, 1 - d.point);
        const int k = lastThat(fewest, d.decimals - 1, [&](int k) {
            const QString t = plainForm(d, k);
            return !t.isEmpty() && fits(t, room, measure);
        });
        if (k >= fewest) {
            best = plainForm(d, k);
            bestSig = d.digits.isEmpty() ? 1 : d.point + k;
        } else if (fewest > 0) {
            // One decimal fewer may still round up into a digit: 0.0996 -> 0.1.
            const QString t = plainForm(d, fewest - 1);
            if (!t.isEmpty() && fits(t, room, measure)) {
                best = t;
                bestSig = 1;
            }
        }
    }
    // Mantissa decimals the written text has room for at most (15 for long plain forms).
    const int most = d.exponent ? d.decimals - 1 : std::max(0, int(d.digits.size()) - 1);
    if (most >= 0 && most + 1 > bestSig) {
        const int e = lastThat(std::max(0, bestSig), most, [&](int k) {
            return fits(exponentForm(d, k), room, measure);
        });
        if (e >= std::max(0, bestSig)) {
            best = exponentForm(d, e);
            bestSig = e + 1;
        }
    }
    return best.isEmpty() ? hashes(room, measure) : best;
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

// How much of a word wider than the room its line takes: the most whole characters that
// fit (at least one), ending after the last "/" or "\" among them where that leaves more
// than the separator alone, so that a path breaks between its folders.
int wordBreak(const QString& word, double room, const TextMeasure& measure) {
    int n = lastThat(1, int(word.size()) - 1,
                     [&](int k) { return fits(word.left(k), room, measure); });
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, word);
    characters.setPosition(std::max(n, 1));
    if (!characters.isAtBoundary()) characters.toPreviousBoundary();
    if (characters.position() <= 0) {
        characters.toStart();
        characters.toNextBoundary();
    }
    n = int(characters.position());
    for (int i = n - 1; i >= 1; --i)
        if (word[i] == QLatin1Char('/') || word[i] == QLatin1Char('\\')) return i + 1;
    return n;
}

// A line of a text (not a number, date or time) in the room: whole, or its leading part
// and the ellipsis, whatever digits it holds.
QString fitTextLine(const QString& line, double room, const TextMeasure& measure) {
    return fits(line, room, measure) ? line : cutText(line, room, measure);
}

// A line of a wrapped paragraph and where in the paragraph it starts.
struct WrappedLine {
    QString text;
    int start = 0;
};

// Greedy word wrap of one paragraph at its spaces. A word wider than the room stays on a
// line of its own (fitted later), or with `breakWords` is broken into lines that fit.
std::vector<WrappedLine> wrapParagraph(const QString& paragraph, double room,
                                       const TextMeasure& measure, bool breakWords) {
    std::vector<WrappedLine> lines;
    WrappedLine line;
    const int size = int(paragraph.size());
    for (int i = 0; i < size;) {
        if (paragraph[i] == QLatin1Char(' ')) {
            ++i;
            continue;
        }
        int end = i;
        while (end < size && paragraph[end] != QLatin1Char(' ')) ++end;
        const QString word = paragraph.mid(i, end - i);
        if (line.text.isEmpty()) {
            line = {word, i};
        } else if (const QString joined = line.text + QLatin1Char(' ') + word;
                   fits(joined, room, measure)) {
            line.text = joined;
        } else {
            lines.push_back(line);
            line = {word, i};
        }
        // Only a word alone on its line can be wider than the room: its pieces lie in
        // the paragraph one after the other.
        if (breakWords) {
            while (!fits(line.text, room, measure)) {
                const int n = wordBreak(line.text, room, measure);
                if (n >= line.text.size()) break; // one character wider than the room
                lines.push_back({line.text.left(n), line.start});
                line = {line.text.mid(n), line.start + n};
            }
        }
        i = end;
    }
    lines.push_back(line);
    return lines;
}

} // namespace

bool isNumberText(const QString& text) {
    NumberScan n; // what readNumber reads, without building its digits
    return scanNumber(text, n);
}

// Whether the text is made of number characters only, with at most `sig` digits before
// its exponent: then it is its own answer below, a number or not. This spares the parse
// for the tables' fixed formats ("1.66323E+01"), which a run writes at every step.
static bool isShortNumberText(const QString& text, int sig) {
    int digits = 0;
    bool exponent = false;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u >= u'0' && u <= u'9') {
            if (!exponent && ++digits > sig) return false;
        } else if (u == u'E' || u == u'e') {
            exponent = true;
        } else if (u != u'+' && u != u'-' && u != u'.') {
            return false;
        }
    }
    return !text.isEmpty();
}

namespace {

// numberAtDigits for a text of the ASCII characters a table's numbers are written in, up
// to kFastChars of them: the same reading, rounding and choice of form as readNumber,
// roundTo, plainForm and exponentForm, on fixed buffers, so that a live table measuring
// every new row's numbers allocates only its answer. False for any other text.
constexpr int kFastChars = 64;

struct FastDigits {
    char sign = 0; // 0, '+' or '-'
    char digits[2 * kFastChars];
    int size = 0;
    int point = 0;
    int decimals = 0;
    bool exponent = false;
};

// Characters appended to a fixed buffer.
struct FastText {
    char16_t chars[6 * kFastChars];
    int size = 0;
    void add(char c) { chars[size++] = char16_t(c); }
    void add(char c, int times) {
        for (int i = 0; i < times; ++i) add(c);
    }
    void add(const char* p, int n) {
        for (int i = 0; i < n; ++i) add(p[i]);
    }
    QString string() const { return QString(reinterpret_cast<const QChar*>(chars), size); }
};

bool fastRead(const QString& text, FastDigits& d) {
    if (text.size() > kFastChars) return false;
    for (const QChar ch : text)
        if (ch.unicode() >= 128) return false;
    NumberScan n;
    if (!scanNumber(text, n)) return false;
    d.sign = char(n.sign.unicode());
    d.decimals = n.decimals;
    d.exponent = n.exponent;
    char whole[2 * kFastChars];
    int size = 0;
    for (const QChar* q = n.intStart; q < n.intStart + n.intDigits; ++q) whole[size++] = char(q->unicode());
    for (const QChar* q = n.fracStart; q < n.fracStart + n.decimals; ++q) whole[size++] = char(q->unicode());
    int first = 0;
    while (first < size && whole[first] == '0') ++first;
    int last = size;
    while (last > first && whole[last - 1] == '0') --last;
    d.size = last - first;
    std::copy(whole + first, whole + last, d.digits);
    d.point = n.power - first;
    return true;
}

// roundTo's rounding: the first n digits into `out`, the point after a carry in `point`.
void fastRoundTo(const FastDigits& d, int n, char* out, int& point) {
    point = d.point;
    if (d.size <= n) {
        std::copy(d.digits, d.digits + d.size, out);
        std::fill(out + d.size, out + n, '0');
        return;
    }
    std::copy(d.digits, d.digits + n, out);
    if (d.digits[n] < '5') return;
    int i = n - 1;
    for (; i >= 0 && out[i] == '9'; --i) out[i] = '0';
    if (i >= 0) {
        ++out[i];
    } else {
        std::copy_backward(out, out + n - 1, out + n);
        out[0] = '1';
        ++point;
    }
}

// exponentForm with m mantissa decimals.
void fastExponentForm(const FastDigits& d, int m, FastText& t) {
    char r[2 * kFastChars + 1];
    int point = 1;
    if (d.size == 0)
        std::fill(r, r + m + 1, '0');
    else
        fastRoundTo(d, m + 1, r, point);
    const int e = d.size == 0 ? 0 : point - 1;
    if (d.sign) t.add(d.sign);
    t.add(r[0]);
    if (m > 0) {
        t.add('.');
        t.add(r + 1, m);
    }
    t.add('E');
    t.add(e < 0 ? '-' : '+');
    char exp[8];
    int digits = 0;
    for (int a = std::abs(e); a > 0 || digits < 2; a /= 10) exp[digits++] = char('0' + a % 10);
    while (digits > 0) t.add(exp[--digits]);
}

// plainForm with k decimals; false when that leaves no significant digit.
bool fastPlainForm(const FastDigits& d, int k, FastText& t) {
    if (d.size == 0) {
        if (d.sign) t.add(d.sign);
        t.add('0');
        if (k > 0) {
            t.add('.');
            t.add('0', k);
        }
        return true;
    }
    const int n = d.point + k;
    if (n < 0 || (n == 0 && d.digits[0] < '5')) return false;
    char r[2 * kFastChars + 1];
    int rsize = n, point = 0;
    if (n == 0) {
        r[0] = '1';
        rsize = 1;
        point = d.point + 1;
    } else {
        fastRoundTo(d, n, r, point);
    }
    // The digits from 10^(point-1) down, padded with zeros to k decimals.
    const int total = rsize + std::max(0, point + k - rsize);
    const auto digitAt = [&](int i) { return i < rsize ? r[i] : '0'; };
    if (d.sign) t.add(d.sign);
    int next = 0; // the next of the `total` digits
    if (point <= 0) {
        t.add('0');
    } else {
        for (; next < std::min(point, total); ++next) t.add(digitAt(next));
    }
    if (k > 0) {
        t.add('.');
        int written = 0;
        for (int z = 0; z < -point && written < k; ++z, ++written) t.add('0');
        for (; next < total && written < k; ++next, ++written) t.add(digitAt(next));
    }
    return true;
}

bool fastNumberAtDigits(const QString& text, int sig, QString& answer) {
    FastDigits d;
    if (!fastRead(text, d)) return false;
    if (d.size <= sig) {
        answer = text.trimmed();
        return true;
    }
    FastText e;
    fastExponentForm(d, d.exponent ? std::min(sig - 1, d.decimals) : sig - 1, e);
    if (d.exponent) {
        answer = e.string();
        return true;
    }
    FastText plain;
    const bool any = fastPlainForm(d, std::clamp(sig - d.point, 0, d.decimals), plain);
    answer = any && plain.size > 0 && plain.size <= e.size ? plain.string() : e.string();
    return true;
}

} // namespace

QString numberAtDigits(const QString& text, int sig) {
    if (isShortNumberText(text, std::max(1, sig))) return text;
    if (QString fast; sig >= 1 && fastNumberAtDigits(text, sig, fast)) return fast;
    return numberAtDigitsGeneral(text, sig);
}

QString numberAtDigitsGeneral(const QString& text, int sig) {
    Digits d;
    if (!readNumber(text, d)) return text;
    sig = std::max(1, sig);
    if (d.digits.size() <= sig) return text.trimmed();
    const QString e = exponentForm(d, d.exponent ? std::min(sig - 1, d.decimals) : sig - 1);
    if (d.exponent) return e;
    const QString plain = plainForm(d, std::clamp(sig - d.point, 0, d.decimals));
    return !plain.isEmpty() && plain.size() <= e.size() ? plain : e;
}

bool isDateTimeText(const QString& text) {
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*(\d{1,4}[/.-]\d{1,2}[/.-]\d{1,4}(\s+\d{1,2}:\d{2}(:\d{2})?(\s*[AaPp][Mm])?)?|\d{1,2}:\d{2}(:\d{2})?(\s*[AaPp][Mm])?)\s*$)"));
    return re.match(text).hasMatch();
}

QString fitCellLine(const QString& text, double room, const TextMeasure& measure) {
    if (fits(text, room, measure)) return text;
    Digits d;
    if (readNumber(text, d)) return fitNumber(d, room, measure);
    if (isDateTimeText(text)) return hashes(room, measure);
    return cutText(text, room, measure);
}

QString fitStatusLine(const QString& text, double room, const TextMeasure& measure) {
    if (fits(text, room, measure) || isNumberText(text) || isDateTimeText(text))
        return fitCellLine(text, room, measure);
    // A text around one number ("<- 6.00000E+02 ->") rounds its number before it is cut.
    static const QRegularExpression token(
        QStringLiteral(R"((?<![\w.])[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?(?![\w.]))"));
    QRegularExpressionMatchIterator it = token.globalMatch(text);
    if (it.hasNext()) {
        const QRegularExpressionMatch n = it.next();
        if (!it.hasNext()) {
            const QString before = text.left(n.capturedStart());
            const QString after = text.mid(n.capturedEnd());
            Digits d;
            readNumber(n.captured(), d);
            const QString number = fitNumber(d, room, [&](const QString& t) {
                return measure(before + t + after);
            });
            // Not even one digit and the exponent: "#"s rather than a cut that reads as
            // another number.
            if (number.isEmpty() || number.startsWith(QLatin1Char('#'))) return hashes(room, measure);
            return before + number + after;
        }
    }
    return cutText(text, room, measure);
}

CellTextLines cellTextLines(const QString& text, double room, int maxLines, bool wrap,
                            const TextMeasure& measure, bool breakWords) {
    CellTextLines out;
    // Most cells: one line that fits.
    if (!text.contains(QLatin1Char('\n')) && fits(text, room, measure)) {
        out.lines << text;
        return out;
    }
    // A number, date or time is one line, whole, rounded or "#"s: never wrapped or cut.
    if (isNumberText(text) || (!text.contains(QLatin1Char('\n')) && isDateTimeText(text))) {
        out.lines << fitCellLine(text, room, measure);
        out.cut = out.lines.front() != text;
        return out;
    }
    // Any other text is text, whatever digits it holds: its lines wrap, break and are cut,
    // never rounded or replaced by "#"s.
    struct Line {
        QString text;
        int paragraph = 0;
        int start = 0; // where in its paragraph the line starts
    };
    std::vector<Line> lines;
    QString plain = text;
    plain.remove(QLatin1Char('\r'));
    const QStringList paragraphs = plain.split(QLatin1Char('\n'));
    for (int p = 0; p < paragraphs.size(); ++p) {
        const QString& paragraph = paragraphs[p];
        if (wrap && !fits(paragraph, room, measure)) {
            for (WrappedLine& l : wrapParagraph(paragraph, room, measure, breakWords))
                lines.push_back({std::move(l.text), p, l.start});
        } else {
            lines.push_back({paragraph, p, 0});
        }
    }
    maxLines = std::max(1, maxLines);
    bool leftOver = int(lines.size()) > maxLines;
    int shownLines = std::min(int(lines.size()), maxLines);
    bool anyShown = false; // a line so far shows a character of the text
    for (int i = 0; i < shownLines; ++i) {
        if (leftOver && i == shownLines - 1) break; // the last line, cut below
        const Line& line = lines[size_t(i)];
        QString shown = fitTextLine(line.text, room, measure);
        // A character wider than the room: the line shows nothing of itself, and lines
        // after it would read on as if nothing were missing. The lines end before it, as
        // though the cell had no room for more; a text of which nothing shows is one line.
        if (!line.text.isEmpty() && shown != line.text &&
            (shown.isEmpty() || shown == QChar(kCutMark))) {
            shownLines = anyShown ? i : 1;
            leftOver = true;
            break;
        }
        anyShown = anyShown || !line.text.isEmpty();
        out.cut = out.cut || shown != line.text;
        out.lines << std::move(shown);
    }
    if (leftOver) {
        // The last line shown holds as much of the rest of its paragraph as fits, then
        // the ellipsis.
        const int last = shownLines - 1;
        out.lines.resize(last);
        const Line& line = lines[size_t(last)];
        const bool restOfParagraph =
            size_t(last) + 1 < lines.size() && lines[size_t(last) + 1].paragraph == line.paragraph;
        out.lines << cutText(restOfParagraph ? paragraphs[line.paragraph].mid(line.start)
                                             : line.text,
                             room, measure);
    }
    out.cut = out.cut || leftOver;
    // A cut text shows that it is cut: where not even the ellipsis fits, nothing of it
    // shows, rather than letters narrow enough to fit, with no mark, above a blank line.
    if (out.cut && !fits(QString(QChar(kCutMark)), room, measure))
        out.lines = QStringList{QString()};
    return out;
}

} // namespace kova::platform
