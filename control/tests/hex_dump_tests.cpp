// The hex dump's rows, offsets past 4 GB, reading only what is asked, and find.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "control/hex_dump.h"

namespace {

using namespace std::literals;

// A file of any size that is zero except where bytes were put, and that
// counts what is read from it.
class SparseProbe : public ztview::FileProbe {
public:
    explicit SparseProbe(std::uint64_t size) : size_(size) {}
    void Put(std::uint64_t at, std::string_view bytes) {
        for (std::size_t i = 0; i < bytes.size(); ++i) data_[at + i] = static_cast<std::byte>(bytes[i]);
    }
    std::uint64_t Size() const override { return size_; }
    std::size_t ReadAt(std::uint64_t offset, std::span<std::byte> out) const override {
        if (offset >= size_) return 0;
        std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(out.size(), size_ - offset));
        for (std::size_t i = 0; i < n; ++i) {
            auto it = data_.find(offset + i);
            out[i] = it == data_.end() ? std::byte{0} : it->second;
        }
        bytesRead += n;
        return n;
    }
    mutable std::uint64_t bytesRead = 0;
private:
    std::uint64_t size_;
    std::map<std::uint64_t, std::byte> data_;
};

std::vector<std::byte> B(std::string_view s) {
    std::vector<std::byte> b;
    for (char c : s) b.push_back(static_cast<std::byte>(c));
    return b;
}

TEST(HexDump, RowsShowOffsetHexAndPrintableCharacters) {
    // The character column starts at the same place in full and short rows.
    struct Case { std::uint64_t offset; std::string_view bytes; int digits; std::string_view hex, chars; } cases[] = {
        {0x10, "Hello World\r\n\0\0\0"sv, 8, "00000010  48 65 6C 6C 6F 20 57 6F-72 6C 64 0D 0A 00 00 00",
         "Hello World....."},
        {0, "AB"sv, 8, "00000000  41 42", "AB"},
        {0, "\x7F\x80\xFF~ "sv, 8, "00000000  7F 80 FF 7E 20", "...~"},
        {0x100000000ull, "12345678Z"sv, 9, "100000000  31 32 33 34 35 36 37 38-5A", "12345678Z"},
    };
    for (const auto& c : cases) {
        std::string row = ztview::FormatHexRow(c.offset, B(c.bytes), c.digits);
        std::size_t charColumn = static_cast<std::size_t>(c.digits) + 2 + 16 * 3 + 1;
        EXPECT_EQ(row.substr(0, c.hex.size()), c.hex);
        EXPECT_EQ(row.find_first_not_of(' ', c.hex.size()), c.chars.front() == ' ' ? std::string::npos : charColumn)
            << row;
        EXPECT_EQ(row.substr(charColumn), c.chars) << row;
    }
}

TEST(HexDump, OffsetColumnGrowsPastFourGigabytes) {
    struct Case { std::uint64_t size; int digits; std::uint64_t rows; } cases[] = {
        {0, 8, 0}, {1, 8, 1}, {16, 8, 1}, {17, 8, 2}, {0x100000000ull, 8, 0x10000000ull},
        {0x100000001ull, 9, 0x10000001ull}, {0x1000000000ull, 9, 0x100000000ull}, {~0ull, 16, 0x1000000000000000ull},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ztview::OffsetDigits(c.size), c.digits) << c.size;
        EXPECT_EQ(ztview::HexRowCount(c.size), c.rows) << c.size;
    }
}

TEST(HexDump, RowsTextReadsOnlyTheRowsAskedFor) {
    SparseProbe file(5ull << 30);  // 5 GB
    file.Put((4ull << 30) + 32, "beyond four GB");
    std::string text = ztview::HexRowsText(file, ((4ull << 30) + 32) / 16, 3);
    EXPECT_EQ(file.bytesRead, 48u);
    EXPECT_EQ(text.substr(0, 11), "100000020  ");
    EXPECT_NE(text.find("beyond four GB"), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
    // The last, short row and rows past the end.
    SparseProbe small(20);
    EXPECT_EQ(ztview::HexRowsText(small, 1, 10), "00000010  00 00 00 00" + std::string(38, ' ') + "....\r\n");
    EXPECT_EQ(ztview::HexRowsText(small, 2, 10), "");
}

TEST(HexDump, FindsAcrossBlocksWithOrWithoutCase) {
    SparseProbe file(300000);
    file.Put(65534, "Needle");   // crosses the first 64 KB block
    file.Put(200000, "needle");
    struct Case { std::uint64_t from; std::string_view text; bool matchCase; std::optional<std::uint64_t> at; } cases[] = {
        {0, "needle", false, 65534}, {0, "needle", true, 200000}, {65535, "NEEDLE", false, 200000},
        {200001, "needle", false, std::nullopt}, {0, "", false, std::nullopt}, {299999, "xy", false, std::nullopt},
        {400000, "n", false, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ztview::FindInFile(file, c.from, c.text, c.matchCase), c.at) << c.text;
}

}  // namespace
