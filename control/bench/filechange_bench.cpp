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

#include "windows/ztview/ztview_client.h"

namespace {

using Clock = std::chrono::steady_clock;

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
    std::string line = "The quick brown fox jumps over the lazy dog, line of plain text for timing.\r\n";
    std::string block;
    while (block.size() < (1u << 20)) block += line;
    unsigned long long left = size;
    while (left) {
        DWORD n = static_cast<DWORD>(std::min<unsigned long long>(left, block.size())), done = 0;
        WriteFile(f, block.data(), n, &done, nullptr);
        left -= n;
    }
    CloseHandle(f);
    return true;
}

bool MakeSparseFile(const std::string& path, unsigned long long size) {
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(size);
    SetFilePointerEx(f, at, nullptr, FILE_BEGIN);
    SetEndOfFile(f);
    CloseHandle(f);
    return true;
}

void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

}  // namespace

int main(int argc, char** argv) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    std::string dir = argc > 1 ? std::string(argv[1]) + "\\" : std::string(temp);
    HWND parent = CreateWindowA("STATIC", "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
    ztview::ZtViewClient view(parent, ProductDir() + "ZtView32.OCX");
    if (!view.Created()) {
        std::printf("cannot load %sZtView32.OCX\n", ProductDir().c_str());
        return 1;
    }
    view.Move(0, 0, 780 * 15, 560 * 15);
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
    DestroyWindow(parent);
    return 0;
}
