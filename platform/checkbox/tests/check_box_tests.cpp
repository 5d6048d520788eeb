#include <gtest/gtest.h>

#include "platform/checkbox/check_box.h"

namespace {

LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT result = 0;
    if (rt::ReflectToChild(msg, wp, lp, result)) return result;
    return DefWindowProcA(hwnd, msg, wp, lp);
}

TEST(CheckBox, CodeAndClicksBothRaiseClick) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "CheckBoxTestHost";
    RegisterClassA(&wc);
    HWND host = CreateWindowA(wc.lpszClassName, "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                              wc.hInstance, nullptr);
    ASSERT_NE(host, nullptr) << "needs a display";
    rt::CheckBox box;
    ASSERT_NE(box.Create(host, 5, "Read-Only"), nullptr);
    int clicks = 0;
    box.Click = [&] { ++clicks; };
    box.SetValue(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(SendMessageA(box.Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
    box.SetValue(1);  // no change, no click
    EXPECT_EQ(clicks, 1);
    SendMessageA(box.Handle(), BM_CLICK, 0, 0);  // as the user's click
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(box.Value(), 0);
    DestroyWindow(host);
}

}  // namespace
