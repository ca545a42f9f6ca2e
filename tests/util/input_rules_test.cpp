// Input rules of the numeric fields: allowed keys by type, arrow-key steps, range check,
// list search, Ctrl+Tab paging and help at a keyword; expectations from the rule tables.
#include "util/input_rules.h"

#include "platform/scripted.h"
#include "util/help.h"
#include "util/settings.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kova::util;
using kova::platform::Icon;

TEST(KeyFilter, AllowedKeysByType) {
    const QString digits = "0123456789";
    // Backspace 8, Enter 13, copy 3, cut 24, paste 22, undo 26.
    const QString control = QString(QChar(13)) + QChar(3) + QChar(24) + QChar(22) + QChar(26);
    struct Row {
        QString type;
        QString allowed; // besides these, the keys below are tried
        QString refused;
    };
    const Row rows[] = {
        {"Integer", digits + QChar(8), ".-+ea" + control},
        {"Long", digits + QChar(8), ".-" + control},
        {"-Integer", digits + QChar(8) + "-", ".+e" + control},
        {"-Long", digits + QChar(8) + "-", ".+e"},
        {"Single", digits + QChar(8) + ".", "-+e" + control},
        {"Double", digits + QChar(8) + ".", "-+e,"},
        {"-Single", digits + QChar(8) + ".-", "+eE"},
        {"-Double", digits + QChar(8) + ".-", "+eE" + control},
        // Not a type name: exactly its own characters.
        {"integer", "integr", digits + QChar(8) + "I."},
        {"xy", "xy", "XYz0" + QString(QChar(8))},
        {"", "", digits + QChar(8) + " a"},
    };
    for (const Row& r : rows) {
        for (QChar c : r.allowed)
            EXPECT_TRUE(isKeyAllowed(c.unicode(), r.type))
                << r.type.toStdString() << " key " << int(c.unicode());
        for (QChar c : r.refused)
            EXPECT_FALSE(isKeyAllowed(c.unicode(), r.type))
                << r.type.toStdString() << " key " << int(c.unicode());
    }
    EXPECT_FALSE(isKeyAllowed(0, "Integer"));
    EXPECT_FALSE(isKeyAllowed(-1, "Integer"));
}

TEST(UpDownKey, StepsOnlyWithinTheLimits) {
    const UpDownLimits oneToTen{1, 1, 10};
    const UpDownLimits byFive{5, 1, 10};
    struct Row {
        const char* text;
        int key;
        UpDownLimits limits;
        std::optional<QString> expected;
    };
    const Row rows[] = {
        {"9", kKeyUp, oneToTen, "10"},
        {"10", kKeyUp, oneToTen, std::nullopt},
        {"1", kKeyDown, oneToTen, std::nullopt},
        {"2", kKeyDown, oneToTen, "1"},
        {"7", kKeyUp, byFive, std::nullopt}, // 12 > 10: no step, not even to 10
        {"6", kKeyDown, byFive, "1"},
        {"2.5", kKeyUp, oneToTen, "3.5"},
        {"5", 37, oneToTen, std::nullopt}, // Left arrow: not a step key
        // Text that is no number stays as it is.
        {"", kKeyUp, oneToTen, std::nullopt},
        {"-", kKeyDown, oneToTen, std::nullopt},
        {".", kKeyUp, oneToTen, std::nullopt},
        {"1.2.3", kKeyUp, oneToTen, std::nullopt},
        {"5-", kKeyDown, oneToTen, std::nullopt},
    };
    for (const Row& r : rows)
        EXPECT_EQ(upDownStepText(r.text, r.key, r.limits), r.expected) << r.text;
}

