#include "platform/listview/text_sort_key.h"

#include <windows.h>

namespace rt {

namespace {
constexpr DWORD kFlags = NORM_IGNORECASE;
}

std::string NoCaseSortKey(std::string_view text) {
    std::string key;
    AppendNoCaseSortKey(text, key);
    return key;
}

void AppendNoCaseSortKey(std::string_view text, std::string& out) {
    // An empty text is measured as "" with its NUL: a length of 0 is refused,
    // and the key must equal that of a text whose characters are all ignored.
    const char* source = text.empty() ? "" : text.data();
    const int length = text.empty() ? -1 : static_cast<int>(text.size());
    char small[512];
    int n = LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | kFlags, source, length, small, sizeof small);
    if (n > 0) {
        out.append(small, static_cast<size_t>(n - 1));  // without the closing NUL
        return;
    }
    n = LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | kFlags, source, length, nullptr, 0);
    if (n <= 0) return;
    const size_t start = out.size();
    out.resize(start + static_cast<size_t>(n));
    n = LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | kFlags, source, length, out.data() + start, n);
    out.resize(start + (n > 0 ? static_cast<size_t>(n - 1) : 0));
}

int CompareNoCase(std::string_view a, std::string_view b) {
    switch (CompareStringA(LOCALE_USER_DEFAULT, kFlags, a.data(), static_cast<int>(a.size()), b.data(),
                           static_cast<int>(b.size()))) {
        case CSTR_LESS_THAN: return -1;
        case CSTR_GREATER_THAN: return 1;
        default: return 0;
    }
}

}  // namespace rt
