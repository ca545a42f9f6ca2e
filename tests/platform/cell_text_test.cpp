// The cell text fitted into a narrow cell: numbers rounded to fit (their sign and
// exponent kept) or shown as "#"s, dates whole or "#"s, other texts cut with the
// ellipsis whatever digits they hold, captions wrapped and numbers never; the status
// bar's texts around one number rounded. Widths are counted in characters (every
// character one unit, the ellipsis too), so each expected text is counted by hand.
#include "platform/cell_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace kova::platform;

namespace {

double chars(const QString& s) {
    return static_cast<double>(s.size());
}

struct FitCase {
    const char* text;
    double room;
    const char16_t* shown;
};

TEST(CellText, TextsNarrowerThanTheirCellAreRoundedOrCutWithoutReadingAsAnotherValue) {
    const FitCase cases[] = {
        // Texts that fit are drawn whole.
        {"0.000393049999999835", 20, u"0.000393049999999835"},
        {"2.35E-05", 8, u"2.35E-05"},
        {"", 0, u""},
        // Plain decimals lose decimals first, rounded: 0.0004 has one digit as 4E-04 has.
        {"0.000393049999999835", 6, u"0.0004"},
        {"0.000393049999999835", 9, u"0.0003930"},
        {"313030.581960566", 10, u"313030.582"},
        {"-313030.581960566", 10, u"-313030.58"},
        {"133257.9", 7, u"133258"},
        {"-1.5", 3, u"-2"},
        // A carry into a new digit: 9.996 at one decimal, 0.0996 at one.
        {"9.996", 4, u"10.0"},
        {"0.0996", 3, u"0.1"},
        // No decimals left to drop: exponent form.
        {"123456", 5, u"1E+05"},
        {"313030.581960566", 5, u"3E+05"},
        // Exponent forms keep the exponent and round their mantissa.
        {"-4.64881579637527E-09", 10, u"-4.649E-09"},
        {"-4.64881579637527E-09", 7, u"-5E-09"},
        {"0.00000E+00", 10, u"0.0000E+00"},
        {"0.00000E+00", 8, u"0.00E+00"},
        {"0.00000E+00", 6, u"0E+00"},
        {"2.35E-05", 7, u"2.4E-05"},
        {"9.99999E+02", 9, u"1.000E+03"},
        // Not even one digit and the exponent: "#"s.
        {"1.00E+05", 4, u"####"},
        {"-4.64881579637527E-09", 5, u"#####"},
        // A date is whole or "#"s, never another date.
        {"26/12/15", 7, u"#######"},
        {"14:05:09", 5, u"#####"},
        // A text around one number is text in a cell: cut, never rounded or "#"s.
        {"<- 6.00000E+02 ->", 15, u"<- 6.00000E+02\u2026"},
        {"<- 6.00000E+02 ->", 4, u"<-\u2026"},
        // Text keeps its leading part; the ellipsis alone, or nothing without room for it.
        {"#N/A", 3, u"#N\u2026"},
        {"#N/A", 1, u"\u2026"},
        {"#N/A", 0.5, u""},
        {"Curvature Total", 8, u"Curvatu\u2026"},
        // The space before the cut goes: "Load" and the mark.
        {"Load Total", 6, u"Load\u2026"},
        {"Section 1 2", 9, u"Section\u2026"},
    };
    for (const FitCase& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(fitCellLine(text, c.room, chars), QString::fromUtf16(c.shown))
            << c.text << " in " << c.room;
    }
}

// Texts that hold numbers but are not one: paths and names with numbers joined by "-",
// "_", "." and spaces, dates in folder names, a lone number at the start or the end. In
// any room too narrow for them they show their leading part and the ellipsis, on one line
// and wrapped, never "#"s or a rounded number; on paper, broken where they must, every
// character shows in order.
TEST(CellText, ATextWithNumbersInItIsCutAsTextAndPrintsWhole) {
    const char* const texts[] = {
        "/home/user/Projekte/Brücke-3/Kennlinie.sst",
        "/home/user/Projekte/Stahlkennlinie_Versuchsreihe_A/Kennlinie.sst",
        "Brücke-3",
        "Versuch_12_B",
        "Träger 12.5 m",
        "Kennlinie.2.sst",
        "/data/2024-05-17/run.inp",
        "/data/2024/05/17/run.inp",
        "Messung 17.05.2024 14:05",
        "12 Stäbe",
        "Stäbe 12",
        "3 /home/user/a.inp",
        "/home/user/a.inp 3",
        "-3",
    };
    const QString mark = QString(QChar(kCutMark));
    for (const char* t : texts) {
        const QString text = QString::fromUtf8(t);
        const bool number = isNumberText(text);
        for (int room = 1; room < int(text.size()); ++room) {
            SCOPED_TRACE(std::string(t) + " in " + std::to_string(room));
            const QString line = fitCellLine(text, room, chars);
            if (number) { // "-3" alone is a number: rounded or "#"s, as every number
                EXPECT_FALSE(line.contains(mark));
                continue;
            }
            EXPECT_FALSE(line.contains(QLatin1Char('#'))) << line.toStdString();
            EXPECT_TRUE(line.endsWith(mark)) << line.toStdString();
            EXPECT_TRUE(text.startsWith(line.chopped(1).trimmed())) << line.toStdString();
            // Wrapped in a cell of three lines: every line text, none "#"s.
            for (const QString& l : cellTextLines(text, room, 3, true, chars).lines)
                EXPECT_FALSE(l.contains(QLatin1Char('#'))) << l.toStdString();
            // On paper, with lines enough: every character, in order.
            const CellTextLines paper = cellTextLines(text, room, 1000, true, chars, true);
            EXPECT_FALSE(paper.cut);
            EXPECT_EQ(paper.lines.join(QString()).remove(QLatin1Char(' ')),
                      QString(text).remove(QLatin1Char(' ')));
        }
    }
}

// The status bar's texts at every width: a text around one number rounds it (its
// exponent kept) or is "#"s, never cut into a text that reads as another number; a
// number, a date or a plain text as in a cell.
TEST(CellText, StatusTextsAroundOneNumberRoundItAtEveryWidth) {
    const FitCase cases[] = {
        {"<- 6.00000E+02 ->", 17, u"<- 6.00000E+02 ->"},
        {"<- 6.00000E+02 ->", 15, u"<- 6.000E+02 ->"},
        {"<- 6.00000E+02 ->", 11, u"<- 6E+02 ->"},
        {"<- 6.00000E+02 ->", 10, u"##########"},
        {"-1.23456E+02", 9, u"-1.23E+02"},
        {"Loading (Dead + Live)", 10, u"Loading (\u2026"},
        {"Start (MM)", 8, u"Start (\u2026"},
    };
    for (const FitCase& c : cases)
        EXPECT_EQ(fitStatusLine(QString::fromUtf8(c.text), c.room, chars),
                  QString::fromUtf16(c.shown))
            << c.text << " in " << c.room;
    for (const char* t : {"<- 6.00000E+02 ->", "<- -1.17335E+05 ->", "2.81084E-02", "100%"}) {
        const QString text = QString::fromLatin1(t);
        for (int room = 1; room <= int(text.size()); ++room) {
            const QString shown = fitStatusLine(text, room, chars);
            SCOPED_TRACE(std::string(t) + " in " + std::to_string(room) + ": " +
                         shown.toStdString());
            EXPECT_LE(shown.size(), room);
            EXPECT_FALSE(shown.contains(QChar(kCutMark)));
            if (!shown.startsWith(QLatin1Char('#')) && text.contains(QLatin1Char('E'))) {
                EXPECT_TRUE(shown.contains(QLatin1Char('E')));
            }
        }
    }
}

// The significant digits a shown number has: its mantissa's digits from the first one
// that is not zero (a zero shows one).
int shownDigits(const QString& shown) {
    QString mantissa = shown.section(QLatin1Char('E'), 0, 0);
    mantissa.remove(QLatin1Char('-')).remove(QLatin1Char('+')).remove(QLatin1Char('.'));
    int first = 0;
    while (first < mantissa.size() && mantissa[first] == QLatin1Char('0')) ++first;
    return std::max(1, int(mantissa.size()) - first);
}

// The most significant digits any rounded form of the text can show in `width`
// characters, tried by printf: plain forms with fewer decimals than written (not for a
// text in exponent form), exponent forms with fewer mantissa digits than written.
int mostDigitsThatFit(const QString& text, int width) {
    const double v = text.toDouble();
    const bool exponent = text.contains(QLatin1Char('E'));
    const QString mantissa = text.section(QLatin1Char('E'), 0, 0);
    const int written = mantissa.contains(QLatin1Char('.'))
                            ? int(mantissa.size() - mantissa.indexOf(QLatin1Char('.')) - 1)
                            : 0;
    int best = 0;
    char buf[400];
    for (int k = 0; !exponent && k < written; ++k) {
        std::snprintf(buf, sizeof buf, "%.*f", k, v);
        const QString t = QString::fromLatin1(buf);
        if (t.size() <= width && t.toDouble() != 0) best = std::max(best, shownDigits(t));
    }
    const int digits = shownDigits(mantissa);
    for (int s = 1; s < (exponent ? written + 1 : digits + 1); ++s) {
        std::snprintf(buf, sizeof buf, "%.*E", s - 1, v);
        if (int(std::strlen(buf)) <= width) best = std::max(best, s);
    }
    return best;
}

// Every width from 1 to 20 characters: what is shown fits, reads as the value rounded to
// the digits shown (rounded by printf, independently of the cell rule), keeps as many
// digits as any rounded form could in that width, and is "#"s only when none fits.
TEST(CellText, NumbersRoundedToEveryWidthReadAsTheValueAtTheirShownDigits) {
    const char* const numbers[] = {
        "0", "0.00000E+00", "-7", "100000", "123456789", "-2141.927149835", "1E-300",
        "1E+300", "1.23456789012345E+300", "0.000393049999999835", "313030.581960566",
        "-4.64E-09", "-4.64881579637527E-09", "6.00000E+02", "-1.17335E+05", "9.99999E+02",
        "0.0996", "12.56",
    };
    for (const char* n : numbers) {
        const QString text = QString::fromLatin1(n);
        for (int width = 1; width <= 20; ++width) {
            const QString shown = fitCellLine(text, width, chars);
            SCOPED_TRACE(std::string(n) + " in " + std::to_string(width) + ": " + shown.toStdString());
            ASSERT_LE(shown.size(), width);
            if (shown == text) continue;
            const int most = mostDigitsThatFit(text, width);
            if (shown.startsWith(QLatin1Char('#'))) {
                EXPECT_EQ(most, 0);
                EXPECT_EQ(shown, QString(width, QLatin1Char('#')));
                continue;
            }
            bool ok = false;
            const double read = shown.toDouble(&ok);
            ASSERT_TRUE(ok);
            // The value rounded as shown (to the decimals of a plain form, to the mantissa
            // decimals of an exponent form), by printf; nudged away from zero so that a
            // decimal tie rounds away from zero as the written text does.
            const QString mantissa = shown.section(QLatin1Char('E'), 0, 0);
            const int decimals = mantissa.contains(QLatin1Char('.'))
                                     ? int(mantissa.size() - mantissa.indexOf(QLatin1Char('.')) - 1)
                                     : 0;
            const double v = text.toDouble() * (1 + 4e-16);
            char buf[400];
            std::snprintf(buf, sizeof buf, shown.contains(QLatin1Char('E')) ? "%.*E" : "%.*f",
                          decimals, v);
            EXPECT_DOUBLE_EQ(read, std::strtod(buf, nullptr));
            if (text.toDouble() != 0) EXPECT_GE(shownDigits(shown), most);
            EXPECT_EQ(shown.startsWith(QLatin1Char('-')), text.startsWith(QLatin1Char('-')));
            if (text.contains(QLatin1Char('E'))) EXPECT_TRUE(shown.contains(QLatin1Char('E')));
        }
    }
    // Texts that are not numbers: "#N/A" is cut as a text, a date is whole or "#"s.
    for (int width = 1; width <= 20; ++width) {
        const QString na = fitCellLine(QStringLiteral("#N/A"), width, chars);
        EXPECT_TRUE(na == QStringLiteral("#N/A") || na.endsWith(QChar(kCutMark))) << width;
        const QString date = fitCellLine(QStringLiteral("26/12/15"), width, chars);
        EXPECT_EQ(date, width >= 8 ? QStringLiteral("26/12/15") : QString(width, QLatin1Char('#')));
    }
}

TEST(CellText, NumbersAreTheTextsThatReadAsPlainNumbers) {
    for (const char* t : {"1", "-1.5", "+2.", ".5", "2.35E-05", "0.00000E+00", "313030.581960566"})
        EXPECT_TRUE(isNumberText(QString::fromLatin1(t))) << t;
    for (const char* t : {"", "-", ".", "E+05", "1.2.3", "#N/A", "1.5 m", "3.60E-04)", "NaN"})
        EXPECT_FALSE(isNumberText(QString::fromLatin1(t))) << t;
    // Spaces around, an exponent without digits, a sign alone, digits of other scripts.
    for (const char* t : {" 7 ", "\t-.5e+3\n", "1e0", "00012"})
        EXPECT_TRUE(isNumberText(QString::fromLatin1(t))) << t;
    for (const char* t : {"1e", "1e+", "+.", "- 1", "1 2", "1e5.0", "++1"})
        EXPECT_FALSE(isNumberText(QString::fromLatin1(t))) << t;
    EXPECT_FALSE(isNumberText(QString::fromUtf8("\u0661\u0662"))); // Arabic-Indic digits
    EXPECT_TRUE(isNumberText(QString::fromUtf8("\u00a012\u00a0"))); // no-break spaces around
}

// The room a column needs for a number at 6 significant digits, rounded by hand (half away
// from zero), in its shorter form, the plain one on a tie.
TEST(CellText, NumbersAtSixDigitsAreTheShorterOfTheirRoundedForms) {
    const struct {
        const char* text;
        const char* six;
    } cases[] = {
        {"431.432784447071", "431.433"},
        {"0.000199979999999935", "0.000199980"}, // plain and exponent both 11 characters
        {"-0.0000123456789", "-1.23457E-05"},    // plain would take 13
        {"1275972.41041042", "1275972"},
        {"999999.7", "1000000"},                 // the carry adds a digit
        {"0.9999996", "1.000000"},               // the six digits' decimals, after the carry
        {"2.35000000001E-05", "2.35000E-05"},    // written in exponent form: kept so
        {"-9.9999999E+99", "-1.00000E+100"},
        {" 12.5 ", "12.5"},                      // six digits or fewer: as written
        {"1.66323E+01", "1.66323E+01"},
        {"0.00000000000000", "0.00000000000000"},
        {"12345678901234567890", "1.23457E+19"},   // shorter than the 20 plain digits
        {"1234567890", "1234567890"},              // shorter than "1.23457E+09"
        {"abc", "abc"},
        {"1.5 m", "1.5 m"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numberAtDigits(QString::fromLatin1(c.text), 6), QString::fromLatin1(c.six)) << c.text;
}

// The quick reading of short ASCII numbers gives what the general reading gives, for the
// texts a run writes and for every shape of carry, sign, space and exponent.
TEST(CellText, NumbersAtDigitsReadQuicklyAsTheGeneralReadingDoes) {
    std::vector<QString> texts;
    std::srand(12345);
    for (int i = 0; i < 20000; ++i) {
        const double mantissa = double(std::rand()) / RAND_MAX * (std::rand() % 2 ? 1 : -1);
        const double v = mantissa * std::pow(10.0, std::rand() % 40 - 20);
        texts.push_back(QString::number(v, 'g', 1 + std::rand() % 17));
        texts.push_back(QString::number(v, 'f', std::rand() % 20));
        texts.push_back(QString::number(v, 'E', std::rand() % 16));
    }
    const char* const shapes[] = {
        "9999995", "99999949", "0.00000099999951", "-999999.5", "9.999995E+07", "0.0996",
        "0.06", "0.04", "5", "-0", "+0.000", "0", ".5", "5.", " 1.23456789 ", "+1234567.891",
        "1e-100000000", "1E+99999999", "00000001234567.800000", "0.000000000000000000001234567",
        "1234567890123456789012345678901234567890123456789012345678901234", // 64 digits
        "12345678901234567890123456789012345678901234567890123456789012345", // 65: general
        "9999999999999999999999999999999999999999999999999999999999.99999",
    };
    for (const char* t : shapes) texts.push_back(QString::fromLatin1(t));
    for (const QString& t : texts)
        for (int sig = 1; sig <= 8; ++sig)
            ASSERT_EQ(numberAtDigits(t, sig), numberAtDigitsGeneral(t, sig)) << t.toStdString() << " at " << sig;
}

struct LinesCase {
    const char* text;
    double room;
    int maxLines;
    bool wrap;
    QStringList lines;
    bool cut;
};

TEST(CellText, CaptionsWrapBetweenWordsAndNumbersStayOnOneLine) {
    const QString mark = QString(QChar(kCutMark));
    const LinesCase cases[] = {
        {"Curvature Total", 10, 2, true, {"Curvature", "Total"}, false},
        {"Curvature Total", 20, 2, true, {"Curvature Total"}, false},
        // Without word wrap the caption is cut on its one line.
        {"Curvature Total", 10, 2, false, {"Curvature" + mark}, true},
        // A number in a tall cell: one line, cut after the point or "#"s, never broken.
        {"1.00E+05", 8, 2, true, {"1.00E+05"}, false},
        {"1.00E+05", 4, 3, true, {"####"}, true},
        {"0.00000E+00", 9, 3, true, {"0.000E+00"}, true},
        // A word wider than the cell is cut on its own line.
        {"Compression Force", 6, 2, true, {"Compr" + mark, "Force"}, true},
        // More lines than room: the last one shown ends in the ellipsis.
        {"Moment Total Max value", 7, 2, true, {"Moment", "Total" + mark}, true},
        // Line breaks of the text; "\r\n" as one.
        {"a\r\nb", 5, 2, false, {"a", "b"}, false},
        {"a\nb", 5, 1, true, {"a" + mark}, true},
        // A cell of less than one line still shows one.
        {"abc", 5, 0, true, {"abc"}, false},
    };
    for (const LinesCase& c : cases) {
        const CellTextLines got =
            cellTextLines(QString::fromUtf8(c.text), c.room, c.maxLines, c.wrap, chars);
        EXPECT_EQ(got.lines, c.lines) << c.text << " in " << c.room;
        EXPECT_EQ(got.cut, c.cut) << c.text << " in " << c.room;
    }
}

// On paper a word wider than its cell breaks inside, after the last "/" or "\" that fits
// where there is one, so that every character prints; numbers and dates stay whole on one
// line, and without breaking the word is cut as on the screen.
TEST(CellText, OnPaperAWordWiderThanItsCellBreaksInsideAfterASeparatorWhereOneFits) {
    const QString mark = QString(QChar(kCutMark));
    struct Case {
        const char* text;
        double room;
        int maxLines;
        bool breakWords;
        QStringList lines;
        bool cut;
    };
    const Case cases[] = {
        // "/data/beam/sec" (14) does not fit in 12: the break follows "/data/beam/" (11).
        {"/data/beam/section.inp", 12, 3, true, {"/data/beam/", "section.inp"}, false},
        {"C:\\Kova\\Träger.inp", 10, 3, true, {"C:\\Kova\\", "Träger.inp"}, false},
        // No separator: as many characters as fit.
        {"Querschnittsberechnung", 8, 3, true, {"Querschn", "ittsbere", "chnung"}, false},
        // A separator in front alone is no line of its own.
        {"/abcdefghij", 5, 3, true, {"/abcd", "efghi", "j"}, false},
        // The broken word starts its own line; its last piece is followed as any word.
        {"see /data/x/beam.inp now", 10, 4, true, {"see", "/data/x/", "beam.inp", "now"}, false},
        {"/data/x/beam.inp ok", 11, 3, true, {"/data/x/", "beam.inp ok"}, false},
        // Never half of a character: each of these letters is two code units.
        {"\U0001D538\U0001D538\U0001D538", 3, 3, true,
         {"\U0001D538", "\U0001D538", "\U0001D538"}, false},
        // A cell narrower than one character: one line, cut to nothing.
        {"ab", -1, 3, true, {""}, true},
        // More pieces than lines: the last line shown ends in the ellipsis.
        {"Querschnittsberechnung", 8, 2, true, {"Querschn", "ittsber" + mark}, true},
        // A number is rounded, a date shown as "#"s, neither broken.
        {"12345678901234", 8, 3, true, {"1.23E+13"}, true},
        {"2024/03/05", 6, 3, true, {"######"}, true},
        // The screen cuts the word.
        {"/data/beam/section.inp", 12, 3, false, {"/data/beam/" + mark}, true},
    };
    for (const Case& c : cases) {
        const CellTextLines got = cellTextLines(QString::fromUtf8(c.text), c.room, c.maxLines,
                                                true, chars, c.breakWords);
        EXPECT_EQ(got.lines, c.lines) << c.text << " in " << c.room;
        EXPECT_EQ(got.cut, c.cut) << c.text << " in " << c.room;
    }
}

// A character wider than the cell shows on no line: the lines end before the first one
// that would show nothing of itself, the line before it ending in the ellipsis as when
// the cell has no room for more lines, and a text of which no character fits shows one
// line, as in a cell one line high. `slim` counts "i", "/" and the ellipsis one unit and
// every other character two, so that some characters fit where others do not.
TEST(CellText, ACharacterWiderThanItsCellEndsTheLinesShown) {
    const QString mark = QString(QChar(kCutMark));
    const TextMeasure slim = [](const QString& s) {
        double w = 0;
        for (const QChar ch : s)
            w += ch == QLatin1Char('i') || ch == QLatin1Char('/') || ch == QChar(kCutMark) ? 1 : 2;
        return w;
    };
    struct Case {
        const char* text;
        double room;
        int maxLines;
        bool slim;
        QStringList lines;
    };
    const Case cases[] = {
        // No character fits, nor the ellipsis: one empty line, however many lines the
        // cell has and whatever line breaks the text holds.
        {"/home/user/Auswertung_final/Diff1.log", 0.5, 100, false, {""}},
        {"Kennlinie\nVersuch 7", 0.5, 5, false, {""}},
        {"\nab", 0.5, 3, false, {""}},
        // The ellipsis fits (1), "D" (2) does not: the cut alone.
        {"Diff1", 1.5, 10, true, {mark}},
        // "i", "i", "/", "i", "i" fit a line each, "D" none: the fifth line is the last,
        // "iDx" cut to the ellipsis ("i" and the mark take 2).
        {"ii/iiDx", 1.5, 10, true, {"i", "i", "/", "i", mark}},
        // The character that fits nowhere lies after the last line shown: the cut as
        // before.
        {"iiD", 1.5, 2, true, {"i", mark}},
    };
    for (const Case& c : cases) {
        const CellTextLines got = cellTextLines(QString::fromUtf8(c.text), c.room, c.maxLines, true,
                                                c.slim ? slim : TextMeasure(chars), true);
        EXPECT_EQ(got.lines, c.lines) << c.text << " in " << c.room;
        EXPECT_TRUE(got.cut) << c.text << " in " << c.room;
    }
}

// A cut text always shows that it is cut: its last line shown ends in the ellipsis, alone
// where no character fits beside it, and where not even the ellipsis fits the cell shows
// nothing of the text. No line of a cut text is blank for want of room. `wide` counts
// "i", "/" and "t" one unit, the ellipsis three, "W" five and every other character two,
// so that narrow letters fit in cells too narrow for the ellipsis (3).
TEST(CellText, ACutTextEndsInTheEllipsisOrShowsNothingWhereTheEllipsisDoesNotFit) {
    const QString mark = QString(QChar(kCutMark));
    const TextMeasure wide = [](const QString& s) {
        double w = 0;
        for (const QChar ch : s)
            w += ch == QChar(kCutMark)                ? 3
                 : ch == QLatin1Char('W')             ? 5
                 : QStringLiteral("i/t").contains(ch) ? 1
                                                      : 2;
        return w;
    };
    const LinesCase cases[] = {
        // Narrower than the ellipsis: the path breaks into "/t", "m", "p", ... of which
        // three lines cannot show all, a line of "i"s meets a "W" wider than the room, and
        // four lines cannot show "a", "b", "", "c", "d". Nothing shows, in one line, rather
        // than narrow letters and a blank line without the mark.
        {"/tmp/Projekte", 2.5, 3, true, {""}, true},
        {"ii/iiWx", 1.5, 10, true, {""}, true},
        {"ab\n\ncd", 2.5, 4, true, {""}, true},
        {"Diff1", 2.5, 1, false, {""}, true},
        // Texts that show whole need no mark, however narrow the cell.
        {"i/t", 1.5, 3, true, {"i", "/", "t"}, false},
        {"/tmp/Projekte",
         2.5,
         100,
         true,
         {"/t", "m", "p", "/", "P", "r", "o", "j", "e", "k", "t", "e"},
         false},
        // The ellipsis fits (3): the last line ends in it, alone where "p" and the mark
        // (5) do not fit, after the lines shown whole.
        {"/tmp/Projekte", 3.5, 3, true, {"/t", "m", mark}, true},
        {"ii/iiWx", 3.5, 10, true, {"ii/", mark}, true},
        // An empty paragraph as the last line shown: the mark, not a blank line.
        {"ab\n\ncd", 10, 2, true, {"ab", mark}, true},
    };
    for (const LinesCase& c : cases) {
        const CellTextLines got =
            cellTextLines(QString::fromUtf8(c.text), c.room, c.maxLines, c.wrap, wide, true);
        EXPECT_EQ(got.lines, c.lines) << c.text << " in " << c.room;
        EXPECT_EQ(got.cut, c.cut) << c.text << " in " << c.room;
    }
}

// A cell with fewer lines than its text takes shows as much of the text as fits: the last
// line shown holds the rest of its paragraph, cut with the ellipsis where the room ends,
// not only the words that wrapped onto it. Words wider than the room break after "/" or
// "\" first, on the screen as on paper, so no part of a path is lost between two lines.
TEST(CellText, ACutTextShowsAsMuchOfItselfAsFits) {
    const QString mark = QString(QChar(kCutMark));
    const LinesCase cases[] = {
        // One line: ".../Versuch 7/Ke" (16) and the mark fill the 17 of the room.
        {".../Versuch 7/Kennlinie.sst", 17, 1, true, {".../Versuch 7/Ke" + mark}, true},
        // A date folder and spaces: the text is cut as text wherever the room ends.
        {"Messung 17.05.2024 14:05", 12, 1, true, {"Messung 17." + mark}, true},
        {"/data/Projekte_2026-12-16/Versuch 7.inp", 20, 1, true,
         {"/data/Projekte_2026" + mark}, true},
        // Three lines of a merged path: the first word breaks after its last "/" that
        // fits ("/home/user/", 11 of 14), then as many characters as fit; the third line
        // holds the rest, cut.
        {"/home/user/Projekte_2026-12-16/Versuch 7/rc-beam.inp", 14, 3, true,
         {"/home/user/", "Projekte_2026-", "12-16/Versuch" + mark}, true},
        // With lines enough, every character shows.
        {"/home/user/Projekte_2026-12-16/Versuch 7/rc-beam.inp", 14, 4, true,
         {"/home/user/", "Projekte_2026-", "12-16/Versuch", "7/rc-beam.inp"}, false},
        // The rest of a paragraph only: a line break ends what the last line can show.
        {"Kennlinie\nVersuch 7", 14, 1, true, {"Kennlinie" + mark}, true},
        {"a b\nc", 5, 1, true, {"a b" + mark}, true},
    };
    for (const LinesCase& c : cases) {
        const CellTextLines got =
            cellTextLines(QString::fromUtf8(c.text), c.room, c.maxLines, c.wrap, chars, true);
        EXPECT_EQ(got.lines, c.lines) << c.text << " in " << c.room;
        EXPECT_EQ(got.cut, c.cut) << c.text << " in " << c.room;
    }
}

} // namespace
