#include "platform/forms/win_controls.h"

#include <commctrl.h>

namespace rt {

COLORREF ColorRefOf(OleColor colour) {
    if (colour & kSystemColorFlag) return GetSysColor(colour & 0xFF);
    return static_cast<COLORREF>(colour & 0xFFFFFF);
}

HBRUSH WinControl::BackBrush() {
    COLORREF c = ColorRefOf(BackColor());
    if (!brush_.Get() || c != brushColour_) {
        brush_.Reset(CreateSolidBrush(c));
        brushColour_ = c;
    }
    return brush_.Get();
}

void WinControl::SetCaption(const std::string& text) {
    Control::SetCaption(text);
    if (Hwnd() && IsWindow(Hwnd())) SetWindowTextA(Hwnd(), text.c_str());
}

void WinControl::ColoursChanged() {
    if (Hwnd() && IsWindow(Hwnd())) InvalidateRect(Hwnd(), nullptr, TRUE);
}

void ListViewControl::ColoursChanged() {
    HWND h = Hwnd();
    if (!h || !IsWindow(h)) return;
    SendMessageA(h, LVM_SETBKCOLOR, 0, static_cast<LPARAM>(ColorRefOf(BackColor())));
    SendMessageA(h, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(ColorRefOf(BackColor())));
    SendMessageA(h, LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(ColorRefOf(ForeColor())));
    InvalidateRect(h, nullptr, TRUE);
}

HBRUSH AnswerCtlColor(const Form& form, HDC dc, HWND child) {
    for (Control* c : form.Controls()) {
        if (c->Handle() != child) continue;
        auto* wc = dynamic_cast<WinControl*>(c);
        if (!wc) return nullptr;
        SetTextColor(dc, ColorRefOf(wc->ForeColor()));
        if (wc->Kind() == ControlKind::Label && wc->BackStyle() == kBackStyleTransparent) {
            SetBkMode(dc, TRANSPARENT);
            return static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
        }
        SetBkColor(dc, ColorRefOf(wc->BackColor()));
        return wc->BackBrush();
    }
    return nullptr;
}

}  // namespace rt
