// Checked little-endian reads over the bytes of one record.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace zt {

class ByteView {
public:
    ByteView() = default;
    ByteView(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::size_t size() const { return size_; }
    const std::uint8_t* data() const { return data_; }
    bool Has(std::size_t offset, std::size_t count) const {
        return offset <= size_ && count <= size_ - offset;
    }

    std::optional<std::uint8_t> U8(std::size_t at) const {
        if (!Has(at, 1)) return std::nullopt;
        return data_[at];
    }
    std::optional<std::uint16_t> U16(std::size_t at) const {
        if (!Has(at, 2)) return std::nullopt;
        return static_cast<std::uint16_t>(data_[at] | (data_[at + 1] << 8));
    }
    std::optional<std::int16_t> I16(std::size_t at) const {
        auto v = U16(at);
        if (!v) return std::nullopt;
        return static_cast<std::int16_t>(*v);
    }
    std::optional<std::uint32_t> U32(std::size_t at) const {
        if (!Has(at, 4)) return std::nullopt;
        return static_cast<std::uint32_t>(data_[at]) | (static_cast<std::uint32_t>(data_[at + 1]) << 8) |
               (static_cast<std::uint32_t>(data_[at + 2]) << 16) |
               (static_cast<std::uint32_t>(data_[at + 3]) << 24);
    }
    std::optional<std::uint64_t> U64(std::size_t at) const {
        auto lo = U32(at), hi = U32(at + 4);
        if (!lo || !hi) return std::nullopt;
        return static_cast<std::uint64_t>(*lo) | (static_cast<std::uint64_t>(*hi) << 32);
    }
    // IEEE double, little-endian.
    std::optional<double> F64(std::size_t at) const {
        auto bits = U64(at);
        if (!bits) return std::nullopt;
        double v;
        std::memcpy(&v, &*bits, sizeof v);
        return v;
    }
    // x87 extended real: mantissa (with its explicit integer bit) at at, sign and
    // exponent at at + 8.
    std::optional<double> F80(std::size_t at) const {
        auto mantissa = U64(at);
        auto top = U16(at + 8);
        if (!mantissa || !top) return std::nullopt;
        const bool negative = (*top & 0x8000) != 0;
        const int exponent = *top & 0x7FFF;
        double v;
        if (exponent == 0x7FFF) {
            v = (*mantissa << 1) == 0 ? HUGE_VAL : std::nan("");
        } else {
            // value = mantissa * 2^(exponent - 16383 - 63); zero and denormals fall out too.
            v = std::ldexp(static_cast<double>(*mantissa), exponent - 16383 - 63);
        }
        return negative ? -v : v;
    }
    // The text from at to its NUL or the end of the view.
    std::string_view Text(std::size_t at) const {
        if (at >= size_) return {};
        const auto* start = reinterpret_cast<const char*>(data_ + at);
        const void* nul = std::memchr(start, 0, size_ - at);
        return {start, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - start) : size_ - at};
    }
    // count bytes from at, fewer when the view ends first.
    std::string_view Bytes(std::size_t at, std::size_t count) const {
        if (at >= size_) return {};
        if (count > size_ - at) count = size_ - at;
        return {reinterpret_cast<const char*>(data_ + at), count};
    }

private:
    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

// True for an x87 extended real whose exponent is all ones (a NaN or infinity):
// a formula whose value is a text.
inline bool IsF80Special(const ByteView& v, std::size_t at) {
    auto top = v.U16(at + 8);
    return top && (*top & 0x7FFF) == 0x7FFF;
}

}  // namespace zt
