#include "platform/forms/win_form.h"

#include "platform/twips.h"

namespace rt {

namespace {
bool ParentIsMdiClient(HWND hwnd) {
    HWND parent = GetParent(hwnd);
    if (!parent || (GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD) == 0) return false;
    char cls[32] = {};
    GetClassNameA(parent, cls, sizeof cls);
    return lstrcmpiA(cls, "MDIClient") == 0;
}
}  // namespace

bool IsMdiChild(HWND hwnd) { return hwnd && ParentIsMdiClient(hwnd); }

WinForm::~WinForm() {
    if (hwnd_ && IsWindow(hwnd_)) {
        HWND h = hwnd_;
        hwnd_ = nullptr;
        // The derived object is gone: its window procedure must not find it.
        SetWindowLongPtrA(h, GWLP_USERDATA, 0);
        DestroyWindow(h);
    }
}

void WinForm::Show() {
    if (!hwnd_) return;
    ShowWindow(hwnd_, SW_SHOW);
    if (IsMdiChild(hwnd_)) {
        SendMessageA(GetParent(hwnd_), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hwnd_), 0);
    } else if ((GetWindowLongA(hwnd_, GWL_STYLE) & WS_CHILD) == 0) {
        SetActiveWindow(hwnd_);
    }
}

void WinForm::SetEnabled(bool enabled) {
    if (hwnd_) EnableWindow(hwnd_, enabled ? TRUE : FALSE);
}

void WinForm::SetDefaultButton(HWND button) {
    if (defaultButton_ && defaultButton_ != button && IsWindow(defaultButton_))
        SendMessageA(defaultButton_, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    defaultButton_ = button;
    if (button) SendMessageA(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

RECT WinForm::PlaceInPixels() const {
    RECT r{};
    if (!hwnd_) return r;
    GetWindowRect(hwnd_, &r);
    HWND parent = (GetWindowLongA(hwnd_, GWL_STYLE) & WS_CHILD) ? GetParent(hwnd_) : nullptr;
    if (parent) MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

long WinForm::Left() const { return hwnd_ ? PixelsToTwipsX(PlaceInPixels().left) : Form::Left(); }
long WinForm::Top() const { return hwnd_ ? PixelsToTwipsY(PlaceInPixels().top) : Form::Top(); }
long WinForm::Width() const {
    if (!hwnd_) return Form::Width();
    RECT r = PlaceInPixels();
    return PixelsToTwipsX(r.right - r.left);
}
long WinForm::Height() const {
    if (!hwnd_) return Form::Height();
    RECT r = PlaceInPixels();
    return PixelsToTwipsY(r.bottom - r.top);
}

void WinForm::Move(long left, long top) {
    if (!hwnd_) return Form::Move(left, top);
    SetWindowPos(hwnd_, nullptr, TwipsToPixelsX(left), TwipsToPixelsY(top), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void WinForm::Move(long left, long top, long width, long height) {
    if (!hwnd_) return Form::Move(left, top, width, height);
    SetWindowPos(hwnd_, nullptr, TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(width),
                 TwipsToPixelsY(height), SWP_NOZORDER | SWP_NOACTIVATE);
}

void WinForm::DestroyWindowObject() {
    HWND h = hwnd_;
    hwnd_ = nullptr;
    if (!h || !IsWindow(h)) return;
    if (IsMdiChild(h)) SendMessageA(GetParent(h), WM_MDIDESTROY, reinterpret_cast<WPARAM>(h), 0);
    else DestroyWindow(h);
}

long ScreenWidth() { return PixelsToTwipsX(GetSystemMetrics(SM_CXSCREEN)); }
long ScreenHeight() { return PixelsToTwipsY(GetSystemMetrics(SM_CYSCREEN)); }

}  // namespace rt
