// Reading picture headers and our own PCX and MSP decoders: each format's
// pixels, files cut short, headers that claim huge sizes (decoded within the
// cap), and a fuzz loop run under AddressSanitizer and UBSan.
#include <gtest/gtest.h>

#include "control/picture_view/picture_decoders.h"
#include "control/picture_view/picture_header.h"
#include "control/picture_view/tests/picture_writer.h"

namespace {

using namespace ztview;
using namespace ztview::testing;

// All the builders make the same 8 x 6 picture, so one pair of sizes serves the whole table; only
// format and depth vary.
TEST(PictureHeader, TellsFormatSizeAndDepth) {
    struct Case { const char* what; Bytes bytes; const char* ext; PictureFormat format; unsigned bits; } cases[] = {
        {"BMP", Bmp24(), "bmp", PictureFormat::Bmp, 24},
        {"RLE", BmpRle8(), "rle", PictureFormat::Bmp, 8},
        {"DIB without file header", Cut(Bmp24(), 0), "dib", PictureFormat::Dib, 24},
        {"GIF", Gif(), "gif", PictureFormat::Gif, 2},
        {"PCX 8", Pcx8(), "pcx", PictureFormat::Pcx, 8},
        {"PCX 24", Pcx24(), "pcx", PictureFormat::Pcx, 24},
        {"PCX 1", Pcx1(), "pcx", PictureFormat::Pcx, 1},
        {"MSP 1", Msp1(), "msp", PictureFormat::Msp, 1},
        {"MSP 2", Msp2(), "msp", PictureFormat::Msp, 1},
        {"TGA", Tga24(), "TGA", PictureFormat::Tga, 24},
    };
    const Bytes bmp = Bmp24();
    // Fills the DIB entry, empty until now, with the bitmap minus its 14-byte file header. The
    // index follows the table's order, so moving that entry means changing it here.
    cases[2].bytes.assign(bmp.begin() + 14, bmp.end());
    for (const auto& c : cases) {
        auto h = ReadPictureHeader(c.bytes, c.ext);
        ASSERT_TRUE(h) << c.what;
        EXPECT_EQ(h->format, c.format) << c.what;
        EXPECT_EQ(h->width, 8u) << c.what;
        EXPECT_EQ(h->height, 6u) << c.what;
        EXPECT_EQ(h->bitsPerPixel, c.bits) << c.what;
    }
    // A JPEG's frame header after other segments, and a big-endian TIFF.
    Bytes jpeg{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0x01, 0xE0, 0x02, 0x80, 0x03};
    // The reader has to skip the 4-byte segment to reach the frame header, where height comes
    // before width: 01 E0 is 480, 02 80 is 640. Three components of 8 bits give 24.
    auto j = ReadPictureHeader(jpeg, "jpg");
    ASSERT_TRUE(j);
    EXPECT_EQ(j->width, 640u);
    EXPECT_EQ(j->height, 480u);
    EXPECT_EQ(j->bitsPerPixel, 24u);
    Bytes tiff{'M', 'M', 0, 0x2A, 0, 0, 0, 8, 0, 3,
               1, 0, 0, 3, 0, 0, 0, 1, 0, 100, 0, 0,     // width 100 (short)
               1, 1, 0, 4, 0, 0, 0, 1, 0, 0, 0, 50,      // height 50 (long)
               1, 21, 0, 3, 0, 0, 0, 1, 0, 3, 0, 0};     // 3 samples
    // The width is a short, held in the first two bytes of its four-byte value field, while the
    // height fills the field as a long. No entry gives the bits per sample, so TIFF's default of 1
    // applies and three samples make 3 bits.
    auto t = ReadPictureHeader(tiff, "tif");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width, 100u);
    EXPECT_EQ(t->height, 50u);
    EXPECT_EQ(t->bitsPerPixel, 3u);
    EXPECT_FALSE(ReadPictureHeader(Tga24(), "bmp"));  // TGA only by its name
    EXPECT_FALSE(ReadPictureHeader(Bytes(40, 0x41), "bmp"));
    // Twelve bytes end right after the frame segment's length, before its height and width.
    EXPECT_FALSE(ReadPictureHeader(Cut(jpeg, 12), "jpg"));
}

