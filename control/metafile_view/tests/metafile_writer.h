// Small metafiles for the tests: a red rectangle on white as a plain WMF, a
// placeable WMF and an EMF, written byte by byte.
#pragma once

#include "control/own_views/testing/byte_writer.h"

namespace ztview::testing {

inline void WmfRecord(Bytes& b, unsigned function, std::initializer_list<unsigned> params) {
    U32(b, static_cast<std::uint32_t>(3 + params.size()));
    U16(b, function);
    for (unsigned p : params) U16(b, p);
}

// A 100 x 100 window with a red rectangle from (10,10) to (90,90); `placeable`
// puts the 22-byte header in front (100 units at 96 to the inch).
inline Bytes RedRectangleWmf(bool placeable) {
    Bytes b;
    if (placeable) {
        U32(b, 0x9AC6CDD7);
        U16(b, 0);
        U16(b, 0); U16(b, 0); U16(b, 100); U16(b, 100);  // bounding box
        U16(b, 96);                                      // units to the inch
        U32(b, 0);
        unsigned sum = 0;
        for (std::size_t i = 0; i < 20; i += 2) sum ^= b[i] | (b[i + 1] << 8);
        U16(b, sum);
    }
    const std::size_t head = b.size();
    U16(b, 1); U16(b, 9); U16(b, 0x0300); U32(b, 0); U16(b, 1); U32(b, 0); U16(b, 0);
    WmfRecord(b, 0x0103, {8});                   // MM_ANISOTROPIC
    WmfRecord(b, 0x020B, {0, 0});                // window origin
    WmfRecord(b, 0x020C, {100, 100});            // window extent
    WmfRecord(b, 0x02FC, {0, 0x00FF, 0x0000, 0});  // solid brush, red (COLORREF 0x000000FF)
    WmfRecord(b, 0x012D, {0});                   // select it
    WmfRecord(b, 0x041B, {90, 90, 10, 10});      // rectangle: bottom, right, top, left
    WmfRecord(b, 0x0000, {});
    SetU32(b, head + 6, static_cast<std::uint32_t>((b.size() - head) / 2));
    SetU32(b, head + 12, 7);
    return b;
}

inline Bytes RedRectangleEmf() {
    Bytes b;
    U32(b, 1); U32(b, 88);
    U32(b, 0); U32(b, 0); U32(b, 99); U32(b, 99);        // bounds
    U32(b, 0); U32(b, 0); U32(b, 2645); U32(b, 2645);    // frame, hundredths of a millimetre
    U32(b, 0x464D4520); U32(b, 0x10000);
    U32(b, 0); U32(b, 0);                                // bytes, records: set below
    U16(b, 2); U16(b, 0);
    U32(b, 0); U32(b, 0); U32(b, 0);
    U32(b, 1024); U32(b, 768); U32(b, 320); U32(b, 240);
    // 96 dots to the inch on the reference device: 100 units are the 2645 of the frame
    b.resize(88);
    SetU32(b, 72, 960); SetU32(b, 76, 960); SetU32(b, 80, 254); SetU32(b, 84, 254);
    U32(b, 39); U32(b, 24); U32(b, 1); U32(b, 0); U32(b, 0x000000FF); U32(b, 0);  // create brush 1
    U32(b, 37); U32(b, 12); U32(b, 1);                                           // select it
    U32(b, 43); U32(b, 24); U32(b, 10); U32(b, 10); U32(b, 90); U32(b, 90);      // rectangle
    U32(b, 14); U32(b, 20); U32(b, 0); U32(b, 16); U32(b, 20);                   // end
    SetU32(b, 48, static_cast<std::uint32_t>(b.size()));
    SetU32(b, 52, 5);
    return b;
}

}  // namespace ztview::testing
