// The view pane's commands in the running program, driven from outside by
// the messages a user's clicks give.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "control/control_protocol.h"
#include "core/force_formats.h"
#include "core/tests/temp_dir.h"
#include "tests/startup/program_runner.h"
#include "windows/aview/aview_ids.h"
#include "windows/aview/tests/quick_view_stand_in.h"

namespace {

using namespace aview;
using aview::testing::StandInQuickView;
using aview::testing::TestProgramDir;

const std::string kWave("RIFF\x24\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x40\x1f\x00\x00\x40\x1f\x00\x00"
                        "\x01\x00\x08\x00" "data\x00\x00\x00\x00",
                        44);


struct BoxSearch {
    DWORD pid;
    HWND besides, found;
};

BOOL CALLBACK FindBoxBesides(HWND w, LPARAM p) {
    auto* s = reinterpret_cast<BoxSearch*>(p);
    char cls[32] = {};
    GetClassNameA(w, cls, sizeof cls);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == s->pid && w != s->besides && std::strcmp(cls, "#32770") == 0 && IsWindowVisible(w)) {
        s->found = w;
        return FALSE;
    }
    return TRUE;
}

// One running copy with a viewer window showing a command-line file.
class ViewPane : public ::testing::Test {
protected:
    void StartOn(const std::string& name) {
        file = dir.File(name);
        ASSERT_TRUE(program.Start("\"" + file + "\""));
        viewer = program.ViewerWindows().at(0);
        ASSERT_TRUE(WaitUntil([&] { return lstrcmpiA(WindowText(viewer).c_str(), file.c_str()) == 0; }, 10000))
            << WindowText(viewer);
        control = FindWindowExA(viewer, nullptr, ztview::kControlClassName, nullptr);
        panel = GetDlgItem(viewer, IDC_FILEINFO);
        ASSERT_NE(control, nullptr);
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override { program.Close(); }

    HWND Panel(int id) const { return GetDlgItem(panel, id); }
    HWND Picture(int panelId, int id) const { return GetDlgItem(GetDlgItem(panel, panelId), id); }
    // A click as its control tells it to its parent.
    static void Click(HWND control) {
        PostMessageA(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), BN_CLICKED),
                     reinterpret_cast<LPARAM>(control));
    }
    long Typecode() const { return static_cast<long>(SendMessageA(control, ztview::ZTM_GETTYPECODE, 0, 0)); }
    long Kind() const { return static_cast<long>(SendMessageA(control, ztview::ZTM_GETFILETYPE, 0, 0)); }
    bool ShowsKind(long kind, long typecode) const {
        return WaitUntil([&] { return Kind() == kind && Typecode() == typecode; }, 10000);
    }
    // The next file of the list, picked with the Down key.
    void PickNext(const std::string& name) {
        HWND list = GetDlgItem(viewer, IDC_LISTVIEW1);
        PostMessageA(list, WM_KEYDOWN, VK_DOWN, 1);
        PostMessageA(list, WM_KEYUP, VK_DOWN, 0xC0000001);
        std::string next = dir.File(name);
        ASSERT_TRUE(WaitUntil([&] { return lstrcmpiA(WindowText(viewer).c_str(), next.c_str()) == 0; }, 10000))
            << WindowText(viewer);
    }
    HWND DialogOfProgram(const char* caption) const {
        HWND found = nullptr;
        WaitUntil(
            [&] {
                found = FindWindowA(nullptr, caption);
                DWORD pid = 0;
                if (found) GetWindowThreadProcessId(found, &pid);
                return found && pid == program.ProcessId() && IsWindowVisible(found);
            },
            10000);
        return found;
    }

    // The text of a message box of the program other than `besides`, answered with OK; "" when none shows.
    std::string AnswerBoxBesides(HWND besides, DWORD waitMs) {
        BoxSearch search{program.ProcessId(), besides, nullptr};
        WaitUntil(
            [&] {
                search.found = nullptr;
                EnumWindows(FindBoxBesides, reinterpret_cast<LPARAM>(&search));
                return search.found != nullptr;
            },
            waitMs);
        if (!search.found) return "";
        std::string text;
        for (HWND c = GetWindow(search.found, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            char cls[32] = {};
            GetClassNameA(c, cls, sizeof cls);
            if (lstrcmpiA(cls, "Static") == 0) text += WindowText(c);
        }
        PostMessageA(search.found, WM_COMMAND, IDOK, 0);
        WaitUntil([&] { return !IsWindow(search.found); }, 5000);
        return text;
    }

    TempDir dir;
    ProgramRunner program{dir};
    std::string file;
    HWND viewer = nullptr, control = nullptr, panel = nullptr;
};

