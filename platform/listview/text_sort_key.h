// The order of the list's text sort: the user's locale's word sort, letter
// case ignored, as CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE) gives
// it. A sort takes each text's key once (LCMapStringA, LCMAP_SORTKEY) and
// compares keys byte by byte, which orders the texts as CompareStringA does
// without converting both texts again at every comparison.
#pragma once

#include <string>
#include <string_view>

namespace rt {

// The sort key of a text: two keys compare (as unsigned bytes) as their texts do.
std::string NoCaseSortKey(std::string_view text);
// The same key appended to out (many keys in one buffer).
void AppendNoCaseSortKey(std::string_view text, std::string& out);

// -1, 0 or 1 as CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE) orders the texts.
int CompareNoCase(std::string_view a, std::string_view b);

// -1, 0 or 1 for two sort keys.
inline int CompareSortKeys(const std::string& a, const std::string& b) {
    const int c = a.compare(b);  // char_traits<char>::compare orders as unsigned bytes
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace rt
