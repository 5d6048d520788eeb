// Deleting in a real viewer window inside a real MDI frame, over real
// files: the "&Delete File" button with one file and with several, the
// attribute question clearing the file's flags through the boxes, the
// neighbour shown afterwards, the full-screen window's delete of the shown
// file alone, and a file held by another program keeping its flags.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/program_globals.h"
#include "core/settings_file.h"
#include "core/slots/viewer_slots.h"
#include "core/tests/temp_dir.h"
#include "platform/msgbox.h"
#include "windows/aview/aview.h"
#include "windows/aview/aview_ids.h"
#include "windows/aview/tests/viewer_frame.h"
#include "windows/fileops/tests/held_file.h"
#include "windows/yesnoall/yes_no_all.h"

namespace {

class ViewerDelete : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(frame) << "needs a display";
        for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"}) files.WriteFile(name, name);
        core::Refresh_FileList = false;
        rt::SetMsgBoxHandler([this](const std::string& text, int style, const std::string&) {
            boxes.push_back(text);
            styles.push_back(style);
            return answers.empty() ? rt::vbOK : Next();
        });
        view = frame.OpenViewer(files.Path());
        ASSERT_NE(view, nullptr) << core::ActiveViewer << " " << (boxes.empty() ? "" : boxes[0]) << " " << (core::FileViewer(1) != nullptr);
        ASSERT_EQ(view->ListView1().View().Count(), 5);
    }
    void TearDown() override { rt::SetMsgBoxHandler(nullptr); }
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
    aview_test::ViewerFrame frame{app.Path()};
    aview::AView* view = nullptr;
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
    aview_test::QuestionAnswers questions({fileops::kAnswerYesToAll});
    view->pCommand3_Click();
    ASSERT_EQ(questions.Asked().size(), 1u);
    EXPECT_EQ(questions.Asked()[0].Caption, "Multiple File Delete");
    EXPECT_EQ(questions.Asked()[0].Label, "File: " + files.File("c.txt") +
                                            " is a System, Hidden, or Read Only File.\r\n\r\n"
                                            "Are you sure you wish to Delete this File?");
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Listed(), std::vector<std::string>{"a.txt"});
    for (const char* n : {"b.txt", "c.txt", "d.txt", "e.txt"}) EXPECT_FALSE(Exists(n)) << n;
}

TEST_F(ViewerDelete, CancelAtTheQuestionKeepsTheFlaggedFileAndEveryLaterOne) {
    SetFileAttributesA(files.File("c.txt").c_str(), FILE_ATTRIBUTE_SYSTEM);
    view->pProcess_Change();
    ClickRow("b.txt");
    for (const char* n : {"c.txt", "d.txt"}) List().Select(List().FindItem(n));
    aview_test::QuestionAnswers questions({fileops::kAnswerCancel});
    view->pDelete();
    EXPECT_EQ(questions.Asked().size(), 1u);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"a.txt", "c.txt", "d.txt", "e.txt"}));
    EXPECT_EQ(Shown(), files.File("a.txt"));
}

TEST_F(ViewerDelete, ARowWhoseNameTheCodePageCannotSpellIsDeletedWithTheOthers) {
    const std::wstring wide = files.WriteWideFile(L"b\U0001F600.txt", "wide");
    view->pProcess_Change();
    ASSERT_EQ(List().Count(), 6);
    ClickRow("a.txt");
    for (int i = 0; i < List().Count(); ++i)
        if (List().ItemText(i).find('?') != std::string::npos) List().Select(i);
    view->pCommand3_Click();
    EXPECT_TRUE(boxes.empty()) << boxes[0];
    EXPECT_EQ(GetFileAttributesW(wide.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(Exists("a.txt"));
    EXPECT_EQ(Listed(), (std::vector<std::string>{"b.txt", "c.txt", "d.txt", "e.txt"}));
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
