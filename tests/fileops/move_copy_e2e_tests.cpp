// Moving in the running program, driven from outside by the messages a
// user's menu choice and clicks give: the File menu's move-and-copy dialog,
// its own directory list choosing the target, and the viewer's list after
// the move. (A test program of its own: each starts the program once.)
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include "core/tests/temp_dir.h"
#include "tests/startup/program_runner.h"
#include "windows/aview/aview_ids.h"
#include "windows/mainform/main_menu_ids.h"
#include "windows/movecopy/move_copy_form.h"

namespace {

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A list box entry of the program's (read in wide characters: that is how the text crosses between processes).
std::string ListBoxText(HWND list, int index) {
    wchar_t text[MAX_PATH] = {};
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    char ansi[MAX_PATH] = {};
    WideCharToMultiByte(CP_ACP, 0, text, -1, ansi, MAX_PATH, nullptr, nullptr);
    return ansi;
}

int ListBoxIndexOf(HWND list, const std::string& text) {
    for (int i = 0, n = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0)); i < n; ++i)
        if (lstrcmpiA(ListBoxText(list, i).c_str(), text.c_str()) == 0) return i;
    return -1;
}

TEST(MoveAndCopy, TheFileMenusMoveTakesTheShownFileIntoADirectoryChosenInTheDialog) {
    TempDir programDir, files;
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) files.WriteFile(name, name);
    const std::string into = files.MakeDir("into");
    ProgramRunner program(programDir);
    const std::string shown = files.File("b.txt");
    ASSERT_TRUE(program.Start("\"" + shown + "\""));
    HWND viewer = program.ViewerWindows().at(0);
    ASSERT_TRUE(WaitUntil([&] { return lstrcmpiA(WindowText(viewer).c_str(), shown.c_str()) == 0; }, 10000));

    PostMessageA(program.MainWindow(), WM_COMMAND, MAKEWPARAM(mainform::IDM_MOVECOPY, 0), 0);
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (dialog = program.TopLevelWindow("TarvelMoveCopy")) != nullptr; }, 10000));
    EXPECT_EQ(WindowText(dialog), "Move & Copy Files");
    if (!getenv("NOLIST")) {
    HWND selected = GetDlgItem(dialog, movecopy::IDC_LIST1);
    ASSERT_EQ(SendMessageA(selected, LB_GETCOUNT, 0, 0), 1);
    EXPECT_EQ(ListBoxText(selected, 0), "b.txt");
    }

    // The target: a double click on "into" in the dialog's directory list.
    HWND dirs = GetDlgItem(dialog, movecopy::IDC_DIR1);
    int entry = ListBoxIndexOf(dirs, "into");
    ASSERT_GE(entry, 0);
    const int levels = static_cast<int>(SendMessageA(dirs, LB_GETCURSEL, 0, 0)) + 1;
    RECT r{};
    SendMessageA(dirs, LB_GETITEMRECT, static_cast<WPARAM>(entry), reinterpret_cast<LPARAM>(&r));
    LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    PostMessageA(dirs, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(dirs, WM_LBUTTONUP, 0, at);
    PostMessageA(dirs, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    PostMessageA(dirs, WM_LBUTTONUP, 0, at);
    // Opened, "into" is the last level and the current entry (its texts are not read meanwhile:
    // the list is filled again then).
    ASSERT_TRUE(WaitUntil([&] { return SendMessageA(dirs, LB_GETCURSEL, 0, 0) == levels; }, 10000));

    HWND move = GetDlgItem(dialog, movecopy::IDC_OPTION1_0 + 1);
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(movecopy::IDC_OPTION1_0 + 1, BN_CLICKED), reinterpret_cast<LPARAM>(move));
    HWND process = GetDlgItem(dialog, movecopy::IDC_COMMAND1_0);
    ASSERT_TRUE(WaitUntil([&] { return WindowText(process) == "&Process MOVE"; }, 5000));
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(movecopy::IDC_COMMAND1_0, BN_CLICKED), reinterpret_cast<LPARAM>(process));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, 10000));

    EXPECT_FALSE(Exists(shown));
    EXPECT_EQ(files.ReadFile("into\\b.txt"), "b.txt");
    HWND list = GetDlgItem(viewer, aview::IDC_LISTVIEW1);
    EXPECT_TRUE(WaitUntil([&] { return SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) == 2; }, 10000));
    EXPECT_TRUE(program.Close());
}

}  // namespace
