// A run of characters taken in one call (the optional NextChars export): what
// the host gets from calling NextChar and stepping past each character it
// answers, for many characters at once. A copy of the whole text makes one
// call per run instead of one per character.
#pragma once

#include <cstdint>

#include "modules/document/doc_context/doc_context.h"
#include "modules/document/doc_context/reader_codes.h"

namespace doc {

// Where a run goes and where it stops.
struct CharRun {
    std::uint16_t* out;   // room for `max` answers of NextChar
    int max;              // characters wanted at most (0 or less: none)
    std::uint32_t stopAt; // the run stops at a character at or past this file offset
};

// Repeats, up to `run.max` times: ch = next(); the run stops on NEXTCHAR_END
// or when the reading position (the character's file offset) lies at or past
// `run.stopAt`, leaving BufPos on that character; otherwise ch is stored and
// BufPos moves past it. Answers the number stored: fewer than `run.max` only
// when the run stopped. The record ends as the same calls made one by one
// leave it.
template <class Next>
int TakeCharRun(DocContext& c, const CharRun& run, Next&& next) {
    int n = 0;
    while (n < run.max) {
        const std::uint16_t ch = next();
        if (ch == NEXTCHAR_END ||
            c.BufferOffset + static_cast<std::uint32_t>(static_cast<std::int32_t>(c.BufPos)) >= run.stopAt) {
            break;
        }
        run.out[n++] = ch;
        c.BufPos = static_cast<std::int16_t>(c.BufPos + 1);
    }
    return n;
}

}  // namespace doc
