// What the font view reads of a TrueType file, without the system: the table
// directory, the font's names from its 'name' table and its count of glyphs
// from 'maxp'. Every offset, length and count is checked against the bytes
// held; what lies outside them is left out and counted, never followed.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ztview {

// The largest font file the view reads into memory.
constexpr std::uint64_t kLargestFontFile = 32ull << 20;

constexpr std::uint32_t FontTag(const char (&t)[5]) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(t[0])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(t[1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(t[2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(t[3]));
}

struct FontTable {
    std::uint32_t tag = 0;
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
};

// The names a font gives itself, as UTF-16 text (from Windows Unicode names,
// or Macintosh Roman ones when a name has no Windows form); empty when absent.
struct FontNames {
    std::u16string family;     // name 1: the family GDI knows the font by
    std::u16string subfamily;  // name 2: "Regular", "Bold Italic", ...
    std::u16string fullName;   // name 4, or the family and subfamily when it has none
};

struct FontFile {
    std::vector<FontTable> tables;    // the directory's entries that lie inside the file
    unsigned tablesOutside = 0;       // entries that point past the file's end
    unsigned tablesMissing = 0;       // entries the directory counts but the file is too short to hold
    FontNames names;
    bool namesDamaged = false;        // the 'name' table is absent, cut, or gave no family
    std::optional<unsigned> glyphs;   // 'maxp' numGlyphs, when that table can be read
    bool characterMapSound = false;   // 'cmap' holds a map GDI draws by that reads within its bytes

    const FontTable* Find(std::uint32_t tag) const;
    // Whether every table the directory names lies within the file.
    bool DirectoryWhole() const { return tablesOutside == 0 && tablesMissing == 0; }
};

// Reads a TrueType file (sfnt version 0x00010000 or 'true'). nullopt when the
// bytes are not such a font: another signature, or no table inside the file.
std::optional<FontFile> ReadFontFile(std::span<const std::uint8_t> bytes);

// Reads the family, subfamily and full name from a 'name' table's bytes;
// `damaged` is set when records or strings run past the table.
FontNames ReadFontNames(std::span<const std::uint8_t> table, bool& damaged);

// Whether a 'cmap' table holds a Unicode or Windows symbol map (format 4 or 12)
// whose segments or groups are in order and whose glyph ranges lie inside it.
// A font without one is not handed to GDI: Wine's GDI reads through a null
// map when drawing a font whose every map FreeType refused.
bool SoundCharacterMap(std::span<const std::uint8_t> cmap);

// The Unicode character of a Macintosh Roman byte.
char16_t MacRomanCharacter(std::uint8_t byte);

// The view's information line, from the font's full name in the text the view
// shows (ANSI), and whether the system accepted the font for drawing.
std::string FontInformation(const FontFile& font, const std::string& shownName, bool loaded);

}  // namespace ztview
