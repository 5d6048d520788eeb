// TARVEL32.EXE over files that an ANSI program cannot name by their long
// names: one whose name the code page cannot spell, one whose path is longer
// than the system's ANSI calls take. Both are listed, picked and shown.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "core/tests/temp_dir.h"
#include "platform/ansi_names.h"
#include "tests/startup/program_runner.h"

namespace {

std::string Spelling(const std::wstring& name) {
    bool spelt = true;
    return rt::AnsiSpelling(name.c_str(), spelt);
}

TEST(FileNames, UnspeltAndOverlongNamesAreListedPickedAndShown) {
    TempDir dir, files;
    const std::wstring japanese = L"\x65E5\x672C\x8A9E.txt";
    const std::wstring longName = std::wstring(250, L'n') + L".txt";
    files.WriteWideFile(japanese, "japanese text");
    files.WriteWideFile(longName, "long text");
    ProgramRunner program(dir);
    WritePrivateProfileStringA("Miscellaneous", "Directory", files.Path().c_str(), dir.File("Tarvel32.Ini").c_str());
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(WaitUntil([&] { return program.ViewerWindows().size() == 1; }, 15000));
    HWND viewer = program.ViewerWindows()[0];
    // The first row (by name) is picked at the start and shown without a load error.
    const std::string first = files.File(Spelling(japanese));
    ASSERT_TRUE(WaitUntil([&] { return WindowText(viewer) == first; }, 15000)) << WindowText(viewer);
    EXPECT_EQ(program.AnswerMessageBox(1500), "");
    EXPECT_TRUE(WaitUntil([&] { return FindChild(viewer, "ZTVWPRO32") != nullptr; }, 5000));
    // The row whose path passes 259 characters is shown too.
    HWND list = FindChild(viewer, "SysListView32");
    ASSERT_TRUE(list);
    RECT row = program.ListItemRect(list, 1);
    PostClick(list, POINT{row.left + 4, (row.top + row.bottom) / 2});
    const std::string second = files.File(Spelling(longName));
    ASSERT_GT(second.size(), 259u);
    EXPECT_TRUE(WaitUntil([&] { return WindowText(viewer) == second; }, 15000)) << WindowText(viewer);
    EXPECT_EQ(program.AnswerMessageBox(1500), "");
    EXPECT_TRUE(FindChild(viewer, "ZTVWPRO32") != nullptr);
    ASSERT_TRUE(program.Close());
}

}  // namespace
