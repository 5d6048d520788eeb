// The parts of a PE program that its name lists need: the data directories
// and the section table, with every RVA mapped to its place in the file
// through the section that holds it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "modules/winfile/exe/exe_bytes.h"

namespace exe {

constexpr std::uint16_t kPe32Magic = 0x10B;
constexpr std::uint16_t kPe32PlusMagic = 0x20B;
constexpr unsigned kExportDirectory = 0;
constexpr unsigned kImportDirectory = 1;

struct PeSection {
    std::string name;
    std::uint32_t virtualSize = 0;
    std::uint32_t virtualAddress = 0;
    std::uint32_t sizeOfRawData = 0;
    std::uint32_t pointerToRawData = 0;
};

struct PeDirectory {
    std::uint32_t rva = 0;
    std::uint32_t size = 0;
};

// Where an RVA's bytes lie in the file, and how many of them the file holds
// there (up to the end of the section's raw data).
struct FilePlace {
    std::uint64_t offset = 0;
    std::uint64_t available = 0;
};

class PeImage {
public:
    PeImage(const ExeBytes& file, std::uint32_t peHeader);

    std::uint16_t Magic() const { return magic_; }
    const std::vector<PeSection>& Sections() const { return sections_; }

    // The directory's address and size; both 0 when the header has no such entry.
    PeDirectory Directory(unsigned index) const;

    std::optional<FilePlace> Place(std::uint64_t rva) const;

    std::optional<std::uint32_t> U32At(std::uint64_t rva) const;
    // The NUL-ended text at an RVA, cut at the end of its section's data.
    std::optional<std::string> TextAt(std::uint64_t rva) const;

private:
    const ExeBytes& file_;
    std::uint16_t magic_ = 0;
    std::uint32_t sizeOfHeaders_ = 0;
    std::vector<PeDirectory> directories_;
    std::vector<PeSection> sections_;
};

}  // namespace exe
