// Reading ZIP and LZH directories from archives built here: every entry's
// fields, each LZH header level, ZIP64 sizes, archives with something in front,
// and damaged or cut directories (what was read is kept, the reason given);
// then a fixed-seed fuzz loop over both readers.
#include <gtest/gtest.h>

#include "control/archive_view/archive_directory.h"
#include "control/archive_view/archive_listing.h"
#include "control/archive_view/tests/archive_writer.h"

namespace {

using namespace ztview;
using namespace ztview::testing;

std::optional<ArchiveDirectory> ReadAs(ArchiveFormat format, const Bytes& bytes) {
    MemoryProbe probe(std::as_bytes(std::span(bytes)));
    return format == ArchiveFormat::Zip ? ReadZipDirectory(probe) : ReadLzhDirectory(probe);
}

std::string Listing(const ArchiveDirectory& dir) {
    const ListingTable t = ArchiveTable(dir, [](const ArchiveEntry& e) { return e.name; });
    return PaddedLines(t, 0, t.LineCount() - 1);
}

TEST(ArchiveDirectory, ListsEveryEntryOfBothFormats) {
    const std::string expected =
        "Name              Size  Packed  Method    Date        Time\r\n"
        "README.TXT        1200     480  Deflated  1996-05-17  14:30:02\r\n"
        "docs/manual.doc  30000   30000  Stored    2001-12-31  23:59:58\r\n"
        "src/main.c        5000    1700  Deflated  1996-05-17  14:30:02\r\n";
    auto zip = ReadAs(ArchiveFormat::Zip, ZipArchive(SampleMembers(), "made here"));
    ASSERT_TRUE(zip);
    EXPECT_EQ(zip->trouble, "");
    EXPECT_EQ(zip->comment, "made here");
    EXPECT_EQ(Listing(*zip), expected);
    EXPECT_EQ(ArchiveInformation(*zip), "ZIP archive, 3 entries, 36200 bytes packed into 32180");

    auto lzh = ReadAs(ArchiveFormat::Lzh, LzhArchive(SampleMembers()));
    ASSERT_TRUE(lzh);
    EXPECT_EQ(lzh->trouble, "");
    const std::string lzhExpected =
        "Name              Size  Packed  Method  Date        Time\r\n"
        "README.TXT        1200     480  -lh5-   1996-05-17  14:30:02\r\n"
        "docs/manual.doc  30000   30000  -lh0-   2001-12-31  23:59:58\r\n"
        "src/main.c        5000    1700  -lh5-   1996-05-17  14:30:02\r\n";
    EXPECT_EQ(Listing(*lzh), lzhExpected);
    EXPECT_EQ(ArchiveInformation(*lzh), "LZH archive, 3 entries, 36200 bytes packed into 32180");
}

TEST(ArchiveDirectory, EmptyArchivesAndOtherFilesAreToldApart) {
    auto empty = ReadAs(ArchiveFormat::Zip, ZipArchive({}));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->entries.empty());
    EXPECT_EQ(ArchiveInformation(*empty), "ZIP archive, 0 entries");
    auto emptyLzh = ReadAs(ArchiveFormat::Lzh, Bytes{0});
    ASSERT_TRUE(emptyLzh);
    EXPECT_TRUE(emptyLzh->entries.empty());
    for (const Bytes& junk : {Bytes{}, Bytes(300, 0x41), Bytes{'P', 'K', 5, 6}})
        for (auto f : {ArchiveFormat::Zip, ArchiveFormat::Lzh}) EXPECT_FALSE(ReadAs(f, junk)) << junk.size();
    // An LZH archive is no ZIP archive, and the other way round.
    EXPECT_FALSE(ReadAs(ArchiveFormat::Zip, LzhArchive(SampleMembers())));
    EXPECT_FALSE(ReadAs(ArchiveFormat::Lzh, ZipArchive(SampleMembers())));
}

