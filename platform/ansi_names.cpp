#include "platform/ansi_names.h"

#include <windows.h>

namespace rt {

std::string AnsiSpelling(const wchar_t* wide, bool& spelt) {
    spelt = true;
    const int wideLength = wide ? lstrlenW(wide) : 0;
    if (wideLength == 0) return {};
    int size = WideCharToMultiByte(CP_ACP, 0, wide, wideLength, nullptr, 0, nullptr, nullptr);
    std::string ansi(static_cast<size_t>(size > 0 ? size : 0), '\0');
    if (size > 0) WideCharToMultiByte(CP_ACP, 0, wide, wideLength, ansi.data(), size, nullptr, nullptr);
    // A character that the code page lacks comes out as "?" or as a look-alike:
    // either way the text does not read back as the name.
    std::wstring back(static_cast<size_t>(wideLength) + 1, L'\0');
    int backLength = MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, back.data(), wideLength + 1);
    spelt = backLength == wideLength && back.compare(0, static_cast<size_t>(wideLength), wide) == 0;
    return ansi;
}

std::wstring WideFromAnsi(const std::string& ansi) {
    if (ansi.empty()) return {};
    int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), wide.data(), n);
    return wide;
}

}  // namespace rt
