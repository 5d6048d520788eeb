// Checked little-endian reads over a byte span: a field that does not lie
// wholly inside the span reads as nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace doc {

using Bytes = std::span<const std::uint8_t>;

inline bool HasBytes(Bytes b, std::uint64_t offset, std::uint64_t count) {
    return offset <= b.size() && count <= b.size() - offset;
}

inline std::optional<std::uint16_t> U16At(Bytes b, std::uint64_t offset) {
    if (!HasBytes(b, offset, 2)) return std::nullopt;
    return static_cast<std::uint16_t>(b[offset] | (b[offset + 1] << 8));
}

inline std::optional<std::uint32_t> U32At(Bytes b, std::uint64_t offset) {
    if (!HasBytes(b, offset, 4)) return std::nullopt;
    return static_cast<std::uint32_t>(b[offset]) | (static_cast<std::uint32_t>(b[offset + 1]) << 8) |
           (static_cast<std::uint32_t>(b[offset + 2]) << 16) | (static_cast<std::uint32_t>(b[offset + 3]) << 24);
}

// The `count` bytes at `offset`, or an empty span when they are not all there.
inline Bytes SliceAt(Bytes b, std::uint64_t offset, std::uint64_t count) {
    if (!HasBytes(b, offset, count)) return {};
    return b.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(count));
}

}  // namespace doc
