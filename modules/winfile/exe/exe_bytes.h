// Checked little-endian reads over the bytes of a program file. Every read
// names its file offset and fails (an empty optional) when any of its bytes
// lies outside the file, so no offset, count or size read from the file is
// followed before it has been checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace exe {

class ExeBytes {
public:
    ExeBytes() = default;
    explicit ExeBytes(std::span<const std::uint8_t> data) : data_(data) {}

    std::uint64_t Size() const { return data_.size(); }

    // True when the `count` bytes from `offset` are all inside the file.
    bool Holds(std::uint64_t offset, std::uint64_t count) const {
        return offset <= data_.size() && count <= data_.size() - offset;
    }

    std::optional<std::uint8_t> U8(std::uint64_t offset) const {
        if (!Holds(offset, 1)) return std::nullopt;
        return data_[offset];
    }
    std::optional<std::uint16_t> U16(std::uint64_t offset) const {
        if (!Holds(offset, 2)) return std::nullopt;
        return static_cast<std::uint16_t>(data_[offset] | data_[offset + 1] << 8);
    }
    std::optional<std::uint32_t> U32(std::uint64_t offset) const {
        if (!Holds(offset, 4)) return std::nullopt;
        return static_cast<std::uint32_t>(data_[offset]) | static_cast<std::uint32_t>(data_[offset + 1]) << 8 |
               static_cast<std::uint32_t>(data_[offset + 2]) << 16 |
               static_cast<std::uint32_t>(data_[offset + 3]) << 24;
    }

    // `count` bytes from `offset` as text, or nothing when they do not all fit.
    std::optional<std::string> Text(std::uint64_t offset, std::uint64_t count) const {
        if (!Holds(offset, count)) return std::nullopt;
        return std::string(reinterpret_cast<const char*>(data_.data() + offset), static_cast<std::size_t>(count));
    }

    // The NUL-ended text at `offset`, read no further than `limit` bytes; a
    // text that meets the limit (or the end of the file) before its NUL ends
    // there. Nothing when `offset` itself lies outside the file.
    std::optional<std::string> TextUpToNul(std::uint64_t offset, std::uint64_t limit) const {
        if (offset >= data_.size()) return std::nullopt;
        const std::uint64_t room = data_.size() - offset;
        const std::uint64_t end = offset + (limit < room ? limit : room);
        std::uint64_t stop = offset;
        while (stop < end && data_[stop] != 0) ++stop;
        return std::string(reinterpret_cast<const char*>(data_.data() + offset), static_cast<std::size_t>(stop - offset));
    }

    bool Matches(std::uint64_t offset, std::string_view signature) const {
        if (!Holds(offset, signature.size())) return false;
        for (std::size_t i = 0; i < signature.size(); ++i) {
            if (data_[offset + i] != static_cast<std::uint8_t>(signature[i])) return false;
        }
        return true;
    }

    std::span<const std::uint8_t> Span(std::uint64_t offset, std::uint64_t count) const {
        if (!Holds(offset, count)) return {};
        return data_.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(count));
    }

private:
    std::span<const std::uint8_t> data_;
};

}  // namespace exe
