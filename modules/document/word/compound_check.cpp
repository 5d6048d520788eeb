#include "modules/document/word/compound_check.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "modules/document/word/le_bytes.h"

namespace doc {
namespace {

constexpr std::uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr std::uint32_t kHeaderSize = 512;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;
constexpr std::uint32_t kHeaderDifatEntries = 109;
constexpr std::uint32_t kEntrySize = 128;
constexpr std::uint32_t kMiniSectorSize = 64;
constexpr std::uint32_t kMiniStreamCutoff = 4096;
constexpr std::uint8_t kStreamEntry = 2;
constexpr std::uint8_t kRootEntry = 5;

std::vector<std::uint32_t> Words(Bytes b) {
    std::vector<std::uint32_t> out;
    out.reserve(b.size() / 4);
    for (std::size_t i = 0; i + 4 <= b.size(); i += 4) out.push_back(*U32At(b, i));
    return out;
}

class Checker {
public:
    Checker(std::uint64_t fileSize, const ReadFileBytes& read) : fileSize_(fileSize), read_(read) {}

    bool Check(std::initializer_list<std::u16string_view> streams) {
        if (!ReadHeader() || !ReadFat() || !ReadDirectory() || !TreeSound()) return false;
        for (std::u16string_view name : streams) {
            const std::optional<std::uint32_t> entry = FindRootStream(name);
            if (entry && !StreamInside(*entry)) return false;
        }
        return true;
    }

private:
    // Whole sectors that the file holds after its header.
    std::uint64_t WholeSectors() const { return fileSize_ / sectorSize_ - 1; }
    std::uint64_t SectorOffset(std::uint32_t s) const { return (std::uint64_t{s} + 1) * sectorSize_; }

    bool ReadSector(std::uint32_t s, std::vector<std::uint8_t>* out) {
        if (s >= WholeSectors()) return false;
        out->resize(sectorSize_);
        return read_(SectorOffset(s), out->data(), sectorSize_);
    }

    bool ReadHeader() {
        if (fileSize_ < kHeaderSize) return false;
        header_.resize(kHeaderSize);
        if (!read_(0, header_.data(), kHeaderSize)) return false;
        if (!std::equal(kSignature, kSignature + 8, header_.begin())) return false;
        const std::uint16_t shift = *U16At(header_, 30);
        if ((shift != 9 && shift != 12) || *U16At(header_, 32) != 6) return false;
        if (*U32At(header_, 56) != kMiniStreamCutoff) return false;
        sectorSize_ = 1u << shift;
        if (fileSize_ < 2ull * sectorSize_) return false;
        return true;
    }

    // The allocation table, from the sectors that the header's list and the
    // chain of list sectors name.
    bool ReadFat() {
        const std::uint32_t fatSectors = *U32At(header_, 44);
        if (fatSectors == 0 || fatSectors > WholeSectors()) return false;
        std::vector<std::uint32_t> list = Words(SliceAt(header_, 76, kHeaderDifatEntries * 4));
        std::uint32_t next = *U32At(header_, 68);
        std::vector<std::uint8_t> sector;
        for (std::uint64_t steps = 0; list.size() < fatSectors; ++steps) {
            if (next == kEndOfChain || next == kFreeSector || steps > WholeSectors()) return false;
            if (!ReadSector(next, &sector)) return false;
            std::vector<std::uint32_t> words = Words(sector);
            next = words.back();
            words.pop_back();
            list.insert(list.end(), words.begin(), words.end());
        }
        list.resize(fatSectors);
        fat_.reserve(std::size_t{fatSectors} * (sectorSize_ / 4));
        for (std::uint32_t s : list) {
            if (!ReadSector(s, &sector)) return false;
            std::vector<std::uint32_t> words = Words(sector);
            fat_.insert(fat_.end(), words.begin(), words.end());
        }
        return true;
    }

    // The sectors of the chain from `start`, in order; nothing when it names
    // a sector the table lacks, a special value, or runs back into itself.
    std::optional<std::vector<std::uint32_t>> Chain(std::uint32_t start) const {
        std::vector<std::uint32_t> chain;
        for (std::uint32_t s = start; s != kEndOfChain; s = fat_[s]) {
            if (s >= fat_.size() || chain.size() >= fat_.size()) return std::nullopt;
            chain.push_back(s);
        }
        return chain;
    }

    bool ReadDirectory() {
        auto chain = Chain(*U32At(header_, 48));
        if (!chain || chain->empty()) return false;
        std::vector<std::uint8_t> sector;
        for (std::uint32_t s : *chain) {
            if (!ReadSector(s, &sector)) return false;
            directory_.insert(directory_.end(), sector.begin(), sector.end());
        }
        entries_ = static_cast<std::uint32_t>(directory_.size() / kEntrySize);
        return Entry(0)[66] == kRootEntry;
    }

    Bytes Entry(std::uint32_t id) const { return SliceAt(directory_, std::uint64_t{id} * kEntrySize, kEntrySize); }
    std::uint32_t Left(std::uint32_t id) const { return *U32At(Entry(id), 68); }
    std::uint32_t Right(std::uint32_t id) const { return *U32At(Entry(id), 72); }
    std::uint32_t Child(std::uint32_t id) const { return *U32At(Entry(id), 76); }

