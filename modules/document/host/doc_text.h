// Reading the document's text between two marks (copying, selecting).
#pragma once

#include <string>

#include "modules/document/host/doc_layout.h"

namespace wp {

// The characters from file offset `from` up to (not including) `to`, each line
// break as CR LF. Stops at the end of the text.
std::string TextBetween(Layout& l, std::uint32_t from, std::uint32_t to);

// The file offset of the character at `index` on the screen line that starts
// at `lineStart` (the end of the line when it is shorter).
std::uint32_t OffsetOfIndex(Layout& l, std::uint32_t lineStart, int index);

// Lays out the screen line that starts at `lineStart`.
void LineAt(Layout& l, std::uint32_t lineStart, LaidOutLine* line);

}  // namespace wp
