// Bringing the layout up to date, and scrolling by keys and scroll bars.
#include <algorithm>

#include "modules/document/host/view_host_win.h"
#include "platform/win_handles.h"

namespace wp {

namespace {

// The view window whose layout is being brought up to date: the size
// changes that setting its scroll bars causes are left to that pass, and its
// pane is moved once, at the end of it, when they asked for it.
HWND g_layingOut = nullptr;
bool g_paneToFit = false;

HWND View(const DocContext& c) { return c.ViewWnd.value; }
HWND Pane(const DocContext& c) { return c.PaneWnd.value; }
int MaxScrollLine(const DocContext& c) { return c.LineCount == kLinesNotCounted ? 0 : c.LineCount; }
int Lps(const DocContext& c) { return c.LinesPerScreen > 0 ? c.LinesPerScreen : 1; }
int MaxHorzOffset(const DocContext& c) { return kMaxLineChars * c.AveCharWidth; }

void SetVertPos(DocContext& c) {
    if (c.WantVScroll) SetScrollPos(View(c), SB_VERT, c.ScrollLine, TRUE);
}

void SetHorzPos(DocContext& c) {
    if (c.WantHScroll) SetScrollPos(View(c), SB_HORZ, -c.HorzOffset, TRUE);
}

void VerticalMoved(DocContext& c) {
    SetVertPos(c);
    InvalidateRect(Pane(c), nullptr, FALSE);
}

void HorizontalMoved(DocContext& c) {
    SetHorzPos(c);
    InvalidateRect(Pane(c), nullptr, FALSE);
    UpdateWindow(Pane(c));
}

void PageFromScrollLine(DocContext& c) {
    c.TopPage = static_cast<std::uint16_t>(c.ScrollLine / Lps(c));
    c.PageLine = c.ScrollLine % Lps(c);
}

void LineUp(DocContext& c) {
    if (c.ScrollLine == 0) return;
    if (c.PageLine > 0) {
        --c.PageLine;
    } else if (c.TopPage > 0) {
        --c.TopPage;
        c.PageLine = Lps(c) - 1;
    }
    --c.ScrollLine;
    VerticalMoved(c);
}

void LineDown(DocContext& c) {
    CountLinesUpTo(c, c.ScrollLine + 1);
    if (c.ScrollLine >= MaxScrollLine(c)) return;
    if (++c.PageLine >= Lps(c)) {
        ++c.TopPage;
        c.PageLine = 0;
    }
    ++c.ScrollLine;
    VerticalMoved(c);
}

void PageUp(DocContext& c) {
    if (c.ScrollLine == 0) return;
    c.ScrollLine = static_cast<std::uint16_t>(std::max(c.ScrollLine - Lps(c), 0));
    PageFromScrollLine(c);
    VerticalMoved(c);
}

void PageDown(DocContext& c) {
    CountLinesUpTo(c, c.ScrollLine + Lps(c));
    if (c.ScrollLine >= MaxScrollLine(c)) return;
    c.ScrollLine = static_cast<std::uint16_t>(std::min(c.ScrollLine + Lps(c), MaxScrollLine(c)));
    PageFromScrollLine(c);
    VerticalMoved(c);
}

void ScrollLeft(DocContext& c) {
    if (c.HorzOffset >= 0) return;
    c.HorzOffset = std::min(c.HorzOffset + c.AveCharWidth, 0);
    HorizontalMoved(c);
}

void ScrollRight(DocContext& c) {
    if (c.HorzOffset <= -MaxHorzOffset(c)) return;
    c.HorzOffset = std::max(c.HorzOffset - c.AveCharWidth, -MaxHorzOffset(c));
    HorizontalMoved(c);
}

void PostScrollToBottom(DocContext& c) {
    FinishLineCount(c);
    PostMessageA(View(c), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, MaxScrollLine(c)), 0);
}

}  // namespace

void BackToTextStart(DocContext& c, bool keepFind) {
    const std::int32_t find = c.FindActive;
    c.pFirstPage.value(&c);
    if (keepFind) c.FindActive = find;
    InvalidateRect(Pane(c), nullptr, FALSE);
}

bool LayingOut(const DocContext& c) { return g_layingOut == View(c); }

void FitPane(DocContext& c) {
    if (LayingOut(c)) {
        g_paneToFit = true;
        return;
    }
    RECT rc{};
    GetClientRect(View(c), &rc);
    MoveWindow(Pane(c), 0, 0, rc.right, (c.LinesPerScreen + 2) * std::max(c.LineHeight, 1), TRUE);
}

