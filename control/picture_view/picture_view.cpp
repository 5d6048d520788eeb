/*
 * Loads a picture file into 32-bit pixels with an information line, and stretches those pixels
 * onto the window. Read parses the header first, then sends PCX and MSP to the decoders here and
 * everything else, even a file whose header was not recognised, to the system's decoder. Bitmaps
 * are patched in memory on that way: rows missing at the end lower the stated height, and only
 * then does a bare DIB gain a file header. DrawContent works from the pixels and sizes that the
 * last Read left, and paints nothing when there are none.
 */
#include "control/picture_view/picture_view.h"

#include <algorithm>
#include <cmath>

#include "control/picture_view/picture_decoders.h"
#include "control/picture_view/picture_header.h"
#include "control/picture_view/wic_decode.h"

namespace ztview {

namespace {

constexpr std::uint64_t kLargestFile = 128ull << 20;
// 33,554,432 pixels: a claimed 5000 x 5000 (25,000,000) passes, 30000 x 30000 (900,000,000) does
// not.
constexpr std::uint64_t kLargestSystemSource = 32ull << 20;  // pixels a system decoder may be handed

// A dot before the last separator belongs to a folder, so "C:\a.b\file" gives an empty extension.
// The case is kept as it stands in the path.
std::string Extension(const std::string& path) {
    const auto slash = path.find_last_of("\\/:");
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return path.substr(dot + 1);
}

std::string Line(const char* format, std::uint32_t w, std::uint32_t h, unsigned bits) {
    std::string line = std::string(format) + " picture, " + std::to_string(w) + " x " + std::to_string(h) + " pixels";
    if (bits) line += ", " + std::to_string(bits) + (bits == 1 ? " bit" : " bits") + " per pixel";
    return line;
}

// A bitmap without its file header gets one, so that the system's decoder takes it.
std::vector<std::uint8_t> WithFileHeader(const std::vector<std::uint8_t>& dib, const PictureHeader& h) {
    const std::uint32_t headerSize = dib.size() >= 4 ? dib[0] | (dib[1] << 8) : 40;
    const unsigned compression = dib.size() >= 20 ? dib[16] : 0;
    const std::uint32_t used = dib.size() >= 36 ? dib[32] | (dib[33] << 8) | (dib[34] << 16) : 0;
    // Up to 8 bits a zero count means the full palette, 256 entries at 8 bits. Deeper bitmaps have
    // only the entries they state.
    std::uint64_t colours = h.bitsPerPixel <= 8 ? (used ? used : 1u << h.bitsPerPixel) : used;
    // With a 40-byte header, compression 3 puts three 4-byte colour masks between header and
    // pixels; they count here as three more entries.
    if (compression == 3 && headerSize == 40) colours += 3;
    // Where the pixels start, counted from the new file's first byte: 14 + 40 = 54 for plain 24
    // bits, 14 + 40 + 4 * 256 = 1078 for a full 8-bit palette. The cap keeps an absurd colour
    // count from pushing the offset further.
    const std::uint64_t offset = 14 + headerSize + 4 * std::min<std::uint64_t>(colours, 256 + 3);
    std::vector<std::uint8_t> file{'B', 'M'};
    const std::uint64_t total = 14 + dib.size();
    // Both numbers are stored lowest byte first; with the two letters and four reserved zero bytes
    // they make up the 14 bytes counted above.
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<std::uint8_t>(total >> (8 * i)));
    file.insert(file.end(), 4, 0);
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<std::uint8_t>(offset >> (8 * i)));
    file.insert(file.end(), dib.begin(), dib.end());
    return file;
}

// Gives a bitmap's header the height of the rows its file holds (a bottom-up
// bitmap keeps its bottom rows, a top-down one its top rows).
void ShortenBitmap(std::vector<std::uint8_t>& file, const PictureHeader& h, std::uint32_t rows) {
    const std::size_t info = h.format == PictureFormat::Bmp ? 14 : 0;
    if (file.size() < info + 12) return;
    // The 12-byte header keeps its height in 16 bits at offset 6, unlike the longer ones with 32
    // bits at offset 8.
    if (file[info] == 12) {
        file[info + 6] = static_cast<std::uint8_t>(rows);
        file[info + 7] = static_cast<std::uint8_t>(rows >> 8);
        return;
    }
    // A negative height marks a top-down bitmap, and the sign sits in the top bit of the field's
    // last byte. It has to survive, or the picture would turn upside down: 3 rows become -3,
    // stored as FD FF FF FF.
    const bool topDown = file[info + 11] & 0x80;
    const std::uint32_t value = topDown ? static_cast<std::uint32_t>(-static_cast<std::int64_t>(rows)) : rows;
    for (int i = 0; i < 4; ++i) file[info + 8 + i] = static_cast<std::uint8_t>(value >> (8 * i));
    // The old size would still count the missing rows; zero is allowed for uncompressed bitmaps,
    // the only ones shortened.
    if (file.size() >= info + 24) std::fill_n(file.begin() + static_cast<std::ptrdiff_t>(info + 20), 4, 0);  // image size
}

}  // namespace

