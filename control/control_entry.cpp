// The control file's entry callback: registers the control's window class and
// its hex view's class when the file is loaded, and removes them when it goes.
#include <windows.h>

#include "control/hex_view.h"
#include "control/viewer_control.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(module);
        return ztview::RegisterControlClass(module) && ztview::RegisterHexViewClass(module);
    }
    if (reason == DLL_PROCESS_DETACH) {
        ztview::UnregisterHexViewClass(module);
        ztview::UnregisterControlClass(module);
    }
    return TRUE;
}
