// The main window's status bar on a real frame window: its number panes are
// wide enough for the figures they show.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/forms/forms.h"
#include "windows/mainform/status_bar.h"

namespace {

int WidthOf(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    return r.right - r.left;
}

int LeftOf(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    return r.left;
}

// The pixels `text` takes in the window's font.
int TextWidth(HWND w, const std::string& text) {
    HDC dc = GetDC(w);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(w, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(w, dc);
    return size.cx;
}

TEST(StatusBar, NumberPanesShowTheirFiguresWhole) {
    HWND frame = CreateWindowExA(0, "STATIC", "frame", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 900, 300,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(frame);
    rt::Form owner("StatusBarTestForm");
    mainform::StatusBar bar;
    bar.Create(frame, owner);
    // Left to right the panes run 4, 5, 0, 1, 3, 2.
    const int order[] = {4, 5, 0, 1, 3, 2};
    int designWidth[6] = {};
    for (int i : order) designWidth[i] = WidthOf(bar.PaneWindow(i));

    bar.SetPane(4, "3");
    EXPECT_EQ(WidthOf(bar.PaneWindow(4)), designWidth[4]) << "a short figure keeps the design width";

    const std::string big = "10,326,387,654";
    bar.SetPane(5, big);
    EXPECT_GE(WidthOf(bar.PaneWindow(5)), TextWidth(bar.PaneWindow(5), big) + 4);
    bar.SetPane(1, "2,147,483,647");
    EXPECT_GE(WidthOf(bar.PaneWindow(1)), TextWidth(bar.PaneWindow(1), "2,147,483,647") + 4);
    for (int k = 0; k + 1 < 6; ++k) {
        SCOPED_TRACE("pane " + std::to_string(order[k]));
        EXPECT_GE(LeftOf(bar.PaneWindow(order[k + 1])), LeftOf(bar.PaneWindow(order[k])) + WidthOf(bar.PaneWindow(order[k])))
            << "the panes do not overlap";
    }
    bar.SetPane(5, "1");
    EXPECT_EQ(WidthOf(bar.PaneWindow(5)), designWidth[5]) << "back to its design width";
    DestroyWindow(frame);
}

}  // namespace
