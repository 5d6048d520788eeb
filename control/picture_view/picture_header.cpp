#include "control/picture_view/picture_header.h"

#include <algorithm>
#include <cstdlib>

#include "control/picture_view/picture_bytes.h"

namespace ztview {

namespace {

constexpr std::uint32_t kLargestSide = 1u << 20;  // no format here describes a picture wider than this

std::optional<PictureHeader> Sized(PictureFormat f, std::uint64_t w, std::uint64_t h, unsigned bits) {
    if (w == 0 || h == 0 || w > kLargestSide || h > kLargestSide) return std::nullopt;
    return PictureHeader{f, static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h), bits, w * h};
}

// The largest image descriptor of a GIF, walking its blocks within the bytes there.
std::uint64_t LargestGifImage(PictureBytes b, std::uint64_t screen) {
    const unsigned flags = b.U8(10);
    std::size_t at = 13 + ((flags & 0x80) ? 3u * (2u << (flags & 7)) : 0u);
    std::uint64_t largest = screen;
    auto skipBlocks = [&](std::size_t p) {
        while (p < b.size() && b.U8(p) != 0) p += 1 + b.U8(p);
        return p + 1;
    };
    for (int blocks = 0; blocks < 100000 && at < b.size(); ++blocks) {
        const unsigned kind = b.U8(at);
        if (kind == 0x21) {
            at = skipBlocks(at + 2);
        } else if (kind == 0x2C) {
            largest = std::max<std::uint64_t>(largest, static_cast<std::uint64_t>(b.U16(at + 5)) * b.U16(at + 7));
            const unsigned local = b.U8(at + 9);
            at += 10 + ((local & 0x80) ? 3u * (2u << (local & 7)) : 0u);
            at = skipBlocks(at + 1);
        } else {
            break;  // the end, or bytes that are no block
        }
    }
    return largest;
}

std::optional<PictureHeader> InfoHeader(PictureBytes b, std::size_t at, PictureFormat f) {
    const std::uint32_t size = b.U32(at);
    if (size == 12) return Sized(f, b.U16(at + 4), b.U16(at + 6), b.U16(at + 10));
    if (size < 40 || size > 124 || b.size() < at + 16) return std::nullopt;
    const std::int32_t w = b.S32(at + 4), h = b.S32(at + 8);
    if (w <= 0 || h == 0 || h == INT32_MIN) return std::nullopt;
    return Sized(f, static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(std::abs(h)), b.U16(at + 14));
}

std::optional<PictureHeader> JpegHeader(PictureBytes b) {
    std::size_t at = 2;
    for (int segments = 0; segments < 1000 && at + 4 <= b.size(); ++segments) {
        if (b.U8(at) != 0xFF) return std::nullopt;
        const unsigned marker = b.U8(at + 1);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        const unsigned length = b.U16BE(at + 2);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 8 || at + 10 > b.size()) return std::nullopt;
            return Sized(PictureFormat::Jpeg, b.U16BE(at + 7), b.U16BE(at + 5), b.U8(at + 4) * b.U8(at + 9));
        }
        if (marker == 0xD9 || marker == 0xDA || length < 2) return std::nullopt;  // no frame before the data
        at += 2 + length;
    }
    return std::nullopt;
}

std::optional<PictureHeader> TiffHeader(PictureBytes b) {
    const bool big = b.U8(0) == 'M';
    auto u16 = [&](std::size_t at) { return big ? b.U16BE(at) : b.U16(at); };
    auto u32 = [&](std::size_t at) { return big ? b.U32BE(at) : b.U32(at); };
    const std::uint64_t ifd = u32(4);
    if (ifd < 8 || ifd + 2 > b.size()) return std::nullopt;
    const unsigned count = u16(static_cast<std::size_t>(ifd));
    std::uint64_t width = 0, height = 0;
    unsigned bits = 1, samples = 1;
    for (unsigned i = 0; i < count && i < 4096; ++i) {
        const std::size_t e = static_cast<std::size_t>(ifd + 2 + 12ull * i);
        if (e + 12 > b.size()) break;
        const unsigned tag = u16(e), type = u16(e + 2);
        const std::uint32_t n = u32(e + 4);
        // A short or long value in the entry itself; for several shorts, the first (or at the offset).
        auto value = [&]() -> std::uint64_t {
            if (type == 3) {
                if (n <= 2) return u16(e + 8);
                return u16(u32(e + 8));
            }
            return u32(e + 8);
        };
        if (tag == 256) width = value();
        else if (tag == 257) height = value();
        else if (tag == 258) bits = static_cast<unsigned>(std::min<std::uint64_t>(value(), 64));
        else if (tag == 277) samples = static_cast<unsigned>(std::min<std::uint64_t>(value(), 16));
    }
    return Sized(PictureFormat::Tiff, width, height, bits * samples);
}

