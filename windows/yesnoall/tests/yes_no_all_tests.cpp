// The question window on a real display, shown modally and answered as a
// user would: each button, Enter, Escape and the close box.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/program_globals.h"
#include "platform/testing/own_window.h"
#include "windows/fileops/question_window.h"
#include "windows/yesnoall/yes_no_all.h"

namespace {

using namespace yesnoall;

std::string TextOf(HWND w) {
    char buffer[512] = {};
    GetWindowTextA(w, buffer, sizeof buffer);
    return buffer;
}

// What the user does once the window shows; runs from a timer inside the modal loop.
std::function<void(HWND)>& Act() {
    static std::function<void(HWND)> act;
    return act;
}

void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
    HWND window = rt::OwnVisibleWindow("TarvelYesNoAll");
    if (!window) return;
    KillTimer(nullptr, id);
    if (Act()) Act()(window);
}

// Asks through the window as the delete and move-and-copy procedures do; the answer.
int Ask(const std::string& caption, const std::string& label, std::function<void(HWND)> act) {
    Act() = std::move(act);
    UINT_PTR timer = SetTimer(nullptr, 0, 20, OnTimer);
    int answer = fileops::AskYesNoAll(Question(), caption, label);
    KillTimer(nullptr, timer);
    Act() = nullptr;
    return answer;
}

void Click(HWND window, int index) { SendMessageA(GetDlgItem(window, IDC_COMMAND1_0 + index), BM_CLICK, 0, 0); }

TEST(YesNoAllWindow, LooksAsDesignedWithTheCallersLabel) {
    std::string caption, label;
    std::vector<std::string> buttons;
    std::vector<LONG> lefts;
    LONG style = 0;
    RECT place{};
    int answer = Ask("", "File: C:\\x.txt is a System, Hidden, or Read Only File.", [&](HWND w) {
        caption = TextOf(w);
        label = TextOf(GetDlgItem(w, IDC_LABEL1));
        for (int i = 0; i < 4; ++i) {
            HWND b = GetDlgItem(w, IDC_COMMAND1_0 + i);
            buttons.push_back(TextOf(b));
            RECT r{};
            GetWindowRect(b, &r);
            lefts.push_back(r.left);
        }
        style = GetWindowLongA(w, GWL_STYLE);
        GetWindowRect(w, &place);
        Click(w, 2);
    });
    EXPECT_EQ(answer, fileops::kAnswerNo);
    EXPECT_EQ(caption, "Multiple File Delete");
    EXPECT_EQ(label, "File: C:\\x.txt is a System, Hidden, or Read Only File.");
    EXPECT_EQ(buttons, (std::vector<std::string>{"&Yes", "Yes to &All", "&No", "&Cancel"}));
    for (size_t i = 1; i < lefts.size(); ++i) EXPECT_LT(lefts[i - 1], lefts[i]);
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    int middle = (place.left + place.right) / 2;
    EXPECT_NEAR(middle, GetSystemMetrics(SM_CXSCREEN) / 2, 2);
}

TEST(YesNoAllWindow, EachButtonGivesItsIndexAndEachShowingStartsFromTheDesign) {
    for (int index = 0; index < 4; ++index) {
        std::string caption;
        int answer = Ask(index == 1 ? "File Error" : "", "File: x Already Exist.  Overwrite?", [&](HWND w) {
            caption = TextOf(w);
            Click(w, index);
        });
        EXPECT_EQ(answer, index);
        EXPECT_EQ(caption, index == 1 ? "File Error" : "Multiple File Delete") << index;
        EXPECT_EQ(rt::OwnVisibleWindow("TarvelYesNoAll"), nullptr);  // unloaded by the answer
    }
}

TEST(YesNoAllWindow, EnterMeansYesAndEscapeCancel) {
    auto key = [](WORD vk) {
        return [vk](HWND w) {
            HWND focus = GetFocus();
            if (!focus || !IsChild(w, focus)) focus = w;
            PostMessageA(focus, WM_KEYDOWN, vk, 0);
            PostMessageA(focus, WM_KEYUP, vk, 0xC0000000);
        };
    };
    EXPECT_EQ(Ask("", "enter", key(VK_RETURN)), fileops::kAnswerYes);
    EXPECT_EQ(Ask("", "escape", key(VK_ESCAPE)), fileops::kAnswerCancel);
}

TEST(YesNoAllWindow, ClosedWithoutAButtonTheAnswerIsCancel) {
    core::YesNoAllAnswer = fileops::kAnswerYesToAll;  // what an earlier question left
    int answer = Ask("", "close box", [](HWND w) { PostMessageA(w, WM_SYSCOMMAND, SC_CLOSE, 0); });
    EXPECT_EQ(answer, fileops::kAnswerCancel);
    EXPECT_EQ(rt::OwnVisibleWindow("TarvelYesNoAll"), nullptr);
}

}  // namespace
