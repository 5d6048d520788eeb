// Telling a file's kind (ztFileType) before it is shown: content signatures
// first, the extension second, then text (kind 1) when the first bytes look
// like text, else the hex dump (kind 2). Portable: the file is reached through
// a small probe, so tests hand in bytes held in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "modules/common/file_types.h"

namespace ztview {

// Reads a file at any offset; reads past the end give fewer bytes.
class FileProbe {
public:
    virtual ~FileProbe() = default;
    virtual std::uint64_t Size() const = 0;
    // Copies up to out.size() bytes from `offset`; answers how many were copied.
    virtual std::size_t ReadAt(std::uint64_t offset, std::span<std::byte> out) const = 0;
};

// A probe over bytes held in memory.
class MemoryProbe : public FileProbe {
public:
    explicit MemoryProbe(std::span<const std::byte> bytes) : bytes_(bytes) {}
    std::uint64_t Size() const override { return bytes_.size(); }
    std::size_t ReadAt(std::uint64_t offset, std::span<std::byte> out) const override;
private:
    std::span<const std::byte> bytes_;
};

// Up to `n` bytes from `offset` (fewer where the file ends), never more than the file holds.
std::vector<std::uint8_t> ReadBytesAt(const FileProbe& file, std::uint64_t offset, std::size_t n);

// How many leading bytes the detection looks at for signatures and for text.
constexpr std::size_t kHeadBytes = 4096;

// The kind that the content's signature names, or ztAuto when none matches.
zt::ztFileType KindFromContent(const FileProbe& file);

// The kind that the name's extension names (letter case ignored), or ztAuto.
zt::ztFileType KindFromExtension(std::string_view fileName);

// True when the bytes read as text: no NUL and hardly any other control bytes.
bool LooksLikeText(std::span<const std::byte> head);

// Content first, extension second (not for a text file named as a binary
// document, nor a ".DB" file whose header cannot be a Paradox table's), then
// text or hex. Never answers ztAuto.
zt::ztFileType DetectFileType(const FileProbe& file, std::string_view fileName);

}  // namespace ztview
