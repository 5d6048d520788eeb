/*
 * Makes the regular and bold design fonts on first use and hands them to windows through
 * WM_SETFONT.
 */
#include "platform/controls/ui_font.h"

#include "platform/win_handles.h"

namespace rt {

namespace {
HFONT MakeFont(bool bold) {
    LOGFONTA lf{};
    HDC screen = GetDC(nullptr);
    int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    // 825 is the size in hundredths of a point: at 96 dpi, 825 * 96 / 7200 gives 11. The minus
    // sign asks for character height, not cell height.
    lf.lfHeight = -MulDiv(825, dpi, 7200);
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = ANSI_CHARSET;
    lstrcpynA(lf.lfFaceName, "MS Sans Serif", LF_FACESIZE);
    return CreateFontIndirectA(&lf);
}

BOOL CALLBACK SetChildFont(HWND child, LPARAM font) {
    SendMessageA(child, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
    // TRUE keeps the enumeration going.
    return TRUE;
}
}  // namespace

HFONT DesignFont(bool bold) {
    // The static owners keep both fonts, so callers must not delete them.
    static ScopedGdiObj<HFONT> regular(MakeFont(false));
    static ScopedGdiObj<HFONT> heavy(MakeFont(true));
    return bold ? heavy.Get() : regular.Get();
}

void ApplyFont(HWND window, HFONT font, bool children) {
    SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (children) EnumChildWindows(window, SetChildFont, reinterpret_cast<LPARAM>(font));
}

}  // namespace rt
