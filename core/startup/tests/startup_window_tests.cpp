// The running-copy search and close request against real top-level windows,
// and the system checks as Wine answers them.
#include <windows.h>

#include <gtest/gtest.h>

#include "core/program_globals.h"
#include "core/startup/startup.h"
#include "platform/msgbox.h"

namespace {

int closes = 0;
int cancels = 0;

LRESULT CALLBACK CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CLOSE) {
        ++closes;
        return 0;
    }
    if (msg == WM_CANCELMODE) ++cancels;
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

HWND MakeTopLevel(const char* cls, const char* caption) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = CountingProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = cls;
    RegisterClassA(&wc);
    return CreateWindowExA(0, cls, caption, WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

TEST(StartupWindows, FindMDIWindowNeedsTheMainWindowClassAndTheCaptionPrefix) {
    HWND other = MakeTopLevel("SomeOtherFrame", "Tarvel 32 notes");
    ASSERT_EQ(core::FindMDIWindow("Tarvel 32"), nullptr) << "a window of another class is not the program";
    HWND frame = MakeTopLevel(core::kMainWindowClass, "TARVEL 32 - [C:\\a.txt]");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(core::FindMDIWindow("Tarvel 32"), frame);
    // FindWindow with the exact caption does not find a frame with a maximised child's caption.
    EXPECT_EQ(FindWindowA(nullptr, core::kMainWindowCaption), nullptr);

    closes = cancels = 0;
    EXPECT_TRUE(core::CloseWindowByHandle(frame));
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(closes, 1);  // handled within the yield

    DestroyWindow(frame);
    DestroyWindow(other);
    HWND gone = frame;
    EXPECT_FALSE(core::CloseWindowByHandle(gone));
    EXPECT_EQ(core::FindMDIWindow("Tarvel 32"), nullptr);
}

TEST(StartupWindows, SystemChecksUnderWine) {
    int boxes = 0;
    rt::SetMsgBoxHandler([&](const std::string&, int, const std::string&) { ++boxes; return 1; });
    core::CheckSupportLibraries();  // both run-time libraries are present
    EXPECT_EQ(boxes, 0);
    EXPECT_GE(core::GetWindowsVersion(), 351);
    EXPECT_EQ(core::PlatformId, 2);
    rt::SetMsgBoxHandler(nullptr);
}

}  // namespace
