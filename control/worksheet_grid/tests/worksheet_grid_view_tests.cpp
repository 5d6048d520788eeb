// Worksheets in the viewer control as the program uses it: the control file
// and the real worksheet modules in a folder of their own, a file assigned to
// FileName, the grid shown and its selection copied.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "windows/ztview/ztview_client.h"
#include "modules/common/file_types.h"
#include "modules/worksheet/tests/sheet_builder.h"

namespace {

using zt::testing::Wk1Builder;
using zt::testing::Wk3Builder;

std::string g_dir;

class GridControlEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        g_dir = std::string(temp) + "ztview-grid-" + std::to_string(GetCurrentProcessId()) + "\\";
        CreateDirectoryA(g_dir.c_str(), nullptr);
        for (const char* file : {"ZtView32.OCX", "ZtWk32.dll", "ZtWk332.dll"})
            ASSERT_TRUE(CopyFileA((std::string(TARVEL_BIN_DIR_WIN "\\") + file).c_str(), (g_dir + file).c_str(), FALSE));
    }
    void TearDown() override {
        for (const char* file : {"ZtView32.OCX", "ZtWk32.dll", "ZtWk332.dll", "sheet.wk1", "sheets.wk3"})
            DeleteFileA((g_dir + file).c_str());
        RemoveDirectoryA(g_dir.c_str());
    }
};
const auto* g_env = ::testing::AddGlobalTestEnvironment(new GridControlEnvironment);

void Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
}

std::string ClipboardText(HWND owner) {
    if (!OpenClipboard(owner)) return "(no clipboard)";
    std::string text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        text = static_cast<const char*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

class GridControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        parent_ = CreateWindowA("STATIC", "viewer", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 700,
                                500, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(parent_, nullptr);
        view_ = std::make_unique<ztview::ZtViewClient>(parent_, g_dir + "ZtView32.OCX");
        ASSERT_TRUE(view_->Created());
        view_->Move(0, 0, 600 * 15, 400 * 15);
        view_->FileChange = [this] { events_.push_back("FileChange"); };
        view_->LoadError = [this](short c) { events_.push_back("LoadError " + std::to_string(c)); };
        view_->ViewerNotFount = [this](short k) { events_.push_back("ViewerNotFount " + std::to_string(k)); };
    }
    void TearDown() override {
        view_.reset();
        DestroyWindow(parent_);
    }
    std::string Load(const std::string& path, int typecode = 0) {
        events_.clear();
        view_->SetTypecode(typecode);
        view_->SetFileName(path);
        return events_.empty() ? "" : events_.back();
    }
    HWND Grid() const { return FindWindowExA(view_->Hwnd(), nullptr, "ZTVSPRED32", nullptr); }

    HWND parent_ = nullptr;
    std::unique_ptr<ztview::ZtViewClient> view_;
    std::vector<std::string> events_;
};

TEST_F(GridControlTest, AWorksheetShowsAsAGridAndCopiesItsCells) {
    const std::string path = g_dir + "sheet.wk1";
    Write(path, Wk1Builder().Bof().Range(2, 2).Label(0, 0, "'Month").Label(1, 0, "\"Total").Label(0, 1, "'May")
                    .Integer(1, 1, 43, 0x00).Eof().Bytes());
    EXPECT_EQ(Load(path, zt::ztLotus), "FileChange");
    EXPECT_EQ(view_->FileType(), zt::ztLotus);
    HWND grid = Grid();
    ASSERT_NE(grid, nullptr);
    RECT r;
    GetClientRect(grid, &r);
    EXPECT_GT(r.right, 500);
    view_->SetSelectAll(1);
    view_->SetCopySelected(1);
    EXPECT_EQ(ClipboardText(parent_), "Month\tTotal\r\nMay\t43");
    // Told apart by its content too.
    EXPECT_EQ(Load(path, 0), "FileChange");
    EXPECT_EQ(view_->FileType(), zt::ztLotus);
    EXPECT_NE(Grid(), nullptr);
}

TEST_F(GridControlTest, AWk3FileShowsItsFirstSheet) {
    const std::string path = g_dir + "sheets.wk3";
    Write(path, Wk3Builder().Bof(4, 1, 2).Label(0, 0, 0, "'one").Number(1, 0, 0, 2).Eof().Bytes());
    EXPECT_EQ(Load(path, zt::ztLotusWk3), "FileChange");
    ASSERT_NE(Grid(), nullptr);
    view_->SetSelectAll(1);
    view_->SetCopySelected(1);
    EXPECT_EQ(ClipboardText(parent_), "one");
}

TEST_F(GridControlTest, ARefusedWorksheetIsALoadError) {
    const std::string path = g_dir + "sheet.wk1";
    Write(path, Wk1Builder().Bof().Password().Number(0, 0, 1).Eof().Bytes());
    const std::string event = Load(path, zt::ztLotus);
    EXPECT_EQ(event.rfind("LoadError", 0), 0u) << event;
    EXPECT_EQ(Grid(), nullptr);
}

}  // namespace
