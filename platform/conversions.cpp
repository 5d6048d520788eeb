#include "platform/conversions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/runtime_error.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace rt {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string WithoutBlanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (!IsBlank(c)) out.push_back(c);
    return out;
}

// Reads digits from pos until one does not fit the radix, so an octal reading stops at '8'. The
// sum is a double, so a long run of digits does not wrap round as an integer would. The count
// includes leading zeros, which Val relies on.
double RadixValue(const std::string& s, size_t pos, int radix, size_t* count = nullptr) {
    double v = 0;
    size_t start = pos;
    for (; pos < s.size(); ++pos) {
        char c = s[pos];
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (radix == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (radix == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else break;
        if (d >= radix) break;
        v = v * radix + d;
    }
    if (count) *count = pos - start;
    return v;
}

// nearbyint follows the current rounding mode, by default nearest with halves to even: 2.5 gives 2
// and 3.5 gives 4.
double RoundHalfEven(double v) { return std::nearbyint(v); }

std::optional<NumberSeparators>& StandInSeparators() {
    static std::optional<NumberSeparators> standIn;
    return standIn;
}

#ifdef _WIN32
std::string LocaleText(LCTYPE what, const char* fallback) {
    char buf[16] = {};
    int n = GetLocaleInfoA(LOCALE_USER_DEFAULT, what, buf, sizeof buf);
    // The returned length counts the closing null, so 1 means an empty text and 0 a failure; both
    // give the fallback.
    return n > 1 ? std::string(buf) : std::string(fallback);
}
#endif

// The number part after blanks are gone: sign, digits, point, digits, exponent.
double DecimalValue(const std::string& s) {
    size_t i = 0;
    std::string num;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) num += s[i++];
    bool digits = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') { num += s[i++]; digits = true; }
    if (i < s.size() && s[i] == '.') {
        num += s[i++];
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') { num += s[i++]; digits = true; }
    }
    if (!digits) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        // A second index reads ahead, so an exponent without digits is dropped whole: "5e+" gives
        // 5. A 'd' is written as 'e' for strtod, so "1D3" gives 1000.
        size_t j = i + 1;
        std::string exp = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp += s[j++];
        bool expDigits = false;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') { exp += s[j++]; expDigits = true; }
        if (expDigits) num += exp;
    }
    double v = std::strtod(num.c_str(), nullptr);
    // A text such as "1e999" becomes infinite in strtod and ends here.
    if (!std::isfinite(v)) Raise(errOverflow);
    return v;
}

}  // namespace

double Val(std::string_view text) {
    std::string s = WithoutBlanks(text);
    if (s.size() >= 2 && s[0] == '&') {
        if (s[1] == 'H' || s[1] == 'h') {
            // Hexadecimal values are 16- or 32-bit two's complement, as the run time reads them.
            size_t n = 0;
            double v = RadixValue(s, 2, 16, &n);
            // The digit count decides the width: "&HFFFF" is 65535 - 65536 = -1, but "&H0FFFF" has
            // five digits and stays 65535.
            if (n <= 4 && v >= 0x8000) return v - 0x10000;
            if (v <= 0xFFFFFFFFu && v >= 0x80000000u) return v - 4294967296.0;
            return v;
        }
        if (s[1] == 'O' || s[1] == 'o') return RadixValue(s, 2, 8);
        return 0;
    }
    return DecimalValue(s);
}

double LeadingDecimal(std::string_view text) { return DecimalValue(WithoutBlanks(text)); }

NumberSeparators LocaleNumberSeparators() {
    if (StandInSeparators()) return *StandInSeparators();
    NumberSeparators separators;
#ifdef _WIN32
    separators.thousands = LocaleText(LOCALE_STHOUSAND, ",");
    separators.decimal = LocaleText(LOCALE_SDECIMAL, ".");
#endif
    return separators;
}

void SetNumberSeparators(std::optional<NumberSeparators> standIn) { StandInSeparators() = std::move(standIn); }

int16_t CInt(double value) {
    // NaN must be caught here, because it would pass both range comparisons below.
    if (!std::isfinite(value)) Raise(errOverflow);
    double r = RoundHalfEven(value);
    // The range is tested after rounding: 32767.4 fits, 32767.5 rounds to 32768 and overflows, and
    // -32768.5 rounds to -32768 and fits.
    if (r < -32768.0 || r > 32767.0) Raise(errOverflow);
    return static_cast<int16_t>(r);
}

int32_t CLng(double value) {
    if (!std::isfinite(value)) Raise(errOverflow);
    double r = RoundHalfEven(value);
    if (r < -2147483648.0 || r > 2147483647.0) Raise(errOverflow);
    return static_cast<int32_t>(r);
}

std::string Format(double value, std::string_view pattern) {
    bool grouped = pattern.find(',') != std::string_view::npos;
    size_t point = pattern.find('.');
    int decimals = 0;
    if (point != std::string_view::npos)
        for (size_t i = point + 1; i < pattern.size() && (pattern[i] == '0' || pattern[i] == '#'); ++i)
            ++decimals;
    double scale = std::pow(10.0, decimals);
    // With "0.00", 0.125 is scaled to 12.5, rounded to 13 and scaled back to 0.13. The sign is
    // left off until the end.
    double rounded = std::round(std::fabs(value) * scale) / scale;  // halves away from zero
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, rounded);
    std::string text = buf;
    const NumberSeparators separators = LocaleNumberSeparators();
    // Without decimals there is no point to find, and substr then takes the whole text.
    std::string whole = text.substr(0, text.find('.'));
    std::string frac = decimals ? separators.decimal + text.substr(text.find('.') + 1) : "";
    if (grouped) {
        std::string g;
        for (size_t i = 0; i < whole.size(); ++i) {
            // A separator goes in wherever a multiple of three digits is still to come: "1234567"
            // gets one before the 2 and one before the 5.
            if (i > 0 && (whole.size() - i) % 3 == 0) g += separators.thousands;
            g += whole[i];
        }
        whole = g;
    }
    // A value that rounds to zero loses its sign, so -0.004 under "0.00" gives "0.00".
    bool negative = value < 0 && rounded != 0;
    return (negative ? "-" : "") + whole + frac;
}

}  // namespace rt
