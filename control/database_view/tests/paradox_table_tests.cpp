// Reading Paradox tables built here: the header and fields of each version,
// every field type as the view shows it, records spread over blocks chained
// out of file order, windows of a large table read without walking it, and
// tables whose header, blocks or length disagree (what can be read is kept,
// the disagreement told); then a fixed-seed fuzz loop.
#include <gtest/gtest.h>

#include "control/database_view/paradox_table.h"
#include "control/database_view/table_source.h"
#include "control/database_view/tests/paradox_writer.h"

namespace {

using namespace ztview;
using namespace ztview::testing;
using Rows = std::vector<std::vector<std::string>>;

// A probe that counts what is read through it.
class CountingProbe : public MemoryProbe {
public:
    explicit CountingProbe(const Bytes& b) : MemoryProbe(std::as_bytes(std::span(b))) {}
    std::size_t ReadAt(std::uint64_t offset, std::span<std::byte> out) const override {
        ++reads;
        const std::size_t n = MemoryProbe::ReadAt(offset, out);
        bytes += n;
        return n;
    }
    mutable std::size_t reads = 0, bytes = 0;
};

std::optional<ParadoxTable> Read(const Bytes& bytes) {
    MemoryProbe probe(std::as_bytes(std::span(bytes)));
    return ReadParadoxTable(probe);
}

Rows Records(const Bytes& bytes, const ParadoxTable& t, std::uint64_t first, std::size_t n) {
    MemoryProbe probe(std::as_bytes(std::span(bytes)));
    return ReadParadoxRecords(probe, t, first, n);
}

// Records "r0", "r1", ... of the sample fields, their amount the record's number.
std::vector<Bytes> Numbered(int n) {
    std::vector<Bytes> records;
    for (int i = 0; i < n; ++i)
        records.push_back(PxRecord({PxAlpha(PxName("r", i), 12), PxDouble(i), PxBlank(4), PxBlank(1)}));
    return records;
}

const Rows kSampleCells = {
    {"Ada", "12.50", "1815-12-10", "True"},
    {"Brian", "-7.00", "1942-09-09", "False"},
    {"Grace", "1234.56", "", ""},
};

TEST(ParadoxTable, ReadsTheHeaderFieldsAndRecordsOfEachVersion) {
    struct Case { unsigned version; } cases[] = {{3}, {4}, {9}, {11}, {12}};
    for (const Case& c : cases) {
        PxOptions o;
        o.version = c.version;
        o.tableName = "people.db";
        const Bytes file = ParadoxFile(PxSampleFields(), PxSampleRecords(), o);
        auto t = Read(file);
        ASSERT_TRUE(t) << c.version;
        EXPECT_EQ(t->trouble, "") << c.version;
        EXPECT_EQ(t->version, c.version);
        EXPECT_EQ(t->tableName, "people.db") << c.version;
        EXPECT_EQ(t->headerSize, 0x800u);
        EXPECT_EQ(t->blockSize, 0x400u);
        EXPECT_EQ(t->recordSize, 25u);
        EXPECT_EQ(t->claimedRecords, 3u);
        EXPECT_EQ(t->records, 3u);
        EXPECT_FALSE(t->encrypted);
        EXPECT_EQ(t->codePage, c.version >= 5 ? 437u : 0u) << c.version;  // 3.x tables do not name theirs
        ASSERT_EQ(t->fields.size(), 4u);
        EXPECT_EQ(t->fields[0].name, "Name");
        EXPECT_EQ(t->fields[3].name, "Paid") << c.version;
        EXPECT_EQ(t->fields[1].type, 0x05);
        EXPECT_EQ(t->fields[2].offset, 20u);
        EXPECT_TRUE(t->fields[1].RightAligned());
        EXPECT_FALSE(t->fields[2].RightAligned());
        EXPECT_EQ(Records(file, *t, 0, 10), kSampleCells) << c.version;
    }
}

TEST(ParadoxTable, ShowsEveryFieldTypeAsAUserReadsIt) {
    const std::vector<PxFieldShape> fields = {
        {"Short", 0x03, 2},     {"Long", 0x04, 4},   {"Counter", 0x16, 4}, {"Number", 0x06, 8},
        {"Time", 0x14, 4},      {"Stamp", 0x15, 8},  {"Notes", 0x0C, 21},  {"Picture", 0x10, 10},
        {"Binary", 0x0D, 10},   {"Exact", 0x17, 2},  {"Raw", 0x18, 3},     {"Text", 0x01, 6},
    };
    const double stamp = 728783.0 * 86400000 + 49530000;  // 1996-05-04 13:45:30
    const std::vector<Bytes> records = {
        PxRecord({PxInt(-5, 2), PxInt(100000, 4), PxInt(1, 4), PxDouble(1234.5678), PxInt(49530250, 4),
                  PxDouble(stamp), PxBlob("a short memo", 12, 21), PxBlob("", 5000, 10), PxBlob("", 0, 10),
                  Bytes(17, 0x81), Bytes{1, 2, 3}, PxAlpha("a\tb", 6)}),
        PxRecord({PxInt(32767, 2), PxInt(-2147483647, 4), PxInt(2, 4), PxDouble(-0.25), PxInt(0, 4),
                  PxDouble(86400000.0), PxBlob("", 0, 21), PxBlank(10), PxBlob("", 7, 10), PxBlank(17),
                  PxBlank(3), PxAlpha("", 6)}),
        PxRecord({PxBlank(2), PxBlank(4), PxBlank(4), PxBlank(8), PxBlank(4), PxBlank(8), PxBlank(21), PxBlank(10),
                  PxBlank(10), PxBlank(17), PxBlank(3), PxAlpha("full!!", 6)}),
    };
    const Bytes file = ParadoxFile(fields, records, PxVersion(12));
    auto t = Read(file);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->trouble, "");
    EXPECT_EQ(t->fields[9].length, 17u);
    EXPECT_EQ(t->fields[9].decimals, 2u);
    EXPECT_EQ(t->recordSize, 2u + 4 + 4 + 8 + 4 + 8 + 21 + 10 + 10 + 17 + 3 + 6);
    const Rows expected = {
        {"-5", "100000", "1", "1234.5678", "13:45:30.250", "1996-05-04 13:45:30", "(Memo)", "(Graphic)", "", "(BCD)",
         "(Bytes)", "a b"},
        {"32767", "-2147483647", "2", "-0.25", "00:00:00", "0001-01-01 00:00:00", "", "", "(BLOB)", "", "", ""},
        {"", "", "", "", "", "", "", "", "", "", "", "full!!"},
    };
    EXPECT_EQ(Records(file, *t, 0, 10), expected);
}

