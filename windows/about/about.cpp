#include "windows/about/about.h"

#include "core/appearance/colours.h"
#include "core/error_report.h"
#include "core/program_globals.h"
#include "core/slots/window_helpers.h"
#include "platform/controls/dialog_frame.h"
#include "platform/controls/ui_font.h"
#include "platform/conversions.h"
#include "platform/forms/modal.h"
#include "windows/splash/splash.h"

namespace about {

namespace {

constexpr const char* kLoadLocation = "About:Form_Load";
// A label's colours as designed.
constexpr rt::OleColor kButtonFace = static_cast<rt::OleColor>(0x8000000Fu);
constexpr rt::OleColor kButtonText = static_cast<rt::OleColor>(0x80000012u);

const rt::ChildShape kImage = {kImage1, "STATIC", "", SS_OWNERDRAW | SS_NOTIFY | WS_BORDER, 180, 180, 2625, 2805};
const rt::ChildShape kTimes = {kLabel4, "STATIC", "Times Launched:", SS_CENTER, 2880, 180, 3135, 255};
const rt::ChildShape kTitle = {kLabel3, "STATIC", "TARVEL 32", SS_CENTER, 3480, 600, 2235, 435};
const rt::ChildShape kVersion = {kLabel1, "STATIC", "Version 1.01", SS_CENTER | WS_BORDER, 3480, 1020, 2235, 255};
const rt::ChildShape kClose = {kCommand1, "BUTTON", "&Close", WS_TABSTOP | BS_PUSHBUTTON, 4080, 2700, 1035, 375};

// "Arial" 16.5 point bold.
HFONT TitleFont() {
    LOGFONTA lf{};
    rt::ScopedReleaseDC screen(nullptr);
    lf.lfHeight = -MulDiv(165, GetDeviceCaps(screen.Get(), LOGPIXELSY), 720);
    lf.lfWeight = FW_BOLD;
    lf.lfCharSet = ANSI_CHARSET;
    lstrcpynA(lf.lfFaceName, "Arial", LF_FACESIZE);
    return CreateFontIndirectA(&lf);
}

}  // namespace

std::string TimesLaunchedText(int32_t launchCount) {
    return "Times Launched: " + rt::Format(static_cast<double>(launchCount) + 1, "#,##0");
}

About::About()
    : windows::DialogWindow("About"),
      Sound(core::Hoot),
      image1_(rt::ControlKind::Image, "Image1"),
      label4_(rt::ControlKind::Label, "Label4"),
      label3_(rt::ControlKind::Label, "Label3"),
      label1_(rt::ControlKind::Label, "Label1"),
      command1_(rt::ControlKind::CommandButton, "Command1") {}

void About::CreateControls(HWND hwnd) {
    HFONT bold = rt::DesignFont(true);
    titleFont_.Reset(TitleFont());
    struct Made {
        rt::WinControl& control;
        const rt::ChildShape& shape;
        HFONT font;
        bool noColor, transparent;
    };
    Made made[] = {
        {image1_, kImage, bold, true, false},   {label4_, kTimes, bold, true, true},
        {label3_, kTitle, titleFont_, true, true}, {label1_, kVersion, bold, false, false},
        {command1_, kClose, bold, false, false},
    };
    for (Made& m : made) {
        m.control.SetHandle(rt::CreateChildInTwips(hwnd, m.shape, m.font));
        m.control.SetCaption(m.shape.text);
        if (m.noColor) m.control.Tag = core::kNoColorTag;
        if (m.control.Kind() == rt::ControlKind::Label) {
            m.control.SetBackColor(kButtonFace);
            m.control.SetForeColor(kButtonText);
        }
        if (m.transparent) m.control.SetBackStyle(rt::kBackStyleTransparent);
        AddControl(m.control);
    }
    SetDefaultButton(command1_.Hwnd());
    SetCancelButton(command1_.Hwnd());
}

void About::Form_Load() {
    HWND hwnd = CreateFrame({"TarvelAbout", nullptr, "About Tarvel", 2055, 4155, 6345, 3165, false});
    if (!hwnd) return;
    CreateControls(hwnd);
    try {
        core::CenterForm(*this);
        if (Sound) Sound();
        core::SetColors(*this);
        DrawFrame();
        label1_.SetCaption(core::VersionText);
        label4_.SetCaption(TimesLaunchedText(core::LaunchCount));
    } catch (const rt::RuntimeError& e) {
        core::FailUnexpected(e, kLoadLocation);
    }
}

void About::Image1_Click() {
    if (Sound) Sound();
}

void About::Command1_Click() { Unload(); }

bool About::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (msg) {
        case WM_COMMAND:
            if (LOWORD(wParam) == kCommand1 && HIWORD(wParam) == BN_CLICKED) {
                Command1_Click();
                return true;
            }
            if (LOWORD(wParam) == kImage1 && HIWORD(wParam) == STN_CLICKED) {
                Image1_Click();
                return true;
            }
            return false;
        case WM_CTLCOLORSTATIC:
            if (HBRUSH brush = rt::AnswerCtlColor(*this, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam))) {
                result = reinterpret_cast<LRESULT>(brush);
                return true;
            }
            return false;
        case WM_DRAWITEM: {
            auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            if (item->CtlID != kImage1) return false;
            splash::PaintProgramPicture(item->hDC, item->rcItem);
            result = TRUE;
            return true;
        }
    }
    return false;
}

void ShowAbout(HWND owner) {
    About about;
    rt::ShowModal(about, owner);
}

}  // namespace about
