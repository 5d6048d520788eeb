#include "control/file_kind_detection.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace ztview {

using zt::ztFileType;

std::size_t MemoryProbe::ReadAt(std::uint64_t offset, std::span<std::byte> out) const {
    if (offset >= bytes_.size()) return 0;
    std::size_t n = std::min<std::uint64_t>(out.size(), bytes_.size() - offset);
    std::memcpy(out.data(), bytes_.data() + offset, n);
    return n;
}

std::vector<std::uint8_t> ReadBytesAt(const FileProbe& file, std::uint64_t offset, std::size_t n) {
    std::vector<std::uint8_t> out;
    if (offset >= file.Size()) return out;
    out.resize(static_cast<std::size_t>(std::min<std::uint64_t>(n, file.Size() - offset)));
    out.resize(file.ReadAt(offset, std::as_writable_bytes(std::span(out))));
    return out;
}

namespace {

// Checked little-endian reads over a span; out-of-range reads answer 0.
struct Bytes {
    std::span<const std::byte> s;
    std::size_t size() const { return s.size(); }
    unsigned U8(std::size_t at) const { return at < s.size() ? std::to_integer<unsigned>(s[at]) : 0u; }
    unsigned U16(std::size_t at) const { return U8(at) | (U8(at + 1) << 8); }
    std::uint32_t U32(std::size_t at) const { return U16(at) | (static_cast<std::uint32_t>(U16(at + 2)) << 16); }
    bool Has(std::size_t at, std::initializer_list<unsigned> want) const {
        if (at + want.size() > s.size()) return false;
        std::size_t i = at;
        for (unsigned b : want) if (U8(i++) != b) return false;
        return true;
    }
    bool HasText(std::size_t at, std::string_view text) const {
        if (at + text.size() > s.size()) return false;
        for (std::size_t i = 0; i < text.size(); ++i)
            if (U8(at + i) != static_cast<unsigned char>(text[i])) return false;
        return true;
    }
};

// The stream names of a compound file's first directory sector tell what it holds.
ztFileType KindFromCompoundFile(const FileProbe& file, const Bytes& head) {
    unsigned shift = head.U16(30);
    if (shift < 7 || shift > 16) return zt::ztAuto;
    std::uint64_t sectorSize = 1ull << shift;
    std::uint32_t dirSector = head.U32(48);
    if (dirSector >= 0xFFFFFFFAu) return zt::ztAuto;
    std::uint64_t offset = (static_cast<std::uint64_t>(dirSector) + 1) * sectorSize;
    std::array<std::byte, 4096> dir{};
    std::size_t got = file.ReadAt(offset, std::span(dir).first(std::min<std::uint64_t>(dir.size(), sectorSize)));
    Bytes d{std::span(dir).first(got)};
    bool word = false, works = false, excel = false;
    for (std::size_t entry = 0; entry + 128 <= got; entry += 128) {
        unsigned nameBytes = d.U16(entry + 64);
        if (nameBytes < 2 || nameBytes > 64) continue;
        std::string name;
        for (unsigned i = 0; i + 1 < nameBytes; i += 2) {
            unsigned ch = d.U16(entry + i);
            if (ch == 0) break;
            name.push_back(ch < 0x80 ? static_cast<char>(ch) : '?');
        }
        if (name == "WordDocument") word = true;
        else if (name == "MatOST" || name == "CONTENTS" || name == "MN0") works = true;
        else if (name == "Book" || name == "Workbook") excel = true;
    }
    if (word) return zt::ztWord;
    if (works) return zt::ztWorks;
    if (excel) return zt::ztExcel5;
    return zt::ztAuto;
}

}  // namespace

