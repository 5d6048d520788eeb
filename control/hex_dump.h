// The hex dump that the control shows for kind 2: sixteen bytes a row, an
// offset of at least eight hex digits (more for files past 4 GB), the bytes in
// hex and the printable ones as characters. Portable: rows are read from a
// FileProbe, only those asked for, so a file of any size shows at once.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "control/file_kind_detection.h"

namespace ztview {

constexpr int kHexBytesPerRow = 16;

// Hex digits of the offset column for a file of `size` bytes (8 up to 4 GB).
int OffsetDigits(std::uint64_t size);

// Number of rows that a file of `size` bytes takes (0 for an empty file).
std::uint64_t HexRowCount(std::uint64_t size);

// One row: "00000010  48 65 6C 6C 6F 20 57 6F-72 6C 64 0D 0A 00 00 00  Hello World....."
// `bytes` holds at most 16 bytes; missing ones leave blanks.
std::string FormatHexRow(std::uint64_t offset, std::span<const std::byte> bytes, int digits);

// The character column of a row: 0x20 to 0x7E as themselves, every other byte as '.'.
char HexDisplayChar(std::byte b);

// The text of rows [firstRow, firstRow + rowCount) with CR LF after each row,
// read from the file in one piece. Answers "" past the end.
std::string HexRowsText(const FileProbe& file, std::uint64_t firstRow, std::uint64_t rowCount);

// Searches `text` in the file from byte `from` on (letter case ignored unless
// `matchCase`), reading it in blocks. Answers the offset of the first match.
std::optional<std::uint64_t> FindInFile(const FileProbe& file, std::uint64_t from, std::string_view text,
                                        bool matchCase);

}  // namespace ztview
