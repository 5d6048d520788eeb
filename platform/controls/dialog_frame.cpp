#include "platform/controls/dialog_frame.h"

#include "platform/controls/control_window.h"

namespace rt {

HWND CreateDialogFrame(const DialogFrameSpec& spec, void* self) {
    HINSTANCE inst = GetModuleHandleA(nullptr);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = spec.proc;
    wc.hInstance = inst;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = spec.className;
    wc.hIcon = LoadIconA(inst, MAKEINTRESOURCEA(1));
    RegisterClassExA(&wc);  // a second registration fails harmlessly
    // The parent paints under its children: transparent labels show it.
    DWORD style = WS_POPUP | WS_CAPTION | (spec.controlBox ? WS_SYSMENU : 0);
    DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
    RECT outer{0, 0, TwipsToPixelsRoundX(spec.width), TwipsToPixelsRoundY(spec.height)};
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    HWND hwnd = nullptr;
    // Under Wine a window now and then cannot be made while the display is
    // busy with another program's windows going away: try again a little.
    for (int attempt = 0; attempt < 20 && !hwnd; ++attempt) {
        if (attempt) Sleep(50);
        hwnd = CreateWindowExA(exStyle, spec.className, spec.caption.c_str(), style,
                               TwipsToPixelsRoundX(spec.left), TwipsToPixelsRoundY(spec.top), outer.right - outer.left,
                               outer.bottom - outer.top, nullptr, nullptr, inst, self);
    }
    return hwnd;
}

HWND CreateChildInTwips(HWND parent, const ChildSpec& spec, HFONT font) {
    HWND w = CreateWindowExA(0, spec.cls, spec.text, WS_CHILD | WS_VISIBLE | spec.style, 0, 0, 10, 10, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.id)), GetModuleHandleA(nullptr), nullptr);
    if (!w) return nullptr;
    if (font) SendMessageA(w, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    MoveInTwips(w, spec.left, spec.top, spec.width, spec.height);
    return w;
}

}  // namespace rt
