// Times the viewer control from a FileName assignment to its FileChange event:
// a 1 KB text file, a 100 MB text file (both told automatically and shown by
// the word-processor module), and a 2 GB sparse file in hex mode. Run by hand
// under Wine with a display; it is not a test:
//     wine <build>/win/test-bin/filechange_bench.exe [folder for the files]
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

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = FilesDir(argc, argv);
    BenchControl bench;
    if (!bench.Created()) return 1;
    ztview::ZtViewClient& view = bench.View();
    Clock::time_point start, changed;
    std::string outcome;
    view.FileChange = [&] { changed = Clock::now(); outcome = "FileChange"; };
    view.LoadError = [&](short c) { changed = Clock::now(); outcome = "LoadError " + std::to_string(c); };
    view.ViewerNotFount = [&](short k) { changed = Clock::now(); outcome = "ViewerNotFount " + std::to_string(k); };

    struct Case { const char* label; std::string path; int typecode; unsigned long long size; bool sparse; };
    std::vector<Case> cases = {
        {"1 KB text", dir + "bench-1k.txt", 0, 1024, false},
        {"100 MB text", dir + "bench-100m.txt", 0, 100ull << 20, false},
        {"2 GB sparse, hex mode", dir + "bench-2g.bin", 2, 2ull << 30, true},
    };
    for (auto& c : cases) {
        bool ok = c.sparse ? MakeSparseFile(c.path, c.size) : MakeTextFile(c.path, c.size);
        if (!ok) {
            std::printf("%s: cannot make %s\n", c.label, c.path.c_str());
            continue;
        }
        std::vector<double> ms, paint;
        for (int run = 0; run < 5; ++run) {
            view.SetFileName("");
            Pump();
            view.SetTypecode(c.typecode);
            outcome.clear();
            start = Clock::now();
            view.SetFileName(c.path);
            Clock::time_point returned = Clock::now();
            if (outcome.empty()) changed = returned;
            ms.push_back(std::chrono::duration<double, std::milli>(changed - start).count());
            // The first screen: everything pending, the first paint among it.
            Clock::time_point before = Clock::now();
            RedrawWindow(view.Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            Pump();
            paint.push_back(std::chrono::duration<double, std::milli>(Clock::now() - before).count());
        }
        std::sort(ms.begin(), ms.end());
        std::sort(paint.begin(), paint.end());
        std::printf("%-24s %-16s FileName to FileChange: min %8.2f ms  median %8.2f ms  max %8.2f ms;"
                    " first screen painted after: median %8.2f ms\n",
                    c.label, outcome.c_str(), ms.front(), ms[ms.size() / 2], ms.back(), paint[paint.size() / 2]);
        DeleteFileA(c.path.c_str());
    }
    return 0;
}
