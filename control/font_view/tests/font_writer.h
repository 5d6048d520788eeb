// A small TrueType font built in code for the font view's tests: every table
// GDI wants (head, hhea, maxp, OS/2, hmtx, cmap, loca, glyf, name, post), the
// printable ASCII characters mapped, each drawn as a solid box, so that a
// sample drawn in it leaves ink where its characters stand (portable: the
// native tests and the tests under Wine build their fonts with it).
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "control/own_views/testing/byte_writer.h"

namespace ztview::testing {

// Big-endian writing, as sfnt files hold their numbers.
inline void B16(Bytes& b, unsigned v) {
    U8(b, (v >> 8) & 0xFF);
    U8(b, v & 0xFF);
}
inline void B32(Bytes& b, std::uint32_t v) {
    B16(b, v >> 16);
    B16(b, v & 0xFFFF);
}
inline void SetB16(Bytes& b, std::size_t at, unsigned v) {
    b.at(at) = static_cast<std::uint8_t>(v >> 8);
    b.at(at + 1) = static_cast<std::uint8_t>(v);
}
inline void SetB32(Bytes& b, std::size_t at, std::uint32_t v) {
    SetB16(b, at, v >> 16);
    SetB16(b, at + 2, v & 0xFFFF);
}
inline unsigned GetB16(const Bytes& b, std::size_t at) { return (b.at(at) << 8) | b.at(at + 1); }
inline std::uint32_t GetB32(const Bytes& b, std::size_t at) {
    return static_cast<std::uint32_t>(GetB16(b, at)) << 16 | GetB16(b, at + 2);
}

struct FontShape {
    std::string family = "Tarvel Box Sample";
    std::string subfamily = "Regular";
    std::string fullName = "Tarvel Box Sample Regular";  // "" writes no full name
    bool windowsNames = true;  // platform 3, Unicode, US English
    bool macNames = false;     // platform 1, Roman, English (the bytes are Macintosh Roman)
    std::string macFamily;     // the family in the Macintosh names, when it differs
    std::uint32_t version = 0x00010000;
};

namespace fontwriter {

struct Table {
    const char* tag;
    Bytes data;
};

inline Bytes Head(unsigned unitsPerEm) {
    Bytes b;
    B32(b, 0x00010000);  // version
    B32(b, 0x00010000);  // fontRevision
    B32(b, 0);           // checkSumAdjustment, set once the file is whole
    B32(b, 0x5F0F3CF5);  // magicNumber
    B16(b, 0x000B);      // flags: baseline at 0, left side bearing at 0, integer sizes
    B16(b, unitsPerEm);
    for (int i = 0; i < 4; ++i) B32(b, 0);  // created, modified
    B16(b, 0); B16(b, 0); B16(b, 600); B16(b, 700);  // xMin yMin xMax yMax
    B16(b, 0);  // macStyle
    B16(b, 8);  // lowestRecPPEM
    B16(b, 2);  // fontDirectionHint
    B16(b, 0);  // indexToLocFormat: short offsets
    B16(b, 0);  // glyphDataFormat
    return b;
}

inline Bytes Hhea(unsigned metrics) {
    Bytes b;
    B32(b, 0x00010000);
    B16(b, 800); B16(b, 0x10000 - 200); B16(b, 0);  // ascender, descender, lineGap
    B16(b, 600);                                   // advanceWidthMax
    B16(b, 0); B16(b, 0); B16(b, 500);             // minLeft/RightSideBearing, xMaxExtent
    B16(b, 1); B16(b, 0); B16(b, 0);               // caret slope rise, run, offset
    for (int i = 0; i < 5; ++i) B16(b, 0);         // reserved, metricDataFormat
    B16(b, metrics);
    return b;
}

inline Bytes Maxp(unsigned glyphs) {
    Bytes b;
    B32(b, 0x00010000);
    B16(b, glyphs);
    B16(b, 4); B16(b, 1); B16(b, 0); B16(b, 0);  // points, contours, composite points/contours
    B16(b, 2);                                    // maxZones
    for (int i = 0; i < 8; ++i) B16(b, 0);
    return b;
}

inline Bytes Os2() {
    Bytes b;
    B16(b, 1);  // version
    B16(b, 600); B16(b, 400); B16(b, 5); B16(b, 0);  // xAvgCharWidth, weight, width, fsType
    for (unsigned v : {500u, 500u, 0u, 100u, 500u, 500u, 0u, 300u, 50u, 250u, 0u}) B16(b, v);
    for (int i = 0; i < 10; ++i) U8(b, 0);  // panose
    B32(b, 1); B32(b, 0); B32(b, 0); B32(b, 0);  // Unicode ranges: Basic Latin
    Text(b, "TRVL");
    B16(b, 0x0040); B16(b, 0x20); B16(b, 0x7E);  // fsSelection regular, first and last character
    B16(b, 800); B16(b, 0x10000 - 200); B16(b, 0);  // typo ascender, descender, line gap
    B16(b, 800); B16(b, 200);                      // win ascent, descent
    B32(b, 1); B32(b, 0);                          // code pages: Latin 1
    return b;
}

inline Bytes Post() {
    Bytes b;
    B32(b, 0x00030000);
    B32(b, 0);  // italicAngle
    B16(b, 0x10000 - 100); B16(b, 50);
    for (int i = 0; i < 5; ++i) B32(b, 0);
    return b;
}

// Characters 0x20..0x7E are glyphs 1..95 (idDelta), the end segment maps 0xFFFF to 0.
inline Bytes Cmap() {
    Bytes sub;
    B16(sub, 4); B16(sub, 0); B16(sub, 0);  // format, length (below), language
    B16(sub, 4); B16(sub, 4); B16(sub, 1); B16(sub, 0);  // segCountX2, searchRange, entrySelector, rangeShift
    B16(sub, 0x7E); B16(sub, 0xFFFF);   // endCode
    B16(sub, 0);                         // reservedPad
    B16(sub, 0x20); B16(sub, 0xFFFF);   // startCode
    B16(sub, (1 - 0x20) & 0xFFFF); B16(sub, 1);  // idDelta
    B16(sub, 0); B16(sub, 0);            // idRangeOffset
    SetB16(sub, 2, static_cast<unsigned>(sub.size()));
    Bytes b;
    B16(b, 0); B16(b, 1);
    B16(b, 3); B16(b, 1); B32(b, 12);
    b.insert(b.end(), sub.begin(), sub.end());
    return b;
}

// One contour, a box 100..500 wide and 0..700 high, drawn clockwise.
inline Bytes BoxGlyph() {
    Bytes b;
    B16(b, 1);
    B16(b, 100); B16(b, 0); B16(b, 500); B16(b, 700);
    B16(b, 3);  // last point of the contour
    B16(b, 0);  // no instructions
    for (int i = 0; i < 4; ++i) U8(b, 0x01);  // on the curve, 16-bit deltas
    for (unsigned dx : {100u, 0u, 400u, 0u}) B16(b, dx);
    for (unsigned dy : {0u, 700u, 0u, 0x10000u - 700u}) B16(b, dy);
    return b;
}

inline Bytes NameTable(const FontShape& shape) {
    struct Record { unsigned platform, encoding, language, id; Bytes text; };
    std::vector<Record> records;
    auto add = [&](unsigned id, const std::string& text) {
        if (text.empty()) return;
        if (shape.macNames) {
            const std::string& mac = id == 1 && !shape.macFamily.empty() ? shape.macFamily : text;
            Bytes roman(mac.begin(), mac.end());
            records.push_back({1, 0, 0, id, roman});
        }
        if (shape.windowsNames) {
            Bytes wide;
            for (unsigned char c : text) B16(wide, c);  // Latin-1 text as UTF-16
            records.push_back({3, 1, 0x409, id, wide});
        }
    };
    add(1, shape.family);
    add(2, shape.subfamily);
    add(3, shape.family + " test");
    add(4, shape.fullName);
    add(5, "Version 1.0");
    std::string postscript;
    for (char c : shape.family) if (c != ' ') postscript.push_back(c);
    add(6, postscript);
    std::stable_sort(records.begin(), records.end(), [](const Record& a, const Record& b) {
        return a.platform != b.platform ? a.platform < b.platform : a.id < b.id;
    });
    Bytes b, strings;
    B16(b, 0);
    B16(b, static_cast<unsigned>(records.size()));
    B16(b, static_cast<unsigned>(6 + 12 * records.size()));
    for (const Record& r : records) {
        B16(b, r.platform); B16(b, r.encoding); B16(b, r.language); B16(b, r.id);
        B16(b, static_cast<unsigned>(r.text.size()));
        B16(b, static_cast<unsigned>(strings.size()));
        strings.insert(strings.end(), r.text.begin(), r.text.end());
    }
    b.insert(b.end(), strings.begin(), strings.end());
    return b;
}

inline std::uint32_t Checksum(const Bytes& b, std::size_t from, std::size_t length) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < length; i += 4) {
        std::uint32_t word = 0;
        for (std::size_t k = 0; k < 4; ++k) word = word << 8 | (from + i + k < b.size() && i + k < length ? b[from + i + k] : 0);
        sum += word;
    }
    return sum;
}

}  // namespace fontwriter

