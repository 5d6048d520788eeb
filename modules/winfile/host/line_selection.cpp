// Selecting whole lines with the mouse, and selecting them all.
#include <algorithm>

#include "modules/common/protocol.h"
#include "modules/winfile/host/view_window.h"

namespace winfile {
namespace {

int LineAt(const WinFileContext& context, int y) {
    const int height = std::max(context.LineHeight, 1);
    // Rounds towards minus infinity, so a point above the window is above the top line.
    const int row = y >= 0 ? y / height : -((-y + height - 1) / height);
    return std::clamp(context.TopLine + row, 0, std::max(context.LineCount - 1, 0));
}

// Lets the thread sleep until input arrives, or a short while, so that the
// drag neither spins the processor nor scrolls faster than the eye follows.
void WaitForInput() {
    constexpr DWORD kScrollPaceMs = 30;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, kScrollPaceMs, QS_ALLINPUT);
}

}  // namespace

void TrackLineSelection(HWND window, int y) {
    WinFileContext* context = ContextOf(window);
    if (!context) return;
    InvertSelection(window, *context);  // removes the shown selection
    if (context->LineCount == 0) {
        context->SelStart = context->SelEnd = -1;
        SendToControl(window, zt::VWM_SELCHANGED, 0);
        return;
    }
    // The clicked line, kept inside the list.
    int previous = LineAt(*context, y);
    context->SelStart = context->SelEnd = previous;
    InvertSelection(window, *context);
    context->Tracking = 1;
    SetCapture(window);

    while (context->Tracking == 1) {
        zt::AllowOtherProcessing(nullptr, 0);
        // The window may have gone while messages ran; a lost capture ends
        // the drag as the button release would.
        if (!IsWindow(window) || ContextOf(window) != context) return;
        if (GetCapture() != window) context->Tracking = 0;

        POINT cursor;
        GetCursorPos(&cursor);
        ScreenToClient(window, &cursor);
        const int line = LineAt(*context, cursor.y);
        const bool above = cursor.y < 0 && context->TopLine > 0;
        const bool below = cursor.y >= context->LinesPerPage * context->LineHeight &&
                           context->TopLine + context->LinesPerPage < context->LineCount;
        if (line == previous && !above && !below) {
            WaitForInput();
            continue;
        }

        InvertSelection(window, *context);
        if (line < previous) {
            if (line < context->SelStart) context->SelStart = line; else context->SelEnd = line;
        } else if (line > previous) {
            if (line > context->SelEnd) context->SelEnd = line; else context->SelStart = line;
        }
        InvertSelection(window, *context);
        if (above) --context->TopLine;
        if (below) ++context->TopLine;
        if (above || below) InvalidateRect(window, nullptr, TRUE);
        previous = line;
        WaitForInput();
    }
    SendToControl(window, zt::VWM_SELCHANGED, context->SelStart >= 0 ? 1 : 0);
    if (GetCapture() == window) ReleaseCapture();
}

void SelectAllLines(HWND window, WinFileContext& context) {
    InvertSelection(window, context);
    context.SelStart = 0;
    context.SelEnd = context.LineCount - 1;
    if (context.LineCount == 0) context.SelStart = -1;
    RECT client;
    GetClientRect(window, &client);
    if (HDC dc = GetDC(window)) {
        InvertRect(dc, &client);
        ReleaseDC(window, dc);
    }
    SendToControl(window, zt::VWM_SELCHANGED, 1);
}

}  // namespace winfile
