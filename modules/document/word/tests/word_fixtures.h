// Small Word, Write and Word-for-DOS documents built in code for the tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace doc::test {

using ByteVec = std::vector<std::uint8_t>;

void PutU16(ByteVec& b, std::size_t at, std::uint16_t v);
void PutU32(ByteVec& b, std::size_t at, std::uint32_t v);
void PutBytes(ByteVec& b, std::size_t at, std::string_view bytes);

// A Write file: 128-byte header (page count 1 at 96), the text, `trailing`
// bytes after it (formatting pages in a real file).
ByteVec WriteFile(std::string_view text, std::string_view trailing = "");
// The same header without a page count: a Word for DOS file.
ByteVec DosWordFile(std::string_view text);
// A Word for Windows 2 file: 384-byte header, the main text, then `after`
// (headers and footers in a real file) before the end that fcMac names.
ByteVec OldWordFile(std::string_view text, std::string_view after = "", std::uint16_t flags = 0);

// A Word 6 "WordDocument" stream: FIB, text at `fcMin`.
ByteVec Word6Stream(std::string_view text, std::uint32_t fcMin = 768, std::uint16_t flags = 0);

// A fast-saved Word 6 stream whose text pieces lie in the stream in the
// order given, while reading order is `order` (indexes into `pieces`).
ByteVec Word6FastSavedStream(const std::vector<std::string>& pieces, const std::vector<int>& order);

// A fast-saved Word for Windows 2 file: the 384-byte header with the complex
// flag, the pieces, and the piece table that reads them in the order `order`
// (its place at 0x11E, its 16-bit size at 0x122).
ByteVec OldWordFastSavedFile(const std::vector<std::string>& pieces, const std::vector<int>& order);

// A "WordDocument" stream of a Word 6 Far East edition (ident A697 or A699)
// with the extended-character flag: two bytes a character from 768.
ByteVec Word6FarEastStream(std::u16string_view text, std::uint16_t ident);

// A Word 97 document: WordDocument and "1Table" streams; the text is one
// 8-bit piece followed by one UTF-16 piece.
struct Word97Fixture {
    ByteVec wordDocument;
    ByteVec table;
};
Word97Fixture Word97Document(std::string_view ansiPiece, std::u16string_view unicodePiece);

}  // namespace doc::test
