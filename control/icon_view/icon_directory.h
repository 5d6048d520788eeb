// Reading the directory of an icon (ICO) or cursor (CUR) file: each image's
// size, colour depth, hot spot and place in the file, with every count,
// offset and size checked against the file. The size comes from the image's
// own header (a directory entry may say otherwise); an image whose bytes do
// not lie inside the file, or do not hold the rows its header gives, is left
// out and counted.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ztview {

struct IconImage {
    std::uint32_t width = 0, height = 0;
    unsigned bitsPerPixel = 0;
    bool png = false;
    unsigned hotX = 0, hotY = 0;  // cursors
    std::uint32_t offset = 0, size = 0;
};

struct IconDirectory {
    bool cursor = false;
    std::vector<IconImage> images;  // those that can be shown, in the file's order
    unsigned damaged = 0;           // entries left out
};

// The most entries read; a directory that lists more is read that far.
inline constexpr unsigned kMostIconEntries = 256;

// nullopt when the bytes are not an icon or cursor directory.
std::optional<IconDirectory> ReadIconDirectory(std::span<const std::uint8_t> file);

}  // namespace ztview
