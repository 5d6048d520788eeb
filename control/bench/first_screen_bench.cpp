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

#include "control/bench/bench_support_win.h"

namespace {

using namespace ztbench;

using Clock = std::chrono::steady_clock;

constexpr int kRounds = 5;

// Lets the work a view does after its first paint run out (a view that counts
// its lines in steps between messages), so that it does not weigh on the next case.
void Settle() {
    MSG msg;
    for (int idle = 0, i = 0; idle < 5 && i < 2000; ++i) {
        Pump();
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            idle = 0;
        } else {
            ++idle;
            Sleep(10);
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
    const std::string dir = FilesDir(argc, argv);
    BenchControl bench;
    if (!bench.Created()) return 1;
    ztview::ZtViewClient& view = bench.View();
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
    return 0;
}
