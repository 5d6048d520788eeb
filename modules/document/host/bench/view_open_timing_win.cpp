// By-hand timing under Wine: opening a 100 MB plain-text file in the view
// window up to its first painted page. Run: view_open_timing.exe [path]
#include <windows.h>

#include <cstdio>
#include <string>

#include "modules/common/file_types.h"
#include "modules/common/testing/recording_host.h"
#include "modules/document/doc_context/doc_context.h"
#include "platform/win_handles.h"

namespace {

double Now() {
    LARGE_INTEGER f, t;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t);
    return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
}

std::string MakeFile() {
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    std::string path = std::string(dir) + "tarvel_view_100mb.txt";
    WIN32_FILE_ATTRIBUTE_DATA a{};
    if (GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &a) && a.nFileSizeLow == 100u * 1024 * 1024) return path;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::size_t written = 0;
    for (int i = 0; written < 100u * 1024 * 1024; ++i) {
        std::string line = "Line " + std::to_string(i) + " of the benchmark text, with words to wrap at the width.\r\n";
        std::size_t n = std::min(line.size(), 100u * 1024 * 1024 - written);
        std::fwrite(line.data(), 1, n, f);
        written += n;
    }
    std::fclose(f);
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string path = argc > 1 ? argv[1] : MakeFile();
    rt::ScopedLibrary module(LoadLibraryA(TARVEL_BIN_DIR_WIN "\\ZtWpPa32.dll"));
    if (!module) return 1;
    zt::testing::RecordingHost host(800, 700);
    for (int wrap = 0; wrap < 2; ++wrap) {
        HWND view = host.CreateView("ZTVWPRO32");
        const double t0 = Now();
        LRESULT ok = host.OpenFile(view, zt::ztAscii, path.c_str(), wrap != 0);
        const double t1 = Now();
        RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        const double t2 = Now();
        auto* c = reinterpret_cast<DocContext*>(GetWindowLongA(view, 4));
        // A second paint: the lines are counted already.
        RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        const double t3 = Now();
        SendMessageA(view, WM_KEYDOWN, VK_END, 0);
        zt::testing::RecordingHost::Pump();
        RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        const double t4 = Now();
        std::printf("wrap %d: open %ld in %.1f ms; first painted page (count %u lines) %.1f ms; "
                    "total %.1f ms; next paint %.1f ms; End and paint %.1f ms\n",
                    wrap, static_cast<long>(ok), t1 - t0, c ? c->LineCount : 0u, t2 - t1, t2 - t0, t3 - t2, t4 - t3);
        DestroyWindow(view);
    }
    return 0;
}