namespace {

// Sets a scroll bar's range 0..max and position; a bar whose range and
// position are already these is left as it is (drawing a bar is not cheap).
void SetBar(HWND view, int bar, int max, int pos, bool redraw) {
    SCROLLINFO now{sizeof now, SIF_RANGE | SIF_POS, 0, 0, 0, 0, 0};
    if (GetScrollInfo(view, bar, &now) && now.nMin == 0 && now.nMax == max && now.nPos == pos) return;
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_POS, 0, max, 0, pos, 0};
    SetScrollInfo(view, bar, &si, redraw ? TRUE : FALSE);
}

bool BarShown(HWND view, int bar) {
    return (GetWindowLongA(view, GWL_STYLE) & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) != 0;
}

int ClientWidth(const DocContext& c) {
    RECT rc{};
    GetClientRect(View(c), &rc);
    return rc.right;
}

// The horizontal bar as the layout pass found it, for setting with the vertical one.
struct HorzBar {
    bool pending;
    int max;
    int pos;
};

// Sets the vertical bar (range 0..LineCount, position `pos`) and a pending
// horizontal one. A vertical bar that comes or goes redraws the whole frame,
// so the horizontal bar is then drawn with it, not once more before.
void SetBars(DocContext& c, const HorzBar& h, int pos) {
    const bool vertComesOrGoes = c.WantVScroll && (c.LineCount > 0) != BarShown(View(c), SB_VERT);
    if (h.pending) SetBar(View(c), SB_HORZ, h.max, h.pos, !vertComesOrGoes);
    if (c.WantVScroll) SetBar(View(c), SB_VERT, c.LineCount, pos, true);
}

// One pass of bringing the layout up to date at the window's width now.
void UpdateLayoutOnce(DocContext& c) {
    c.WrapWidth = ClientWidth(c) - 2;
    // A horizontal bar that comes or goes changes the screen's height, and so
    // the pages: it is set before the lines are counted; else with the
    // vertical bar, after them.
    HorzBar h{c.WantHScroll != 0, c.WordWrapOn ? 0 : MaxHorzOffset(c), -c.HorzOffset};
    if (h.pending && (h.max > 0) != BarShown(View(c), SB_HORZ)) {
        SetBar(View(c), SB_HORZ, h.max, h.pos, true);
        h.pending = false;
    }
    if (c.LineCount == kLinesNotCounted) {
        const std::uint16_t keepScroll = c.ScrollLine;
        int count = 0;
        {
            rt::ScopedReleaseDC dc(View(c));
            ViewFontSelection font(c, dc.Get());
            count = StartLineCount(c, dc.Get());
        }
        c.LineCount = static_cast<std::uint16_t>(count);
        SetBars(c, h, keepScroll);
        if (keepScroll != 0) {
            c.ScrollLine = 0xFFFF;
            ScrollViewToLine(c, keepScroll);
        }
    } else {
        SetBars(c, h, c.ScrollLine);
    }
}

}  // namespace

void UpdateLayout(DocContext& c) {
    if (!DocumentReady(c)) return;
    const HWND outer = g_layingOut;
    const bool outerPaneToFit = g_paneToFit;
    g_layingOut = View(c);
    g_paneToFit = false;
    // Setting the vertical range shows or hides the bar, which changes the
    // width the text has: with word wrap on, the lines are counted again
    // for that width (twice at most, so a bar that would come and go for
    // ever stays).
    for (int pass = 0; pass < 3; ++pass) {
        UpdateLayoutOnce(c);
        if (!c.WordWrapOn || ClientWidth(c) - 2 == c.WrapWidth) break;
        c.LineCount = kLinesNotCounted;
    }
    g_layingOut = outer;
    if (g_paneToFit) FitPane(c);
    g_paneToFit = outerPaneToFit;
}

std::uint32_t TopLineOffset(DocContext& c) {
    rt::ScopedReleaseDC dc(Pane(c));
    ViewFontSelection font(c, dc.Get());
    BoundLayout bound(c, dc.Get());
    SeekTopLine(bound.layout);
    return bound.layout.FilePos();
}

void RelayoutKeepingTopLine(DocContext& c, std::uint32_t topOffset) {
    if (!DocumentReady(c)) return;
    c.LineCount = kLinesNotCounted;
    c.ScrollLine = 0;
    UpdateLayout(c);
    int line = 0;
    {
        rt::ScopedReleaseDC dc(Pane(c));
        ViewFontSelection font(c, dc.Get());
        BoundLayout bound(c, dc.Get());
        line = LineHolding(bound.layout, topOffset);
    }
    ScrollViewToLine(c, line);
    SetVertPos(c);
}

