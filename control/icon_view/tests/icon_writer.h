// Small icon and cursor files for the tests: images of one colour, 24-bit or
// black-and-white, opaque (their masks all clear), in a directory.
#pragma once

#include "control/own_views/testing/byte_writer.h"

namespace ztview::testing {

struct IconShape {
    int size;               // width and height
    int bits;               // 24 or 1
    std::uint32_t colour;   // 0xRRGGBB (24 bits); 1 bit: white when nonzero
};

inline Bytes IconImageBytes(const IconShape& s) {
    Bytes b;
    U32(b, 40); U32(b, static_cast<std::uint32_t>(s.size)); U32(b, static_cast<std::uint32_t>(2 * s.size));
    U16(b, 1); U16(b, static_cast<unsigned>(s.bits)); U32(b, 0); U32(b, 0);
    U32(b, 0); U32(b, 0); U32(b, 0); U32(b, 0);
    if (s.bits == 1) { U32(b, 0x000000); U32(b, 0xFFFFFF); }
    const int colourRow = (s.size * s.bits + 31) / 32 * 4, maskRow = (s.size + 31) / 32 * 4;
    for (int y = 0; y < s.size; ++y) {
        Bytes row;
        if (s.bits == 24) {
            for (int x = 0; x < s.size; ++x) { U8(row, s.colour & 0xFF); U8(row, (s.colour >> 8) & 0xFF); U8(row, s.colour >> 16); }
        } else {
            for (int x = 0; x < s.size / 8; ++x) U8(row, s.colour ? 0xFF : 0x00);
        }
        row.resize(static_cast<std::size_t>(colourRow), 0);
        b.insert(b.end(), row.begin(), row.end());
    }
    b.resize(b.size() + static_cast<std::size_t>(maskRow) * s.size, 0);
    return b;
}

// An icon (or a cursor, each image's hot spot at 5, 3) of the given images.
inline Bytes IconFile(std::initializer_list<IconShape> images, bool cursor = false) {
    Bytes b;
    U16(b, 0); U16(b, cursor ? 2 : 1); U16(b, static_cast<unsigned>(images.size()));
    std::vector<Bytes> data;
    for (const auto& s : images) data.push_back(IconImageBytes(s));
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    std::size_t i = 0;
    for (const auto& s : images) {
        U8(b, static_cast<unsigned>(s.size)); U8(b, static_cast<unsigned>(s.size)); U8(b, 0); U8(b, 0);
        U16(b, cursor ? 5 : 1); U16(b, cursor ? 3 : static_cast<unsigned>(s.bits));
        U32(b, static_cast<std::uint32_t>(data[i].size())); U32(b, offset);
        offset += static_cast<std::uint32_t>(data[i].size());
        ++i;
    }
    for (const auto& d : data) b.insert(b.end(), d.begin(), d.end());
    return b;
}

}  // namespace ztview::testing
