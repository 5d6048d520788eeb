#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "modules/worksheet/cell_format.h"

namespace zt {
namespace {

struct FormatCtx {
    std::unique_ptr<WorksheetContext> ctx = std::make_unique<WorksheetContext>();
    FormatCtx() {
        std::memset(ctx.get(), 0, sizeof *ctx);
        std::memset(ctx->ColumnWidths, 13, sizeof ctx->ColumnWidths);
        ctx->ColumnWidths[1] = 5;
        ctx->DefaultFormatType = kFormatSpecial;
        ctx->DefaultFormatDigits = kSpecialGeneral;
    }
};

struct NumberCase {
    const char* name;
    double value;
    LotusFormat format;
    int column;
    const char* text;
    int alignment;
};

TEST(CellFormat, NumbersByFormat) {
    const NumberCase cases[] = {
        {"fixed 2", 1234.5, {0, 2}, 0, "1234.50", CELL_RIGHT},
        {"fixed too wide", 1234.5, {0, 2}, 1, "*****", CELL_RIGHT},
        {"fixed 5 and 6 alike", 2.5, {5, 1}, 0, "2.5", CELL_RIGHT},
        {"scientific", 1500, {1, 2}, 0, "1.50E+03", CELL_RIGHT},
        {"currency zero", 0, {2, 2}, 0, "($0.00)", CELL_RIGHT},
        {"currency negative", -1234.5, {2, 2}, 0, "($1,234.50)", CELL_RIGHT},
        {"currency positive", 1234567.891, {2, 2}, 0, "$1,234,567.89", CELL_RIGHT},
        {"percent", 0.25, {3, 1}, 0, "25.0%", CELL_RIGHT},
        {"comma", 1234567.89, {4, 2}, 0, "1,234,567.89", CELL_RIGHT},
        {"comma negative", -123.45, {4, 2}, 0, "-123.45", CELL_RIGHT},
        {"comma no decimals", -1234567, {4, 0}, 0, "-1,234,567", CELL_RIGHT},
        {"bar graph plus", 3, {7, 0}, 0, "+++", CELL_LEFT},
        {"bar graph minus", -2, {7, 0}, 0, "--", CELL_LEFT},
        {"bar graph too wide", 20, {7, 0}, 0, "*************", CELL_LEFT},
        {"general subtype 1", 0.1875, {7, 1}, 0, "0.1875", CELL_RIGHT},
        {"default subtype 15 is general here", 42, {7, 15}, 0, "42", CELL_RIGHT},
        {"date d-m-y", 36526, {7, 2}, 0, "01-Jan-100", CELL_RIGHT},
        {"date end of 1900", 366, {7, 2}, 0, "31-Dec-00", CELL_RIGHT},
        {"date zero", 0, {7, 2}, 0, "", CELL_RIGHT},
        {"date d-m", 61, {7, 3}, 0, "01-Mar", CELL_RIGHT},
        {"date m-y", 367, {7, 4}, 0, "Jan-01", CELL_RIGHT},
        {"date m/d/y", 36526, {7, 9}, 0, "01/01/100", CELL_RIGHT},
        {"date m/d", 36526, {7, 10}, 0, "01/01", CELL_RIGHT},
        {"date out of range is plain", 1e12, {7, 2}, 0, "1e+12", CELL_RIGHT},
        {"negative date is plain", -5, {7, 9}, 0, "-5", CELL_RIGHT},
        {"special without text", 5, {7, 6}, 0, "", CELL_RIGHT},
        {"huge fixed is starred", 1e300, {0, 15}, 0, "*************", CELL_RIGHT},
    };
    for (const auto& c : cases) {
        FormatCtx f;
        std::strcpy(f.ctx->OutText, "old");
        EXPECT_EQ(FormatNumber(*f.ctx, c.value, c.format, c.column), c.alignment) << c.name;
        EXPECT_STREQ(f.ctx->OutText, c.text) << c.name;
        EXPECT_STREQ(f.ctx->WorkText, c.text) << c.name;
    }
}

TEST(CellFormat, HugeFixedInAWideColumnStaysInsideWorkText) {
    FormatCtx f;
    f.ctx->ColumnWidths[0] = 255;
    std::memset(f.ctx->Reserved880, 0x5A, sizeof f.ctx->Reserved880);
    FormatNumber(*f.ctx, 1e300, {0, 15}, 0);
    EXPECT_EQ(std::string(f.ctx->WorkText), std::string(254, '*').substr(0, 254));
    EXPECT_EQ(f.ctx->WorkText[254], '\0');
    for (auto b : f.ctx->Reserved880) ASSERT_EQ(b, 0x5A);
}

TEST(CellFormat, DefaultSubtypeTakesTheWorksheetFormat) {
    FormatCtx f;
    f.ctx->DefaultFormatType = 2;  // currency, 2 decimals
    f.ctx->DefaultFormatDigits = 2;
    FormatNumber(*f.ctx, 12.5, {7, 15}, 0);
    EXPECT_STREQ(f.ctx->OutText, "$12.50");
    FormatInteger(*f.ctx, 7, {7, 15}, 0);
    EXPECT_STREQ(f.ctx->OutText, "$7.00");
}

TEST(CellFormat, Integers) {
    struct Case { std::int16_t value; LotusFormat format; const char* text; int alignment; } cases[] = {
        {12, {0, 0}, "12", CELL_RIGHT},
        {12, {0, 2}, "12.00", CELL_RIGHT},
        {12, {1, 1}, "1.2E+01 ", CELL_RIGHT},
        {1234, {2, 2}, "$1,234.00", CELL_RIGHT},
        {-1234, {2, 0}, "($1,234)", CELL_RIGHT},
        {5, {3, 2}, "500.00%", CELL_RIGHT},
        {-12345, {4, 1}, "-12,345.0", CELL_RIGHT},
        {3, {7, 0}, "+++", CELL_LEFT},
        {-7, {7, 1}, "-7", CELL_RIGHT},
        {32000, {7, 2}, "11-Aug-87", CELL_RIGHT},  // an integer serial in a date format shows the date
        {123, {7, 6}, "", CELL_RIGHT},
    };
    for (const auto& c : cases) {
        FormatCtx f;
        EXPECT_EQ(FormatInteger(*f.ctx, c.value, c.format, 0), c.alignment) << c.text;
        EXPECT_STREQ(f.ctx->OutText, c.text);
    }
    FormatCtx f;
    FormatInteger(*f.ctx, 12345, {0, 3}, 1);  // integers keep their width
    EXPECT_STREQ(f.ctx->OutText, "12345.000");
}

TEST(CellFormat, SmallNumbers) {
    FormatCtx f;
    const std::int16_t ten = 10 << 1;
    FormatSmallNumber(*f.ctx, ten, {0, 2}, 0);
    EXPECT_STREQ(f.ctx->OutText, "10");
    const std::int16_t word = static_cast<std::int16_t>((-3 << 4) | (6 << 1) | 1);
    FormatSmallNumber(*f.ctx, word, {7, 15}, 0);
    EXPECT_STREQ(f.ctx->OutText, "-0.1875");
    FormatSmallNumber(*f.ctx, word, {7, 6}, 0);  // a subtype without text keeps "%g"
    EXPECT_STREQ(f.ctx->OutText, "-0.1875");
    FormatSmallNumber(*f.ctx, word, {0, 3}, 0);
    EXPECT_STREQ(f.ctx->OutText, "-0.188");
}

TEST(CellFormat, SerialToDate) {
    struct Case { double serial; int year, month, day; } cases[] = {
        {1, 0, 1, 0}, {60, 0, 2, 28}, {61, 0, 3, 1}, {366, 0, 12, 31}, {367, 1, 1, 1},
        {36526, 100, 1, 1}, {36585, 100, 2, 29}, {2958465, 8099, 12, 31},
    };
    for (const auto& c : cases) {
        DateParts d;
        ASSERT_TRUE(SerialToDate(c.serial, d)) << c.serial;
        EXPECT_EQ(d.Year, c.year) << c.serial;
        EXPECT_EQ(d.Month, c.month) << c.serial;
        EXPECT_EQ(d.Day, c.day) << c.serial;
    }
    DateParts d;
    EXPECT_FALSE(SerialToDate(2958466, d));
    EXPECT_FALSE(SerialToDate(0, d));
    EXPECT_FALSE(SerialToDate(std::nan(""), d));
}

TEST(CellFormat, InsertThousands) {
    EXPECT_EQ(InsertThousands("1234567.89", 2), "1,234,567.89");
    EXPECT_EQ(InsertThousands("-123.45", 2), "-123.45");
    EXPECT_EQ(InsertThousands("-1234", 0), "-1,234");
    EXPECT_EQ(InsertThousands("100", 0), "100");
    EXPECT_EQ(InsertThousands("1000.5", 1), "1,000.5");
}

TEST(CellFormat, LabelsByPrefix) {
    struct Case { char prefix; const char* text; const char* out; int alignment; } cases[] = {
        {'"', "right", "right", CELL_RIGHT},
        {'\'', "left", "left", CELL_LEFT},
        {'^', "middle", "middle", CELL_CENTER},
        {'\\', "-=", "-------------", CELL_LEFT},
        {'|', "hidden", "|hidden", CELL_LEFT},
        {'A', "pples", "Apples", CELL_LEFT},  // an unknown prefix belongs to the text
    };
    for (const auto& c : cases) {
        FormatCtx f;
        EXPECT_EQ(FormatLabelText(*f.ctx, c.prefix, c.text, 0, false), c.alignment) << c.out;
        EXPECT_STREQ(f.ctx->OutText, c.out);
    }
    FormatCtx f;
    EXPECT_EQ(FormatLabelText(*f.ctx, '|', "=", 1, true), CELL_LEFT);
    EXPECT_STREQ(f.ctx->OutText, "=====");
    const std::string longText(800, 'x');
    FormatLabelText(*f.ctx, '\'', longText, 0, false);
    EXPECT_EQ(std::strlen(f.ctx->OutText), 499u);
}

}  // namespace
}  // namespace zt
