#include "windows/common/key_preview.h"

#include "windows/common/main_window_access.h"

namespace windows {

namespace {

HHOOK ActiveHook = nullptr;

void PreviewKey(const MSG& msg) {
    bool down = msg.message == WM_KEYDOWN || msg.message == WM_CHAR;
    if (!down && msg.message != WM_KEYUP) return;
    if (HWND viewer = ViewerWindowOf(msg.hwnd)) SendMessageA(viewer, kPreviewKeyMessage, down ? 1 : 0, 0);
}

}  // namespace

HWND ViewerWindowOf(HWND hwnd) {
    for (HWND w = hwnd; w; w = GetParent(w)) {
        HWND parent = GetParent(w);
        char cls[16] = {};
        if (parent && GetClassNameA(parent, cls, sizeof cls) && lstrcmpiA(cls, "MDIClient") == 0) return w;
    }
    return nullptr;
}

void ReleaseKeysOfEveryViewer(HWND mdiClient) {
    if (!mdiClient) return;
    for (HWND child = GetWindow(mdiClient, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        SendMessageA(child, kPreviewKeyMessage, 0, 0);
}

KeyPreview::KeyPreview() {
    hook_ = SetWindowsHookExA(WH_GETMESSAGE, Hook, nullptr, GetCurrentThreadId());
    ActiveHook = hook_;
}

KeyPreview::~KeyPreview() {
    if (hook_) UnhookWindowsHookEx(hook_);
    if (ActiveHook == hook_) ActiveHook = nullptr;
}

LRESULT CALLBACK KeyPreview::Hook(int code, WPARAM wParam, LPARAM lParam) {
    // A message looked at and left in the queue is previewed when it is taken.
    if (code == HC_ACTION && wParam == PM_REMOVE && lParam) PreviewKey(*reinterpret_cast<const MSG*>(lParam));
    return CallNextHookEx(ActiveHook, code, wParam, lParam);
}

}  // namespace windows
