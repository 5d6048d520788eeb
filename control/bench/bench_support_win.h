// What the by-hand benches of the viewer control share: where the product
// lies, the files they time (plain text of a given size, a sparse file), the
// control on a window of its own, and a pump of pending messages.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "windows/ztview/ztview_client.h"

namespace ztbench {

inline std::string ProductDir() {
#ifdef TARVEL_BIN_DIR_WIN
    return TARVEL_BIN_DIR_WIN "\\";
#else
    return "";
#endif
}

inline bool MakeTextFile(const std::string& path, unsigned long long size) {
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

inline bool MakeSparseFile(const std::string& path, unsigned long long size) {
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(size);
    const bool ok = SetFilePointerEx(f, at, nullptr, FILE_BEGIN) && SetEndOfFile(f);
    CloseHandle(f);
    return ok;
}

inline void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// The folder for the files: the first argument, else the temporary folder.
inline std::string FilesDir(int argc, char** argv) {
    if (argc > 1) return std::string(argv[1]) + "\\";
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    return temp;
}

// The product's viewer control on a top-level window of 800 by 600 pixels.
class BenchControl {
public:
    BenchControl()
        : parent_(CreateWindowA("STATIC", "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr)),
          view_(std::make_unique<ztview::ZtViewClient>(parent_, ProductDir() + "ZtView32.OCX")) {
        if (view_->Created()) {
            view_->Move(0, 0, 780 * 15, 560 * 15);
        } else {
            std::printf("cannot load %sZtView32.OCX\n", ProductDir().c_str());
        }
    }
    ~BenchControl() {
        view_.reset();
        DestroyWindow(parent_);
    }
    BenchControl(const BenchControl&) = delete;
    BenchControl& operator=(const BenchControl&) = delete;
    bool Created() const { return view_->Created(); }
    ztview::ZtViewClient& View() { return *view_; }

private:
    HWND parent_;
    std::unique_ptr<ztview::ZtViewClient> view_;
};

}  // namespace ztbench