TEST(ParadoxTable, ReadsWindowsOfRecordsAcrossBlocksInChainOrder) {
    const std::vector<Bytes> records = Numbered(10);
    PxOptions o;
    o.perBlock = 4;
    o.chain = {3, 1, 2};  // the first records lie in the file's last block
    const Bytes file = ParadoxFile(PxSampleFields(), records, o);
    auto t = Read(file);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->trouble, "");
    ASSERT_EQ(t->blocks.size(), 3u);
    EXPECT_EQ(t->blocks[0].number, 3u);
    EXPECT_EQ(t->blocks[2].firstRecord, 8u);
    EXPECT_EQ(t->blocks[2].records, 2u);
    EXPECT_EQ(t->records, 10u);
    const Rows all = Records(file, *t, 0, 100);
    ASSERT_EQ(all.size(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(all[i][0], PxName("r", i));
    struct Window { std::uint64_t first; std::size_t count; std::vector<std::string> names; } windows[] = {
        {3, 3, {"r3", "r4", "r5"}}, {7, 2, {"r7", "r8"}}, {9, 5, {"r9"}}, {10, 5, {}}, {0, 0, {}},
    };
    for (const Window& w : windows) {
        std::vector<std::string> names;
        for (const auto& r : Records(file, *t, w.first, w.count)) names.push_back(r[0]);
        EXPECT_EQ(names, w.names) << w.first;
    }
}

TEST(ParadoxTable, AWindowOfALargeTableReadsOnlyItsBlock) {
    std::vector<Bytes> records;
    for (int i = 0; i < 30000; ++i)
        records.push_back(
            PxRecord({PxAlpha(std::to_string(i), 12), PxDouble(i), PxInt(700000 + i, 4), PxLogical(i % 2)}));
    PxOptions o;
    o.blockCode = 4;
    const Bytes file = ParadoxFile(PxSampleFields(), records, o);
    CountingProbe probe(file);
    auto t = ReadParadoxTable(probe);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->records, 30000u);
    EXPECT_EQ(t->blocks.size(), 185u);
    // Opening reads the block headers a run of blocks at a time, not once per block.
    EXPECT_LE(probe.reads, 2u + 185 / 16 + 1);
    probe.reads = probe.bytes = 0;
    const auto rows = ReadParadoxRecords(probe, *t, 29993, 5);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0][0], "29993");
    EXPECT_EQ(rows[4][2], "1999-08-31");
    EXPECT_EQ(probe.reads, 1u);
    EXPECT_EQ(probe.bytes, 5u * 25);
}

