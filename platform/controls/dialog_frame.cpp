#include "platform/controls/dialog_frame.h"

#include "platform/controls/control_window.h"

namespace rt {

HWND CreateDialogFrame(const DialogFrameShape& shape, void* self) {
    HINSTANCE inst = GetModuleHandleA(nullptr);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = shape.proc;
    wc.hInstance = inst;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = shape.className;
    wc.hIcon = LoadIconA(inst, MAKEINTRESOURCEA(1));
    RegisterClassExA(&wc);  // a second registration fails harmlessly
    // The parent paints under its children: transparent labels show it.
    DWORD style = WS_POPUP | WS_CAPTION | (shape.controlBox ? WS_SYSMENU : 0);
    DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
    RECT outer{0, 0, TwipsToPixelsRoundX(shape.width), TwipsToPixelsRoundY(shape.height)};
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    HWND hwnd = nullptr;
    // Under Wine a window now and then cannot be made while the display is
    // busy with another program's windows going away: try again a little.
    for (int attempt = 0; attempt < 20 && !hwnd; ++attempt) {
        if (attempt) Sleep(50);
        hwnd = CreateWindowExA(exStyle, shape.className, shape.caption.c_str(), style,
                               TwipsToPixelsRoundX(shape.left), TwipsToPixelsRoundY(shape.top), outer.right - outer.left,
                               outer.bottom - outer.top, nullptr, nullptr, inst, self);
    }
    return hwnd;
}

HWND CreateChildInTwips(HWND parent, const ChildShape& shape, HFONT font) {
    HWND w = CreateWindowExA(0, shape.cls, shape.text, WS_CHILD | WS_VISIBLE | shape.style, 0, 0, 10, 10, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(shape.id)), GetModuleHandleA(nullptr), nullptr);
    if (!w) return nullptr;
    if (font) SendMessageA(w, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    MoveInTwips(w, shape.left, shape.top, shape.width, shape.height);
    return w;
}

}  // namespace rt
