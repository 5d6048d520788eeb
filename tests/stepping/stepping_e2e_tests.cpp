// Stepping through a real folder in TARVEL32.EXE with keys and clicks posted
// to its file list: the view follows the list once the keys are let go, and
// never stays stuck on a key whose coming up went to another window.
#include <windows.h>

#include <gtest/gtest.h>

#include "core/tests/temp_dir.h"
#include "tests/startup/program_runner.h"

namespace {

constexpr LPARAM kDownBits = 0x00500001, kUpBits = static_cast<LPARAM>(0xC0500001u);

// A window of the test's own to take the activation from the program.
class OtherProgramWindow {
public:
    OtherProgramWindow() {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "SteppingTestOther";
        RegisterClassA(&wc);
        hwnd_ = CreateWindowA(wc.lpszClassName, "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                              nullptr, wc.hInstance, nullptr);
    }
    ~OtherProgramWindow() {
        if (hwnd_) DestroyWindow(hwnd_);
    }
    HWND Get() const { return hwnd_; }

private:
    HWND hwnd_ = nullptr;
};

class Stepping : public ::testing::Test {
protected:
    TempDir dir;
    ProgramRunner program{dir};
    HWND viewer = nullptr;
    HWND list = nullptr;

    void SetUp() override {
        dir.MakeDir("folder");
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) dir.WriteFile(std::string("folder\\") + name, name);
        std::string commandLine = "\"";
        commandLine += File("a.txt");
        commandLine += '"';
        ASSERT_TRUE(program.Start(commandLine));
        viewer = program.ViewerWindows().at(0);
        ASSERT_TRUE(Shows("a.txt"));
        list = FindChild(viewer, "SysListView32");
        ASSERT_TRUE(list);
        // The start ends by focusing the list, once the file is shown.
        ASSERT_TRUE(WaitUntil([&] { return FocusOfProgram() == list; }, 10000));
    }
    void TearDown() override { EXPECT_TRUE(program.Close()); }

    HWND FocusOfProgram() const {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return GetGUIThreadInfo(GetWindowThreadProcessId(list, nullptr), &info) ? info.hwndFocus : nullptr;
    }
    std::string File(const char* name) const { return dir.File(std::string("folder\\") + name); }
    // The viewer window's caption is the path of the file it shows.
    bool ShowsNow(const char* name) const { return lstrcmpiA(WindowText(viewer).c_str(), File(name).c_str()) == 0; }
    bool Shows(const char* name, DWORD waitMs = 10000) const {
        return WaitUntil([&] { return ShowsNow(name); }, waitMs);
    }
    // Still on the file after the follow timer had time for several ticks.
    bool StaysOn(const char* name) const { return !WaitUntil([&] { return !ShowsNow(name); }, 1200); }
    void KeyDown() { PostMessageA(list, WM_KEYDOWN, VK_DOWN, kDownBits); }
    void KeyUp() { PostMessageA(list, WM_KEYUP, VK_DOWN, kUpBits); }
    void ClickItem(int item) {
        RECT r = program.ListItemRect(list, item);
        PostClick(list, POINT{r.left + 8, (r.top + r.bottom) / 2});
    }
};

TEST_F(Stepping, AHeldKeyWaitsAndAQuickPressFollowsAtOnce) {
    KeyDown();
    EXPECT_TRUE(StaysOn("a.txt")) << WindowText(viewer);
    KeyUp();
    EXPECT_TRUE(Shows("b.txt", 8000)) << WindowText(viewer);
    // Pressed at once, perhaps while b.txt is still being handed to the control.
    KeyDown();
    KeyUp();
    EXPECT_TRUE(Shows("c.txt", 8000)) << WindowText(viewer);
}

TEST_F(Stepping, LosingTheActivationWhileAKeyIsHeldLetsTheViewFollow) {
    KeyDown();
    ASSERT_TRUE(StaysOn("a.txt")) << WindowText(viewer);
    // The key comes up in another program.
    OtherProgramWindow other;
    ASSERT_TRUE(other.Get());
    SetForegroundWindow(other.Get());
    EXPECT_TRUE(Shows("b.txt", 8000)) << WindowText(viewer);
}

TEST_F(Stepping, ActivatingAnotherViewerWhileAKeyIsHeldLetsTheFirstFollow) {
    KeyDown();
    ASSERT_TRUE(StaysOn("a.txt")) << WindowText(viewer);
    dir.WriteFile("other.txt", "other");
    ASSERT_TRUE(program.DropFiles({dir.File("other.txt")}));  // opens and activates a second viewer
    ASSERT_TRUE(WaitUntil([&] { return program.ViewerWindows().size() == 2; }, 10000));
    EXPECT_TRUE(Shows("b.txt", 8000)) << WindowText(viewer);
}

TEST_F(Stepping, AClickShowsTheClickedFileWhileAKeyIsHeld) {
    KeyDown();
    ASSERT_TRUE(StaysOn("a.txt")) << WindowText(viewer);
    ClickItem(2);
    EXPECT_TRUE(Shows("c.txt", 8000)) << WindowText(viewer);
}

// The full-screen view of the program, found and driven from outside.
class FullScreenProgram : public ::testing::Test {
protected:
    TempDir dir;
    ProgramRunner program{dir};

