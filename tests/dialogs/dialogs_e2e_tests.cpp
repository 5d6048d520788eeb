// The dialog windows in the running program, opened from the menus as a
// user's choice would (the menu item's WM_COMMAND) and answered from outside:
// each shows modal over the main window and gives it back however it ends.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/tests/temp_dir.h"
#include "tests/startup/program_runner.h"
#include "windows/about/about.h"
#include "windows/fontform/font_form.h"
#include "windows/mainform/main_menu_ids.h"
#include "windows/options/tarvel_options.h"

namespace {

constexpr const char* kListviewKey = "SOFTWARE\\Brenlow\\Tarvel32\\Listview";

std::optional<std::string> RegistryText(const std::string& key, const char* name) {
    HKEY h = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return std::nullopt;
    char buf[64] = {};
    DWORD size = sizeof buf - 1;
    LONG st = RegQueryValueExA(h, name, nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &size);
    RegCloseKey(h);
    if (st != ERROR_SUCCESS) return std::nullopt;
    return std::string(buf);
}

void SetRegistryText(const std::string& key, const char* name, const std::optional<std::string>& text) {
    HKEY h = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr) !=
        ERROR_SUCCESS)
        return;
    if (text) RegSetValueExA(h, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text->c_str()),
                             static_cast<DWORD>(text->size() + 1));
    else RegDeleteValueA(h, name);
    RegCloseKey(h);
}

// The file list's two registry texts are the program's for every test run
// in this prefix: kept at the start, given back at the end.
class KeptListTexts {
public:
    KeptListTexts()
        : columns_(RegistryText(kListviewKey, "Listview")),
          attributes_(RegistryText(std::string(kListviewKey) + "\\Attributes", "Attributes")) {}
    ~KeptListTexts() {
        SetRegistryText(kListviewKey, "Listview", columns_);
        SetRegistryText(std::string(kListviewKey) + "\\Attributes", "Attributes", attributes_);
    }

private:
    std::optional<std::string> columns_, attributes_;
};

class DialogsInTheProgram : public ::testing::Test {
protected:
    TempDir programDir;
    ProgramRunner program{programDir};

    void Choose(int id) { PostMessageA(program.MainWindow(), WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    HWND WaitForWindow(const char* cls) {
        HWND found = nullptr;
        WaitUntil([&] { return (found = program.TopLevelWindow(cls)) != nullptr && IsWindowVisible(found); }, 10000);
        return found;
    }
    bool WaitGoneAndMainEnabled(const char* cls) {
        return WaitUntil([&] { return !program.TopLevelWindow(cls) && IsWindowEnabled(program.MainWindow()); }, 10000);
    }
};

TEST_F(DialogsInTheProgram, AboutShowsTheFirstStartModalAndEscapeCloses) {
    ASSERT_TRUE(program.Start());
    Choose(mainform::IDM_ABOUT);
    HWND about = WaitForWindow("TarvelAbout");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(WindowText(about), "About Tarvel");
    EXPECT_EQ(WindowText(GetDlgItem(about, about::kLabel4)), "Times Launched: 1");
    EXPECT_EQ(GetWindow(about, GW_OWNER), program.MainWindow());
    EXPECT_FALSE(IsWindowEnabled(program.MainWindow()));
    PostMessageA(about, WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_TRUE(WaitGoneAndMainEnabled("TarvelAbout"));
    EXPECT_TRUE(program.Close());
}

TEST_F(DialogsInTheProgram, TheFontSelectorClosedByItsCloseBoxLeavesTheProgramRunning) {
    ASSERT_TRUE(program.Start());
    Choose(mainform::IDM_FONTS);
    HWND selector = WaitForWindow("TarvelFontForm");
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(WindowText(selector), "Tarvel Font Selector");
    EXPECT_EQ(WindowText(GetDlgItem(selector, fontform::kCommand1 + 2)).rfind("Viewer Font = ", 0), 0u);
    EXPECT_FALSE(IsWindowEnabled(program.MainWindow()));
    PostMessageA(selector, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(WaitGoneAndMainEnabled("TarvelFontForm"));
    // The program goes on: the selector opens again.
    Choose(mainform::IDM_FONTS);
    selector = WaitForWindow("TarvelFontForm");
    ASSERT_NE(selector, nullptr);
    PostMessageA(selector, WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_TRUE(WaitGoneAndMainEnabled("TarvelFontForm"));
    EXPECT_TRUE(program.Close());
}

TEST_F(DialogsInTheProgram, OptionsAfterAFirstStartStoreATickedFileSizeAndAskForARestart) {
    KeptListTexts kept;
    RegDeleteTreeA(HKEY_CURRENT_USER, kListviewKey);
    ASSERT_TRUE(program.Start());
    // The first start stores the defaults.
    EXPECT_EQ(RegistryText(kListviewKey, "Listview"), "YNNNNN");
    EXPECT_EQ(RegistryText(std::string(kListviewKey) + "\\Attributes", "Attributes"), "YYYY");
    Choose(mainform::IDM_OPTIONS);
    HWND dialog = WaitForWindow("TarvelOptions");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(WindowText(dialog), "Tarvel 32 Options");
    EXPECT_FALSE(IsWindowEnabled(program.MainWindow()));
    HWND fileSize = FindChild(dialog, "Button", "File Size");
    ASSERT_NE(fileSize, nullptr);
    SendMessageA(fileSize, BM_CLICK, 0, 0);
    PostMessageA(GetDlgItem(dialog, options::kCommand1), BM_CLICK, 0, 0);
    std::string box = program.AnswerMessageBox(10000);
    EXPECT_NE(box.find("You must restart before the changes take effect."), std::string::npos) << box;
    EXPECT_TRUE(WaitGoneAndMainEnabled("TarvelOptions"));
    EXPECT_EQ(RegistryText(kListviewKey, "Listview"), "YYNNNN");
    EXPECT_TRUE(program.Close());
}

}  // namespace
