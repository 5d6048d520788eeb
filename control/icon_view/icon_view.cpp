/*
 * Makes a system icon from each listed image and draws them in one row with their sizes beneath.
 * Read fills shown_, measures the label height, and sets the content size and the information
 * line; DrawContent later walks shown_ with the same margin and gap. The two walks must advance
 * alike, or images would fall outside the size that Read announced.
 */
#include "control/icon_view/icon_view.h"

#include <algorithm>
#include <cmath>

#include "control/icon_view/icon_directory.h"

namespace ztview {

namespace {

constexpr std::uint64_t kLargestIconFile = 16ull << 20;

std::string Size(const IconImage& i) { return std::to_string(i.width) + " x " + std::to_string(i.height); }

}  // namespace

IconView::~IconView() { Clear(); }

// The view owns the icon handles, and Shown has no destructor to free them, so they are destroyed
// before the vector drops them.
void IconView::Clear() {
    for (Shown& s : shown_)
        if (s.icon) DestroyIcon(s.icon);
    shown_.clear();
}

OpenOutcome IconView::Read(const std::string& path, int) {
    // Clearing first means that a failed open leaves none of the previous file's images.
    Clear();
    auto bytes = ReadFileBytes(path, kLargestIconFile);
    if (!bytes) return {false, 0};
    auto dir = ReadIconDirectory(*bytes);
    if (!dir) return {false, 0};
    unsigned failed = 0;
    std::string sizes;
    for (const IconImage& image : dir->images) {
        // A cursor's image is made from its hot spot followed by its bytes.
        std::vector<BYTE> data;
        // Two 16-bit values, low byte first: hot spot 5, 3 becomes 05 00 03 00.
        if (dir->cursor) {
            data = {static_cast<BYTE>(image.hotX), static_cast<BYTE>(image.hotX >> 8), static_cast<BYTE>(image.hotY),
                    static_cast<BYTE>(image.hotY >> 8)};
        }
        data.insert(data.end(), bytes->begin() + image.offset, bytes->begin() + image.offset + image.size);
        // The image's own width and height are asked for, so the system does not stretch it to
        // another size.
        HICON icon = CreateIconFromResourceEx(data.data(), static_cast<DWORD>(data.size()), !dir->cursor, 0x00030000,
                                              static_cast<int>(image.width), static_cast<int>(image.height),
                                              LR_DEFAULTCOLOR);
        // An image with a sound header can still be refused by the system; it joins the damaged
        // count below.
        if (!icon) {
            ++failed;
            continue;
        }
        shown_.push_back({icon, static_cast<int>(image.width), static_cast<int>(image.height), Size(image)});
        if (!sizes.empty()) sizes += ", ";
        sizes += Size(image);
        if (image.bitsPerPixel) sizes += " (" + std::to_string(image.bitsPerPixel) + (image.bitsPerPixel == 1 ? " bit)" : " bits)");
        if (dir->cursor) sizes += " hot spot " + std::to_string(image.hotX) + ", " + std::to_string(image.hotY);
    }
    if (shown_.empty()) return {false, 0};

    {
        // The block ends the use of the DC once the text height is known; the font object is
        // destroyed before the DC's, in reverse order of declaration.
        rt::ScopedReleaseDC dc(Window());
        rt::ScopedSelectObject font(dc.Get(), GetStockObject(DEFAULT_GUI_FONT));
        TEXTMETRICA tm{};
        GetTextMetricsA(dc.Get(), &tm);
        labelHeight_ = tm.tmHeight + 4;
    }
    int width = kMargin, height = 0;
    for (const Shown& s : shown_) {
        width += s.width + kGap;
        height = std::max(height, s.height);
    }
    // The loop adds a gap after the last image too, so it is taken off: widths 16 and 32 give 88 -
    // 16 + 8 = 80.
    SetContentSize(width - kGap + kMargin, kMargin + height + labelHeight_ + kMargin);
    const unsigned damaged = dir->damaged + failed;
    std::string line = std::string(dir->cursor ? "Cursor, " : "Icon, ") + std::to_string(shown_.size()) +
                       (shown_.size() == 1 ? " image: " : " images: ") + sizes;
    if (damaged) line += "; " + std::to_string(damaged) + (damaged == 1 ? " damaged image" : " damaged images") + " left out";
    SetInformation(std::move(line));
    return {true, 0};
}

void IconView::DrawContent(HDC dc, POINT at, double scale) {
    // Positions are summed unscaled and rounded only here, so rounding errors do not build up
    // along the row.
    auto s = [scale](int v) { return static_cast<int>(std::lround(v * scale)); };
    int x = kMargin;
    rt::ScopedSelectObject font(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    for (const Shown& image : shown_) {
        DrawIconEx(dc, at.x + s(x), at.y + s(kMargin), image.icon, s(image.width), s(image.height), 0, nullptr, DI_NORMAL);
        // Each label reaches half a gap past its image on both sides, so neighbours meet without
        // overlapping: at scale 1, widths 16 and 32 get 0 to 32 and 32 to 80.
        RECT label{at.x + s(x - kGap / 2), at.y + s(kMargin + image.height),
                   at.x + s(x + image.width + kGap / 2), at.y + s(kMargin + image.height + labelHeight_)};
        DrawTextA(dc, image.label.c_str(), static_cast<int>(image.label.size()), &label,
                  DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        x += image.width + kGap;
    }
}

}  // namespace ztview
