// The Works reader's decoding (portable part of ZtWps32): where the text of a
// Works document lies, the text of a Works 5-and-later "CONTENTS" stream, and
// the character rules over the buffer window.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "modules/document/reader_common/doc_window.h"
#include "modules/document/word/le_bytes.h"

namespace doc {

struct WorksLayout {
    std::uint32_t textStart = 0;
    std::uint32_t textEnd = 0;
};

// Text from byte 256 to the offset at 38 (cut at the end of the data) of a
// Works for DOS file (01 FE, byte 17 = 1B) or of the "MN0" stream of a Works
// 3 or 4 compound file (04 FE or 06 FE). Nothing for any other header, or one
// shorter than 42 bytes.
std::optional<WorksLayout> WorksHeaderLayout(Bytes head, std::uint32_t dataSize);

// The text of a "CONTENTS" stream (Works 5 and later): its "TEXT" chunks,
// UTF-16, as Windows ANSI with LF paragraph ends. Nothing when the stream has
// no chunk index or no text chunk.
std::optional<std::vector<std::uint8_t>> WorksContentsText(Bytes contents);

// Sets the record for a document with its text at `layout` in `dataEnd` bytes.
void ApplyWorksLayout(DocContext& c, const WorksLayout& layout, std::uint32_t dataEnd);

std::uint16_t WorksNextChar(DocWindow& w);
int WorksWordWrap(DocWindow& w, int* count);  // break set: space and tab
bool WorksFirstPage(DocWindow& w);            // also clears FindActive

}  // namespace doc
