// The help engine that the Help menu and the main window's unload call
// (WinHelp). Tests put a recording engine in its place.
#pragma once

#include <windows.h>

#include <functional>

namespace mainform {

using HelpEngine = std::function<void(HWND owner, const char* file, UINT command, ULONG_PTR data)>;

// Replaces the engine; nullptr restores WinHelp. Returns the previous one.
HelpEngine SetHelpEngine(HelpEngine engine);

void CallHelp(HWND owner, const char* file, UINT command, ULONG_PTR data);

}  // namespace mainform
