#include "tests/startup/program_runner.h"

#include <commctrl.h>
#include <shlobj.h>

#include <cstring>

namespace {

std::string BinDir() { return TARVEL_BIN_DIR_WIN; }

void CopyProgramFiles(const std::string& from, const std::string& to) {
    WIN32_FIND_DATAA fd{};
    std::string pattern = from + "\\*";
    HANDLE find = FindFirstFileA(pattern.c_str(), &fd);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        // The program and its libraries only: no settings or log of an earlier run.
        std::string name = fd.cFileName;
        size_t dot = name.find_last_of('.');
        std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
        if (lstrcmpiA(ext.c_str(), "EXE") != 0 && lstrcmpiA(ext.c_str(), "OCX") != 0 && lstrcmpiA(ext.c_str(), "DLL") != 0)
            continue;
        CopyFileA((from + "\\" + fd.cFileName).c_str(), (to + "\\" + fd.cFileName).c_str(), FALSE);
    } while (FindNextFileA(find, &fd));
    FindClose(find);
}

struct FindState {
    DWORD pid;
    const char* cls;
    HWND found;
};

// The first visible top-level window of the process with the class.
BOOL CALLBACK FindTopLevel(HWND hwnd, LPARAM lParam) {
    auto* state = reinterpret_cast<FindState*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    char cls[64] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    if (pid == state->pid && std::strcmp(cls, state->cls) == 0 && IsWindowVisible(hwnd)) {
        state->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK CollectText(HWND child, LPARAM lParam) {
    char cls[32] = {};
    GetClassNameA(child, cls, sizeof cls);
    if (lstrcmpiA(cls, "Static") == 0) {
        std::string text = WindowText(child);
        if (!text.empty()) *reinterpret_cast<std::string*>(lParam) += text;
    }
    return TRUE;
}

}  // namespace

std::string WindowText(HWND hwnd) {
    char text[1024] = {};
    GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    for (;;) {
        if (condition()) return true;
        if (GetTickCount() - start > timeoutMs) return false;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        Sleep(50);
    }
}

namespace {
struct ChildSearch {
    const char* cls;
    const std::string* text;
    HWND found;
};
BOOL CALLBACK FindChildProc(HWND child, LPARAM lParam) {
    auto* search = reinterpret_cast<ChildSearch*>(lParam);
    char cls[64] = {};
    GetClassNameA(child, cls, sizeof cls);
    if (lstrcmpiA(cls, search->cls) == 0 && (search->text->empty() || WindowText(child) == *search->text)) {
        search->found = child;
        return FALSE;
    }
    return TRUE;
}
}  // namespace

HWND FindChild(HWND parent, const char* cls, const std::string& text) {
    ChildSearch search{cls, &text, nullptr};
    EnumChildWindows(parent, FindChildProc, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void PostClick(HWND hwnd, POINT at) {
    LPARAM where = MAKELPARAM(at.x, at.y);
    PostMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, where);
    PostMessageA(hwnd, WM_LBUTTONUP, 0, where);
}

HWND ProgramRunner::TopLevelWindow(const char* cls) const {
    FindState state{pid_, cls, nullptr};
    EnumWindows(FindTopLevel, reinterpret_cast<LPARAM>(&state));
    return state.found;
}

RECT ProgramRunner::ListItemRect(HWND list, int item) const {
    RECT rect{LVIR_BOUNDS, 0, 0, 0};
    void* remote = VirtualAllocEx(process_, nullptr, sizeof rect, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!remote) return RECT{};
    SIZE_T done = 0;
    WriteProcessMemory(process_, remote, &rect, sizeof rect, &done);
    SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(remote));
    ReadProcessMemory(process_, remote, &rect, sizeof rect, &done);
    VirtualFreeEx(process_, remote, 0, MEM_RELEASE);
    return rect;
}

HWND FindTopLevelOf(DWORD pid, const char* cls) {
    FindState state{pid, cls, nullptr};
    EnumWindows(FindTopLevel, reinterpret_cast<LPARAM>(&state));
    return state.found;
}

HWND FindMainWindowOf(DWORD pid) { return FindTopLevelOf(pid, "ThunderRTMDIForm"); }

ProgramRunner::ProgramRunner(const TempDir& dir, const std::string& from)
    : dir_(dir.Path()), exe_(dir.File("TARVEL32.EXE")) {
    CopyProgramFiles(from.empty() ? BinDir() : from, dir_);
    dir.WriteFile("Tarvel32.HLP", "help");
}

ProgramRunner::~ProgramRunner() {
    if (process_) {
        if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
            TerminateProcess(process_, 1);
            WaitForSingleObject(process_, 5000);
        }
        CloseHandle(process_);
    }
}