void ApplyFontChange(DocContext& c) {
    if (!DocumentReady(c)) return;
    MeasureViewFont(c);
    // The pages are counted in screens of the new font's lines, so that the
    // view comes back to the same line number.
    SetLinesPerScreen(c);
    c.LineCount = kLinesNotCounted;
    UpdateLayout(c);
    InvalidateRect(Pane(c), nullptr, TRUE);
}

void ScrollViewToLine(DocContext& c, int line) {
    if (!DocumentReady(c)) return;
    CountLinesUpTo(c, line);
    BoundLayout bound(c, nullptr);
    if (!ScrollToLine(bound.layout, line, MaxScrollLine(c))) return;
    SetVertPos(c);
    InvalidateRect(Pane(c), nullptr, FALSE);
}

void ScrollViewBy(DocContext& c, int lines) {
    if (!DocumentReady(c) || lines == 0) return;
    CountLinesUpTo(c, c.ScrollLine + lines);
    ScrollViewToLine(c, std::clamp(c.ScrollLine + lines, 0, MaxScrollLine(c)));
}

void ScrollViewToOffset(DocContext& c, std::uint32_t offset) {
    if (!DocumentReady(c)) return;
    FinishLineCount(c);
    {
        rt::ScopedReleaseDC dc(Pane(c));
        ViewFontSelection font(c, dc.Get());
        BoundLayout bound(c, dc.Get());
        ScrollToOffset(bound.layout, offset, MaxScrollLine(c));
    }
    SetVertPos(c);
    InvalidateRect(Pane(c), nullptr, FALSE);
}

void OnKeyDown(DocContext& c, WPARAM key) {
    if (!DocumentReady(c)) return;
    switch (key) {
    case VK_PRIOR: PageUp(c); break;
    case VK_NEXT: PageDown(c); break;
    case VK_UP: LineUp(c); break;
    case VK_DOWN: LineDown(c); break;
    case VK_HOME: BackToTextStart(c, false); break;
    case VK_END: PostScrollToBottom(c); break;
    case VK_LEFT: ScrollLeft(c); break;
    case VK_RIGHT: ScrollRight(c); break;
    default: break;
    }
}

void OnVScroll(DocContext& c, WPARAM wParam) {
    if (!c.WantVScroll || !DocumentReady(c)) return;
    switch (LOWORD(wParam)) {
    case SB_LINEUP: LineUp(c); break;
    case SB_LINEDOWN: LineDown(c); break;
    case SB_PAGEUP: PageUp(c); break;
    case SB_PAGEDOWN: PageDown(c); break;
    case SB_THUMBPOSITION: {
        FinishLineCount(c);
        HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
        ScrollViewToLine(c, HIWORD(wParam));
        SetCursor(old);
        break;
    }
    case SB_THUMBTRACK:
        // The thumb moves over the whole document's range from the start of the drag.
        FinishLineCount(c);
        if (c.TextEnd <= 0x19000) ScrollViewToLine(c, HIWORD(wParam));
        break;
    case SB_TOP: BackToTextStart(c, false); break;
    case SB_BOTTOM: PostScrollToBottom(c); break;
    default: break;
    }
}

void OnHScroll(DocContext& c, WPARAM wParam) {
    if (!c.WantHScroll || !DocumentReady(c)) return;
    RECT rc{};
    GetClientRect(View(c), &rc);
    const int page = std::max<int>(rc.right - 10 * c.AveCharWidth, 1);
    switch (LOWORD(wParam)) {
    case SB_LINEUP: SendMessageA(View(c), WM_KEYDOWN, VK_LEFT, 0); return;
    case SB_LINEDOWN: SendMessageA(View(c), WM_KEYDOWN, VK_RIGHT, 0); return;
    case SB_PAGEUP:
        if (c.HorzOffset < 0) {
            c.HorzOffset = std::min(c.HorzOffset + page, 0);
            InvalidateRect(Pane(c), nullptr, FALSE);
            UpdateWindow(Pane(c));
        }
        break;
    case SB_PAGEDOWN:
        if (c.HorzOffset > -MaxHorzOffset(c)) {
            c.HorzOffset = std::max(c.HorzOffset - page, -MaxHorzOffset(c));
            InvalidateRect(Pane(c), nullptr, FALSE);
            UpdateWindow(Pane(c));
        }
        break;
    case SB_THUMBPOSITION:
        c.HorzOffset = -std::min<int>(HIWORD(wParam), MaxHorzOffset(c));
        InvalidateRect(View(c), nullptr, TRUE);
        InvalidateRect(Pane(c), nullptr, FALSE);
        break;
    default: return;
    }
    SetHorzPos(c);
}

}  // namespace wp
