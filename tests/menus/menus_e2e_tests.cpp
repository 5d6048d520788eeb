// The main window's menus in the running program: commands posted as the
// menu posts them, the settings file, the registry and the viewer windows'
// controls looked at from outside.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/tests/temp_dir.h"
#include "tests/startup/program_runner.h"
#include "windows/aview/aview_ids.h"
#include "windows/mainform/main_menu_ids.h"

namespace {

using namespace mainform;

constexpr const char* kConstantsKey = "SOFTWARE\\Brenlow\\Tarvel32\\Constants";

std::string ReadIni(const TempDir& dir, const char* key) {
    char value[256] = {};
    GetPrivateProfileStringA("Miscellaneous", key, "", value, sizeof value, dir.File("Tarvel32.Ini").c_str());
    return value;
}

std::string RegistryText(const char* name) {
    char value[64] = {};
    DWORD size = sizeof value;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kConstantsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return "";
    RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    return value;
}

void SetFileInfo(const char* text) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kConstantsKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    RegSetValueExA(key, "FileInfo", 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                   static_cast<DWORD>(strlen(text) + 1));
    RegCloseKey(key);
}

// "Show File Information" is on for the test and again after it, whatever the test leaves.
struct FileInfoOnAround {
    FileInfoOnAround() { SetFileInfo("True"); }
    ~FileInfoOnAround() { SetFileInfo("True"); }
};

void Command(ProgramRunner& program, int id) {
    SendMessageA(program.MainWindow(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

HWND InfoPanel(HWND viewer) { return GetDlgItem(viewer, aview::IDC_FILEINFO); }

TEST(Menus, OptionsChosenInTheMenusAreKeptAndComeBackAtTheNextStart) {
    FileInfoOnAround fileInfoOn;
    TempDir dir;
    {
        ProgramRunner program(dir);
        ASSERT_TRUE(program.Start());
        ASSERT_EQ(program.ViewerWindows().size(), 1u);
        HWND viewer = program.ViewerWindows()[0];
        ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(InfoPanel(viewer)) != FALSE; }, 5000));
        const std::string useApp = ReadIni(dir, "UseApp");
        Command(program, IDM_USEFIXED);
        Command(program, IDM_REFRESHLIST);
        Command(program, IDM_USEAPP);
        Command(program, IDM_FILEINFO);
        EXPECT_FALSE(IsWindowVisible(InfoPanel(viewer))) << "the panel hides at once";
        EXPECT_EQ(ReadIni(dir, "UseFixed"), "-1");
        EXPECT_EQ(ReadIni(dir, "Refresh_FileList"), "-1");
        EXPECT_EQ(ReadIni(dir, "UseApp"), useApp == "0" ? "-1" : "0");
        EXPECT_EQ(RegistryText("FileInfo"), "False");
        ASSERT_TRUE(program.Close());
    }
    ProgramRunner again(dir);
    ASSERT_TRUE(again.Start());
    ASSERT_EQ(again.ViewerWindows().size(), 1u);
    HWND viewer = again.ViewerWindows()[0];
    HWND list = GetDlgItem(viewer, aview::IDC_LISTVIEW1);
    ASSERT_TRUE(WaitUntil([&] { return ListView_GetItemCount(list) > 0; }, 5000)) << "the viewer has started";
    EXPECT_FALSE(IsWindowVisible(InfoPanel(viewer))) << "the panel stays hidden at the next start";
    Command(again, IDM_FILEINFO);
    EXPECT_TRUE(IsWindowVisible(InfoPanel(viewer)));
    EXPECT_EQ(RegistryText("FileInfo"), "True");
    ASSERT_TRUE(again.Close());
    EXPECT_EQ(GetFileAttributesA(dir.File("TarvErr.log").c_str()), INVALID_FILE_ATTRIBUTES) << "no error reported";
}

TEST(Menus, TheColourDialogCancelledChangesNothingAndItsColourReachesTheFileList) {
    TempDir dir;
    ProgramRunner program(dir);
    ASSERT_TRUE(program.Start());
    ASSERT_EQ(program.ViewerWindows().size(), 1u);
    HWND list = GetDlgItem(program.ViewerWindows()[0], aview::IDC_LISTVIEW1);
    ASSERT_NE(list, nullptr);
    const COLORREF text = ListView_GetTextColor(list);
    const std::string stored = ReadIni(dir, "ForeColor");

    // The menu's command waits in the dialog; the test answers it from here.
    auto chooseColour = [&](int button) {
        PostMessageA(program.MainWindow(), WM_COMMAND, MAKEWPARAM(IDM_FORECOLOR, 0), 0);
        HWND dialog = nullptr;
        EXPECT_TRUE(WaitUntil([&] { return (dialog = program.TopLevelWindow("#32770")) != nullptr; }, 5000));
        if (!dialog) return;
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, 5000));
        // The command has finished when the main window answers again.
        SendMessageA(program.MainWindow(), WM_NULL, 0, 0);
    };

    chooseColour(IDCANCEL);
    EXPECT_EQ(ListView_GetTextColor(list), text);
    EXPECT_EQ(ReadIni(dir, "ForeColor"), stored);

    chooseColour(IDOK);  // the dialog opens on pure red
    EXPECT_EQ(ReadIni(dir, "ForeColor"), "255");
    EXPECT_EQ(ListView_GetTextColor(list), RGB(255, 0, 0));
    ASSERT_TRUE(program.Close());
    EXPECT_EQ(GetFileAttributesA(dir.File("TarvErr.log").c_str()), INVALID_FILE_ATTRIBUTES) << "no error reported";
}

}  // namespace
