// By-hand bench (not part of ctest): how long TARVEL32.EXE takes from
// CreateProcess to its first viewer window ready, beside a trivial Win32
// program's first window, taken in turn in one run; prints both medians and
// their ratio.
//
//   startup_ratio.exe [RUNS [PRODUCT_DIR...]]   (run under Wine with a display)
// Each PRODUCT_DIR holds another build's TARVEL32.EXE with its libraries,
// timed in turn beside this build's (before and after a change, in one run).
//
// The program runs from a directory of its own with a help file beside it,
// and a settings file that names a directory of 40 small text files as the
// last directory. One warm-up start makes the first start's settings (the
// launch counter, the registry's defaults); the settings file it leaves is
// put back before every timed start, so each start reads the same settings
// (same "Launches", same places, same directory). The registry values are
// written only when missing, so they stay as the warm-up left them.
//
// "Ready" for TARVEL32, seen from outside:
//   the main window is visible, the splash window has gone, a viewer window
//   is visible, its file list holds the directory's files with one selected,
//   the view pane has made the text view window (class ZTVWPRO32) for the
//   first file, the file list has the focus (the start's last step), the
//   program answers a sent message (it is back in its message loop) and no
//   window of the main window waits to be drawn (everything shown is painted).
// "Ready" for the trivial program: its window is visible, it answers a sent
// message and it is painted.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/tests/temp_dir.h"
#include "tests/startup/program_runner.h"

namespace {

constexpr int kListId = 103;         // the viewer window's file list
constexpr DWORD kGiveUpMs = 30000;

double NowMs() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

std::string DirectoryOf(const std::string& path) { return path.substr(0, path.find_last_of('\\')); }

std::string OwnDirectory() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return DirectoryOf(path);
}

// A message answered: the program's thread is back at its message loop.
bool Answers(HWND hwnd, UINT msg = WM_NULL, WPARAM wParam = 0, LPARAM lParam = 0, DWORD_PTR* result = nullptr) {
    DWORD_PTR r = 0;
    if (!SendMessageTimeoutA(hwnd, msg, wParam, lParam, SMTO_NORMAL, 5000, &r)) return false;
    if (result) *result = r;
    return true;
}

BOOL CALLBACK NoteUndrawn(HWND child, LPARAM lParam) {
    if (IsWindowVisible(child) && GetUpdateRect(child, nullptr, FALSE)) {
        *reinterpret_cast<bool*>(lParam) = true;
        return FALSE;
    }
    return TRUE;
}

// The window and every visible window inside it have been drawn.
bool Drawn(HWND window) {
    if (GetUpdateRect(window, nullptr, FALSE)) return false;
    bool undrawn = false;
    EnumChildWindows(window, NoteUndrawn, reinterpret_cast<LPARAM>(&undrawn));
    return !undrawn;
}

// The milestones of one start, in ms from CreateProcess; -1 when not seen.
struct Milestones {
    double mainShown = -1, viewerShown = -1, listFilled = -1, viewMade = -1, startDone = -1, ready = -1;
};

class Launch {
public:
    Launch(const std::string& exe, const std::string& dir) {
        std::string line = "\"" + exe + "\"";
        STARTUPINFOA si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        started_ = NowMs();
        if (!CreateProcessA(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &si, &pi))
            return;
        CloseHandle(pi.hThread);
        process_ = pi.hProcess;
        pid_ = pi.dwProcessId;
    }
    ~Launch() {
        if (!process_) return;
        if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
            TerminateProcess(process_, 1);
            WaitForSingleObject(process_, 5000);
        }
        CloseHandle(process_);
    }
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;

    bool Started() const { return process_ != nullptr; }
    DWORD Pid() const { return pid_; }
    double Elapsed() const { return NowMs() - started_; }

    // Polls until the check holds; false when the process ends or time runs out.
    bool WaitFor(const std::function<bool()>& check) {
        while (Elapsed() < kGiveUpMs) {
            if (check()) return true;
            if (WaitForSingleObject(process_, 1) == WAIT_OBJECT_0) return false;
        }
        return false;
    }

    // Closes the window and waits for the program to end (not timed).
    void Close(HWND window) {
        if (window) PostMessageA(window, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(process_, 15000) != WAIT_OBJECT_0) TerminateProcess(process_, 1);
        WaitForSingleObject(process_, 5000);
    }

private:
    HANDLE process_ = nullptr;
    DWORD pid_ = 0;
    double started_ = 0;
};

// ms from CreateProcess to the trivial program's window shown; -1 on failure.
double TimeTrivial(const std::string& exe) {
    Launch run(exe, DirectoryOf(exe));
    if (!run.Started()) return -1;
    HWND window = nullptr;
    bool ok = run.WaitFor([&] {
        window = FindTopLevelOf(run.Pid(), "TarvelTrivialWindow");
        return window && Answers(window) && Drawn(window);
    });
    double ms = run.Elapsed();
    run.Close(window);
    return ok ? ms : -1;
}

HWND FirstViewer(HWND main) {
    HWND client = FindWindowExA(main, nullptr, "MDIClient", nullptr);
    return client ? FindWindowExA(client, nullptr, "TarvelAView", nullptr) : nullptr;
}

