// Finding a copy of the program that is already running, and asking it to close.
#include "core/startup/startup.h"
#include "platform/text.h"
#include "platform/yield.h"

namespace core {

bool CloseWindowByHandle(HWND& handle) {
    if (!IsWindow(handle)) return false;
    PostMessageA(handle, WM_CANCELMODE, 0, 0);
    PostMessageA(handle, WM_CLOSE, 0, 0);
    rt::DoEvents();
    return true;
}

HWND FindMDIWindow(const std::string& title) {
    const std::string wanted = rt::UCase(title);
    for (HWND w = FindWindowA(nullptr, nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (GetParent(w)) continue;
        char caption[256] = {};
        if (GetWindowTextA(w, caption, 256) <= 0 || !caption[0]) continue;
        if (rt::UCase(caption).rfind(wanted, 0) != 0) continue;
        char cls[256] = {};
        GetClassNameA(w, cls, 255);
        if (std::string(cls) == kMainWindowClass) return w;
    }
    return nullptr;
}

}  // namespace core
