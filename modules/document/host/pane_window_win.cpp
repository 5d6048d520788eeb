// The text pane ("DVWPCHILD"): paints the page and takes the mouse.
#include "modules/common/mouse_handback.h"
#include "modules/common/view_messages.h"
#include "modules/document/host/view_host_win.h"

namespace wp {

namespace {

void OnPaint(HWND pane, DocContext* c, HDC given) {
    if (!c || !DocumentReady(*c)) {
        PAINTSTRUCT ps;
        BeginPaint(pane, &ps);
        EndPaint(pane, &ps);
        return;
    }
    MeasureViewFont(*c);
    UpdateLayout(*c);
    SetLinesPerScreen(*c);
    if (given) {
        PaintPage(*c, given);
        return;
    }
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(pane, &ps);
    PaintPage(*c, dc);
    EndPaint(pane, &ps);
}

}  // namespace

namespace {

LRESULT HandlePaneMessage(HWND pane, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND view = GetParent(pane);
    DocContext* c = RecordOf(view);
    switch (message) {
    case WM_SETFOCUS:
        SetFocus(view);
        return 0;
    case WM_PAINT:
        OnPaint(pane, c, reinterpret_cast<HDC>(wParam));
        return 1;
    default:
        break;
    }
    if (zt::IsHandedBackMouseMessage(message) && view) {
        zt::HandMouseBack(pane, GetParent(view), view, message, wParam, lParam);
        if (message == WM_LBUTTONDOWN && c) {
            c->CanSelect = static_cast<std::int32_t>(SendMessageA(GetParent(view), zt::VWM_CANSELECT, 0, 0));
            if (c->CanSelect) {
                MouseSelect(*c, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
            }
        }
    }
    return DefWindowProcA(pane, message, wParam, lParam);
}

}  // namespace

LRESULT CALLBACK PaneWndProc(HWND pane, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT answer = HandlePaneMessage(pane, message, wParam, lParam);
    if (DocContext* c = RecordOf(GetParent(pane))) ReleaseReaderFile(*c);
    return answer;
}

}  // namespace wp
