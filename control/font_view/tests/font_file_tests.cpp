// Reading TrueType files: the table directory, the names (Windows Unicode
// first, Macintosh Roman when there is nothing else), the glyph count, the
// information line, and damaged, cut and mutated files read within their
// bytes (a fuzz loop run under AddressSanitizer and UBSan).
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>

#include "control/font_view/font_file.h"
#include "control/font_view/tests/font_writer.h"

namespace {

using namespace ztview;
using namespace ztview::testing;

std::optional<FontFile> Read(const Bytes& b) { return ReadFontFile(std::span<const std::uint8_t>(b)); }

// The names' text narrowed for comparing (the tests write Latin-1 names).
std::string Narrow(const std::u16string& s) {
    std::string out;
    for (char16_t c : s) out.push_back(c < 0x100 ? static_cast<char>(c) : '?');
    return out;
}

TEST(FontFile, ReadsTheDirectoryTheNamesAndTheGlyphCount) {
    const Bytes bytes = TrueTypeFont();
    auto font = Read(bytes);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->tables.size(), 10u);
    EXPECT_TRUE(font->DirectoryWhole());
    ASSERT_NE(font->Find(FontTag("glyf")), nullptr);
    EXPECT_EQ(font->Find(FontTag("glyf"))->offset, TableStart(bytes, "glyf"));
    EXPECT_EQ(font->Find(FontTag("kern")), nullptr);
    EXPECT_EQ(font->names.family, u"Tarvel Box Sample");
    EXPECT_EQ(font->names.subfamily, u"Regular");
    EXPECT_EQ(font->names.fullName, u"Tarvel Box Sample Regular");
    EXPECT_FALSE(font->namesDamaged);
    EXPECT_EQ(font->glyphs, 96u);
    EXPECT_EQ(FontInformation(*font, "Tarvel Box Sample Regular", true),
              "TrueType font, Tarvel Box Sample Regular, 96 glyphs");

    // Apple's 'true' signature is TrueType too; CFF fonts, collections and others are not read.
    FontShape apple;
    apple.version = FontTag("true");
    EXPECT_TRUE(Read(TrueTypeFont(apple)));
    for (std::uint32_t other : {FontTag("OTTO"), FontTag("ttcf"), 0x00020000u, 0u}) {
        FontShape shape;
        shape.version = other;
        EXPECT_FALSE(Read(TrueTypeFont(shape))) << std::hex << other;
    }
}

TEST(FontFile, ARealFontGivesItsNamesAndGlyphs) {
    const std::string path = std::string(TARVEL_CORPUS_DIR) + "/ttf/wine-tahoma.ttf";
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto font = Read(bytes);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->tables.size(), 20u);
    EXPECT_TRUE(font->DirectoryWhole());
    EXPECT_EQ(font->names.family, u"Tahoma");
    EXPECT_EQ(font->names.subfamily, u"Regular");
    EXPECT_EQ(font->names.fullName, u"Tahoma");
    EXPECT_FALSE(font->namesDamaged);
    EXPECT_TRUE(font->characterMapSound);
    EXPECT_EQ(font->glyphs, 988u);
}

TEST(FontFile, WindowsNamesComeFirstMacintoshRomanOnesServeWithoutThem) {
    FontShape both;
    both.macNames = true;
    both.macFamily = "Mac Family";
    EXPECT_EQ(Read(TrueTypeFont(both))->names.family, u"Tarvel Box Sample");

    FontShape mac;
    mac.windowsNames = false;
    mac.macNames = true;
    mac.family = "Caf\x8E \xA5";  // Macintosh Roman: e acute, bullet
    mac.fullName = "Caf\x8E \xA5 Regular";
    auto font = Read(TrueTypeFont(mac));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->names.family, u"Caf\u00E9 \u2022");
    EXPECT_EQ(font->names.fullName, u"Caf\u00E9 \u2022 Regular");
    EXPECT_FALSE(font->namesDamaged);
    EXPECT_EQ(MacRomanCharacter('A'), u'A');
    EXPECT_EQ(MacRomanCharacter(0xDB), u'\u20AC');
    EXPECT_EQ(MacRomanCharacter(0xFF), u'\u02C7');

    // Without a full name the family stands for it, with its style unless that is Regular.
    FontShape bold;
    bold.subfamily = "Bold";
    bold.fullName = "";
    EXPECT_EQ(Read(TrueTypeFont(bold))->names.fullName, u"Tarvel Box Sample Bold");
    FontShape regular;
    regular.fullName = "";
    EXPECT_EQ(Read(TrueTypeFont(regular))->names.fullName, u"Tarvel Box Sample");
}

