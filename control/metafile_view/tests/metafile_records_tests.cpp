// Checking and cleaning metafile records before GDI plays them: whole files,
// files cut short, records that claim more than they hold, and a fuzz loop
// (run under AddressSanitizer and UBSan in the native build).
#include <gtest/gtest.h>

#include "control/metafile_view/metafile_records.h"
#include "control/metafile_view/tests/metafile_writer.h"

namespace {

using namespace ztview;
using namespace ztview::testing;

TEST(MetafileRecords, ReadsEachFormatWithItsSize) {
    auto plain = ReadMetafile(RedRectangleWmf(false));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->format, MetafileFormat::Windows);
    EXPECT_EQ(plain->records, 6);
    EXPECT_FALSE(plain->cut);
    EXPECT_EQ(plain->windowWidth, 100);
    EXPECT_EQ(plain->width01mm, 0);
    EXPECT_EQ(plain->bits, RedRectangleWmf(false));  // a sound file comes out as it went in

    auto placeable = ReadMetafile(RedRectangleWmf(true));
    ASSERT_TRUE(placeable);
    EXPECT_EQ(placeable->format, MetafileFormat::Placeable);
    EXPECT_EQ(placeable->width01mm, 2645);
    EXPECT_EQ(placeable->bits, RedRectangleWmf(false));

    auto enhanced = ReadMetafile(RedRectangleEmf());
    ASSERT_TRUE(enhanced);
    EXPECT_EQ(enhanced->format, MetafileFormat::Enhanced);
    EXPECT_EQ(enhanced->records, 3);
    EXPECT_EQ(enhanced->width01mm, 2645);
    EXPECT_EQ(enhanced->bits, RedRectangleEmf());
}

std::uint32_t U32At(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

TEST(MetafileRecords, AFileCutShortEndsAfterItsLastWholeRecord) {
    Bytes wmf = RedRectangleWmf(false);
    auto cut = ReadMetafile(Cut(wmf, wmf.size() - 10));  // inside the rectangle
    ASSERT_TRUE(cut);
    EXPECT_TRUE(cut->cut);
    EXPECT_EQ(cut->records, 5);
    // It ends with the end record and its header counts what it holds.
    ASSERT_GE(cut->bits.size(), 24u);
    EXPECT_EQ(U32At(cut->bits, 6) * 2, cut->bits.size());
    EXPECT_EQ(U32At(cut->bits, cut->bits.size() - 6), 3u);

    Bytes emf = RedRectangleEmf();
    auto emfCut = ReadMetafile(Cut(emf, emf.size() - 30));
    ASSERT_TRUE(emfCut);
    EXPECT_TRUE(emfCut->cut);
    EXPECT_EQ(emfCut->records, 2);
    EXPECT_EQ(U32At(emfCut->bits, 48), emfCut->bits.size());
    EXPECT_EQ(U32At(emfCut->bits, emfCut->bits.size() - 20), 14u);

    EXPECT_FALSE(ReadMetafile(Cut(wmf, 10)));  // not even a header
    EXPECT_FALSE(ReadMetafile(Bytes(64, 0x41)));
}

TEST(MetafileRecords, RecordsWhoseCountsPassTheirEndAreLeftOut) {
    Bytes wmf = RedRectangleWmf(false);
    wmf.resize(wmf.size() - 6);                       // the end record goes
    WmfRecord(wmf, 0x0325, {500, 1, 1, 2, 2});        // a polyline of 500 points with room for 2
    WmfRecord(wmf, 0x0521, {300, 0x4141, 5, 5});      // a text of 300 characters with room for 2
    WmfRecord(wmf, 0x0F43, {0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 40, 0, 100, 0, 100, 0});  // a bitmap without rows
    WmfRecord(wmf, 0x0000, {});
    auto read = ReadMetafile(wmf);
    // An ellipse's first parameter is a coordinate, never a count: kept.
    Bytes ellipse = RedRectangleWmf(false);
    ellipse.resize(ellipse.size() - 6);
    WmfRecord(ellipse, 0x0418, {700, 700, 300, 300});
    WmfRecord(ellipse, 0x0000, {});
    EXPECT_EQ(ReadMetafile(ellipse)->dropped, 0);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->records, 6);
    EXPECT_EQ(read->dropped, 3);
    EXPECT_EQ(read->bits, RedRectangleWmf(false));

    Bytes emf = RedRectangleEmf();
    emf.resize(emf.size() - 20);
    U32(emf, 4); U32(emf, 36); U32(emf, 0); U32(emf, 0); U32(emf, 9); U32(emf, 9);  // a polyline of
    U32(emf, 1000); U32(emf, 0);                                                   // 1000 points, room for 1
    U32(emf, 14); U32(emf, 20); U32(emf, 0); U32(emf, 16); U32(emf, 20);
    SetU32(emf, 48, static_cast<std::uint32_t>(emf.size()));
    auto emfRead = ReadMetafile(emf);
    ASSERT_TRUE(emfRead);
    EXPECT_EQ(emfRead->dropped, 1);
    EXPECT_EQ(emfRead->records, 3);
}

