// ZtMci32: its export, its module-wide state and its entry callback, which
// loads the MCI window library and registers the view's classes on load
// ("ZTMCI32" for video and MIDI, "ZTVWAV32" for wave sounds) and undoes both
// on unload.
#include <windows.h>

#include "modules/common/protocol.h"
#include "modules/media/media_module.h"
#include "modules/media/media_view.h"

namespace media {

HINSTANCE g_module = nullptr;
HMODULE g_mciLibrary = nullptr;
WNDPROC g_previousMciProc = nullptr;

}  // namespace media

extern "C" {

// Exported as "_ViewWndProc@16" (see ZtMci32.def).
LRESULT WINAPI ViewWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return media::HandleMediaViewMessage(window, message, wParam, lParam);
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    const char* const classNames[] = {zt::ViewClassNames[zt::ztMci], zt::ViewClassNames[zt::ztWave]};
    if (reason == DLL_PROCESS_ATTACH) {
        media::g_mciLibrary = LoadLibraryA(media::kMciLibraryName);
        media::g_module = instance;
        for (const char* className : classNames) {
            if (zt::RegisterGlobalViewClass(instance, className, ViewWndProc)) continue;
            for (const char* made : classNames) zt::UnregisterGlobalViewClass(instance, made);
            if (media::g_mciLibrary) FreeLibrary(media::g_mciLibrary);
            media::g_mciLibrary = nullptr;
            return FALSE;
        }
        return TRUE;
    }
    if (reason == DLL_PROCESS_DETACH) {
        for (const char* className : classNames) zt::UnregisterGlobalViewClass(instance, className);
        if (media::g_mciLibrary) FreeLibrary(media::g_mciLibrary);
        media::g_mciLibrary = nullptr;
        media::g_module = nullptr;
    }
    return TRUE;
}

}