TEST(FontFile, NamesAreCutAtANulAndHoldNoControlCharacters) {
    Bytes bytes = TrueTypeFont();
    const std::size_t name = TableStart(bytes, "name");
    const std::size_t strings = name + GetB16(bytes, name + 4);
    // The first record is the Windows family: "Tarvel Box Sample", 17 characters.
    ASSERT_EQ(GetB16(bytes, name + 6 + 6), 1u);
    const std::size_t family = strings + GetB16(bytes, name + 6 + 10);
    SetB16(bytes, family + 2 * 6, '\t');   // "Tarvel\tBox ..."
    SetB16(bytes, family + 2 * 10, 0);     // "Tarvel Box" and a NUL
    EXPECT_EQ(Read(bytes)->names.family, u"Tarvel Box");
    // An odd length leaves its last byte out.
    SetB16(bytes, name + 6 + 8, 7);
    EXPECT_EQ(Read(bytes)->names.family, u"Tar");
}

TEST(FontFile, DamagedDirectoriesAndTablesGiveWhatCanBeRead) {
    const Bytes whole = TrueTypeFont();
    // Cut inside the tables: the ones that lie past the end are counted, the others read.
    const std::size_t post = TableStart(whole, "post");
    auto cut = Read(Cut(whole, post + 4));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->tablesOutside, 1u);
    EXPECT_FALSE(cut->DirectoryWhole());
    EXPECT_EQ(cut->names.family, u"Tarvel Box Sample");
    EXPECT_EQ(FontInformation(*cut, "Tarvel Box Sample Regular", false),
              "TrueType font, Tarvel Box Sample Regular, 96 glyphs; the font could not be loaded; "
              "1 table lies outside the file");
    // Cut inside the directory: the entries it holds point past its end.
    EXPECT_FALSE(Read(Cut(whole, 12 + 16 * 3 + 5)));
    // A count the file is too short to hold: the entries it cannot hold are counted as missing.
    Bytes many = whole;
    SetB16(many, 4, 65535);
    auto listed = Read(many);
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->tablesMissing, 65535u - (whole.size() - 12) / 16);
    EXPECT_EQ(listed->tables.size() + listed->tablesOutside + listed->tablesMissing, 65535u);
    EXPECT_EQ(listed->names.family, u"Tarvel Box Sample");
    // An offset and a length that wrap around 32 bits.
    Bytes wrap = whole;
    const std::size_t nameEntry = TableEntry(wrap, "name");
    SetB32(wrap, nameEntry + 8, 0xFFFFFFF0u);
    SetB32(wrap, nameEntry + 12, 0x20);
    auto wrapped = Read(wrap);
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(wrapped->tablesOutside, 1u);
    EXPECT_TRUE(wrapped->namesDamaged);
    EXPECT_EQ(FontInformation(*wrapped, "", false),
              "TrueType font, 96 glyphs; the font could not be loaded; no name could be read; "
              "1 table lies outside the file");

    // A name table counting more records than it holds, or whose strings lie past it.
    Bytes records = whole;
    const std::size_t name = TableStart(records, "name");
    SetB16(records, name + 2, 60000);
    auto counted = Read(records);
    ASSERT_TRUE(counted);
    EXPECT_TRUE(counted->namesDamaged);
    EXPECT_EQ(counted->names.family, u"Tarvel Box Sample");
    EXPECT_EQ(FontInformation(*counted, "Tarvel Box Sample Regular", true),
              "TrueType font, Tarvel Box Sample Regular, 96 glyphs; its name table is damaged");
    Bytes strings = whole;
    SetB16(strings, TableStart(strings, "name") + 4, 0xFFF0);
    auto lost = Read(strings);
    ASSERT_TRUE(lost);
    EXPECT_TRUE(lost->namesDamaged);
    EXPECT_TRUE(lost->names.family.empty());
    EXPECT_TRUE(lost->names.fullName.empty());

    // A maxp cut short or of another version gives no glyph count.
    Bytes maxp = whole;
    SetB32(maxp, TableEntry(maxp, "maxp") + 12, 5);
    EXPECT_FALSE(Read(maxp)->glyphs);
    SetB32(maxp, TableEntry(maxp, "maxp") + 12, 32);
    SetB32(maxp, TableStart(maxp, "maxp"), 0x00020000);
    EXPECT_FALSE(Read(maxp)->glyphs);
    EXPECT_EQ(FontInformation(*Read(maxp), "X", true), "TrueType font, X");

    // Not a font at all.
    EXPECT_FALSE(Read(Bytes{}));
    EXPECT_FALSE(Read(Cut(whole, 11)));
    EXPECT_FALSE(Read(Bytes(400, 0x41)));
    Bytes none = whole;
    SetB16(none, 4, 0);
    EXPECT_FALSE(Read(none));
}

bool Sound(const Bytes& cmap) { return SoundCharacterMap(std::span<const std::uint8_t>(cmap)); }

