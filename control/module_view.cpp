/*
 * Drives a viewer window of another module purely by synchronous VWM_ messages sent to the handle
 * made in Create. Strings, fonts and the print structure go as pointers in lParam, which works
 * because SendMessage returns only after the window has handled them. The kind is kept to single
 * out media, which alone get Stop and are not printed.
 */
#include "control/module_view.h"

#include <commdlg.h>

#include <cstddef>

#include "modules/common/file_types.h"

namespace ztview {

#ifndef _WIN64
static_assert(offsetof(PRINTDLGA, hDC) == 16, "modules read the printer DC at byte 16");
#endif

std::unique_ptr<ModuleView> ModuleView::Create(ControlServices& services, int kind) {
    HWND control = services.ControlWindow();
    RECT rc{};
    GetClientRect(control, &rc);
    HWND view = CreateWindowExA(0, zt::ViewClassName(kind), "", WS_CHILD,
                                0, 0, rc.right, rc.bottom, control, nullptr,
                                reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(control, GWLP_HINSTANCE)), nullptr);
    if (!view) return nullptr;
    return std::unique_ptr<ModuleView>(new ModuleView(view, kind));
}

// Destroying the control takes its child windows with it, so the handle may already be dead here.
ModuleView::~ModuleView() {
    if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

OpenOutcome ModuleView::Open(const std::string& path, int kind) {
    // Documents wrap at the window width; plain text keeps its lines.
    WPARAM wrap = kind == zt::ztAscii ? 0 : 1;
    // The low byte carries the kind and bit 8 the wrap flag: kind 7, if it is not ztAscii, gives
    // 0x107.
    WPARAM wp = static_cast<WPARAM>(kind & 0xFF) | (wrap << 8);
    LRESULT r = SendMessageA(hwnd_, zt::VWM_OPENFILE, wp, reinterpret_cast<LPARAM>(path.c_str()));
    return {r != 0, 0};
}

void ModuleView::ApplyFont(const LOGFONTA& font) {
    // The message parameter is not const, so the module gets a local copy instead of the caller's
    // font.
    LOGFONTA copy = font;
    SendMessageA(hwnd_, zt::VWM_SETFONT, 0, reinterpret_cast<LPARAM>(&copy));
}

void ModuleView::SelectAll() { SendMessageA(hwnd_, zt::VWM_SELECTALL, 0, 0); }

void ModuleView::Copy() { SendMessageA(hwnd_, zt::VWM_COPY, 0, 0); }

int ModuleView::Find(const std::string& text, bool matchCase) {
    return static_cast<int>(
        SendMessageA(hwnd_, zt::VWM_FIND, matchCase ? 1 : 0, reinterpret_cast<LPARAM>(text.c_str())));
}

void ModuleView::Print(HDC printer) {
    if (kind_ == zt::ztMci) {  // media cannot be printed; the device context is ours to free
        DeleteDC(printer);
        return;
    }
    PRINTDLGA pd{};
    pd.lStructSize = sizeof pd;
    pd.hwndOwner = GetParent(hwnd_);
    pd.hDC = printer;
    SendMessageA(hwnd_, zt::VWM_PRINT, 0, reinterpret_cast<LPARAM>(&pd));
}

void ModuleView::Stop() {
    if (kind_ == zt::ztMci) SendMessageA(hwnd_, zt::VWM_STOP, 0, 0);
}

}  // namespace ztview
