#include "platform/yield.h"

#include <windows.h>

namespace rt {

namespace {
YieldFilter& Filter() {
    static YieldFilter filter = nullptr;
    return filter;
}
}  // namespace

void SetYieldFilter(YieldFilter filter) { Filter() = filter; }

bool DoEvents() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        if (YieldFilter filter = Filter(); filter && filter(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return true;
}

}  // namespace rt
