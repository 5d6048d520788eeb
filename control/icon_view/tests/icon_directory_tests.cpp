// Reading icon and cursor directories: each image's size, depth and hot spot,
// entries that point outside the file or hold too few rows left out and
// counted, and a fuzz loop run under AddressSanitizer and UBSan.
#include <gtest/gtest.h>

#include "control/icon_view/icon_directory.h"
#include "control/icon_view/tests/icon_writer.h"

namespace {

using namespace ztview;
using namespace ztview::testing;

TEST(IconDirectory, ListsEveryImageWithItsSizeAndDepth) {
    auto icon = ReadIconDirectory(IconFile({{16, 24, 0xFF0000}, {32, 1, 1}}));
    ASSERT_TRUE(icon);
    EXPECT_FALSE(icon->cursor);
    ASSERT_EQ(icon->images.size(), 2u);
    EXPECT_EQ(icon->images[0].width, 16u);
    EXPECT_EQ(icon->images[0].height, 16u);
    EXPECT_EQ(icon->images[0].bitsPerPixel, 24u);
    EXPECT_EQ(icon->images[1].width, 32u);
    EXPECT_EQ(icon->images[1].bitsPerPixel, 1u);
    EXPECT_EQ(icon->damaged, 0u);

    auto cursor = ReadIconDirectory(IconFile({{32, 1, 1}}, true));
    ASSERT_TRUE(cursor);
    EXPECT_TRUE(cursor->cursor);
    ASSERT_EQ(cursor->images.size(), 1u);
    EXPECT_EQ(cursor->images[0].hotX, 5u);
    EXPECT_EQ(cursor->images[0].hotY, 3u);

    // The size comes from the image's own header, whatever the entry says.
    Bytes lying = IconFile({{16, 24, 0xFF0000}});
    lying[6] = 64;
    lying[7] = 64;
    EXPECT_EQ(ReadIconDirectory(lying)->images[0].width, 16u);
}

TEST(IconDirectory, DamagedEntriesAreLeftOutAndCounted) {
    Bytes twice = IconFile({{16, 24, 0xFF0000}, {32, 24, 0x0000FF}});
    // Cut inside the second image: it no longer holds its rows.
    auto cut = ReadIconDirectory(Cut(twice, twice.size() - 10));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->images.size(), 1u);
    EXPECT_EQ(cut->damaged, 1u);
    // An offset far past the end, and a size that wraps with it.
    Bytes far = twice;
    SetU32(far, 6 + 12, 0x7FFFFFF0);
    SetU32(far, 6 + 16 + 8, 0xFFFFFFF0);
    auto out = ReadIconDirectory(far);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->images.size(), 0u);
    EXPECT_EQ(out->damaged, 2u);
    // A directory claiming 65535 entries in a file of two.
    Bytes many = twice;
    SetU16(many, 4, 65535);
    auto listed = ReadIconDirectory(many);
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->images.size(), 2u);
    EXPECT_LE(listed->damaged, kMostIconEntries);
    // Not a directory at all.
    EXPECT_FALSE(ReadIconDirectory(Bytes(40, 0x11)));
    EXPECT_FALSE(ReadIconDirectory(Cut(twice, 4)));
    Bytes none = twice;
    SetU16(none, 4, 0);
    EXPECT_FALSE(ReadIconDirectory(none));
}

TEST(IconDirectory, MutatedFilesAreReadWithinTheirBytes) {
    const Bytes seeds[] = {IconFile({{16, 24, 0xFF0000}, {32, 1, 1}}), IconFile({{32, 1, 0}}, true)};
    Mutator m(0x1C0);
    const std::size_t iterations = FuzzIterations(4000);
    for (std::size_t i = 0; i < iterations; ++i) {
        const Bytes input = m.Mutate(seeds[i % 2]);
        auto dir = ReadIconDirectory(input);
        if (!dir) continue;
        ASSERT_LE(dir->images.size() + dir->damaged, kMostIconEntries) << i;
        for (const IconImage& image : dir->images) {
            ASSERT_LE(static_cast<std::uint64_t>(image.offset) + image.size, input.size()) << i;
            ASSERT_GT(image.width, 0u) << i;
            ASSERT_LE(image.width, 1024u) << i;
        }
    }
}

}  // namespace
