#include "control/picture_view/picture_decoders.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "control/picture_view/picture_bytes.h"

namespace ztview {

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

std::uint32_t Rgb(unsigned r, unsigned g, unsigned b) { return (r << 16) | (g << 8) | b; }

// Collects the decoded rows of the picture, keeping every step-th row and column.
class RowSink {
public:
    RowSink(std::uint32_t width, std::uint32_t height, const DecodeCap& cap) : width_(width), height_(height) {
        size_ = SizeWithinCap(width, height, cap);
        out_.width = size_.width;
        out_.height = size_.height;
        out_.pixels.assign(static_cast<std::size_t>(size_.width) * size_.height, kWhite);
    }
    // Whether row y is kept (and so worth turning into colours).
    bool Wanted(std::uint32_t y) const { return y % size_.step == 0 && y / size_.step < size_.height; }
    template <typename ColourOf> void Put(std::uint32_t y, ColourOf colourOf) {
        std::uint32_t* row = &out_.pixels[static_cast<std::size_t>(y / size_.step) * size_.width];
        for (std::uint32_t x = 0; x < size_.width; ++x) row[x] = colourOf(x * size_.step);
    }
    DecodedPicture Finish(std::uint32_t rowsRead) {
        out_.rowsRead = rowsRead;
        out_.complete = rowsRead >= height_;
        return std::move(out_);
    }
    std::uint32_t Width() const { return width_; }
    std::uint32_t Height() const { return height_; }

private:
    std::uint32_t width_, height_;
    DecodedSize size_;
    DecodedPicture out_;
};

// PCX run-length data: a byte of the two top bits set gives a count for the byte after it.
class PcxRuns {
public:
    PcxRuns(PictureBytes b, std::size_t from, std::size_t to) : b_(b), at_(from), end_(std::min(to, b.size())) {}
    // Fills `line`; false when the data ends first.
    bool Line(std::vector<std::uint8_t>& line) {
        for (std::size_t i = 0; i < line.size();) {
            if (run_ == 0) {
                if (at_ >= end_) return false;
                const unsigned c = b_.U8(at_++);
                if ((c & 0xC0) == 0xC0) {
                    if (at_ >= end_) return false;
                    run_ = c & 0x3F;
                    value_ = static_cast<std::uint8_t>(b_.U8(at_++));
                } else {
                    run_ = 1;
                    value_ = static_cast<std::uint8_t>(c);
                }
            }
            const std::size_t n = std::min<std::size_t>(run_, line.size() - i);
            std::fill_n(line.begin() + static_cast<std::ptrdiff_t>(i), n, value_);
            i += n;
            run_ -= static_cast<unsigned>(n);
        }
        return true;
    }

private:
    PictureBytes b_;
    std::size_t at_, end_;
    unsigned run_ = 0;
    std::uint8_t value_ = 0;
};

}  // namespace

DecodedSize SizeWithinCap(std::uint32_t width, std::uint32_t height, const DecodeCap& cap) {
    DecodedSize s;
    if (width == 0 || height == 0) return s;
    const std::uint64_t maxPixels = std::max<std::uint64_t>(cap.maxPixels, 1);
    const std::uint32_t maxSide = std::max<std::uint32_t>(cap.maxSide, 1);
    auto over = [&](std::uint64_t k) {
        const std::uint64_t w = (width + k - 1) / k, h = (height + k - 1) / k;
        return w > maxSide || h > maxSide || w * h > maxPixels;
    };
    // The smallest step that fits: near the root of the pixel ratio, then counted up.
    const double ratio = static_cast<double>(width) * height / static_cast<double>(maxPixels);
    std::uint64_t step = std::max<std::uint64_t>({1, static_cast<std::uint64_t>(std::sqrt(ratio)),
                                                  (std::max(width, height) - 1ull) / maxSide});
    while (step > 1 && !over(step - 1)) --step;
    while (over(step)) ++step;
    s.step = static_cast<std::uint32_t>(step);
    s.width = static_cast<std::uint32_t>((width + step - 1) / step);
    s.height = static_cast<std::uint32_t>((height + step - 1) / step);
    return s;
}

