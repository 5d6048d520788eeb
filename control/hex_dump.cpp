#include "control/hex_dump.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace ztview {

int OffsetDigits(std::uint64_t size) {
    int digits = 8;
    std::uint64_t last = size ? size - 1 : 0;
    while (digits < 16 && (last >> (4 * digits)) != 0) ++digits;
    return digits;
}

std::uint64_t HexRowCount(std::uint64_t size) {
    return size / kHexBytesPerRow + (size % kHexBytesPerRow != 0);
}

char HexDisplayChar(std::byte b) {
    unsigned c = std::to_integer<unsigned>(b);
    return c >= 0x20 && c <= 0x7E ? static_cast<char>(c) : '.';
}

std::string FormatHexRow(std::uint64_t offset, std::span<const std::byte> bytes, int digits) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string row;
    row.reserve(static_cast<std::size_t>(digits) + 2 + 3 * kHexBytesPerRow + 1 + kHexBytesPerRow);
    for (int d = digits - 1; d >= 0; --d) row.push_back(kHex[(offset >> (4 * d)) & 0xF]);
    row += "  ";
    std::size_t n = std::min<std::size_t>(bytes.size(), kHexBytesPerRow);
    for (std::size_t i = 0; i < kHexBytesPerRow; ++i) {
        if (i < n) {
            unsigned c = std::to_integer<unsigned>(bytes[i]);
            row.push_back(kHex[c >> 4]);
            row.push_back(kHex[c & 0xF]);
        } else {
            row += "  ";
        }
        row.push_back(i == 7 && n > 8 ? '-' : ' ');
    }
    row.push_back(' ');
    for (std::size_t i = 0; i < n; ++i) row.push_back(HexDisplayChar(bytes[i]));
    while (!row.empty() && row.back() == ' ') row.pop_back();
    return row;
}

std::string HexRowsText(const FileProbe& file, std::uint64_t firstRow, std::uint64_t rowCount) {
    std::uint64_t size = file.Size();
    std::uint64_t rows = HexRowCount(size);
    if (firstRow >= rows) return {};
    rowCount = std::min(rowCount, rows - firstRow);
    std::vector<std::byte> buffer(static_cast<std::size_t>(rowCount) * kHexBytesPerRow);
    std::size_t got = file.ReadAt(firstRow * kHexBytesPerRow, buffer);
    int digits = OffsetDigits(size);
    std::string text;
    for (std::size_t at = 0; at < got; at += kHexBytesPerRow) {
        std::size_t n = std::min<std::size_t>(kHexBytesPerRow, got - at);
        text += FormatHexRow(firstRow * kHexBytesPerRow + at, std::span(buffer).subspan(at, n), digits);
        text += "\r\n";
    }
    return text;
}

std::optional<std::uint64_t> FindInFile(const FileProbe& file, std::uint64_t from, std::string_view text,
                                        bool matchCase) {
    if (text.empty()) return std::nullopt;
    auto fold = [matchCase](unsigned char c) {
        return matchCase ? c : static_cast<unsigned char>(std::toupper(c));
    };
    std::string needle;
    for (char c : text) needle.push_back(static_cast<char>(fold(static_cast<unsigned char>(c))));
    constexpr std::size_t kBlock = 1 << 16;
    const std::size_t keep = needle.size() - 1;
    std::vector<std::byte> buffer(kBlock + keep);
    std::uint64_t size = file.Size();
    std::uint64_t pos = from;  // file offset of buffer[0]
    std::size_t have = 0;
    for (;;) {
        std::size_t got = 0;
        if (pos + have < size) got = file.ReadAt(pos + have, std::span(buffer).subspan(have, kBlock));
        have += got;
        for (std::size_t i = 0; i + needle.size() <= have; ++i) {
            std::size_t j = 0;
            while (j < needle.size() &&
                   fold(std::to_integer<unsigned char>(buffer[i + j])) == static_cast<unsigned char>(needle[j]))
                ++j;
            if (j == needle.size()) return pos + i;
        }
        if (got == 0) break;
        // Keep the last needle-1 bytes: a match may cross into the next block.
        std::size_t drop = have > keep ? have - keep : 0;
        std::copy(buffer.begin() + static_cast<std::ptrdiff_t>(drop),
                  buffer.begin() + static_cast<std::ptrdiff_t>(have), buffer.begin());
        pos += drop;
        have -= drop;
    }
    return std::nullopt;
}

}  // namespace ztview
