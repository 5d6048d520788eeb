// Telling the file kind from small files built here, one per signature, and
// from extensions when the content names nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/file_kind_detection.h"
#include "control/kind_modules.h"

namespace {

using namespace std::literals;
using Bytes = std::vector<std::byte>;

Bytes Of(std::initializer_list<int> values, std::size_t padTo = 0, int pad = 0) {
    Bytes b;
    for (int v : values) b.push_back(static_cast<std::byte>(v));
    while (b.size() < padTo) b.push_back(static_cast<std::byte>(pad));
    return b;
}
Bytes Text(std::string_view s) {
    Bytes b;
    for (char c : s) b.push_back(static_cast<std::byte>(c));
    return b;
}
void Put(Bytes& b, std::size_t at, const Bytes& what) {
    if (b.size() < at + what.size()) b.resize(at + what.size());
    std::copy(what.begin(), what.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
}
void PutU16(Bytes& b, std::size_t at, unsigned v) { Put(b, at, Of({int(v & 0xFF), int(v >> 8)})); }

// A compound file of 512-byte sectors whose directory (sector 0) holds the given stream names.
Bytes CompoundFile(std::initializer_list<std::string_view> streams) {
    Bytes b = Of({0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1}, 1024);
    PutU16(b, 30, 9);                       // sector shift
    Put(b, 48, Of({0, 0, 0, 0}));           // first directory sector
    std::size_t entry = 512;
    for (std::string_view name : {std::string_view("Root Entry")}) {
        for (std::size_t i = 0; i < name.size(); ++i) PutU16(b, entry + 2 * i, static_cast<unsigned char>(name[i]));
        PutU16(b, entry + 64, static_cast<unsigned>(name.size() * 2 + 2));
        entry += 128;
    }
    for (std::string_view name : streams) {
        for (std::size_t i = 0; i < name.size(); ++i) PutU16(b, entry + 2 * i, static_cast<unsigned char>(name[i]));
        PutU16(b, entry + 64, static_cast<unsigned>(name.size() * 2 + 2));
        entry += 128;
    }
    return b;
}

zt::ztFileType Detect(const Bytes& b, std::string_view name) {
    ztview::MemoryProbe probe(b);
    return ztview::DetectFileType(probe, name);
}

TEST(FileKindDetection, EachSignatureNamesItsKindWhateverTheExtension) {
    Bytes pif(0x200, std::byte{0});
    Put(pif, 0x171, Text("MICROSOFT PIFEX"));
    Bytes wp5 = Of({0xFF, 'W', 'P', 'C', 0x10, 0, 0, 0, 1, 0x0A, 0, 1}, 64);
    Bytes wp6 = Of({0xFF, 'W', 'P', 'C', 0x10, 0, 0, 0, 1, 0x0A, 2, 1}, 64);
    struct Case { const char* what; Bytes bytes; zt::ztFileType kind; } cases[] = {
        {"Word compound", CompoundFile({"WordDocument", "1Table"}), zt::ztWord},
        {"Works compound", CompoundFile({"MatOST", "CONTENTS"}), zt::ztWorks},
        {"Works 3/4 compound", CompoundFile({"MN0"}), zt::ztWorks},
        {"Excel compound", CompoundFile({"Book"}), zt::ztExcel5},
        {"Word 2", Of({0xDB, 0xA5, 0x2D, 0x00}, 64), zt::ztWord},
        {"Word 1", Of({0x9B, 0xA5, 0x21, 0x00}, 64), zt::ztWord},
        {"Word Mac", Of({0x94, 0xA6, 0x2E, 0x00}, 64), zt::ztWord},
        {"Write", Of({0x31, 0xBE, 0, 0, 0, 0xAB}, 128), zt::ztWrite},
        {"Write with objects", Of({0x32, 0xBE, 0, 0, 0, 0xAB}, 128), zt::ztWrite},
        {"WordPerfect 5", wp5, zt::ztWordPerfect},
        {"WordPerfect 6", wp6, zt::ztWordPerfect6},
        {"Ami Pro", Text("[ver]\r\n\t4\r\n[sty]\r\n"), zt::ztAmiPro},
        {"Works old", Of({0x01, 0xFE, 0, 0}, 300), zt::ztWorks},
        {"WK1", Of({0, 0, 2, 0, 0x06, 0x04, 6, 0}, 32), zt::ztLotus},
        {"WKS", Of({0, 0, 2, 0, 0x04, 0x04, 6, 0}, 32), zt::ztLotus},
        {"WK3", Of({0, 0, 0x1A, 0, 0x00, 0x10, 4, 0}, 32), zt::ztLotusWk3},
        {"WK4", Of({0, 0, 0x1A, 0, 0x02, 0x10, 4, 0}, 32), zt::ztLotusWk3},
        {"DOS program", Of({'M', 'Z', 0x90, 0}, 128), zt::ztExe},
        {"PIF", pif, zt::ztPif},
        {"GRP", Of({'P', 'M', 'C', 'C', 1, 2}, 64), zt::ztGrp},
        {"wave", Text("RIFF\x24\x08\x00\x00WAVEfmt "sv), zt::ztWave},
        {"AVI", Text("RIFF\x24\x08\x00\x00" "AVI LIST"sv), zt::ztMci},
        {"MIDI", Text("MThd\x00\x00\x00\x06"sv), zt::ztMci},
        {"GIF", Text("GIF89a\x01\x00\x01\x00"sv), zt::ztGraphic},
        {"JPEG", Of({0xFF, 0xD8, 0xFF, 0xE0}, 64), zt::ztGraphic},
        {"TIFF", Of({'I', 'I', 0x2A, 0}, 64), zt::ztGraphic},
        {"TIFF big-endian", Of({'M', 'M', 0, 0x2A}, 64), zt::ztGraphic},
        {"BMP", Of({'B', 'M', 0x46, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0, 40, 0, 0, 0}, 70), zt::ztGraphic},
        {"placeable WMF", Of({0xD7, 0xCD, 0xC6, 0x9A}, 64), zt::ztMetafile},
        {"EMF", [] { Bytes b = Of({1, 0, 0, 0, 88}, 88); Put(b, 40, Text(" EMF")); return b; }(), zt::ztMetafile},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Detect(c.bytes, "C:\\files\\SAMPLE.TXT"), c.kind) << c.what;
        EXPECT_EQ(Detect(c.bytes, "noext"), c.kind) << c.what;
    }
}

TEST(FileKindDetection, ExtensionDecidesWhenTheContentNamesNothing) {
    Bytes binary = Of({0x01, 0x02, 0x00, 0x7F}, 256, 0xEE);
    struct Case { const char* name; zt::ztFileType kind; } cases[] = {
        {"C:\\pics\\photo.bmp", zt::ztGraphic}, {"a.PCX", zt::ztGraphic}, {"icon.ico", zt::ztIcon},
        {"letter.doc", zt::ztWord}, {"paper.wpd", zt::ztWordPerfect6}, {"old.wp5", zt::ztWordPerfect},
        {"note.sam", zt::ztAmiPro}, {"t.dbf", zt::ztDbase},
        {"sheet.wk1", zt::ztLotus}, {"sheet.WK4", zt::ztLotusWk3}, {"book.xls", zt::ztExcel},
        {"pack.zip", zt::ztZip}, {"pack.lzh", zt::ztLzh}, {"q.wb2", zt::ztQuattroPro},
        {"ding.wav", zt::ztWave}, {"pic.wmf", zt::ztMetafile}, {"pic.EMF", zt::ztMetafile}, {"x.qaw", zt::ztQaWindows},
        {"x.qw", zt::ztQaDos}, {"w.wps", zt::ztWorks}, {"w.wdb", zt::ztWorksDb}, {"w.wri", zt::ztWrite},
        {"font.ttf", zt::ztTrueType}, {"app.pif", zt::ztPif}, {"main.grp", zt::ztGrp},
        {"clip.avi", zt::ztMci}, {"song.mid", zt::ztMci}, {"song.rmi", zt::ztMci},
        {"dir.d\\file", zt::ztHex},   // the dot of a directory is no extension
        {"tail.exe", zt::ztHex},      // a program without its signature is shown as bytes
    };
    for (const auto& c : cases) EXPECT_EQ(Detect(binary, c.name), c.kind) << c.name;
}

TEST(FileKindDetection, ADotDbFileIsAParadoxTableOnlyWhenItsHeaderCanBeOne) {
    Bytes table = Of({25, 0, 0x00, 0x08, 2, 1}, 0x800);  // record and header size, unkeyed, 1 KB blocks
    Put(table, 0x39, Of({9}));                          // version 4.x
    Bytes keyed = table;
    Put(keyed, 4, Of({0}));
    Bytes index = table;
    Put(index, 4, Of({1}));                             // a primary index (.PX) renamed
    Bytes sqlite = Text("SQLite format 3"sv);
    Put(sqlite, 15, Of({0, 0x10, 0}, 200));
    struct Case { const char* what; Bytes bytes; zt::ztFileType kind; } cases[] = {
        {"unkeyed table", table, zt::ztParadox},
        {"keyed table", keyed, zt::ztParadox},
        {"primary index", index, zt::ztHex},
        {"thumbnail cache", CompoundFile({"Catalog", "256_abc"}), zt::ztHex},
        {"SQLite", sqlite, zt::ztHex},
        {"text", Text("id;name\r\n1;Ada\r\n"sv), zt::ztAscii},
        {"short", Of({25, 0, 0, 8, 2, 1}), zt::ztHex},
    };
    for (const auto& c : cases) EXPECT_EQ(Detect(c.bytes, "C:\\pics\\Thumbs.db"), c.kind) << c.what;
}

TEST(FileKindDetection, TextWhenTheBytesLookLikeTextElseHex) {
    Bytes text = Text("Dear reader,\r\n\tthis is a plain letter.\r\n\x1A");
    Bytes latin = Text("caf\xE9 cr\xE8me br\xFBl\xE9""e\n");
    Bytes withNul = Text("almost text\n");
    withNul.push_back(std::byte{0});
    Bytes controls = Of({'a', 1, 2, 3, 4, 5, 'b'}, 40, 'c');
    EXPECT_EQ(Detect(text, "readme"), zt::ztAscii);
    EXPECT_EQ(Detect(latin, "menu.lst"), zt::ztAscii);
    EXPECT_EQ(Detect(withNul, "readme"), zt::ztHex);
    EXPECT_EQ(Detect(controls, "readme"), zt::ztHex);
    EXPECT_EQ(Detect({}, "empty.txt"), zt::ztHex);
}

TEST(FileKindDetection, ShortOrDamagedHeadersNeverReadPastTheirBytes) {
    // Truncated signatures and a compound header whose directory lies far past the end.
    Bytes badCompound = Of({0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1}, 64);
    Put(badCompound, 30, Of({9, 0}));
    Put(badCompound, 48, Of({0xF0, 0xFF, 0xFF, 0x7F}));
    Bytes hugeShift = badCompound;
    Put(hugeShift, 30, Of({40, 0}));
    struct Case { Bytes bytes; const char* name; zt::ztFileType kind; } cases[] = {
        {Of({0xD0, 0xCF, 0x11}), "x.doc", zt::ztWord},
        {badCompound, "x.doc", zt::ztWord},
        {badCompound, "x.bin", zt::ztHex},
        {hugeShift, "x.wps", zt::ztWorks},
        {Of({0xFF, 'W', 'P'}), "x", zt::ztAscii},
        {Of({'M'}), "x", zt::ztAscii},
        {Of({0, 0, 2, 0, 0x99, 0x99}), "x", zt::ztHex},
    };
    for (const auto& c : cases) EXPECT_EQ(Detect(c.bytes, c.name), c.kind) << c.name;
}

TEST(KindModules, EveryKindHasARoute) {
    using ztview::ViewRoute;
    struct Case { int kind; ViewRoute route; const char* file; } cases[] = {
        {1, ViewRoute::ViewWindow, "ZtWpPa32.dll"}, {2, ViewRoute::Hex, nullptr},
        {5, ViewRoute::ViewWindow, "ZtWpPa32.dll"}, {27, ViewRoute::ViewWindow, "ZtWpPa32.dll"},
        {10, ViewRoute::Worksheet, "ZtWk32.dll"}, {12, ViewRoute::Worksheet, "ZtWk332.dll"},
        {29, ViewRoute::ViewWindow, "ZtMwPa32.dll"}, {31, ViewRoute::ViewWindow, "ZtMwPa32.dll"},
        {32, ViewRoute::ViewWindow, "ZtMci32.dll"}, {3, ViewRoute::NoViewer, nullptr},
        {16, ViewRoute::ViewWindow, "ZtMci32.dll"}, {24, ViewRoute::NoViewer, nullptr},
        {33, ViewRoute::NoViewer, nullptr}, {0, ViewRoute::NoViewer, nullptr},
    };
    for (const auto& c : cases) {
        auto m = ztview::ModuleForKind(c.kind);
        EXPECT_EQ(m.route, c.route) << c.kind;
        EXPECT_STREQ(m.moduleFile ? m.moduleFile : "", c.file ? c.file : "") << c.kind;
    }
}

}  // namespace

namespace {

TEST(FileKindDetection, PlainTextNamedAsADocumentIsText) {
    Bytes text = Text("README for version 1.1\r\n\r\nInstall with SETUP.\r\n");
    EXPECT_EQ(Detect(text, "C:\\APP\\README.DOC"), zt::ztAscii);
    EXPECT_EQ(Detect(text, "notes.wri"), zt::ztAscii);
    EXPECT_EQ(Detect(text, "sheet.wk1"), zt::ztLotus);  // only signed document kinds give way
}

}  // namespace
