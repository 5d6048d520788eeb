// Cutting a text that a system call filled at its first NUL.
#pragma once

#include <string>
#include <string_view>

namespace core {

// The text before its first NUL (all of it when it holds none), trailing blanks removed.
std::string StripNulls(std::string_view text);

}  // namespace core
