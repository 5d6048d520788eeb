// Reading dBASE tables built here: the fields, the records as the view shows
// them, windows of records, and headers that disagree with their fields or
// with the file (what can be read is kept, the disagreement told); then a
// fixed-seed fuzz loop.
#include <gtest/gtest.h>

#include "control/database_view/dbase_table.h"
#include "control/database_view/table_source.h"
#include "control/database_view/tests/dbase_writer.h"

namespace {

using namespace ztview;
using namespace ztview::testing;

std::optional<DbaseTable> Read(const Bytes& bytes) {
    MemoryProbe probe(std::as_bytes(std::span(bytes)));
    return ReadDbaseTable(probe);
}

std::vector<DbaseRecord> Records(const Bytes& bytes, const DbaseTable& t, std::uint64_t first, std::size_t n) {
    MemoryProbe probe(std::as_bytes(std::span(bytes)));
    return ReadDbaseRecords(probe, t, first, n);
}

TEST(DbaseTable, ReadsTheFieldsAndTheRecordsAsShown) {
    const Bytes file = DbaseFile(SampleFields(), SampleRows(), {false, true, false});
    auto t = Read(file);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->trouble, "");
    ASSERT_EQ(t->fields.size(), 4u);
    EXPECT_EQ(t->fields[1].name, "AMOUNT");
    EXPECT_EQ(t->fields[1].type, 'N');
    EXPECT_TRUE(t->fields[1].RightAligned());
    EXPECT_EQ(t->fields[2].offset, 20u);
    EXPECT_EQ(t->records, 3u);
    const auto rows = Records(file, *t, 0, 10);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"Ada", "12.50", "1815-12-10", "True"}));
    EXPECT_EQ(rows[1].cells, (std::vector<std::string>{"Brian", "7.00", "1942-09-09", "False"}));
    EXPECT_EQ(rows[2].cells, (std::vector<std::string>{"Grace", "1234.56", "", ""}));
    EXPECT_TRUE(rows[1].deleted);
    EXPECT_FALSE(rows[0].deleted);
    // A window in the middle, and one past the end.
    const auto middle = Records(file, *t, 1, 1);
    ASSERT_EQ(middle.size(), 1u);
    EXPECT_EQ(middle[0].cells[0], "Brian");
    EXPECT_TRUE(Records(file, *t, 3, 5).empty());
}

TEST(DbaseTable, HeadersThatDisagreeWithTheFileAreToldAndBounded) {
    const Bytes file = DbaseFile(SampleFields(), SampleRows());
    Bytes manyRecords = file;
    SetU32(manyRecords, 4, 0xFFFFFFF0u);
    Bytes shortRecord = file;
    SetU16(shortRecord, 10, 10);
    Bytes longRecord = file;
    SetU16(longRecord, 10, 40);
    struct Case { const char* what; Bytes bytes; std::uint64_t records; const char* trouble; } cases[] = {
        {"record count", manyRecords, 3, "The file ends after 3 of its 4294967280 records."},
        {"cut", Cut(file, file.size() - 10), 2, "The file ends after 2 of its 3 records."},
        {"record size too small", shortRecord, 0, "The fields are longer than the record size the header gives."},
        {"record size too large", longRecord, 2, "The file ends after 2 of its 3 records."},
    };
    for (const Case& c : cases) {
        auto t = Read(c.bytes);
        ASSERT_TRUE(t) << c.what;
        EXPECT_EQ(t->records, c.records) << c.what;
        EXPECT_EQ(t->trouble, c.trouble) << c.what;
        EXPECT_LE(Records(c.bytes, *t, 0, 1000).size(), c.records) << c.what;
    }
    // No table at all: a wrong version byte, a header cut before its end mark, no fields.
    Bytes version = file;
    version[0] = 0x55;
    EXPECT_FALSE(Read(version));
    EXPECT_FALSE(Read(Cut(file, 60)));
    EXPECT_FALSE(Read(DbaseFile({}, {})));
    EXPECT_FALSE(Read(Bytes(10, 3)));
}

