// The plain-text reader's reading (portable): the file has no header, the
// text runs from offset 0 to the file's size (DataEnd, set by every read).
#pragma once

#include "modules/document/reader_common/doc_window.h"

namespace doc {

// The next character at the reading position: LF is a line break, CR is
// skipped, byte 26 ends the text, NUL shows as a space. BufPos is left on the
// character answered.
std::uint16_t AsciiNextChar(DocWindow& w);

// The reading state back to the start of the file (TextStart 0), with
// ScrollLine and FindActive cleared; false when the file cannot be read.
bool AsciiFirstPage(DocWindow& w);

// Wraps the line whose character at BufPos overflowed; the overflowing
// character itself may be the break (space, "-", tab or NUL).
int AsciiWordWrap(DocWindow& w, int* count);

}  // namespace doc