TEST(ArchiveDirectory, ZipFoundBehindAStubAndPastALongComment) {
    // A self-extracting archive: a program in front, offsets counted from the archive's start.
    Bytes sfx(5000, 0x90);
    const Bytes zip = ZipArchive(SampleMembers(), std::string(65535, 'c'));
    sfx.insert(sfx.end(), zip.begin(), zip.end());
    auto dir = ReadAs(ArchiveFormat::Zip, sfx);
    ASSERT_TRUE(dir);
    EXPECT_EQ(dir->trouble, "");
    ASSERT_EQ(dir->entries.size(), 3u);
    EXPECT_EQ(dir->entries[2].name, "src/main.c");
    EXPECT_EQ(dir->comment.size(), 65535u);
}

TEST(ArchiveDirectory, Zip64SizesAndFlagsAreRead) {
    Bytes zip = ZipArchive({{"big.bin", 0xFFFFFFFF, 0xFFFFFFFF, 8, kDate1996, kTime1430}});
    // Give the central entry a ZIP64 extra field with 6 GB unpacked and 5 GB packed, marked encrypted and UTF-8.
    const std::size_t cd = zip.size() - 22 - (46 + 7);
    Bytes extra;
    U16(extra, 1); U16(extra, 16);
    U32(extra, 0x80000000u); U32(extra, 1);  // 0x180000000
    U32(extra, 0x40000000u); U32(extra, 1);  // 0x140000000
    SetU16(zip, cd + 8, 0x0801);
    SetU16(zip, cd + 30, static_cast<unsigned>(extra.size()));
    zip.insert(zip.begin() + static_cast<std::ptrdiff_t>(cd + 46 + 7), extra.begin(), extra.end());
    SetU32(zip, zip.size() - 22 + 12, 46 + 7 + static_cast<std::uint32_t>(extra.size()));
    auto dir = ReadAs(ArchiveFormat::Zip, zip);
    ASSERT_TRUE(dir);
    ASSERT_EQ(dir->entries.size(), 1u);
    EXPECT_EQ(dir->entries[0].size, 0x180000000ull);
    EXPECT_EQ(dir->entries[0].packed, 0x140000000ull);
    EXPECT_TRUE(dir->entries[0].encrypted);
    EXPECT_EQ(dir->entries[0].spelling, NameSpelling::Utf8);
    EXPECT_NE(Listing(*dir).find("Deflated, encrypted"), std::string::npos);
}

TEST(ArchiveDirectory, DamagedDirectoriesKeepWhatWasRead) {
    const Bytes zip = ZipArchive(SampleMembers());
    const std::size_t end = zip.size() - 22;
    const std::size_t second = end - (46 + 10) - (46 + 15);  // start of the second central entry
    struct Case { const char* what; Bytes bytes; std::size_t entries; const char* trouble; };
    Bytes badSignature = zip;
    badSignature[second] = 'X';
    Bytes longName = zip;
    SetU16(longName, second + 28, 0xFFFF);
    Bytes manyEntries = zip;
    SetU16(manyEntries, end + 10, 0xFFFE);
    Bytes hugeDirectory = zip;
    SetU32(hugeDirectory, end + 12, 0xFFFFFF00u);
    Bytes offsetOutside = zip;
    SetU32(offsetOutside, end + 16, 0x7FFFFFFF);
    const Case cases[] = {
        {"signature", badSignature, 1, "The archive's directory is damaged after entry 1."},
        {"name length", longName, 1, "The archive's directory ends inside entry 2."},
        {"entry count", manyEntries, 3, "The archive's directory ends before its last entry."},
        {"directory size", hugeDirectory, 3, "The archive's directory is larger than the file."},
        {"directory offset", offsetOutside, 3, ""},
    };
    for (const Case& c : cases) {
        auto dir = ReadAs(ArchiveFormat::Zip, c.bytes);
        ASSERT_TRUE(dir) << c.what;
        EXPECT_EQ(dir->entries.size(), c.entries) << c.what;
        EXPECT_EQ(dir->trouble, c.trouble) << c.what;
    }
    // Cut inside the end record: not found at all.
    EXPECT_FALSE(ReadAs(ArchiveFormat::Zip, Cut(zip, zip.size() - 4)));
}

