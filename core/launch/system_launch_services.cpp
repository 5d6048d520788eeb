/*
 * Carries out the launch services with Win32 calls and turns their failures into what Launcher
 * expects: an empty text, an all-NUL buffer or a raised run-time error. The one-argument Launcher
 * at the end joins the launch logic to the single shared instance.
 */
#include "core/launch/system_launch_services.h"

#include <windows.h>
#include <shellapi.h>

#include <vector>

#include "core/launch/command_line.h"
#include "core/launch/dispatch_object.h"
#include "core/launch/launcher.h"
#include "core/main_window.h"
#include "platform/forms/forms.h"
#include "platform/runtime_error.h"
#include "platform/win_handles.h"

namespace core {

namespace {
// FindExecutable writes up to MAX_PATH characters; room for the arguments
// that some associations leave after the program's NUL.
constexpr size_t kFoundProgramBuffer = 1024;
constexpr DWORD kShortPathBuffer = 1000;
}  // namespace

std::string SystemLaunchServices::FindAssociatedProgram(const std::string& name, const std::string& directory) {
    std::string buffer(kFoundProgramBuffer, '\0');
    auto result = reinterpret_cast<INT_PTR>(
        FindExecutableA(name.c_str(), directory.empty() ? nullptr : directory.c_str(), buffer.data()));
    // FindExecutable reports success with a value above 32. The buffer is returned at full length
    // so the text after the first NUL survives.
    if (result <= 32) return std::string(kFoundProgramBuffer, '\0');
    return buffer;
}

void SystemLaunchServices::ShellOpen(Window owner, const std::string& file, const std::string& directory) {
    ShellExecuteA(static_cast<HWND>(owner), nullptr, file.c_str(), nullptr, directory.c_str(), SW_SHOWNORMAL);
}

std::string SystemLaunchServices::ShortPathName(const std::string& path) {
    std::vector<char> buffer(kShortPathBuffer, '\0');
    DWORD n = GetShortPathNameA(path.c_str(), buffer.data(), kShortPathBuffer);
    // When the buffer is too small the call returns the size it needs, so a count at or past the
    // buffer's size means no usable text.
    if (n == 0 || n >= kShortPathBuffer) return {};
    return std::string(buffer.data(), n);
}

void SystemLaunchServices::StartCommandLine(const std::string& commandLine) {
    if (commandLine.empty()) rt::Raise(rt::errInvalidCall);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION info{};
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    // With no separate application name, the program is taken from the front of the command line,
    // which is why a path with blanks must arrive quoted.
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        rt::Raise(StartErrorNumber(GetLastError()));
    // Closing both handles leaves the started program running.
    rt::AutoCloseHandle process(info.hProcess), thread(info.hThread);
}

LaunchServices::Window SystemLaunchServices::FindTopLevelWindow(const std::string& className) {
    return FindWindowA(className.c_str(), nullptr);
}

std::unique_ptr<AutomationObject> SystemLaunchServices::CreateObject(const std::string& progId) {
    return CreateDispatchObject(progId);
}

// The leading :: picks the Win32 function; without it the method would call itself.
void SystemLaunchServices::BringWindowToTop(Window window) { ::BringWindowToTop(static_cast<HWND>(window)); }

LaunchServices::Window SystemLaunchServices::MainWindow() {
    rt::Form* main = core::MainWindow();
    // Null while there is no main form, so the shell's windows then have no owner.
    return main ? main->Handle() : nullptr;
}

LaunchServices& TheSystemLaunchServices() {
    static SystemLaunchServices services;
    return services;
}

void Launcher(const std::string& file) { Launcher(file, TheSystemLaunchServices()); }

}  // namespace core