bool IsTgaExtension(std::string_view ext) {
    if (ext.size() != 3) return false;
    auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    return up(ext[0]) == 'T' && up(ext[1]) == 'G' && up(ext[2]) == 'A';
}

}  // namespace

const char* PictureFormatName(PictureFormat format) {
    switch (format) {
        case PictureFormat::Bmp: return "BMP";
        case PictureFormat::Dib: return "DIB";
        case PictureFormat::Gif: return "GIF";
        case PictureFormat::Jpeg: return "JPEG";
        case PictureFormat::Tiff: return "TIFF";
        case PictureFormat::Pcx: return "PCX";
        case PictureFormat::Msp: return "MSP";
        case PictureFormat::Tga: return "TGA";
    }
    return "";
}

std::optional<PictureHeader> ReadPictureHeader(std::span<const std::uint8_t> head, std::string_view extension) {
    PictureBytes b{head};
    if (b.Is(0, "BM")) return InfoHeader(b, 14, PictureFormat::Bmp);
    if (b.Is(0, "GIF87a") || b.Is(0, "GIF89a")) {
        const unsigned flags = b.U8(10);
        auto gif = Sized(PictureFormat::Gif, b.U16(6), b.U16(8), (flags & 0x80) ? (flags & 7) + 1 : ((flags >> 4) & 7) + 1);
        if (gif) gif->largestImage = LargestGifImage(b, gif->largestImage);
        return gif;
    }
    if (b.U8(0) == 0xFF && b.U8(1) == 0xD8) return JpegHeader(b);
    if (b.Is(0, "II\x2A") || (b.Is(0, "MM") && b.U8(2) == 0 && b.U8(3) == 0x2A)) {
        if (b.Is(0, "II\x2A") && b.U8(3) != 0) return std::nullopt;
        return TiffHeader(b);
    }
    if (b.size() >= 128 && b.U8(0) == 0x0A && b.U8(2) == 1) {
        const std::int64_t w = static_cast<std::int64_t>(b.U16(8)) - b.U16(4) + 1;
        const std::int64_t h = static_cast<std::int64_t>(b.U16(10)) - b.U16(6) + 1;
        if (w <= 0 || h <= 0) return std::nullopt;
        return Sized(PictureFormat::Pcx, static_cast<std::uint64_t>(w), static_cast<std::uint64_t>(h),
                     b.U8(3) * std::max(1u, b.U8(65)));
    }
    if (b.size() >= 32 && ((b.U16(0) == 0x6144 && b.U16(2) == 0x4D6E) || (b.U16(0) == 0x694C && b.U16(2) == 0x536E)))
        return Sized(PictureFormat::Msp, b.U16(4), b.U16(6), 1);
    // A device-independent bitmap without its file header.
    if (const std::uint32_t size = b.U32(0); (size == 40 || size == 108 || size == 124) && b.U16(12) == 1)
        return InfoHeader(b, 0, PictureFormat::Dib);
    if (IsTgaExtension(extension) && b.size() >= 18) {
        const unsigned type = b.U8(2) & ~8u;
        if (type >= 1 && type <= 3) return Sized(PictureFormat::Tga, b.U16(12), b.U16(14), b.U8(16));
    }
    return std::nullopt;
}

std::optional<std::uint32_t> BitmapRowsPresent(std::span<const std::uint8_t> file, const PictureHeader& header) {
    if (header.format != PictureFormat::Bmp && header.format != PictureFormat::Dib) return std::nullopt;
    PictureBytes b{file};
    const std::size_t info = header.format == PictureFormat::Bmp ? 14 : 0;
    const std::uint32_t infoSize = b.U32(info);
    const unsigned compression = infoSize >= 40 ? b.U32(info + 16) : 0;
    if (compression != 0 && compression != 3) return std::nullopt;
    std::uint64_t start = 0;
    if (header.format == PictureFormat::Bmp) {
        start = b.U32(10);
    } else {
        const std::uint32_t used = infoSize >= 40 ? b.U32(32) : 0;
        const std::uint64_t colours =
            header.bitsPerPixel <= 8 ? (used ? used : 1u << std::min(header.bitsPerPixel, 8u)) : used;
        start = infoSize + 4 * colours + (compression == 3 && infoSize == 40 ? 12 : 0);
    }
    const std::uint64_t stride = (static_cast<std::uint64_t>(header.width) * header.bitsPerPixel + 31) / 32 * 4;
    if (stride == 0) return std::nullopt;
    const std::uint64_t held = start < b.size() ? (b.size() - start) / stride : 0;
    if (held >= header.height) return std::nullopt;
    return static_cast<std::uint32_t>(held);
}

}  // namespace ztview