TEST(PictureHeader, TellsTheLargestImageAndTheRowsABitmapHolds) {
    // A GIF's screen of 8 x 6 with a frame that claims 60000 x 60000.
    Bytes gif = Gif();
    // The GIF's 13 bytes of signature and screen description, then a palette of four 3-byte
    // colours. The check below stops the test if the builder's layout changes, before the wrong
    // bytes are patched.
    const std::size_t descriptor = 13 + 12;
    ASSERT_EQ(gif[descriptor], 0x2C);
    EXPECT_EQ(ReadPictureHeader(gif, "gif")->largestImage, 48u);
    // Width and height follow the marker byte and two 16-bit positions, hence offsets 5 and 7.
    SetU16(gif, descriptor + 5, 60000);
    SetU16(gif, descriptor + 7, 60000);
    // The product is beyond a signed 32-bit number, so it shows that the multiplication is done
    // wide enough.
    EXPECT_EQ(ReadPictureHeader(gif, "gif")->largestImage, 3600000000ull);

    const Bytes bmp = Bmp24();  // rows of 24 bytes from byte 54
    const auto header = *ReadPictureHeader(bmp, "bmp");
    EXPECT_FALSE(BitmapRowsPresent(bmp, header));
    // 131 bytes hold three whole rows and 5 bytes of a fourth; a partial row does not count. The
    // header was read from the whole file, so only the bytes given differ.
    EXPECT_EQ(BitmapRowsPresent(Cut(bmp, 54 + 24 * 3 + 5), header), 3u);
    // Six bytes of the first row give 0, not nullopt: the file is short and has nothing to show.
    EXPECT_EQ(BitmapRowsPresent(Cut(bmp, 60), header), 0u);
    Bytes dib(bmp.begin() + 14, bmp.end());
    const auto dibHeader = *ReadPictureHeader(dib, "dib");
    // A DIB's rows start at byte 40, without the 14 of the file header.
    EXPECT_EQ(BitmapRowsPresent(Cut(dib, 40 + 24 * 2), dibHeader), 2u);
    EXPECT_FALSE(BitmapRowsPresent(BmpRle8(), *ReadPictureHeader(BmpRle8(), "rle")));  // runs say their own length
}

// Every pixel is compared, so a swapped colour plane, a flipped row order or a wrong run length
// shows up at its own position. The one-bit variants can only hold black and white and are
// measured against that pattern.
TEST(PictureDecoders, DecodeEachVariantToItsColours) {
    struct Case { const char* what; std::optional<DecodedPicture> picture; bool mono; } cases[] = {
        {"PCX 8", DecodePcx(Pcx8()), false}, {"PCX 24", DecodePcx(Pcx24()), false},
        {"PCX 1", DecodePcx(Pcx1()), true},  {"MSP 1", DecodeMsp(Msp1()), true},
        {"MSP 2", DecodeMsp(Msp2()), true},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.picture) << c.what;
        const DecodedPicture& p = *c.picture;
        ASSERT_EQ(p.width, 8u) << c.what;
        ASSERT_EQ(p.height, 6u) << c.what;
        EXPECT_TRUE(p.complete) << c.what;
        for (int y = 0; y < kPicH; ++y)
            for (int x = 0; x < kPicW; ++x) {
                const std::uint32_t want = c.mono ? (TestWhite(x, y) ? kWhite : kBlack) : TestColour(x, y);
                ASSERT_EQ(p.At(x, y), want) << c.what << " at " << x << "," << y;
            }
    }
}

// Only whole rows count as read. The rest of the picture keeps its size and stays white, while a
// file shorter than its header is refused.
TEST(PictureDecoders, AFileCutShortKeepsTheRowsItHolds) {
    Bytes pcx = Pcx24();
    auto cut = DecodePcx(Cut(pcx, 128 + 2 * 32 + 5));  // two rows (32 bytes each) and a bit
    ASSERT_TRUE(cut);
    EXPECT_FALSE(cut->complete);
    EXPECT_EQ(cut->rowsRead, 2u);
    // Row 1 is the last one held; row 4 was never in the file.
    EXPECT_EQ(cut->At(0, 1), kRed);
    EXPECT_EQ(cut->At(0, 4), kWhite);
    // After the 32-byte header comes a table of 16-bit row lengths, 12 bytes for six rows. The
    // first two rows then take 2 and 3 bytes, and one byte of the third is left.
    auto msp = DecodeMsp(Cut(Msp2(), 32 + 12 + 2 + 3 + 1));  // two rows and a bit
    ASSERT_TRUE(msp);
    EXPECT_EQ(msp->rowsRead, 2u);
    EXPECT_FALSE(DecodePcx(Cut(pcx, 100)));
    EXPECT_FALSE(DecodeMsp(Cut(Msp1(), 20)));
}

