// The word-processor view under test: a copy of ZtWpPa32 in a directory of
// its own, with the readers the tests need beside it, and a recording host
// window playing the control.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "modules/common/testing/recording_host.h"
#include "modules/document/doc_context/doc_context.h"
#include "platform/win_handles.h"

namespace wptest {

inline std::string TempDir() {
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    return dir;
}

// Copies the host and its readers into <temp>\wpview_<name>\ and loads the host from there.
class ViewModuleDir {
public:
    explicit ViewModuleDir(const char* name) {
        dir_ = TempDir() + "wpview_" + name + "\\";
        CreateDirectoryA(dir_.c_str(), nullptr);
        Copy(TARVEL_BIN_DIR_WIN "\\ZtWpPa32.dll", "ZtWpPa32.dll");
        Copy(TARVEL_BIN_DIR_WIN "\\ZtAsci32.dll", "ZTASCI32.DLL");
        // Word and Write share one reader file: the plain-text reader stands in.
        Copy(TARVEL_BIN_DIR_WIN "\\ZtAsci32.dll", "ZTWD32.DLL");
        Copy("ReaderWithoutLineLength.dll", "ZTWP32.DLL");
        module_ = rt::ScopedLibrary(LoadLibraryA((dir_ + "ZtWpPa32.dll").c_str()));
    }
    const std::string& Dir() const { return dir_; }
    bool Loaded() const { return static_cast<bool>(module_); }

private:
    void Copy(const std::string& from, const char* to) { CopyFileA(from.c_str(), (dir_ + to).c_str(), FALSE); }
    std::string dir_;
    rt::ScopedLibrary module_;
};

inline std::string WriteTextFile(const std::string& name, const std::string& bytes) {
    std::string path = TempDir() + name;
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

inline DocContext* Record(HWND view) { return reinterpret_cast<DocContext*>(GetWindowLongA(view, 4)); }

// Paints the view and its pane now (the lines are counted at the first paint).
inline void Paint(HWND view) {
    RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// The view holds this window property while it counts its lines between messages.
inline bool Counting(HWND view) { return GetPropA(view, "ZtWpLinesCounting") != nullptr; }

// Lets the view's line count run between messages until it ends; false when
// it never does (the bound is a safety net, not a timing).
inline bool PumpUntilCounted(HWND view) {
    for (int i = 0; i < 20000 && Counting(view); ++i) {
        zt::testing::RecordingHost::Pump();
        if (Counting(view)) Sleep(1);
    }
    return !Counting(view);
}

inline int VertMax(HWND view) {
    int lo = -1, hi = -1;
    GetScrollRange(view, SB_VERT, &lo, &hi);
    return hi;
}

inline int HorzMax(HWND view) {
    int lo = -1, hi = -1;
    GetScrollRange(view, SB_HORZ, &lo, &hi);
    return hi;
}

inline std::string NumberedLines(int n, bool lastBreak = true) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        s += "line " + std::to_string(i);
        if (i + 1 < n || lastBreak) s += "\r\n";
    }
    return s;
}

// A test suite's view module directory and host window (showing a top-level
// window is slow under Wine without a window manager), and a new view window
// for each test. A suite derives from it and names its directory:
//     class MyTest : public ViewTest { protected: static void SetUpTestSuite() { Start("my"); } };
class ViewTest : public ::testing::Test {
protected:
    static void Start(const char* dirName) {
        dir_ = new ViewModuleDir(dirName);
        host_ = new zt::testing::RecordingHost;
        defaultFont_ = host_->font;
    }
    static void TearDownTestSuite() {
        delete host_;
        delete dir_;
        host_ = nullptr;
        dir_ = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(dir_ && dir_->Loaded());
        host.ClearRecords();
        host.font = defaultFont_;
        view = host.CreateView("ZTVWPRO32");
        ASSERT_TRUE(view);
        c = Record(view);
        ASSERT_TRUE(c);
    }
    void TearDown() override {
        if (IsWindow(view)) DestroyWindow(view);
    }

    static inline ViewModuleDir* dir_ = nullptr;
    static inline zt::testing::RecordingHost* host_ = nullptr;
    static inline LOGFONTA defaultFont_{};
    zt::testing::RecordingHost& host = *host_;
    HWND view = nullptr;
    DocContext* c = nullptr;
};

}  // namespace wptest
