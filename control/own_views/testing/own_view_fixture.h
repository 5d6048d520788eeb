// A viewer control under Wine for the tests of its own views: the control file
// in a folder of its own, a parent window, files written into the folder, and
// what a view window shows (its class, its information line, its pixels as it
// paints them through WM_PRINTCLIENT).
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "control/own_views/testing/byte_writer.h"
#include "windows/ztview/ztview_client.h"

namespace ztview::testing {

// Holds the keys down that the next WM_KEYDOWN reads with GetKeyState.
class HeldKeys {
public:
    explicit HeldKeys(std::initializer_list<int> keys) {
        GetKeyboardState(saved_);
        BYTE state[256];
        std::copy(std::begin(saved_), std::end(saved_), state);
        for (int k : keys) state[k] = 0x80;
        SetKeyboardState(state);
    }
    ~HeldKeys() { SetKeyboardState(saved_); }
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;
private:
    BYTE saved_[256];
};

class OwnViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        dir_ = std::string(temp) + "ownview-" + std::to_string(GetCurrentProcessId()) + "\\";
        CreateDirectoryA(dir_.c_str(), nullptr);
        ASSERT_TRUE(CopyFileA(TARVEL_BIN_DIR_WIN "\\ZtView32.OCX", (dir_ + "ZtView32.OCX").c_str(), FALSE));
    }
    static void TearDownTestSuite() {
        WIN32_FIND_DATAA fd;
        HANDLE h = FindFirstFileA((dir_ + "*").c_str(), &fd);
        if (h != INVALID_HANDLE_VALUE) {
            do {
                if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileA((dir_ + fd.cFileName).c_str());
            } while (FindNextFileA(h, &fd));
            FindClose(h);
        }
        RemoveDirectoryA(dir_.c_str());
    }
    void SetUp() override {
        parent_ = CreateWindowA("STATIC", "viewer", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 700,
                                500, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(parent_, nullptr);
        view_ = std::make_unique<ZtViewClient>(parent_, dir_ + "ZtView32.OCX");
        ASSERT_TRUE(view_->Created());
        view_->Move(0, 0, 600 * 15, 400 * 15);
        view_->FileChange = [this] { events_.push_back("FileChange"); };
        view_->LoadError = [this](short c) { events_.push_back("LoadError " + std::to_string(c)); };
        view_->ViewerNotFount = [this](short k) { events_.push_back("ViewerNotFount " + std::to_string(k)); };
        view_->Error = [this](const ZtViewError& e) { events_.push_back("Error " + std::to_string(e.number)); };
        view_->FindResult = [this](short r) { events_.push_back("FindResult " + std::to_string(r)); };
    }
    void TearDown() override {
        view_.reset();
        DestroyWindow(parent_);
    }

    static std::string Write(const std::string& name, const Bytes& bytes) {
        const std::string path = dir_ + name;
        HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(f, INVALID_HANDLE_VALUE) << path;
        DWORD written = 0;
        if (!bytes.empty()) WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(f);
        return path;
    }
    // Writes the file, loads it with automatic detection and answers the last event.
    std::string Show(const std::string& name, const Bytes& bytes) {
        const std::string path = Write(name, bytes);
        events_.clear();
        view_->SetTypecode(0);
        view_->SetFileName(path);
        return events_.empty() ? "" : events_.back();
    }
    // The clipboard's CF_TEXT ("" when it holds none), and emptying it.
    static std::string ClipboardText() {
        std::string text;
        if (!OpenClipboard(nullptr)) return "(closed)";
        if (HANDLE h = GetClipboardData(CF_TEXT)) {
            if (const char* p = static_cast<const char*>(GlobalLock(h))) {
                text = p;
                GlobalUnlock(h);
            }
        }
        CloseClipboard();
        return text;
    }
    static void ClearClipboard() {
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
    }
    // Select All, then Copy: what the view copies of itself.
    std::string CopyAll() {
        ClearClipboard();
        view_->SetSelectAll(1);
        view_->SetCopySelected(1);
        return ClipboardText();
    }
    // Starts the control's search for `text` as the program does; answers the last event.
    std::string FindText(const std::string& text) {
        events_.clear();
        view_->SetFindFlagA(false);
        view_->SetFindFlagB(false);
        view_->SetFindTextA(text);
        view_->SetFindTextB("");
        return events_.empty() ? "" : events_.back();
    }
    HWND ViewWindow(const char* className) const { return FindWindowExA(view_->Hwnd(), nullptr, className, nullptr); }
    static std::string TextOf(HWND w) {
        char text[512] = {};
        SendMessageA(w, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        return text;
    }
    // The window as it paints itself, pixel by pixel (COLORREFs, row by row).
    struct Painted {
        int width = 0, height = 0;
        std::vector<COLORREF> pixels;
        COLORREF At(int x, int y) const {
            return x >= 0 && y >= 0 && x < width && y < height ? pixels[static_cast<std::size_t>(y) * width + x]
                                                               : CLR_INVALID;
        }
    };
    static Painted Paint(HWND w) {
        Painted p;
        RECT rc{};
        GetClientRect(w, &rc);
        p.width = rc.right;
        p.height = rc.bottom;
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = p.width;
        bi.bmiHeader.biHeight = -p.height;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(dc, bmp);
        SendMessageA(w, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        GdiFlush();
        p.pixels.resize(static_cast<std::size_t>(p.width) * p.height);
        const auto* src = static_cast<const std::uint32_t*>(bits);
        for (std::size_t i = 0; i < p.pixels.size(); ++i)
            p.pixels[i] = RGB((src[i] >> 16) & 0xFF, (src[i] >> 8) & 0xFF, src[i] & 0xFF);
        SelectObject(dc, old);
        DeleteObject(bmp);
        DeleteDC(dc);
        ReleaseDC(nullptr, screen);
        return p;
    }

    static inline std::string dir_;
    HWND parent_ = nullptr;
    std::unique_ptr<ZtViewClient> view_;
    std::vector<std::string> events_;
};

}  // namespace ztview::testing
