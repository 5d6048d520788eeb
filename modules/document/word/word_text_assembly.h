// The main text of a Word 6, Word 95 or Word 97-and-later document, taken from
// the streams of its compound file and laid out in reading order as Windows
// ANSI bytes (Word's own control characters for paragraphs, cells and fields
// kept), ready to be shown by the Word character rules.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "modules/document/word/le_bytes.h"

namespace doc {

struct WordStreams {
    Bytes wordDocument;  // the "WordDocument" stream
    Bytes table0;        // "0Table" (Word 97 and later), empty when absent
    Bytes table1;        // "1Table"
};

// Limit on the text taken from one document.
inline constexpr std::uint32_t kMaxWordText = 64u << 20;

// Nothing when the stream holds no Word 6/95/97 file information block, the
// document is encrypted, or its piece table is damaged. A plain Word 6/95
// document gives its text from fcMin on for the main text's character count;
// a fast-saved one and every Word 97 document follow the piece table.
std::optional<std::vector<std::uint8_t>> AssembleWordText(const WordStreams& streams);

}  // namespace doc
