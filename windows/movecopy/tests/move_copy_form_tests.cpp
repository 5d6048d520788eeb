// The move-and-copy dialog over a real viewer window in a real MDI frame
// and real files: its look, the method's button caption, the lists it
// shows, the overwrite question, Cancel without a refresh, and the viewer
// windows' lists after the batch.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/program_globals.h"
#include "core/slots/viewer_slots.h"
#include "core/tests/temp_dir.h"
#include "platform/msgbox.h"
#include "platform/testing/own_window.h"
#include "windows/aview/aview.h"
#include "windows/aview/tests/viewer_frame.h"
#include "windows/fileops/tests/held_file.h"
#include "windows/movecopy/move_copy_form.h"

namespace {

using movecopy::IDC_COMMAND1_0;
using movecopy::IDC_LIST1;
using movecopy::IDC_OPTION1_0;
using movecopy::MoveCopy;

// Reads at most 511 characters, as the last byte of the buffer holds the terminator.
std::string TextOf(HWND w) {
    char text[512] = {};
    GetWindowTextA(w, text, sizeof text);
    return text;
}

// What the user does in the dialog once it shows (from a timer inside its modal loop).
std::function<void(MoveCopy&)> userActs;
// Runs every 20 ms until the dialog is visible. The timer is killed before acting, because the
// action may run messages itself and would otherwise be entered again. The object comes from the
// window's user data, where the dialog's Proc attached it.
void CALLBACK ActInDialog(HWND, UINT, UINT_PTR id, DWORD) {
    HWND window = rt::OwnVisibleWindow("TarvelMoveCopy");
    if (!window) return;
    KillTimer(nullptr, id);
    auto* dialog = reinterpret_cast<MoveCopy*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (dialog && userActs) userActs(*dialog);
}

// The message is sent, not posted, so the click handler has finished on return: a caption can be
// read at once, and after the process button the batch is over.
void Click(HWND button) { SendMessageA(button, BM_CLICK, 0, 0); }

// Gives each test a viewer on a temporary directory with a.txt, b.txt and c.txt, and collects
// message boxes in `boxes` instead of showing them. A test selects rows, drives the dialog through
// RunDialog or Process, then compares the disk and the viewers' lists with what it expects.
class MoveCopyDialog : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(frame) << "needs a display";
        // Each file holds "new " and its own name, so an overwritten target can be told from its
        // earlier "old" content.
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) source.WriteFile(name, std::string("new ") + name);
        rt::SetMsgBoxHandler([this](const std::string& text, int style, const std::string& title) {
            boxes.push_back({text, style, title});
            return rt::vbOK;
        });
        viewer = frame.OpenViewer(source.Path());
        ASSERT_NE(viewer, nullptr);
        ASSERT_EQ(core::ActiveViewer, viewer->ViewerSlot());  // a window just opened is the active one
        ASSERT_EQ(viewer->ListView1().View().Count(), 3);
    }
    // The handler captures this fixture, so it has to go before the fixture does.
    void TearDown() override { rt::SetMsgBoxHandler(nullptr); }

    // Replaces the whole selection, since a newly opened viewer may already have a row selected.
    // The names must be in the list.
    void Select(aview::AView& window, const std::vector<std::string>& names) {
        rt::ListView& list = window.ListView1().View();
        list.ClearSelection();
        for (const std::string& n : names) list.Select(list.FindItem(n));
    }
    std::vector<std::string> Listed(aview::AView& window) {
        std::vector<std::string> out;
        for (int i = 0; i < window.ListView1().View().Count(); ++i) out.push_back(window.ListView1().View().ItemText(i));
        return out;
    }
    // ShowMoveCopy blocks until the dialog closes, so the timer is started first and fires from
    // inside the modal loop. `act` must close the dialog, or this call does not return. The second
    // KillTimer covers the case where no dialog appeared.
    void RunDialog(std::function<void(MoveCopy&)> act) {
        userActs = std::move(act);
        UINT_PTR timer = SetTimer(nullptr, 0, 20, ActInDialog);
        movecopy::ShowMoveCopy();
        KillTimer(nullptr, timer);
        userActs = nullptr;
    }
    // Chooses the method and the target directory, then presses the process button.
    void Process(int method) {
        RunDialog([&](MoveCopy& d) {
            // Method 0 clicks id 101, Copy, and 1 clicks id 102, Move.
            Click(d.Control(IDC_OPTION1_0 + method));
            d.Dir1().SetPath(target.Path());
            Click(d.Control(IDC_COMMAND1_0));
        });
    }
    bool Exists(const TempDir& dir, const std::string& name) {
        return GetFileAttributesA(dir.File(name).c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    struct Box {
        std::string Text;
        int Style;
        std::string Title;
    };
    // The order matters: `frame` is built from app.Path(), and as members are destroyed in
    // reverse, the windows close before the temporary directories go.
    TempDir app, source, target;
    aview_test::ViewerFrame frame{app.Path()};
    aview::AView* viewer = nullptr;
    std::vector<Box> boxes;
};

TEST_F(MoveCopyDialog, ShowsTheSelectionTheMethodAndTheTargetsFiles) {
    target.WriteFile("old.txt", "old");
    Select(*viewer, {"a.txt", "c.txt"});
    // Results are gathered here while the dialog is open and checked afterwards, when its controls
    // no longer exist.
    std::string caption, copyCaption, moveCaption, copyAgain;
    std::vector<std::string> selected, existing;
    RunDialog([&](MoveCopy& d) {
        caption = TextOf(d.Hwnd());
        copyCaption = TextOf(d.Control(IDC_COMMAND1_0));
        Click(d.Control(IDC_OPTION1_0 + 1));
        moveCaption = TextOf(d.Control(IDC_COMMAND1_0));
        Click(d.Control(IDC_OPTION1_0));
        copyAgain = TextOf(d.Control(IDC_COMMAND1_0));
        HWND list = d.Control(IDC_LIST1);
        for (int i = 0; i < SendMessageA(list, LB_GETCOUNT, 0, 0); ++i) {
            char item[MAX_PATH] = {};
            SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(item));
            selected.push_back(item);
        }
        // Setting the path raises Dir1_Change, which fills File1 before the next line reads it.
        d.Dir1().SetPath(target.Path());
        for (int i = 0; i < d.File1().ListCount(); ++i) existing.push_back(d.File1().List(i));
        Click(d.Control(IDC_COMMAND1_0 + 1));  // Cancel
    });
    EXPECT_EQ(caption, "Move & Copy Files");
    EXPECT_EQ(copyCaption, "&Process COPY");
    EXPECT_EQ(moveCaption, "&Process MOVE");
    EXPECT_EQ(copyAgain, "&Process COPY");
    EXPECT_EQ(selected, (std::vector<std::string>{"a.txt", "c.txt"}));
    EXPECT_EQ(existing, std::vector<std::string>{"old.txt"});
    EXPECT_FALSE(Exists(target, "a.txt"));
    EXPECT_EQ(rt::OwnVisibleWindow("TarvelMoveCopy"), nullptr);
}

