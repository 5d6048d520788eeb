#include "control/metafile_view/metafile_records.h"

#include <algorithm>
#include <cstring>

namespace ztview {

namespace {

struct Reader {
    std::span<const std::uint8_t> s;
    std::size_t size() const { return s.size(); }
    unsigned U8(std::size_t at) const { return at < s.size() ? s[at] : 0u; }
    unsigned U16(std::size_t at) const { return U8(at) | (U8(at + 1) << 8); }
    std::int32_t S16(std::size_t at) const { return static_cast<std::int16_t>(U16(at)); }
    std::uint32_t U32(std::size_t at) const { return U16(at) | (static_cast<std::uint32_t>(U16(at + 2)) << 16); }
    std::int32_t S32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
};

void PutU16(std::vector<std::uint8_t>& b, std::size_t at, unsigned v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void PutU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    PutU16(b, at, v & 0xFFFF);
    PutU16(b, at + 2, v >> 16);
}

// Whether a device-independent bitmap (its header, colours and, when not
// compressed, every row) lies inside `dib`.
bool DibFits(Reader dib) {
    const std::uint32_t header = dib.U32(0);
    std::uint64_t width = 0, height = 0;
    unsigned bits = 0, compression = 0, used = 0, entry = 4;
    if (header == 12) {
        width = dib.U16(4);
        height = dib.U16(6);
        bits = dib.U16(10);
        entry = 3;
    } else if (header >= 40 && header <= 124) {
        const std::int32_t w = dib.S32(4), h = dib.S32(8);
        if (w <= 0 || h == 0 || h == INT32_MIN) return false;
        width = static_cast<std::uint64_t>(w);
        height = static_cast<std::uint64_t>(h < 0 ? -static_cast<std::int64_t>(h) : h);
        bits = dib.U16(14);
        compression = dib.U32(16);
        used = dib.U32(32);
    } else {
        return false;
    }
    if (width == 0 || height == 0 || width > 32767 || height > 32767) return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
    std::uint64_t colours = bits <= 8 ? (used ? std::min<std::uint64_t>(used, 1u << bits) : (1u << bits)) : used;
    if (compression == 3) colours += 3;  // the three masks of BI_BITFIELDS
    const std::uint64_t head = header + colours * entry;
    if (head > dib.size()) return false;
    if (compression == 1 || compression == 2) return true;  // run-length rows: their length is their own
    if (compression != 0 && compression != 3) return false;
    const std::uint64_t stride = (width * bits + 31) / 32 * 4;
    return head + stride * height <= dib.size();
}

// Whether a WMF record's counted contents lie inside its parameters, and the
// object it names inside the object table of `objects` entries.
bool WmfRecordSound(unsigned function, Reader params, unsigned objects) {
    const std::size_t words = params.size() / 2;
    switch (function) {
        case 0x012D: case 0x01F0: case 0x0234: case 0x012C:  // select, delete object; select palette, clip region
            return words >= 1 && params.U16(0) < objects;
        default: break;
    }
    auto dibAt = [&](std::size_t word) {
        return word * 2 <= params.size() && DibFits({params.s.subspan(word * 2)});
    };
    switch (function) {
        case 0x0324: case 0x0325:  // polygon, polyline
            return 1 + 2ull * params.U16(0) <= words;
        case 0x0538: {  // polypolygon
            const std::size_t polys = params.U16(0);
            if (1 + polys > words) return false;
            std::uint64_t points = 0;
            for (std::size_t i = 0; i < polys; ++i) points += params.U16(2 + 2 * i);
            return 1 + polys + 2 * points <= words;
        }
        case 0x0521:  // textout
            return 1 + (params.U16(0) + 1ull) / 2 + 2 <= words;
        case 0x0A32: {  // exttextout
            const unsigned options = params.U16(6);
            const std::uint64_t rect = (options & 0x0006) ? 4 : 0;
            return 4 + rect + (params.U16(4) + 1ull) / 2 <= words;
        }
        case 0x0F43: return dibAt(11);  // stretchdib
        case 0x0B41: return words == 10 || dibAt(10);  // dibstretchblt (without a bitmap: 10 words)
        case 0x0940: return words == 9 || dibAt(8);    // dibbitblt
        case 0x0D33: return dibAt(9);                  // setdibtodev
        case 0x0142: return dibAt(2);                  // dibcreatepatternbrush
        default: return true;
    }
}

std::optional<MetafileBits> ReadWindowsMetafile(Reader file, std::size_t start, MetafileBits out) {
    Reader w{file.s.subspan(std::min(start, file.size()))};
    const unsigned type = w.U16(0), headerWords = w.U16(2), version = w.U16(4);
    if (w.size() < 18 || (type != 1 && type != 2) || headerWords != 9 || (version != 0x0100 && version != 0x0300))
        return std::nullopt;
    std::vector<std::uint8_t> bits(w.s.begin(), w.s.begin() + 18);
    std::uint32_t maxRecord = 3;
    std::size_t at = 18;
    bool ended = false;
    while (at + 6 <= w.size()) {
        const std::uint64_t words = w.U32(at);
        const unsigned function = w.U16(at + 4);
        if (words < 3 || at + words * 2 > w.size()) break;
        const std::size_t bytes = static_cast<std::size_t>(words * 2);
        if (function == 0) {
            ended = true;
            break;
        }
        if (!WmfRecordSound(function, {w.s.subspan(at + 6, bytes - 6)}, w.U16(10))) {
            ++out.dropped;
        } else {
            if (function == 0x020C) {  // setwindowext: y, x
                out.windowHeight = std::abs(w.S16(at + 6));
                out.windowWidth = std::abs(w.S16(at + 8));
            }
            bits.insert(bits.end(), w.s.begin() + at, w.s.begin() + at + bytes);
            maxRecord = std::max<std::uint32_t>(maxRecord, static_cast<std::uint32_t>(words));
            ++out.records;
        }
        at += bytes;
    }
    out.cut = !ended;
    static constexpr std::uint8_t kEnd[6] = {3, 0, 0, 0, 0, 0};
    bits.insert(bits.end(), kEnd, kEnd + 6);
    PutU32(bits, 6, static_cast<std::uint32_t>(bits.size() / 2));
    PutU32(bits, 12, maxRecord);
    out.bits = std::move(bits);
    return out;
}

// The counted contents of an EMF record inside the record, and the object it
// names inside the handle table of `handles` entries (entry 0 is the
// metafile's own; stock objects, with the top bit set, stand outside it).
bool EmfRecordSound(std::uint32_t type, Reader r, unsigned handles) {
    const std::uint64_t size = r.size();
    switch (type) {
        case 37: case 40: case 48: {  // select object, delete object, select palette
            const std::uint32_t index = r.U32(8);
            return size >= 12 && ((index & 0x80000000u) ? type != 40 : index > 0 && index < handles);
        }
        case 38: case 39: case 49: case 50: case 51: case 82: case 93: case 94: case 95:
        case 99: case 100: case 101: case 122: {  // records that make or change an object in the table
            const std::uint32_t index = r.U32(8);
            if (size < 12 || index == 0 || index >= handles) return false;
            break;
        }
        default: break;
    }
    switch (type) {
        case 2: case 3: case 4: case 5: case 6:  // polybezier, polygon, polyline, polybezierto, polylineto
            return 28 + 8ull * r.U32(24) <= size;
        case 85: case 86: case 87: case 88: case 89:  // the 16-bit forms
            return 28 + 4ull * r.U32(24) <= size;
        case 7: case 8: case 90: case 91: {  // polypolyline, polypolygon (and 16-bit)
            const std::uint64_t polys = r.U32(24), points = r.U32(28);
            if (32 + 4 * polys > size) return false;
            std::uint64_t sum = 0;
            for (std::uint64_t i = 0; i < polys; ++i) sum += r.U32(static_cast<std::size_t>(32 + 4 * i));
            return sum == points && 32 + 4 * polys + points * (type >= 90 ? 4 : 8) <= size;
        }
        case 83: case 84: {  // exttextouta, exttextoutw
            const std::uint64_t chars = r.U32(44), offString = r.U32(48), offDx = r.U32(72);
            if (offString + chars * (type == 84 ? 2 : 1) > size) return false;
            return offDx == 0 || offDx + chars * 4 <= size;
        }
        case 80: case 81: {  // setdibitstodevice, stretchdibits
            const std::uint64_t offBmi = r.U32(48), cbBmi = r.U32(52), offBits = r.U32(56), cbBits = r.U32(60);
            if (cbBmi == 0) return offBmi + cbBmi <= size;
            if (offBmi + cbBmi > size || offBits + cbBits > size) return false;
            // The header and colours from their place, the rows from theirs: joined to check them as one.
            std::vector<std::uint8_t> joined(r.s.begin() + offBmi, r.s.begin() + offBmi + cbBmi);
            joined.insert(joined.end(), r.s.begin() + offBits, r.s.begin() + offBits + cbBits);
            return DibFits({joined});
        }
        default: return true;
    }
}

std::optional<MetafileBits> ReadEnhancedMetafile(Reader e) {
    MetafileBits out;
    out.format = MetafileFormat::Enhanced;
    const std::uint32_t headerSize = e.U32(4);
    if (headerSize < 88 || headerSize % 4 != 0 || headerSize > e.size()) return std::nullopt;
    const std::int64_t frameW = static_cast<std::int64_t>(e.S32(32)) - e.S32(24);
    const std::int64_t frameH = static_cast<std::int64_t>(e.S32(36)) - e.S32(28);
    if (frameW > 0 && frameW < 10000000) out.width01mm = static_cast<int>(frameW);
    if (frameH > 0 && frameH < 10000000) out.height01mm = static_cast<int>(frameH);
    std::vector<std::uint8_t> bits(e.s.begin(), e.s.begin() + headerSize);
    std::size_t at = headerSize;
    bool ended = false;
    int kept = 1;
    while (at + 8 <= e.size()) {
        const std::uint32_t type = e.U32(at);
        const std::uint64_t size = e.U32(at + 4);
        if (size < 8 || size % 4 != 0 || at + size > e.size()) break;
        const std::size_t bytes = static_cast<std::size_t>(size);
        if (type == 14) {  // end of file
            bits.insert(bits.end(), e.s.begin() + at, e.s.begin() + at + bytes);
            ended = true;
            break;
        }
        if (type == 1 || !EmfRecordSound(type, {e.s.subspan(at, bytes)}, e.U16(56))) {
            ++out.dropped;
        } else {
            bits.insert(bits.end(), e.s.begin() + at, e.s.begin() + at + bytes);
            ++out.records;
        }
        at += bytes;
    }
    if (!ended) {
        out.cut = true;
        static constexpr std::uint8_t kEnd[20] = {14, 0, 0, 0, 20, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0, 20, 0, 0, 0};
        bits.insert(bits.end(), kEnd, kEnd + 20);
    }
    kept += out.records + 1;
    PutU32(bits, 48, static_cast<std::uint32_t>(bits.size()));
    PutU32(bits, 52, static_cast<std::uint32_t>(kept));
    PutU32(bits, 68, 0);  // no palette: the end record carries none
    // The player's handle table keeps the metafile itself in entry 0, so it has at least one.
    if (Reader{bits}.U16(56) == 0) PutU16(bits, 56, 1);
    // A description that does not lie inside the header is dropped.
    const std::uint64_t chars = Reader{bits}.U32(60), offDesc = Reader{bits}.U32(64);
    if (chars && offDesc + chars * 2 > headerSize) {
        PutU32(bits, 60, 0);
        PutU32(bits, 64, 0);
    }
    out.bits = std::move(bits);
    return out;
}

}  // namespace

std::optional<MetafileBits> ReadMetafile(std::span<const std::uint8_t> file) {
    Reader r{file};
    if (r.size() >= 88 && r.U32(0) == 1 && r.U32(40) == 0x464D4520) return ReadEnhancedMetafile(r);
    if (r.size() >= 22 && r.U32(0) == 0x9AC6CDD7) {
        MetafileBits out;
        out.format = MetafileFormat::Placeable;
        const std::int64_t w = static_cast<std::int64_t>(r.S16(10)) - r.S16(6);
        const std::int64_t h = static_cast<std::int64_t>(r.S16(12)) - r.S16(8);
        const unsigned inch = r.U16(14) ? r.U16(14) : 1440;
        if (w != 0 && h != 0) {
            out.width01mm = static_cast<int>(std::abs(w) * 2540 / inch);
            out.height01mm = static_cast<int>(std::abs(h) * 2540 / inch);
        }
        return ReadWindowsMetafile(r, 22, out);
    }
    return ReadWindowsMetafile(r, 0, MetafileBits{});
}

}  // namespace ztview
