#include <gtest/gtest.h>

#include <string>

#include "core/appearance/cmdialog.h"
#include "core/appearance/fonts.h"
#include "core/program_globals.h"
#include "core/settings_file.h"
#include "core/tests/temp_dir.h"
#include "platform/app.h"
#include "platform/dialogs/common_dialog.h"
#include "platform/forms/modal.h"
#include "platform/testing/soon_inside_loop.h"
#include "platform/testing/test_host_window.h"
#include "windows/fontform/font_form.h"

namespace {

using fontform::FontForm;

std::string TextOf(HWND w) {
    char text[256] = {};
    GetWindowTextA(w, text, sizeof text);
    return text;
}

class FontFormTest : public ::testing::Test {
protected:
    TempDir dir;
    void SetUp() override {
        rt::App::SetPath(dir.Path());
        core::SettingsFilePath = dir.File("Tarvel32.Ini");
        core::LaunchCount = 0;
        core::UseFixed = 0;
        core::FixedFontName = "Courier New";
        core::FixedFontSize = 10;
        core::PrinterFontName = "Arial";
        core::PrinterFontSize = 12;
        core::DisplayFontName = "";
    }
    void TearDown() override { rt::SetDialogScript(nullptr); }
};

TEST_F(FontFormTest, ButtonsNameTheFontsAndTheViewerFontAloneWhenNoneIsSet) {
    FontForm form;
    form.Load();
    ASSERT_NE(form.Hwnd(), nullptr) << "needs a display";
    EXPECT_EQ(TextOf(form.Hwnd()), "Tarvel Font Selector");
    EXPECT_EQ(TextOf(form.Button(0)), "Fixed Font = Courier New");
    EXPECT_EQ(TextOf(form.Button(1)), "Printer Font = Arial");
    EXPECT_EQ(TextOf(form.Button(2)), "Viewer Font = ");
    EXPECT_EQ(TextOf(form.Button(3)), "&Close");
    // Centred on the screen.
    RECT r{};
    GetWindowRect(form.Hwnd(), &r);
    EXPECT_NEAR((r.left + r.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
    EXPECT_NEAR((r.top + r.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);
    RECT inner{};
    GetClientRect(form.Hwnd(), &inner);  // the designed size is the client area's
    EXPECT_EQ(inner.right, 4515 / 15);
    EXPECT_EQ(inner.bottom, 3375 / 15);
    form.Unload();
}

TEST_F(FontFormTest, ChoosingAFixedFontChangesItsCaptionWhileTheSelectorStaysOpen) {
    rt::WindowHandle dialogOwner = nullptr;
    rt::SetDialogScript([&](rt::CommonDialog& d, int) {
        dialogOwner = d.Owner;
        d.FontName = "Lucida Console";
        d.FontSize = 9;
        return true;
    });
    FontForm form;
    std::string captionAfterPick;
    bool stillOpen = false;
    rt::SoonInsideLoop step([&] {
        SendMessageA(form.Button(0), BM_CLICK, 0, 0);
        captionAfterPick = TextOf(form.Button(0));
        stillOpen = form.IsLoaded() && IsWindowVisible(form.Hwnd());
        PostMessageA(form.Hwnd(), WM_KEYDOWN, VK_ESCAPE, 1);  // Escape presses "&Close"
    });
    EXPECT_EQ(rt::ShowModal(form), rt::ModalEnd::Unloaded);
    EXPECT_EQ(captionAfterPick, "Fixed Font = Lucida Console");
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(core::FixedFontName, "Lucida Console");
    EXPECT_EQ(core::Read_INI_String("Fonts", "Fixed Font", dir.File("Tarvel32.Ini")), "Lucida Console");
    // The font dialog belonged to the selector, and only while it was up.
    EXPECT_NE(dialogOwner, nullptr);
    EXPECT_EQ(core::CMDialog1().Owner, nullptr);
}

TEST_F(FontFormTest, ACancelledFontDialogKeepsTheCaption) {
    rt::SetDialogScript([](rt::CommonDialog&, int) { return false; });
    FontForm form;
    std::string caption;
    rt::SoonInsideLoop step([&] {
        SendMessageA(form.Button(2), BM_CLICK, 0, 0);
        caption = TextOf(form.Button(2));
        SendMessageA(form.Button(3), BM_CLICK, 0, 0);
    });
    rt::ShowModal(form);
    EXPECT_EQ(caption, "Viewer Font = ");
    EXPECT_FALSE(form.IsLoaded());
}

// The frame: two inset lines from two pixels below the top, two raised lines
// inside them; drawn again whenever the window paints.
TEST_F(FontFormTest, TheFrameIsDrawnAtLoadAndAgainAtEveryPaint) {
    rt::TestHostWindow owner;
    ASSERT_TRUE(owner) << "needs a display";
    ShowWindow(owner.Get(), SW_SHOW);
    FontForm form;
    struct Seen {
        COLORREF outerTop, outerLeft, innerTop, innerLeft, bottomRight, aboveFrame, afterRepaint;
    } seen{};
    rt::SoonInsideLoop step([&] {
        HWND w = form.Hwnd();
        UpdateWindow(w);
        RECT c{};
        GetClientRect(w, &c);
        HDC dc = GetDC(w);
        seen.outerTop = GetPixel(dc, 10, 2);
        seen.outerLeft = GetPixel(dc, 0, 20);
        seen.innerTop = GetPixel(dc, 10, 4);
        seen.innerLeft = GetPixel(dc, 2, 20);
        seen.bottomRight = GetPixel(dc, c.right - 1, c.bottom - 1);
        seen.aboveFrame = GetPixel(dc, 10, 0);
        // Painted over, then covered and uncovered.
        RECT corner{0, 0, 8, 8};
        FillRect(dc, &corner, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        InvalidateRect(w, nullptr, TRUE);
        UpdateWindow(w);
        seen.afterRepaint = GetPixel(dc, 1, 5);  // the outer bevel's second line
        ReleaseDC(w, dc);
        form.Unload();
    });
    rt::ShowModal(form, owner.Get());
    EXPECT_EQ(seen.outerTop, GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(seen.outerLeft, GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(seen.innerTop, GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(seen.innerLeft, GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(seen.bottomRight, GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(seen.aboveFrame, GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(seen.afterRepaint, GetSysColor(COLOR_BTNSHADOW));
    ASSERT_NE(form.Frame().Border(), nullptr);
}

TEST_F(FontFormTest, ShowFontFormOpensModalOverItsOwnerAndStartsFreshEachTime) {
    rt::TestHostWindow owner;
    ASSERT_TRUE(owner) << "needs a display";
    ShowWindow(owner.Get(), SW_SHOW);
    for (const char* face : {"First Face", "Second Face"}) {
        core::FixedFontName = face;
        bool ownerEnabled = true;
        std::string caption;
        rt::SoonInsideLoop step([&] {
            ownerEnabled = IsWindowEnabled(owner.Get()) != FALSE;
            HWND selector = FindWindowA("TarvelFontForm", "Tarvel Font Selector");
            caption = TextOf(GetDlgItem(selector, fontform::kCommand1));
            PostMessageA(selector, WM_CLOSE, 0, 0);
        });
        fontform::ShowFontForm(owner.Get());
        EXPECT_FALSE(ownerEnabled);
        EXPECT_EQ(caption, std::string("Fixed Font = ") + face);
        EXPECT_TRUE(IsWindowEnabled(owner.Get()));
    }
}

}  // namespace
