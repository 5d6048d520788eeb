#include "windows/fontform/font_form.h"

#include "core/appearance/cmdialog.h"
#include "core/appearance/fonts.h"
#include "core/slots/window_helpers.h"
#include "platform/controls/dialog_frame.h"
#include "platform/controls/ui_font.h"
#include "platform/forms/modal.h"

namespace fontform {

namespace {

constexpr DWORD kButton = WS_TABSTOP | BS_PUSHBUTTON;

const rt::ChildShape kButtons[] = {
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
    HWND hwnd = CreateFrame({"TarvelFontForm", nullptr, "Tarvel Font Selector", 5280, 4305, 4515, 3375, true});
    if (!hwnd) return;
    for (const rt::ChildShape& c : kButtons) rt::CreateChildInTwips(hwnd, c, rt::DesignFont(true));
    SetCancelButton(Button(3));
    core::CenterForm(*this);
    SetFontCaptions();
    DrawFrame();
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

bool FontForm::OnMessage(UINT msg, WPARAM wParam, LPARAM, LRESULT& result) {
    if (msg != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return false;
    int id = LOWORD(wParam);
    if (id < kCommand1 || id > kCloseButton) return false;
    Command1_Click(id - kCommand1);
    result = 0;
    return true;
}

void ShowFontForm(HWND owner) {
    FontForm form;
    rt::ShowModal(form, owner);
}

}  // namespace fontform
