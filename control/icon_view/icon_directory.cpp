/*
 * Walks the directory of an icon or cursor file and lists the images that can be shown.
 * ReadIconDirectory checks that each entry's bytes lie inside the file, then passes just those
 * bytes to ReadImageHeader, which takes width, height and depth from the image itself. The results
 * hold offsets into the caller's bytes, not copies, so the caller needs those bytes to use them.
 */
#include "control/icon_view/icon_directory.h"

#include <algorithm>

#include "control/picture_view/picture_bytes.h"

namespace ztview {

namespace {

constexpr std::uint32_t kLargestIconSide = 1024;

// Fills the image's size and depth from its own header; false when the image is damaged.
bool ReadImageHeader(PictureBytes image, IconImage& out) {
    static constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (image.size() >= 24 && std::equal(kPng, kPng + 8, image.s.begin())) {
        out.png = true;
        out.width = image.U32BE(16);
        out.height = image.U32BE(20);
        // Samples per pixel times bits per sample: 8 bits with colour type 6 (RGBA) gives 32, with
        // type 2 (RGB) 24.
        out.bitsPerPixel = image.U8(24) * (image.U8(25) == 6 ? 4 : image.U8(25) == 2 ? 3 : 1);
        return out.width && out.height && out.width <= kLargestIconSide && out.height <= kLargestIconSide;
    }
    if (image.U32(0) != 40 || image.size() < 40) return false;
    const std::int32_t w = image.S32(4), h2 = image.S32(8);
    const unsigned bits = image.U16(14), compression = image.U32(16), used = image.U32(32);
    if (w <= 0 || h2 <= 0 || static_cast<std::uint32_t>(w) > kLargestIconSide ||
        static_cast<std::uint32_t>(h2) > 2 * kLargestIconSide || compression != 0)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
    // The header's height counts the colour rows and the mask rows.
    const std::uint64_t width = static_cast<std::uint32_t>(w), height = static_cast<std::uint32_t>(h2) / 2;
    // A header height of 1 passes the test above but halves to zero rows.
    if (height == 0) return false;
    // Up to 8 bits, a colour table precedes the rows; a used count of zero or out of range means
    // the full table, 256 entries at 8 bits.
    const std::uint64_t colours = bits <= 8 ? (used && used < (1u << bits) ? used : (1u << bits)) : 0;
    // Rows are padded to 4 bytes: 16 pixels at 24 bits take 48 bytes, their mask row 4, so 16 rows
    // need 40 + 52 * 16 = 872 bytes.
    const std::uint64_t colourRow = (width * bits + 31) / 32 * 4, maskRow = (width + 31) / 32 * 4;
    if (40 + colours * 4 + (colourRow + maskRow) * height > image.size()) return false;
    out.width = static_cast<std::uint32_t>(width);
    out.height = static_cast<std::uint32_t>(height);
    out.bitsPerPixel = bits;
    return true;
}

}  // namespace

std::optional<IconDirectory> ReadIconDirectory(std::span<const std::uint8_t> file) {
    PictureBytes b{file};
    const unsigned type = b.U16(2), count = b.U16(4);
    if (b.size() < 6 || b.U16(0) != 0 || (type != 1 && type != 2) || count == 0) return std::nullopt;
    IconDirectory dir;
    dir.cursor = type == 2;
    const unsigned read = std::min(count, kMostIconEntries);
    for (unsigned i = 0; i < read; ++i) {
        const std::size_t e = 6 + 16ull * i;
        if (e + 16 > b.size()) {
            // No later entry can fit either, so the rest are counted at once: stopping at entry 10
            // of 256 adds 246.
            dir.damaged += read - i;
            break;
        }
        IconImage image;
        image.size = b.U32(e + 8);
        image.offset = b.U32(e + 12);
        if (dir.cursor) {
            image.hotX = b.U16(e + 4);
            image.hotY = b.U16(e + 6);
        }
        // The sum is made in 64 bits; in 32, offset 22 plus size 0xFFFFFFF0 would wrap to 6 and
        // pass.
        const bool inside = image.offset >= 6 && image.size > 0 &&
                            static_cast<std::uint64_t>(image.offset) + image.size <= b.size();
        if (!inside || !ReadImageHeader({file.subspan(image.offset, image.size)}, image)) {
            ++dir.damaged;
            continue;
        }
        dir.images.push_back(image);
    }
    return dir;
}

}  // namespace ztview