bool ProgramRunner::Start(const std::string& commandLine) {
    std::string line = "\"" + exe_ + "\"" + (commandLine.empty() ? "" : " " + commandLine);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(exe_.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, dir_.c_str(), &si, &pi))
        return false;
    CloseHandle(pi.hThread);
    process_ = pi.hProcess;
    pid_ = pi.dwProcessId;
    main_ = nullptr;
    // Started: the main window shows its first viewer window and the splash window has gone.
    return WaitUntil(
        [&] {
            main_ = FindMainWindowOf(pid_);
            FindState splash{pid_, "TarvelSplash", nullptr};
            EnumWindows(FindTopLevel, reinterpret_cast<LPARAM>(&splash));
            return main_ && !splash.found && !ViewerWindows().empty() && IsWindowVisible(ViewerWindows().front());
        },
        20000);
}

bool ProgramRunner::Close() {
    if (!process_) return true;
    PostMessageA(main_, WM_CLOSE, 0, 0);
    return WaitForSingleObject(process_, 15000) == WAIT_OBJECT_0;
}

HANDLE ProgramRunner::Detach() {
    HANDLE h = process_;
    process_ = nullptr;
    return h;
}

std::vector<HWND> ProgramRunner::ViewerWindows() const {
    std::vector<HWND> viewers;
    HWND client = main_ ? FindWindowExA(main_, nullptr, "MDIClient", nullptr) : nullptr;
    for (HWND w = client ? GetWindow(client, GW_CHILD) : nullptr; w; w = GetWindow(w, GW_HWNDNEXT)) {
        char cls[64] = {};
        GetClassNameA(w, cls, sizeof cls);
        if (std::strcmp(cls, "TarvelAView") == 0) viewers.push_back(w);
    }
    return viewers;
}

std::string ProgramRunner::AnswerMessageBox(DWORD waitMs, int button) {
    FindState state{pid_, "#32770", nullptr};
    WaitUntil(
        [&] {
            state.found = nullptr;
            EnumWindows(FindTopLevel, reinterpret_cast<LPARAM>(&state));
            return state.found != nullptr;
        },
        waitMs);
    if (!state.found) return "";
    std::string text;
    EnumChildWindows(state.found, CollectText, reinterpret_cast<LPARAM>(&text));
    PostMessageA(state.found, WM_COMMAND, static_cast<WPARAM>(button), 0);
    WaitUntil([&] { return !IsWindow(state.found); }, 5000);
    return text;
}

bool ProgramRunner::DropFiles(const std::vector<std::string>& paths) {
    // A DROPFILES block in the program's own memory, as the shell hands it over.
    std::string names;
    for (const std::string& p : paths) names += p + '\0';
    names += '\0';
    DROPFILES header{};
    header.pFiles = sizeof header;
    header.fWide = FALSE;
    std::string block(reinterpret_cast<const char*>(&header), sizeof header);
    block += names;
    void* remote = VirtualAllocEx(process_, nullptr, block.size(), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!remote) return false;
    SIZE_T written = 0;
    if (!WriteProcessMemory(process_, remote, block.data(), block.size(), &written)) return false;
    return PostMessageA(main_, WM_DROPFILES, reinterpret_cast<WPARAM>(remote), 0) != FALSE;
}
