// ZtMwPa32: its exports, its module-wide state and its entry callback, which
// registers the global view class "ZTVMWIN32" on load and removes it on unload.
#include <windows.h>

#include "modules/common/protocol.h"
#include "modules/winfile/host/string_list.h"
#include "modules/winfile/host/view_window.h"

namespace winfile {

HINSTANCE g_module = nullptr;
LOGFONTA g_viewFont{};

}  // namespace winfile

extern "C" {

int WINAPI AddStringItem(winfile::WinFileContext* context, const char* line) {
    if (!context) return 0;
    return winfile::AppendLine(*context, line) ? 1 : 0;
}

LRESULT WINAPI ViewWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return winfile::HandleViewMessage(window, message, wParam, lParam);
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    const char* className = zt::ViewClassNames[zt::ztExe];
    if (reason == DLL_PROCESS_ATTACH) {
        winfile::g_module = instance;
        return zt::RegisterGlobalViewClass(instance, className, ViewWndProc) ? TRUE : FALSE;
    }
    if (reason == DLL_PROCESS_DETACH) zt::UnregisterGlobalViewClass(instance, className);
    return TRUE;
}

}
