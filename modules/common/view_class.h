// Registering a module's global view window class when the module is loaded,
// and removing it when the module is unloaded.
#pragma once

#include <windows.h>

namespace zt {

// Window extra bytes of every global view class: the handle and the address of
// the window's record in global memory.
constexpr int kViewWindowExtraBytes = 8;

// Registers `className` with CS_GLOBALCLASS (plus `extraStyle`), 8 window extra
// bytes, the arrow cursor and the system window colour as background. A class
// of that name that already exists counts as success.
bool RegisterGlobalViewClass(HINSTANCE module, const char* className, WNDPROC windowProc,
                             UINT extraStyle = 0);

// Removes the class registered by RegisterGlobalViewClass; no effect when it is
// absent or when another module registered it (a module that loaded after
// another one had registered the name keeps its hands off it).
void UnregisterGlobalViewClass(HINSTANCE module, const char* className);

}  // namespace zt
