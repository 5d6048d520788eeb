#include "platform/ansi_names.h"

#include <windows.h>

#include <string_view>
#include <vector>

namespace rt {

std::string AnsiSpelling(const wchar_t* wide, bool& spelt) {
    spelt = true;
    const int wideLength = wide ? lstrlenW(wide) : 0;
    if (wideLength == 0) return {};
    // A directory entry's name fits the stack buffers (MAX_PATH characters,
    // two bytes each at most); longer texts take the heap.
    char smallAnsi[2 * MAX_PATH + 8];
    std::vector<char> largeAnsi;
    char* ansi = smallAnsi;
    int size = WideCharToMultiByte(CP_ACP, 0, wide, wideLength, smallAnsi, sizeof smallAnsi, nullptr, nullptr);
    if (size <= 0) {
        size = WideCharToMultiByte(CP_ACP, 0, wide, wideLength, nullptr, 0, nullptr, nullptr);
        if (size > 0) {
            largeAnsi.resize(static_cast<size_t>(size));
            size = WideCharToMultiByte(CP_ACP, 0, wide, wideLength, largeAnsi.data(), size, nullptr, nullptr);
            ansi = largeAnsi.data();
        }
    }
    if (size <= 0) {
        spelt = false;
        return {};
    }
    // A character that the code page lacks comes out as "?" or as a look-alike:
    // either way the text does not read back as the name.
    wchar_t smallBack[MAX_PATH + 8];
    std::vector<wchar_t> largeBack;
    wchar_t* back = smallBack;
    if (wideLength + 1 > static_cast<int>(sizeof smallBack / sizeof smallBack[0])) {
        largeBack.resize(static_cast<size_t>(wideLength) + 1);
        back = largeBack.data();
    }
    const int backLength = MultiByteToWideChar(CP_ACP, 0, ansi, size, back, wideLength + 1);
    spelt = backLength == wideLength && std::wstring_view(back, static_cast<size_t>(wideLength)) == wide;
    return std::string(ansi, static_cast<size_t>(size));
}

std::wstring WideFromAnsi(const std::string& ansi) {
    if (ansi.empty()) return {};
    int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), wide.data(), n);
    return wide;
}

}  // namespace rt
