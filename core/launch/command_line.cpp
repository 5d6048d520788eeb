/*
 * Quotes single arguments and turns system start errors into run-time error numbers.
 */
#include "core/launch/command_line.h"

#include "platform/runtime_error.h"

namespace core {

namespace {
constexpr const char* kNeedsQuotes = " \t&|<>^(),;=%!'`";
}

std::string QuoteArgument(const std::string& text) {
    // Empty text stays empty and is not quoted.
    if (text.empty() || text.find_first_of(kNeedsQuotes) == std::string::npos) return text;
    std::string quoted = "\"" + text;
    size_t trailing = 0;
    while (trailing < text.size() && text[text.size() - 1 - trailing] == '\\') ++trailing;
    quoted.append(trailing, '\\');
    return quoted + "\"";
}

int32_t StartErrorNumber(uint32_t systemError) {
    switch (systemError) {
        case 2: return rt::errFileNotFound;    // ERROR_FILE_NOT_FOUND
        case 3: return rt::errPathNotFound;    // ERROR_PATH_NOT_FOUND
        case 8:                                // ERROR_NOT_ENOUGH_MEMORY
        case 14: return rt::errOutOfMemory;    // ERROR_OUTOFMEMORY
        default: return rt::errInvalidCall;
    }
}

}  // namespace core