TEST(RangeCheck, LimitsWithMessages) {
    struct Row {
        const char* text;
        UpDownLimits limits;
        const char* expected;
        QStringList messages;
    };
    const Row rows[] = {
        {"0", {1, 1, 10}, "1", {"Minimum Number (1) is set."}},
        {"0.5", {1, 1, 10}, "1", {"Minimum Number (1) is set."}},
        {"11", {1, 1, 10}, "10", {"Maximum Number (10) is set."}},
        {"5", {1, 1, 10}, "5", {}},
        {"10", {1, 1, 10}, "10", {}},
        {"-3", {1, -5, 0}, "-3", {}},
        // Limits the wrong way round: the minimum is set, then found above the maximum.
        {"3", {1, 10, 5}, "5", {"Minimum Number (10) is set.", "Maximum Number (5) is set."}},
        // No number: unchanged, no message.
        {"", {1, 1, 10}, "", {}},
        {"1.2.3", {1, 1, 10}, "1.2.3", {}},
        {"5-", {1, 1, 10}, "5-", {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        kova::platform::ScopedPorts ports;
        EXPECT_EQ(rangeCheckedText(r.text, r.limits), r.expected);
        EXPECT_EQ(ports.messages.prompts(), r.messages);
        for (const auto& m : ports.messages.shown) {
            EXPECT_EQ(m.icon, Icon::Exclamation);
            EXPECT_EQ(m.title, "Kova");
        }
    }
}

TEST(ListSelect, ExactTextOnly) {
    const QStringList items{"Scheme", "Range1", "Range2", "Range1"};
    EXPECT_EQ(listIndexOf(items, "Range1"), 1); // the first of two
    EXPECT_EQ(listIndexOf(items, "range1"), -1);
    EXPECT_EQ(listIndexOf(items, "0.05"), -1);
    EXPECT_EQ(listIndexOf({}, "x"), -1);
}

TEST(TabKeyDown, CtrlTabPagesRound) {
    struct Row {
        int selected, count, key, shift, expected;
    };
    const Row rows[] = {
        {1, 3, 9, 2, 2},  {3, 3, 9, 2, 1}, // after the last comes the first
        {2, 3, 9, 3, 2},                   // Ctrl+Shift+Tab
        {2, 3, 9, 0, 2},                   // Tab alone
        {2, 3, 9, 6, 2},                   // Ctrl+Alt+Tab
        {2, 3, 39, 2, 2},                  // Ctrl with another key
        {1, 1, 9, 2, 1},
    };
    for (const Row& r : rows)
        EXPECT_EQ(tabAfterKeyDown(r.selected, r.count, r.key, r.shift), r.expected)
            << r.selected << " " << r.shift;
}

TEST(Help, OpensTheProgramsHelpFileAtTheKeyword) {
    kova::platform::ScopedPorts ports;
    fncDlgShowHelp("Add Point");
    const QString file = QCoreApplication::applicationDirPath() + "/Kova.hlp";
    EXPECT_EQ(helpFilePath(), file);
    EXPECT_EQ(ports.help.requests, QStringList{file + "#Add Point"});
}

// What a whole-number box stores reads back through the settings' integer read as the
// number the box's checks took: the number with its fraction cut off. Digits typed as
// digits are stored as they stand.
TEST(WholeNumberText, TheIntegerReadTakesTheNumberTheBoxTook) {
    struct Row {
        const char* text;
        const char* stored;
        int16_t read; // by the integer read
    };
    const Row rows[] = {
        {"20", "20", 20},     {"020", "020", 20},  {" 35 ", " 35 ", 35}, {"+7", "+7", 7},
        {"-5", "-5", -5},     {"2e1", "20", 20},   {"1e2", "100", 100},  {"1E+2", "100", 100},
        {"50.7", "50", 50},   {"20.0", "20", 20},  {".5", "0", 0},       {"-0.5", "0", 0},
        {"-2.5e1", "-25", -25}, {"1.5e2", "150", 150}, {"(15)", "-15", -15},
        {"", "", 0},          {"1.2.3", "1.2.3", 1}, {"abc", "abc", 0},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("Kova.ini");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        const QString stored = wholeNumberText(r.text);
        EXPECT_EQ(stored, QString(r.stored));
        ASSERT_EQ(fncUtilProfileWrite("Option", "Whole", stored, file), 1);
        EXPECT_EQ(fncUtilProfileGetInteger("Option", "Whole", 99, file), r.read);
    }
}