TEST_F(MoveCopyDialog, MovingAsksBeforeOverwritingAndBothViewersShowTheTruth) {
    target.WriteFile("b.txt", "old b");
    aview::AView* onTarget = frame.OpenViewer(target.Path());
    ASSERT_NE(onTarget, nullptr);
    static_cast<rt::Form&>(*viewer).Show();  // the source window is the active one again
    ASSERT_EQ(core::ActiveViewer, viewer->ViewerSlot());
    Select(*viewer, {"a.txt", "b.txt"});
    // One answer is enough: a.txt has no namesake in the target, so only b.txt raises the
    // question.
    aview_test::QuestionAnswers questions({fileops::kAnswerYes});
    Process(1);
    ASSERT_EQ(questions.Asked().size(), 1u);
    EXPECT_EQ(questions.Asked()[0].Caption, "File Error");
    EXPECT_EQ(questions.Asked()[0].Label, "File: " + target.File("b.txt") + " Already Exist.  Overwrite?");
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(target.ReadFile("b.txt"), "new b.txt");
    EXPECT_FALSE(Exists(source, "a.txt"));
    EXPECT_EQ(Listed(*viewer), std::vector<std::string>{"c.txt"});
    // This window was not the source; it is listed again because its directory equals the target.
    EXPECT_EQ(Listed(*onTarget), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(viewer->Picking().CurrentFileName, "");  // the moved file is no longer the one acted on
}

TEST_F(MoveCopyDialog, CancelAtTheQuestionKeepsWhatWasDoneAndDoesNotRefresh) {
    target.WriteFile("b.txt", "old b");
    Select(*viewer, {"a.txt", "b.txt", "c.txt"});
    aview_test::QuestionAnswers questions({fileops::kAnswerCancel});
    // Files are handled in list order: a.txt moves without a question, Cancel at b.txt ends the
    // batch, and c.txt is not reached.
    Process(1);
    EXPECT_EQ(questions.Asked().size(), 1u);
    EXPECT_FALSE(Exists(source, "a.txt"));
    EXPECT_TRUE(Exists(source, "b.txt"));
    EXPECT_TRUE(Exists(source, "c.txt"));
    EXPECT_EQ(target.ReadFile("b.txt"), "old b");
    EXPECT_EQ(Listed(*viewer), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));  // not listed again
}

