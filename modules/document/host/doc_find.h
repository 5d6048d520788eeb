// Finding a text in the document (portable part): a forward scan through the
// reader's characters, with line breaks, line feeds and tabs matching a space.
#pragma once

#include <optional>
#include <string_view>

#include "modules/document/host/doc_layout.h"

namespace wp {

// The longest search text kept in the record (its field holds 59 and a NUL).
inline constexpr std::size_t kMaxSearchText = kSearchTextSize - 1;

struct FoundText {
    std::uint32_t start;  // file offset of the first character
    std::uint32_t end;    // just past the last character
};

// Searches forward for `text` from file offset `from` to the end of the text.
// Every start position is tried (a failed partial match does not skip one),
// and a hit may directly follow an earlier one. Without `matchCase` the bytes
// compare by their upper-case forms. The scan starts at the nearest page
// start at or before `from` so that format readers begin on a character.
std::optional<FoundText> SearchForward(Layout& l, std::string_view text, bool matchCase, std::uint32_t from);

}  // namespace wp
