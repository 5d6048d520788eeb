// Our own decoders for the picture formats that Windows has none for: PC
// Paintbrush (PCX: 1, 2, 4 and 8 bits, planes, 24-bit) and Microsoft Paint
// (MSP, versions 1 and 2). Rows are decoded one at a time and a picture
// larger than the cap is decoded at a smaller size (every k-th row and
// column), so memory follows the cap and never the size a header claims.
// A file that ends early keeps the rows it holds (the rest stays white).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ztview {

struct DecodeCap {
    std::uint64_t maxPixels = 12ull << 20;
    std::uint32_t maxSide = 16384;
};

// The size a picture of `width` x `height` is decoded at within `cap`: the
// picture's own size divided by the smallest whole step that fits.
struct DecodedSize {
    std::uint32_t width = 0, height = 0, step = 1;
};
DecodedSize SizeWithinCap(std::uint32_t width, std::uint32_t height, const DecodeCap& cap);

struct DecodedPicture {
    std::uint32_t width = 0, height = 0;   // as decoded (the picture's size over the step)
    std::vector<std::uint32_t> pixels;     // 0x00RRGGBB, top row first
    std::uint32_t rowsRead = 0;            // rows of the picture the data held
    bool complete = false;                 // every row was there
    std::uint32_t At(std::uint32_t x, std::uint32_t y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// nullopt when the header is not one these decoders can read.
std::optional<DecodedPicture> DecodePcx(std::span<const std::uint8_t> file, const DecodeCap& cap = {});
std::optional<DecodedPicture> DecodeMsp(std::span<const std::uint8_t> file, const DecodeCap& cap = {});

}  // namespace ztview