TEST(ArchiveDirectory, DamagedOrCutLzhKeepsTheEntriesBefore) {
    const Bytes lzh = LzhArchive(SampleMembers());
    const std::size_t second = 2 + lzh[0] + 480;  // first header and its data
    Bytes badMethod = lzh;
    badMethod[second + 3] = 'X';
    Bytes badLevel = lzh;
    badLevel[second + 20] = 7;
    Bytes badExtension = lzh;
    const std::size_t extSize = second + 2 + lzh[second] - 2;
    SetU16(badExtension, extSize, 2);
    Bytes hugePacked = lzh;
    SetU32(hugePacked, second + 7, 0xFFFFFFF0u);
    struct Case { const char* what; Bytes bytes; std::size_t entries; const char* trouble; } cases[] = {
        {"method", badMethod, 1, "The archive is damaged after entry 1."},
        {"level", badLevel, 1, "An entry has a header of an unknown level after entry 1."},
        {"extension size", badExtension, 1, "An entry's extended header is damaged after entry 1."},
        {"packed size", hugePacked, 2, "The archive is cut short after entry 2."},
        {"cut in the data", Cut(lzh, second + 100), 2, "The archive is cut short after entry 2."},
        {"cut in a header", Cut(lzh, second + 10), 1, "The archive is cut short after entry 1."},
        {"no end mark", Cut(lzh, lzh.size() - 1), 3, ""},
    };
    for (const Case& c : cases) {
        auto dir = ReadAs(ArchiveFormat::Lzh, c.bytes);
        ASSERT_TRUE(dir) << c.what;
        EXPECT_EQ(dir->entries.size(), c.entries) << c.what;
        EXPECT_EQ(dir->trouble, c.trouble) << c.what;
    }
}

TEST(ArchiveDirectory, TimesFromDosAndUnix) {
    auto t = TimeFromDos(kDate2001, kTime2359);
    ASSERT_TRUE(t);
    EXPECT_EQ(std::tie(t->year, t->month, t->day, t->hour, t->minute, t->second),
              std::make_tuple(2001, 12, 31, 23, 59, 58));
    EXPECT_FALSE(TimeFromDos(0, 0));  // month 0
    const ArchiveTime u = TimeFromUnix(951782400);  // 2000-02-29 00:00:00
    EXPECT_EQ(std::tie(u.year, u.month, u.day, u.hour), std::make_tuple(2000, 2, 29, 0));
    const ArchiveTime last = TimeFromUnix(0xFFFFFFFFu);  // 2106-02-07 06:28:15
    EXPECT_EQ(std::tie(last.year, last.month, last.day, last.second), std::make_tuple(2106, 2, 7, 15));
}

TEST(ArchiveDirectory, FuzzedArchivesNeverRunPastTheirBytes) {
    const Bytes seeds[] = {ZipArchive(SampleMembers(), "note"), LzhArchive(SampleMembers())};
    Mutator mutator(2112);
    const std::size_t n = FuzzIterations(3000);
    for (std::size_t i = 0; i < n; ++i) {
        const Bytes input = mutator.Mutate(seeds[i % 2]);
        for (auto f : {ArchiveFormat::Zip, ArchiveFormat::Lzh}) {
            auto dir = ReadAs(f, input);
            if (!dir) continue;
            EXPECT_LE(dir->entries.size(), input.size() / 22 + 1);
            const ListingTable t = ArchiveTable(*dir, [](const ArchiveEntry& e) { return e.name; });
            EXPECT_FALSE(PaddedLines(t, 0, t.LineCount() - 1).empty());
        }
    }
}

}  // namespace
