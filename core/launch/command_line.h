// Building command lines that the system splits the way the program means.
#pragma once

#include <cstdint>
#include <string>

namespace core {

// The text as one argument of a command line: unchanged when it holds no
// blank and no character that a command interpreter acts on, otherwise in
// double quotes (backslashes before the closing quote doubled so that they
// stay backslashes). Paths cannot hold a double quote, so a quoted path is
// always read back as exactly one argument.
std::string QuoteArgument(const std::string& text);

// The run-time error number with which starting a command line answers a
// system error code: 53 file not found, 76 path not found, 7 out of memory,
// 5 for every other reason the program cannot be started.
int32_t StartErrorNumber(uint32_t systemError);

}  // namespace core
