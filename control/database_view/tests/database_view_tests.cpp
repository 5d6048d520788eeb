// The database view through the real control under Wine: a dBASE table shown
// in a "ZTVDBASE32" window with its information line, its records copied as
// text under the field names; a cut table shows the records it holds whole, a
// file that is no table is a load error.
#include "control/database_view/tests/dbase_writer.h"
#include "control/own_views/testing/own_view_fixture.h"

namespace {

using namespace ztview::testing;

class DatabaseViewTest : public OwnViewTest {};

TEST_F(DatabaseViewTest, ShowsTheRecordsUnderTheFieldNamesAndCopiesThemAsText) {
    EXPECT_EQ(Show("people.dbf", DbaseFile(SampleFields(), SampleRows(), {false, true, false})), "FileChange");
    EXPECT_EQ(view_->FileType(), 8);
    HWND view = ViewWindow("ZTVDBASE32");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TextOf(view), "dBASE table, 3 records, 4 fields");
    EXPECT_EQ(CopyAll(),
              "NAME\tAMOUNT\tBORN\tPAID\r\n"
              "Ada\t12.50\t1815-12-10\tTrue\r\n"
              "Brian\t7.00\t1942-09-09\tFalse\r\n"
              "Grace\t1234.56\t\t\r\n");
    // Something is drawn in the view's text colour above the information line.
    const Painted p = Paint(view);
    bool inked = false;
    for (int y = 0; y < p.height - 24 && !inked; ++y)
        for (int x = 0; x < p.width && !inked; ++x) inked = p.At(x, y) == GetSysColor(COLOR_HIGHLIGHTTEXT);
    EXPECT_TRUE(inked);
}

TEST_F(DatabaseViewTest, ACutTableShowsItsWholeRecordsAndOtherFilesAreLoadErrors) {
    const Bytes table = DbaseFile(SampleFields(), SampleRows());
    EXPECT_EQ(Show("cut.dbf", Cut(table, table.size() - 10)), "FileChange");
    HWND view = ViewWindow("ZTVDBASE32");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TextOf(view), "dBASE table, 2 records, 4 fields. The file ends after 2 of its 3 records.");
    const std::string copied = CopyAll();
    EXPECT_EQ(std::count(copied.begin(), copied.end(), '\n'), 3) << copied;

    Bytes damaged = table;
    SetU16(damaged, 10, 10);  // a record size shorter than its fields
    EXPECT_EQ(Show("damaged.dbf", damaged), "FileChange");
    EXPECT_EQ(TextOf(ViewWindow("ZTVDBASE32")),
              "dBASE table, 0 records, 4 fields. The fields are longer than the record size the header gives.");

    EXPECT_EQ(Show("junk.dbf", Bytes(300, 0x41)), "LoadError 3");
    EXPECT_EQ(ViewWindow("ZTVDBASE32"), nullptr);
    EXPECT_EQ(Show("header.dbf", Cut(table, 40)), "LoadError 3");
}

}  // namespace
