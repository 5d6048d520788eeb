// Checked reads over a picture file's bytes: a read past the end answers 0.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>

namespace ztview {

struct PictureBytes {
    std::span<const std::uint8_t> s;
    std::size_t size() const { return s.size(); }
    unsigned U8(std::size_t at) const { return at < s.size() ? s[at] : 0u; }
    unsigned U16(std::size_t at) const { return U8(at) | (U8(at + 1) << 8); }
    unsigned U16BE(std::size_t at) const { return (U8(at) << 8) | U8(at + 1); }
    std::uint32_t U32(std::size_t at) const { return U16(at) | (static_cast<std::uint32_t>(U16(at + 2)) << 16); }
    std::uint32_t U32BE(std::size_t at) const { return (static_cast<std::uint32_t>(U16BE(at)) << 16) | U16BE(at + 2); }
    std::int32_t S32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
    bool Is(std::size_t at, const char* text) const {
        const std::size_t n = std::strlen(text);
        return at + n <= s.size() && std::memcmp(s.data() + at, text, n) == 0;
    }
};

}  // namespace ztview
