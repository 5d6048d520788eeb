// One whole "open to all text copied" through the viewer control, for timing
// by hand as a whole process under Wine (tests/bench/peer_ratios.sh): loads
// ZtView32.OCX in a window, shows PATH (FileName, automatic type unless
// TYPECODE says otherwise), paints the first screen, Select All + Copy, then
// writes the clipboard's text to standard output and, on standard error, the
// time each step took and "open to all text copied" (from the FileName
// assignment to the clipboard's text read back). It is not a test.
//     copy_all_bench.exe PATH [TYPECODE [FOLDER OF ZtView32.OCX]]
//
// Unlike ztbench::BenchControl (bench_support_win.h) it closes the control
// (the modules unload and clean up) but not its own window, and ends at once:
// under Wine on a display without a window manager, destroying or hiding a
// shown top-level window waits 2 s for a window manager that never answers,
// and an ordinary exit with one shown costs up to a second more; neither
// belongs to opening and copying.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/win_handles.h"
#include "windows/ztview/ztview_client.h"

namespace {

using Clock = std::chrono::steady_clock;

// Writes the time since the last step and starts the next one.
class Steps {
public:
    void Done(const char* step) {
        const Clock::time_point now = Clock::now();
        std::fprintf(stderr, "%-16s %8.1f ms\n", step, std::chrono::duration<double, std::milli>(now - last_).count());
        last_ = now;
    }

private:
    Clock::time_point last_ = Clock::now();
};

// The clipboard's CF_TEXT, "" when there is none.
std::string ClipboardText(HWND owner) {
    rt::ScopedClipboard clipboard(owner);
    if (!clipboard.Open()) return {};
    HANDLE data = GetClipboardData(CF_TEXT);
    if (data == nullptr) return {};
    rt::ScopedGlobalLock lock(data);
    const char* text = static_cast<const char*>(lock.Get());
    return text ? std::string(text, strnlen(text, GlobalSize(data))) : std::string();
}

// The bytes as they are (no text-mode line ends), in one write.
void WriteOut(const std::string& text) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

int Run(Steps& steps, const char* path, int typecode, const std::string& folder) {
    HWND parent = CreateWindowA("STATIC", "copy all", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
    steps.Done("window made");
    ztview::ZtViewClient view(parent, folder + "\\ZtView32.OCX");
    if (!view.Created()) {
        std::fprintf(stderr, "cannot load %s\\ZtView32.OCX\n", folder.c_str());
        return 1;
    }
    view.Move(0, 0, 780 * 15, 560 * 15);
    bool changed = false;
    view.FileChange = [&] { changed = true; };
    steps.Done("control loaded");
    view.SetTypecode(typecode);
    const Clock::time_point opening = Clock::now();
    view.SetFileName(path);
    steps.Done("FileName");
    if (!changed) {
        std::fprintf(stderr, "%s: no FileChange\n", path);
        return 1;
    }
    // The first screen painted, and no more: work the view leaves for later
    // messages (counting the rest of the lines) is not waited for.
    RedrawWindow(view.Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    steps.Done("first screen");
    view.SetSelectAll(1);
    steps.Done("Select All");
    view.SetCopySelected(1);
    steps.Done("Copy");
    const std::string text = ClipboardText(parent);
    steps.Done("clipboard read");
    std::fprintf(stderr, "open to all text copied %.1f ms\n",
                 std::chrono::duration<double, std::milli>(Clock::now() - opening).count());
    WriteOut(text);
    steps.Done("text written");
    return text.empty() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: copy_all_bench PATH [TYPECODE [FOLDER]]\n");
        return 2;
    }
    Steps steps;
    const int result =
        Run(steps, argv[1], argc > 2 ? std::atoi(argv[2]) : 0, argc > 3 ? argv[3] : TARVEL_BIN_DIR_WIN);
    steps.Done("control closed");
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(result));
    return result;
}
