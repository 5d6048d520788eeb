// Reading the document's text between two marks (copying, selecting).
#pragma once

#include <cstddef>
#include <string>

#include "modules/document/host/doc_layout.h"

namespace wp {

// Where the text between two marks is written, a run of characters at a time.
class TextSink {
public:
    virtual ~TextSink() = default;
    // Room for `n` more bytes after those written so far; nullptr when there
    // is none (the text stops there).
    virtual char* Room(std::size_t n) = 0;
    // `n` bytes were written at the room last given.
    virtual void Wrote(std::size_t n) = 0;
};

// The characters from file offset `from` up to (not including) `to`, each line
// break as CR LF. Stops at the end of the text.
std::string TextBetween(Layout& l, std::uint32_t from, std::uint32_t to);
// The same written into `out`; false when `out` ran out of room.
bool WriteTextBetween(Layout& l, std::uint32_t from, std::uint32_t to, TextSink& out);

// The file offset of the character at `index` on the screen line that starts
// at `lineStart` (the end of the line when it is shorter).
std::uint32_t OffsetOfIndex(Layout& l, std::uint32_t lineStart, int index);

// Lays out the screen line that starts at `lineStart`.
void LineAt(Layout& l, std::uint32_t lineStart, LaidOutLine* line);

}  // namespace wp
