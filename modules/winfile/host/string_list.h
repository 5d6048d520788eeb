// The line list of a view window: StringItem blocks in movable global
// memory, doubly linked from FirstItem to LastItem, with a cursor
// (CursorItem, CursorIndex) that makes walking forward one step per line.
#pragma once

#include <string>

#include "modules/winfile/win_file_context.h"

namespace winfile {

struct StringItem {
    HGLOBAL Previous;
    HGLOBAL Text;
    HGLOBAL Next;
};
static_assert(sizeof(StringItem) == 12);

// Appends a copy of `line` after LastItem; false (nothing added) when memory is short.
bool AppendLine(WinFileContext& context, const char* line);

// The text of line `index` (0 to LineCount - 1), moving the cursor there;
// "" for an index outside the list.
std::string LineText(WinFileContext& context, int index);

// Frees every item and its text and empties the list.
void FreeLines(WinFileContext& context);

// The length in characters of the longest line.
int LongestLineLength(WinFileContext& context);

}  // namespace winfile
