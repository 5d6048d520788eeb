// Text helpers with the run time's meaning: Trim removes spaces only,
// positions count from 1 where the callers say so.
#pragma once

#include <string>
#include <string_view>

namespace rt {

std::string Trim(std::string_view s);
std::string TrimEnd(std::string_view s);  // trailing spaces only
std::string UCase(std::string_view s);
std::string LCase(std::string_view s);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

}  // namespace rt