TEST_F(ViewPane, HexModeStaysAcrossPicksAndUntickingShowsTheFileAsItsKindAgain) {
    dir.WriteFile("a.txt", "first text\r\n");
    dir.WriteFile("b.txt", "second text\r\n");
    StartOn("a.txt");
    ASSERT_TRUE(ShowsKind(1, 0));
    HWND hex = Panel(IDC_SHOWHEX);
    PostMessageA(hex, BM_CLICK, 0, 0);
    EXPECT_TRUE(ShowsKind(2, 2)) << Kind() << " " << Typecode();
    PickNext("b.txt");
    EXPECT_TRUE(ShowsKind(2, 2)) << "the next file shows in hex too";
    PostMessageA(hex, BM_CLICK, 0, 0);
    EXPECT_TRUE(ShowsKind(1, 0)) << Kind() << " " << Typecode();
}

TEST_F(ViewPane, FindOpensTheControlsSearchWhichTellsATextThatIsNotThere) {
    dir.WriteFile("a.txt", "a line with a needle in it\r\n");
    StartOn("a.txt");
    HWND find = Panel(IDC_FINDBUTTON);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(find) != FALSE; }, 5000));
    Click(find);
    HWND dialog = DialogOfProgram("Find");
    ASSERT_NE(dialog, nullptr);
    HWND edit = FindWindowExA(dialog, nullptr, "EDIT", nullptr);
    ASSERT_NE(edit, nullptr);
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("haystack"));
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(AnswerBoxBesides(dialog, 10000), "Text not found.");
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("needle"));
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(AnswerBoxBesides(dialog, 1500), "") << "a text that is there is found without a message";
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, 5000));
}

TEST_F(ViewPane, PlayShowsForAWaveSoundOnly) {
    dir.WriteFile("a sound.wav", kWave);
    dir.WriteFile("b.wav", "not a sound");
    StartOn("a sound.wav");
    HWND play = Panel(IDC_PLAYBUTTON);
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(play) != FALSE; }, 5000));
    // The control has no view of its own for sounds yet: it says so when the file is picked.
    program.AnswerMessageBox(3000);
    Click(play);  // plays asynchronously; no message follows
    EXPECT_EQ(program.AnswerMessageBox(500), "");
    PostMessageA(GetDlgItem(viewer, IDC_LISTVIEW1), WM_KEYDOWN, VK_DOWN, 1);
    PostMessageA(GetDlgItem(viewer, IDC_LISTVIEW1), WM_KEYUP, VK_DOWN, 0xC0000001);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(play); }, 5000)) << "not a wave sound, whatever its name";
}

int RowOfKind(int kind) {
    core::LoadForceFormats();
    for (int i = 0; i < core::ForceFormatTable::kRows; ++i)
        if (core::ForceFormats.Code[i] == kind) return i;
    return -1;
}

// An extension registered with a type that has a command for one verb,
// removed again when the test ends.
class Association {
public:
    Association(const std::string& extension, const std::string& verb, const std::string& command)
        : extension_(extension), type_("TarvelViewPaneTest" + extension.substr(1)), verb_(verb) {
        SetValue(extension_, type_);
        SetValue(type_ + "\\shell\\" + verb_ + "\\command", command);
    }
    ~Association() {
        for (const std::string& key : {type_ + "\\shell\\" + verb_ + "\\command", type_ + "\\shell\\" + verb_,
                                       type_ + "\\shell", type_, extension_})
            RegDeleteKeyA(HKEY_CLASSES_ROOT, key.c_str());
    }
    Association(const Association&) = delete;
    Association& operator=(const Association&) = delete;

private:
    static void SetValue(const std::string& key, const std::string& value) {
        HKEY h = nullptr;
        ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, key.c_str(), &h), ERROR_SUCCESS);
        RegSetValueExA(h, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>(value.size() + 1));
        RegCloseKey(h);
    }
    std::string extension_, type_, verb_;
};