TEST(DbaseTable, ServedAsATableSourceByItsKindOnly) {
    const Bytes file = DbaseFile(SampleFields(), SampleRows(), {false, true, false});
    MemoryProbe probe(std::as_bytes(std::span(file)));
    EXPECT_TRUE(ServesTableKind(zt::ztDbase));
    EXPECT_FALSE(ServesTableKind(zt::ztLotus));
    EXPECT_EQ(OpenTableSource(probe, zt::ztLotus), nullptr);
    auto source = OpenTableSource(probe, zt::ztDbase);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Description(), "dBASE table, 3 records, 4 fields");
    ASSERT_EQ(source->Columns().size(), 4u);
    // As wide as the field's shown text or its name; numbers to the right.
    EXPECT_EQ(source->Columns()[0].name, "NAME");
    EXPECT_EQ(source->Columns()[0].widthChars, 12);
    EXPECT_EQ(source->Columns()[2].widthChars, 10);  // a date of 8 shows as 1815-12-10
    EXPECT_EQ(source->Columns()[3].widthChars, 5);   // a logical of 1 as False
    EXPECT_TRUE(source->Columns()[1].rightAligned);
    EXPECT_FALSE(source->Columns()[2].rightAligned);
    EXPECT_EQ(source->RowCount(), 3u);
    const auto rows = source->ReadRows(probe, 1, 5);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].deleted);
    EXPECT_EQ(rows[1].cells, (std::vector<std::string>{"Grace", "1234.56", "", ""}));

    // One record, one field, and a cut file: the counts and the trouble on one line.
    const Bytes one = DbaseFile({{"X", 'C', 3, 0}}, {{"a"}, {"b"}});
    const Bytes cut = Cut(one, one.size() - 3);
    MemoryProbe cutProbe(std::as_bytes(std::span(cut)));
    auto cutSource = OpenTableSource(cutProbe, zt::ztDbase);
    ASSERT_NE(cutSource, nullptr);
    EXPECT_EQ(cutSource->Description(), "dBASE table, 1 record, 1 field. The file ends after 1 of its 2 records.");
    const Bytes junk(300, 0x41);
    MemoryProbe junkProbe(std::as_bytes(std::span(junk)));
    EXPECT_EQ(OpenTableSource(junkProbe, zt::ztDbase), nullptr);
}

TEST(DbaseTable, TheLanguageDriverNamesTheCodePageOfTheTexts) {
    Bytes file = DbaseFile(SampleFields(), SampleRows());
    MemoryProbe probe(std::as_bytes(std::span(file)));
    EXPECT_EQ(OpenTableSource(probe, zt::ztDbase)->CodePage(), 0u);  // not said: shown as stored
    struct Case { unsigned driver, codePage; } cases[] = {{0x01, 437}, {0x02, 850}, {0x03, 1252}, {0x57, 1252},
                                                         {0x64, 852}, {0xC8, 1250}, {0xC9, 1251}, {0x99, 0}};
    for (const Case& c : cases) {
        file[29] = static_cast<std::uint8_t>(c.driver);
        auto source = OpenTableSource(probe, zt::ztDbase);
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->CodePage(), c.codePage) << c.driver;
    }
}

TEST(DbaseTable, FuzzedTablesNeverRunPastTheirBytes) {
    const Bytes seed = DbaseFile(SampleFields(), SampleRows());
    Mutator mutator(1987);
    const std::size_t n = FuzzIterations(3000);
    for (std::size_t i = 0; i < n; ++i) {
        const Bytes input = mutator.Mutate(seed);
        auto t = Read(input);
        if (!t) continue;
        EXPECT_LE(t->records * t->recordSize, input.size());
        for (const auto& r : Records(input, *t, 0, 100)) EXPECT_EQ(r.cells.size(), t->fields.size());
    }
}

}  // namespace
