// A viewer window's start in a real MDI frame: what its showing and first
// layout show, maximised or not (frame and panes drawn, the window active, the
// list focused), and the list's selection mode through the start's pick.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include "core/program_globals.h"
#include "core/settings_file.h"
#include "core/slots/viewer_slots.h"
#include "core/startup/startup_globals.h"
#include "core/tests/temp_dir.h"
#include "windows/aview/aview.h"
#include "windows/aview/aview_ids.h"
#include "windows/aview/tests/viewer_frame.h"

namespace {

bool HasPendingDrawing(HWND hwnd) { return GetUpdateRect(hwnd, nullptr, FALSE) != FALSE; }

struct Placement {
    const char* name;
    core::WindowPosition saved;
    bool maximized;
};

class ViewerStart : public ::testing::TestWithParam<Placement> {};

TEST_P(ViewerStart, TheFirstLayoutShowsEveryPaneAndTheWindowDrawsThemAll) {
    TempDir app, files;
    aview_test::ViewerFrame frame{app.Path()};
    ASSERT_TRUE(frame) << "needs a display";
    for (const char* name : {"a.txt", "b.txt"}) files.WriteFile(name, name);
    core::FileInfo = true;
    core::ViewerPosition = GetParam().saved;
    core::Update_Private_INI(core::SettingViewerCoordinate);
    core::LastDirectory = files.Path();
    core::Update_Private_INI(core::SettingDirectory);

    core::MakeNewViewer();  // loaded and shown; the deferred start has not run yet
    auto* view = core::FileViewerAs<aview::AView>(core::ActiveViewer);
    ASSERT_NE(view, nullptr);
    HWND viewer = view->Hwnd();
    HWND frameWindow = GetAncestor(viewer, GA_ROOT);
    EXPECT_TRUE(GetWindowLongA(frameWindow, GWL_STYLE) & WS_VISIBLE);
    EXPECT_TRUE(GetWindowLongA(viewer, GWL_STYLE) & WS_VISIBLE);
    EXPECT_TRUE(IsWindowVisible(viewer));
    EXPECT_TRUE(HasPendingDrawing(frameWindow) || HasPendingDrawing(GetParent(viewer)));
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(GetParent(viewer), WM_MDIGETACTIVE, 0, 0)), viewer);
    EXPECT_EQ(IsZoomed(viewer) != FALSE, GetParam().maximized);
    for (int id : {aview::IDC_DRIVE1, aview::IDC_DIR1, aview::IDC_LISTVIEW1, aview::IDC_SPLITBAR, aview::IDC_FILEINFO}) {
        HWND pane = GetDlgItem(viewer, id);
        ASSERT_NE(pane, nullptr) << id;
        EXPECT_TRUE(IsWindowVisible(pane)) << id;
        // Placed for the window's client area, and still to be drawn there.
        RECT r{};
        GetWindowRect(pane, &r);
        EXPECT_GT(r.right - r.left, 0) << id;
        EXPECT_TRUE(HasPendingDrawing(pane)) << id;
    }
    // The list ends where the view ends, at the bottom of the client area.
    RECT client{}, list{};
    GetClientRect(viewer, &client);
    GetWindowRect(GetDlgItem(viewer, aview::IDC_LISTVIEW1), &list);
    MapWindowPoints(HWND_DESKTOP, viewer, reinterpret_cast<POINT*>(&list), 2);
    EXPECT_NEAR(list.bottom, client.bottom, 2);

    aview_test::Pump(300);
    EXPECT_FALSE(HasPendingDrawing(frameWindow));
    EXPECT_FALSE(HasPendingDrawing(viewer));
    for (int id : {aview::IDC_DRIVE1, aview::IDC_DIR1, aview::IDC_LISTVIEW1, aview::IDC_FILEINFO})
        EXPECT_FALSE(HasPendingDrawing(GetDlgItem(viewer, id))) << id << " was drawn";
    EXPECT_EQ(view->Picking().CurrentFileName, files.File("a.txt"));
    // The start ends with the list holding the focus.
    EXPECT_EQ(GetFocus(), GetDlgItem(viewer, aview::IDC_LISTVIEW1));
}

INSTANTIATE_TEST_SUITE_P(Placements, ViewerStart,
                         ::testing::Values(Placement{"Maximized", {0, 0, 0, 0}, true},
                                           Placement{"Saved", {0, 0, 4000, 6000}, false},
                                           Placement{"MinimizedLastTime", {-1, -1, -1, -1}, false}),
                         [](const ::testing::TestParamInfo<Placement>& info) { return info.param.name; });

TEST(ViewerStartPick, TheListKeepsMultipleSelectionThroughPicksOfOneRow) {
    TempDir app, files;
    aview_test::ViewerFrame frame{app.Path()};
    ASSERT_TRUE(frame) << "needs a display";
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) files.WriteFile(name, name);
    core::ViewerPosition = {-1, -1, -1, -1};
    core::Update_Private_INI(core::SettingViewerCoordinate);
    aview::AView* view = frame.OpenViewer(files.Path());
    ASSERT_NE(view, nullptr);
    rt::ListView& list = view->ListView1().View();
    HWND listWindow = view->ListView1().Hwnd();
    // The start's pick showed the first file with its row alone selected.
    EXPECT_EQ(view->Picking().CurrentFileName, files.File("a.txt"));
    EXPECT_EQ(list.SelectedItems(), std::vector<int>{0});
    EXPECT_FALSE(GetWindowLongPtrA(listWindow, GWL_STYLE) & LVS_SINGLESEL);

    list.ClearSelection();
    list.Select(1);
    view->Picking().PickItem(1, list.ItemText(1));
    EXPECT_EQ(view->Picking().CurrentFileName, files.File("b.txt"));
    EXPECT_EQ(list.SelectedItems(), std::vector<int>{1});
    EXPECT_FALSE(GetWindowLongPtrA(listWindow, GWL_STYLE) & LVS_SINGLESEL);
    // A second row joins the selection, as with Ctrl and a click.
    LVITEMA state{};
    state.stateMask = LVIS_SELECTED;
    state.state = LVIS_SELECTED;
    SendMessageA(listWindow, LVM_SETITEMSTATE, 2, reinterpret_cast<LPARAM>(&state));
    EXPECT_EQ(list.SelectedItems(), (std::vector<int>{1, 2}));
}

}  // namespace
