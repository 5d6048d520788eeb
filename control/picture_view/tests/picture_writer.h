// Small pictures for the tests, written byte by byte: an 8 x 6 picture whose
// top row is green, the rest red on the left half and blue on the right, in
// each format the picture view reads by itself or hands to the system.
#pragma once

#include <functional>

#include "control/own_views/testing/byte_writer.h"

namespace ztview::testing {

constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF, kBlack = 0;
constexpr int kPicW = 8, kPicH = 6;

inline std::uint32_t TestColour(int x, int y) { return y == 0 ? kGreen : x < kPicW / 2 ? kRed : kBlue; }
// The same picture in black and white: the top row and the left half black.
inline bool TestWhite(int x, int y) { return y != 0 && x >= kPicW / 2; }

inline Bytes Bmp24(int w = kPicW, int h = kPicH, const std::function<std::uint32_t(int, int)>& colour = TestColour) {
    const int stride = (w * 3 + 3) / 4 * 4;
    Bytes b;
    Text(b, "BM");
    U32(b, static_cast<std::uint32_t>(54 + stride * h));
    U32(b, 0);
    U32(b, 54);
    U32(b, 40); U32(b, static_cast<std::uint32_t>(w)); U32(b, static_cast<std::uint32_t>(h));
    U16(b, 1); U16(b, 24); U32(b, 0); U32(b, static_cast<std::uint32_t>(stride * h));
    U32(b, 2835); U32(b, 2835); U32(b, 0); U32(b, 0);
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c = colour(x, y);
            U8(b, c & 0xFF); U8(b, (c >> 8) & 0xFF); U8(b, c >> 16);
        }
        for (int p = w * 3; p < stride; ++p) U8(b, 0);
    }
    return b;
}

// The test picture as an 8-bit run-length bitmap: colours 0 green, 1 red, 2 blue.
inline Bytes BmpRle8() {
    Bytes b;
    Text(b, "BM");
    U32(b, 0); U32(b, 0); U32(b, 54 + 12);
    U32(b, 40); U32(b, kPicW); U32(b, kPicH); U16(b, 1); U16(b, 8); U32(b, 1); U32(b, 0);
    U32(b, 0); U32(b, 0); U32(b, 3); U32(b, 0);
    U32(b, 0x0000FF00); U32(b, 0x00FF0000); U32(b, 0x000000FF);
    for (int y = kPicH - 1; y >= 0; --y) {
        if (y == 0) {
            U8(b, 8); U8(b, 0);
        } else {
            U8(b, 4); U8(b, 1); U8(b, 4); U8(b, 2);
        }
        U8(b, 0); U8(b, y == 0 ? 1 : 0);  // end of line, end of bitmap
    }
    SetU32(b, 2, static_cast<std::uint32_t>(b.size()));
    return b;
}

inline void PcxHeader(Bytes& b, int w, int h, unsigned bits, unsigned planes, unsigned perLine) {
    U8(b, 0x0A); U8(b, 5); U8(b, 1); U8(b, bits);
    U16(b, 0); U16(b, 0); U16(b, static_cast<unsigned>(w - 1)); U16(b, static_cast<unsigned>(h - 1));
    U16(b, 72); U16(b, 72);
    for (int i = 0; i < 48; ++i) U8(b, 0);
    U8(b, 0); U8(b, planes); U16(b, perLine); U16(b, 1);
    b.resize(128, 0);
}

inline void PcxRun(Bytes& b, unsigned value, unsigned count) {
    while (count > 0) {
        const unsigned n = std::min(count, 63u);
        if (n > 1 || value >= 0xC0) {
            U8(b, 0xC0 | n);
        }
        U8(b, value);
        count -= n;
    }
}

// 8 bits, one plane, the 256-colour palette at the end (0 green, 1 red, 2 blue).
inline Bytes Pcx8() {
    Bytes b;
    PcxHeader(b, kPicW, kPicH, 8, 1, kPicW);
    for (int y = 0; y < kPicH; ++y) {
        if (y == 0) PcxRun(b, 0, kPicW);
        else { PcxRun(b, 1, kPicW / 2); PcxRun(b, 2, kPicW / 2); }
    }
    U8(b, 0x0C);
    const std::uint32_t palette[3] = {kGreen, kRed, kBlue};
    for (int i = 0; i < 256; ++i) {
        const std::uint32_t c = i < 3 ? palette[i] : 0;
        U8(b, c >> 16); U8(b, (c >> 8) & 0xFF); U8(b, c & 0xFF);
    }
    return b;
}

