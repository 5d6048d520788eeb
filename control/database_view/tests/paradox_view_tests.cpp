// Paradox tables through the real control under Wine: a table shown in the
// grid ("ZTVDBASE32") with its information line, its records copied as text
// under the field names and found by Find; a table of many blocks chained
// backwards through the file read in chain order to its end; a cut, looping
// or encrypted table shows what it holds and says why; a table header cut
// before its fields is a load error, another file named ".DB" a hex dump;
// mutated tables show or fail, never crash.
#include <algorithm>
#include <optional>

#include "control/database_view/tests/paradox_writer.h"
#include "control/own_views/testing/own_view_fixture.h"
#include "modules/common/file_types.h"

namespace {

using namespace ztview::testing;

class ParadoxViewTest : public OwnViewTest {
protected:
    HWND Grid() const { return ViewWindow("ZTVDBASE32"); }
    // Presses a key in the grid (with Ctrl held when asked); answers the information line.
    std::string Key(WPARAM key, bool control = false) {
        std::optional<HeldKeys> held;
        if (control) held.emplace(std::initializer_list<int>{VK_CONTROL});
        SendMessageA(Grid(), WM_KEYDOWN, key, 0);
        return TextOf(Grid());
    }
    static std::size_t Lines(const std::string& text) {
        return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    }
    // Something is drawn above the bottom line: pixels other than the background's.
    static bool Inked(const Painted& p) {
        int inked = 0;
        for (int y = 0; y < p.height - 24; ++y)
            for (int x = 0; x < p.width; ++x) inked += p.At(x, y) != p.At(0, 0);
        return inked > 50;
    }
};

TEST_F(ParadoxViewTest, ShowsTheRecordsUnderTheFieldNamesAndCopiesThemAsText) {
    EXPECT_EQ(Show("people.db", ParadoxFile(PxSampleFields(), PxSampleRecords())), "FileChange");
    EXPECT_EQ(view_->FileType(), zt::ztParadox);
    HWND grid = Grid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(TextOf(grid), "Paradox table, 3 records, 4 fields. Record 1, Name: Ada");
    EXPECT_EQ(Key(VK_RIGHT), "Paradox table, 3 records, 4 fields. Record 1, Amount: 12.50");
    EXPECT_EQ(Key(VK_DOWN), "Paradox table, 3 records, 4 fields. Record 2, Amount: -7.00");
    EXPECT_EQ(Key(VK_RIGHT), "Paradox table, 3 records, 4 fields. Record 2, Born: 1942-09-09");
    EXPECT_TRUE(Inked(Paint(grid)));
    EXPECT_EQ(CopyAll(),
              "Name\tAmount\tBorn\tPaid\r\n"
              "Ada\t12.50\t1815-12-10\tTrue\r\n"
              "Brian\t-7.00\t1942-09-09\tFalse\r\n"
              "Grace\t1234.56\t\t\r\n");
    Key(VK_HOME, true);  // Find looks after the current cell
    EXPECT_EQ(FindText("grace"), "FindResult 1");
    EXPECT_EQ(TextOf(grid), "Paradox table, 3 records, 4 fields. Record 3, Name: Grace");
}

TEST_F(ParadoxViewTest, TextsStoredInTheTablesCodePageShowInTheAnsiOne) {
    PxOptions o;
    o.codePage = 850;
    const std::vector<PxFieldShape> fields = {{"Caf\x82", 0x01, 12}};  // 0x82: e acute in code page 850
    const std::vector<Bytes> records = {PxAlpha("cr\x8Ame br\x96l\x82" "e", 12)};
    EXPECT_EQ(Show("menu.db", ParadoxFile(fields, records, o)), "FileChange");
    ASSERT_NE(Grid(), nullptr);
    EXPECT_EQ(CopyAll(), "Caf\xE9\r\ncr\xE8me br\xFBl\xE9" "e\r\n");
}

TEST_F(ParadoxViewTest, ATableOfManyBlocksIsReadInChainOrderToItsEnd) {
    std::vector<Bytes> records;
    for (int i = 0; i < 4000; ++i)
        records.push_back(PxRecord({PxAlpha(PxName("n", i), 12), PxDouble(i), PxInt(730000 + i, 4),
                                    PxLogical(i % 2 == 0)}));
    PxOptions o;
    o.perBlock = 40;
    for (unsigned b = 100; b >= 1; --b) o.chain.push_back(b);  // the chain runs backwards through the file
    EXPECT_EQ(Show("many.db", ParadoxFile(PxSampleFields(), records, o)), "FileChange");
    HWND grid = Grid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(TextOf(grid), "Paradox table, 4000 records, 4 fields. Record 1, Name: n0");
    EXPECT_EQ(Key(VK_END, true), "Paradox table, 4000 records, 4 fields. Record 4000, Paid: False");
    EXPECT_EQ(Key(VK_UP), "Paradox table, 4000 records, 4 fields. Record 3999, Paid: True");
    EXPECT_TRUE(Inked(Paint(grid)));
    EXPECT_EQ(Key(VK_HOME, true), "Paradox table, 4000 records, 4 fields. Record 1, Name: n0");
    EXPECT_EQ(FindText("n2345"), "FindResult 1");
    EXPECT_EQ(TextOf(grid), "Paradox table, 4000 records, 4 fields. Record 2346, Name: n2345");
    const std::string copied = CopyAll();
    EXPECT_EQ(Lines(copied), 4001u);
    EXPECT_NE(copied.find("\r\nn0\t0.00\t1999-09-03\tTrue\r\nn1\t1.00\t"), std::string::npos);
    EXPECT_TRUE(copied.ends_with("\r\nn3999\t3999.00\t2010-08-15\tFalse\r\n")) << copied.substr(copied.size() - 80);
}

TEST_F(ParadoxViewTest, DamagedTablesShowWhatTheyHoldAndOtherFilesAreLoadErrors) {
    const std::vector<Bytes> records = PxSampleRecords();
    PxOptions o;
    o.perBlock = 1;
    const Bytes table = ParadoxFile(PxSampleFields(), records, o);
    Bytes loop = table;
    SetU16(loop, kPxHeaderSize + 0x800, 2);  // block 3 links back to block 2
    PxOptions locked;
    locked.encrypted = true;
    struct Case { const char* name; Bytes bytes; const char* line; std::size_t copiedLines; } cases[] = {
        {"cut.db", Cut(table, kPxHeaderSize + 0x400 + 6 + 25 + 3),
         "Paradox table, 2 records, 4 fields. The file ends after 2 of its 3 records. Record 1, Name: Ada", 3},
        {"loop.db", loop,
         "Paradox table, 3 records, 4 fields. The chain of blocks comes back to block 2. Record 1, Name: Ada", 4},
        {"locked.db", ParadoxFile(PxSampleFields(), records, locked),
         "Paradox table, 0 records, 4 fields. The table is encrypted; its records are not shown.", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Show(c.name, c.bytes), "FileChange") << c.name;
        HWND grid = Grid();
        ASSERT_NE(grid, nullptr) << c.name;
        EXPECT_EQ(TextOf(grid), c.line) << c.name;
        Key(VK_END, true);
        Paint(grid);
        EXPECT_EQ(Lines(CopyAll()), c.copiedLines) << c.name;
    }
    // A header that can be a table's but whose fields are cut off is a load error.
    EXPECT_EQ(Show("header.db", Cut(table, 0xC0)), "LoadError 3");
    EXPECT_EQ(Grid(), nullptr);
    // Another file named ".DB" (a thumbnail cache, another program's database) is shown as bytes.
    Bytes thumbs(3000, 0x11);
    thumbs[0] = 0xD0, thumbs[1] = 0xCF, thumbs[4] = 0xA1;
    EXPECT_EQ(Show("Thumbs.db", thumbs), "FileChange");
    EXPECT_EQ(view_->FileType(), zt::ztHex);
    EXPECT_EQ(Grid(), nullptr);
    // The control goes on showing tables afterwards.
    EXPECT_EQ(Show("again.db", table), "FileChange");
}

TEST_F(ParadoxViewTest, MutatedTablesShowOrFailButNeverCrash) {
    std::vector<Bytes> records = PxSampleRecords();
    for (int i = 0; i < 30; ++i) records.push_back(records[static_cast<std::size_t>(i % 3)]);
    PxOptions o;
    o.perBlock = 4;
    o.chain = {3, 1, 2, 5, 4, 6, 8, 7, 9};
    const Bytes seed = ParadoxFile(PxSampleFields(), records, o);
    Mutator mutator(1985);
    const std::size_t n = FuzzIterations(20);
    int shown = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string event = Show("mutated.db", mutator.Mutate(seed));
        ASSERT_EQ(events_.size(), 1u) << i;
        if (event != "FileChange") {
            EXPECT_EQ(event, "LoadError 3") << i;
            continue;
        }
        if (view_->FileType() != zt::ztParadox) continue;  // its header no longer a table's: shown as bytes
        ++shown;
        HWND grid = Grid();
        ASSERT_NE(grid, nullptr);
        for (WPARAM key : {VK_DOWN, VK_NEXT, VK_RIGHT, VK_END, VK_HOME}) SendMessageA(grid, WM_KEYDOWN, key, 0);
        Key(VK_END, true);
        Paint(grid);
        CopyAll();
        FindText("a");
    }
    EXPECT_GT(shown, 0);
}

}  // namespace