    void SetUp() override {
        dir.MakeDir("folder");
        for (const char* name : {"a.txt", "b.txt"}) dir.WriteFile(std::string("folder\\") + name, name);
    }
    std::string File(const char* name) const { return dir.File(std::string("folder\\") + name); }
    bool StartFullScreen(const std::string& switches) {
        std::string commandLine = "\"";
        commandLine += File("a.txt");
        commandLine += '"';
        commandLine += switches;
        return program.Start(commandLine) && WaitUntil([&] { return FullScreenWindow() != nullptr; }, 15000);
    }
    HWND FullScreenWindow() const { return program.TopLevelWindow("TarvelMaxForm"); }
    HWND Button(const char* caption) const { return FindChild(FullScreenWindow(), "Button", caption); }
    std::string Label() const { return WindowText(FindChild(FullScreenWindow(), "Static")); }
    bool LabelShows(const char* name, DWORD waitMs = 10000) const {
        return WaitUntil([&] { return lstrcmpiA(Label().c_str(), File(name).c_str()) == 0; }, waitMs);
    }
    void Press(const char* caption) const { PostMessageA(Button(caption), BM_CLICK, 0, 0); }
    std::string ReadIni(const char* key) const {
        char value[256] = {};
        GetPrivateProfileStringA("Miscellaneous", key, "", value, sizeof value, dir.File("Tarvel32.Ini").c_str());
        return value;
    }
};

TEST_F(FullScreenProgram, TheSwitchOpensTheFileFullScreenAndNextStopsOnTheLastFile) {
    ASSERT_TRUE(StartFullScreen(" /M"));
    EXPECT_TRUE(LabelShows("a.txt")) << Label();
    HWND viewer = program.ViewerWindows().at(0);
    EXPECT_FALSE(IsWindowEnabled(program.MainWindow()));  // modal
    Press("&Next");
    EXPECT_TRUE(LabelShows("b.txt")) << Label();
    // The viewer window stepped too: its caption is the file it shows.
    EXPECT_TRUE(WaitUntil([&] { return lstrcmpiA(WindowText(viewer).c_str(), File("b.txt").c_str()) == 0; }, 5000));
    Press("&Next");
    EXPECT_FALSE(WaitUntil([&] { return !LabelShows("b.txt", 0); }, 1200)) << Label();
    Press("Nor&mal View");
    EXPECT_TRUE(WaitUntil([&] { return FullScreenWindow() == nullptr; }, 5000));
    EXPECT_TRUE(IsWindowEnabled(program.MainWindow()));
    EXPECT_EQ(program.ViewerWindows().size(), 1u);
    EXPECT_TRUE(program.Close());
}

TEST_F(FullScreenProgram, TheViewHasTheFocus) {
    ASSERT_TRUE(StartFullScreen(" /M"));
    ASSERT_TRUE(LabelShows("a.txt")) << Label();
    HWND full = FullScreenWindow();
    HWND control = FindChild(full, "ZTVIEW32");
    ASSERT_TRUE(control);
    auto focus = [&] {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return GetGUIThreadInfo(GetWindowThreadProcessId(full, nullptr), &info) ? info.hwndFocus : nullptr;
    };
    // Keys scroll the file at once, without a click into the view first.
    EXPECT_TRUE(WaitUntil([&] { return focus() && (focus() == control || IsChild(control, focus())); }, 5000))
        << WindowText(focus());
    Press("Nor&mal View");
    EXPECT_TRUE(WaitUntil([&] { return FullScreenWindow() == nullptr; }, 5000));
    EXPECT_TRUE(program.Close());
}

TEST_F(FullScreenProgram, DeleteFileDeletesTheFileShownAfterItsQuestionAndShowsTheNextOne) {
    dir.WriteFile("folder\\c.txt", "c.txt");
    std::string commandLine = "\"";
    commandLine += File("b.txt");
    commandLine += "\" /M";
    ASSERT_TRUE(program.Start(commandLine));
    ASSERT_TRUE(WaitUntil([&] { return FullScreenWindow() != nullptr; }, 15000));
    ASSERT_TRUE(LabelShows("b.txt")) << Label();
    HWND viewer = program.ViewerWindows().at(0);
    Press("&Delete File");
    // The single-file question, answered Yes.
    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (box = program.TopLevelWindow("#32770")) != nullptr; }, 10000));
    std::string question;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char cls[32] = {};
        GetClassNameA(child, cls, sizeof cls);
        if (lstrcmpiA(cls, "Static") == 0) question += WindowText(child);
    }
    EXPECT_NE(question.find("Sure you want to delete "), std::string::npos) << question;
    PostMessageA(box, WM_COMMAND, IDYES, 0);
    EXPECT_TRUE(WaitUntil([&] { return GetFileAttributesA(File("b.txt").c_str()) == INVALID_FILE_ATTRIBUTES; }, 10000));
    EXPECT_NE(GetFileAttributesA(File("a.txt").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(GetFileAttributesA(File("c.txt").c_str()), INVALID_FILE_ATTRIBUTES);
    // The full-screen view shows the file the viewer window picked after the delete.
    EXPECT_TRUE(WaitUntil(
        [&] {
            std::string shown = Label();
            return !shown.empty() && lstrcmpiA(shown.c_str(), File("b.txt").c_str()) != 0 &&
                   lstrcmpiA(shown.c_str(), WindowText(viewer).c_str()) == 0;
        },
        10000))
        << Label() << " / " << WindowText(viewer);
    Press("Nor&mal View");
    // Nothing read the deleted file again: no error was reported.
    EXPECT_EQ(program.TopLevelWindow("#32770"), nullptr) << WindowText(program.TopLevelWindow("#32770"));
    EXPECT_EQ(GetFileAttributesA(dir.File("TarvErr.log").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(WaitUntil([&] { return FullScreenWindow() == nullptr; }, 5000));
    EXPECT_TRUE(program.Close());
}

TEST_F(FullScreenProgram, QuitEndsTheProgramWithPlacesAndLastDirectorySaved) {
    ASSERT_TRUE(StartFullScreen(" /M"));
    ASSERT_TRUE(LabelShows("a.txt")) << Label();
    // Nothing has saved the folder as the last directory yet.
    EXPECT_NE(lstrcmpiA(ReadIni("Directory").c_str(), dir.File("folder").c_str()), 0);
    Press("&Quit");
    ASSERT_EQ(WaitForSingleObject(program.Process(), 15000), WAIT_OBJECT_0);
    EXPECT_FALSE(ReadIni("Position").empty());
    EXPECT_FALSE(ReadIni("Viewer Coordinate").empty());
    EXPECT_EQ(lstrcmpiA(ReadIni("Directory").c_str(), dir.File("folder").c_str()), 0) << ReadIni("Directory");
    EXPECT_EQ(GetFileAttributesA(dir.File("TarvErr.log").c_str()), INVALID_FILE_ATTRIBUTES) << "no error reported";
}

TEST_F(FullScreenProgram, WithDeletingOffTheFullScreenViewHasNoDeleteButton) {
    WritePrivateProfileStringA("Miscellaneous", "Deletes", "NO", dir.File("Tarvel32.Ini").c_str());
    ASSERT_TRUE(StartFullScreen(" /M"));
    ASSERT_TRUE(Button("&Delete File"));
    EXPECT_FALSE(IsWindowVisible(Button("&Delete File")));
    EXPECT_TRUE(IsWindowVisible(Button("&Next")));
    Press("Nor&mal View");
    EXPECT_TRUE(WaitUntil([&] { return FullScreenWindow() == nullptr; }, 5000));
    EXPECT_TRUE(program.Close());
}

TEST_F(FullScreenProgram, ANewViewersStartWaitsWhileAFullScreenViewIsOpen) {
    // With the option on, every viewer window's start ends full screen.
    WritePrivateProfileStringA("Miscellaneous", "Full", "-1", dir.File("Tarvel32.Ini").c_str());
    ASSERT_TRUE(StartFullScreen(""));
    ASSERT_TRUE(LabelShows("a.txt")) << Label();
    HWND first = FullScreenWindow();
    dir.WriteFile("dropped.txt", "dropped");
    ASSERT_TRUE(program.DropFiles({dir.File("dropped.txt")}));
    ASSERT_TRUE(WaitUntil([&] { return program.ViewerWindows().size() == 2; }, 10000));
    HWND second = nullptr;
    for (HWND v : program.ViewerWindows())
        if (lstrcmpiA(WindowText(v).c_str(), File("a.txt").c_str()) != 0) second = v;
    ASSERT_TRUE(second);
    // It has not listed nor shown its file while the first full-screen view is open.
    EXPECT_FALSE(WaitUntil([&] { return WindowText(second) == dir.File("dropped.txt"); }, 1500));
    EXPECT_EQ(FullScreenWindow(), first);
    Press("Nor&mal View");
    // Then it starts: it shows its file and opens its own full-screen view on it.
    EXPECT_TRUE(WaitUntil([&] { return lstrcmpiA(WindowText(second).c_str(), dir.File("dropped.txt").c_str()) == 0; },
                          10000))
        << WindowText(second);
    EXPECT_TRUE(WaitUntil(
        [&] { return FullScreenWindow() && lstrcmpiA(Label().c_str(), dir.File("dropped.txt").c_str()) == 0; },
        10000))
        << Label();
    Press("Nor&mal View");
    EXPECT_TRUE(WaitUntil([&] { return FullScreenWindow() == nullptr; }, 5000));
    EXPECT_TRUE(program.Close());
}

}  // namespace
