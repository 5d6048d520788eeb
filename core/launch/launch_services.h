// What opening a file with its own program needs from the system: the
// association lookup, the shell, short paths, starting a command line, the
// windows of a running Word and its automation object. The Windows build
// answers with the real calls (system_launch_services.h); tests record.
#pragma once

#include <memory>
#include <string>

namespace core {

// An automation object reached through its dispatch interface.
class AutomationObject {
public:
    virtual ~AutomationObject() = default;
    // Calls the method of that name with one text argument. Raises 438 when
    // the object has no member of the name, another run-time error when the
    // call fails.
    virtual void CallMethod(const std::string& name, const std::string& argument) = 0;
};

class LaunchServices {
public:
    using Window = void*;  // an HWND in the Windows build

    virtual ~LaunchServices() = default;
    // The found-program buffer as FindExecutable left it (every character
    // that it did not write is a NUL); all NUL when the lookup failed.
    virtual std::string FindAssociatedProgram(const std::string& name, const std::string& directory) = 0;
    // Opens the file with the shell's default verb, shown normally; the outcome is not reported.
    virtual void ShellOpen(Window owner, const std::string& file, const std::string& directory) = 0;
    // The short (8.3) form of the path; empty when the system gives none.
    virtual std::string ShortPathName(const std::string& path) = 0;
    // Starts a command line, its window shown normally with the focus.
    // Raises 53, 76, 7 or 5 (command_line.h) when it cannot.
    virtual void StartCommandLine(const std::string& commandLine) = 0;
    virtual Window FindTopLevelWindow(const std::string& className) = 0;
    // Creates the automation object of the program id; raises 429 when it cannot.
    virtual std::unique_ptr<AutomationObject> CreateObject(const std::string& progId) = 0;
    virtual void BringWindowToTop(Window window) = 0;
    // The main window, owner of the shell's windows.
    virtual Window MainWindow() = 0;
};

}  // namespace core
