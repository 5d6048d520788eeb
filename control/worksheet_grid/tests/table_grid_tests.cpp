// Database tables in the grid under Wine: through the real control (the
// "ZTVDBASE32" window, its information line, Select All + Copy, Find, keys far
// down a large table, damaged tables), and the grid itself over a table file
// (the text drawn in its cells, where it scrolls to).
#include <algorithm>

#include "control/database_view/tests/dbase_writer.h"
#include "control/file_probe_win.h"
#include "control/own_views/testing/own_view_fixture.h"
#include "control/worksheet_grid/table_cells.h"
#include "control/worksheet_grid/worksheet_grid.h"
#include "modules/common/file_types.h"

namespace {

using namespace ztview::testing;

class TableGridTest : public OwnViewTest {
protected:
    HWND Grid() const { return ViewWindow("ZTVDBASE32"); }
    std::string Key(WPARAM key) {
        SendMessageA(Grid(), WM_KEYDOWN, key, 0);
        return TextOf(Grid());
    }
};

TEST_F(TableGridTest, ShowsTheRecordsUnderTheFieldNamesAndCopiesThemAsText) {
    EXPECT_EQ(Show("people.dbf", DbaseFile(SampleFields(), SampleRows(), {false, true, false})), "FileChange");
    EXPECT_EQ(view_->FileType(), zt::ztDbase);
    HWND grid = Grid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(ViewWindow("ZTVSPRED32"), nullptr);
    RECT r{};
    GetClientRect(grid, &r);
    EXPECT_GT(r.right, 500);
    EXPECT_EQ(TextOf(grid), "dBASE table, 3 records, 4 fields. Record 1, NAME: Ada");
    EXPECT_EQ(Key(VK_DOWN), "dBASE table, 3 records, 4 fields. Record 2 (deleted), NAME: Brian");
    EXPECT_EQ(Key(VK_RIGHT), "dBASE table, 3 records, 4 fields. Record 2 (deleted), AMOUNT: 7.00");
    EXPECT_EQ(CopyAll(),
              "NAME\tAMOUNT\tBORN\tPAID\r\n"
              "Ada\t12.50\t1815-12-10\tTrue\r\n"
              "Brian\t7.00\t1942-09-09\tFalse\r\n"
              "Grace\t1234.56\t\t\r\n");
    // A block of cells is copied without the heads, its empty cells kept.
    {
        HeldKeys control{VK_CONTROL};
        Key(VK_HOME);
    }
    {
        HeldKeys shift{VK_SHIFT};
        Key(VK_DOWN);
        Key(VK_DOWN);
        Key(VK_RIGHT);
        Key(VK_RIGHT);
    }
    ClearClipboard();
    view_->SetCopySelected(1);
    EXPECT_EQ(ClipboardText(), "Ada\t12.50\t1815-12-10\r\nBrian\t7.00\t1942-09-09\r\nGrace\t1234.56\t");
    // The selection is drawn in the highlight colours, the deleted record in grey.
    const Painted p = Paint(grid);
    bool highlighted = false, grey = false;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            highlighted = highlighted || p.At(x, y) == GetSysColor(COLOR_HIGHLIGHTTEXT);
            grey = grey || p.At(x, y) == GetSysColor(COLOR_GRAYTEXT);
        }
    EXPECT_TRUE(highlighted);
    EXPECT_TRUE(grey);
    // The record numbers: black, the deleted one grey, and the next black again
    // (not in the colour the row before it ended with).
    std::vector<COLORREF> bands;
    for (int y = 0; y < p.height - 40; ++y) {  // above the information line
        COLORREF ink = CLR_INVALID;
        for (int x = 1; x < 30; ++x) {
            const COLORREF c = p.At(x, y);
            if (c == GetSysColor(COLOR_BTNTEXT) || c == GetSysColor(COLOR_GRAYTEXT)) ink = c;
        }
        if (ink != CLR_INVALID && (bands.empty() || bands.back() != ink)) bands.push_back(ink);
    }
    EXPECT_EQ(bands, (std::vector<COLORREF>{GetSysColor(COLOR_BTNTEXT), GetSysColor(COLOR_GRAYTEXT),
                                            GetSysColor(COLOR_BTNTEXT)}));
}

TEST_F(TableGridTest, ADosTableShowsItsLettersAsTheSystemSpellsThem) {
    Bytes table = DbaseFile({{"NAME", 'C', 10, 0}}, {{"M\x81ller"}, {"Jos\x82"}});
    table[29] = 0x02;  // the language driver of code page 850, where 0x81 is u umlaut and 0x82 e acute
    ASSERT_EQ(Show("dos.dbf", table), "FileChange");
    auto ansi = [](const wchar_t* text) {
        char out[64] = {};
        WideCharToMultiByte(CP_ACP, 0, text, -1, out, sizeof out, nullptr, nullptr);
        return std::string(out);
    };
    EXPECT_EQ(TextOf(ViewWindow("ZTVDBASE32")), "dBASE table, 2 records, 1 field. Record 1, NAME: " + ansi(L"M\u00FCller"));
    EXPECT_EQ(CopyAll(), "NAME\r\n" + ansi(L"M\u00FCller") + "\r\n" + ansi(L"Jos\u00E9") + "\r\n");
}

