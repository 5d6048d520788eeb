// ViewWndProc: the window procedure of "ZTVWPRO32", and the text pane's.
#include <algorithm>
#include <cstring>

#include "modules/common/view_messages.h"
#include "modules/common/wheel_lines.h"
#include "modules/document/host/reader_table.h"
#include "modules/document/host/view_busy_win.h"
#include "modules/document/host/view_host_win.h"
#include "platform/win_handles.h"

namespace wp {

namespace {

constexpr int kHandleLong = 0;
constexpr int kRecordLong = 4;

HINSTANCE g_instance = nullptr;

LRESULT AskControl(HWND view, UINT message) { return SendMessageA(GetParent(view), message, 0, 0); }

// Clears the window's pointers to its record and frees the record.
void FreeRecord(HWND view, HGLOBAL recordHandle, DocContext* c) {
    SetWindowLongA(view, kRecordLong, 0);
    SetWindowLongA(view, kHandleLong, 0);
    ReleaseRecord(recordHandle, c);
}

LRESULT OnCreate(HWND view) {
    HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DocContext));
    if (!handle) return -1;
    SetWindowLongA(view, kHandleLong, reinterpret_cast<LONG>(handle));
    auto* c = static_cast<DocContext*>(GlobalLock(handle));
    if (!c) {
        FreeRecord(view, handle, nullptr);
        return -1;
    }
    c->ViewWnd.value = view;
    c->FoundStart = 0;
    c->SearchText[0] = '\0';
    c->DocReady = 0;
    c->Reader.value = nullptr;
    c->WantHScroll = static_cast<std::int32_t>(AskControl(view, zt::VWM_WANTHSCROLL));
    c->WantVScroll = static_cast<std::int32_t>(AskControl(view, zt::VWM_WANTVSCROLL));
    c->CanSelect = static_cast<std::int32_t>(AskControl(view, zt::VWM_CANSELECT));

    HGLOBAL buffer = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kDocBufferSize);
    auto* bytes = buffer ? static_cast<std::uint8_t*>(GlobalLock(buffer)) : nullptr;
    if (!bytes) {
        if (buffer) GlobalFree(buffer);
        SendMessageA(GetParent(view), zt::VWM_ERROR, zt::VERR_NOMEMORY, 0);
        FreeRecord(view, handle, c);
        return -1;
    }
    c->BufferHandle.value = buffer;
    c->Buffer.value = bytes;
    c->LowHalf.value = bytes;
    c->HighHalf.value = bytes + kDocHalfSize;
    SetWindowLongA(view, kRecordLong, reinterpret_cast<LONG>(c));

    TakeControlFont(reinterpret_cast<const void*>(AskControl(view, zt::VWM_GETFONT)));
    c->PaneWnd.value = CreateWindowExA(0, kPaneClassName, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, view,
                                       nullptr, g_instance, nullptr);
    c->LineCount = kLinesNotCounted;
    c->LinesPerScreen = 1;
    return 0;
}

void OnDestroy(HWND view) {
    DocContext* c = RecordOf(view);
    auto handle = reinterpret_cast<HGLOBAL>(GetWindowLongA(view, kHandleLong));
    SetWindowLongA(view, kRecordLong, 0);
    SetWindowLongA(view, kHandleLong, 0);
    StopLineCount(view);
    // A print or a mouse selection running on this window finishes the job
    // when its loop ends; the pane goes with the window.
    if (DeferDestroy(view)) return;
    if (c && c->PaneWnd.value) DestroyWindow(c->PaneWnd.value);
    ReleaseRecord(handle, c);
}

void OnSize(DocContext& c) {
    // The line at the top, as the lines are laid out before the change.
    const bool counted = DocumentReady(c) && c.LineCount != kLinesNotCounted && !LayingOut(c);
    const std::uint32_t topOffset = counted ? TopLineOffset(c) : 0;
    const std::uint16_t oldLines = c.LinesPerScreen;
    c.HorzOffset = 0;
    MeasureViewFont(c);
    SetLinesPerScreen(c);
    FitPane(c);
    RECT rc{};
    GetClientRect(c.ViewWnd.value, &rc);
    // The pages are screens of lines wrapped at the window's width: a new
    // width (with word wrap on) or a new screen height lays the document
    // out again, keeping the line at the top.
    // A window shrunk to nothing (its frame minimised) keeps its layout for
    // when it comes back.
    const bool shown = rc.right > 2 && rc.bottom > 0;
    const bool newWidth = c.WordWrapOn && rc.right - 2 != c.WrapWidth;
    if (counted && shown && (newWidth || c.LinesPerScreen != oldLines)) RelayoutKeepingTopLine(c, topOffset);
    InvalidateRect(c.PaneWnd.value, nullptr, TRUE);
}

// The wheel scrolls by the system's lines per notch (a screen per notch
// when it is set to scroll pages); turns smaller than a notch add up.
void OnMouseWheel(DocContext& c, WPARAM wParam) {
    UINT perNotch = 3;
    SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &perNotch, 0);
    static int pending = 0;
    ScrollViewBy(c, zt::WheelLines(GET_WHEEL_DELTA_WPARAM(wParam), perNotch, c.LinesPerScreen, pending));
}

void ShowHorzBarForWrap(DocContext& c) {
    if (c.WantHScroll) ShowScrollBar(c.ViewWnd.value, SB_HORZ, c.WordWrapOn ? FALSE : TRUE);
}

