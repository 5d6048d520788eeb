/*
 * Runs rt::ShowModal against real windows and checks how a modal show ends, which windows it
 * disables and enables again, and where the keys go. ShowModal blocks in its own message loop, so
 * a test first sets up a SoonInsideLoop step that acts on the dialog while the loop runs, and
 * checks the results after the call returns. Some way of ending the dialog must be arranged
 * beforehand, or the loop would go on waiting. The owner window and the thread's message queue are
 * shared between tests, so leftovers in either would reach the next test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/modal.h"
#include "platform/yield.h"
#include "platform/testing/soon_inside_loop.h"
#include "platform/testing/test_host_window.h"

namespace {

// The ids start at 1 and have no gaps: Form_Load takes captions[id - 1], and KeyCase uses 0 to
// mean the dialog itself.
constexpr int kOk = 1, kCancel = 2, kOther = 3;

// A small dialog: "OK" (default), "Cancel" (Cancel) and "Other"; each press
// is recorded and runs the test's reaction. Closing it unloads it, as the
// program's windows do.
class TestDialog : public rt::WinForm {
public:
    TestDialog() : rt::WinForm("TestDialog") {}
    std::vector<int> presses;
    std::function<void(TestDialog&, int)> onPress;
    std::function<void(TestDialog&)> onLoad;
    // When false, WM_CLOSE goes on to DefWindowProc, which destroys the window; the form then
    // learns of it from WM_DESTROY.
    bool closeUnloads = true;
    int unloads = 0;

    HWND Button(int id) const { return GetDlgItem(Hwnd(), id); }

protected:
    void Form_Load() override {
        HINSTANCE inst = GetModuleHandleA(nullptr);
        WNDCLASSA wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = inst;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = "TarvelModalTest";
        // Every load registers the class again. Once the name exists the call fails and changes
        // nothing, so its result is not looked at.
        RegisterClassA(&wc);
        // Created hidden and without an owner: ShowModal supplies the owner and shows the window.
        // The last argument carries this object to Proc.
        HWND hwnd = CreateWindowExA(WS_EX_DLGMODALFRAME, wc.lpszClassName, "modal",
                                    WS_POPUP | WS_CAPTION | WS_SYSMENU, 100, 100, 300, 150, nullptr, nullptr, inst,
                                    this);
        SetHwnd(hwnd);
        const char* captions[] = {"&OK", "&Cancel", "Ot&her"};
        // The buttons stand side by side: x is 10, 100 and 190 for ids 1, 2 and 3, each 80 wide.
        for (int id = kOk; id <= kOther; ++id) {
            CreateWindowA("BUTTON", captions[id - 1], WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                          10 + (id - 1) * 90, 60, 80, 25, hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                          inst, nullptr);
        }
        SetDefaultButton(Button(kOk));
        SetCancelButton(Button(kCancel));
        // Runs last, so that a test can replace the button roles set above or disable a button
        // that already exists.
        if (onLoad) onLoad(*this);
    }
    void Form_Unload() override { ++unloads; }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        // Stores the object pointer as early as possible. A message that arrives before
        // WM_NCCREATE finds no pointer and goes to DefWindowProc.
        if (msg == WM_NCCREATE) {
            auto* cs = reinterpret_cast<CREATESTRUCTA*>(lp);
            SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
        }
        auto* self = reinterpret_cast<TestDialog*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        if (self) {
            switch (msg) {
                case WM_COMMAND:
                    if (HIWORD(wp) == BN_CLICKED) {
                        // Recorded before the reaction runs, since the reaction may unload the
                        // dialog or open a nested loop. The presses are thus listed in the order
                        // they began.
                        self->presses.push_back(LOWORD(wp));
                        if (self->onPress) self->onPress(*self, LOWORD(wp));
                        return 0;
                    }
                    break;
                case WM_CLOSE:
                    if (self->closeUnloads) {
                        self->Unload();
                        return 0;
                    }
                    break;
                case WM_DESTROY:
                    self->NoteDestroyed();
                    break;
            }
        }
        return DefWindowProcA(hwnd, msg, wp, lp);
    }
};

using rt::SoonInsideLoop;

// Posted, not sent: the key handling works on messages taken from the queue, and a sent message
// would go straight to the window procedure. The last argument is a repeat count of 1.
void PostKey(HWND target, UINT key) { PostMessageA(target, WM_KEYDOWN, key, 1); }

// Makes the program's message queue empty of WM_QUIT again after a test posted one.
bool TakeQuit(int& code) {
    MSG msg;
    // Removes the message as well as reading it; a WM_QUIT left behind would end the modal loop of
    // a later test at once.
    if (!PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) return false;
    code = static_cast<int>(msg.wParam);
    return true;
}

// One owner for every test: a top-level window takes long to go away under Xvfb.
struct OwnerWindow {
    rt::TestHostWindow window;
    HWND Get() const { return window.Get(); }
    explicit operator bool() const { return static_cast<bool>(window); }
};

struct ModalTest : ::testing::Test {
    static OwnerWindow& Owner() {
        static OwnerWindow owner;
        return owner;
    }
    OwnerWindow& owner = Owner();
    // Puts the shared owner back to visible and enabled, whatever the previous test left. A failed
    // ASSERT here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(owner) << "needs a display";
        ShowWindow(owner.Get(), SW_SHOW);
        EnableWindow(owner.Get(), TRUE);
    }
};

TEST_F(ModalTest, OwnerDisabledWhileShownAndEnabledAfterTheDialogUnloads) {
    TestDialog dialog;
    // Each flag starts at the opposite of the expected value, so the test fails if the step never
    // runs.
    bool ownerEnabledInside = true, dialogEnabledInside = false;
    HWND ownerOfDialog = nullptr;
    dialog.onPress = [](TestDialog& d, int) { d.Unload(); };
    SoonInsideLoop step([&] {
        ownerEnabledInside = IsWindowEnabled(owner.Get()) != FALSE;
        dialogEnabledInside = IsWindowEnabled(dialog.Hwnd()) != FALSE;
        ownerOfDialog = GetWindow(dialog.Hwnd(), GW_OWNER);
        SendMessageA(dialog.Hwnd(), WM_COMMAND, MAKEWPARAM(kOk, BN_CLICKED), 0);
    });
    EXPECT_EQ(rt::ShowModal(dialog, owner.Get()), rt::ModalEnd::Unloaded);
    EXPECT_FALSE(ownerEnabledInside);
    EXPECT_TRUE(dialogEnabledInside);
    EXPECT_EQ(ownerOfDialog, owner.Get());
    EXPECT_TRUE(IsWindowEnabled(owner.Get()));
    EXPECT_FALSE(dialog.IsLoaded());
    EXPECT_EQ(dialog.unloads, 1);
    EXPECT_FALSE(rt::ModalShown());
}

TEST_F(ModalTest, OtherProgramWindowsAreDisabledAndAWindowDisabledBeforeStaysSo) {
    rt::TestHostWindow other(200, 100), alreadyDisabled(200, 100);
    ASSERT_TRUE(other && alreadyDisabled);
    // The windows must be visible, because ShowModal passes over hidden ones. It also passes over
    // disabled ones, so alreadyDisabled is never on the list of windows to enable again.
    ShowWindow(other.Get(), SW_SHOWNOACTIVATE);
    ShowWindow(alreadyDisabled.Get(), SW_SHOWNOACTIVATE);
    EnableWindow(alreadyDisabled.Get(), FALSE);
    TestDialog dialog;
    bool otherEnabledInside = true;
    SoonInsideLoop step([&] {
        otherEnabledInside = IsWindowEnabled(other.Get()) != FALSE;
        dialog.Unload();
    });
    rt::ShowModal(dialog, owner.Get());
    EXPECT_FALSE(otherEnabledInside);
    EXPECT_TRUE(IsWindowEnabled(other.Get()));
    EXPECT_FALSE(IsWindowEnabled(alreadyDisabled.Get()));
}

// Which button a key presses, by where the focus is.
struct KeyCase {
    const char* name;
    UINT key;
    int focus;  // 0: the dialog itself
    int pressed;
};

// Escape goes to Cancel wherever the focus is. Enter goes to a focused push button first and to
// the default button only when the dialog itself has the key, so Enter on Cancel gives kCancel,
// not kOk.
TEST_F(ModalTest, EscapePressesCancelAndEnterTheDefaultOrTheFocusedButton) {
    const KeyCase cases[] = {
        {"Escape on the dialog", VK_ESCAPE, 0, kCancel},
        {"Escape on a button", VK_ESCAPE, kOther, kCancel},
        {"Enter on the dialog", VK_RETURN, 0, kOk},
        {"Enter on another button", VK_RETURN, kOther, kOther},
        {"Enter on Cancel", VK_RETURN, kCancel, kCancel},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestDialog dialog;
        dialog.onPress = [](TestDialog& d, int) { d.Unload(); };
        SoonInsideLoop step([&] {
            HWND target = c.focus ? dialog.Button(c.focus) : dialog.Hwnd();
            SetFocus(target);
            PostKey(target, c.key);
        });
        EXPECT_EQ(rt::ShowModal(dialog, owner.Get()), rt::ModalEnd::Unloaded);
        EXPECT_EQ(dialog.presses, std::vector<int>{c.pressed});
    }
}

// A key pressed while a handler of the dialog yields is the dialog's key all
// the same: Escape taken by that handler's DoEvents still presses Cancel.
TEST_F(ModalTest, AKeyTakenByAYieldingHandlerStillReachesTheDialog) {
    TestDialog dialog;
    dialog.onPress = [](TestDialog& d, int id) {
        if (id == kOther) {
            rt::DoEvents();
        } else {
            d.Unload();
        }
    };
    // The loop dispatches the press of Other, whose handler calls DoEvents. That call takes the
    // Escape from the queue and runs it through the modal filter, which presses Cancel inside the
    // first handler; hence kOther, then kCancel.
    SoonInsideLoop step([&] {
        PostMessageA(dialog.Hwnd(), WM_COMMAND, MAKEWPARAM(kOther, BN_CLICKED), 0);
        PostKey(dialog.Hwnd(), VK_ESCAPE);
        // Posted after the key: the dialog goes however the key was handled.
        PostMessageA(dialog.Hwnd(), WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(rt::ShowModal(dialog, owner.Get()), rt::ModalEnd::Unloaded);
    EXPECT_EQ(dialog.presses, (std::vector<int>{kOther, kCancel}));
    // Without a modal window DoEvents dispatches every message as it comes.
    EXPECT_FALSE(rt::ModalShown());
    // The filter was removed with the last modal show, so this key is dispatched to the owner like
    // any other message.
    PostKey(owner.Get(), VK_ESCAPE);
    EXPECT_TRUE(rt::DoEvents());
}

// A missing or disabled button makes the press do nothing, yet the key still counts as taken. It
// therefore does not go on to IsDialogMessage, which answers Escape with a command of its own
// under id 2, the same value as kCancel.
TEST_F(ModalTest, KeysWithoutTheirButtonDoNothingAndADisabledButtonIsNotPressed) {
    TestDialog dialog;
    dialog.onLoad = [](TestDialog& d) {
        d.SetCancelButton(nullptr);
        EnableWindow(d.Button(kOk), FALSE);
    };
    SoonInsideLoop step([&] {
        PostKey(dialog.Hwnd(), VK_ESCAPE);
        PostKey(dialog.Hwnd(), VK_RETURN);
        // Posted after the keys: the dialog goes once they were handled.
        PostMessageA(dialog.Hwnd(), WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(rt::ShowModal(dialog, owner.Get()), rt::ModalEnd::Unloaded);
    EXPECT_TRUE(dialog.presses.empty());
}

TEST_F(ModalTest, HidingReturnsWithTheDialogStillLoaded) {
    TestDialog dialog;
    // Hiding leaves the window in existence, so the loop ends because the dialog is no longer
    // visible, not because it is gone.
    dialog.onPress = [](TestDialog& d, int) { ShowWindow(d.Hwnd(), SW_HIDE); };
    SoonInsideLoop step([&] { PostKey(dialog.Hwnd(), VK_RETURN); });
    EXPECT_EQ(rt::ShowModal(dialog, owner.Get()), rt::ModalEnd::Hidden);
    EXPECT_TRUE(dialog.IsLoaded());
    EXPECT_TRUE(IsWindowEnabled(owner.Get()));
    // A hidden dialog stays loaded after the call, and unloading it is left to the caller.
    dialog.Unload();
}

// Closing by the system: the close box, Alt+F4, and a window left to
// DefWindowProc (which destroys it).
struct CloseCase {
    const char* name;
    bool closeUnloads;
    std::function<void(HWND)> close;
};

TEST_F(ModalTest, ClosedByTheSystemLeavesTheOwnerEnabled) {
    // Bit 29 in the Alt+F4 case marks Alt as held down. DefWindowProc turns that key into the same
    // close command as the close box, and both arrive as WM_CLOSE.
    const CloseCase cases[] = {
        {"close box", true, [](HWND d) { PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"Alt+F4", true, [](HWND d) { PostMessageA(d, WM_SYSKEYDOWN, VK_F4, 1 | (1 << 29)); }},
        {"destroyed by DefWindowProc", false, [](HWND d) { PostMessageA(d, WM_CLOSE, 0, 0); }},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestDialog dialog;
        dialog.closeUnloads = c.closeUnloads;
        SoonInsideLoop step([&] { c.close(dialog.Hwnd()); });
        EXPECT_EQ(rt::ShowModal(dialog, owner.Get()), rt::ModalEnd::Unloaded);
        EXPECT_FALSE(dialog.IsLoaded());
        // One unload is expected on either path, whether Unload is called on WM_CLOSE or
        // WM_DESTROY reports the window gone.
        EXPECT_EQ(dialog.unloads, 1);
        EXPECT_TRUE(IsWindowEnabled(owner.Get()));
        EXPECT_TRUE(dialog.presses.empty());
    }
}

TEST_F(ModalTest, QuitUnloadsTheDialogEnablesTheOwnerAndIsPostedAgain) {
    TestDialog dialog;
    // The code 7 ends the loop through GetMessage, the dialog is unloaded, and ShowModal posts 7
    // again, which TakeQuit then finds.
    SoonInsideLoop step([] { PostQuitMessage(7); });
    EXPECT_EQ(rt::ShowModal(dialog, owner.Get()), rt::ModalEnd::Quit);
    EXPECT_FALSE(dialog.IsLoaded());
    EXPECT_EQ(dialog.unloads, 1);
    EXPECT_TRUE(IsWindowEnabled(owner.Get()));
    int code = 0;
    ASSERT_TRUE(TakeQuit(code));
    EXPECT_EQ(code, 7);
}

TEST_F(ModalTest, ADialogThatUnloadsInItsLoadReturnsAtOnce) {
    TestDialog dialog;
    dialog.onLoad = [](TestDialog& d) { d.Unload(); };
    // The exception leaves ShowModal while it loads the form, before any window is disabled, so
    // the owner is still enabled.
    EXPECT_THROW(rt::ShowModal(dialog, owner.Get()), std::exception);
    EXPECT_TRUE(IsWindowEnabled(owner.Get()));
}

// The outer show disables the owner. The inner show finds the owner already disabled and so takes
// only the outer dialog, and when it ends it enables just that one. The owner has to wait until
// the outer show ends.
TEST_F(ModalTest, NestedDialogGivesBackOnlyWhatItDisabled) {
    TestDialog outer, inner;
    bool ownerEnabledBetween = true, outerEnabledInside = true, outerEnabledBetween = false;
    inner.onPress = [](TestDialog& d, int) { d.Unload(); };
    outer.onPress = [&](TestDialog& d, int id) {
        if (id != kOther) return d.Unload();
        SoonInsideLoop innerStep([&] {
            outerEnabledInside = IsWindowEnabled(outer.Hwnd()) != FALSE;
            PostKey(inner.Hwnd(), VK_ESCAPE);
        });
        rt::ShowModal(inner, d.Hwnd());
        ownerEnabledBetween = IsWindowEnabled(owner.Get()) != FALSE;
        outerEnabledBetween = IsWindowEnabled(outer.Hwnd()) != FALSE;
        // Posted now but taken only after this handler returns, by the outer loop. It presses the
        // outer Cancel, which unloads that dialog.
        PostKey(outer.Hwnd(), VK_ESCAPE);
    };
    SoonInsideLoop step([&] { SendMessageA(outer.Hwnd(), WM_COMMAND, MAKEWPARAM(kOther, BN_CLICKED), 0); });
    rt::ShowModal(outer, owner.Get());
    EXPECT_EQ(inner.presses, std::vector<int>{kCancel});
    EXPECT_FALSE(outerEnabledInside);
    EXPECT_TRUE(outerEnabledBetween);
    EXPECT_FALSE(ownerEnabledBetween);
    EXPECT_EQ(outer.presses, (std::vector<int>{kOther, kCancel}));
    EXPECT_TRUE(IsWindowEnabled(owner.Get()));
}

TEST_F(ModalTest, TheProgramsMessagePreviewSeesTheDialogsKeysFirst) {
    std::vector<WPARAM> previewed;
    // The preview runs before the dialog's own keys. F2 is recorded and goes no further; Escape is
    // recorded, passed on and presses Cancel, so both keys are in previewed but only one press is
    // made.
    rt::SetMessagePreview([&](MSG& msg) {
        if (msg.message == WM_KEYDOWN) previewed.push_back(msg.wParam);
        // The preview takes F2 whole; every other key goes on.
        return msg.message == WM_KEYDOWN && msg.wParam == VK_F2;
    });
    TestDialog dialog;
    dialog.onPress = [](TestDialog& d, int) { d.Unload(); };
    SoonInsideLoop step([&] {
        PostKey(dialog.Hwnd(), VK_F2);
        PostKey(dialog.Hwnd(), VK_ESCAPE);
    });
    rt::ShowModal(dialog, owner.Get());
    // The preview is program-wide and refers to the local vector, so it must be removed before the
    // test returns.
    rt::SetMessagePreview(nullptr);
    EXPECT_EQ(previewed, (std::vector<WPARAM>{VK_F2, VK_ESCAPE}));
    EXPECT_EQ(dialog.presses, std::vector<int>{kCancel});
}

}  // namespace
