// ViewWndProc's dispatch: creation and destruction of the window's record,
// and the protocol messages that the viewer control sends.
#include "modules/winfile/host/view_window.h"

#include <cstring>

#include "modules/common/protocol.h"
#include "modules/winfile/host/string_list.h"

namespace winfile {
namespace {

// Byte offsets into the window's extra memory. Each slot holds one 32-bit LONG, so the window
// class has to reserve at least eight bytes.
constexpr int kRecordHandleSlot = 0;
constexpr int kRecordAddressSlot = 4;

LRESULT AskControl(HWND window, UINT message) { return SendMessageA(GetParent(window), message, 0, 0); }

// The control's LOGFONT, taken into the module's font; false when it gives none.
bool FetchControlFont(HWND window) {
    const auto* font = reinterpret_cast<const LOGFONTA*>(AskControl(window, zt::VWM_GETFONT));
    if (!font) return false;
    // Copied by value, so the later changes to width and height leave the control's own font
    // alone.
    g_viewFont = *font;
    return true;
}

// Allocates the window's record and fills it with what the control answers. Returning -1 makes
// Windows abandon the creation of the window; the 1 at the end lets it go on.
LRESULT OnCreate(HWND window) {
    HGLOBAL record = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, sizeof(WinFileContext));
    if (!record) return -1;
    auto* context = static_cast<WinFileContext*>(GlobalLock(record));
    if (!context) {
        GlobalFree(record);
        return -1;
    }
    // Both slots are filled before the control is asked anything, so a message it sends back
    // meanwhile finds the record. The handle is kept for freeing, the address for access.
    SetWindowLongA(window, kRecordHandleSlot, static_cast<LONG>(reinterpret_cast<LONG_PTR>(record)));
    SetWindowLongA(window, kRecordAddressSlot, static_cast<LONG>(reinterpret_cast<LONG_PTR>(context)));
    context->ViewWnd = window;
    context->Zoom = 1;
    context->SelStart = context->SelEnd = -1;
    context->WantHScroll = static_cast<int>(AskControl(window, zt::VWM_WANTHSCROLL));
    context->WantVScroll = static_cast<int>(AskControl(window, zt::VWM_WANTVSCROLL));
    context->CanSelect = static_cast<int>(AskControl(window, zt::VWM_CANSELECT));
    FetchControlFont(window);
    // Needs the record's ViewWnd, through which SelectViewFont reaches the control, and the font
    // fetched just before.
    MeasureViewFont(window, *context);
    return 1;
}

// Releases what the record refers to first, then the record itself. The handle is read before its
// slot is cleared, and both slots are cleared before the memory goes, so messages that arrive
// later find no context and get default handling.
void OnDestroy(HWND window) {
    WinFileContext* context = ContextOf(window);
    if (!context) return;
    FreeLines(*context);
    if (context->ChildModule) FreeLibrary(context->ChildModule);
    if (context->ChildData) {
        GlobalUnlock(context->ChildData);
        GlobalFree(context->ChildData);
    }
    const auto record = reinterpret_cast<HGLOBAL>(static_cast<LONG_PTR>(GetWindowLongA(window, kRecordHandleSlot)));
    SetWindowLongA(window, kRecordHandleSlot, 0);
    SetWindowLongA(window, kRecordAddressSlot, 0);
    GlobalUnlock(record);
    GlobalFree(record);
}

void OnSetFont(HWND window, WinFileContext& context, const LOGFONTA* font) {
    if (font) g_viewFont = *font;
    // Zero lets Windows choose a width that suits the height, so scaling the height alone keeps
    // the proportions.
    g_viewFont.lfWidth = 0;
    g_viewFont.lfHeight *= context.Zoom;
    ApplyFontChange(window, context);
}

// Takes the control's font anew before scaling, so that factors do not pile up: a height of -12 at
// factor 3 gives -36, and a later factor 2 gives -24, not -72. A factor of zero from ZoomFactor
// leaves the current zoom in place. The view also returns to the left edge.
void OnZoom(HWND window, WinFileContext& context, int argument) {
    if (const int factor = zt::ZoomFactor(argument)) context.Zoom = factor;
    context.HorzOffset = 0;
    FetchControlFont(window);
    g_viewFont.lfWidth = 0;
    g_viewFont.lfHeight *= context.Zoom;
    ApplyFontChange(window, context);
    RECT client;
    GetClientRect(window, &client);
    context.LinesPerPage = client.bottom / (context.LineHeight > 0 ? context.LineHeight : 1);
}

}  // namespace

