// A plain top-level window for window tests: it hands its children's
// notifications back to the stand-in controls, as the program's windows do.
#pragma once

#include <windows.h>

namespace rt {

class TestHostWindow {
public:
    TestHostWindow(int width = 800, int height = 600);
    ~TestHostWindow();
    TestHostWindow(const TestHostWindow&) = delete;
    TestHostWindow& operator=(const TestHostWindow&) = delete;
    HWND Get() const { return hwnd_; }
    explicit operator bool() const { return hwnd_ != nullptr; }

private:
    HWND hwnd_ = nullptr;
};

}  // namespace rt
