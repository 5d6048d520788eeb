#include "platform/controls/control_window.h"

#include "platform/twips.h"

namespace rt {

namespace {
constexpr const char* kReflectProp = "TarvelReflectTarget";

HWND NotifyingChild(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_COMMAND: return reinterpret_cast<HWND>(lParam);
        case WM_NOTIFY: return lParam ? reinterpret_cast<NMHDR*>(lParam)->hwndFrom : nullptr;
        case WM_DRAWITEM: return lParam ? reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->hwndItem : nullptr;
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_HSCROLL:
        case WM_VSCROLL: return reinterpret_cast<HWND>(lParam);
        default: return nullptr;
    }
    (void)wParam;
}

int RoundDiv(long value, int divisor) {
    if (divisor <= 0) divisor = 15;
    return value >= 0 ? static_cast<int>((value + divisor / 2) / divisor)
                      : -static_cast<int>((-value + divisor / 2) / divisor);
}
}  // namespace

void RegisterControlClass(const char* className, WNDPROC proc, HBRUSH background, UINT style, HCURSOR cursor) {
    HINSTANCE inst = GetModuleHandleA(nullptr);
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExA(inst, className, &existing)) return;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.hInstance = inst;
    wc.hCursor = cursor ? cursor : LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = className;
    RegisterClassExA(&wc);
}

void AttachReflectTarget(HWND child, ReflectTarget* target) {
    SetPropA(child, kReflectProp, static_cast<HANDLE>(target));
}

void DetachReflectTarget(HWND child) { RemovePropA(child, kReflectProp); }

bool ReflectToChild(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    HWND child = NotifyingChild(msg, wParam, lParam);
    if (!child || !IsWindow(child)) return false;
    auto* target = static_cast<ReflectTarget*>(GetPropA(child, kReflectProp));
    return target && target->OnReflect(msg, wParam, lParam, result);
}

bool ForwardNotificationToParent(HWND container, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (!NotifyingChild(msg, wParam, lParam)) return false;
    HWND parent = GetParent(container);
    if (!parent) return false;
    result = SendMessageA(parent, msg, wParam, lParam);
    return true;
}

int TwipsToPixelsRoundX(long twips) { return RoundDiv(twips, TwipsPerPixelX()); }
int TwipsToPixelsRoundY(long twips) { return RoundDiv(twips, TwipsPerPixelY()); }

void MoveInTwips(HWND child, long left, long top, long width, long height) {
    int w = TwipsToPixelsRoundX(width < 0 ? 0 : width);
    int h = TwipsToPixelsRoundY(height < 0 ? 0 : height);
    MoveWindow(child, TwipsToPixelsRoundX(left), TwipsToPixelsRoundY(top), w, h, TRUE);
}

TwipsRect PlaceInTwips(HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    TwipsRect t;
    t.Left = PixelsToTwipsX(r.left);
    t.Top = PixelsToTwipsY(r.top);
    t.Width = PixelsToTwipsX(r.right - r.left);
    t.Height = PixelsToTwipsY(r.bottom - r.top);
    return t;
}

}  // namespace rt
