// The list in a real window: the row count told to the control leaves the
// list shown, its scroll range right and the whole list to be painted.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "platform/listview/list_view.h"
#include "platform/testing/test_host_window.h"

namespace {

bool WholeListWaitsForPaint(HWND list) {
    RECT update{}, client{};
    GetClientRect(list, &client);
    return GetUpdateRect(list, &update, FALSE) && EqualRect(&update, &client);
}

TEST(ListViewWindow, ACountToldLeavesTheListShownAndWholeToPaint) {
    rt::TestHostWindow host;
    ASSERT_TRUE(host) << "needs a display";
    ShowWindow(host.Get(), SW_SHOWNOACTIVATE);
    rt::ListView list;
    ASSERT_TRUE(list.Create(host.Get(), 7, RECT{0, 0, 400, 300}));
    list.AddColumn("Name", 120, false);
    list.AddColumn("Size", 80, true);
    for (int i = 0; i < 500; ++i) list.SetSubItem(list.AddItem("row " + std::to_string(i)), 1, std::to_string(i));
    UpdateWindow(list.Hwnd());
    for (int round = 0; round < 2; ++round) {
        list.Sort(0, round == 1);
        EXPECT_TRUE(GetWindowLongPtrA(list.Hwnd(), GWL_STYLE) & WS_VISIBLE);
        EXPECT_EQ(ListView_GetItemCount(list.Hwnd()), 500);
        SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
        ASSERT_TRUE(GetScrollInfo(list.Hwnd(), SB_VERT, &si));
        EXPECT_EQ(si.nMax, 499);
        EXPECT_GT(si.nPage, 0u);
        EXPECT_TRUE(WholeListWaitsForPaint(list.Hwnd()));
        UpdateWindow(list.Hwnd());
        EXPECT_FALSE(GetUpdateRect(list.Hwnd(), nullptr, FALSE));
    }
    list.Clear();
    EXPECT_TRUE(GetWindowLongPtrA(list.Hwnd(), GWL_STYLE) & WS_VISIBLE);
    EXPECT_EQ(ListView_GetItemCount(list.Hwnd()), 0);
    EXPECT_TRUE(WholeListWaitsForPaint(list.Hwnd()));
    // A hidden list stays hidden.
    ShowWindow(list.Hwnd(), SW_HIDE);
    list.AddItem("one");
    list.Refresh();
    EXPECT_FALSE(GetWindowLongPtrA(list.Hwnd(), GWL_STYLE) & WS_VISIBLE);
    EXPECT_EQ(ListView_GetItemCount(list.Hwnd()), 1);
}

}  // namespace
