// The control file's entry callback: registers the control's window class and
// the classes of its own views (hex dump, pictures, ...) when the file is loaded, and removes them when it goes.
#include <windows.h>

#include "control/hex_view.h"
#include "control/own_views/own_views.h"
#include "control/viewer_control.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(module);
        return ztview::RegisterControlClass(module) && ztview::RegisterHexViewClass(module) &&
               ztview::RegisterOwnViewClasses(module);
    }
    if (reason == DLL_PROCESS_DETACH) {
        ztview::UnregisterOwnViewClasses(module);
        ztview::UnregisterHexViewClass(module);
        ztview::UnregisterControlClass(module);
    }
    return TRUE;
}
