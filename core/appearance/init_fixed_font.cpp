#include "core/appearance/init_fixed_font.h"

#include <windows.h>

#include <cmath>

#include "core/appearance/fonts.h"
#include "platform/win_handles.h"

namespace core {

namespace {

// The size in points of the font the window draws with.
float WindowFontSize(HWND hwnd, HDC dc) {
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(hwnd, WM_GETFONT, 0, 0));
    if (!font) font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    rt::ScopedSelectObject select(dc, font);
    TEXTMETRICA tm{};
    if (!GetTextMetricsA(dc, &tm)) return 0;
    int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    if (dpi <= 0) return 0;
    // Character height without internal leading is the em size; rounded to
    // quarter points as the run time reported sizes.
    float points = static_cast<float>(tm.tmHeight - tm.tmInternalLeading) * 72.0f / static_cast<float>(dpi);
    return std::round(points * 4.0f) / 4.0f;
}

}  // namespace

void InitFixedFont(rt::Form& window) {
    HWND hwnd = static_cast<HWND>(window.Handle());
    if (FixedFontName.empty()) {
        rt::ScopedReleaseDC dc(hwnd);
        if (dc.Get()) {
            float size = WindowFontSize(hwnd, dc.Get());
            {
                rt::ScopedSelectObject select(dc.Get(), GetStockObject(SYSTEM_FIXED_FONT));
                char face[80] = {};
                GetTextFaceA(dc.Get(), 79, face);
                FixedFontName = face;
            }
            FixedFontSize = size;
        }
        Update_Private_INI_Font(FixedFontName, "T", FixedFontSize, FixedFontBold);
    }
    if (FixedFontSize == 0) {
        FixedFontSize = 10;
        Update_Private_INI_Font(FixedFontName, "T", FixedFontSize, FixedFontBold);
    }
}

}  // namespace core