// Null until OnCreate has stored the record and again once OnDestroy has cleared the slot, so
// callers have to test the result.
WinFileContext* ContextOf(HWND window) {
    return reinterpret_cast<WinFileContext*>(static_cast<LONG_PTR>(GetWindowLongA(window, kRecordAddressSlot)));
}

void SendToControl(HWND window, UINT message, WPARAM wParam) { SendMessageA(GetParent(window), message, wParam, 0); }

// WM_CREATE is taken first because it makes the record that the other messages need. In the
// switch, `break` passes the message on to DefWindowProcA as well, while `return` ends its
// handling here.
LRESULT HandleViewMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) return OnCreate(window);
    WinFileContext* context = ContextOf(window);
    if (!context) return DefWindowProcA(window, message, wParam, lParam);

    // Mouse messages go to the control before the view acts on them. Tracking is cleared ahead of
    // that on button release, and line selection starts only after the control has had the button
    // press.
    if (zt::IsHandedBackMouseMessage(message)) {
        if (message == WM_LBUTTONUP) context->Tracking = 0;
        HWND control = GetParent(window);
        zt::HandMouseBack(window, control, control, message, wParam, lParam);
        if (message == WM_LBUTTONDOWN && context->CanSelect) {
            // The cast to short keeps the sign of y: a high word of 0xFFF6 is -10, a point above
            // the client area.
            TrackLineSelection(window, static_cast<short>(HIWORD(lParam)));
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }

    switch (message) {
    case WM_DESTROY:
        // The record is gone after this call, so nothing below may use `context` for this message.
        OnDestroy(window);
        break;
    case WM_PAINT:
        // A nonzero wParam is taken as a DC to draw on; an ordinary paint message carries zero.
        PaintView(window, *context, reinterpret_cast<HDC>(wParam));
        return 1;
    case WM_KEYDOWN:
        OnKeyDown(window, *context, wParam);
        break;
    case WM_VSCROLL:
        OnVScroll(window, *context, wParam);
        return 1;
    case WM_MOUSEWHEEL:
        OnMouseWheel(window, *context, wParam);
        return 0;
    case WM_HSCROLL:
        OnHScroll(window, *context, wParam);
        return 1;
    case zt::VWM_OPENFILE:
        // Only the low byte of wParam is the file kind: 0x0102 gives 2.
        return OpenWinFile(window, *context, static_cast<int>(wParam & 0xFF), reinterpret_cast<const char*>(lParam));
    case zt::VWM_SETFONT:
        OnSetFont(window, *context, reinterpret_cast<const LOGFONTA*>(lParam));
        return 0;
    case zt::VWM_ZOOM:
        OnZoom(window, *context, static_cast<int>(wParam));
        return 0;
    case zt::VWM_COPY:
        CopySelectedLines(window, *context);
        break;
    case zt::VWM_SELECTALL:
        SelectAllLines(window, *context);
        break;
    case zt::VWM_PRINT: {
        const auto* print = reinterpret_cast<const PRINTDLGA*>(lParam);
        if (!print) break;
        // Disabling the window keeps mouse and keyboard input out while printing, yet messages
        // sent to it still arrive, among them the cancel message that clears Printing.
        EnableWindow(window, FALSE);
        PrintLines(window, *context, print->hDC);
        EnableWindow(window, TRUE);
        break;
    }
    case zt::VWM_CANCELPRINT:
        context->Printing = 0;
        break;
    case zt::VWM_GETTYPENAME:
        return reinterpret_cast<LRESULT>(WinFileTypeName(context->FileKind));
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace winfile