// A format 12 map under one (3, 10) record: groups of (first code, last code, first glyph).
Bytes GroupMap(std::initializer_list<std::array<std::uint32_t, 3>> groups, std::uint32_t count = 0) {
    Bytes b;
    B16(b, 0); B16(b, 1); B16(b, 3); B16(b, 10); B32(b, 12);
    B16(b, 12); B16(b, 0);
    B32(b, static_cast<std::uint32_t>(16 + 12 * groups.size()));
    B32(b, 0);
    B32(b, count ? count : static_cast<std::uint32_t>(groups.size()));
    for (const auto& g : groups) for (std::uint32_t v : g) B32(b, v);
    return b;
}

TEST(FontFile, ACharacterMapIsSoundOnlyWhenItReadsWithinItsBytes) {
    // The writer's map: one (3, 1) record, a format 4 subtable at 12 of two segments.
    const Bytes whole = fontwriter::Cmap();
    ASSERT_TRUE(Sound(whole));
    constexpr std::size_t kLength = 14, kSegCountX2 = 18, kEnd0 = 26, kEnd1 = 28, kStart0 = 32, kRange0 = 40,
                          kRange1 = 42;
    struct Case { const char* what; std::size_t at; unsigned value; bool sound; } cases[] = {
        {"a segment ending before it starts (the closing one)", kEnd1, 0xFEFF, false},
        {"a segment ending before it starts", kEnd0, 0x1F, false},
        {"an odd segment count", kSegCountX2, 5, false},
        {"more segments than the subtable holds", kSegCountX2, 0x100, false},
        {"a subtable shorter than its header", kLength, 10, false},
        {"a length past the table, read as far as it goes", kLength, 0xFFFF, true},
        {"a range offset of 0xFFFF on an ordinary segment", kRange0, 0xFFFF, false},
        {"a range offset of 0xFFFF on the closing segment", kRange1, 0xFFFF, true},
        {"glyph ids running past the table", kRange0, 4, false},
        {"glyph ids inside the range offsets", kRange0, 2, false},
        {"a map of version 1", 0, 1, false},
        {"no encoding records", 2, 0, false},
        {"a Macintosh record only", 4, 1, false},
        {"a Windows symbol record", 6, 0, true},
        {"a Windows Shift-JIS record only", 6, 2, false},
        {"a record pointing past the table", 10, 0x1000, false},
        {"a start after the first end", kStart0, 0x7F, false},
    };
    for (const Case& c : cases) {
        Bytes b = whole;
        SetB16(b, c.at, c.value);
        EXPECT_EQ(Sound(b), c.sound) << c.what;
    }
    EXPECT_FALSE(Sound(Cut(whole, 40)));
    EXPECT_FALSE(Sound(Cut(whole, 3)));

    EXPECT_TRUE(Sound(GroupMap({{0x20, 0x7E, 1}, {0x1F600, 0x1F64F, 96}})));
    EXPECT_FALSE(Sound(GroupMap({{0x20, 0x7E, 1}, {0x7E, 0x80, 96}})));  // overlapping
    EXPECT_FALSE(Sound(GroupMap({{0x7E, 0x20, 1}})));                    // backwards
    EXPECT_FALSE(Sound(GroupMap({{0x20, 0x7E, 1}}, 0x10000000)));        // more groups than held

    // A font with a damaged map is read, and says so.
    Bytes font = TrueTypeFont();
    SetB16(font, TableStart(font, "cmap") + kEnd1, 0xFEFF);
    auto read = Read(font);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->characterMapSound);
    EXPECT_EQ(FontInformation(*read, "Tarvel Box Sample Regular", false),
              "TrueType font, Tarvel Box Sample Regular, 96 glyphs; the font could not be loaded; "
              "its character map is damaged");
    EXPECT_TRUE(Read(TrueTypeFont())->characterMapSound);
}

TEST(FontFile, MutatedFilesAreReadWithinTheirBytes) {
    FontShape mac;
    mac.windowsNames = false;
    mac.macNames = true;
    const Bytes seeds[] = {TrueTypeFont(), TrueTypeFont(mac)};
    Mutator m(0x77F);
    const std::size_t iterations = FuzzIterations(4000);
    for (std::size_t i = 0; i < iterations; ++i) {
        const Bytes input = m.Mutate(seeds[i % 2]);
        auto font = Read(input);
        if (!font) continue;
        ASSERT_FALSE(font->tables.empty()) << i;
        ASSERT_LE(font->tables.size() + font->tablesOutside + font->tablesMissing, 65535u) << i;
        for (const FontTable& t : font->tables)
            ASSERT_LE(static_cast<std::uint64_t>(t.offset) + t.length, input.size()) << i;
        for (const std::u16string* s : {&font->names.family, &font->names.subfamily, &font->names.fullName})
            ASSERT_LE(s->size(), input.size()) << i;
        if (font->names.family.empty()) {
            ASSERT_TRUE(font->namesDamaged) << i;
        }
        FontInformation(*font, Narrow(font->names.fullName), i % 3 == 0);
    }
}

}  // namespace
