// Ami Pro documents: where the text lies, its markup, and line wrapping, over
// the buffer window of the reader skeleton.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "modules/document/reader_common/doc_window.h"

namespace amipro {

struct TextRange {
    std::uint32_t start = 0;
    std::uint32_t end = 0;  // just past the text
};

// A file that begins with "[ver]" is a header of bracketed sections; its text
// follows "[edoc]" and one line end (CR LF or LF), and ends at the next line
// that opens a section (a line that is only "[name]") or at the first NUL
// byte. Such a file without "[edoc]" is refused (nullopt). A file without
// "[ver]" is read from its first byte to its first NUL byte.
std::optional<TextRange> LocateText(std::span<const std::uint8_t> file);

// ReadHeader once the text is found: TextStart, TextEnd = DataEnd = the
// text's end, and the reading state at the text start (not yet read).
void ApplyText(DocContext& c, TextRange text);

// FirstPage: back to the text start (FindActive cleared too).
bool FirstPage(doc::DocWindow& w);

// NextChar: skips markup (tags in angle brackets, "@style@" names, control
// bytes) from the reading position on and answers the character there
// (BufPos left on its last byte), NEXTCHAR_NEWLINE, or NEXTCHAR_END once the
// position reaches DataEnd.
std::uint16_t NextChar(doc::DocWindow& w);

// WordWrap: the break characters are space, "-", "." and tab, and a break is
// only taken at a character that shows (never inside a tag or a style name):
// the line is read again from the start of its line in the file. See
// doc::CommonWordWrap for the contract.
int WordWrap(doc::DocWindow& w, int* count);

}  // namespace amipro
