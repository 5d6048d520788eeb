// The program's entry procedure `Main` and its helpers: the support-library
// check, the search for a running copy and the request that closes it, the
// Windows version, the help file and the viewer control's version.
//
// core knows no window classes: the windows layer hands Main the three
// windows it loads (the splash window, the hidden registry window and the
// main window) as StartupWindows, and the main window itself, whose handle
// and size core then asks for (core/main_window.h).
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

namespace rt {
class Form;
}

namespace core {

struct StartupWindows {
    std::function<void()> ShowSplash;    // modeless, repainted at once
    std::function<void()> LoadRegForm;   // the hidden window of the registry control
    std::function<void()> LoadMainForm;  // returns only when its load ends
    rt::Form* MainWindow = nullptr;      // the window LoadMainForm loads
};

// Runs start-up in its steps; commandLine is the file to open as the
// program received it.
void Main(const StartupWindows& windows, const std::string& commandLine);

// Loads each support library once to prove that it is there; a missing one
// is named in a message box and the program ends.
void CheckSupportLibraries();

// major * 100 + minor; sets PlatformId.
int32_t GetWindowsVersion();
// Posts WM_CANCELMODE and WM_CLOSE to the window and yields once; False when
// the handle names no window.
bool CloseWindowByHandle(HWND& handle);
// The first top-level window whose caption begins with the title (letter
// case ignored) and whose class is the program's main-window class.
HWND FindMDIWindow(const std::string& title);
// Checks that the viewer control is at least 2.0051; an older one is named in
// a message box and start-up goes on.
void VersionCtrZentaro();
// -1 when the help file was found (HelpFilePath is then set), else 0.
int16_t Help_File_In_Path();
void HelpFileMissing();

inline constexpr const char* kMainWindowClass = "ThunderRTMDIForm";
inline constexpr const char* kMainWindowCaption = "Tarvel 32";

}  // namespace core
