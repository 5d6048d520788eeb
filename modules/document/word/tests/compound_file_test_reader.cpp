/*
 * Reads one root stream out of a compound file held in memory, without the storage services, so
 * that tests have a second opinion on what a file contains. It loads the allocation table, then
 * the directory, the mini table and the mini stream through it, and last scans the directory for
 * the name and gathers the stream from the chain that its size calls for. Chains are bounded by
 * the size of their table, so a loop gives no result instead of hanging.
 */
#include "modules/document/word/tests/compound_file_test_reader.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "modules/document/word/le_bytes.h"

namespace doc::test {
namespace {

// Sector numbers end here; the values from this one up are marks such as end of chain or free, and
// each of them stops a walk.
constexpr std::uint32_t kMaxRegular = 0xFFFFFFFA;

// `file` is a view, so the caller's bytes must outlive this object; the tables and the mini stream
// are copies.
struct Compound {
    Bytes file;
    std::uint32_t sectorSize = 512;
    std::uint32_t miniSectorSize = 64;
    std::uint32_t miniCutoff = 4096;
    std::vector<std::uint32_t> fat;
    std::vector<std::uint32_t> miniFat;
    std::vector<std::uint8_t> miniStream;

    // A sector; the last one of the file may be cut short.
    Bytes Sector(std::uint32_t s) const {
        // Worked out in 64 bits, since a damaged sector number times the sector size can exceed
        // 32.
        const std::uint64_t at = (std::uint64_t{s} + 1) * sectorSize;
        if (at >= file.size()) return {};
        return SliceAt(file, at, std::min<std::uint64_t>(sectorSize, file.size() - at));
    }

    // Joins the sectors of a chain from `s` until a mark or until `limit` bytes are there. Whole
    // sectors are added, so the result may exceed the limit and the caller trims it: 9000 bytes
    // come back as 18 sectors, 9216 bytes. A start that is itself a mark gives an empty result,
    // not a failure.
    std::optional<std::vector<std::uint8_t>> Chain(std::uint32_t s, std::uint64_t limit) const {
        std::vector<std::uint8_t> out;
        std::size_t steps = 0;
        while (s < kMaxRegular) {
            // A chain that visits no sector twice cannot be longer than the table, so more steps
            // than that mean a loop.
            if (++steps > fat.size() + 1 || s >= fat.size()) return std::nullopt;
            Bytes sec = Sector(s);
            if (sec.empty()) return std::nullopt;
            out.insert(out.end(), sec.begin(), sec.end());
            // Stopping here leaves the link after the last needed sector unread, so damage beyond
            // that point does not matter.
            if (out.size() >= limit) break;
            s = fat[s];
        }
        return out;
    }
};

std::vector<std::uint32_t> Words(Bytes b) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i + 4 <= b.size(); i += 4) out.push_back(*U32At(b, i));
    return out;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadCompoundStream(std::span<const std::uint8_t> file,
                                                            std::string_view name) {
    static const std::uint8_t kSig[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    // With at least 512 bytes present, the header fields below can be dereferenced without a
    // check.
    if (file.size() < 512 || !std::equal(kSig, kSig + 8, file.begin())) return std::nullopt;
    Compound c;
    c.file = file;
    std::uint16_t shift = *U16At(file, 30);
    std::uint16_t miniShift = *U16At(file, 32);
    // Bounds the sizes to 128 up to 65536 bytes, and keeps the shifts below within the width of
    // the type.
    if (shift < 7 || shift > 16 || miniShift > shift) return std::nullopt;
    c.sectorSize = 1u << shift;
    c.miniSectorSize = 1u << miniShift;
    c.miniCutoff = *U32At(file, 56);
    std::uint32_t fatSectors = *U32At(file, 44);
    std::uint32_t dirStart = *U32At(file, 48);
    std::uint32_t miniFatStart = *U32At(file, 60);
    std::uint32_t difatNext = *U32At(file, 68);

    // The 436 bytes at the header's end are the first 109 sector numbers of the allocation table.
    std::vector<std::uint32_t> difat = Words(SliceAt(file, 76, 436));
    for (std::size_t steps = 0; difatNext < kMaxRegular && steps < 4096; ++steps) {
        Bytes sec = c.Sector(difatNext);
        if (sec.empty()) return std::nullopt;
        std::vector<std::uint32_t> w = Words(sec);
        difatNext = w.back();
        w.pop_back();
        difat.insert(difat.end(), w.begin(), w.end());
    }
    if (fatSectors > difat.size()) return std::nullopt;
    for (std::uint32_t i = 0; i < fatSectors; ++i) {
        Bytes sec = c.Sector(difat[i]);
        if (sec.empty()) return std::nullopt;
        std::vector<std::uint32_t> w = Words(sec);
        c.fat.insert(c.fat.end(), w.begin(), w.end());
    }
    auto dir = c.Chain(dirStart, UINT64_MAX);
    // The root entry is the first 128 bytes, and its start sector is read from there below.
    if (!dir || dir->size() < 128) return std::nullopt;
    if (miniFatStart < kMaxRegular) {
        auto mf = c.Chain(miniFatStart, UINT64_MAX);
        if (!mf) return std::nullopt;
        c.miniFat = Words(*mf);
    }
    Bytes d(*dir);
    auto rootStart = *U32At(d, 116);
    auto mini = c.Chain(rootStart, UINT64_MAX);
    // A broken mini stream is not fatal here: it stays empty, and large streams can still be read.
    if (mini) c.miniStream = *mini;

    // Goes through the entries in stored order and ignores the tree links, so damaged links do not
    // hide a stream. The name must match in case as well.
    for (std::size_t e = 0; e + 128 <= d.size(); e += 128) {
        Bytes entry = d.subspan(e, 128);
        if (entry[66] != 2) continue;  // not a stream
        std::uint16_t nameBytes = *U16At(entry, 64);
        if (nameBytes < 2 || nameBytes > 64) continue;
        std::string entryName;
        // The stored length includes the two-byte terminator, which the bound leaves out: "MN0"
        // has length 8, so the characters at 0, 2 and 4 are taken. Only the low byte of each is
        // kept, enough for ASCII names.
        for (std::size_t i = 0; i + 2 < nameBytes; i += 2) entryName.push_back(static_cast<char>(entry[i]));
        if (entryName != name) continue;
        std::uint32_t start = *U32At(entry, 116);
        std::uint32_t size = *U32At(entry, 120);
        std::vector<std::uint8_t> out;
        if (size < c.miniCutoff) {
            std::uint32_t s = start;
            std::size_t steps = 0;
            while (s < kMaxRegular && out.size() < size) {
                if (++steps > c.miniFat.size() + 1 || s >= c.miniFat.size()) return std::nullopt;
                // The offset is within the mini stream, not within the file.
                Bytes sec = SliceAt(c.miniStream, std::uint64_t{s} * c.miniSectorSize, c.miniSectorSize);
                if (sec.empty()) return std::nullopt;
                out.insert(out.end(), sec.begin(), sec.end());
                s = c.miniFat[s];
            }
        } else {
            auto chain = c.Chain(start, size);
            if (!chain) return std::nullopt;
            out = std::move(*chain);
        }
        // A chain that ends early, or a last sector cut before the stream's end, gives no result
        // instead of a short one. Otherwise the padding is trimmed: 1500 bytes arrive as 24 mini
        // sectors, 1536 bytes.
        if (out.size() < size) return std::nullopt;
        out.resize(size);
        return out;
    }
    return std::nullopt;
}

// A file that cannot be opened gives an empty vector, so callers have to test for that.
std::vector<std::uint8_t> ReadWholeFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace doc::test
