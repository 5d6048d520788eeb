// The worksheet grid as a real window under a stand-in of the control, over
// files read by the real worksheet modules, driven by messages.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "control/worksheet_grid.h"
#include "modules/common/file_types.h"
#include "modules/common/testing/recording_host.h"
#include "modules/worksheet/tests/sheet_builder.h"

namespace ztview {
namespace {

using zt::testing::RecordingHost;
using zt::testing::Wk1Builder;
using zt::testing::Wk3Builder;

struct SelectionLog : WorksheetGrid::Listener {
    std::vector<bool> changes;
    void SelectionChanged(bool hasSelection) override { changes.push_back(hasSelection); }
};

struct TempFile {
    explicit TempFile(const std::vector<std::uint8_t>& bytes, const char* name) {
        char dir[MAX_PATH];
        GetTempPathA(MAX_PATH, dir);
        path = std::string(dir) + name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
    }
    ~TempFile() { DeleteFileA(path.c_str()); }
    std::string path;
};

struct GridFixture {
    GridFixture(const char* moduleFile, int kind, const std::vector<std::uint8_t>& bytes, const char* name)
        : module(LoadLibraryA((std::string(TARVEL_BIN_DIR_WIN "\\") + moduleFile).c_str())),
          file(bytes, name),
          grid(module.Get(), kind, &log) {
        RECT place{0, 0, 600, 400};
        grid.Create(host.Hwnd(), place);
    }
    RecordingHost host;
    rt::ScopedLibrary module;
    TempFile file;
    SelectionLog log;
    WorksheetGrid grid;

