// The entry callback of every document reader: keeps the module handle.
#include <windows.h>

namespace doc {
HINSTANCE g_readerModule = nullptr;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        doc::g_readerModule = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}
