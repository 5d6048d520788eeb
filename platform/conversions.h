// Number conversions of the run time: Val, CInt, CLng and Format for the
// numeric patterns the program uses.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// The leading number of a text: blanks (space, tab, line feed) are skipped
// anywhere, "&H" and "&O" give hexadecimal and octal, reading stops at the
// first character that cannot continue the number, and no digits give 0.
double Val(std::string_view text);

// Round to the nearest whole number, halves to the even neighbour; error 6
// (overflow) outside the 16-bit or 32-bit range.
int16_t CInt(double value);
int32_t CLng(double value);

// The leading decimal number of a text, as Val reads it but without the
// "&H" and "&O" forms: a text that starts with "&" has no digits and gives 0.
double LeadingDecimal(std::string_view text);

// Format for "0", "#,##0", "0.00" and similar patterns: a run of digits
// placeholders with an optional thousands group and a fixed number of
// decimals, written with the locale's thousands and decimal separators.
// Rounds halves away from zero as Format does.
std::string Format(double value, std::string_view pattern);

// The separators that Format writes: the user's locale's on Windows, "," and
// "." elsewhere. A stand-in put in force (tests) replaces them until it is
// taken back with nullopt.
struct NumberSeparators {
    std::string thousands = ",";
    std::string decimal = ".";
};
NumberSeparators LocaleNumberSeparators();
void SetNumberSeparators(std::optional<NumberSeparators> standIn);

}  // namespace rt
