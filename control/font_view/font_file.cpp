#include "control/font_view/font_file.h"

#include <algorithm>

namespace ztview {

namespace {

constexpr std::uint32_t kTrueTypeVersion = 0x00010000;
constexpr std::uint32_t kAppleTrueType = FontTag("true");
constexpr std::size_t kOffsetTableSize = 12, kTableEntrySize = 16;

unsigned U16(std::span<const std::uint8_t> b, std::size_t at) {
    return at + 2 <= b.size() ? (static_cast<unsigned>(b[at]) << 8) | b[at + 1] : 0u;
}
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(U16(b, at)) << 16 | U16(b, at + 2);
}

std::optional<unsigned> GlyphCount(std::span<const std::uint8_t> maxp) {
    const std::uint32_t version = U32(maxp, 0);
    if (maxp.size() < 6 || (version != 0x00005000 && version != 0x00010000)) return std::nullopt;
    return U16(maxp, 4);
}

}  // namespace

const FontTable* FontFile::Find(std::uint32_t tag) const {
    for (const FontTable& t : tables)
        if (t.tag == tag) return &t;
    return nullptr;
}

std::optional<FontFile> ReadFontFile(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kOffsetTableSize) return std::nullopt;
    const std::uint32_t version = U32(bytes, 0);
    if (version != kTrueTypeVersion && version != kAppleTrueType) return std::nullopt;
    const unsigned count = U16(bytes, 4);
    const std::size_t held = (bytes.size() - kOffsetTableSize) / kTableEntrySize;
    FontFile font;
    if (count > held) font.tablesMissing = static_cast<unsigned>(count - held);
    for (std::size_t i = 0; i < std::min<std::size_t>(count, held); ++i) {
        const std::size_t at = kOffsetTableSize + i * kTableEntrySize;
        FontTable t{U32(bytes, at), U32(bytes, at + 8), U32(bytes, at + 12)};
        if (static_cast<std::uint64_t>(t.offset) + t.length > bytes.size()) {
            ++font.tablesOutside;
            continue;
        }
        font.tables.push_back(t);
    }
    if (font.tables.empty()) return std::nullopt;

    auto contents = [&](const FontTable& t) { return bytes.subspan(t.offset, t.length); };
    if (const FontTable* name = font.Find(FontTag("name"))) font.names = ReadFontNames(contents(*name), font.namesDamaged);
    else font.namesDamaged = true;
    if (const FontTable* maxp = font.Find(FontTag("maxp"))) font.glyphs = GlyphCount(contents(*maxp));
    if (const FontTable* cmap = font.Find(FontTag("cmap"))) font.characterMapSound = SoundCharacterMap(contents(*cmap));
    return font;
}

std::string FontInformation(const FontFile& font, const std::string& shownName, bool loaded) {
    std::string line = "TrueType font";
    if (!shownName.empty()) line += ", " + shownName;
    if (font.glyphs) line += ", " + std::to_string(*font.glyphs) + (*font.glyphs == 1 ? " glyph" : " glyphs");
    if (!loaded) line += "; the font could not be loaded";
    if (font.names.family.empty()) line += "; no name could be read";
    else if (font.namesDamaged) line += "; its name table is damaged";
    if (!font.characterMapSound) line += "; its character map is damaged";
    const unsigned outside = font.tablesOutside + font.tablesMissing;
    if (outside) line += "; " + std::to_string(outside) + (outside == 1 ? " table lies" : " tables lie") + " outside the file";
    return line;
}

}  // namespace ztview