TEST_F(TableGridTest, FindsTextInTheRecordsOneAfterAnother) {
    ASSERT_EQ(Show("people.dbf", DbaseFile(SampleFields(), SampleRows())), "FileChange");
    EXPECT_EQ(FindText("19"), "FindResult 1");
    EXPECT_EQ(TextOf(Grid()), "dBASE table, 3 records, 4 fields. Record 2, BORN: 1942-09-09");
    EXPECT_EQ(FindText("gRACE"), "FindResult 1");
    EXPECT_EQ(TextOf(Grid()), "dBASE table, 3 records, 4 fields. Record 3, NAME: Grace");
    EXPECT_EQ(FindText("nowhere"), "FindResult 0");
}

TEST_F(TableGridTest, ALargeTableOpensAtItsTopAndShowsItsLastRecordsAtTheEnd) {
    ASSERT_EQ(Show("large.dbf", CountingTable(200'000)), "FileChange");
    HWND grid = Grid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(TextOf(grid), "dBASE table, 200000 records, 2 fields. Record 1, NO: 1");
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE;
    GetScrollInfo(grid, SB_VERT, &si);
    EXPECT_EQ(si.nMax, 199'999);
    {
        HeldKeys control{VK_CONTROL};
        EXPECT_EQ(Key(VK_END), "dBASE table, 200000 records, 2 fields. Record 200000, NAME: R200000");
    }
    Key(VK_UP);
    EXPECT_EQ(Key(VK_UP), "dBASE table, 200000 records, 2 fields. Record 199998, NAME: R199998");
    EXPECT_EQ(Key(VK_UP), "dBASE table, 200000 records, 2 fields. Record 199997 (deleted), NAME: R199997");
    Key(VK_PRIOR);
    const std::string paged = TextOf(grid);
    EXPECT_NE(paged.find("Record 1999"), std::string::npos) << paged;
    // Back to the top, then down into the middle by Find.
    {
        HeldKeys control{VK_CONTROL};
        EXPECT_EQ(Key(VK_HOME), "dBASE table, 200000 records, 2 fields. Record 1, NO: 1");
    }
    EXPECT_EQ(FindText("R123456"), "FindResult 1");
    EXPECT_EQ(TextOf(grid), "dBASE table, 200000 records, 2 fields. Record 123456, NAME: R123456");
    Paint(grid);
}

TEST_F(TableGridTest, ATableTooLargeToCopySaysSoAndLeavesTheClipboardAlone) {
    // 600,000 records of 16 characters and a tab each: more than the 8 MB one copy gathers.
    ASSERT_EQ(Show("huge.dbf", CountingTable(600'000)), "FileChange");
    ClearClipboard();
    events_.clear();
    view_->SetSelectAll(1);
    view_->SetCopySelected(1);
    EXPECT_EQ(events_.empty() ? "" : events_.back(), "Error 7");
    EXPECT_EQ(ClipboardText(), "");
    // A screenful of its records copies, under their names.
    {
        HeldKeys control{VK_CONTROL};
        Key(VK_HOME);
    }
    {
        HeldKeys shift{VK_SHIFT};
        Key(VK_END);
        Key(VK_NEXT);
    }
    ClearClipboard();
    view_->SetCopySelected(1);
    EXPECT_EQ(ClipboardText().rfind("NO\tNAME\r\n1\tR1\r\n2\tR2\r\n", 0), 0u);
}

TEST_F(TableGridTest, ACutTableShowsItsWholeRecordsAndOtherFilesAreLoadErrors) {
    const Bytes table = DbaseFile(SampleFields(), SampleRows());
    EXPECT_EQ(Show("cut.dbf", Cut(table, table.size() - 10)), "FileChange");
    ASSERT_NE(Grid(), nullptr);
    EXPECT_EQ(TextOf(Grid()),
              "dBASE table, 2 records, 4 fields. The file ends after 2 of its 3 records. Record 1, NAME: Ada");
    const std::string copied = CopyAll();
    EXPECT_EQ(std::count(copied.begin(), copied.end(), '\n'), 3) << copied;

    Bytes damaged = table;
    SetU16(damaged, 10, 10);  // a record size shorter than its fields
    EXPECT_EQ(Show("damaged.dbf", damaged), "FileChange");
    EXPECT_EQ(TextOf(Grid()),
              "dBASE table, 0 records, 4 fields. The fields are longer than the record size the header gives.");
    EXPECT_EQ(CopyAll(), "NAME\tAMOUNT\tBORN\tPAID\r\n");
    Key(VK_DOWN);
    Paint(Grid());

    EXPECT_EQ(Show("junk.dbf", Bytes(300, 0x41)), "LoadError 3");
    EXPECT_EQ(Grid(), nullptr);
    EXPECT_EQ(Show("header.dbf", Cut(table, 40)), "LoadError 3");
}

TEST_F(TableGridTest, MutatedTablesShowOrFailButNeverCrash) {
    const Bytes seed = DbaseFile(SampleFields(), SampleRows(), {false, true, false});
    Mutator mutator(1215);
    const std::size_t n = FuzzIterations(20);
    for (std::size_t i = 0; i < n; ++i) {
        const std::string event = Show("mutated.dbf", mutator.Mutate(seed));
        if (event != "FileChange") continue;
        HWND grid = Grid();
        ASSERT_NE(grid, nullptr);
        for (WPARAM key : {VK_DOWN, VK_NEXT, VK_RIGHT, VK_END, VK_HOME}) SendMessageA(grid, WM_KEYDOWN, key, 0);
        Paint(grid);
        CopyAll();
        FindText("a");
    }
}

// The grid itself over a table file, as the control makes it.
struct GridOverTable {
    explicit GridOverTable(const std::string& path)
        : grid(std::make_unique<ztview::TableCells>(zt::ztDbase,
                                                    [](const std::string& p) -> std::unique_ptr<ztview::FileProbe> {
                                                        auto probe = std::make_unique<ztview::DiskFileProbe>(p);
                                                        if (!probe->ok()) return nullptr;
                                                        return probe;
                                                    }),
               "ZTVDBASE32", nullptr) {
        parent = CreateWindowA("STATIC", "host", WS_OVERLAPPEDWINDOW, 0, 0, 700, 500, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
        grid.Create(parent, RECT{0, 0, 600, 400});
        opened = grid.Open(path);
    }
    ~GridOverTable() { DestroyWindow(parent); }
    HWND parent = nullptr;
    ztview::WorksheetGrid grid;
    bool opened = false;
};

TEST_F(TableGridTest, TheGridDrawsTheFieldsTextsInTheirCellsAndScrollsToTheEnd) {
    {
        GridOverTable f(Write("drawn.dbf", DbaseFile(SampleFields(), SampleRows(), {false, true, false})));
        ASSERT_TRUE(f.opened);
        char cls[32] = {};
        GetClassNameA(f.grid.Window(), cls, sizeof cls);
        EXPECT_STREQ(cls, "ZTVDBASE32");
        EXPECT_EQ(f.grid.SheetCount(), 1);
        EXPECT_EQ(f.grid.DrawnCellText(0, 0), "Ada");
        EXPECT_EQ(f.grid.DrawnCellText(2, 1), "1234.56");
        EXPECT_EQ(f.grid.DrawnCellText(1, 2), "1942-09-09");
        EXPECT_EQ(f.grid.DrawnCellText(2, 3), "");
        EXPECT_EQ(f.grid.DrawnCellText(3, 0), "");  // no fourth record
        f.grid.SelectAll();
        EXPECT_EQ(f.grid.SelectionText().rfind("NAME\tAMOUNT\tBORN\tPAID\r\nAda\t", 0), 0u);
    }
    GridOverTable f(Write("far.dbf", CountingTable(200'000)));
    ASSERT_TRUE(f.opened);
    {
        HeldKeys control{VK_CONTROL};
        SendMessageA(f.grid.Window(), WM_KEYDOWN, VK_END, 0);
    }
    EXPECT_EQ(f.grid.CurrentRow(), 199'999);
    EXPECT_GT(f.grid.TopRow(), 199'900);
    EXPECT_EQ(f.grid.DrawnCellText(199'999, 1), "R200000");
    EXPECT_EQ(f.grid.DrawnCellText(f.grid.TopRow(), 0), std::to_string(f.grid.TopRow() + 1));
    SendMessageA(f.grid.Window(), WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(f.grid.TopRow(), 0);
    EXPECT_EQ(f.grid.DrawnCellText(0, 1), "R1");
}

TEST_F(TableGridTest, PrintingATableDeletesTheDeviceContextItIsGiven) {
    GridOverTable f(Write("print.dbf", DbaseFile(SampleFields(), SampleRows())));
    ASSERT_TRUE(f.opened);
    HDC dc = CreateCompatibleDC(nullptr);  // no printer here: the job cannot start
    ASSERT_NE(dc, nullptr);
    f.grid.Print(dc);
    EXPECT_EQ(GetObjectType(dc), 0u);
}

}  // namespace
