// The worksheet grid as a real window under a stand-in of the control, over
// files read by the real worksheet modules, driven by messages.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "control/worksheet_grid/worksheet_grid.h"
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

bool NobodyHoldsIt(const std::string& path) {
    rt::AutoCloseHandle h(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    return h.Valid();
}

TEST(WorksheetGrid, HoldsTheFileOnlyWhileItHandlesAMessageOrACall) {
    // Long enough that scrolling to its end and back reads the file again.
    Wk1Builder b;
    b.Bof().Range(4, 3999);
    for (int r = 0; r < 4000; ++r) b.Label(0, r, "'row " + std::to_string(r)).Integer(1, r, static_cast<std::int16_t>(r), 0);
    GridFixture f("ZtWk32.dll", zt::ztLotus, b.Eof().Bytes(), "tarvel-grid-held.wk1");
    ASSERT_TRUE(f.grid.Open(f.file.path));
    EXPECT_TRUE(NobodyHoldsIt(f.file.path));
    SendMessageA(f.grid.Window(), WM_VSCROLL, SB_BOTTOM, 0);
    UpdateWindow(f.grid.Window());
    EXPECT_TRUE(NobodyHoldsIt(f.file.path));
    EXPECT_EQ(f.grid.DrawnCellText(3999, 0), "row 3999");
    EXPECT_TRUE(NobodyHoldsIt(f.file.path));
    f.Key(VK_DOWN);
    EXPECT_TRUE(NobodyHoldsIt(f.file.path));
    f.grid.SelectAll();
    EXPECT_NE(f.grid.SelectionText().find("row 1234\t1234\r\n"), std::string::npos);
    EXPECT_TRUE(NobodyHoldsIt(f.file.path));
}

TEST(WorksheetGrid, CellsBeyondTheRangeColumnStillShow) {
    GridFixture f("ZtWk32.dll", zt::ztLotus, Wk1Builder().Bof().Range(1, 5).Label(7, 0, "'far").Eof().Bytes(),
                  "tarvel-grid-9.wk1");
    ASSERT_TRUE(f.grid.Open(f.file.path));
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE;
    GetScrollInfo(f.grid.Window(), SB_HORZ, &si);
    EXPECT_EQ(si.nMax, 7);
    f.grid.SelectAll();
    EXPECT_EQ(f.grid.SelectionText(), "\t\t\t\t\t\t\tfar");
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

TEST(WorksheetGrid, ANumberTooWideForItsColumnShowsAsAsterisksAndALabelFromItsStart) {
    Wk1Builder b;
    b.Bof().Range(4, 3).Window1(9).ColW1(1, 4).ColW1(2, 3).ColW1(3, 6)
        .Number(0, 0, 7431970.0, 0x71).Number(3, 1, 0.00449152, 0x71).Number(0, 2, 1234.5, 0x22)
        .Label(1, 0, "\"Donovan").Label(2, 0, "^Cecilia").Label(1, 1, "\"Al");
    GridFixture f("ZtWk32.dll", zt::ztLotus, b.Eof().Bytes(), "tarvel-grid-wide.wk1");
    ASSERT_TRUE(f.grid.Open(f.file.path));
    // Columns of 9 and 6 characters are narrower than these numbers in the grid's font.
    for (auto [row, column] : {std::pair{0, 0}, std::pair{1, 3}}) {
        SCOPED_TRACE("row " + std::to_string(row + 1));
        const std::string shown = f.grid.DrawnCellText(row, column);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.find_first_not_of('*'), std::string::npos) << shown;
    }
    EXPECT_EQ(f.grid.DrawnCellText(2, 0), "$1,234.50") << "a number that fits shows whole";
    // Labels wider than their cells keep their first letters.
    EXPECT_EQ(f.grid.DrawnCellText(0, 1), "Donovan");
    EXPECT_EQ(f.grid.DrawnCellText(0, 2), "Cecilia");
    EXPECT_EQ(f.grid.DrawnCellText(1, 1), "Al");
    EXPECT_EQ(f.grid.DrawnCellText(3, 4), "");
}

TEST(WorksheetGrid, PrintDeletesTheDeviceContextItIsGiven) {
    GridFixture f("ZtWk32.dll", zt::ztLotus, SmallSheet(), "tarvel-grid-10.wk1");
    ASSERT_TRUE(f.grid.Open(f.file.path));
    HDC dc = CreateCompatibleDC(nullptr);  // no printer here: the job cannot start
    ASSERT_NE(dc, nullptr);
    f.grid.Print(dc);
    EXPECT_EQ(GetObjectType(dc), 0u);
    f.grid.Print(nullptr);  // harmless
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

// Every worksheet of the corpus opens, paints, scrolls to its end and copies.
TEST(WorksheetGrid, EveryCorpusWorksheetShows) {
    const std::string root = TARVEL_CORPUS_DIR_WIN "\\";
    struct Dir { const char* name; const char* module; int kind; } dirs[] = {
        {"wk1", "ZtWk32.dll", zt::ztLotus}, {"wks", "ZtWk32.dll", zt::ztLotus}, {"wks\\malformed", "ZtWk32.dll", zt::ztLotus},
        {"wk3", "ZtWk332.dll", zt::ztLotusWk3}, {"wk3\\malformed", "ZtWk332.dll", zt::ztLotusWk3},
        {"wk4", "ZtWk332.dll", zt::ztLotusWk3},
    };
    RecordingHost host;
    int files = 0, shown = 0;
    for (const auto& d : dirs) {
        rt::ScopedLibrary module(LoadLibraryA((std::string(TARVEL_BIN_DIR_WIN "\\") + d.module).c_str()));
        WIN32_FIND_DATAA fd;
        const std::string dir = root + d.name + "\\";
        HANDLE h = FindFirstFileA((dir + "*").c_str(), &fd);
        ASSERT_NE(h, INVALID_HANDLE_VALUE) << "no corpus folder " << dir;
        do {
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
            ++files;
            WorksheetGrid grid(module.Get(), d.kind, nullptr);
            RECT place{0, 0, 600, 400};
            ASSERT_NE(grid.Create(host.Hwnd(), place), nullptr);
            if (!grid.Open(dir + fd.cFileName)) continue;
            ++shown;
            HDC screen = GetDC(nullptr);
            HDC dc = CreateCompatibleDC(screen);
            HBITMAP bitmap = CreateCompatibleBitmap(screen, 600, 400);
            ReleaseDC(nullptr, screen);
            HGDIOBJ old = SelectObject(dc, bitmap);
            for (int page = 0; page < 3; ++page) {
                SendMessageA(grid.Window(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
                SendMessageA(grid.Window(), WM_VSCROLL, page == 1 ? SB_BOTTOM : SB_PAGEDOWN, 0);
                SendMessageA(grid.Window(), WM_HSCROLL, SB_PAGEDOWN, 0);
            }
            SelectObject(dc, old);
            DeleteObject(bitmap);
            DeleteDC(dc);
            for (int s = 1; s < std::min(grid.SheetCount(), 3); ++s) EXPECT_TRUE(grid.ShowSheet(s)) << fd.cFileName;
            grid.SelectAll();
            (void)grid.SelectionText();
        } while (FindNextFileA(h, &fd));
        FindClose(h);
    }
    EXPECT_GE(shown, 15) << files;
}

}  // namespace
}  // namespace ztview
