// Times the viewer control from a FileName assignment to its first page
// painted: the assignment (the control tells the kind, loads the module, opens
// the file and raises FileChange), then a paint of the control and all its
// children forced at once (RedrawWindow with RDW_UPDATENOW), until it returns.
// Five files: 1 KB, 100 KB and 100 MB of text (shown by the word-processor
// module) and 1 KB and a 2 GB sparse file in hex mode. The cases run in turn,
// five rounds, and each figure is the median; then the three ratios. Run by
// hand under Wine with a display; it is not a test:
//     wine <build>/win/test-bin/first_screen_bench.exe [folder for the files]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "windows/ztview/ztview_client.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRounds = 5;

std::string ProductDir() {
#ifdef TARVEL_BIN_DIR_WIN
    return TARVEL_BIN_DIR_WIN "\\";
#else
    return "";
#endif
}

bool MakeTextFile(const std::string& path, unsigned long long size) {
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    const std::string line = "The quick brown fox jumps over the lazy dog, line of plain text for timing.\r\n";
    std::string block;
    while (block.size() < (1u << 20)) block += line;
    unsigned long long left = size;
    bool ok = true;
    while (left && ok) {
        DWORD n = static_cast<DWORD>(std::min<unsigned long long>(left, block.size())), done = 0;
        ok = WriteFile(f, block.data(), n, &done, nullptr) && done == n;
        left -= n;
    }
    CloseHandle(f);
    return ok;
}

bool MakeSparseFile(const std::string& path, unsigned long long size) {
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(size);
    const bool ok = SetFilePointerEx(f, at, nullptr, FILE_BEGIN) && SetEndOfFile(f);
    CloseHandle(f);
    return ok;
}

void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// Lets the work a view does after its first paint run out (a view that counts
// its lines in steps between messages), so that it does not weigh on the next case.
void Settle() {
    for (int i = 0; i < 200; ++i) {
        Pump();
        MSG msg;
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            Sleep(5);
            if (!PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) break;
        }
    }
}

struct Case {
    const char* label;
    std::string path;
    int typecode;
    unsigned long long size;
    bool sparse;
    std::vector<double> ms;
    std::string outcome;
};

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string dir = argc > 1 ? std::string(argv[1]) + "\\" : std::string(temp);
    HWND parent = CreateWindowA("STATIC", "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
    ztview::ZtViewClient view(parent, ProductDir() + "ZtView32.OCX");
    if (!view.Created()) {
        std::printf("cannot load %sZtView32.OCX\n", ProductDir().c_str());
        return 1;
    }
    view.Move(0, 0, 780 * 15, 560 * 15);
    std::string outcome;
    view.FileChange = [&] { outcome = "FileChange"; };
    view.LoadError = [&](short c) { outcome = "LoadError " + std::to_string(c); };
    view.ViewerNotFount = [&](short k) { outcome = "ViewerNotFount " + std::to_string(k); };

    std::vector<Case> cases = {
        {"1 KB text", dir + "fsbench-1k.txt", 0, 1024, false, {}, {}},
        {"100 KB text", dir + "fsbench-100k.txt", 0, 100ull << 10, false, {}, {}},
        {"100 MB text", dir + "fsbench-100m.txt", 0, 100ull << 20, false, {}, {}},
        {"1 KB in hex", dir + "fsbench-1k.bin", 2, 1024, false, {}, {}},
        {"2 GB sparse in hex", dir + "fsbench-2g.bin", 2, 2ull << 30, true, {}, {}},
    };
    for (auto& c : cases) {
        if (!(c.sparse ? MakeSparseFile(c.path, c.size) : MakeTextFile(c.path, c.size))) {
            std::printf("%s: cannot make %s\n", c.label, c.path.c_str());
            return 1;
        }
    }
    // One load of each first, so that the modules and the files are warm.
    for (int round = -1; round < kRounds; ++round) {
        for (auto& c : cases) {
            view.SetFileName("");
            Settle();
            view.SetTypecode(c.typecode);
            outcome.clear();
            const Clock::time_point start = Clock::now();
            view.SetFileName(c.path);
            RedrawWindow(view.Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            Settle();
            if (round < 0) continue;
            c.ms.push_back(ms);
            c.outcome = outcome;
        }
    }
    view.SetFileName("");
    Settle();
    for (const auto& c : cases) {
        std::printf("%-20s %-14s FileName to first page painted: median %9.3f ms (min %9.3f, max %9.3f)\n",
                    c.label, c.outcome.c_str(), Median(c.ms), *std::min_element(c.ms.begin(), c.ms.end()),
                    *std::max_element(c.ms.begin(), c.ms.end()));
        DeleteFileA(c.path.c_str());
    }
    auto ratio = [&](int a, int b) {
        const double mb = Median(cases[static_cast<std::size_t>(b)].ms);
        const double r = mb > 0 ? Median(cases[static_cast<std::size_t>(a)].ms) / mb : 0;
        std::printf("ratio %-20s : %-20s %6.2f\n", cases[static_cast<std::size_t>(a)].label,
                    cases[static_cast<std::size_t>(b)].label, r);
    };
    ratio(2, 0);
    ratio(2, 1);
    ratio(4, 3);
    DestroyWindow(parent);
    return 0;
}
