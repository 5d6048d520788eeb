#include "windows/splash/splash.h"

#include <memory>

#include "core/slots/window_helpers.h"
#include "platform/twips.h"
#include "platform/win_handles.h"

namespace splash {

namespace {

constexpr const char* kClass = "TarvelSplash";
constexpr long kWidth = 2670, kHeight = 2685;

std::unique_ptr<Splash>& TheSplash() {
    static std::unique_ptr<Splash> splash;
    return splash;
}

HFONT MakeFont(int pixels, int weight, const char* face) {
    LOGFONTA lf{};
    lf.lfHeight = -pixels;
    lf.lfWeight = weight;
    lf.lfCharSet = ANSI_CHARSET;
    lstrcpynA(lf.lfFaceName, face, LF_FACESIZE);
    return CreateFontIndirectA(&lf);
}

}  // namespace

// The splash picture: a deep blue field shading to black, the program's
// name, and what it is.
void PaintProgramPicture(HDC dc, const RECT& r) {
    int h = r.bottom - r.top;
    for (int y = 0; y < h; ++y) {
        int shade = 128 - (y * 110) / (h > 0 ? h : 1);
        RECT band{r.left, r.top + y, r.right, r.top + y + 1};
        rt::ScopedGdiObj<HBRUSH> b(CreateSolidBrush(RGB(0, shade / 3, shade + 40)));
        FillRect(dc, &band, b);
    }
    SetBkMode(dc, TRANSPARENT);
    rt::ScopedGdiObj<HFONT> title(MakeFont(h / 7, FW_BOLD, "Arial"));
    rt::ScopedGdiObj<HFONT> small(MakeFont(h / 14, FW_NORMAL, "Arial"));
    RECT t = r;
    t.top += h / 4;
    t.bottom = t.top + h / 5;
    {
        rt::ScopedSelectObject s(dc, title);
        SetTextColor(dc, RGB(0, 0, 0));
        RECT shadow = t;
        OffsetRect(&shadow, 2, 2);
        DrawTextA(dc, "TARVEL 32", -1, &shadow, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SetTextColor(dc, RGB(255, 215, 0));
        DrawTextA(dc, "TARVEL 32", -1, &t, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    rt::ScopedSelectObject s(dc, small);
    SetTextColor(dc, RGB(230, 230, 255));
    RECT line = r;
    line.top = t.bottom + h / 20;
    line.bottom = line.top + h / 10;
    DrawTextA(dc, "File Viewer", -1, &line, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    line.top = r.bottom - h / 5;
    line.bottom = r.bottom - h / 10;
    DrawTextA(dc, "Brenlow Systems", -1, &line, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

LRESULT CALLBACK Splash::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: {
            PAINTSTRUCT ps{};
            HDC dc = BeginPaint(hwnd, &ps);
            RECT r{};
            GetClientRect(hwnd, &r);
            PaintProgramPicture(dc, r);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_NCHITTEST: return HTNOWHERE;  // it takes no input
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void Splash::Form_Load() {
    HINSTANCE inst = GetModuleHandleA(nullptr);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = Proc;
    wc.hInstance = inst;
    wc.hCursor = LoadCursorA(nullptr, IDC_WAIT);
    wc.lpszClassName = kClass;
    RegisterClassExA(&wc);
    HWND hwnd = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kClass, "", WS_POPUP | WS_DLGFRAME, 0, 0,
                                rt::TwipsToPixelsX(kWidth), rt::TwipsToPixelsY(kHeight), nullptr, nullptr, inst,
                                nullptr);
    SetHwnd(hwnd);
    core::CenterForm(*this);
}

void ShowSplash() {
    auto& splash = TheSplash();
    if (!splash) splash = std::make_unique<Splash>();
    splash->Load();
    if (HWND hwnd = splash->Hwnd()) {
        ShowWindow(hwnd, SW_SHOWNOACTIVATE);
        UpdateWindow(hwnd);
    }
}

void UnloadSplash() {
    auto& splash = TheSplash();
    if (!splash) return;
    splash->Unload();
    splash.reset();
}

}  // namespace splash