// 24 bits as three planes of 8.
inline Bytes Pcx24() {
    Bytes b;
    PcxHeader(b, kPicW, kPicH, 8, 3, kPicW);
    for (int y = 0; y < kPicH; ++y)
        for (int shift : {16, 8, 0})
            for (int x = 0; x < kPicW; ++x) PcxRun(b, (TestColour(x, y) >> shift) & 0xFF, 1);
    return b;
}

// One bit, one plane (black and white).
inline Bytes Pcx1() {
    Bytes b;
    PcxHeader(b, kPicW, kPicH, 1, 1, 2);
    for (int y = 0; y < kPicH; ++y) {
        unsigned bits = 0;
        for (int x = 0; x < kPicW; ++x) bits |= (TestWhite(x, y) ? 1u : 0u) << (7 - x);
        PcxRun(b, bits, 1);
        PcxRun(b, 0, 1);
    }
    return b;
}

inline void MspHeader(Bytes& b, bool second, int w, int h) {
    U16(b, second ? 0x694C : 0x6144); U16(b, second ? 0x536E : 0x4D6E);
    U16(b, static_cast<unsigned>(w)); U16(b, static_cast<unsigned>(h));
    for (int i = 0; i < 12; ++i) U16(b, 0);
}

inline unsigned TestMonoRow(int y) {
    unsigned bits = 0;
    for (int x = 0; x < kPicW; ++x) bits |= (TestWhite(x, y) ? 1u : 0u) << (7 - x);
    return bits;
}

inline Bytes Msp1() {
    Bytes b;
    MspHeader(b, false, kPicW, kPicH);
    for (int y = 0; y < kPicH; ++y) U8(b, TestMonoRow(y));
    return b;
}

// Version 2: each row packed (a run of one byte, or a literal byte).
inline Bytes Msp2() {
    Bytes b;
    MspHeader(b, true, kPicW, kPicH);
    for (int y = 0; y < kPicH; ++y) U16(b, y % 2 ? 3 : 2);
    for (int y = 0; y < kPicH; ++y) {
        if (y % 2) { U8(b, 0); U8(b, 1); U8(b, TestMonoRow(y)); }
        else { U8(b, 1); U8(b, TestMonoRow(y)); }
    }
    return b;
}

// Uncompressed 24-bit Targa, bottom row first.
inline Bytes Tga24() {
    Bytes b;
    U8(b, 0); U8(b, 0); U8(b, 2);
    for (int i = 0; i < 5; ++i) U8(b, 0);
    U16(b, 0); U16(b, 0); U16(b, kPicW); U16(b, kPicH); U8(b, 24); U8(b, 0);
    for (int y = kPicH - 1; y >= 0; --y)
        for (int x = 0; x < kPicW; ++x) {
            const std::uint32_t c = TestColour(x, y);
            U8(b, c & 0xFF); U8(b, (c >> 8) & 0xFF); U8(b, c >> 16);
        }
    return b;
}

// GIF with a 4-colour table (green, red, blue, black), its LZW data kept to
// 3-bit codes by a clear code every two pixels.
inline Bytes Gif() {
    Bytes b;
    Text(b, "GIF89a");
    U16(b, kPicW); U16(b, kPicH); U8(b, 0x81); U8(b, 0); U8(b, 0);
    for (std::uint32_t c : {kGreen, kRed, kBlue, kBlack}) { U8(b, c >> 16); U8(b, (c >> 8) & 0xFF); U8(b, c & 0xFF); }
    U8(b, 0x2C); U16(b, 0); U16(b, 0); U16(b, kPicW); U16(b, kPicH); U8(b, 0);
    U8(b, 2);  // minimum code size: clear 4, end 5, codes 3 bits wide
    std::vector<unsigned> codes;
    int n = 0;
    for (int y = 0; y < kPicH; ++y)
        for (int x = 0; x < kPicW; ++x) {
            if (n++ % 2 == 0) codes.push_back(4);
            codes.push_back(y == 0 ? 0u : x < kPicW / 2 ? 1u : 2u);
        }
    codes.push_back(5);
    Bytes data;
    unsigned acc = 0, bits = 0;
    for (unsigned c : codes) {
        acc |= c << bits;
        bits += 3;
        while (bits >= 8) { U8(data, acc & 0xFF); acc >>= 8; bits -= 8; }
    }
    if (bits) U8(data, acc & 0xFF);
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::size_t len = std::min<std::size_t>(255, data.size() - at);
        U8(b, static_cast<unsigned>(len));
        b.insert(b.end(), data.begin() + static_cast<std::ptrdiff_t>(at), data.begin() + static_cast<std::ptrdiff_t>(at + len));
    }
    U8(b, 0);
    U8(b, 0x3B);
    return b;
}

}  // namespace ztview::testing