TEST_F(ViewPane, TheIconLaunchesTheFileOnAClickOnly) {
    // A program file: its own icon shows, and the click starts it.
    ASSERT_TRUE(CopyFileA((TestProgramDir() + "\\quick_view_stand_in.exe").c_str(), dir.File("prog.exe").c_str(),
                          FALSE));
    StartOn("prog.exe");
    HWND icon = Picture(IDC_SSPANEL1_0, IDC_PICTUREICON);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(icon) != FALSE; }, 5000));
    std::string ran = dir.File("ran.txt");
    // A double click's second notification starts nothing of its own.
    PostMessageA(GetParent(icon), WM_COMMAND, MAKEWPARAM(IDC_PICTUREICON, STN_DBLCLK), reinterpret_cast<LPARAM>(icon));
    Sleep(1500);
    EXPECT_EQ(GetFileAttributesA(ran.c_str()), INVALID_FILE_ATTRIBUTES);
    Click(icon);
    EXPECT_TRUE(WaitUntil([&] { return GetFileAttributesA(ran.c_str()) != INVALID_FILE_ATTRIBUTES; }, 10000));
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(icon) != FALSE; }, 5000)) << "the picture is enabled again";
}

TEST_F(ViewPane, ForceFormatTriesRowsAndGivesTheChoiceBack) {
    // A program file, shown as plain text when forced.
    ASSERT_TRUE(CopyFileA((TestProgramDir() + "\\quick_view_stand_in.exe").c_str(), dir.File("prog.exe").c_str(),
                          FALSE));
    StartOn("prog.exe");
    ASSERT_TRUE(ShowsKind(29, 0)) << Kind() << " " << Typecode();
    Click(Picture(IDC_SSPANEL1_2, IDC_PICTURE2));
    HWND dialog = DialogOfProgram("Force Format");
    ASSERT_NE(dialog, nullptr);
    HWND list = FindWindowExA(dialog, nullptr, "LISTBOX", nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), core::ForceFormatTable::kRows);
    HWND tryButton = FindWindowExA(dialog, nullptr, "BUTTON", "&Try Selection");
    // No row chosen yet: nothing changes.
    PostMessageA(tryButton, BM_CLICK, 0, 0);
    Sleep(300);
    EXPECT_TRUE(ShowsKind(29, 0));
    SendMessageA(list, LB_SETCURSEL, RowOfKind(1), 0);
    PostMessageA(tryButton, BM_CLICK, 0, 0);
    EXPECT_TRUE(ShowsKind(1, 1)) << Kind() << " " << Typecode();
    PostMessageA(FindWindowExA(dialog, nullptr, "BUTTON", "&Allow Program to Choose"), BM_CLICK, 0, 0);
    EXPECT_TRUE(ShowsKind(29, 0)) << Kind() << " " << Typecode();
    EXPECT_TRUE(IsWindow(dialog)) << "the dialog stays for the next try";
    PostMessageA(FindWindowExA(dialog, nullptr, "BUTTON", "&Close"), BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, 5000));
    EXPECT_TRUE(IsWindowEnabled(program.MainWindow()));
}

