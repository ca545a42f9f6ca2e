// The cell text fitted into a narrow cell: numbers cut only after their point and marked
// by the ellipsis (their exponent kept) or shown as "#"s, other texts cut with the
// ellipsis, captions wrapped and numbers never. Widths are counted in characters (every
// character one unit, the ellipsis too), so each expected text is counted by hand.
#include "platform/cell_text.h"

#include <gtest/gtest.h>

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

TEST(CellText, TextsNarrowerThanTheirCellAreCutWithoutReadingAsAnotherValue) {
    const FitCase cases[] = {
        // Texts that fit are drawn whole.
        {"0.000393049999999835", 20, u"0.000393049999999835"},
        {"2.35E-05", 8, u"2.35E-05"},
        {"", 0, u""},
        // Plain decimals: "0." + three decimals + "…" is six.
        {"0.000393049999999835", 6, u"0.000\u2026"},
        // "313030." is seven, two decimals and the mark make ten.
        {"313030.581960566", 10, u"313030.58\u2026"},
        {"-313030.581960566", 10, u"-313030.5\u2026"},
        // The integer part and point need eight with the mark: no room, "#"s.
        {"133257.9", 7, u"#######"},
        {"-1.5", 3, u"###"},
        // No point: nothing can be left out.
        {"123456", 5, u"#####"},
        // Exponent forms keep the exponent: "-4." + "…E-09" is eight, two decimals more.
        {"-4.64881579637527E-09", 10, u"-4.64\u2026E-09"},
        {"-4.64881579637527E-09", 7, u"#######"},
        {"0.00000E+00", 10, u"0.000\u2026E+00"},
        {"0.00000E+00", 8, u"0.0\u2026E+00"},
        {"0.00000E+00", 6, u"######"},
        {"2.35E-05", 7, u"2.\u2026E-05"},
        {"1.00E+05", 4, u"####"},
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

TEST(CellText, NumbersAreTheTextsThatReadAsPlainNumbers) {
    for (const char* t : {"1", "-1.5", "+2.", ".5", "2.35E-05", "0.00000E+00", "313030.581960566"})
        EXPECT_TRUE(isNumberText(QString::fromLatin1(t))) << t;
    for (const char* t : {"", "-", ".", "E+05", "1.2.3", "#N/A", "1.5 m", "3.60E-04)", "NaN"})
        EXPECT_FALSE(isNumberText(QString::fromLatin1(t))) << t;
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
        {"0.00000E+00", 9, 3, true, {"0.00" + mark + "E+00"}, true},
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

} // namespace
