// Axis titles along axes of many lengths: whole when they fit, wrapped or shrunk before
// they are cut, the parenthesised scale factor and unit never lost while they fit a line,
// and every cut marked with "…". Widths come from a fixed-pitch measure: every character
// is half the font size wide, so each expected layout is counted by hand.
#include "charts/axis_title_fit.h"

#include <gtest/gtest.h>

using namespace kova::charts;

namespace {

double halfSize(const QString& text, int size) {
    return static_cast<double>(text.size()) * size / 2.0;
}

const QString kStrain = QStringLiteral("Compression Total Strain (Pr/Ps x10) (%)"); // 40 chars
const QString kStress = QStringLiteral("Compression Total Stress (B/Pr/Ps x100)");  // 39 chars
const QString kLoad = QStringLiteral("Load (Kilo for Live)");                       // 20 chars
const QString kDisplacement = QStringLiteral("Displacement");                       // 12 chars

} // namespace

TEST(AxisTitleFit, TitlesAlongAxesOfManyLengths) {
    // Size 10 (5 a character), 9 (4.5) and the minimum 8 (4).
    struct Case {
        const char* name;
        QString title;
        double length;
        AxisTitleFit fit;
    } cases[] = {
        {"fits: one line", QStringLiteral("Depth"), 100, {{QStringLiteral("Depth")}, 10, false}},
        {"exactly fits", kStrain, 200, {{kStrain}, 10, false}},
        // 200 > 150: two lines at size 10, the scale factor and unit on line 2 (120, 75).
        {"wraps before the tail", kStrain, 150,
         {{QStringLiteral("Compression Total Strain"), QStringLiteral("(Pr/Ps x10) (%)")}, 10, false}},
        // At 10 no break fits 100 (120/75, 85/110, 55/140); at 9 the tail break needs 108
        // but "Compression Total" / "Strain (Pr/Ps x10) (%)" takes 76.5 and 99.
        {"shrinks a step, then wraps", kStrain, 100,
         {{QStringLiteral("Compression Total"), QStringLiteral("Strain (Pr/Ps x10) (%)")}, 9, false}},
        // At 8 nothing fits 60; the tail (15 chars, 60) keeps line 2, and line 1 keeps the
        // 14 characters that leave room for "…" (15 x 4 = 60).
        {"cut before the tail", kStrain, 60,
         {{QStringLiteral("Compression To…"), QStringLiteral("(Pr/Ps x10) (%)")}, 8, true}},
        // 24 chars + "(B/Pr/Ps x100)" 14: two lines at 10 along 125 (120, 70).
        {"stress: wraps before the tail", kStress, 125,
         {{QStringLiteral("Compression Total Stress"), QStringLiteral("(B/Pr/Ps x100)")}, 10, false}},
        // Along 64 at 8 (16 characters): "Compression" fits line 1, but line 2 has no
        // room for a letter of "Total Stress" before "… (B/Pr/Ps x100)" (16): the cut
        // ends line 1 instead, 15 characters and "…", and the tail keeps line 2.
        {"stress: cut on line 1", kStress, 64,
         {{QStringLiteral("Compression Tot…"), QStringLiteral("(B/Pr/Ps x100)")}, 8, true}},
        // Along 40 (10 characters at 8) "Compression" (11) fits nowhere, nor the tail
        // (15) on one line: the tail over both lines after the mark.
        {"tail over both lines", kStrain, 40,
         {{QStringLiteral("… (Pr/Ps"), QStringLiteral("x10) (%)")}, 8, true}},
        // The tail (75 at 10) does not fit 60 until size 8 (60): smaller before breaking
        // inside the parentheses.
        {"smaller before a break in parentheses", kLoad, 60,
         {{QStringLiteral("Load"), QStringLiteral("(Kilo for Live)")}, 8, false}},
        // Along 50 even size 8 keeps no group whole: a break inside them at size 10
        // ("Load (Kilo" 50, "for Live)" 45).
        {"break inside parentheses", kLoad, 50,
         {{QStringLiteral("Load (Kilo"), QStringLiteral("for Live)")}, 10, false}},
        // Along 30 nothing fits; the tail (60) cannot keep a line: line 1 "Load" (16),
        // line 2 "(Kilo…" (24; "(Kilo f…" would be 32).
        {"tail too long for a line", kLoad, 30,
         {{QStringLiteral("Load"), QStringLiteral("(Kilo…")}, 8, true}},
        {"one word: shrinks", kDisplacement, 50, {{kDisplacement}, 8, false}},
        // 48 at 8 > 40: 9 characters and "…" (40).
        {"one word: cut", kDisplacement, 40, {{QStringLiteral("Displacem…")}, 8, true}},
        {"empty title", QString(), 10, {{}, 10, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitAxisTitle(c.title, c.length, 10, 8, halfSize), c.fit)
            << c.name << ": " << fitAxisTitle(c.title, c.length, 10, 8, halfSize).lines.join(
                                        QLatin1Char('|')).toStdString();
}

TEST(AxisTitleFit, EveryLengthKeepsTheRules) {
    const QString titles[] = {kStrain,
                              kStress,
                              kLoad,
                              kDisplacement,
                              QStringLiteral("N(+) - N(-) (Kilo)"),
                              QStringLiteral("Moment (Mega)"),
                              QStringLiteral("Half Span")};
    for (const QString& title : titles) {
        const QString tail = titleTail(title);
        for (double length = 4; length <= 260; length += 1) {
            const AxisTitleFit fit = fitAxisTitle(title, length, 10, 8, halfSize);
            const std::string at = title.toStdString() + " along " + std::to_string(length);
            ASSERT_FALSE(fit.lines.isEmpty()) << at;
            ASSERT_LE(fit.lines.size(), 2) << at;
            EXPECT_GE(fit.size, 8) << at;
            EXPECT_LE(fit.size, 10) << at;
            const QString shown = fit.lines.join(QLatin1Char(' '));
            // Whole on one line at its size whenever it fits so.
            if (halfSize(title, 10) <= length) {
                EXPECT_EQ(fit.lines, QStringList{title}) << at;
            }
            if (!fit.cut) {
                EXPECT_EQ(shown, title.simplified()) << at;
                EXPECT_FALSE(shown.contains(QStringLiteral("…"))) << at;
            } else {
                EXPECT_EQ(fit.size, 8) << at; // shrunk all the way first
                EXPECT_TRUE(shown.contains(QStringLiteral("…"))) << at;
                // The scale factor and unit stay whole at the end while they fit a line.
                if (!tail.isEmpty() && tail != title && halfSize(tail, 8) <= length) {
                    EXPECT_TRUE(fit.lines.last().endsWith(tail)) << at;
                }
            }
            for (const QString& line : fit.lines) {
                if (line != QStringLiteral("…")) {
                    EXPECT_LE(halfSize(line, fit.size), length) << at;
                }
            }
        }
    }
}

// A title size far above anything the axis can hold (100000 pt is 133333 pixels) comes
// down to the same fit as from a size just above it, measured a few times at each size
// from about eight axis lengths down, not at each of the 133333 sizes. Along 150: at 14
// no break fits ("Compression Total" 119, "Strain (Pr/Ps x10) (%)" 154); at 13 that break
// does (110.5, 143), the break before the tail does not (156).
TEST(AxisTitleFit, AHugeSizeComesDownInAFewMeasures) {
    int measures = 0;
    const TitleWidth counted = [&](const QString& text, int size) {
        ++measures;
        return halfSize(text, size);
    };
    const AxisTitleFit expected{
        {QStringLiteral("Compression Total"), QStringLiteral("Strain (Pr/Ps x10) (%)")}, 13, false};
    EXPECT_EQ(fitAxisTitle(kStrain, 150, 20, 8, halfSize), expected);
    EXPECT_EQ(fitAxisTitle(kStrain, 150, 133333, 8, counted), expected);
    EXPECT_LT(measures, 1000);
    // Nothing fits an axis of no length: cut at the minimum, as from any size.
    EXPECT_EQ(fitAxisTitle(kDisplacement, 0, 133333, 8, halfSize),
              fitAxisTitle(kDisplacement, 0, 10, 8, halfSize));
}

TEST(AxisTitleFit, TheTailIsTheTrailingGroupsInParentheses) {
    const struct {
        const char* title;
        const char* tail;
    } cases[] = {
        {"Compression Total Strain (Pr/Ps x10) (%)", "(Pr/Ps x10) (%)"},
        {"N(+) - N(-) (Kilo)", "(Kilo)"},
        {"M(+) - M(-)", ""},
        {"Load (Kilo for Live)", "(Kilo for Live)"},
        {"Depth", ""},
        {"(%)", "(%)"},
        {"Stress (a (b) c)", "(a (b) c)"},
        {"Stress a)", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(titleTail(QString::fromUtf8(c.title)), QString::fromUtf8(c.tail)) << c.title;
}