TEST(ParadoxTable, ChainsOutOfFileOrderAreIndexedWithoutReadingTheFileOverAndOver) {
    const std::vector<Bytes> records = Numbered(2000);
    struct Case { const char* what; std::vector<unsigned> chain; std::size_t mostReads; } cases[] = {
        {"backwards", {}, 2 + 1 + 400 / 64 + 1},  // the header, the last block alone, then runs ending at a block
        {"scattered", {}, 2 + 400},
    };
    for (unsigned b = 400; b >= 1; --b) cases[0].chain.push_back(b);
    for (unsigned b = 0; b < 400; ++b) cases[1].chain.push_back(1 + (b * 157) % 400);  // 157 and 400 share no factor
    for (const Case& c : cases) {
        PxOptions o;
        o.perBlock = 5;
        o.chain = c.chain;
        const Bytes file = ParadoxFile(PxSampleFields(), records, o);
        CountingProbe probe(file);
        auto t = ReadParadoxTable(probe);
        ASSERT_TRUE(t) << c.what;
        EXPECT_EQ(t->trouble, "") << c.what;
        EXPECT_EQ(t->records, 2000u) << c.what;
        EXPECT_EQ(t->blocks.front().number, c.chain.front()) << c.what;
        EXPECT_LE(probe.reads, c.mostReads) << c.what;
        EXPECT_LE(probe.bytes, 3 * file.size()) << c.what;
        const auto last = ReadParadoxRecords(probe, *t, 1999, 1);
        ASSERT_EQ(last.size(), 1u) << c.what;
        EXPECT_EQ(last[0][0], "r1999") << c.what;
    }
}