    // Every link of the tree from the root names an entry of the directory
    // or none, and no entry is reached twice.
    bool TreeSound() const {
        std::vector<bool> seen(entries_, false);
        std::vector<std::uint32_t> pending{0};
        while (!pending.empty()) {
            const std::uint32_t id = pending.back();
            pending.pop_back();
            if (id == kNoEntry) continue;
            if (id >= entries_ || seen[id]) return false;
            seen[id] = true;
            pending.push_back(Left(id));
            pending.push_back(Right(id));
            pending.push_back(Child(id));
        }
        return true;
    }

    static char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

    bool NameIs(std::uint32_t id, std::u16string_view name) const {
        Bytes e = Entry(id);
        const std::uint16_t nameBytes = *U16At(e, 64);
        if (nameBytes != (name.size() + 1) * 2) return false;
        for (std::size_t i = 0; i < name.size(); ++i) {
            if (Upper(static_cast<char16_t>(*U16At(e, i * 2))) != Upper(name[i])) return false;
        }
        return true;
    }

    // The stream `name` among the root's children (every one of them looked
    // at, whatever order the tree keeps); the tree is known to be sound.
    std::optional<std::uint32_t> FindRootStream(std::u16string_view name) const {
        std::vector<std::uint32_t> pending{Child(0)};
        while (!pending.empty()) {
            const std::uint32_t id = pending.back();
            pending.pop_back();
            if (id == kNoEntry) continue;
            if (Entry(id)[66] == kStreamEntry && NameIs(id, name)) return id;
            pending.push_back(Left(id));
            pending.push_back(Right(id));
        }
        return std::nullopt;
    }

    // Whether the first `size` bytes of the chain from `start`, in sectors of
    // `unit` bytes, lie inside the file (`inside` says for one unit).
    template <typename Inside>
    static bool ChainCovers(const std::optional<std::vector<std::uint32_t>>& chain, std::uint64_t size,
                            std::uint32_t unit, Inside inside) {
        if (!chain) return false;
        const std::uint64_t needed = (size + unit - 1) / unit;
        if (chain->size() < needed) return false;
        for (std::uint64_t i = 0; i < needed; ++i) {
            const std::uint64_t bytes = std::min<std::uint64_t>(unit, size - i * unit);
            if (!inside((*chain)[i], bytes)) return false;
        }
        return true;
    }

    bool RegularInside(std::uint32_t s, std::uint64_t bytes) const {
        return SectorOffset(s) + bytes <= fileSize_;
    }

    // The mini table's chain, and the root's mini stream whole inside the file.
    std::optional<std::vector<std::uint32_t>> MiniFat() {
        const std::uint32_t start = *U32At(header_, 60);
        if (start == kEndOfChain) return std::vector<std::uint32_t>{};
        auto chain = Chain(start);
        if (!chain) return std::nullopt;
        std::vector<std::uint32_t> miniFat;
        std::vector<std::uint8_t> sector;
        for (std::uint32_t s : *chain) {
            if (!ReadSector(s, &sector)) return std::nullopt;
            std::vector<std::uint32_t> words = Words(sector);
            miniFat.insert(miniFat.end(), words.begin(), words.end());
        }
        return miniFat;
    }

    bool StreamInside(std::uint32_t id) {
        Bytes e = Entry(id);
        const std::uint32_t start = *U32At(e, 116);
        const std::uint64_t size = *U32At(e, 120);
        if (size == 0) return true;
        auto regular = [this](std::uint32_t s, std::uint64_t bytes) { return RegularInside(s, bytes); };
        if (size >= kMiniStreamCutoff) return ChainCovers(Chain(start), size, sectorSize_, regular);

        const std::uint64_t miniStreamSize = *U32At(Entry(0), 120);
        if (!ChainCovers(Chain(*U32At(Entry(0), 116)), miniStreamSize, sectorSize_, regular)) return false;
        auto miniFat = MiniFat();
        if (!miniFat) return false;
        std::optional<std::vector<std::uint32_t>> miniChain(std::in_place);
        for (std::uint32_t s = start; s != kEndOfChain; s = (*miniFat)[s]) {
            if (s >= miniFat->size() || miniChain->size() >= miniFat->size()) return false;
            miniChain->push_back(s);
        }
        return ChainCovers(miniChain, size, kMiniSectorSize, [&](std::uint32_t s, std::uint64_t bytes) {
            return std::uint64_t{s} * kMiniSectorSize + bytes <= miniStreamSize;
        });
    }

    const std::uint64_t fileSize_;
    const ReadFileBytes& read_;
    std::vector<std::uint8_t> header_;
    std::uint32_t sectorSize_ = 512;
    std::vector<std::uint32_t> fat_;
    std::vector<std::uint8_t> directory_;
    std::uint32_t entries_ = 0;
};

}  // namespace

bool CompoundFileSound(std::uint64_t fileSize, const ReadFileBytes& read,
                       std::initializer_list<std::u16string_view> streams) {
    Checker checker(fileSize, read);
    return checker.Check(streams);
}

}  // namespace doc