    void Key(WPARAM key) { SendMessageA(grid.Window(), WM_KEYDOWN, key, 0); }
};

std::vector<std::uint8_t> SmallSheet() {
    Wk1Builder b;
    b.Bof().Range(4, 199).Window1(9).ColW1(1, 20)
        .Label(0, 0, "'Month").Label(1, 0, "^Cecilia").Label(2, 0, "\"Patty")
        .Label(0, 1, "'January").Integer(1, 1, 5, 0x00).Number(2, 1, 1234.5, 0x22);
    for (int r = 2; r < 200; ++r) b.Integer(0, r, static_cast<std::int16_t>(r), 0x00);
    return b.Eof().Bytes();
}

TEST(WorksheetGrid, OpensAFileAndShowsItsRangeAndCellLine) {
    GridFixture f("ZtWk32.dll", zt::ztLotus, SmallSheet(), "tarvel-grid-1.wk1");
    ASSERT_NE(f.grid.Window(), nullptr);
    ASSERT_TRUE(f.grid.Open(f.file.path));
    EXPECT_EQ(f.host.cellsFilled.size(), 1u);
    EXPECT_EQ(f.grid.SheetCount(), 1);
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE;
    GetScrollInfo(f.grid.Window(), SB_VERT, &si);
    EXPECT_EQ(si.nMax, 199);
    EXPECT_GT(si.nPage, 5u);
    GetScrollInfo(f.grid.Window(), SB_HORZ, &si);
    EXPECT_EQ(si.nMax, 4);
    EXPECT_EQ(f.grid.InfoLine(), "A1:  'Month");
}

TEST(WorksheetGrid, KeysMoveTheCurrentCellAndScroll) {
    GridFixture f("ZtWk32.dll", zt::ztLotus, SmallSheet(), "tarvel-grid-2.wk1");
    ASSERT_TRUE(f.grid.Open(f.file.path));
    f.Key(VK_RIGHT);
    f.Key(VK_DOWN);
    EXPECT_EQ(f.grid.CurrentRow(), 1);
    EXPECT_EQ(f.grid.CurrentColumn(), 1);
    EXPECT_EQ(f.grid.InfoLine(), "B2: [W20] (F0) 5");
    EXPECT_EQ(f.log.changes, std::vector<bool>{true});
    f.Key(VK_NEXT);
    f.Key(VK_NEXT);
    EXPECT_GT(f.grid.CurrentRow(), 10);
    EXPECT_GT(f.grid.TopRow(), 0);
    EXPECT_LE(f.grid.TopRow(), f.grid.CurrentRow());
    f.Key(VK_UP);
    f.Key(VK_HOME);
    EXPECT_EQ(f.grid.CurrentColumn(), 0);
    SendMessageA(f.grid.Window(), WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(f.grid.TopRow(), 0);
    SendMessageA(f.grid.Window(), WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_GT(f.grid.TopRow(), 5);
    SendMessageA(f.grid.Window(), WM_VSCROLL, SB_BOTTOM, 0);
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    GetScrollInfo(f.grid.Window(), SB_VERT, &si);
    EXPECT_EQ(f.grid.TopRow(), 200 - static_cast<int>(si.nPage));
}

TEST(WorksheetGrid, ASelectionCopiesAsText) {
    GridFixture f("ZtWk32.dll", zt::ztLotus, SmallSheet(), "tarvel-grid-3.wk1");
    ASSERT_TRUE(f.grid.Open(f.file.path));
    // Click on B2 (columns: A 9 characters, B 20), then extend to A1 with shift.
    RECT client;
    GetClientRect(f.grid.Window(), &client);
    f.grid.SelectAll();
    const std::string all = f.grid.SelectionText();
    EXPECT_EQ(all.substr(0, 46), "Month\tCecilia\tPatty\r\nJanuary\t5\t$1,234.50\r\n2\r\n3");
    ASSERT_TRUE(f.grid.Copy());
    ASSERT_TRUE(OpenClipboard(f.grid.Window()));
    HANDLE data = GetClipboardData(CF_TEXT);
    ASSERT_NE(data, nullptr);
    const std::string clip(static_cast<const char*>(GlobalLock(data)));
    GlobalUnlock(data);
    CloseClipboard();
    EXPECT_EQ(clip, all);
}

TEST(WorksheetGrid, MouseSelectsCells) {
    GridFixture f("ZtWk32.dll", zt::ztLotus, SmallSheet(), "tarvel-grid-4.wk1");
    ASSERT_TRUE(f.grid.Open(f.file.path));
    // Find cell C2 by clicking: first down to row 2, then along it to column C.
    auto click = [&](int px, int py) {
        SendMessageA(f.grid.Window(), WM_LBUTTONDOWN, 0, MAKELPARAM(px, py));
        SendMessageA(f.grid.Window(), WM_LBUTTONUP, 0, MAKELPARAM(px, py));
    };
    int x = 0, y = 0;
    for (y = 0; y < 200 && f.grid.CurrentRow() != 1; y += 3) click(70, y);
    y -= 3;
    bool found = false;
    for (x = 0; x < 600 && !found; x += 3) {
        click(x, y);
        found = f.grid.CurrentRow() == 1 && f.grid.CurrentColumn() == 2;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(f.grid.InfoLine(), "C2:  (C2) 1234.5");
    SendMessageA(f.grid.Window(), WM_LBUTTONDOWN, MK_SHIFT, MAKELPARAM(2 + 60, 2 + 20));
    SendMessageA(f.grid.Window(), WM_LBUTTONUP, 0, 0);
    EXPECT_TRUE(f.grid.HasSelection());
}

TEST(WorksheetGrid, SheetsOfAWk3File) {
    GridFixture f("ZtWk332.dll", zt::ztLotusWk3,
                  Wk3Builder().Bof(9, 2, 3).Label(0, 0, 0, "'first").Label(1, 0, 0, "'second")
                      .Number(1, 1, 1, 0.25).Label(2, 0, 0, "'third").Eof().Bytes(),
                  "tarvel-grid-5.wk3");
    ASSERT_TRUE(f.grid.Open(f.file.path));
    EXPECT_EQ(f.grid.SheetCount(), 3);
    EXPECT_EQ(f.grid.InfoLine(), "A1:  'first");
    ASSERT_TRUE(f.grid.ShowSheet(1));
    EXPECT_EQ(f.grid.Sheet(), 1);
    EXPECT_EQ(f.grid.InfoLine(), "A1:  'second");
    ASSERT_EQ(f.host.cellsFilled.size(), 2u);
    EXPECT_EQ(f.host.cellsFilled[1].first, 3u);
    EXPECT_EQ(f.host.cellsFilled[1].second, 1);
    f.grid.SelectAll();
    EXPECT_EQ(f.grid.SelectionText(), "second\r\n\t0.25");
    EXPECT_FALSE(f.grid.ShowSheet(3));
    // The sheet tabs above the grid switch sheets too.
    bool switched = false;
    for (int x = 0; x < 300 && !switched; x += 3) {
        SendMessageA(f.grid.Window(), WM_LBUTTONDOWN, 0, MAKELPARAM(x, 4));
        SendMessageA(f.grid.Window(), WM_LBUTTONUP, 0, 0);
        switched = f.grid.Sheet() == 2;
    }
    EXPECT_TRUE(switched);
    EXPECT_EQ(f.grid.InfoLine(), "A1:  'third");
}

TEST(WorksheetGrid, FindMovesToTheNextMatchingCell) {
    GridFixture f("ZtWk32.dll", zt::ztLotus, SmallSheet(), "tarvel-grid-6.wk1");
    ASSERT_TRUE(f.grid.Open(f.file.path));
    EXPECT_EQ(f.grid.Find("patty", false), zt::VFIND_FOUND);
    EXPECT_EQ(f.grid.CurrentColumn(), 2);
    EXPECT_EQ(f.grid.Find("patty", false), zt::VFIND_NOMORE);
    EXPECT_EQ(f.grid.Find("Patty", true), zt::VFIND_NOTFOUND);  // searching on from Patty itself
    EXPECT_EQ(f.grid.Find("199", true), zt::VFIND_FOUND);
    EXPECT_EQ(f.grid.CurrentRow(), 199);
    EXPECT_GT(f.grid.TopRow(), 150);
    EXPECT_EQ(f.grid.Find("", true), zt::VFIND_CLEARED);
}

TEST(WorksheetGrid, PaintsCellTextIntoAMemoryDc) {
    GridFixture f("ZtWk32.dll", zt::ztLotus, SmallSheet(), "tarvel-grid-7.wk1");
    ASSERT_TRUE(f.grid.Open(f.file.path));
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 600, 400);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageA(f.grid.Window(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    // Text pixels (the foreground colour) inside the first data row.
    int dark = 0;
    for (int x = 60; x < 300; ++x)
        for (int y = 18; y < 40; ++y)
            if (GetPixel(dc, x, y) == RGB(0, 0, 0)) ++dark;
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    EXPECT_GT(dark, 20);
}

TEST(WorksheetGrid, AFileWithoutCellsIsNotShown) {
    GridFixture f("ZtWk32.dll", zt::ztLotus, Wk1Builder().Bof().Password().Number(0, 0, 1).Eof().Bytes(),
                  "tarvel-grid-8.wk1");
    EXPECT_FALSE(f.grid.Open(f.file.path));
    EXPECT_EQ(f.host.errors, std::vector<int>{zt::VERR_CANTOPEN});
    EXPECT_EQ(f.grid.InfoLine(), "");
    SendMessageA(f.grid.Window(), WM_KEYDOWN, VK_DOWN, 0);  // harmless
    EXPECT_FALSE(f.grid.Copy());
}

}  // namespace
}  // namespace ztview