TEST(ParadoxTable, DamagedTablesShowTheRecordsBeforeTheDamageAndSayWhatIsWrong) {
    const std::vector<Bytes> records = Numbered(9);
    PxOptions o;
    o.perBlock = 3;
    const Bytes file = ParadoxFile(PxSampleFields(), records, o);
    const std::size_t block2 = 0x800 + 0x400, block3 = 0x800 + 0x800;
    Bytes loop = file;
    SetU16(loop, block3, 1);  // the last block links back to the first
    Bytes pastEnd = file;
    SetU16(pastEnd, block2, 40);
    Bytes backLink = file;
    SetU16(backLink, block3 + 2, 1);
    Bytes tooMany = file;
    SetU16(tooMany, block2 + 4, 60 * 25);
    Bytes between = file;
    SetU16(between, block2 + 4, 30);
    Bytes claimed = file;
    SetU32(claimed, 6, 4000000000u);
    Bytes emptyBlock = file;
    SetU16(emptyBlock, block2 + 4, 0x10000 - 25);
    Bytes firstPastEnd = file;
    SetU16(firstPastEnd, 0x0E, 9);
    Bytes shortRecord = file;
    SetU16(shortRecord, 0, 20);
    Bytes longRecord = file;
    SetU16(longRecord, 0, 30);
    Bytes hugeRecord = file;
    SetU16(hugeRecord, 0, 2000);
    struct Case { const char* what; Bytes bytes; std::uint64_t records; const char* trouble; } cases[] = {
        {"cut in a block", Cut(file, block3 + 6 + 25 + 10), 7, "The file ends after 7 of its 9 records."},
        {"cut at a block", Cut(file, block3), 6, "The file ends after 6 of its 9 records."},
        {"cut after the header", Cut(file, 0x800), 0, "The file ends after 0 of its 9 records."},
        {"chain loops", loop, 9, "The chain of blocks comes back to block 1."},
        {"link past the end", pastEnd, 6, "Block 2 links to block 40, which the file does not hold."},
        {"wrong back link", backLink, 9, "Block 3 does not link back to block 2."},
        {"too many in a block", tooMany, 3 + 40 + 3, "Block 2 says it holds more records than fit in a block."},
        {"last record between two", between, 3 + 2 + 3, "Block 2 gives a last record between two records."},
        {"record count", claimed, 9, "The blocks hold 9 records; the header says 4000000000."},
        {"empty block", emptyBlock, 6, "The blocks hold 6 records; the header says 9."},
        {"first block past the end", firstPastEnd, 0, "The first block, 9, lies past the end of the file."},
        {"record shorter than its fields", shortRecord, 0,
         "The fields are longer than the record size the header gives."},
        {"record longer than its fields", longRecord, 6, "The record size is larger than its fields."},
        {"record larger than a block", hugeRecord, 0, "A record is larger than a block."},
    };
    for (const Case& c : cases) {
        auto t = Read(c.bytes);
        ASSERT_TRUE(t) << c.what;
        EXPECT_EQ(t->records, c.records) << c.what;
        EXPECT_EQ(t->trouble, c.trouble) << c.what;
        const Rows rows = Records(c.bytes, *t, 0, 1000);
        EXPECT_EQ(rows.size(), c.records) << c.what;
        if (!rows.empty() && std::string(c.what).rfind("record", 0) != 0) {
            EXPECT_EQ(rows[0][0], "r0") << c.what;
        }
    }
}

TEST(ParadoxTable, TellsTheCodePageItsHeaderNames) {
    struct Case { unsigned stored, told; } cases[] = {
        {850, 850}, {852, 852}, {1252, 1252}, {0, 0}, {1200, 0}, {65001, 0},
    };
    for (const Case& c : cases) {
        PxOptions o;
        o.codePage = c.stored;
        auto t = Read(ParadoxFile(PxSampleFields(), PxSampleRecords(), o));
        ASSERT_TRUE(t) << c.stored;
        EXPECT_EQ(t->codePage, c.told) << c.stored;
    }
}

TEST(ParadoxTable, EncryptedTablesShowTheirFieldsButNoRecords) {
    for (unsigned version : {4u, 9u}) {
        PxOptions o;
        o.version = version;
        o.encrypted = true;
        auto t = Read(ParadoxFile(PxSampleFields(), PxSampleRecords(), o));
        ASSERT_TRUE(t) << version;
        EXPECT_TRUE(t->encrypted);
        EXPECT_EQ(t->fields.size(), 4u);
        EXPECT_EQ(t->records, 0u);
        EXPECT_EQ(t->trouble, "The table is encrypted; its records are not shown.");
    }
}

