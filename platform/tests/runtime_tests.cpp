#include <gtest/gtest.h>

#include <cmath>

#include "platform/conversions.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"
#include "platform/text.h"

using namespace rt;

TEST(Val, ReadsTheLeadingNumber) {
    struct Case { const char* text; double expected; } cases[] = {
        {"", 0}, {"abc", 0}, {"42", 42}, {"  42", 42}, {"4 2", 42}, {"10,20", 10},
        {"-7x", -7}, {"+3.5", 3.5}, {".5", 0.5}, {"1e3", 1000}, {"1e", 1}, {"2D2", 200},
        {"-2147483643", -2147483643.0}, {"&H10", 16}, {"&HFFFF", -1}, {"&H80000005", -2147483643.0},
        {"&O17", 15}, {"12abc34", 12}, {"-", 0}, {"\t\n5", 5},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.expected) << c.text;
}

TEST(LeadingDecimal, ReadsDecimalOnly) {
    struct Case { const char* text; double expected; } cases[] = {
        {"", 0}, {"42", 42}, {" -2147483643", -2147483643.0}, {"10,20", 10}, {"1 0", 10}, {"2.5x", 2.5},
        {"&H80000005", 0}, {"&O17", 0}, {"&", 0}, {"0x10", 0}, {"1e3", 1000},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(LeadingDecimal(c.text), c.expected) << c.text;
}

TEST(CInt, RoundsHalvesToEvenAndOverflowsPastSixteenBits) {
    struct Case { double in; int expected; } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4, 2}, {2.6, 3},
        {32767, 32767}, {-32768, -32768}, {32767.4, 32767}, {-32768.5, -32768},
    };
    for (const auto& c : cases) EXPECT_EQ(CInt(c.in), c.expected) << c.in;
    for (double bad : {32767.5, 40000.0, -32769.0, double(NAN), double(INFINITY)}) {
        try {
            CInt(bad);
            ADD_FAILURE() << bad;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), errOverflow);
        }
    }
}

TEST(CLng, CoversTheSignedThirtyTwoBitRange) {
    EXPECT_EQ(CLng(-2147483648.0), INT32_MIN);
    EXPECT_EQ(CLng(2147483647.0), INT32_MAX);
    EXPECT_EQ(CLng(2.5), 2);
    EXPECT_THROW(CLng(2147483648.0), RuntimeError);
}

TEST(Format, NumericPatterns) {
    struct Case { double v; const char* pattern; const char* expected; } cases[] = {
        {0, "0", "0"}, {18, "0", "18"}, {2.5, "0", "3"}, {-2.5, "0", "-3"}, {-0.2, "0", "0"},
        {1234567, "#,##0", "1,234,567"}, {999, "#,##0", "999"}, {1000, "#,##0", "1,000"},
        {-1234, "#,##0", "-1,234"}, {3.14159, "0.00", "3.14"}, {0.005, "0.00", "0.01"},
        {1234.5, "#,##0.00", "1,234.50"}, {-2147483643.0, "0", "-2147483643"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c.v, c.pattern), c.expected) << c.v << " " << c.pattern;
}

// Separators as German, Swiss and French users have them.
TEST(Format, WritesTheLocalesSeparators) {
    struct Case {
        const char *thousands, *decimal;
        double v;
        const char *pattern, *expected;
    } cases[] = {
        {".", ",", 1234567, "#,##0", "1.234.567"},
        {".", ",", 1234.5, "#,##0.00", "1.234,50"},
        {".", ",", 3.14159, "0.00", "3,14"},
        {"'", ".", 1234567, "#,##0", "1'234'567"},
        {"\xA0", ",", -1234, "#,##0", "-1\xA0" "234"},
        {"", ".", 1234567, "#,##0", "1234567"},
        {".", ",", 999, "#,##0", "999"},
        {".", ",", 18, "0", "18"},
    };
    for (const auto& c : cases) {
        SetNumberSeparators(NumberSeparators{c.thousands, c.decimal});
        EXPECT_EQ(Format(c.v, c.pattern), c.expected) << c.v << " " << c.pattern;
    }
    SetNumberSeparators(std::nullopt);
    // Without a stand-in, the locale's own answer.
    const NumberSeparators locale = LocaleNumberSeparators();
    std::string expected = "1";
    expected.append(locale.thousands).append("234").append(locale.decimal).append("50");
    EXPECT_EQ(Format(1234.5, "#,##0.00"), expected);
}

TEST(ErrorDescription, StandardTextsAndGenericForControlNumbers) {
    EXPECT_STREQ(ErrorDescription(53), "File not found");
    EXPECT_STREQ(ErrorDescription(6), "Overflow");
    EXPECT_STREQ(ErrorDescription(76), "Path not found");
    EXPECT_STREQ(ErrorDescription(380), "Invalid property value");
    EXPECT_STREQ(ErrorDescription(438), "Object doesn't support this property or method");
    for (int n : {30002, 32755, 24574, 1, 99999})
        EXPECT_STREQ(ErrorDescription(n), "Application-defined or object-defined error") << n;
    RuntimeError e(70);
    EXPECT_EQ(e.Number(), 70);
    EXPECT_STREQ(e.what(), "Permission denied");
}

TEST(Text, TrimRemovesSpacesOnly) {
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(Trim("\ta\t"), "\ta\t");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_TRUE(EqualsNoCase("ThunderRTMDIForm", "THUNDERRTMDIFORM"));
    EXPECT_TRUE(StartsWithNoCase("tarvel 32 - [x]", "TARVEL 32"));
    EXPECT_FALSE(StartsWithNoCase("tarvel", "TARVEL 32"));
}

TEST(MsgBox, HandlerRecordsTitleStyleAndTextAndAnswers) {
    std::string text, title;
    int style = -1;
    auto previous = SetMsgBoxHandler([&](const std::string& t, int s, const std::string& ti) {
        text = t; style = s; title = ti;
        return static_cast<int>(vbNo);
    });
    EXPECT_EQ(MsgBox("Delete?", vbYesNo + vbQuestion, "Tarvel 32"), vbNo);
    EXPECT_EQ(text, "Delete?");
    EXPECT_EQ(style, 36);
    EXPECT_EQ(title, "Tarvel 32");
    MsgBox("plain");
    EXPECT_EQ(title, "Tarvel32");
    SetMsgBoxHandler(previous);
}
