#include "windows/fontform/font_form.h"

#include "core/appearance/cmdialog.h"
#include "core/appearance/fonts.h"
#include "core/slots/window_helpers.h"
#include "platform/controls/control_window.h"
#include "platform/controls/dialog_frame.h"
#include "platform/controls/ui_font.h"
#include "platform/forms/modal.h"

namespace fontform {

namespace {

constexpr DWORD kButton = WS_TABSTOP | BS_PUSHBUTTON;

const rt::ChildSpec kButtons[] = {
    {kCommand1 + 0, "BUTTON", "", kButton, 360, 450, 3795, 465},
    {kCommand1 + 1, "BUTTON", "", kButton, 360, 1080, 3795, 465},
    {kCommand1 + 2, "BUTTON", "", kButton, 360, 1710, 3795, 465},
    {kCloseButton, "BUTTON", "&Close", kButton, 1620, 2700, 1275, 465},
};

// The font dialog opened from the selector belongs to it, so the selector
// waits while the dialog is up; the dialog's owner is given back afterwards.
class FontDialogOwner {
public:
    explicit FontDialogOwner(HWND owner) : kept_(core::CMDialog1().Owner) { core::CMDialog1().Owner = owner; }
    ~FontDialogOwner() { core::CMDialog1().Owner = kept_; }
    FontDialogOwner(const FontDialogOwner&) = delete;
    FontDialogOwner& operator=(const FontDialogOwner&) = delete;

private:
    rt::WindowHandle kept_;
};

}  // namespace

std::string FontForm::ButtonCaption(int index) {
    switch (index) {
        case 0: return "Fixed Font = " + core::FixedFontName;
        case 1: return "Printer Font = " + core::PrinterFontName;
        case 2: return "Viewer Font = " + core::DisplayFontName;
    }
    return "";
}

void FontForm::SetFontCaptions() {
    for (int i = 0; i < 3; ++i) SetWindowTextA(Button(i), ButtonCaption(i).c_str());
}

void FontForm::Form_Load() {
    HWND hwnd = rt::CreateDialogFrame(
        {"TarvelFontForm", &FontForm::Proc, "Tarvel Font Selector", 5280, 4305, 4515, 3375, true}, this);
    SetHwnd(hwnd);
    if (!hwnd) return;
    for (const rt::ChildSpec& c : kButtons) rt::CreateChildInTwips(hwnd, c, rt::DesignFont(true));
    SetCancelButton(Button(3));
    core::CenterForm(*this);
    SetFontCaptions();
    frame_.SetUp(hwnd);
    frame_.Refresh();
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
}

void FontForm::Command1_Click(int index) {
    if (index >= 0 && index <= 2) {
        {
            FontDialogOwner owner(Hwnd());
            core::PickFonts(static_cast<int16_t>(index));
        }
        SetFontCaptions();
    } else {
        Unload();
    }
}

LRESULT CALLBACK FontForm::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    FontForm* self = msg == WM_NCCREATE ? rt::AttachControlObject<FontForm>(hwnd, lParam)
                                        : rt::ControlObject<FontForm>(hwnd);
    if (!self || !self->Hwnd()) return DefWindowProcA(hwnd, msg, wParam, lParam);
    return self->HandleMessage(msg, wParam, lParam);
}

LRESULT FontForm::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = Hwnd();
    switch (msg) {
        case WM_COMMAND:
            if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) >= kCommand1 && LOWORD(wParam) <= kCloseButton) {
                Command1_Click(LOWORD(wParam) - kCommand1);
                return 0;
            }
            break;
        case WM_PAINT: {
            PAINTSTRUCT ps{};
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            frame_.Refresh();
            return 0;
        }
        case WM_CLOSE:
            Unload();
            return 0;
        case WM_DESTROY:
            NoteDestroyed();
            break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void ShowFontForm(HWND owner) {
    FontForm form;
    rt::ShowModal(form, owner);
}

}  // namespace fontform
