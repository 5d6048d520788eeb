// Lists a generated directory of 10,000 files with every column shown and
// prints the milliseconds per 1,000 files. Run by hand under Wine:
//   wine filelist_benchmark.exe [files] [visible columns, default YYYYYY]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "core/tests/temp_dir.h"
#include "windows/filelist/file_list.h"
#include "windows/filelist/file_list_text.h"

int main(int argc, char** argv) {
    const int files = argc > 1 ? std::atoi(argv[1]) : 10000;
    TempDir dir;
    for (int i = 0; i < files; ++i) {
        std::string name = "file" + std::to_string(i) + (i % 3 ? ".txt" : i % 2 ? ".dat" : ".q" + std::to_string(i % 7));
        HANDLE h = CreateFileA(dir.File(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            DWORD written = 0;
            WriteFile(h, name.data(), static_cast<DWORD>(name.size()), &written, nullptr);
            CloseHandle(h);
        }
    }
    HWND host = CreateWindowA("STATIC", "bench", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    if (!host) {
        std::printf("needs a display\n");
        return 1;
    }
    filelist::FileList list;
    list.Create(host, 1, RECT{0, 0, 780, 560});
    filelist::ListViewConstants = filelist::ColumnsFromText(argc > 2 ? argv[2] : "YYYYYY");
    list.ConfigureListView();
    list.DirectoryPath = [&] { return dir.Path(); };
    std::map<std::string, std::string> catalogue{{"TXT", "Text Document"}};
    list.Catalogue.Find = [&](const std::string& e) -> std::optional<std::string> {
        auto it = catalogue.find(e);
        if (it == catalogue.end()) return std::nullopt;
        return it->second;
    };
    list.Catalogue.Add = [&](const std::string& e, const std::string& d) { catalogue[e] = d; };
    LARGE_INTEGER freq, start, end;
    QueryPerformanceFrequency(&freq);
    double best = 1e30;
    for (int run = 0; run < 3; ++run) {
        QueryPerformanceCounter(&start);
        list.Enumerate_Files();
        QueryPerformanceCounter(&end);
        double ms = 1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(freq.QuadPart);
        if (ms < best) best = ms;
    }
    std::printf("listed %d files: best %.1f ms, %.2f ms per 1,000 files\n", list.FileCount, best,
                best * 1000.0 / list.FileCount);
    DestroyWindow(host);
    return 0;
}