TEST_F(MoveCopyDialog, ASourceThatCannotBeReadCannotBeCopied) {
    Select(*viewer, {"a.txt", "b.txt"});
    // The file goes after it was selected, so the viewer still lists it and the job still includes
    // it.
    DeleteFileA(source.File("a.txt").c_str());
    Process(0);
    // A single box shows that the batch went on to b.txt without complaint, and that listing the
    // viewer again raised no message about the missing a.txt.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, "File: " + source.File("a.txt") + " Cannot be Copied.");
    EXPECT_EQ(boxes[0].Style, 48);
    EXPECT_EQ(boxes[0].Title, "Tarvel 32");
    EXPECT_EQ(target.ReadFile("b.txt"), "new b.txt");
    EXPECT_TRUE(Exists(source, "b.txt"));
    EXPECT_EQ(Listed(*viewer), (std::vector<std::string>{"b.txt", "c.txt"}));
}

TEST_F(MoveCopyDialog, AHeldSourceIsCopiedAndKeptAndBothViewersShowIt) {
    aview::AView* onTarget = frame.OpenViewer(target.Path());
    ASSERT_NE(onTarget, nullptr);
    static_cast<rt::Form&>(*viewer).Show();
    Select(*viewer, {"a.txt", "b.txt"});
    // The hold lets b.txt be read but not removed, so the move can only copy it. It must last
    // until Process returns.
    fileops_test::HeldFile held(source.File("b.txt"), "read");
    ASSERT_TRUE(held.Holding());
    Process(1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, "File: " + source.File("b.txt") + " was copied to " + target.File("b.txt") +
                                 " but cannot be removed from where it is, so both are kept.");
    EXPECT_EQ(Listed(*viewer), (std::vector<std::string>{"b.txt", "c.txt"}));
    EXPECT_EQ(Listed(*onTarget), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(target.ReadFile("b.txt"), "new b.txt");
}

TEST_F(MoveCopyDialog, ADirectoryThatWentAwayIsToldAndTheDialogGoesOn) {
    const std::string gone = target.MakeDir("gone");
    // Starts at -1 so that the 0 expected below proves the action ran and found an empty list.
    int filesShown = -1;
    RunDialog([&](MoveCopy& d) {
        d.Dir1().SetPath(gone);
        RemoveDirectoryA(gone.c_str());
        // The path itself has not changed, so the handler is called directly to meet the missing
        // directory.
        d.Dir1_Change();
        filesShown = d.File1().ListCount();
        Click(d.Control(IDC_COMMAND1_0 + 1));
    });
    ASSERT_EQ(boxes.size(), 1u);
    // Only the start is compared, because the error's own text follows. 76 is the Visual Basic
    // number for a path not found.
    EXPECT_EQ(boxes[0].Text.find("An unforseen Error Has Occurred changing directories. The Error Number is : 76 is:"),
              0u);
    EXPECT_EQ(boxes[0].Style, 48);
    EXPECT_EQ(boxes[0].Title, "Error Occured in Directory Change Routines");
    EXPECT_EQ(filesShown, 0);
}

TEST_F(MoveCopyDialog, WithNoViewerWindowItSaysWhyAndDoesNothing) {
    static_cast<rt::Form&>(*viewer).Unload();
    ASSERT_EQ(core::ActiveViewer, 0);
    bool shown = false;
    // ShowMoveCopy returns after the message, so the action should not run. Its Cancel click is
    // there to end the modal loop if a dialog did appear.
    RunDialog([&](MoveCopy& d) {
        shown = true;
        Click(d.Control(IDC_COMMAND1_0 + 1));
    });
    EXPECT_FALSE(shown);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, movecopy::kNoViewerText);
}

}  // namespace
