#include "control/metafile_view/metafile_view.h"

#include <algorithm>
#include <cmath>

#include "control/metafile_view/metafile_records.h"

namespace ztview {

namespace {

constexpr std::uint64_t kLargestMetafile = 64ull << 20;
constexpr int kPlainSide = 400;          // pixels of a plain WMF that gives no extent
constexpr double kSmallestPlainSide = 64;

int PixelsOf01mm(int hundredths, int dpi) { return std::clamp(MulDiv(hundredths, dpi, 2540), 1, 16384); }

const char* FormatName(MetafileFormat f) {
    switch (f) {
        case MetafileFormat::Windows: return "Windows metafile";
        case MetafileFormat::Placeable: return "Placeable Windows metafile";
        case MetafileFormat::Enhanced: return "Enhanced metafile";
    }
    return "";
}

}  // namespace

MetafileView::~MetafileView() {
    if (picture_) DeleteEnhMetaFile(picture_);
}

OpenOutcome MetafileView::Read(const std::string& path, int) {
    if (picture_) DeleteEnhMetaFile(picture_);
    picture_ = nullptr;
    auto bytes = ReadFileBytes(path, kLargestMetafile);
    if (!bytes) return {false, 0};
    auto meta = ReadMetafile(*bytes);
    if (!meta) return {false, 0};

    rt::ScopedReleaseDC screen(nullptr);
    const int dpiX = GetDeviceCaps(screen.Get(), LOGPIXELSX), dpiY = GetDeviceCaps(screen.Get(), LOGPIXELSY);
    int width = 0, height = 0;
    if (meta->format == MetafileFormat::Enhanced) {
        picture_ = SetEnhMetaFileBits(static_cast<UINT>(meta->bits.size()), meta->bits.data());
    } else {
        METAFILEPICT mfp{};
        mfp.mm = MM_ANISOTROPIC;
        if (meta->width01mm > 0 && meta->height01mm > 0) {
            mfp.xExt = meta->width01mm;
            mfp.yExt = meta->height01mm;
        } else {
            // No size of its own: its window extent taken as twips, or as pixels when
            // that makes it tiny, at least kSmallestPlainSide on its longer side.
            double w = meta->windowWidth, h = meta->windowHeight;
            if (w <= 0 || h <= 0) w = h = kPlainSide;
            else if (std::max(w, h) * 96 / 1440 >= kSmallestPlainSide) w = w * 96 / 1440, h = h * 96 / 1440;
            const double grow = std::max(1.0, kSmallestPlainSide / std::max(w, h));
            const double shrink = std::max({1.0, w * grow / 16384, h * grow / 16384});
            mfp.xExt = std::max(1L, std::lround(w * grow / shrink * 2540 / dpiX));
            mfp.yExt = std::max(1L, std::lround(h * grow / shrink * 2540 / dpiY));
        }
        width = PixelsOf01mm(mfp.xExt, dpiX);
        height = PixelsOf01mm(mfp.yExt, dpiY);
        picture_ = SetWinMetaFileBits(static_cast<UINT>(meta->bits.size()), meta->bits.data(), screen.Get(), &mfp);
    }
    if (!picture_) return {false, 0};
    if (meta->format == MetafileFormat::Enhanced) {
        ENHMETAHEADER header{};
        GetEnhMetaFileHeader(picture_, sizeof header, &header);
        const int w01 = meta->width01mm ? meta->width01mm : header.rclFrame.right - header.rclFrame.left;
        const int h01 = meta->height01mm ? meta->height01mm : header.rclFrame.bottom - header.rclFrame.top;
        width = w01 > 0 ? PixelsOf01mm(w01, dpiX) : kPlainSide;
        height = h01 > 0 ? PixelsOf01mm(h01, dpiY) : kPlainSide;
    }
    SetContentSize(width, height);
    std::string line = std::string(FormatName(meta->format)) + ", " + std::to_string(width) + " x " +
                       std::to_string(height) + " pixels, " + std::to_string(meta->records) + " records";
    if (meta->dropped) line += ", " + std::to_string(meta->dropped) + " damaged left out";
    if (meta->cut) line += ", cut short";
    SetInformation(std::move(line));
    return {true, 0};
}

void MetafileView::DrawContent(HDC dc, POINT at, double scale) {
    if (!picture_) return;
    const SIZE size = ContentSize();
    RECT place{at.x, at.y, at.x + static_cast<LONG>(std::lround(size.cx * scale)),
               at.y + static_cast<LONG>(std::lround(size.cy * scale))};
    // A metafile draws on white, as on paper.
    FillRect(dc, &place, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const int saved = SaveDC(dc);
    PlayEnhMetaFile(dc, picture_, &place);
    RestoreDC(dc, saved);
}

}  // namespace ztview
