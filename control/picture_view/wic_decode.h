// Decoding a picture through the Windows Imaging Component (BMP, RLE, GIF,
// JPEG, TIFF, TGA): from the file's bytes in memory, converted to 32-bit
// colour and, when the picture is larger than the cap, scaled down by WIC
// while it decodes, so nothing larger than the cap is ever made here.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "control/picture_view/picture_decoders.h"

namespace ztview {

// The picture's own size and the pixels at the size within `cap` (alpha laid
// over white). nullopt when no decoder of the system takes the bytes.
struct WicPicture {
    std::uint32_t width = 0, height = 0;  // the picture's own size
    unsigned bitsPerPixel = 0;
    DecodedPicture decoded;
};
std::optional<WicPicture> DecodeWithWic(std::span<const std::uint8_t> file, const DecodeCap& cap,
                                        std::uint64_t largestSource);

}  // namespace ztview