TEST(MetafileRecords, RecordsNamingObjectsOutsideTheTableAreLeftOut) {
    // An EMF brush made at handle 131073 of a table of 2 (the system's player writes there).
    Bytes emf = RedRectangleEmf();
    SetU32(emf, 88 + 8, 0x00020001);
    auto read = ReadMetafile(emf);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->dropped, 1);
    Bytes select = RedRectangleEmf();
    SetU32(select, 88 + 24 + 8, 7);  // select handle 7 of 2
    EXPECT_EQ(ReadMetafile(select)->dropped, 1);
    Bytes stock = RedRectangleEmf();
    SetU32(stock, 88 + 24 + 8, 0x80000005);  // a stock object may be selected
    EXPECT_EQ(ReadMetafile(stock)->dropped, 0);

    // A WMF deleting object 9 of a table of 1.
    Bytes wmf = RedRectangleWmf(false);
    wmf.resize(wmf.size() - 6);
    WmfRecord(wmf, 0x01F0, {9});
    WmfRecord(wmf, 0x0000, {});
    EXPECT_EQ(ReadMetafile(wmf)->dropped, 1);
}

TEST(MetafileRecords, AnEmptyHandleTableStillHoldsTheMetafile) {
    // The system's player puts the metafile itself in entry 0 of a table of nHandles
    // entries, so a header claiming none would have it write past the table.
    Bytes emf = RedRectangleEmf();
    SetU16(emf, 56, 0);
    auto read = ReadMetafile(emf);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->bits[56] | (read->bits[57] << 8), 1);
    EXPECT_EQ(read->dropped, 2);  // the brush made and selected at handle 1 of none
    EXPECT_EQ(ReadMetafile(RedRectangleEmf())->bits[56], 2);  // a sound count is kept
}

TEST(MetafileRecords, MutatedFilesAreReadWithinTheirBytes) {
    const Bytes seeds[] = {RedRectangleWmf(false), RedRectangleWmf(true), RedRectangleEmf()};
    Mutator m(0x3E7A);
    const std::size_t iterations = FuzzIterations(4000);
    std::size_t read = 0;
    for (std::size_t i = 0; i < iterations; ++i) {
        const Bytes input = m.Mutate(seeds[i % 3]);
        auto meta = ReadMetafile(input);
        if (!meta) continue;
        ++read;
        // What comes out is sound: read again, it keeps every record and is whole.
        auto again = ReadMetafile(meta->bits);
        ASSERT_TRUE(again) << i;
        EXPECT_EQ(again->records, meta->records) << i;
        EXPECT_EQ(again->dropped, 0) << i;
        EXPECT_FALSE(again->cut) << i;
    }
    EXPECT_GT(read, iterations / 4);
}

}  // namespace
