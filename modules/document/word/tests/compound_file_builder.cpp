/*
 * Builds a small compound file in one pass over a zeroed buffer, and reads back where its parts
 * lie. The sectors of every part are counted first, since the allocation table must cover its own
 * sectors too; the parts then get consecutive sector numbers, and streams are copied in while
 * their chains are noted in in-memory tables. Those tables are written out last. The layout
 * function follows the chains of a finished file, so tests need not repeat the arithmetic.
 */
#include "modules/document/word/tests/compound_file_builder.h"

#include <algorithm>

#include "modules/document/word/le_bytes.h"
#include "modules/document/word/tests/word_fixtures.h"

namespace doc::test {
namespace {

constexpr std::uint32_t kSector = 512;
constexpr std::uint32_t kMini = 64;
constexpr std::uint32_t kCutoff = 4096;
// kEnd closes a chain. kFree marks an unused table entry and, in the directory, a missing link.
// kFatMark is the entry of a sector that holds the allocation table itself.
constexpr std::uint32_t kEnd = 0xFFFFFFFE;
constexpr std::uint32_t kFree = 0xFFFFFFFF;
constexpr std::uint32_t kFatMark = 0xFFFFFFFD;

// Rounds up, so 700 bytes take 11 units of 64, and no bytes take none.
std::uint32_t Units(std::size_t bytes, std::uint32_t unit) { return static_cast<std::uint32_t>((bytes + unit - 1) / unit); }

char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

// The order in which the services compare names: shorter first, then by
// capitals.
bool NameBefore(const std::u16string& a, const std::u16string& b) {
    // Length decides before any letter does, so "MN0" sorts before "SPELLING0". Names equal but
    // for case are neither before the other, as std::sort requires of its comparison.
    if (a.size() != b.size()) return a.size() < b.size();
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i])) return Upper(a[i]) < Upper(b[i]);
    return false;
}

// Writes one 128-byte directory entry. The name must be at most 31 characters, as its field is 64
// bytes with the terminator, which is left to the zeroed buffer. The left link is always absent.
void PutEntry(ByteVec& f, std::size_t at, const std::u16string& name, std::uint8_t type, std::uint32_t right,
              std::uint32_t child, std::uint32_t start, std::uint32_t size) {
    for (std::size_t i = 0; i < name.size(); ++i) PutU16(f, at + i * 2, name[i]);
    // The length is in bytes and counts the terminator: "1Table" gives (6 + 1) * 2 = 14.
    PutU16(f, at + 64, static_cast<std::uint16_t>((name.size() + 1) * 2));
    f[at + 66] = type;
    f[at + 67] = 1;  // black
    PutU32(f, at + 68, kFree);
    PutU32(f, at + 72, right);
    PutU32(f, at + 76, child);
    PutU32(f, at + 116, start);
    PutU32(f, at + 120, size);
}

}  // namespace

