// The text of a worksheet cell as the grid shows it: numbers by their Lotus
// format (a type and a digit field), labels by their prefix character.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "modules/common/worksheet_context.h"
#include "modules/worksheet/number_text.h"

namespace zt {

struct LotusFormat {
    int Type = 0;    // 0 fixed, 1 scientific, 2 currency, 3 percent, 4 comma, 5-6 fixed, 7 special
    int Digits = 0;  // decimals, or the special subtype
};

constexpr int kFormatSpecial = 7;
constexpr int kSpecialBarGraph = 0;
constexpr int kSpecialGeneral = 1;
constexpr int kSpecialDefault = 15;

// Type from bits 4 to 6, digits from bits 0 to 3 of a WK1 format byte.
constexpr LotusFormat FormatFromByte(std::uint8_t b) { return {(b >> 4) & 7, b & 15}; }

// The worksheet's own default format (WINDOW1 in WK1, the context's in WK3).
LotusFormat DefaultFormat(const WorksheetContext& ctx);

struct DateParts {
    int Year = 0;  // years since 1900
    int Month = 1;
    int Day = 0;
};
// Serial day number to date; false for a serial outside 1900 to 9999 (or not a number).
bool SerialToDate(double serial, DateParts& date);
const char* MonthName(int month);

// Inserts ',' between the thousands of the digits before the decimal point; digits is
// the count of decimals at the end of text.
std::string InsertThousands(std::string_view text, int digits);

// Width of a column in characters (its ColumnWidths entry).
int ColumnWidth(const WorksheetContext& ctx, int column);

// Number formatting: the text goes to WorkText and OutText; the answer is its alignment.
int FormatNumber(WorksheetContext& ctx, double value, LotusFormat format, int column);
int FormatInteger(WorksheetContext& ctx, std::int16_t value, LotusFormat format, int column);
int FormatSmallNumber(WorksheetContext& ctx, std::int16_t word, LotusFormat format, int column);

// A WK3 small number: true with value when bit 0 is set (a factor times a multiplier),
// false with integer (the word shifted right by 1) otherwise.
bool DecodeSmallNumber(std::int16_t word, double& value, int& integer);

// A label by its prefix into OutText; repeatBar also repeats on '|' (WK3).
int FormatLabelText(WorksheetContext& ctx, char prefix, std::string_view text, int column, bool repeatBar);
// Text written left-aligned into OutText (the text value of a formula).
int FormatPlainText(WorksheetContext& ctx, std::string_view text);

// Copies text into a field of size bytes (at most size - 1 characters and a NUL).
void CopyField(char* field, std::size_t size, std::string_view text);
// The pieces joined into one text.
std::string Concat(std::initializer_list<std::string_view> pieces);

}  // namespace zt