// The whole font file: the offset table, the directory sorted by tag, each
// table on a four-byte boundary, checksums and the head's adjustment set.
inline Bytes TrueTypeFont(const FontShape& shape = {}) {
    using namespace fontwriter;
    constexpr unsigned kGlyphs = 96;  // .notdef (empty), space (empty), 94 boxes
    Bytes glyf, loca, hmtx;
    const Bytes box = BoxGlyph();
    for (unsigned g = 0; g < kGlyphs; ++g) {
        B16(loca, static_cast<unsigned>(glyf.size() / 2));
        if (g >= 2) glyf.insert(glyf.end(), box.begin(), box.end());
        B16(hmtx, 600);
        B16(hmtx, g >= 2 ? 100 : 0);
    }
    B16(loca, static_cast<unsigned>(glyf.size() / 2));
    std::vector<Table> tables = {
        {"OS/2", Os2()},  {"cmap", Cmap()},           {"glyf", glyf},        {"head", Head(1000)},
        {"hhea", Hhea(kGlyphs)}, {"hmtx", hmtx}, {"loca", loca}, {"maxp", Maxp(kGlyphs)},
        {"name", NameTable(shape)}, {"post", Post()},
    };
    const unsigned n = static_cast<unsigned>(tables.size());
    unsigned power = 1, log2 = 0;
    while (power * 2 <= n) { power *= 2; ++log2; }
    Bytes file;
    B32(file, shape.version);
    B16(file, n); B16(file, power * 16); B16(file, log2); B16(file, n * 16 - power * 16);
    std::size_t at = 12 + 16 * n, headAt = 0;
    for (const Table& t : tables) {
        Text(file, t.tag);
        B32(file, 0);  // checksum, below
        B32(file, static_cast<std::uint32_t>(at));
        B32(file, static_cast<std::uint32_t>(t.data.size()));
        if (std::string(t.tag) == "head") headAt = at;
        at += (t.data.size() + 3) & ~std::size_t{3};
    }
    for (const Table& t : tables) {
        file.insert(file.end(), t.data.begin(), t.data.end());
        while (file.size() % 4) file.push_back(0);
    }
    for (unsigned i = 0; i < n; ++i) {
        const std::size_t entry = 12 + 16 * i;
        SetB32(file, entry + 4, Checksum(file, GetB32(file, entry + 8), GetB32(file, entry + 12)));
    }
    SetB32(file, headAt + 8, 0xB1B0AFBAu - Checksum(file, 0, file.size()));
    return file;
}

// Where a table of a written font starts, and its directory entry (0 when absent).
inline std::size_t TableEntry(const Bytes& font, const char* tag) {
    const unsigned n = GetB16(font, 4);
    for (unsigned i = 0; i < n; ++i) {
        const std::size_t entry = 12 + 16 * i;
        if (std::equal(tag, tag + 4, font.begin() + static_cast<std::ptrdiff_t>(entry))) return entry;
    }
    return 0;
}
inline std::size_t TableStart(const Bytes& font, const char* tag) {
    const std::size_t entry = TableEntry(font, tag);
    return entry ? GetB32(font, entry + 8) : 0;
}

}  // namespace ztview::testing
