// Selecting with the mouse, and copying the selection to the clipboard.
#include <algorithm>
#include <cstring>

#include "modules/common/allow_other_processing.h"
#include "modules/common/view_messages.h"
#include "modules/document/host/doc_text.h"
#include "modules/document/host/view_busy_win.h"
#include "modules/document/host/view_host_win.h"
#include "platform/win_handles.h"

namespace wp {

namespace {

std::uint16_t PixelX(int x) { return static_cast<std::uint16_t>(std::clamp(x, 0, 0xFFFF)); }

int ClampRow(const DocContext& c, int row) { return std::clamp(row, 0, PaintedRows(c) - 1); }

// Fills in a mark's index and character offset from its line start and pixel position.
void ResolveMark(DocContext& c, HDC dc, SelMark& mark) {
    BoundLayout bound(c, dc);
    LaidOutLine line;
    LineAt(bound.layout, mark.LineStart, &line);
    mark.Index = static_cast<std::uint16_t>(CharIndexAt(dc, line, mark.PixelX));
    mark.Offset = OffsetOfIndex(bound.layout, mark.LineStart, mark.Index);
}

bool QuitWaiting() {
    MSG msg;
    return PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != FALSE;
}

}  // namespace

void MouseSelect(DocContext& c, int x, int y) {
    HWND view = c.ViewWnd.value;
    HWND pane = c.PaneWnd.value;
    if (!DocumentReady(c) || IsBusy(view) || c.LineHeight <= 0) return;
    BusyScope busy(view, RecordHandleOf(view), &c);
    HWND control = ControlOf(c);
    rt::ScopedReleaseDC dc(pane);
    ViewFontSelection font(c, dc.Get());

    // The page as it stands gives the pressed row's line start; the old
    // selection is not drawn meanwhile.
    c.SelActive = 0;
    PaintPage(c, dc.Get());
    c.SelActive = 1;
    int row = ClampRow(c, y / c.LineHeight);
    c.SelAnchor = SelMark{c.LineStarts[row], 0, 0, PixelX(x - c.HorzOffset)};
    ResolveMark(c, dc.Get(), c.SelAnchor);
    c.SelEnd = c.SelAnchor;
    PaintPage(c, dc.Get());

    RECT track{};
    GetClientRect(pane, &track);
    MapWindowPoints(pane, nullptr, reinterpret_cast<POINT*>(&track), 2);
    SetCapture(pane);
    POINT last{x + track.left, y + track.top};
    while ((GetAsyncKeyState(VK_LBUTTON) & 0x8000) && !DestroyPending(view) && !QuitWaiting()) {
        POINT pt{};
        GetCursorPos(&pt);
        int pixel;
        if (pt.x < track.left) {
            pixel = 0;
            SendMessageA(view, WM_KEYDOWN, VK_LEFT, 0);
        } else if (pt.x >= track.right) {
            pixel = track.right - track.left;
            SendMessageA(view, WM_KEYDOWN, VK_RIGHT, 0);
        } else {
            pixel = pt.x - track.left - c.HorzOffset;
        }
        if (pt.y < track.top) {
            row = 0;
            SendMessageA(view, WM_KEYDOWN, VK_UP, 0);
        } else if (pt.y >= track.bottom) {
            row = ClampRow(c, c.LinesPerScreen);
            SendMessageA(view, WM_KEYDOWN, VK_DOWN, 0);
        } else {
            row = ClampRow(c, (pt.y - track.top) / c.LineHeight);
        }
        c.SelEnd.PixelX = PixelX(pixel);
        c.SelEnd.LineStart = c.LineStarts[row];
        if (pt.x != last.x || pt.y != last.y) {
            PaintPage(c, dc.Get());
            last = pt;
        }
        zt::AllowOtherProcessing(nullptr, 0);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    if (DestroyPending(view)) return;  // the record goes when `busy` ends
    ResolveMark(c, dc.Get(), c.SelEnd);
    c.SelActive = c.SelAnchor.Offset == c.SelEnd.Offset && c.SelAnchor.PixelX == c.SelEnd.PixelX ? 0 : 1;
    SendMessageA(control, zt::VWM_SELCHANGED, static_cast<WPARAM>(c.SelActive), 0);
    ReleaseCapture();
    InvalidateRect(pane, nullptr, FALSE);
}

void CopySelection(DocContext& c) {
    if (!DocumentReady(c) || !c.SelActive) return;
    const SelMark& first = c.SelEnd.Offset < c.SelAnchor.Offset ? c.SelEnd : c.SelAnchor;
    const SelMark& last = &first == &c.SelEnd ? c.SelAnchor : c.SelEnd;
    std::string text;
    {
        BoundLayout bound(c, nullptr);
        text = TextBetween(bound.layout, first.Offset, last.Offset);
    }
    rt::ScopedGlobal block(GlobalAlloc(GMEM_MOVEABLE, text.size() + 1));
    if (!block.Get()) {
        SendMessageA(ControlOf(c), zt::VWM_ERROR, zt::VERR_NOMEMORY, 0);
        return;
    }
    {
        rt::ScopedGlobalLock lock(block.Get());
        if (!lock.Get()) {
            SendMessageA(ControlOf(c), zt::VWM_ERROR, zt::VERR_NOMEMORY, 0);
            return;
        }
        std::memcpy(lock.Get(), text.c_str(), text.size() + 1);
    }
    rt::ScopedClipboard clipboard(c.PaneWnd.value);
    if (!clipboard.Open() || !EmptyClipboard() || !SetClipboardData(CF_TEXT, block.Get())) {
        SendMessageA(ControlOf(c), zt::VWM_ERROR, zt::VERR_CLIPBOARD, 0);
        return;
    }
    block.Release();  // the clipboard owns it now
}

}  // namespace wp
