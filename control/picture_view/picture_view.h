// The control's view of pictures (kind 3, class "ZTVGRAPH32"): BMP, DIB, RLE,
// GIF (its first frame), JPEG, TIFF (its first page) and TGA through the
// Windows Imaging Component, PCX and MSP through our own decoders. Shown at
// its size, or fitted to the pane when larger (the zoom message chooses), with
// the format, the size and the colour depth on the information line. A
// picture larger than the decoding cap is decoded smaller; one larger than
// any system decoder should be given is told, not decoded.
#pragma once

#include <cstdint>
#include <vector>

#include "control/own_views/own_view.h"

namespace ztview {

class PictureView : public OwnView {
public:
    PictureView() = default;

    // The decoded pixels' size (smaller than the picture's when it was over the cap).
    SIZE DecodedSize() const { return {static_cast<LONG>(width_), static_cast<LONG>(height_)}; }

private:
    OpenOutcome Read(const std::string& path, int kind) override;
    void DrawContent(HDC dc, POINT at, double scale) override;

    std::uint32_t width_ = 0, height_ = 0;
    std::vector<std::uint32_t> pixels_;  // 0x00RRGGBB, top row first: a 32-bit top-down DIB's rows
};

}  // namespace ztview
