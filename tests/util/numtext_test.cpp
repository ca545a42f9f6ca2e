// Number and text conventions: each expected text is the pattern applied by hand.
#include "util/numtext.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

using namespace kova::util;

TEST(FormatE5, Table) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Row {
        double x;
        const char* text;
    };
    const Row rows[] = {
        {0, "0.00000E+00"},         {-0.0, "0.00000E+00"},
        {1, "1.00000E+00"},         {-1234.5678, "-1.23457E+03"},
        {9.999996, "1.00000E+01"}, // rounding carries into the exponent
        {9.999994, "9.99999E+00"},  {0.00035, "3.50000E-04"},
        {1.5e-300, "1.50000E-300"}, {123456.5, "1.23457E+05"}, // 1.234565 → half away from zero
        {2e5, "2.00000E+05"},       {inf, "Infinity"},
        {-inf, "-Infinity"},        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(formatE5(r.x).toStdString(), r.text) << r.x;
}

// The scientific text is the six digits of roundDecimal (the exact value rounded half
// away from zero) laid out by hand, over magnitudes from 1e-300 to 1e300, exact halves
// (integers ending in 5 at the seventh digit) and values next to them.
TEST(FormatE5, AgreesWithTheGeneralRounding) {
    const auto reference = [](double x) {
        const DecimalDigits d = roundDecimal(x, 6);
        const int e = d.exponent < 0 ? -d.exponent : d.exponent;
        std::string s = d.negative ? "-" : "";
        s += d.digits.substr(0, 1) + "." + d.digits.substr(1) + "E" + (d.exponent < 0 ? "-" : "+");
        if (e < 10) s += "0";
        return s + std::to_string(e);
    };
    std::vector<double> xs;
    uint64_t seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        const double mantissa = double(seed >> 11) / double(1ULL << 53) * 10;
        const int exponent = int(seed % 601) - 300;
        xs.push_back((i % 2 ? -1 : 1) * mantissa * std::pow(10.0, exponent));
    }
    for (double tie : {1234565.0, 9999995.0, 1000005.0, 2500005.0, 0.1234565, 99999.95}) {
        xs.push_back(tie);
        xs.push_back(std::nextafter(tie, 0.0));
        xs.push_back(std::nextafter(tie, 1e300));
        xs.push_back(-tie);
    }
    for (double x : xs)
        ASSERT_EQ(formatE5(x).toStdString(), reference(x)) << x;
}

TEST(FormatCount, DigitsOnlyAndEmptyZero) {
    EXPECT_EQ(formatCount(0), "");
    EXPECT_EQ(formatCount(7), "7");
    EXPECT_EQ(formatCount(12345), "12345");
    EXPECT_EQ(formatCount(-3), "-3");
}

TEST(FormatGeneral, FifteenSignificantDigits) {
    struct Row {
        double x;
        const char* text;
    };
    const Row rows[] = {
        {0.1, "0.1"},
        {1e-7, "1E-07"},
        {1234567890123456789.0, "1.23456789012346E+18"},
        {0, "0"},
        {-0.0, "0"},
        {-2.5, "-2.5"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {4.685625e6, "4685625"},
        {-1.5e-10, "-1.5E-10"},
        {100, "100"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(formatGeneral(r.x).toStdString(), r.text) << r.x;
}

// The same layout with every digit a value needs to read back: the shortest decimal of
// each double (0.1 + 0.2 is the double just above 0.3; 1/3 needs 16 digits).
TEST(FormatRoundTrip, ShortestTextThatReadsBackExactly) {
    struct Row {
        double x;
        const char* text;
    };
    const Row rows[] = {
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3.0, "0.3333333333333333"},
        {126.7, "126.7"},
        {2.2555295E-05, "2.2555295E-05"},
        {-1.4482340769084444E-04, "-0.00014482340769084444"},
        {-4.055055415343644, "-4.055055415343644"},
        {1234567890123456789.0, "1.2345678901234568E+18"},
        {1e15, "1E+15"},
        {-0.0, "0"},
        {5e-324, "5E-324"},
    };
    for (const Row& r : rows) {
        const QString text = formatRoundTrip(r.x);
        EXPECT_EQ(text.toStdString(), r.text) << r.x;
        EXPECT_EQ(parseNumber(text), r.x) << r.text;
    }
}

TEST(ParseNumber, AcceptsPlainNumbersWithBlanks) {
    struct Row {
        const char* text;
        double value;
    };
    const Row rows[] = {
        {"1.5", 1.5}, {"  1.5e3 ", 1500}, {"-0.0035", -0.0035}, {"+2", 2},
        {".5", 0.5},  {"1E-07", 1e-7},    {"300", 300},
        // A number in parentheses, as spreadsheets copy a negative one.
        {"(540)", -540}, {" ( 0.5 ) ", -0.5}, {"(1e3)", -1000},
    };
    for (const Row& r : rows) {
        auto v = parseNumber(r.text);
        ASSERT_TRUE(v.has_value()) << r.text;
        EXPECT_DOUBLE_EQ(*v, r.value) << r.text;
    }
    // "(0)" is zero, not a negative zero that would be written "-0".
    const auto zero = parseNumber("(0)");
    ASSERT_TRUE(zero.has_value());
    EXPECT_FALSE(std::signbit(*zero));
}

TEST(ParseNumber, RefusesWhatIsNotOneNumber) {
    for (const char* t :
         {"", "  ", "1.2.3", "5-", "abc", "0x10", "inf", "nan", "1,5", "+-1", "1e999", "D13",
          "(-15)", "(+15)", "()", "(15", "15)", "((15))", "(nan)", "1,234"})
        EXPECT_FALSE(parseNumber(t).has_value()) << t;
}

TEST(ParseBooleanCell, WordsInAnyCaseOrNumbers) {
    EXPECT_EQ(parseBooleanCell("True"), true);
    EXPECT_EQ(parseBooleanCell("tRUE"), true);
    EXPECT_EQ(parseBooleanCell("FALSE"), false);
    EXPECT_EQ(parseBooleanCell("-1"), true);
    EXPECT_EQ(parseBooleanCell("0"), false);
    EXPECT_EQ(parseBooleanCell("2.5"), true);
    EXPECT_FALSE(parseBooleanCell("").has_value());
    EXPECT_FALSE(parseBooleanCell("yes").has_value());
}
