/*
 * Parses the PE headers once, in the constructor, into a magic, the data directories and the
 * section table; the lookups afterwards work from those copies and go back to the file only for
 * the bytes asked for. Place turns an RVA into a file position, and U32At and TextAt both go
 * through it, so an address that the file does not back gives an empty result. The image keeps a
 * reference to the ExeBytes, which must outlive it.
 */
#include "modules/winfile/exe/pe_image.h"

#include <algorithm>

namespace exe {
namespace {

constexpr std::uint64_t kFileHeaderSize = 20;
constexpr std::uint64_t kSectionHeaderSize = 40;
constexpr std::uint32_t kMaxDirectories = 16;

}  // namespace

PeImage::PeImage(const ExeBytes& file, std::uint32_t peHeader) : file_(file) {
    // Skips the four-byte PE signature. With peHeader 0x80 the file header starts at 0x84 and the
    // optional header at 0x98.
    const std::uint64_t fileHeader = std::uint64_t{peHeader} + 4;
    const std::uint64_t optionalHeader = fileHeader + kFileHeaderSize;
    const std::uint16_t sectionCount = file.U16(fileHeader + 2).value_or(0);
    const std::uint16_t optionalHeaderSize = file.U16(fileHeader + 16).value_or(0);
    magic_ = file.U16(optionalHeader).value_or(0);
    sizeOfHeaders_ = file.U32(optionalHeader + 60).value_or(0);

    // The directory count and the directories sit further on in the 64-bit
    // optional header, after its wider image base and stack and heap sizes.
    std::optional<std::uint64_t> directoryCountAt;
    if (magic_ == kPe32Magic) directoryCountAt = optionalHeader + 92;
    if (magic_ == kPe32PlusMagic) directoryCountAt = optionalHeader + 108;
    // With any other magic the directory list stays empty, while the sections are still read.
    if (directoryCountAt) {
        const std::uint32_t count = std::min(file.U32(*directoryCountAt).value_or(0), kMaxDirectories);
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint64_t entry = *directoryCountAt + 4 + 8ull * i;
            const auto rva = file.U32(entry);
            const auto size = file.U32(entry + 4);
            if (!rva || !size) break;
            directories_.push_back({*rva, *size});
        }
    }

    // The section table follows the optional header's declared size, not a size fixed by the
    // magic.
    const std::uint64_t sectionTable = optionalHeader + optionalHeaderSize;
    for (std::uint32_t i = 0; i < sectionCount; ++i) {
        const std::uint64_t header = sectionTable + kSectionHeaderSize * i;
        // Testing the whole 40-byte header first is what lets the four reads below be dereferenced
        // unchecked. A cut-off table keeps the sections before the cut.
        if (!file.Holds(header, kSectionHeaderSize)) break;
        PeSection section;
        section.name = file.TextUpToNul(header, 8).value_or("");
        section.virtualSize = *file.U32(header + 8);
        section.virtualAddress = *file.U32(header + 12);
        section.sizeOfRawData = *file.U32(header + 16);
        section.pointerToRawData = *file.U32(header + 20);
        sections_.push_back(section);
    }
}

PeDirectory PeImage::Directory(unsigned index) const {
    return index < directories_.size() ? directories_[index] : PeDirectory{};
}

std::optional<FilePlace> PeImage::Place(std::uint64_t rva) const {
    for (const PeSection& section : sections_) {
        const std::uint64_t start = section.virtualAddress;
        // The larger size decides which section owns the RVA. With start 0x1000, virtual size
        // 0x1800 and raw size 0x600, RVA 0x1400 has 0x200 bytes available, while 0x1700 belongs to
        // the section but has no bytes in the file.
        const std::uint64_t extent = std::max(section.virtualSize, section.sizeOfRawData);
        if (rva < start || rva >= start + extent) continue;
        const std::uint64_t delta = rva - start;
        // Past the raw data the section is zero-filled in memory: nothing of
        // it lies in the file.
        if (delta >= section.sizeOfRawData) return std::nullopt;
        FilePlace place{section.pointerToRawData + delta, section.sizeOfRawData - delta};
        // Must come before the subtraction below, which would wrap for an offset beyond the file's
        // end.
        if (place.offset >= file_.Size()) return std::nullopt;
        place.available = std::min(place.available, file_.Size() - place.offset);
        return place;
    }
    // Tiny programs keep their tables inside the headers, which are loaded
    // at RVA 0 just as they lie in the file.
    if (rva < sizeOfHeaders_ && rva < file_.Size()) {
        const std::uint64_t end = std::min<std::uint64_t>(sizeOfHeaders_, file_.Size());
        return FilePlace{rva, end - rva};
    }
    return std::nullopt;
}

std::optional<std::uint32_t> PeImage::U32At(std::uint64_t rva) const {
    const auto place = Place(rva);
    // All four bytes must lie in the same stretch, so a value is never pieced together across two
    // sections.
    if (!place || place->available < 4) return std::nullopt;
    return file_.U32(place->offset);
}

std::optional<std::string> PeImage::TextAt(std::uint64_t rva) const {
    const auto place = Place(rva);
    if (!place) return std::nullopt;
    return file_.TextUpToNul(place->offset, place->available);
}

}  // namespace exe
