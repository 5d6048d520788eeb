// WordPerfect 5 documents (and WordPerfect 4, which has no file header):
// header, the character stream's codes and line wrapping, over the buffer
// window of the reader skeleton.
#pragma once

#include <cstdint>
#include <span>

#include "modules/document/reader_common/doc_window.h"

namespace wp5 {

// Bytes of the file's start that the header reading looks at.
inline constexpr std::uint32_t kHeaderBytes = 16;

// Where the text starts. A WordPerfect 5 file begins with FF "WPC" and the
// u32 at offset 4 points to the document area; a file without that signature
// is a WordPerfect 4 document whose text starts at offset 0. A text start
// past the end of the file (or a header cut short) gives an empty text.
std::uint32_t TextStartFromHeader(std::span<const std::uint8_t> head, std::uint32_t fileSize);

// ReadHeader once the file's size and its first bytes (at least the
// header, or the whole file) are known: DataEnd and
// TextEnd = the file's size, TextStart from the header.
void ApplyHeader(DocContext& c, std::span<const std::uint8_t> head, std::uint32_t fileSize);

// FirstPage: back to the text start (ScrollLine and FindActive cleared too).
bool FirstPage(doc::DocWindow& w);

// Function codes 0xC0..0xCF of WordPerfect 4 are all delimited by their own
// byte; in WordPerfect 5 0xC0 is an extended character. The two are told
// apart by the text start: only a WordPerfect 4 text starts at offset 0.
inline bool IsWp4Text(std::uint32_t textStart) { return textStart == 0; }

// NextChar: skips what is not shown from the reading position on and answers
// the character there (BufPos left on its last byte), NEXTCHAR_NEWLINE, or
// NEXTCHAR_END once the position reaches DataEnd.
std::uint16_t NextChar(doc::DocWindow& w);

// WordWrap: steps back over whole characters and function codes (a code is
// never split) looking for a space, "-" or tab; see doc::CommonWordWrap for
// the contract.
int WordWrap(doc::DocWindow& w, int* count);

}  // namespace wp5
