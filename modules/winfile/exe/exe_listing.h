// ListExecutableInfo: the report on a DOS, NE or PE program, as the lines
// that the Windows-file view shows.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "modules/winfile/exe/exe_bytes.h"
#include "modules/winfile/exe/version_source.h"

namespace exe {

// The longest line: lines are built in a 512-byte buffer with its NUL.
constexpr std::size_t kMaxLineLength = 511;

using LineSink = std::function<void(const std::string&)>;

// Hands every line to `line`, each cut to kMaxLineLength characters.
// `file` is null when the file cannot be opened. Answers 1 when the whole
// report was listed, 0 when it stopped part-way (the lines so far stand).
int ListExecutableInfo(std::string_view path, const ExeBytes* file, VersionSource& versions, const LineSink& line);

}  // namespace exe
