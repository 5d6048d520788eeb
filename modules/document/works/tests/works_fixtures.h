// Works documents built in code for the tests.
#pragma once

#include <cstdint>
#include <string_view>

#include "modules/document/word/tests/word_fixtures.h"

namespace doc::test {

// A Works header of 256 bytes (first byte `kind`: 01 Works for DOS, 04 or 06
// the MN0 stream of Works 3 or 4), the text, then `after` past the text end.
inline ByteVec WorksFile(std::uint8_t kind, std::string_view text, std::string_view after = "") {
    ByteVec b(256, 0);
    b[0] = kind;
    b[1] = 0xFE;
    b[17] = kind == 1 ? 0x1B : 0xB3;
    PutU32(b, 38, static_cast<std::uint32_t>(256 + text.size()));
    PutBytes(b, 256, text);
    PutBytes(b, b.size(), after);
    return b;
}

}  // namespace doc::test