LRESULT OnSetWordWrap(DocContext& c, WPARAM wParam) {
    if (static_cast<std::int16_t>(wParam) == c.WordWrapOn) return 1;
    c.WordWrapOn = static_cast<std::int16_t>(wParam & 0xFFFF);
    ShowHorzBarForWrap(c);
    if (!DocumentReady(c)) return 1;
    c.LineCount = kLinesNotCounted;
    UpdateLayout(c);
    InvalidateRect(c.PaneWnd.value, nullptr, TRUE);
    return 1;
}

void OnSetFont(DocContext& c, LPARAM lParam) {
    TakeControlFont(reinterpret_cast<const void*>(lParam));
    ModuleLogFont().lfWidth = 0;
    ModuleLogFont().lfHeight *= std::max(c.Zoom, 1);
    ApplyFontChange(c);
}

void OnZoom(DocContext& c, WPARAM wParam) {
    if (int factor = zt::ZoomFactor(static_cast<int>(wParam))) c.Zoom = factor;
    c.HorzOffset = 0;
    TakeControlFont(reinterpret_cast<const void*>(AskControl(c.ViewWnd.value, zt::VWM_GETFONT)));
    ModuleLogFont().lfHeight *= std::max(c.Zoom, 1);
    ApplyFontChange(c);
    SetLinesPerScreen(c);
}

void OnSelectAll(DocContext& c) {
    if (!DocumentReady(c)) return;
    c.SelActive = 1;
    c.SelAnchor = SelMark{c.TextStart, c.TextStart, 0, 0};
    // The end mark's line start is the last character (so every line draws
    // highlighted); its offset lies past it, so that copying keeps it.
    const std::uint32_t last = c.TextEnd > c.TextStart ? c.TextEnd - 1 : c.TextStart;
    c.SelEnd = SelMark{last, std::max(c.TextEnd, c.TextStart), 0, 0};
    SendMessageA(ControlOf(c), zt::VWM_SELCHANGED, 1, 0);
    InvalidateRect(c.PaneWnd.value, nullptr, FALSE);
}

}  // namespace

void ReleaseRecord(HGLOBAL recordHandle, DocContext* c) {
    if (c) {
        FreeReader(*c);
        DeleteTempFile(*c);
        if (HGLOBAL buffer = static_cast<HGLOBAL>(c->BufferHandle.value)) {
            GlobalUnlock(buffer);
            GlobalFree(buffer);
        }
    }
    if (recordHandle) {
        if (c) GlobalUnlock(recordHandle);
        GlobalFree(recordHandle);
    }
}

HGLOBAL RecordHandleOf(HWND view) { return reinterpret_cast<HGLOBAL>(GetWindowLongA(view, kHandleLong)); }

HINSTANCE ModuleInstance() { return g_instance; }
void SetModuleInstance(HINSTANCE instance) { g_instance = instance; }

DocContext* RecordOf(HWND view) {
    return view ? reinterpret_cast<DocContext*>(GetWindowLongA(view, kRecordLong)) : nullptr;
}

HWND ControlOf(const DocContext& c) { return GetParent(c.ViewWnd.value); }

LRESULT HandleViewMessage(HWND view, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace wp

extern "C" LRESULT CALLBACK ViewWndProc(HWND view, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT answer = wp::HandleViewMessage(view, message, wParam, lParam);
    if (DocContext* c = wp::RecordOf(view)) wp::ReleaseReaderFile(*c);
    return answer;
}

namespace wp {

LRESULT HandleViewMessage(HWND view, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) return OnCreate(view);
    DocContext* c = RecordOf(view);
    if (message == WM_DESTROY) {
        OnDestroy(view);
        return DefWindowProcA(view, message, wParam, lParam);
    }
    if (!c) return DefWindowProcA(view, message, wParam, lParam);
    switch (message) {
    case WM_SIZE: OnSize(*c); return 0;
    case WM_MOUSEWHEEL: OnMouseWheel(*c, wParam); return 0;
    case WM_KEYDOWN: OnKeyDown(*c, wParam); break;
    case WM_VSCROLL: OnVScroll(*c, wParam); return 1;
    case WM_HSCROLL: OnHScroll(*c, wParam); return 1;
    case WM_TIMER:
        if (wParam != kCountTimerId) break;
        CountStep(*c);
        return 0;
    default: break;
    }
    using namespace zt;
    switch (message) {
    case VWM_SETWORDWRAP: return OnSetWordWrap(*c, wParam);
    case VWM_FIND:
    case VWM_SEARCH: return FindText(*c, wParam != 0, reinterpret_cast<const char*>(lParam));
    case VWM_OPENFILE:
        if (IsBusy(view)) return 0;  // refused while a print or a selection runs
        c->WordWrapOn = static_cast<std::int16_t>(wParam >> 8);
        ShowHorzBarForWrap(*c);
        return OpenDocument(*c, wParam, reinterpret_cast<const char*>(lParam));
    case VWM_SETFONT: OnSetFont(*c, lParam); return 0;
    case VWM_COPY: CopySelection(*c); return 0;
    case VWM_SELECTALL: OnSelectAll(*c); return 0;
    case VWM_PRINT: PrintDocument(*c, lParam); return 0;
    case VWM_CANCELPRINT: c->Printing = 0; return 0;
    case VWM_ZOOM: OnZoom(*c, wParam); return 0;
    case VWM_GETTYPENAME: return reinterpret_cast<LRESULT>(DocTypeName(c->FileKind));
    default: break;
    }
    return DefWindowProcA(view, message, wParam, lParam);
}

}  // namespace wp