TEST(ParadoxTable, FilesThatAreNoParadoxTableAreRefused) {
    const Bytes file = ParadoxFile(PxSampleFields(), PxSampleRecords());
    auto with = [&](std::size_t at, std::uint8_t v) {
        Bytes b = file;
        b[at] = v;
        return b;
    };
    Bytes noNameEnd = file;
    std::fill(noNameEnd.begin() + 0x78 + 28 + 79, noNameEnd.begin() + 0x800, 'x');
    Bytes smallHeader = file;
    SetU16(smallHeader, 2, 0x78 + 10);
    struct Case { const char* what; Bytes bytes; } cases[] = {
        {"primary index", with(4, 1)},    {"block size 0", with(5, 0)},    {"block size 33", with(5, 33)},
        {"version 2", with(0x39, 2)},     {"version 13", with(0x39, 13)},  {"no fields", with(0x21, 0)},
        {"record size 0", [&] { Bytes b = file; SetU16(b, 0, 0); return b; }()},
        {"cut in the field names", Cut(file, 0xE8)},
        {"cut before the fixed part ends", Cut(file, 0x50)},
        {"names never end", noNameEnd},
        {"header smaller than its fields", smallHeader},
        {"text", Bytes(4000, 'A')},
        {"nothing", Bytes{}},
    };
    for (const Case& c : cases) EXPECT_FALSE(Read(c.bytes)) << c.what;
}

TEST(ParadoxTable, IsTheTableSourceOfItsKind) {
    const Bytes file = ParadoxFile(PxSampleFields(), PxSampleRecords());
    MemoryProbe probe(std::as_bytes(std::span(file)));
    ASSERT_TRUE(ServesTableKind(zt::ztParadox));
    auto source = OpenTableSource(probe, zt::ztParadox);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->Description(), "Paradox table, 3 records, 4 fields");
    EXPECT_EQ(source->CodePage(), 437u);
    EXPECT_EQ(source->RowCount(), 3u);
    ASSERT_EQ(source->Columns().size(), 4u);
    EXPECT_EQ(source->Columns()[1].name, "Amount");
    EXPECT_TRUE(source->Columns()[1].rightAligned);
    EXPECT_EQ(source->Columns()[0].widthChars, 12);
    EXPECT_EQ(source->Columns()[2].widthChars, 10);  // YYYY-MM-DD
    const auto rows = source->ReadRows(probe, 1, 5);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].cells, kSampleCells[1]);
    EXPECT_FALSE(rows[0].deleted);

    const Bytes cut = Cut(file, file.size() - 0x400 + 6 + 25);
    MemoryProbe cutProbe(std::as_bytes(std::span(cut)));
    auto one = OpenTableSource(cutProbe, zt::ztParadox);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->Description(), "Paradox table, 1 record, 4 fields. The file ends after 1 of its 3 records.");
    const Bytes text(3000, 'x');
    MemoryProbe textProbe(std::as_bytes(std::span(text)));
    EXPECT_FALSE(OpenTableSource(textProbe, zt::ztParadox));
    // A dBASE table is no Paradox table, whatever its name says.
    EXPECT_FALSE(OpenTableSource(probe, zt::ztDbase));
}

TEST(ParadoxTable, FuzzedTablesNeverRunPastTheirBytes) {
    std::vector<Bytes> records = PxSampleRecords();
    for (int i = 0; i < 60; ++i) records.push_back(records[static_cast<std::size_t>(i % 3)]);
    PxOptions o;
    o.perBlock = 7;
    o.chain = {2, 5, 1, 3, 4, 6, 9, 7, 8, 10};
    const Bytes seeds[] = {ParadoxFile(PxSampleFields(), records, o),
                           ParadoxFile(PxSampleFields(), PxSampleRecords(), PxVersion(3))};
    Mutator mutator(1979);
    const std::size_t n = FuzzIterations(3000);
    for (std::size_t i = 0; i < n; ++i) {
        const Bytes input = mutator.Mutate(seeds[i % 2]);
        auto t = Read(input);
        if (!t) continue;
        EXPECT_LE(t->records * t->recordSize, input.size());
        EXPECT_LE(t->blocks.size(), input.size() / t->blockSize + 1);
        for (const auto& r : Records(input, *t, 0, 100)) EXPECT_EQ(r.size(), t->fields.size());
        if (t->records > 3) {
            EXPECT_LE(Records(input, *t, t->records - 2, 10).size(), 2u);
        }
    }
}

}  // namespace