// A false result is a load error. True without pixels still opens the view, with only its
// information line to tell why nothing is drawn.
OpenOutcome PictureView::Read(const std::string& path, int) {
    // Cleared before anything can fail, so that no early return leaves the previous picture to be
    // painted.
    width_ = height_ = 0;
    pixels_.clear();
    bool tooLarge = false;
    auto bytes = ReadFileBytes(path, kLargestFile, &tooLarge);
    if (tooLarge) {
        SetInformation("Picture file too large to show");
        return {true, 0};
    }
    if (!bytes || bytes->empty()) return {false, 0};
    const auto header = ReadPictureHeader(*bytes, Extension(path));
    const DecodeCap cap;

    std::optional<DecodedPicture> decoded;
    std::string line;
    if (header && (header->format == PictureFormat::Pcx || header->format == PictureFormat::Msp)) {
        decoded = header->format == PictureFormat::Pcx ? DecodePcx(*bytes, cap) : DecodeMsp(*bytes, cap);
        if (!decoded) return {false, 0};
        line = Line(PictureFormatName(header->format), header->width, header->height, header->bitsPerPixel);
        // The content keeps the header's size even if the cap made the decoded pixels fewer;
        // DrawContent stretches them back to it.
        SetContentSize(static_cast<int>(header->width), static_cast<int>(header->height));
        if (decoded->rowsRead == 0) return {false, 0};
        if (!decoded->complete) line += ", cut short after " + std::to_string(decoded->rowsRead) + " rows";
    } else {
        // Tested on the largest image, not on width times height, because a GIF frame may exceed
        // its screen. It comes before the row count, so a huge claim is told even when the file
        // holds hardly any rows.
        if (header && header->largestImage > kLargestSystemSource) {
            // Not handed to a decoder that would make it whole in memory.
            SetInformation(Line(PictureFormatName(header->format), header->width, header->height,
                                header->bitsPerPixel) + ": too large to show");
            return {true, 0};
        }
        // A bitmap whose file ends before its last row: the rows there are, as a shorter bitmap.
        const std::optional<std::uint32_t> present = header ? BitmapRowsPresent(*bytes, *header) : std::nullopt;
        const bool cutShort = present.has_value();
        const std::uint32_t rows = present.value_or(0);
        // Zero rows present differs from no value, which means nothing is missing or the format is
        // not one that can be counted.
        if (cutShort && rows == 0) return {false, 0};
        // Has to come before WithFileHeader, which copies the bytes: the DIB's header is looked
        // for at offset 0 here.
        if (cutShort) ShortenBitmap(*bytes, *header, rows);
        const std::vector<std::uint8_t> withHeader =
            header && header->format == PictureFormat::Dib ? WithFileHeader(*bytes, *header) : std::vector<std::uint8_t>{};
        auto wic = DecodeWithWic(withHeader.empty() ? *bytes : withHeader, cap, kLargestSystemSource);
        if (!wic) return {false, 0};
        const char* name = header ? PictureFormatName(header->format) : "Picture";
        const unsigned bits = header && header->bitsPerPixel ? header->bitsPerPixel : wic->bitsPerPixel;
        // Only the bytes were shortened, not the parsed header, so the line still gives the full
        // height while the content size below has just the rows present.
        line = cutShort ? Line(name, header->width, header->height, bits) + ", cut short after " + std::to_string(rows) + " rows"
                    : Line(name, wic->width, wic->height, bits);
        SetContentSize(static_cast<int>(wic->width), static_cast<int>(wic->height));
        // The system's decoder can report a size without pixels; that is told like the limit
        // above.
        if (wic->decoded.pixels.empty()) {
            SetInformation(line + ": too large to show");
            return {true, 0};
        }
        decoded = std::move(wic->decoded);
    }
    width_ = decoded->width;
    height_ = decoded->height;
    pixels_ = std::move(decoded->pixels);
    SetInformation(std::move(line));
    return {true, 0};
}

void PictureView::DrawContent(HDC dc, POINT at, double scale) {
    if (pixels_.empty()) return;
    const SIZE size = ContentSize();
    // The target comes from the content size and not from the decoded size, so a picture decoded
    // smaller fills the same place.
    const int w = static_cast<int>(std::lround(size.cx * scale)), h = static_cast<int>(std::lround(size.cy * scale));
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = static_cast<LONG>(width_);
    // Negative because the rows are stored top first.
    bi.bmiHeader.biHeight = -static_cast<LONG>(height_);
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    const bool shrinking = w < static_cast<int>(width_) || h < static_cast<int>(height_);
    // HALFTONE averages pixels when shrinking; at its size or larger, COLORONCOLOR keeps the exact
    // colours. HALFTONE needs the brush origin set after it.
    const int oldMode = SetStretchBltMode(dc, shrinking ? HALFTONE : COLORONCOLOR);
    if (shrinking) SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchDIBits(dc, at.x, at.y, w, h, 0, 0, static_cast<int>(width_), static_cast<int>(height_), pixels_.data(), &bi,
                  DIB_RGB_COLORS, SRCCOPY);
    SetStretchBltMode(dc, oldMode);
}

}  // namespace ztview
