// The entry callback of ZtWpPa32: registers the view classes on load and
// removes the global one on unload; and the exported message pump.
#include <windows.h>

#include "modules/common/allow_other_processing.h"
#include "modules/common/view_class.h"
#include "modules/document/host/view_host_win.h"

extern "C" LRESULT CALLBACK ViewWndProc(HWND, UINT, WPARAM, LPARAM);

extern "C" BOOL WINAPI AllowOtherProcessing(HDC dc, int code) { return zt::AllowOtherProcessing(dc, code); }

namespace {

bool RegisterPaneClass(HINSTANCE instance) {
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = wp::PaneWndProc;
    wc.cbWndExtra = zt::kViewWindowExtraBytes;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = wp::kPaneClassName;
    return RegisterClassA(&wc) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        wp::SetModuleInstance(instance);
        DisableThreadLibraryCalls(instance);
        if (!zt::RegisterGlobalViewClass(instance, wp::kViewClassName, ViewWndProc, CS_DBLCLKS)) return FALSE;
        if (!RegisterPaneClass(instance)) return FALSE;
    } else if (reason == DLL_PROCESS_DETACH) {
        zt::UnregisterGlobalViewClass(wp::ModuleInstance(), wp::kViewClassName);
        wp::SetModuleInstance(nullptr);
    }
    return TRUE;
}
