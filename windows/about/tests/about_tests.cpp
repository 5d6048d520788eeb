#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/program_globals.h"
#include "core/settings_file.h"
#include "core/appearance/colours.h"
#include "platform/app.h"
#include "platform/forms/modal.h"
#include "platform/msgbox.h"
#include "platform/testing/soon_inside_loop.h"
#include "platform/testing/test_host_window.h"
#include "windows/about/about.h"

namespace {

std::string TextOf(HWND w) {
    char text[256] = {};
    GetWindowTextA(w, text, sizeof text);
    return text;
}

rt::Control* ControlNamed(const rt::Form& form, const std::string& name) {
    for (rt::Control* c : form.Controls())
        if (c->Name() == name) return c;
    return nullptr;
}

TEST(TimesLaunched, CountsThisStartAndGroupsThousands) {
    EXPECT_EQ(about::TimesLaunchedText(0), "Times Launched: 1");
    EXPECT_EQ(about::TimesLaunchedText(-1), "Times Launched: 0");  // Windows-directory mode
    EXPECT_EQ(about::TimesLaunchedText(1233), "Times Launched: 1,234");
}

class AboutTest : public ::testing::Test {
protected:
    std::vector<std::string> boxes;
    void SetUp() override {
        core::LaunchCount = 0;
        core::VersionText = " Version 2.1.7";
        core::WindowBackColor = 0x00203040;
        core::WindowForeColor = 0x00A0B0C0;
        rt::App::SetPath("C:\\no such directory");  // no Owl.wav there
        rt::SetMsgBoxHandler([this](const std::string& text, int, const std::string&) {
            boxes.push_back(text);
            return 1;
        });
    }
    void TearDown() override { rt::SetMsgBoxHandler(nullptr); }
};

TEST_F(AboutTest, ShowsTheNameVersionAndLaunchesOnAFirstStart) {
    about::About about;  // the real sound, whose file is missing: nothing shows
    about.Load();
    ASSERT_NE(about.Hwnd(), nullptr) << "needs a display";
    EXPECT_EQ(TextOf(about.Hwnd()), "About Tarvel");
    EXPECT_EQ(GetWindowLongA(about.Hwnd(), GWL_STYLE) & WS_SYSMENU, 0);  // no control box
    EXPECT_EQ(TextOf(about.Control(about::kLabel4)), "Times Launched: 1");
    EXPECT_EQ(TextOf(about.Control(about::kLabel3)), "TARVEL 32");
    EXPECT_EQ(TextOf(about.Control(about::kLabel1)), " Version 2.1.7");
    EXPECT_EQ(TextOf(about.Control(about::kCommand1)), "&Close");
    RECT r{};
    GetWindowRect(about.Hwnd(), &r);
    RECT inner{};
    GetClientRect(about.Hwnd(), &inner);
    EXPECT_EQ(inner.right, 6345 / 15);
    EXPECT_EQ(inner.bottom, 3165 / 15);
    EXPECT_NEAR((r.left + r.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
    // The program's colours reach the version label only.
    EXPECT_EQ(ControlNamed(about, "Label1")->BackColor(), 0x00203040);
    EXPECT_EQ(ControlNamed(about, "Label1")->ForeColor(), 0x00A0B0C0);
    EXPECT_EQ(ControlNamed(about, "Label3")->ForeColor(), static_cast<rt::OleColor>(0x80000012u));
    EXPECT_EQ(ControlNamed(about, "Image1")->Tag, core::kNoColorTag);
    about.Unload();
    EXPECT_TRUE(boxes.empty());
}

TEST_F(AboutTest, PlaysTheSoundAtLoadAndAtEveryClickOnThePicture) {
    about::About about;
    int sounds = 0;
    about.Sound = [&] { ++sounds; };
    int soundsAtShow = -1;
    rt::SoonInsideLoop step([&] {
        soundsAtShow = sounds;
        HWND image = about.Control(about::kImage1);
        for (int i = 0; i < 2; ++i) {  // the second while the first still plays
            SendMessageA(image, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
            SendMessageA(image, WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
        }
        PostMessageA(about.Hwnd(), WM_KEYDOWN, VK_RETURN, 1);  // Enter presses "&Close"
    });
    EXPECT_EQ(rt::ShowModal(about), rt::ModalEnd::Unloaded);
    EXPECT_EQ(soundsAtShow, 1);
    EXPECT_EQ(sounds, 3);
}

TEST_F(AboutTest, ShowAboutOpensModalWithItsFrameAndEscapeCloses) {
    rt::TestHostWindow owner;
    ASSERT_TRUE(owner) << "needs a display";
    ShowWindow(owner.Get(), SW_SHOW);
    core::LaunchCount = -1;
    bool ownerEnabled = true;
    std::string launched;
    COLORREF outer = 0, inner = 0;
    rt::SoonInsideLoop step([&] {
        ownerEnabled = IsWindowEnabled(owner.Get()) != FALSE;
        HWND w = FindWindowA("TarvelAbout", "About Tarvel");
        launched = TextOf(GetDlgItem(w, about::kLabel4));
        InvalidateRect(w, nullptr, TRUE);
        UpdateWindow(w);
        HDC dc = GetDC(w);
        outer = GetPixel(dc, 0, 30);
        inner = GetPixel(dc, 3, 30);
        ReleaseDC(w, dc);
        PostMessageA(w, WM_KEYDOWN, VK_ESCAPE, 1);
    });
    about::ShowAbout(owner.Get());
    EXPECT_FALSE(ownerEnabled);
    EXPECT_EQ(launched, "Times Launched: 0");
    EXPECT_EQ(outer, GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(inner, GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_TRUE(IsWindowEnabled(owner.Get()));
    EXPECT_EQ(FindWindowA("TarvelAbout", nullptr), nullptr);
}

}  // namespace
