// For window tests that run beside other test programs on one display:
// finds a window of this thread only, never one of another program.
#pragma once

#include <windows.h>

namespace rt {

// The first visible top-level window of the calling thread with the class, or nullptr.
HWND OwnVisibleWindow(const char* className);

}  // namespace rt
