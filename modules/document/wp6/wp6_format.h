// WordPerfect 6 documents: header, the character stream's codes and line
// wrapping, over the buffer window of the reader skeleton.
#pragma once

#include <cstdint>
#include <span>

#include "modules/document/reader_common/doc_window.h"

namespace wp6 {

// Bytes of the file's start that the header reading looks at.
inline constexpr std::uint32_t kHeaderBytes = 16;

// Whether the header is one this reader can read: FF "WPC", product type 1
// (WordPerfect), file type 10 (a document), major version 2 (WordPerfect 6
// and later for DOS and Windows), and a text start inside the file. Other
// files with the signature (WordPerfect for the Macintosh among them) keep
// their text another way.
bool ReadableHeader(std::span<const std::uint8_t> head, std::uint32_t fileSize);

// The u32 at offset 4 points to the document area. A header cut short, or a
// text start past the end of the file, gives an empty text.
std::uint32_t TextStartFromHeader(std::span<const std::uint8_t> head, std::uint32_t fileSize);

// ReadHeader once the file's size and its first bytes (at least the
// header, or the whole file) are known: DataEnd and
// TextEnd = the file's size, TextStart from the header.
void ApplyHeader(DocContext& c, std::span<const std::uint8_t> head, std::uint32_t fileSize);

// FirstPage: back to the text start (ScrollLine cleared too).
bool FirstPage(doc::DocWindow& w);

// The ANSI character of the single bytes 0x01..0x20 (frequent international
// letters); 0 for other bytes.
std::uint8_t InternationalLetter(std::uint8_t b);

// NextChar: skips what is not shown from the reading position on (function
// codes, and deleted text kept for undo) and answers the character there
// (BufPos left on its last byte), NEXTCHAR_NEWLINE, or NEXTCHAR_END once the
// position reaches DataEnd.
std::uint16_t NextChar(doc::DocWindow& w);

// WordWrap: steps back over whole characters and function codes (a code is
// never split, deleted text is passed whole) looking for a space, "-", a soft
// or hard space or a hard hyphen; see doc::CommonWordWrap for the contract.
int WordWrap(doc::DocWindow& w, int* count);

}  // namespace wp6
