#include <algorithm>
#include <array>
#include <optional>

#include "control/font_view/font_file.h"

namespace ztview {

namespace {

constexpr std::array<char16_t, 128> kMacRomanHigh = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1,
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF,
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211,
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

constexpr unsigned kPlatformUnicode = 0, kPlatformMac = 1, kPlatformWindows = 3;
constexpr unsigned kLanguageUsEnglish = 0x409;
constexpr unsigned kNameFamily = 1, kNameSubfamily = 2, kNameFull = 4;

unsigned U16(std::span<const std::uint8_t> b, std::size_t at) {
    return at + 2 <= b.size() ? (static_cast<unsigned>(b[at]) << 8) | b[at + 1] : 0u;
}

enum class Coding { Utf16, MacRoman };

// How well a record serves: 0 best; nullopt for encodings the view cannot read.
std::optional<int> Rank(unsigned platform, unsigned encoding, unsigned language, Coding& coding) {
    switch (platform) {
        case kPlatformWindows:
            // 0 symbol, 1 Unicode BMP, 10 full Unicode: all held as UTF-16.
            if (encoding != 0 && encoding != 1 && encoding != 10) return std::nullopt;
            coding = Coding::Utf16;
            return language == kLanguageUsEnglish ? 0 : 1;
        case kPlatformUnicode:
            coding = Coding::Utf16;
            return 2;
        case kPlatformMac:
            if (encoding != 0) return std::nullopt;  // only Roman
            coding = Coding::MacRoman;
            return language == 0 ? 3 : 4;
        default:
            return std::nullopt;
    }
}

// The text of a name: up to its first NUL, control characters as blanks, trimmed.
std::u16string Decode(std::span<const std::uint8_t> s, Coding coding) {
    std::u16string text;
    if (coding == Coding::Utf16) {
        for (std::size_t i = 0; i + 1 < s.size(); i += 2) text.push_back(static_cast<char16_t>(U16(s, i)));
    } else {
        for (std::uint8_t b : s) text.push_back(MacRomanCharacter(b));
    }
    if (auto nul = text.find(u'\0'); nul != std::u16string::npos) text.resize(nul);
    for (char16_t& c : text)
        if (c < 0x20 || c == 0x7F) c = u' ';
    const auto first = text.find_first_not_of(u' ');
    if (first == std::u16string::npos) return {};
    return text.substr(first, text.find_last_not_of(u' ') - first + 1);
}

}  // namespace

char16_t MacRomanCharacter(std::uint8_t byte) { return byte < 0x80 ? byte : kMacRomanHigh[byte - 0x80]; }

FontNames ReadFontNames(std::span<const std::uint8_t> table, bool& damaged) {
    FontNames names;
    if (table.size() < 6) {
        damaged = true;
        return names;
    }
    const unsigned count = U16(table, 2), stringOffset = U16(table, 4);
    const std::size_t held = (table.size() - 6) / 12;
    if (count > held) damaged = true;
    const std::size_t records = std::min<std::size_t>(count, held);

    struct Best { int rank = 99; std::u16string text; };
    Best best[3];  // family, subfamily, full name
    for (std::size_t r = 0; r < records; ++r) {
        const std::size_t at = 6 + r * 12;
        const unsigned id = U16(table, at + 6);
        const int slot = id == kNameFamily ? 0 : id == kNameSubfamily ? 1 : id == kNameFull ? 2 : -1;
        if (slot < 0) continue;
        Coding coding = Coding::Utf16;
        const auto rank = Rank(U16(table, at), U16(table, at + 2), U16(table, at + 4), coding);
        if (!rank || *rank >= best[slot].rank) continue;
        const std::size_t start = static_cast<std::size_t>(stringOffset) + U16(table, at + 10);
        const std::size_t length = U16(table, at + 8);
        if (start > table.size() || length > table.size() - start) {
            damaged = true;
            continue;
        }
        std::u16string text = Decode(table.subspan(start, length), coding);
        if (text.empty()) continue;
        best[slot] = {*rank, std::move(text)};
    }
    names.family = std::move(best[0].text);
    names.subfamily = std::move(best[1].text);
    names.fullName = std::move(best[2].text);
    if (names.fullName.empty() && !names.family.empty()) {
        names.fullName = names.family;
        if (!names.subfamily.empty() && names.subfamily != u"Regular") names.fullName += u" " + names.subfamily;
    }
    if (names.family.empty()) damaged = true;
    return names;
}

}  // namespace ztview
