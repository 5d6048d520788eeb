#include "windows/chooseformat/choose_format.h"

#include "core/force_formats.h"
#include "core/slots/window_helpers.h"
#include "platform/controls/control_window.h"
#include "platform/controls/ui_font.h"
#include "platform/forms/modal.h"
#include "platform/runtime_error.h"
#include "platform/twips.h"

namespace chooseformat {

namespace {

constexpr const char* kClass = "TarvelChooseFormat";
constexpr int kIdLabel = 100;
constexpr int kIdList = 101;
constexpr int kIdCommandBase = 110;  // Command1(0) to Command1(2)
constexpr int kTry = 0, kClose = 1, kAllow = 2;

// Design places in twips inside the client area.
constexpr long kClientWidth = 4455, kClientHeight = 5055;
struct Place {
    long left, top, width, height;
};
constexpr Place kLabelPlace{120, 120, 4215, 615};
constexpr Place kListPlace{120, 855, 4215, 3105};
constexpr Place kButtonPlaces[3] = {{120, 4080, 4215, 255}, {120, 4680, 4215, 255}, {120, 4380, 4215, 255}};
const char* const kButtonCaptions[3] = {"&Try Selection", "&Close", "&Allow Program to Choose"};

void MoveInTwips(HWND w, const Place& p) { rt::MoveInTwips(w, p.left, p.top, p.width, p.height); }

HFONT MakeLabelFont(HWND window) {
    HDC dc = GetDC(window);
    int pixelsPerInch = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
    if (dc) ReleaseDC(window, dc);
    LOGFONTA lf{};
    lf.lfHeight = -MulDiv(12, pixelsPerInch, 72);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = ANSI_CHARSET;
    lstrcpynA(lf.lfFaceName, "MS Sans Serif", LF_FACESIZE);
    return CreateFontIndirectA(&lf);
}

}  // namespace

ChooseFormat::~ChooseFormat() {
    if (labelFont_) DeleteObject(labelFont_);
}

HWND ChooseFormat::List1() const { return Hwnd() ? GetDlgItem(Hwnd(), kIdList) : nullptr; }

HWND ChooseFormat::Command1(int index) const { return Hwnd() ? GetDlgItem(Hwnd(), kIdCommandBase + index) : nullptr; }

void ChooseFormat::Form_Load() {
    rt::RegisterControlClass(kClass, Proc, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), 0,
                             LoadCursorA(nullptr, IDC_ARROW));
    HINSTANCE inst = GetModuleHandleA(nullptr);
    // A fixed dialog frame with a caption only: no control box, no minimise or maximise buttons.
    const DWORD style = WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN;
    const DWORD exStyle = WS_EX_DLGMODALFRAME;
    RECT frame{0, 0, rt::TwipsToPixelsX(kClientWidth), rt::TwipsToPixelsY(kClientHeight)};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    HWND hwnd = CreateWindowExA(exStyle, kClass, "Force Format", style, 0, 0, frame.right - frame.left,
                                frame.bottom - frame.top, nullptr, nullptr, inst, this);
    if (!hwnd) rt::Raise(rt::errOutOfMemory);

    HWND label = CreateWindowExA(0, "STATIC", "Select a file type from the list.",
                                 WS_CHILD | WS_VISIBLE | WS_BORDER | SS_CENTER | SS_CENTERIMAGE, 0, 0, 10, 10, hwnd,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(kIdLabel)), inst, nullptr);
    labelFont_ = MakeLabelFont(hwnd);
    SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(labelFont_), FALSE);
    MoveInTwips(label, kLabelPlace);

    HWND list = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "",
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 0,
                                0, 10, 10, hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kIdList)), inst, nullptr);
    rt::ApplyFont(list, rt::DesignFont());
    MoveInTwips(list, kListPlace);
    for (int i = 0; i < 3; ++i) {
        HWND button = CreateWindowExA(0, "BUTTON", kButtonCaptions[i], WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                                      0, 0, 10, 10, hwnd,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kIdCommandBase + i)), inst, nullptr);
        rt::ApplyFont(button, rt::DesignFont());
        MoveInTwips(button, kButtonPlaces[i]);
    }
    SetCancelButton(Command1(kClose));

    // The rows in table order, none selected.
    for (const std::string& description : core::ForceFormats.Description)
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(description.c_str()));
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    core::CenterForm(*this);
}

void ChooseFormat::Command1_Click(int index) {
    switch (index) {
        case kTry: {
            LRESULT row = SendMessageA(List1(), LB_GETCURSEL, 0, 0);
            if (row == LB_ERR) return;
            if (Force) Force(static_cast<int>(row));
            return;
        }
        case kClose: Unload(); return;
        case kAllow:
            if (AllowProgramToChoose) AllowProgramToChoose();
            return;
        default: return;
    }
}

void ChooseFormat::Form_Paint(HDC dc) {
    if (BackgroundTile) core::TileBackground(Hwnd(), dc, BackgroundTile());
}

LRESULT CALLBACK ChooseFormat::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) rt::AttachControlObject<ChooseFormat>(hwnd, lParam)->SetHwnd(hwnd);
    auto* self = rt::ControlObject<ChooseFormat>(hwnd);
    if (!self) return DefWindowProcA(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    return self->HandleMessage(msg, wParam, lParam);
}

LRESULT ChooseFormat::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = Hwnd();
    switch (msg) {
        case WM_COMMAND: {
            int id = LOWORD(wParam);
            if (HIWORD(wParam) == BN_CLICKED && id >= kIdCommandBase && id < kIdCommandBase + 3) {
                Command1_Click(id - kIdCommandBase);
                return 0;
            }
            break;
        }
        case WM_PAINT: {
            PAINTSTRUCT ps{};
            HDC dc = BeginPaint(hwnd, &ps);
            Form_Paint(dc);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_CLOSE: Unload(); return 0;
        case WM_DESTROY: NoteDestroyed(); break;
        default: break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void ShowChooseFormat(HWND owner, std::function<void(int row)> force, std::function<void()> allowProgramToChoose) {
    ChooseFormat dialog;
    dialog.Force = std::move(force);
    dialog.AllowProgramToChoose = std::move(allowProgramToChoose);
    rt::ShowModal(dialog, owner);
}

}  // namespace chooseformat
