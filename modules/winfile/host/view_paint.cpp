// Painting the visible lines with their tab stops, and the inverted band of
// the selection.
#include <algorithm>

#include "modules/winfile/host/string_list.h"
#include "modules/winfile/host/view_window.h"
#include "platform/win_handles.h"

namespace winfile {
namespace {

// Measures the font and resets the scroll ranges on each paint, because g_viewFont is shared by
// the module's view windows and another one may have changed it. The row positions below depend on
// these fresh values.
void PaintLines(HWND window, WinFileContext& context, HDC dc) {
    MeasureViewFont(window, context);
    SetScrollRanges(window, context);
    if (context.TopLine + context.LinesPerPage > context.LineCount) {
        // Pulls the view back so the page is filled: with 100 lines and 25 per page, a top of 80
        // becomes 75. A list shorter than a page starts at 0.
        context.TopLine = std::max(context.LineCount - context.LinesPerPage, 0);
    }
    RECT client;
    GetClientRect(window, &client);
    rt::ScopedGdiObj<HFONT> font(SelectViewFont(dc, context));
    rt::ScopedSelectObject selectFont(dc, font.Get());
    rt::ScopedGdiObj<HBRUSH> background(CreateSolidBrush(context.BackColor));
    const INT tabStop = kTabColumns * context.AveCharWidth;
    // An offset of -10 columns at 8 pixels each gives an origin of 80, which moves the text 80
    // pixels left.
    const int originX = -context.HorzOffset * context.AveCharWidth;

    // One line more than fits: the partly visible one at the bottom.
    for (int line = context.TopLine; line <= context.TopLine + context.LinesPerPage; ++line) {
        const int y = (line - context.TopLine) * context.LineHeight;
        // The band reaches two pixels into the next row, whose own band then covers them.
        const RECT band{0, y, client.right, y + context.LineHeight + 2};
        FillRect(dc, &band, background.Get());
        // Goes on instead of stopping, so rows past the last line still get their background.
        if (line >= context.LineCount) continue;
        std::string text = LineText(context, line);
        if (text.size() > static_cast<std::size_t>(kMaxDrawnLength)) text.resize(kMaxDrawnLength);
        POINT oldOrigin;
        // The origin is shifted for the text alone; the bands and the selection are drawn in
        // unshifted client coordinates.
        SetWindowOrgEx(dc, originX, 0, &oldOrigin);
        TabbedTextOutA(dc, 0, y, text.c_str(), static_cast<int>(text.size()), 1, &tabStop, 0);
        SetWindowOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
    }
    // Inversion comes after the lines, since it works on the pixels already drawn.
    if (context.SelStart >= 0) {
        const RECT selection = GetSelectionRect(window, context);
        InvertRect(dc, &selection);
    }
}

}  // namespace

RECT GetSelectionRect(HWND window, const WinFileContext& context) {
    RECT rect;
    GetClientRect(window, &rect);
    const int lastVisible = context.TopLine + context.LinesPerPage;
    if (context.SelStart < 0 || context.SelEnd < context.TopLine || context.SelStart > lastVisible) {
        SetRectEmpty(&rect);
        return rect;
    }
    if (context.SelStart > context.TopLine) rect.top = (context.SelStart - context.TopLine) * context.LineHeight;
    if (context.SelEnd < lastVisible) rect.bottom = (context.SelEnd - context.TopLine + 1) * context.LineHeight;
    return rect;
}

// Inverting the same rectangle twice restores the pixels, so a second call with an unchanged
// context undoes the first.
void InvertSelection(HWND window, const WinFileContext& context) {
    if (context.SelStart < 0) return;
    rt::ScopedReleaseDC dc(window);
    if (!dc.Get()) return;
    const RECT selection = GetSelectionRect(window, context);
    InvertRect(dc.Get(), &selection);
}

void PaintView(HWND window, WinFileContext& context, HDC given) {
    PAINTSTRUCT paint{};
    // A DC handed in is drawn on directly. Otherwise BeginPaint and EndPaint are paired even for
    // an empty list, because BeginPaint is what clears the update region.
    HDC dc = given ? given : BeginPaint(window, &paint);
    if (dc && context.LineCount > 0) PaintLines(window, context, dc);
    if (!given) EndPaint(window, &paint);
}

}  // namespace winfile