std::optional<DecodedPicture> DecodePcx(std::span<const std::uint8_t> file, const DecodeCap& cap) {
    PictureBytes b{file};
    if (b.size() < 128 || b.U8(0) != 0x0A || b.U8(2) != 1) return std::nullopt;
    const unsigned bits = b.U8(3), planes = b.U8(65), perLine = b.U16(66);
    const std::int64_t w = static_cast<std::int64_t>(b.U16(8)) - b.U16(4) + 1;
    const std::int64_t h = static_cast<std::int64_t>(b.U16(10)) - b.U16(6) + 1;
    if (w <= 0 || h <= 0) return std::nullopt;
    const bool planar = bits == 1 && planes >= 1 && planes <= 4;
    const bool packed = (bits == 2 || bits == 4 || bits == 8) && planes == 1;
    const bool colour = bits == 8 && (planes == 3 || planes == 4);
    if (!planar && !packed && !colour) return std::nullopt;
    if (perLine == 0 || static_cast<std::uint64_t>(perLine) * 8 < static_cast<std::uint64_t>(w) * bits) return std::nullopt;

    std::array<std::uint32_t, 256> palette{};
    for (unsigned i = 0; i < 16; ++i) palette[i] = Rgb(b.U8(16 + 3 * i), b.U8(17 + 3 * i), b.U8(18 + 3 * i));
    std::size_t dataEnd = b.size();
    if (bits == 1 && planes == 1) {
        palette[0] = 0;
        palette[1] = kWhite;
    } else if (bits == 8 && planes == 1) {
        if (b.size() >= 128 + 769 && b.U8(b.size() - 769) == 0x0C) {
            dataEnd = b.size() - 769;
            for (unsigned i = 0; i < 256; ++i)
                palette[i] = Rgb(b.U8(dataEnd + 1 + 3 * i), b.U8(dataEnd + 2 + 3 * i), b.U8(dataEnd + 3 + 3 * i));
        } else {
            for (unsigned i = 0; i < 256; ++i) palette[i] = Rgb(i, i, i);
        }
    }

    RowSink sink(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h), cap);
    PcxRuns runs(b, 128, dataEnd);
    std::vector<std::uint8_t> line(static_cast<std::size_t>(perLine) * planes);
    std::uint32_t y = 0;
    for (; y < sink.Height(); ++y) {
        if (!runs.Line(line)) break;
        if (!sink.Wanted(y)) continue;
        const std::uint8_t* l = line.data();
        if (colour) {
            sink.Put(y, [&](std::uint32_t x) { return Rgb(l[x], l[perLine + x], l[2 * perLine + x]); });
        } else if (planar) {
            sink.Put(y, [&](std::uint32_t x) {
                unsigned index = 0;
                for (unsigned p = 0; p < planes; ++p) index |= ((l[p * perLine + x / 8] >> (7 - x % 8)) & 1u) << p;
                return palette[index];
            });
        } else {
            const unsigned perByte = 8 / bits, mask = (1u << bits) - 1;
            sink.Put(y, [&](std::uint32_t x) {
                const unsigned shift = 8 - bits * (x % perByte + 1);
                return palette[(l[x / perByte] >> shift) & mask];
            });
        }
    }
    return sink.Finish(y);
}

std::optional<DecodedPicture> DecodeMsp(std::span<const std::uint8_t> file, const DecodeCap& cap) {
    PictureBytes b{file};
    if (b.size() < 32) return std::nullopt;
    const bool first = b.U16(0) == 0x6144 && b.U16(2) == 0x4D6E;   // "DanM"
    const bool second = b.U16(0) == 0x694C && b.U16(2) == 0x536E;  // "LinS"
    const std::uint32_t w = b.U16(4), h = b.U16(6);
    if ((!first && !second) || w == 0 || h == 0) return std::nullopt;
    const std::size_t perLine = (w + 7) / 8;
    RowSink sink(w, h, cap);
    std::vector<std::uint8_t> line(perLine);
    auto put = [&](std::uint32_t y) {
        sink.Put(y, [&](std::uint32_t x) { return ((line[x / 8] >> (7 - x % 8)) & 1u) ? kWhite : 0u; });
    };
    std::uint32_t y = 0;
    if (first) {
        for (; y < h; ++y) {
            const std::size_t at = 32 + static_cast<std::size_t>(y) * perLine;
            if (at + perLine > b.size()) break;
            if (!sink.Wanted(y)) continue;
            std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(at), perLine, line.begin());
            put(y);
        }
        return sink.Finish(y);
    }
    // Version 2: a map of each row's packed length, then the packed rows.
    const std::size_t mapEnd = 32 + 2ull * h;
    std::size_t at = mapEnd;
    for (; y < h; ++y) {
        if (32 + 2ull * y + 2 > b.size() || at > b.size()) break;
        const std::size_t packed = b.U16(32 + 2 * y);
        const std::size_t end = at + packed;
        if (end > b.size()) break;
        if (sink.Wanted(y)) {
            std::fill(line.begin(), line.end(), std::uint8_t{0xFF});  // a row of no data is white
            std::size_t i = 0, p = at;
            while (p < end && i < perLine) {
                const unsigned type = b.U8(p++);
                if (type == 0) {
                    const std::size_t count = b.U8(p), value = b.U8(p + 1);
                    p += 2;
                    for (std::size_t n = 0; n < count && i < perLine; ++n) line[i++] = static_cast<std::uint8_t>(value);
                } else {
                    for (std::size_t n = 0; n < type && i < perLine && p < end; ++n) line[i++] = file[p++];
                }
            }
            put(y);
        }
        at = end;
    }
    return sink.Finish(y);
}

}  // namespace ztview
