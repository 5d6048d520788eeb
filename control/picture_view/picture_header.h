// What a picture file's header says before anything is decoded: its format,
// its width and height in pixels and its colour depth in bits per pixel. The
// sizes decide how large the picture is decoded (never above a cap), so every
// field is read within the bytes given and checked for sense.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace ztview {

enum class PictureFormat { Bmp, Dib, Gif, Jpeg, Tiff, Pcx, Msp, Tga };

struct PictureHeader {
    PictureFormat format = PictureFormat::Bmp;
    std::uint32_t width = 0, height = 0;
    unsigned bitsPerPixel = 0;  // 0 when the header does not say
    // The most pixels any one image of the file claims (a GIF's frames may
    // claim more than its screen); what a decoder would make room for.
    std::uint64_t largestImage = 0;
};

// A bitmap whose rows the file does not all hold: how many it holds. For
// BMP and DIB files without compression; nullopt for any other, or when the
// file holds every row.
std::optional<std::uint32_t> BitmapRowsPresent(std::span<const std::uint8_t> file, const PictureHeader& header);

// The format's name as the information line shows it ("BMP", "JPEG", ...).
const char* PictureFormatName(PictureFormat format);

// Reads the header from the first bytes of a file (a few hundred KB are
// enough for any JPEG's leading segments). The extension decides only for
// TGA, which carries no signature. nullopt: not a picture this knows, or a
// header that gives no usable size.
std::optional<PictureHeader> ReadPictureHeader(std::span<const std::uint8_t> head, std::string_view extension);

}  // namespace ztview
