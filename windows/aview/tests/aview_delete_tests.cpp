// Deleting in a real viewer window inside a real MDI frame, over real
// files: the "&Delete File" button with one file and with several, the
// attribute question clearing the file's flags through the boxes, the
// neighbour shown afterwards, the full-screen window's delete of the shown
// file alone, and a file held by another program keeping its flags.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/program_globals.h"
#include "core/settings_file.h"
#include "core/slots/viewer_slots.h"
#include "core/tests/temp_dir.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "windows/aview/aview.h"
#include "windows/aview/aview_ids.h"
#include "windows/common/main_window_access.h"
#include "windows/fileops/tests/held_file.h"
#include "windows/yesnoall/yes_no_all.h"

namespace {

HWND mdiClient = nullptr;

LRESULT CALLBACK FrameProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefFrameProcA(h, mdiClient, m, w, l); }

void Pump(DWORD ms) {
    DWORD end = GetTickCount() + ms;
    while (static_cast<LONG>(end - GetTickCount()) > 0) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(5);
    }
}

// The answer a user gives to the question window when it shows (from a timer inside its modal loop).
int pendingButton = -1;
void CALLBACK AnswerQuestion(HWND, UINT, UINT_PTR id, DWORD) {
    HWND window = FindWindowA("TarvelYesNoAll", nullptr);
    if (!window || !IsWindowVisible(window)) return;
    KillTimer(nullptr, id);
    SendMessageA(GetDlgItem(window, yesnoall::IDC_COMMAND1_0 + pendingButton), BM_CLICK, 0, 0);
}

class ViewerDelete : public ::testing::Test {
protected:
    void SetUp() override {
        rt::App::SetPath(app.Path());
        WNDCLASSA wc{};
        wc.lpfnWndProc = FrameProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "DeleteTestFrame";
        RegisterClassA(&wc);
        frame = CreateWindowExA(0, "DeleteTestFrame", "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900, 650,
                                nullptr, nullptr, wc.hInstance, nullptr);
        ASSERT_NE(frame, nullptr) << "needs a display";
        CLIENTCREATESTRUCT ccs{};
        mdiClient = CreateWindowExA(0, "MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 880, 600,
                                    frame, nullptr, wc.hInstance, &ccs);
        windows::MainWindow().MdiClient = [] { return static_cast<void*>(mdiClient); };
        for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"}) files.WriteFile(name, name);
        core::LastDirectory = files.Path();
        core::Update_Private_INI(core::SettingDirectory);
        core::Refresh_FileList = false;
        rt::SetMsgBoxHandler([this](const std::string& text, int style, const std::string& title) {
            boxes.push_back(text);
            styles.push_back(style);
            (void)title;
            return answers.empty() ? rt::vbOK : Next();
        });
        core::ActiveViewer = 1;
        view = std::make_unique<aview::AView>();
        view->Load();
        static_cast<rt::Form&>(*view).Show();
        Pump(300);  // the one-shot start lists the directory
        ASSERT_EQ(view->ListView1().View().Count(), 5);
    }
    void TearDown() override {
        if (view && view->IsLoaded()) view->Unload();
        view.reset();
        rt::SetMsgBoxHandler(nullptr);
        DestroyWindow(frame);
        windows::MainWindow().MdiClient = nullptr;
    }
    int Next() {
        int a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
    rt::ListView& List() { return view->ListView1().View(); }
    std::vector<std::string> Listed() {
        std::vector<std::string> out;
        for (int i = 0; i < List().Count(); ++i) out.push_back(List().ItemText(i));
        return out;
    }
    // A click on a row, as the user makes it: the row is selected and shown.
    void ClickRow(const std::string& name) {
        int row = List().FindItem(name);
        ASSERT_GE(row, 0) << name;
        List().ClearSelection();
        List().Select(row);
        view->Navigation().ListView1_Click();
    }
    void ClickDeleteButton() { SendMessageA(view->InfoControl(aview::IDC_DELETEFILE), BM_CLICK, 0, 0); }
    bool Exists(const std::string& name) {
        return GetFileAttributesA(files.File(name).c_str()) != INVALID_FILE_ATTRIBUTES;
    }
    std::string Shown() { return view->Picking().CurrentFileName; }

    TempDir app, files;
    HWND frame = nullptr;
    std::unique_ptr<aview::AView> view;
    std::vector<std::string> boxes;
    std::vector<int> styles;
    std::vector<int> answers;
};

TEST_F(ViewerDelete, TheButtonDeletesTheShownFileAndShowsTheOneAbove) {
    ClickRow("c.txt");
    answers = {rt::vbYes};
    ClickDeleteButton();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Sure you want to delete " + files.File("c.txt") + "?");
    EXPECT_EQ(styles[0], 4);
    EXPECT_FALSE(Exists("c.txt"));
    EXPECT_EQ(Listed(), (std::vector<std::string>{"a.txt", "b.txt", "d.txt", "e.txt"}));
    EXPECT_EQ(Shown(), files.File("b.txt"));
    EXPECT_EQ(List().SelectedItem(), 1);

    ClickRow("a.txt");
    answers = {rt::vbYes};
    ClickDeleteButton();
    EXPECT_EQ(Shown(), files.File("b.txt"));  // the new first file
    EXPECT_EQ(List().SelectedItem(), 0);
}

TEST_F(ViewerDelete, AFlaggedFileIsAskedAboutAndItsBoxesClearItsFlags) {
    files.WriteFile("f.txt", "flagged");
    SetFileAttributesA(files.File("f.txt").c_str(),
                       FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    view->pProcess_Change();
    ClickRow("f.txt");
    answers = {rt::vbOK};
    ClickDeleteButton();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], files.File("f.txt") + " is flagged as a Read Only File.  Delete anyway?");
    EXPECT_EQ(styles[0], 33);
    EXPECT_FALSE(Exists("f.txt"));
}

