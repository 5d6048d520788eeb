/*
 * Shows a dark bar whose painting needs nothing but the window handle, so no object is attached to
 * the window. Create leaves it hidden and one pixel wide; the owner places it through Handle and
 * then calls SetVisible.
 */
#include "platform/controls/ribbon3d.h"

#include "platform/controls/control_window.h"
#include "platform/controls/panel3d.h"
#include "platform/win_handles.h"

namespace rt {

namespace {
constexpr const char* kClass = "TarvelRibbon3D";
}

Ribbon3D::~Ribbon3D() {
    if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

HWND Ribbon3D::Create(HWND parent, int id) {
    RegisterControlClass(kClass, Proc, nullptr, CS_HREDRAW | CS_VREDRAW, LoadCursorA(nullptr, IDC_SIZEWE));
    hwnd_ = CreateWindowExA(0, kClass, "", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 1, 10, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    return hwnd_;
}

void Ribbon3D::SetVisible(bool visible) {
    if (!hwnd_) return;
    if (visible) {
        SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        // Paints at once instead of waiting until the message queue is empty.
        UpdateWindow(hwnd_);
    } else {
        ShowWindow(hwnd_, SW_HIDE);
    }
}

// Also false while a parent window is hidden.
bool Ribbon3D::Visible() const { return hwnd_ && IsWindowVisible(hwnd_); }

LRESULT CALLBACK Ribbon3D::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_ERASEBKGND) return 1;
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps{};
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r{};
        GetClientRect(hwnd, &r);
        ScopedGdiObj<HBRUSH> dark(CreateSolidBrush(GetSysColor(COLOR_3DDKSHADOW)));
        FillRect(dc, &r, dark);
        // The bevel takes a pixel on each side, so a bar of 2 pixels or less stays plain dark.
        if (r.right - r.left > 2) DrawBevel(dc, r, Panel3D::BevelInset, 1);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace rt
