// Names as an ANSI program spells them. A directory entry read by its wide
// name is shown as the system's ANSI calls would show it; when the code page
// lacks one of its characters, that spelling names no file, and the entry's
// short name is the way to reach it.
#pragma once

#include <string>

namespace rt {

// The ANSI spelling of a wide name; spelt tells whether it reads back as the name.
std::string AnsiSpelling(const wchar_t* wide, bool& spelt);
std::wstring WideFromAnsi(const std::string& ansi);

}  // namespace rt