ztFileType KindFromContent(const FileProbe& file) {
    std::array<std::byte, kHeadBytes> buffer{};
    std::size_t got = file.ReadAt(0, buffer);
    Bytes h{std::span(buffer).first(got)};

    if (h.Has(0, {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1})) return KindFromCompoundFile(file, h);
    // Word for Windows 1 and 2, Word for the Macintosh.
    if (h.Has(0, {0x9B, 0xA5, 0x21, 0x00}) || h.Has(0, {0xDB, 0xA5, 0x2D, 0x00}) ||
        h.Has(0, {0x94, 0xA6, 0x2E, 0x00}))
        return zt::ztWord;
    // Windows Write (with and without embedded objects).
    if (h.Has(0, {0x31, 0xBE, 0x00, 0x00, 0x00, 0xAB}) || h.Has(0, {0x32, 0xBE, 0x00, 0x00, 0x00, 0xAB}))
        return zt::ztWrite;
    // WordPerfect: the major version at byte 10 tells 5 (0, 1) from 6 and later.
    if (h.Has(0, {0xFF, 'W', 'P', 'C'})) return h.U8(10) >= 2 ? zt::ztWordPerfect6 : zt::ztWordPerfect;
    if (h.HasText(0, "[ver]")) return zt::ztAmiPro;
    // Works word-processor documents of the older layout.
    if (h.Has(0, {0x01, 0xFE}) && h.size() >= 16 && h.U8(2) == 0 && h.U8(3) == 0) return zt::ztWorks;
    // Lotus: a BOF record (type 0, length 2) and its version.
    if (h.Has(0, {0x00, 0x00, 0x02, 0x00})) {
        unsigned version = h.U16(4);
        if (version >= 0x0404 && version <= 0x0406) return zt::ztLotus;
    }
    if (h.Has(0, {0x00, 0x00, 0x1A, 0x00})) {
        unsigned version = h.U16(4);
        if (version >= 0x1000 && version <= 0x1005) return zt::ztLotusWk3;
    }
    // Works spreadsheet (a WKS-like BOF of record type 0xFF).
    if (h.Has(0, {0xFF, 0x00, 0x02, 0x00, 0x04, 0x04})) return zt::ztWorks3;
    if (h.HasText(0, "MZ")) return zt::ztExe;
    if (h.HasText(0x171, "MICROSOFT PIFEX")) return zt::ztPif;
    if (h.HasText(0, "PMCC")) return zt::ztGrp;
    if (h.HasText(0, "RIFF") && h.size() >= 12) {
        if (h.HasText(8, "WAVE")) return zt::ztWave;
        if (h.HasText(8, "AVI ") || h.HasText(8, "RMID")) return zt::ztMci;
    }
    if (h.HasText(0, "MThd")) return zt::ztMci;
    // Pictures and metafiles that carry a signature.
    if (h.HasText(0, "GIF87a") || h.HasText(0, "GIF89a") || h.Has(0, {0xFF, 0xD8, 0xFF}) ||
        h.Has(0, {'I', 'I', 0x2A, 0x00}) || h.Has(0, {'M', 'M', 0x00, 0x2A}))
        return zt::ztGraphic;
    if (h.HasText(0, "BM") && h.size() >= 18) {
        const std::uint32_t header = h.U32(14);
        if (header == 12 || header == 40 || header == 52 || header == 56 || header == 108 || header == 124)
            return zt::ztGraphic;
    }
    if (h.Has(0, {0xD7, 0xCD, 0xC6, 0x9A}) || (h.U32(0) == 1 && h.size() >= 44 && h.HasText(40, " EMF")))
        return zt::ztMetafile;
    return zt::ztAuto;
}

