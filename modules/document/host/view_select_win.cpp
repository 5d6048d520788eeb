// Selecting with the mouse, and copying the selection to the clipboard.
#include <algorithm>
#include <cstring>
#include <utility>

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

// The copied text written straight into the movable block that goes to the
// clipboard: sized for about one byte a character at first, grown when line
// breaks need more, and cut to the text and its terminator at the end. The
// block is locked while the text is written and freed unless handed on.
class ClipboardText : public TextSink {
public:
    explicit ClipboardText(std::size_t expected)
        : size_(std::min(expected, kFirstAtMost) * 9 / 8 + kSlack), block_(GlobalAlloc(GMEM_MOVEABLE, size_)) {
        if (block_) data_ = static_cast<char*>(GlobalLock(block_));
    }
    ~ClipboardText() override {
        Unlock();
        if (block_) GlobalFree(block_);
    }
    ClipboardText(const ClipboardText&) = delete;
    ClipboardText& operator=(const ClipboardText&) = delete;

    char* Room(std::size_t n) override {
        if (!data_) return nullptr;
        if (used_ + n + 1 > size_ && !Grow(std::max(size_ + size_ / 2, used_ + n + 1))) return nullptr;
        return data_ + used_;
    }
    void Wrote(std::size_t n) override { used_ += n; }
    // The block (the caller's from now on) holding the text and a NUL, nothing
    // after it; nullptr when memory was lacking.
    HGLOBAL Finish() {
        if (!data_) return nullptr;
        std::memset(data_ + used_, 0, size_ - used_);
        Unlock();
        if (HGLOBAL cut = GlobalReAlloc(block_, used_ + 1, GMEM_MOVEABLE)) block_ = cut;
        return std::exchange(block_, nullptr);  // uncut: zeros after the text
    }

private:
    static constexpr std::size_t kSlack = 64;
    static constexpr std::size_t kFirstAtMost = 64u << 20;  // hidden codes may make the span far longer
    void Unlock() {
        if (data_) GlobalUnlock(block_);
        data_ = nullptr;
    }
    bool Grow(std::size_t size) {
        Unlock();
        HGLOBAL grown = GlobalReAlloc(block_, size, GMEM_MOVEABLE);
        if (!grown) return false;
        block_ = grown;
        size_ = size;
        data_ = static_cast<char*>(GlobalLock(block_));
        return data_ != nullptr;
    }

    std::size_t size_;
    std::size_t used_ = 0;
    HGLOBAL block_;
    char* data_ = nullptr;
};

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
    ClipboardText text(last.Offset - first.Offset);
    bool whole = false;
    {
        BoundLayout bound(c, nullptr);
        whole = WriteTextBetween(bound.layout, first.Offset, last.Offset, text);
    }
    rt::ScopedGlobal block(whole ? text.Finish() : nullptr);
    if (!block.Get()) {
        SendMessageA(ControlOf(c), zt::VWM_ERROR, zt::VERR_NOMEMORY, 0);
        return;
    }
    rt::ScopedClipboard clipboard(c.PaneWnd.value);
    if (!clipboard.Open() || !EmptyClipboard() || !SetClipboardData(CF_TEXT, block.Get())) {
        SendMessageA(ControlOf(c), zt::VWM_ERROR, zt::VERR_CLIPBOARD, 0);
        return;
    }
    block.Release();  // the clipboard owns it now
}

}  // namespace wp
