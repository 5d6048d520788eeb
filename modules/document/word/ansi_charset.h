// Character-set conversions into the Windows ANSI set (code page 1252) that
// the view font draws.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace doc {

// A byte of DOS text (code page 437) as the nearest Windows ANSI byte. Bytes
// below 0x80 are the same in both sets; box-drawing and shade characters,
// which ANSI lacks, become '+', '-', '|' and '#'.
std::uint8_t OemToAnsi(std::uint8_t b);

// One UTF-16 code unit as a Windows ANSI byte; '?' where the set has none.
std::uint8_t UnicodeToAnsi(std::uint16_t unit);

// A little-endian UTF-16 text (an odd last byte is dropped) as ANSI bytes,
// appended to `out`. A surrogate pair gives one '?'.
void AppendUtf16AsAnsi(std::span<const std::uint8_t> utf16le, std::vector<std::uint8_t>& out);

}  // namespace doc
