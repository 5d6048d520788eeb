// The view font, its measures, and the scroll ranges that follow from them.
#include <algorithm>

#include "modules/common/protocol.h"
#include "modules/winfile/host/string_list.h"
#include "modules/winfile/host/view_window.h"
#include "platform/win_handles.h"

namespace winfile {

// Despite its name, this does not select the font into `dc`: it sets the colours and background
// mode there and returns a font that the caller selects and then disposes of. The colours are
// asked from the parent control on each call, and the background is also kept in the context for
// the brush that painting creates.
HFONT SelectViewFont(HDC dc, WinFileContext& context) {
    g_viewFont.lfQuality = PROOF_QUALITY;
    HFONT font = CreateFontIndirectA(&g_viewFont);
    if (!font) font = static_cast<HFONT>(GetStockObject(SYSTEM_FIXED_FONT));
    HWND control = GetParent(context.ViewWnd);
    SetBkMode(dc, OPAQUE);
    SetTextColor(dc, static_cast<COLORREF>(SendMessageA(control, zt::VWM_GETTEXTCOLOR, 0, 0)));
    context.BackColor = static_cast<COLORREF>(SendMessageA(control, zt::VWM_GETBACKCOLOR, 0, 0));
    SetBkColor(dc, context.BackColor);
    return font;
}

void MeasureViewFont(HWND window, WinFileContext& context) {
    rt::ScopedReleaseDC dc(window);
    if (!dc.Get()) return;
    rt::ScopedGdiObj<HFONT> font(SelectViewFont(dc.Get(), context));
    TEXTMETRICA metrics{};
    {
        // The inner scope ends the selection before `font` goes out of scope, since GDI does not
        // delete a font that is still selected into a DC.
        rt::ScopedSelectObject select(dc.Get(), font.Get());
        GetTextMetricsA(dc.Get(), &metrics);
    }
    // Metrics left at zero by a failed query become 1, so later divisions have a usable divisor.
    context.AveCharWidth = std::max<int>(metrics.tmAveCharWidth, 1);
    context.LineHeight = std::max<int>(metrics.tmHeight, 1);
}

void SetScrollRanges(HWND window, WinFileContext& context) {
    RECT client;
    GetClientRect(window, &client);
    context.ClientWidth = client.right;
    // Counts whole lines only: 410 pixels at 16 per line give 25.
    context.LinesPerPage = client.bottom / std::max(context.LineHeight, 1);
    HWND control = GetParent(window);
    context.WantHScroll = static_cast<int>(SendMessageA(control, zt::VWM_WANTHSCROLL, 0, 0));
    context.WantVScroll = static_cast<int>(SendMessageA(control, zt::VWM_WANTVSCROLL, 0, 0));
    if (context.WantVScroll) {
        // The last position puts the final line at the bottom: 100 lines at 25 per page give 0 to
        // 75. The bar is not redrawn here because SetScrollPos does that next.
        SetScrollRange(window, SB_VERT, 0, std::max(context.LineCount - context.LinesPerPage, 0), FALSE);
        SetScrollPos(window, SB_VERT, context.TopLine, TRUE);
    }
    if (context.WantHScroll) {
        const int visibleColumns = context.ClientWidth / std::max(context.AveCharWidth, 1);
        SetScrollRange(window, SB_HORZ, 0, std::max(LongestLineLength(context) - visibleColumns, 0), FALSE);
        // HorzOffset is zero or negative, so it is negated for the bar.
        SetScrollPos(window, SB_HORZ, -context.HorzOffset, TRUE);
    }
}

void ApplyFontChange(HWND window, WinFileContext& context) {
    // Measuring comes first, because the scroll ranges divide by the new line height and character
    // width.
    MeasureViewFont(window, context);
    SetScrollRanges(window, context);
    InvalidateRect(window, nullptr, TRUE);
}

}  // namespace winfile