TEST_F(ViewerDelete, AHeldFileKeepsTheFlagsTheQuestionCleared) {
    files.WriteFile("f.txt", "flagged");
    const DWORD flags = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
    SetFileAttributesA(files.File("f.txt").c_str(), flags);
    view->pProcess_Change();
    ClickRow("f.txt");
    fileops_test::HeldFile held(files.File("f.txt"), "none");
    ASSERT_TRUE(held.Holding());
    answers = {rt::vbOK, rt::vbOK};
    ClickDeleteButton();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1], "Sorry, the file:" + files.File("f.txt") + " can not be accessed as requested at this time.");
    EXPECT_TRUE(Exists("f.txt"));
    EXPECT_EQ(GetFileAttributesA(files.File("f.txt").c_str()), flags);
}

TEST_F(ViewerDelete, SeveralSelectedAskOnlyForTheFlaggedAndYesToAllTakesTheRest) {
    SetFileAttributesA(files.File("c.txt").c_str(), FILE_ATTRIBUTE_HIDDEN);
    SetFileAttributesA(files.File("d.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    view->pProcess_Change();
    ClickRow("b.txt");
    for (const char* n : {"c.txt", "d.txt", "e.txt"}) List().Select(List().FindItem(n));
    pendingButton = fileops::kAnswerYesToAll;
    UINT_PTR timer = SetTimer(nullptr, 0, 20, AnswerQuestion);
    view->pCommand3_Click();
    KillTimer(nullptr, timer);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Listed(), std::vector<std::string>{"a.txt"});
    for (const char* n : {"b.txt", "c.txt", "d.txt", "e.txt"}) EXPECT_FALSE(Exists(n)) << n;
}

TEST_F(ViewerDelete, CancelAtTheQuestionKeepsTheFlaggedFileAndEveryLaterOne) {
    SetFileAttributesA(files.File("c.txt").c_str(), FILE_ATTRIBUTE_SYSTEM);
    view->pProcess_Change();
    ClickRow("b.txt");
    for (const char* n : {"c.txt", "d.txt"}) List().Select(List().FindItem(n));
    pendingButton = fileops::kAnswerCancel;
    UINT_PTR timer = SetTimer(nullptr, 0, 20, AnswerQuestion);
    view->pDelete();
    KillTimer(nullptr, timer);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"a.txt", "c.txt", "d.txt", "e.txt"}));
    EXPECT_EQ(Shown(), files.File("a.txt"));
}

TEST_F(ViewerDelete, TheFullScreenDeleteTakesTheShownFileAloneWhateverIsSelected) {
    ClickRow("d.txt");
    for (const char* n : {"a.txt", "b.txt"}) List().Select(List().FindItem(n));
    answers = {rt::vbYes};
    view->pDelete2();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Sure you want to delete " + files.File("d.txt") + "?");
    EXPECT_EQ(Listed(), (std::vector<std::string>{"a.txt", "b.txt", "c.txt", "e.txt"}));
    EXPECT_EQ(Shown(), files.File("c.txt"));
}

}  // namespace
