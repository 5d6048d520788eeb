// Stepping in a real viewer window inside a real MDI frame: keys that a
// pick's own yield lets through move the selection on, and the view follows.
#include <windows.h>

#include <gtest/gtest.h>

#include "core/tests/temp_dir.h"
#include "platform/msgbox.h"
#include "windows/aview/aview.h"
#include "windows/aview/tests/viewer_frame.h"
#include "windows/common/key_preview.h"

namespace {

TEST(ViewerStepping, AKeyPressedWhileAFileIsShownMovesTheSelectionAndTheViewFollows) {
    TempDir app, files;
    aview_test::ViewerFrame frame{app.Path()};
    ASSERT_TRUE(frame) << "needs a display";
    windows::KeyPreview preview;
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) files.WriteFile(name, name);
    aview::AView* view = frame.OpenViewer(files.Path());
    ASSERT_NE(view, nullptr);
    rt::ListView& list = view->ListView1().View();
    ASSERT_EQ(view->Picking().CurrentFileName, files.File("a.txt"));
    // A quick press of the down arrow waits in the queue; showing the same
    // file again lets it through in the middle of the pick.
    HWND listWindow = view->ListView1().Hwnd();
    PostMessageA(listWindow, WM_KEYDOWN, VK_DOWN, 0x00500001);
    PostMessageA(listWindow, WM_KEYUP, VK_DOWN, static_cast<LPARAM>(0xC0500001u));
    view->Picking().PickItem(0, list.ItemText(0));
    // The pick did not select its row again beside the one the key moved to.
    EXPECT_EQ(list.SelectedItems(), std::vector<int>{1});
    aview_test::Pump(1000);  // the follow timer's ticks
    EXPECT_EQ(view->Picking().CurrentFileName, files.File("b.txt"));
    EXPECT_EQ(list.SelectedItems(), std::vector<int>{1});
}

}  // namespace
