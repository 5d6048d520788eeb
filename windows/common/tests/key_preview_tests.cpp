// The key preview reaches a viewer window from whichever loop takes the key.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "platform/testing/test_host_window.h"
#include "platform/yield.h"
#include "windows/common/key_preview.h"
#include "windows/common/main_window_access.h"

namespace {

std::vector<WPARAM> Previews;

LRESULT CALLBACK ChildProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == windows::kPreviewKeyMessage) {
        Previews.push_back(wp);
        return 0;
    }
    return DefMDIChildProcA(hwnd, msg, wp, lp);
}

class KeyPreviewTest : public ::testing::Test {
protected:
    rt::TestHostWindow host;
    HWND client = nullptr;
    HWND viewer = nullptr;
    HWND edit = nullptr;

    void SetUp() override {
        ASSERT_TRUE(host) << "needs a display";
        WNDCLASSA wc{};
        wc.lpfnWndProc = ChildProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "KeyPreviewChild";
        RegisterClassA(&wc);
        CLIENTCREATESTRUCT ccs{};
        client = CreateWindowExA(0, "MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 600, 400, host.Get(), nullptr,
                                 wc.hInstance, &ccs);
        ASSERT_TRUE(client);
        MDICREATESTRUCTA mcs{};
        mcs.szClass = wc.lpszClassName;
        mcs.szTitle = "viewer";
        mcs.hOwner = wc.hInstance;
        mcs.x = mcs.y = 0;
        mcs.cx = 300;
        mcs.cy = 200;
        viewer = reinterpret_cast<HWND>(SendMessageA(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
        ASSERT_TRUE(viewer);
        edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, viewer, nullptr, wc.hInstance,
                               nullptr);
        ASSERT_TRUE(edit);
        rt::DoEvents();
        Previews.clear();
    }
};

TEST_F(KeyPreviewTest, KeysTakenByAnyLoopReachTheViewerOnce) {
    windows::KeyPreview preview;
    EXPECT_EQ(windows::ViewerWindowOf(edit), viewer);
    EXPECT_EQ(windows::ViewerWindowOf(host.Get()), nullptr);

    PostMessageA(edit, WM_KEYDOWN, VK_DOWN, 0);
    MSG msg;
    // Looked at and left in the queue: not yet a key for the window.
    ASSERT_TRUE(PeekMessageA(&msg, edit, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE));
    EXPECT_TRUE(Previews.empty());
    rt::DoEvents();  // a yield takes it
    PostMessageA(edit, WM_KEYUP, VK_DOWN, 0);
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));  // a loop of its own takes this one
    DispatchMessageA(&msg);
    PostMessageA(host.Get(), WM_KEYUP, VK_DOWN, 0);  // outside every viewer window
    rt::DoEvents();
    EXPECT_EQ(Previews, (std::vector<WPARAM>{1, 0}));
}

TEST_F(KeyPreviewTest, LosingTheActivationReleasesEveryViewersKeys) {
    windows::ReleaseKeysOfEveryViewer(client);
    EXPECT_EQ(Previews, (std::vector<WPARAM>{0}));
}

TEST_F(KeyPreviewTest, NoPreviewOnceTheHookIsGone) {
    { windows::KeyPreview preview; }
    PostMessageA(edit, WM_KEYDOWN, VK_DOWN, 0);
    rt::DoEvents();
    EXPECT_TRUE(Previews.empty());
}

}  // namespace
