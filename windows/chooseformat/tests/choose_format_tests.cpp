// The Force Format dialog as a real window, driven by its buttons' clicks.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "core/force_formats.h"
#include "core/slots/viewer_slots.h"
#include "platform/forms/modal.h"
#include "windows/chooseformat/choose_format.h"

namespace {

using chooseformat::ChooseFormat;

void Click(HWND button) {
    SendMessageA(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
}

std::string Text(HWND w) {
    char buffer[256] = {};
    GetWindowTextA(w, buffer, sizeof buffer);
    return buffer;
}

class ChooseFormatTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::LoadForceFormats();
        dialog.Force = [this](int row) { forced.push_back(row); };
        dialog.AllowProgramToChoose = [this] { ++allowed; };
        dialog.Load();
        ASSERT_NE(dialog.Hwnd(), nullptr);
    }
    void TearDown() override {
        if (dialog.Hwnd()) dialog.Unload();
    }
    ChooseFormat dialog;
    std::vector<int> forced;
    int allowed = 0;
};

TEST_F(ChooseFormatTest, ListsEveryRowInOrderWithNoneSelected) {
    HWND list = dialog.List1();
    ASSERT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), core::ForceFormatTable::kRows);
    for (int i = 0; i < core::ForceFormatTable::kRows; ++i) {
        char item[256] = {};
        SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(item));
        EXPECT_EQ(item, core::ForceFormats.Description[i]) << "row " << i;
    }
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), LB_ERR);
}

TEST_F(ChooseFormatTest, IsAFixedDialogWithItsCaptionsAndNoControlBox) {
    HWND w = dialog.Hwnd();
    EXPECT_EQ(Text(w), "Force Format");
    LONG style = GetWindowLongA(w, GWL_STYLE);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_FALSE(style & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
    EXPECT_EQ(Text(dialog.Command1(0)), "&Try Selection");
    EXPECT_EQ(Text(dialog.Command1(1)), "&Close");
    EXPECT_EQ(Text(dialog.Command1(2)), "&Allow Program to Choose");
    EXPECT_EQ(dialog.Tag, "ChooseFormat");
    // While it is loaded, the viewer windows know it by its Tag.
    EXPECT_TRUE(core::IsFormLoaded("ChooseFormat"));
    // Centred on the screen.
    RECT r{};
    GetWindowRect(w, &r);
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    EXPECT_NEAR((r.left + r.right) / 2, screenWidth / 2, 2);
}

TEST_F(ChooseFormatTest, TrySelectionForcesTheSelectedRowOnlyAndTheDialogStays) {
    Click(dialog.Command1(0));
    EXPECT_TRUE(forced.empty()) << "no row selected: nothing";
    SendMessageA(dialog.List1(), LB_SETCURSEL, 4, 0);
    Click(dialog.Command1(0));
    SendMessageA(dialog.List1(), LB_SETCURSEL, 27, 0);
    Click(dialog.Command1(0));
    EXPECT_EQ(forced, (std::vector<int>{4, 27}));
    EXPECT_TRUE(IsWindow(dialog.Hwnd()));
}

TEST_F(ChooseFormatTest, AllowProgramToChooseAlwaysGoesBackToAutomatic) {
    Click(dialog.Command1(2));
    SendMessageA(dialog.List1(), LB_SETCURSEL, 2, 0);
    Click(dialog.Command1(2));
    EXPECT_EQ(allowed, 2);
    EXPECT_TRUE(forced.empty());
    EXPECT_TRUE(IsWindow(dialog.Hwnd()));
}

TEST_F(ChooseFormatTest, CloseUnloadsItAndEndsTheModalShow) {
    PostMessageA(dialog.Hwnd(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(dialog.Command1(1)), BN_CLICKED),
                 reinterpret_cast<LPARAM>(dialog.Command1(1)));
    EXPECT_EQ(rt::ShowModal(dialog), rt::ModalEnd::Unloaded);
    EXPECT_EQ(dialog.Hwnd(), nullptr);
    EXPECT_FALSE(core::IsFormLoaded("ChooseFormat"));
}

}  // namespace
