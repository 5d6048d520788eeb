// A table as the grid's cells, over dBASE files built here: the heads, widths
// and alignment of the fields, the records read a block at a time around the
// row asked for (a million-record table reads one block to show its end), a
// source that reads fewer records at once than asked, a file cut after it
// was opened, and the information line of a cell.
#include <gtest/gtest.h>

#include "control/database_view/tests/dbase_writer.h"
#include "control/worksheet_grid/table_cells.h"
#include "modules/common/file_types.h"
#include "modules/common/worksheet_context.h"

namespace {

using namespace ztview;
using namespace ztview::testing;

// Hands out a probe over the bytes held now; counts the opens and can fail them.
struct Files {
    Bytes bytes;
    int opens = 0;
    bool fail = false;
    TableCells::FileOpener Opener() {
        return [this](const std::string&) -> std::unique_ptr<FileProbe> {
            ++opens;
            if (fail) return nullptr;
            return std::make_unique<MemoryProbe>(std::as_bytes(std::span(bytes)));
        };
    }
};

TEST(TableCells, FieldsAreTheColumnsAndRecordsTheRows) {
    Files files{DbaseFile(SampleFields(), SampleRows(), {false, true, false})};
    TableCells cells(zt::ztDbase, files.Opener());
    ASSERT_TRUE(cells.Open("people.dbf"));
    EXPECT_TRUE(cells.IsTable());
    EXPECT_EQ(cells.RowCount(), 3);
    EXPECT_EQ(cells.LastColumn(), 3);
    EXPECT_EQ(cells.ColumnHead(0), "NAME");
    EXPECT_EQ(cells.ColumnHead(3), "PAID");
    EXPECT_EQ(cells.ColumnHead(4), "");
    EXPECT_EQ(cells.ColumnChars(0), 13);  // the field's 12 and one to spare
    EXPECT_EQ(cells.ColumnChars(3), 6);   // "False"
    std::string text;
    int alignment = -1;
    bool isNumber = true;
    ASSERT_TRUE(cells.ShownText(2, 1, text, alignment, &isNumber));
    EXPECT_EQ(text, "1234.56");
    EXPECT_EQ(alignment, zt::CELL_RIGHT);
    EXPECT_FALSE(isNumber);  // shown as the file holds it, never as asterisks
    ASSERT_TRUE(cells.ShownText(1, 0, text, alignment));
    EXPECT_EQ(text, "Brian");
    EXPECT_EQ(alignment, zt::CELL_LEFT);
    EXPECT_FALSE(cells.ShownText(2, 2, text, alignment));  // empty
    EXPECT_FALSE(cells.ShownText(3, 0, text, alignment));  // past the records
    EXPECT_EQ(cells.FilledColumns(2), (std::vector<int>{0, 1}));
    EXPECT_TRUE(cells.RowMarked(1));
    EXPECT_FALSE(cells.RowMarked(0));
    EXPECT_EQ(cells.CellInfo(1, 0), "dBASE table, 3 records, 4 fields. Record 2 (deleted), NAME: Brian");
    EXPECT_EQ(cells.CellInfo(2, 3), "dBASE table, 3 records, 4 fields. Record 3, PAID");
    // Three records, one block, the file opened twice (to read the table, to read the block).
    EXPECT_EQ(cells.BlockReads(), 1u);
    EXPECT_EQ(files.opens, 2);
}

TEST(TableCells, AMillionRecordsReadOneBlockAroundWhatIsShown) {
    Files files{CountingTable(1'000'000)};
    TableCells cells(zt::ztDbase, files.Opener());
    ASSERT_TRUE(cells.Open("big.dbf"));
    EXPECT_EQ(cells.RowCount(), 1'000'000);
    EXPECT_EQ(cells.BlockReads(), 0u);  // opening reads no records
    std::string text;
    int alignment = 0;
    ASSERT_TRUE(cells.ShownText(999'999, 1, text, alignment));
    EXPECT_EQ(text, "R1000000");
    // The screenful above, and back and forth by a line, come from that one block.
    for (int row = 999'999; row > 999'999 - 40; --row) ASSERT_TRUE(cells.ShownText(row, 0, text, alignment));
    EXPECT_EQ(text, std::to_string(999'999 - 40 + 2));
    EXPECT_EQ(cells.BlockReads(), 1u);
    // A jump to the middle reads one block there; its neighbours on both sides are held.
    ASSERT_TRUE(cells.ShownText(500'000, 0, text, alignment));
    EXPECT_EQ(text, "500001");
    EXPECT_TRUE(cells.RowMarked(500'002));  // every 7th
    EXPECT_FALSE(cells.RowMarked(500'000));
    for (int row = 500'000 - 100; row < 500'000 + 100; ++row) ASSERT_NE(cells.Row(row), nullptr);
    EXPECT_EQ(cells.BlockReads(), 2u);
}

TEST(TableCells, ASourceReadingFewerRecordsAtOnceStillGivesEveryRow) {
    // Records of 65001 bytes: the reader takes at most 64 of them in one read.
    const std::string big(65000, 'x');
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < 200; ++i) rows.push_back({std::to_string(i) + big.substr(0, 10)});
    Files files{DbaseFile({{"BIG", 'C', 65000, 65000 >> 8}}, rows)};
    TableCells cells(zt::ztDbase, files.Opener());
    ASSERT_TRUE(cells.Open("wide.dbf"));
    ASSERT_EQ(cells.RowCount(), 200);
    for (int row : {150, 199, 0, 130, 131, 60}) {
        const TableRow* r = cells.Row(row);
        ASSERT_NE(r, nullptr) << row;
        EXPECT_EQ(r->cells[0], std::to_string(row) + "xxxxxxxxxx") << row;
    }
}

TEST(TableCells, AFileCutOrGoneAfterItWasOpenedShowsWhatItStillHolds) {
    Files files{CountingTable(1000)};
    TableCells cells(zt::ztDbase, files.Opener());
    ASSERT_TRUE(cells.Open("cut.dbf"));
    files.bytes.resize(files.bytes.size() / 2);  // about 500 records left
    ASSERT_NE(cells.Row(10), nullptr);
    EXPECT_EQ(cells.Row(900), nullptr);
    const std::size_t reads = cells.BlockReads();
    // Rows past the new end are not looked for again and again.
    for (int row = 900; row < 1000; ++row) EXPECT_EQ(cells.Row(row), nullptr);
    EXPECT_LE(cells.BlockReads(), reads + 1);
    EXPECT_EQ(cells.CellInfo(950, 0), "dBASE table, 1000 records, 2 fields");
    EXPECT_TRUE(cells.FilledColumns(950).empty());

    files.fail = true;  // the file cannot be opened for a while
    EXPECT_EQ(cells.Row(300), nullptr);
    files.fail = false;
    EXPECT_NE(cells.Row(300), nullptr);
    files.fail = true;
    // A file that cannot be opened is its own load error; one that is no table is none.
    TableCells gone(zt::ztDbase, files.Opener());
    EXPECT_FALSE(gone.Open("gone.dbf"));
    EXPECT_EQ(gone.OpenError(), TableCells::kCannotOpen);
    files.fail = false;
    files.bytes = Bytes(300, 0x41);
    TableCells junk(zt::ztDbase, files.Opener());
    EXPECT_FALSE(junk.Open("junk.dbf"));
    EXPECT_EQ(junk.OpenError(), 0);
    EXPECT_FALSE(junk.Loaded());
    EXPECT_EQ(junk.RowCount(), 0);
    EXPECT_EQ(junk.CellInfo(0, 0), "");
}

TEST(TableCells, TextsOfATableThatNamesItsCodePageAreSpeltAgain) {
    Files files{DbaseFile({{"NAME", 'C', 8, 0}, {"CITY", 'C', 8, 0}}, {{"M\x81ller", "Bern"}})};
    std::vector<std::pair<std::string, unsigned>> asked;
    auto recode = [&asked](const std::string& text, unsigned codePage) {
        asked.emplace_back(text, codePage);
        return "<" + text + ">";
    };
    {
        TableCells cells(zt::ztDbase, files.Opener(), recode);
        ASSERT_TRUE(cells.Open("as-stored.dbf"));
        EXPECT_EQ(cells.Row(0)->cells[0], "M\x81ller");  // no code page named
        EXPECT_EQ(cells.ColumnHead(0), "NAME");
        EXPECT_TRUE(asked.empty());
    }
    files.bytes[29] = 0x02;  // code page 850
    TableCells cells(zt::ztDbase, files.Opener(), recode);
    ASSERT_TRUE(cells.Open("dos.dbf"));
    EXPECT_EQ(cells.ColumnHead(1), "<CITY>");
    EXPECT_EQ(cells.Row(0)->cells[0], "<M\x81ller>");
    EXPECT_EQ(cells.Row(0)->cells[1], "Bern");  // plain ASCII is left alone
    EXPECT_EQ(asked.back(), (std::pair<std::string, unsigned>{"M\x81ller", 850}));
}

TEST(TableCells, FuzzedTablesNeverRunPastTheirCells) {
    const Bytes seed = DbaseFile(SampleFields(), SampleRows(), {false, true, false});
    Mutator mutator(2026);
    const std::size_t n = FuzzIterations(2000);
    for (std::size_t i = 0; i < n; ++i) {
        Files files{mutator.Mutate(seed)};
        TableCells cells(zt::ztDbase, files.Opener());
        if (!cells.Open("fuzz.dbf")) continue;
        std::string text;
        int alignment = 0;
        for (int row = -1; row <= cells.RowCount() && row < 50; ++row) {
            for (int column = -1; column <= cells.LastColumn() + 1; ++column) cells.ShownText(row, column, text, alignment);
            cells.FilledColumns(row);
            cells.CellInfo(row, 0);
        }
    }
}

}  // namespace