TEST(PictureDecoders, HugeHeadersAreDecodedWithinTheCap) {
    // 30000 x 30000 pixels claimed by a file of a few hundred bytes.
    Bytes pcx;
    PcxHeader(pcx, 30000, 30000, 8, 1, 30000);
    // 63 is the longest run one PCX count byte can state. These 630 pixels do not fill even the
    // first row of 30000, yet the decoder returns a picture marked incomplete.
    PcxRun(pcx, 7, 63 * 10);
    auto p = DecodePcx(pcx);
    ASSERT_TRUE(p);
    EXPECT_LE(static_cast<std::uint64_t>(p->width) * p->height, DecodeCap{}.maxPixels);
    // The cap must not shrink more than it needs to: at least a tenth of the width has to remain.
    EXPECT_GE(p->width, 30000u / 10);
    EXPECT_EQ(p->pixels.size(), static_cast<std::size_t>(p->width) * p->height);
    EXPECT_FALSE(p->complete);

    Bytes msp;
    MspHeader(msp, true, 65535, 65535);
    // Under 65,536 pixels a square picture can have at most 256 on a side, so 65535 has to come
    // down a long way. With only a header in the file, no row is read and a picture still comes
    // back.
    auto m = DecodeMsp(msp, DecodeCap{1 << 16, 1024});
    ASSERT_TRUE(m);
    EXPECT_LE(m->pixels.size(), 1u << 16);
    EXPECT_EQ(m->rowsRead, 0u);

    // Squares run into the pixel limit; strips one pixel wide or high run into the side limit long
    // before that.
    struct Case { std::uint32_t w, h; } sizes[] = {{30000, 30000}, {1u << 20, 1}, {1, 1u << 20}, {4096, 3072}, {5000, 1}};
    for (const auto& s : sizes) {
        const DecodedSize d = SizeWithinCap(s.w, s.h, DecodeCap{});
        EXPECT_LE(static_cast<std::uint64_t>(d.width) * d.height, DecodeCap{}.maxPixels) << s.w;
        EXPECT_LE(d.width, DecodeCap{}.maxSide) << s.w;
        // The smallest step that fits.
        if (d.step > 1) {
            // The size one step finer, rounded up: from step 10, a side of 30000 would give (30000
            // + 8) / 9 = 3334. It has to break some limit, or the chosen step was coarser than
            // needed.
            const DecodedSize finer{(s.w + d.step - 2) / (d.step - 1), (s.h + d.step - 2) / (d.step - 1), d.step - 1};
            EXPECT_TRUE(static_cast<std::uint64_t>(finer.width) * finer.height > DecodeCap{}.maxPixels ||
                        finer.width > DecodeCap{}.maxSide || finer.height > DecodeCap{}.maxSide) << s.w;
        }
    }
    // 4096 x 3072, 12,582,912 pixels, fits the default cap as it is, so the cap cannot be lowered
    // past that without failing here.
    EXPECT_EQ(SizeWithinCap(4096, 3072, DecodeCap{}).step, 1u);
}

TEST(PictureDecoders, MutatedFilesAreDecodedWithinTheirBytesAndTheCap) {
    // The BMP, GIF and TGA seeds go to the PCX and MSP decoders as well, which have to cope with
    // files that are not theirs.
    const Bytes seeds[] = {Pcx8(), Pcx24(), Pcx1(), Msp1(), Msp2(), Bmp24(), Gif(), Tga24()};
    const DecodeCap cap{1 << 18, 2048};
    Mutator m(0xB17);
    const std::size_t iterations = FuzzIterations(3000);
    for (std::size_t i = 0; i < iterations; ++i) {
        // The TGA seed is the eighth, so it falls on odd rounds, the same ones that pass the "tga"
        // extension the header reader needs to consider it.
        const Bytes input = m.Mutate(seeds[i % std::size(seeds)]);
        (void)ReadPictureHeader(input, i % 2 ? "tga" : "pcx");
        // Refusing an input is a fine outcome. A picture that does come back must stay under the
        // cap and have exactly width times height pixels, since callers index by those sizes.
        for (auto p : {DecodePcx(input, cap), DecodeMsp(input, cap)}) {
            if (!p) continue;
            ASSERT_LE(p->pixels.size(), cap.maxPixels) << i;
            ASSERT_EQ(p->pixels.size(), static_cast<std::size_t>(p->width) * p->height) << i;
        }
    }
}

}  // namespace