ztFileType KindFromExtension(std::string_view fileName) {
    auto slash = fileName.find_last_of("\\/:");
    std::string_view name = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    auto dot = name.find_last_of('.');
    if (dot == std::string_view::npos) return zt::ztAuto;
    std::string ext;
    for (char c : name.substr(dot + 1)) ext.push_back(static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c));
    while (!ext.empty() && ext.back() == ' ') ext.pop_back();
    struct Row { const char* ext; ztFileType kind; };
    static constexpr Row kRows[] = {
        {"BMP", zt::ztGraphic}, {"DIB", zt::ztGraphic}, {"PCX", zt::ztGraphic}, {"TIF", zt::ztGraphic},
        {"TIFF", zt::ztGraphic}, {"GIF", zt::ztGraphic}, {"JPG", zt::ztGraphic}, {"JPEG", zt::ztGraphic},
        {"MSP", zt::ztGraphic}, {"RLE", zt::ztGraphic}, {"TGA", zt::ztGraphic},
        {"ICO", zt::ztIcon}, {"CUR", zt::ztIcon},
        {"DOC", zt::ztWord},
        {"WP", zt::ztWordPerfect}, {"WP5", zt::ztWordPerfect},
        {"WPD", zt::ztWordPerfect6}, {"WP6", zt::ztWordPerfect6}, {"WPT", zt::ztWordPerfect6},
        {"SAM", zt::ztAmiPro},
        {"DBF", zt::ztDbase}, {"DB", zt::ztParadox},
        {"WK1", zt::ztLotus}, {"WKS", zt::ztLotus},
        {"XLS", zt::ztExcel},
        {"WK3", zt::ztLotusWk3}, {"WK4", zt::ztLotusWk3}, {"123", zt::ztLotusWk3},
        {"ZIP", zt::ztZip}, {"LZH", zt::ztLzh}, {"LHA", zt::ztLzh},
        {"WB1", zt::ztQuattroPro}, {"WB2", zt::ztQuattroPro},
        {"WAV", zt::ztWave}, {"WMF", zt::ztMetafile}, {"EMF", zt::ztMetafile},
        {"QAW", zt::ztQaWindows}, {"QW", zt::ztQaDos},
        {"WPS", zt::ztWorks}, {"WDB", zt::ztWorksDb},
        {"WRI", zt::ztWrite}, {"TTF", zt::ztTrueType},
        {"PIF", zt::ztPif}, {"GRP", zt::ztGrp},
        {"AVI", zt::ztMci}, {"MID", zt::ztMci}, {"MIDI", zt::ztMci}, {"RMI", zt::ztMci},
    };
    for (const auto& row : kRows)
        if (ext == row.ext) return row.kind;
    return zt::ztAuto;
}

bool LooksLikeText(std::span<const std::byte> head) {
    if (head.empty()) return false;
    std::size_t odd = 0;
    for (std::byte b : head) {
        unsigned c = std::to_integer<unsigned>(b);
        if (c == 0) return false;
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != 0x1A && c != '\b' && c != 0x1B)
            ++odd;
    }
    return odd * 100 <= head.size();  // at most 1 % other control bytes
}

namespace {

// Binary document kinds whose files carry a signature: a file named so whose
// bytes are plain text (the README.DOC of many programs) is shown as text.
bool IsSignedDocumentKind(ztFileType kind) {
    switch (kind) {
        case zt::ztWord: case zt::ztWrite: case zt::ztWordPerfect: case zt::ztWordPerfect6: case zt::ztWorks:
            return true;
        default:
            return false;
    }
}

// A file named ".DB" is a Paradox table only when its first bytes can be a
// table's header (a data file's type, a block size of 1 to 32 KB, a known
// version): the thumbnail caches and other databases that share the name are
// shown as bytes.
bool MayBeParadoxHeader(std::span<const std::byte> head) {
    if (head.size() < 0x58) return false;
    auto at = [&](std::size_t i) { return std::to_integer<unsigned>(head[i]); };
    const unsigned recordSize = at(0) | (at(1) << 8), headerSize = at(2) | (at(3) << 8);
    return recordSize >= 1 && headerSize >= 0x58 && (at(4) == 0 || at(4) == 2) && at(5) >= 1 && at(5) <= 32 &&
           at(0x39) >= 3 && at(0x39) <= 12;
}

}  // namespace

ztFileType DetectFileType(const FileProbe& file, std::string_view fileName) {
    if (ztFileType k = KindFromContent(file); k != zt::ztAuto) return k;
    std::array<std::byte, kHeadBytes> buffer{};
    std::size_t got = file.ReadAt(0, buffer);
    bool text = LooksLikeText(std::span(buffer).first(got));
    if (ztFileType k = KindFromExtension(fileName); k != zt::ztAuto) {
        const bool textNamedAsDocument = text && IsSignedDocumentKind(k);
        const bool noParadoxTable = k == zt::ztParadox && !MayBeParadoxHeader(std::span(buffer).first(got));
        if (!textNamedAsDocument && !noParadoxTable) return k;
    }
    return text ? zt::ztAscii : zt::ztHex;
}

}  // namespace ztview
