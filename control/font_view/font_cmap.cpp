#include <algorithm>
#include <cstdint>

#include "control/font_view/font_file.h"

namespace ztview {

namespace {

unsigned U16(std::span<const std::uint8_t> b, std::size_t at) {
    return at + 2 <= b.size() ? (static_cast<unsigned>(b[at]) << 8) | b[at + 1] : 0u;
}
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(U16(b, at)) << 16 | U16(b, at + 2);
}

// Format 4, segments of 16-bit codes. `cmap` is the whole table (a range's
// glyph ids may lie past its subtable's stated length, within the table).
bool SoundSegments(std::span<const std::uint8_t> cmap, std::size_t at) {
    if (at + 4 > cmap.size()) return false;
    // A length running past the table is read as far as the table goes.
    const std::size_t length = std::min<std::size_t>(U16(cmap, at + 2), cmap.size() - at);
    if (length < 16) return false;
    const unsigned segCountX2 = U16(cmap, at + 6);
    if (segCountX2 == 0 || segCountX2 % 2) return false;
    const std::size_t segments = segCountX2 / 2;
    if (length < 16 + segments * 8) return false;
    const std::size_t ends = at + 14, starts = at + 16 + segCountX2, offsets = starts + 2 * segCountX2;
    const std::size_t glyphIds = offsets + segCountX2;
    for (std::size_t n = 0; n < segments; ++n) {
        const unsigned end = U16(cmap, ends + 2 * n), start = U16(cmap, starts + 2 * n);
        const unsigned rangeOffset = U16(cmap, offsets + 2 * n);
        if (start > end) return false;
        // Many fonts leave the fields of their closing 0xFFFF segment as they come.
        const bool closing = n == segments - 1 && start == 0xFFFF && end == 0xFFFF;
        if (rangeOffset == 0 || closing) continue;
        if (rangeOffset == 0xFFFF) return false;
        const std::size_t ids = offsets + 2 * n + rangeOffset;
        if (ids < glyphIds || ids + 2 * (static_cast<std::size_t>(end - start) + 1) > cmap.size()) return false;
    }
    return true;
}

// Format 12, groups of 32-bit codes in rising order.
bool SoundGroups(std::span<const std::uint8_t> cmap, std::size_t at) {
    if (at + 16 > cmap.size()) return false;
    const std::uint64_t length = U32(cmap, at + 4), groups = U32(cmap, at + 12);
    if (at + length > cmap.size() || length < 16 + 12 * groups) return false;
    std::uint32_t last = 0;
    for (std::uint64_t n = 0; n < groups; ++n) {
        const std::size_t g = at + 16 + static_cast<std::size_t>(n) * 12;
        const std::uint32_t start = U32(cmap, g), end = U32(cmap, g + 4);
        if (start > end || (n > 0 && start <= last)) return false;
        last = end;
    }
    return true;
}

}  // namespace

bool SoundCharacterMap(std::span<const std::uint8_t> cmap) {
    if (cmap.size() < 4 || U16(cmap, 0) != 0) return false;
    const std::size_t records = U16(cmap, 2);
    for (std::size_t r = 0; r < records && 4 + r * 8 + 8 <= cmap.size(); ++r) {
        const std::size_t at = 4 + r * 8;
        const unsigned platform = U16(cmap, at), encoding = U16(cmap, at + 2);
        // Unicode, or Windows' symbol, Unicode and full Unicode encodings: the maps GDI draws by.
        if (!(platform == 0 || (platform == 3 && (encoding == 0 || encoding == 1 || encoding == 10)))) continue;
        const std::uint32_t offset = U32(cmap, at + 4);
        if (offset >= cmap.size()) continue;
        const unsigned format = U16(cmap, offset);
        if ((format == 4 && SoundSegments(cmap, offset)) || (format == 12 && SoundGroups(cmap, offset))) return true;
    }
    return false;
}

}  // namespace ztview
