// The WordPerfect character sets (shared by the WordPerfect 5 and 6 readers):
// an extended character names a set and an index in it; the view shows the
// Windows ANSI character that stands for it.
#pragma once

#include <cstdint>

namespace wp {

// The ANSI character for character `index` of WordPerfect set `charSet`:
// set 0 is ASCII; sets 1 (multinational), 2 (phonetic), 4 (typographic) and
// 6 (math) map to the ANSI character, or to the plain letter when ANSI lacks
// the accented one. Anything else (box drawing, Greek, Cyrillic, ...) shows
// as '?'. Never answers a control character.
std::uint8_t ExtendedCharToAnsi(std::uint8_t charSet, std::uint8_t index);

}  // namespace wp