TEST_F(ViewPane, QuickViewStartsOverThePaneWithTheFilesShortPath) {
    StandInQuickView quickView;
    ASSERT_TRUE(quickView.Ok());
    dir.MakeDir("long folder name");
    dir.WriteFile("long folder name\\a long file name.txt", "text\r\n");
    StartOn("long folder name\\a long file name.txt");
    Click(Picture(IDC_SSPANEL1_1, IDC_PICTURE1));
    std::string commandLine, place;
    ASSERT_TRUE(quickView.WaitForRecord(commandLine, place));
    char shortPath[1000] = {};
    GetShortPathNameA(file.c_str(), shortPath, sizeof shortPath);
    EXPECT_EQ(commandLine, " -d -v -f:\"" + std::string(shortPath) + "\"");
    // The pane's offsets inside its window and its size, in pixels.
    RECT pane{};
    GetWindowRect(control, &pane);
    MapWindowPoints(nullptr, viewer, reinterpret_cast<POINT*>(&pane), 2);
    EXPECT_EQ(place, "7 " + std::to_string(pane.left) + " " + std::to_string(pane.top) + " " +
                         std::to_string(pane.right - pane.left) + " " + std::to_string(pane.bottom - pane.top) + " 1");
}

TEST_F(ViewPane, NormalPrintHandsAFileWithAPrintCommandToItsProgramAsItsShortPath) {
    std::string printer = dir.MakeDir("print program") + "\\printer.exe";
    ASSERT_TRUE(CopyFileA((TestProgramDir() + "\\quick_view_stand_in.exe").c_str(), printer.c_str(), FALSE));
    Association association(".tvp", "print", "\"" + printer + "\" \"%1\"");
    dir.WriteFile("my document.tvp", "a document of its own program\r\n");
    StartOn("my document.tvp");
    ASSERT_EQ(WindowText(Panel(IDC_PRINT)), "Normal &Print");
    ASSERT_TRUE(WaitUntil([&] { return Kind() != 0; }, 10000));
    Click(Panel(IDC_PRINT));
    std::string record;
    ASSERT_TRUE(WaitUntil([&] { return (record = aview::testing::ReadAll(dir.File("print program\\ran.txt"))).find('\n') != std::string::npos; }, 10000));
    char shortPath[1000] = {};
    GetShortPathNameA(file.c_str(), shortPath, sizeof shortPath);
    std::string commandLine = record.substr(0, record.find('\n'));
    EXPECT_NE(commandLine.find(shortPath), std::string::npos) << commandLine;
    // Handed over minimized, and no plain-text printing follows.
    EXPECT_EQ(record.substr(record.rfind(' ') + 1), std::to_string(SW_SHOWMINIMIZED));
    EXPECT_EQ(program.AnswerMessageBox(1500), "");
}

std::string ClipboardText() {
    std::string text;
    for (int i = 0; i < 100 && !OpenClipboard(nullptr); ++i) Sleep(20);
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        text = static_cast<const char*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

void SetClipboardText(const std::string& text) {
    for (int i = 0; i < 100 && !OpenClipboard(nullptr); ++i) Sleep(20);
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
}

TEST_F(ViewPane, QuickPrintWithoutAPrinterTellsWhyAndLeavesTheClipboardAlone) {
    dir.WriteFile("a.txt", "text to print\r\n");
    StartOn("a.txt");
    ASSERT_TRUE(ShowsKind(1, 0));
    SetClipboardText("the user's clipboard");
    Click(Panel(IDC_PRINT));
    std::string box = program.AnswerMessageBox(10000);
    EXPECT_NE(box.find("There is some problem that prevents printing."), std::string::npos) << box;
    EXPECT_TRUE(IsWindow(program.MainWindow())) << "the program goes on";
    EXPECT_EQ(ClipboardText(), "the user's clipboard");
}

TEST_F(ViewPane, QuickPrintWhileAnotherProgramHoldsTheClipboardTellsAndGoesOn) {
    dir.WriteFile("a.txt", "text to print\r\n");
    StartOn("a.txt");
    ASSERT_TRUE(ShowsKind(1, 0));
    SetClipboardText("the user's clipboard");
    HWND holder = CreateWindowExA(0, "STATIC", "holder", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_TRUE(OpenClipboard(holder));
    Click(Panel(IDC_PRINT));
    std::string box = program.AnswerMessageBox(10000);
    CloseClipboard();
    DestroyWindow(holder);
    EXPECT_NE(box.find("Another program is using the clipboard"), std::string::npos) << box;
    EXPECT_TRUE(IsWindow(program.MainWindow())) << "the program goes on";
    EXPECT_EQ(ClipboardText(), "the user's clipboard");
}

}  // namespace
