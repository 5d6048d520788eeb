// Wrapping a line at a break character: the common WordWrap of the readers.
#pragma once

#include <string_view>

#include "modules/document/reader_common/doc_window.h"

namespace doc {

// Whether `byte` is in `breakSet`. The set is a NUL-terminated text in the
// modules, so the NUL byte always counts as a break character.
bool IsBreakChar(std::string_view breakSet, std::uint8_t byte);

// Called after each step back, with BufPos on the byte just stepped to; a
// reader whose format has function codes steps over them here.
using StepBackHook = void (*)(DocWindow&);

// The common WordWrap: the character at BufPos (not yet passed) made the line
// wider than WrapWidth; `*count` characters are on the line including it.
// Steps back one byte per character of the count looking for a break
// character of `breakSet`, moving the window backward when BufPos falls to 0.
// Found: BufPos just after the break, `*count` the characters up to and
// including it, answers the (zero or negative) distance moved. Not found,
// including when the text start is reached without a break: BufPos and the
// count are as they were (the window may have moved) and the answer is 0, so
// the line keeps all its characters.
int CommonWordWrap(DocWindow& w, int* count, std::string_view breakSet,
                   StepBackHook hook = nullptr);

}  // namespace doc