ByteVec BuildCompoundFile(std::vector<CompoundStream> streams) {
    std::sort(streams.begin(), streams.end(),
              [](const CompoundStream& a, const CompoundStream& b) { return NameBefore(a.name, b.name); });
    const std::uint32_t n = static_cast<std::uint32_t>(streams.size());
    const std::uint32_t dirSectors = Units((n + 1) * 128, kSector);
    std::uint32_t miniUnits = 0, bigSectors = 0;
    for (const CompoundStream& s : streams) {
        if (s.data.size() < kCutoff)
            miniUnits += Units(s.data.size(), kMini);
        else
            bigSectors += Units(s.data.size(), kSector);
    }
    const std::uint32_t miniFatSectors = Units(miniUnits * 4, kSector);
    const std::uint32_t miniStreamSectors = Units(miniUnits * kMini, kSector);
    const std::uint32_t others = dirSectors + miniFatSectors + miniStreamSectors + bigSectors;
    // Each table sector describes 128 sectors, its own included. With 128 other sectors one is not
    // enough (128 < 129), so the loop settles on two.
    std::uint32_t fatSectors = 1;
    while (fatSectors * (kSector / 4) < fatSectors + others) ++fatSectors;
    const std::uint32_t total = fatSectors + others;

    ByteVec f((std::size_t{total} + 1) * kSector, 0);
    PutBytes(f, 0, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
    PutU16(f, 24, 0x3E);
    PutU16(f, 26, 3);
    PutU16(f, 28, 0xFFFE);
    // Sizes are stored as powers of two: 9 for 512-byte sectors, and 6 below for 64-byte mini
    // sectors.
    PutU16(f, 30, 9);
    PutU16(f, 32, 6);
    PutU32(f, 44, fatSectors);
    const std::uint32_t dirStart = fatSectors;
    const std::uint32_t miniFatStart = dirStart + dirSectors;
    const std::uint32_t miniStart = miniFatStart + miniFatSectors;
    std::uint32_t nextBig = miniStart + miniStreamSectors;
    PutU32(f, 48, dirStart);
    PutU32(f, 56, kCutoff);
    PutU32(f, 60, miniFatSectors ? miniFatStart : kEnd);
    PutU32(f, 64, miniFatSectors);
    PutU32(f, 68, kEnd);
    // The header has room for 109 table sectors and no further list is written, so a built file
    // must stay within 109 * 128 = 13952 sectors.
    for (std::uint32_t i = 0; i < 109; ++i) PutU32(f, 76 + i * 4, i < fatSectors ? i : kFree);

    auto sectorAt = [](std::uint32_t s) { return (std::size_t{s} + 1) * kSector; };
    std::vector<std::uint32_t> fat(std::size_t{fatSectors} * (kSector / 4), kFree);
    // Links `count` consecutive sectors: start 1, count 3 sets entry 1 to 2, entry 2 to 3 and
    // entry 3 to kEnd. A count of zero touches nothing.
    auto chain = [&fat](std::uint32_t start, std::uint32_t count) {
        for (std::uint32_t i = 0; i < count; ++i) fat[start + i] = i + 1 < count ? start + i + 1 : kEnd;
    };
    for (std::uint32_t i = 0; i < fatSectors; ++i) fat[i] = kFatMark;
    chain(dirStart, dirSectors);
    chain(miniFatStart, miniFatSectors);
    chain(miniStart, miniStreamSectors);

    std::vector<std::uint32_t> miniFat(std::size_t{miniFatSectors} * (kSector / 4), kFree);
    std::uint32_t nextMini = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        const CompoundStream& s = streams[i];
        const std::uint32_t size = static_cast<std::uint32_t>(s.data.size());
        // An empty stream takes neither branch below and keeps this mark as its start.
        std::uint32_t start = kEnd;
        if (size > 0 && size < kCutoff) {
            const std::uint32_t units = Units(size, kMini);
            start = nextMini;
            for (std::uint32_t u = 0; u < units; ++u) miniFat[start + u] = u + 1 < units ? start + u + 1 : kEnd;
            // Mini sectors are numbered within the mini stream. Its own sectors are consecutive in
            // the file, so one copy may run across their boundaries.
            std::copy(s.data.begin(), s.data.end(), f.begin() + static_cast<std::ptrdiff_t>(sectorAt(miniStart) + start * kMini));
            nextMini += units;
        } else if (size >= kCutoff) {
            const std::uint32_t count = Units(size, kSector);
            start = nextBig;
            chain(start, count);
            std::copy(s.data.begin(), s.data.end(), f.begin() + static_cast<std::ptrdiff_t>(sectorAt(start)));
            nextBig += count;
        }
        // Stream i is entry i + 1, because the root is entry 0; its right link is therefore i + 2,
        // and the last stream has none.
        PutEntry(f, sectorAt(dirStart) + (i + 1) * 128, s.name, 2, i + 1 < n ? i + 2 : kFree, kFree, start, size);
    }
    // The root entry comes after the loop because its size, the mini stream's length in use, is
    // known only then: 58 units give 3712 bytes in the Word-like file.
    PutEntry(f, sectorAt(dirStart), u"Root Entry", 5, kFree, n ? 1 : kFree, miniStreamSectors ? miniStart : kEnd,
             nextMini * kMini);
    // Fills up the last directory sector. Zero would be a link to entry 0, so the unused entries
    // need explicit empty links.
    for (std::size_t i = n + 1; i < std::size_t{dirSectors} * 4; ++i) {
        const std::size_t at = sectorAt(dirStart) + i * 128;
        PutU32(f, at + 68, kFree);
        PutU32(f, at + 72, kFree);
        PutU32(f, at + 76, kFree);
    }
    for (std::size_t i = 0; i < fat.size(); ++i) PutU32(f, sectorAt(0) + i * 4, fat[i]);
    for (std::size_t i = 0; i < miniFat.size(); ++i) PutU32(f, sectorAt(miniFatStart) + i * 4, miniFat[i]);
    return f;
}

// Only for files as built above: the fields are dereferenced unchecked, and the allocation table
// is taken to start at sector 0 without gaps.
CompoundLayout LayoutOfBuiltFile(const ByteVec& file) {
    auto next = [&file](std::uint32_t s) { return *U32At(file, kSector + std::size_t{s} * 4); };
    auto length = [&next](std::uint32_t start) {
        std::uint32_t count = 0;
        // The count limit ends the walk even if the chain has a loop.
        for (std::uint32_t s = start; s != kEnd && count < 100000; s = next(s)) ++count;
        return count;
    };
    CompoundLayout l;
    l.fatSectors = *U32At(file, 44);
    l.directoryStart = *U32At(file, 48);
    l.directorySectors = length(l.directoryStart);
    l.miniFatStart = *U32At(file, 60);
    l.miniFatSectors = *U32At(file, 64);
    const std::size_t rootAt = (std::size_t{l.directoryStart} + 1) * kSector;
    l.miniStreamStart = *U32At(file, rootAt + 116);
    l.miniStreamSectors = l.miniStreamStart == kEnd ? 0 : length(l.miniStreamStart);
    return l;
}

}  // namespace doc::test
