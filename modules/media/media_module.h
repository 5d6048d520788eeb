// ZtMci32's module-wide state: its own handle, the handle of the platform's
// MCI window library and the procedure of the most recently subclassed MCI
// window, which the subclass procedure calls on.
#pragma once

#include <windows.h>

namespace media {

extern HINSTANCE g_module;
extern HMODULE g_mciLibrary;
extern WNDPROC g_previousMciProc;

// The platform's MCI window library, loaded when the module is attached.
inline constexpr char kMciLibraryName[] = "msvfw32.dll";

}  // namespace media
