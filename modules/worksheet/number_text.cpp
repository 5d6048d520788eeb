#include "modules/worksheet/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace zt {
namespace {

// Room for the longest fixed text: 309 digits before the point, 15 after, a
// sign and the point.
constexpr int kTextRoom = 340;

// Infinities and NaNs are spelt by the C library as before (rare in a sheet).
std::string LibraryText(const char* format, int digits, double value) {
    char text[kTextRoom];
    const int n = std::snprintf(text, sizeof text, format, digits, value);
    return n > 0 ? std::string(text, static_cast<std::size_t>(std::min(n, kTextRoom - 1))) : std::string();
}

std::string Converted(double value, std::chars_format form, int digits, const char* fallback) {
    if (!std::isfinite(value) || digits < 0) return LibraryText(fallback, digits, value);
    char text[kTextRoom];
    const auto r = std::to_chars(text, text + sizeof text, value, form, digits);
    if (r.ec != std::errc()) return LibraryText(fallback, digits, value);
    return std::string(text, r.ptr);
}

}  // namespace

std::string FixedText(double value, int digits) { return Converted(value, std::chars_format::fixed, digits, "%.*f"); }

std::string ScientificText(double value, int digits) {
    std::string text = Converted(value, std::chars_format::scientific, digits, "%.*E");
    if (std::isfinite(value))
        for (char& ch : text)
            if (ch == 'e') ch = 'E';
    return text;
}

std::string GeneralText(double value) { return Converted(value, std::chars_format::general, 6, "%.*g"); }

std::string IntegerText(long long value) {
    char text[24];
    const auto r = std::to_chars(text, text + sizeof text, value);
    return std::string(text, r.ptr);
}

std::string TwoDigitText(int value) {
    if (value >= 0 && value < 10) return std::string{'0', static_cast<char>('0' + value)};
    return IntegerText(value);
}

}  // namespace zt
