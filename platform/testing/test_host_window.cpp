#include "platform/testing/test_host_window.h"

#include "platform/controls/control_window.h"

namespace rt {

namespace {
LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT result = 0;
    if (ReflectToChild(msg, wp, lp, result)) return result;
    return DefWindowProcA(hwnd, msg, wp, lp);
}
}  // namespace

TestHostWindow::TestHostWindow(int width, int height) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "TarvelTestHost";
    RegisterClassA(&wc);  // a second registration fails harmlessly
    // Under Wine a window now and then cannot be made while the display is busy
    // with another program's windows going away: try again for a while.
    for (int attempt = 0; attempt < 50 && !hwnd_; ++attempt) {
        if (attempt) Sleep(100);
        hwnd_ = CreateWindowA(wc.lpszClassName, "test", WS_OVERLAPPEDWINDOW, 0, 0, width, height, nullptr, nullptr,
                              wc.hInstance, nullptr);
    }
}

TestHostWindow::~TestHostWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
}

}  // namespace rt