// ms from CreateProcess to the first viewer window ready; -1 on failure.
double TimeTarvel(const std::string& exe, Milestones& seen) {
    seen = {};
    Launch run(exe, DirectoryOf(exe));
    if (!run.Started()) return -1;
    HWND main = nullptr;
    auto mark = [&](double& at) {
        if (at < 0) at = run.Elapsed();
    };
    bool ok = run.WaitFor([&] {
        if (!main) main = FindMainWindowOf(run.Pid());
        if (!main) return false;
        mark(seen.mainShown);
        HWND viewer = FirstViewer(main);
        if (!viewer || !IsWindowVisible(viewer)) return false;
        mark(seen.viewerShown);
        HWND list = GetDlgItem(viewer, kListId);
        DWORD_PTR count = 0;
        LRESULT selected = -1;
        if (!list || !Answers(list, LVM_GETITEMCOUNT, 0, 0, &count) || count == 0) return false;
        DWORD_PTR next = static_cast<DWORD_PTR>(-1);
        if (!Answers(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED, &next)) return false;
        selected = static_cast<LRESULT>(next);
        if (selected < 0) return false;
        mark(seen.listFilled);
        HWND view = FindChild(viewer, "ZTVWPRO32");
        if (!view || !IsWindowVisible(view)) return false;
        mark(seen.viewMade);
        // The start ends by giving the file list the focus.
        GUITHREADINFO gui{};
        gui.cbSize = sizeof gui;
        if (!GetGUIThreadInfo(GetWindowThreadProcessId(viewer, nullptr), &gui) || gui.hwndFocus != list)
            return false;
        if (FindTopLevelOf(run.Pid(), "TarvelSplash")) return false;
        if (!Answers(viewer)) return false;
        mark(seen.startDone);
        return Drawn(main);
    });
    double ms = run.Elapsed();
    if (ok) seen.ready = ms;
    run.Close(main);
    return ok ? ms : -1;
}

double Median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[(v.size() - 1) / 2];
}

std::string List(const std::vector<double>& v) {
    std::string text;
    char one[32];
    for (double x : v) {
        std::snprintf(one, sizeof one, "%s%.0f", text.empty() ? "" : " ", x);
        text += one;
    }
    return text;
}

// 40 small text files; the first one listed is shown at start.
void WriteListedFiles(const TempDir& files) {
    for (int i = 1; i <= 40; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "file%02d.txt", i);
        std::string text;
        for (int line = 1; line <= 30; ++line)
            text += "Line " + std::to_string(line) + " of file " + std::to_string(i) + ": some words to show.\r\n";
        files.WriteFile(name, text);
    }
}

// One TARVEL32.EXE under test: its own program directory with its steady settings.
struct Subject {
    std::string name;
    TempDir dir;
    std::unique_ptr<ProgramRunner> program;
    std::string steady;
    std::vector<double> ready, main, viewer, list, view, done;

    Subject(const std::string& from, const TempDir& files)
        : name(from.empty() ? "this build" : from), program(std::make_unique<ProgramRunner>(dir, from)) {
        dir.WriteFile("Tarvel32.Ini", "[Miscellaneous]\r\nDirectory=" + files.Path() + "\r\n");
    }
    // The first start writes the first start's settings; that state is the steady one.
    bool WarmUp() {
        Milestones seen;
        if (TimeTarvel(program->Exe(), seen) < 0) {
            std::printf("TARVEL32.EXE of %s did not get ready (main %.0f, viewer %.0f, list %.0f, view %.0f ms)\n",
                        name.c_str(), seen.mainShown, seen.viewerShown, seen.listFilled, seen.viewMade);
            return false;
        }
        steady = dir.ReadFile("Tarvel32.Ini");
        return true;
    }
    void Run() {
        dir.WriteFile("Tarvel32.Ini", steady);
        Milestones seen;
        if (TimeTarvel(program->Exe(), seen) < 0) return;
        ready.push_back(seen.ready);
        main.push_back(seen.mainShown);
        viewer.push_back(seen.viewerShown);
        list.push_back(seen.listFilled);
        view.push_back(seen.viewMade);
        done.push_back(seen.startDone);
    }
    void Report(double trivial) const {
        const double a = Median(ready);
        std::printf("TARVEL32 first viewer window ready median %7.1f ms  (%s)  [%s]\n", a, List(ready).c_str(),
                    name.c_str());
        std::printf("  on the way: main window shown %.0f, viewer shown %.0f, list filled %.0f, view made %.0f, "
                    "start done %.0f ms, then all drawn\n",
                    Median(main), Median(viewer), Median(list), Median(view), Median(done));
        if (a > 0 && trivial > 0) std::printf("ratio %.2f\n", a / trivial);
    }
};

}  // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string trivial = OwnDirectory() + "\\trivial_window.exe";
    TempDir files;
    WriteListedFiles(files);
    // This build's program, then each other build named, timed in turn with the trivial program.
    std::vector<std::unique_ptr<Subject>> subjects;
    subjects.push_back(std::make_unique<Subject>("", files));
    for (int i = 2; i < argc; ++i) subjects.push_back(std::make_unique<Subject>(argv[i], files));

    if (TimeTrivial(trivial) < 0) std::printf("the trivial program did not show its window\n");
    for (auto& s : subjects)
        if (!s->WarmUp()) return 1;

    std::vector<double> trivialMs;
    for (int i = 0; i < runs; ++i) {
        double t = TimeTrivial(trivial);
        if (t >= 0) trivialMs.push_back(t);
        for (auto& s : subjects) s->Run();
    }

    const double b = Median(trivialMs);
    std::printf("trivial Win32 window shown        median %7.1f ms  (%s)\n", b, List(trivialMs).c_str());
    bool ok = !trivialMs.empty();
    for (const auto& s : subjects) {
        s->Report(b);
        ok = ok && !s->ready.empty();
    }
    return ok ? 0 : 1;
}
