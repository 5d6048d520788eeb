/*
 * Runs a real window that answers modules' questions from the host's public fields and appends
 * what they report to its public vectors. The constructor hands the object's address to the
 * window, WndProc stores it there at WM_NCCREATE, and later messages go through it to
 * HandleMessage. The link is cut at WM_NCDESTROY, after which Hwnd() answers nullptr.
 */
#include "modules/common/testing/recording_host.h"

#include <cstring>

namespace zt::testing {

namespace {

constexpr char kHostClass[] = "ZtRecordingHost";

void RegisterHostClass(WNDPROC proc) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = kHostClass;
    RegisterClassA(&wc);  // a second registration in the process fails harmlessly
}

}  // namespace

RecordingHost::RecordingHost(int width, int height) {
    font.lfHeight = -16;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = ANSI_CHARSET;
    font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    std::strcpy(font.lfFaceName, "Courier New");
    RegisterHostClass(WndProc);
    // Under Wine a window now and then cannot be made while the display is busy
    // with another program's windows going away: try again for a while.
    for (int attempt = 0; attempt < 50 && !hwnd_; ++attempt) {
        // Up to 49 waits of 100 ms, nearly five seconds in all. After that the window handle stays
        // null, which a test can check through Hwnd().
        if (attempt) Sleep(100);
        hwnd_ = CreateWindowExA(0, kHostClass, "Recording host", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
                                0, 0, width, height, nullptr, nullptr, GetModuleHandleA(nullptr), this);
    }
}

RecordingHost::~RecordingHost() {
    // WM_NCDESTROY has already cleared the handle if the window went away earlier, so it is not
    // destroyed twice. The records still exist while the views' last messages arrive here.
    if (hwnd_) DestroyWindow(hwnd_);
}

// The window is never shown. It goes with the host's window, and WM_NCDESTROY then forgets its
// handle.
HWND RecordingHost::Child() {
    if (!child_) {
        child_ = CreateWindowA("STATIC", "", WS_CHILD, 0, 0, 10, 10, hwnd_, nullptr, GetModuleHandleA(nullptr),
                               nullptr);
    }
    return child_;
}

HWND RecordingHost::CreateView(const char* className) {
    RECT rc{};
    // The size is taken once: a view does not follow a later change of the host's size.
    GetClientRect(hwnd_, &rc);
    return CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE, 0, 0, rc.right, rc.bottom, hwnd_, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

LRESULT RecordingHost::OpenFile(HWND view, int kind, const char* path, bool wordWrap) {
    // Kind 1 with word wrap gives 0x101.
    WPARAM wp = static_cast<WPARAM>(kind & 0xFF) | (wordWrap ? (1u << 8) : 0u);
    return SendMessageA(view, VWM_OPENFILE, wp, reinterpret_cast<LPARAM>(path));
}

void RecordingHost::Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // Taking WM_QUIT off the queue would hide it from an outer loop, so it is posted again.
        // The break keeps this loop from fetching it over and over.
        if (msg.message == WM_QUIT) { PostQuitMessage(static_cast<int>(msg.wParam)); break; }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void RecordingHost::ClearRecords() {
    selChanged.clear();
    errors.clear();
    cellsFilled.clear();
    mouse.clear();
    dropFiles.clear();
    all.clear();
}

int RecordingHost::AskedCount(unsigned message) const {
    int n = 0;
    for (const auto& m : all) n += m.message == message;
    return n;
}

LRESULT CALLBACK RecordingHost::WndProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    // The first message that carries the object's address. A top-level window can get others
    // before it, and those find no object and take the default handling below.
    if (m == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lp);
        SetWindowLongPtrA(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
        // Set here because messages sent during creation reach HandleMessage, which needs the
        // handle, before CreateWindowExA returns.
        static_cast<RecordingHost*>(cs->lpCreateParams)->hwnd_ = w;
    }
    auto* self = reinterpret_cast<RecordingHost*>(GetWindowLongPtrA(w, GWLP_USERDATA));
    if (!self) return DefWindowProcA(w, m, wp, lp);
    if (m == WM_NCDESTROY) {
        SetWindowLongPtrA(w, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
        self->child_ = nullptr;
        return DefWindowProcA(w, m, wp, lp);
    }
    return self->HandleMessage(m, wp, lp);
}

LRESULT RecordingHost::HandleMessage(UINT m, WPARAM wp, LPARAM lp) {
    // Reports in this range are kept twice: here in order of arrival, and below in the list for
    // their kind.
    if (m >= kWmUser + 254 && m <= VWM_GETBORDER) all.push_back({m, wp, lp});
    if (IsHandedBackMouseMessage(m)) {
        mouse.push_back({m, wp, lp});
        return 0;
    }
    switch (m) {
        // The address points into the host itself, so it is good only as long as the host lives,
        // and a later change to the font shows through it.
        case VWM_GETFONT: return reinterpret_cast<LRESULT>(&font);
        case VWM_GETTEXTCOLOR: return static_cast<LRESULT>(textColor);
        case VWM_GETBACKCOLOR: return static_cast<LRESULT>(backColor);
        case VWM_WANTHSCROLL: return wantHScroll;
        case VWM_WANTVSCROLL: return wantVScroll;
        case VWM_CANSELECT: return canSelect;
        // Only the low 16 bits carry the border: -2 is answered as 65534, and the asker must cast
        // it back to short.
        case VWM_GETBORDER: return static_cast<LRESULT>(static_cast<unsigned short>(border));
        case VWM_SELCHANGED: selChanged.push_back(static_cast<int>(wp)); return 0;
        case VWM_ERROR:
            errors.push_back(static_cast<int>(wp));
            // The code is already recorded when the hook runs, and the sender is still waiting for
            // its answer.
            if (onError) onError(*this, static_cast<int>(wp));
            return 0;
        case VWM_CELLSFILLED: cellsFilled.emplace_back(wp, lp); return cellsFilledAnswer;
        case WM_DROPFILES: dropFiles.push_back({m, wp, lp}); return dropFilesAnswer;
        default: return DefWindowProcA(hwnd_, m, wp, lp);
    }
}

}  // namespace zt::testing
