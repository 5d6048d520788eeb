// Runs TARVEL32.EXE from a fresh program directory of its own and looks at
// its windows from outside: the main window, its viewer windows, its message
// boxes, and files dropped on it as the shell drops them.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "core/tests/temp_dir.h"

class ProgramRunner {
public:
    // Copies the program and its control into dir (from the build's own
    // products, or from the folder given); a help file is put beside them so
    // that start-up has nothing to warn about.
    explicit ProgramRunner(const TempDir& dir, const std::string& from = "");
    ~ProgramRunner();  // ends a copy that is still running
    ProgramRunner(const ProgramRunner&) = delete;
    ProgramRunner& operator=(const ProgramRunner&) = delete;

    // Starts a copy with the command line; false when it shows no main window in time.
    bool Start(const std::string& commandLine = "");
    HWND MainWindow() const { return main_; }
    HANDLE Process() const { return process_; }
    DWORD ProcessId() const { return pid_; }
    // Posts WM_CLOSE to the main window and waits for the program to end.
    bool Close();
    // Gives up a copy without ending it (another start is to close it).
    HANDLE Detach();

    std::vector<HWND> ViewerWindows() const;
    // The texts of a message box of the program, "" when none shows; answers it with the button (IDOK, IDYES...).
    std::string AnswerMessageBox(DWORD waitMs, int button = IDOK);
    // Drops the files on the main window as the shell does (WM_DROPFILES).
    bool DropFiles(const std::vector<std::string>& paths);

    const std::string& Exe() const { return exe_; }

    // The first visible top-level window of the program with the class, or nullptr.
    HWND TopLevelWindow(const char* cls) const;
    // The place of a list view item in the list's client area (read in the program's memory).
    RECT ListItemRect(HWND list, int item) const;

private:
    std::string dir_;
    std::string exe_;
    HANDLE process_ = nullptr;
    DWORD pid_ = 0;
    HWND main_ = nullptr;
};

// Waits until the condition holds, pumping this thread's messages; false on timeout.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs);
// The first visible top-level window of the process with the class, or nullptr.
HWND FindTopLevelOf(DWORD pid, const char* cls);
HWND FindMainWindowOf(DWORD pid);
// The first child window (at any depth) of the class with the text ("" for any text).
HWND FindChild(HWND parent, const char* cls, const std::string& text = "");
// A left click at a point of a window's client area, as the mouse gives it.
void PostClick(HWND hwnd, POINT at);
std::string WindowText(HWND hwnd);
