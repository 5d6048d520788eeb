#include "windows/yesnoall/yes_no_all.h"

#include "core/program_globals.h"
#include "core/slots/window_helpers.h"
#include "platform/controls/control_window.h"
#include "platform/controls/ui_font.h"
#include "platform/forms/modal.h"
#include "platform/twips.h"

namespace yesnoall {

namespace {

constexpr const char* kClass = "TarvelYesNoAll";
constexpr long kClientWidth = 5415, kClientHeight = 1935;
const char* const kButtons[4] = {"&Yes", "Yes to &All", "&No", "&Cancel"};

class ModalQuestion : public fileops::QuestionWindow {
public:
    void ShowModal(const std::string& caption, const std::string& label) override {
        YesNoAll window;
        window.Load();
        if (!caption.empty()) window.SetCaption(caption);
        window.SetLabel1(label);
        rt::ShowModal(window);
    }
};

}  // namespace

void YesNoAll::Form_Load() {
    HINSTANCE inst = GetModuleHandleA(nullptr);
    rt::RegisterControlClass(kClass, Proc, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), 0, LoadCursorA(nullptr, IDC_ARROW));
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    const DWORD exStyle = WS_EX_DLGMODALFRAME;
    RECT outer{0, 0, rt::TwipsToPixelsX(kClientWidth), rt::TwipsToPixelsY(kClientHeight)};
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    HWND owner = GetActiveWindow();
    HWND hwnd = CreateWindowExA(exStyle, kClass, kDesignCaption, style, 0, 0, outer.right - outer.left,
                                outer.bottom - outer.top, owner, nullptr, inst, this);
    SetHwnd(hwnd);
    if (!hwnd) return;
    HMENU system = GetSystemMenu(hwnd, FALSE);
    for (UINT item : {SC_MAXIMIZE, SC_MINIMIZE, SC_SIZE, SC_RESTORE}) DeleteMenu(system, item, MF_BYCOMMAND);
    auto child = [&](const char* cls, const char* text, DWORD childStyle, int id, long l, long t, long w, long h) {
        HWND c = CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | childStyle, 0, 0, 1, 1, hwnd,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), inst, nullptr);
        rt::ApplyFont(c, rt::DesignFont());
        rt::MoveInTwips(c, l, t, w, h);
        return c;
    };
    HWND image = child("STATIC", "", SS_ICON, IDC_IMAGE1, 120, 120, 480, 480);
    SendMessageA(image, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconA(nullptr, IDI_QUESTION)), 0);
    child("STATIC", "File:", SS_LEFT | SS_NOPREFIX, IDC_LABEL1, 780, 120, 4515, 1095);
    for (int i = 0; i < 4; ++i)
        child("BUTTON", kButtons[i], WS_TABSTOP | (i == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), IDC_COMMAND1_0 + i,
              120 + i * 1320, 1395, 1215, 375);
    SetDefaultButton(Command1(0));
    SetCancelButton(Command1(3));
    core::CenterForm(*this);
}

void YesNoAll::SetCaption(const std::string& caption) {
    if (Hwnd()) SetWindowTextA(Hwnd(), caption.c_str());
}

void YesNoAll::SetLabel1(const std::string& text) {
    if (Hwnd()) SetDlgItemTextA(Hwnd(), IDC_LABEL1, text.c_str());
}

HWND YesNoAll::Command1(int index) const { return Hwnd() ? GetDlgItem(Hwnd(), IDC_COMMAND1_0 + index) : nullptr; }

void YesNoAll::Command1_Click(int index) {
    core::YesNoAllAnswer = static_cast<int16_t>(index);
    Unload();
}

LRESULT CALLBACK YesNoAll::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto* self = rt::AttachControlObject<YesNoAll>(hwnd, lParam);
        if (self) self->SetHwnd(hwnd);
    }
    auto* self = rt::ControlObject<YesNoAll>(hwnd);
    if (!self) return DefWindowProcA(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    return self->HandleMessage(hwnd, msg, wParam, lParam);
}

LRESULT YesNoAll::HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_COMMAND: {
            int index = LOWORD(wParam) - IDC_COMMAND1_0;
            if (HIWORD(wParam) == BN_CLICKED && index >= 0 && index < 4) {
                Command1_Click(index);
                return 0;
            }
            break;
        }
        case WM_CLOSE: Unload(); return 0;
        case WM_DESTROY: NoteDestroyed(); break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

fileops::QuestionWindow& Question() {
    static ModalQuestion question;
    return question;
}

}  // namespace yesnoall
