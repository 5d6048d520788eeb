// The keys and scroll bars that move the view over the lines.
#include <algorithm>

#include "modules/common/wheel_lines.h"
#include "modules/winfile/host/view_window.h"

namespace winfile {
namespace {

// Carries a changed TopLine or HorzOffset to the scroll bars the control wants, then has the whole
// window repainted. The handlers change the context first and call this last.
void Follow(HWND window, const WinFileContext& context) {
    if (context.WantVScroll) SetScrollPos(window, SB_VERT, context.TopLine, TRUE);
    if (context.WantHScroll) SetScrollPos(window, SB_HORZ, -context.HorzOffset, TRUE);
    InvalidateRect(window, nullptr, TRUE);
}

}  // namespace

// Each key changes TopLine or HorzOffset within its bounds. A `break` leads to Follow and a
// repaint; a `return` leaves the window as it is.
void OnKeyDown(HWND window, WinFileContext& context, WPARAM key) {
    const int lines = context.LineCount;
    const int page = context.LinesPerPage;
    int& top = context.TopLine;
    switch (key) {
    case VK_PRIOR:
        if (top == 0) return;
        top = std::max(top - page, 0);
        break;
    case VK_NEXT:
        // Passing this test means lines - page is above top, so the minimum below cannot turn
        // negative.
        if (top + page >= lines) return;
        // With 100 lines, a page of 25 and top at 60, the next page would start at 85 but stops at
        // 75, which keeps the last page full.
        top = std::min(top + page, lines - page);
        break;
    case VK_END:
        if (lines <= page || top == lines - page) return;
        top = lines - page;
        break;
    case VK_HOME:
        top = 0;
        break;
    case VK_UP:
        top = std::max(top - 1, 0);
        break;
    case VK_DOWN:
        if (top + page < lines) ++top;
        break;
    case VK_LEFT:
        context.HorzOffset = std::min(context.HorzOffset + 1, 0);
        break;
    case VK_RIGHT:
        // Scrolling right makes the offset more negative, so the limit of -120 is applied with
        // max, and the left edge at 0 with min.
        context.HorzOffset = std::max(context.HorzOffset - 1, kMaxHorzOffset);
        break;
    default:
        return;
    }
    Follow(window, context);
}

// Line and page steps are sent to the window as key messages, so the bar and the keyboard share
// the bounds in OnKeyDown.
void OnVScroll(HWND window, WinFileContext& context, WPARAM wParam) {
    if (!context.WantVScroll) return;
    switch (LOWORD(wParam)) {
    case SB_LINEUP: SendMessageA(window, WM_KEYDOWN, VK_UP, 0); break;
    case SB_LINEDOWN: SendMessageA(window, WM_KEYDOWN, VK_DOWN, 0); break;
    case SB_PAGEUP: SendMessageA(window, WM_KEYDOWN, VK_PRIOR, 0); break;
    case SB_PAGEDOWN: SendMessageA(window, WM_KEYDOWN, VK_NEXT, 0); break;
    case SB_THUMBPOSITION:
        context.TopLine = HIWORD(wParam);
        Follow(window, context);
        break;
    default: break;
    }
}

void OnHScroll(HWND window, WinFileContext& context, WPARAM wParam) {
    if (!context.WantHScroll) return;
    switch (LOWORD(wParam)) {
    case SB_LINELEFT: SendMessageA(window, WM_KEYDOWN, VK_LEFT, 0); break;
    case SB_LINERIGHT: SendMessageA(window, WM_KEYDOWN, VK_RIGHT, 0); break;
    case SB_PAGELEFT:
        // From -30 one page left gives -6, and the next stops at 0.
        context.HorzOffset = std::min(context.HorzOffset + kHorzPageColumns, 0);
        Follow(window, context);
        break;
    case SB_PAGERIGHT:
        context.HorzOffset = std::max(context.HorzOffset - kHorzPageColumns, kMaxHorzOffset);
        Follow(window, context);
        break;
    case SB_THUMBPOSITION:
        // The bar counts columns upward from zero, so thumb position 30 becomes offset -30.
        context.HorzOffset = std::max(-static_cast<int>(HIWORD(wParam)), kMaxHorzOffset);
        Follow(window, context);
        break;
    default: break;
    }
}

void OnMouseWheel(HWND window, WinFileContext& context, WPARAM wParam) {
    // This value stands if the system setting cannot be read.
    UINT perNotch = 3;
    SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &perNotch, 0);
    // Static, so the value outlives a single wheel message.
    static int pending = 0;
    const int lines = zt::WheelLines(GET_WHEEL_DELTA_WPARAM(wParam), perNotch, context.LinesPerPage, pending);
    // The outer max keeps the upper bound from falling below the lower one, which std::clamp
    // requires: 10 lines on a page of 25 give 0, not -15.
    const int top = std::clamp(context.TopLine + lines, 0, std::max(context.LineCount - context.LinesPerPage, 0));
    if (top == context.TopLine) return;
    context.TopLine = top;
    Follow(window, context);
}

}  // namespace winfile
