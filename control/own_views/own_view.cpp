/*
 * Gives each own view its window, scrolling, scaling, painting and printing, leaving reading and
 * drawing to the derived class. CreateWindowIn must succeed first; Open then clears the old state,
 * calls Read to fill in the line and content size, and sets the scroll bars from them. Content
 * size, placing, zoom and scroll position are the shared state: Scale and ContentPlace compute the
 * position from them afresh for each use, so painting and scroll ranges agree. Window messages
 * come through HandleMessage, where the derived view has the first say, and scrolling by bar, key
 * or wheel ends in ScrollTo, which clamps.
 */
#include "control/own_views/own_view.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "modules/common/file_types.h"
#include "modules/common/mouse_handback.h"
#include "modules/common/view_class.h"
#include "modules/common/view_messages.h"
#include "modules/common/wheel_lines.h"
#include "platform/instance_window_proc.h"

namespace ztview {

namespace {

constexpr int kLineStep = 16;  // pixels an arrow key or a wheel line scrolls

RECT ClientOf(HWND w) {
    RECT rc{};
    GetClientRect(w, &rc);
    return rc;
}

}  // namespace

bool RegisterOwnViewClass(HINSTANCE module, const char* className) {
    // CS_DBLCLKS makes Windows send double-click messages, which a derived view can take in
    // ViewMessage.
    return zt::RegisterGlobalViewClass(module, className, OwnView::WndProc, CS_DBLCLKS);
}

void UnregisterOwnViewClass(HINSTANCE module, const char* className) {
    zt::UnregisterGlobalViewClass(module, className);
}

// An empty file gives an empty vector, not nullopt, so callers must tell the two apart. The length
// is taken once at the start: bytes appended while reading are not picked up.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path, std::uint64_t limit,
                                                       bool* tooLarge) {
    if (tooLarge) *tooLarge = false;
    // Sharing read, write and delete lets other programs change, rename or remove the file while
    // it is being read.
    rt::AutoCloseHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE |
                                         FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) return std::nullopt;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0) return std::nullopt;
    // Checked before the buffer is allocated, so an oversized file costs no memory. A file of
    // exactly limit bytes is still read.
    if (static_cast<std::uint64_t>(size.QuadPart) > limit) {
        if (tooLarge) *tooLarge = true;
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size.QuadPart));
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD got = 0;
        // At most 1 MiB is asked for at a time, which keeps the count within a DWORD whatever the
        // file's size: 2.5 MiB takes at least three reads.
        DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
        if (!ReadFile(file.Get(), bytes.data() + done, want, &got, nullptr)) return std::nullopt;
        if (got == 0) break;  // shorter than it said: keep what is there
        done += got;
    }
    bytes.resize(done);
    return bytes;
}

OwnView::~OwnView() {
    if (hwnd_ && IsWindow(hwnd_)) {
        // The derived part is already gone when this runs, so the window's user data is zeroed
        // before DestroyWindow sends its last messages; they must not reach the view's virtual
        // methods.
        SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

bool OwnView::CreateWindowIn(ControlServices& services, int kind) {
    // Set before the window exists because CreateWindowExA sends messages while it runs, and
    // HandleMessage passes everything to DefWindowProcA as long as services_ is null.
    services_ = &services;
    viewFont_ = services.ViewFont();
    HWND control = services.ControlWindow();
    RECT rc = ClientOf(control);
    hwnd_ = CreateWindowExA(0, zt::ViewClassName(kind), "", WS_CHILD | WS_VSCROLL | WS_HSCROLL, 0, 0,
                            rc.right, rc.bottom, control, nullptr,
                            reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(control, GWLP_HINSTANCE)), this);
    if (!hwnd_) return false;
    UpdateScrollBars();
    return true;
}

// The zoom and placing survive from one file to the next; only the line, size and scroll position
// are reset. After a failed Read the view is therefore blank unless Read itself set something.
OpenOutcome OwnView::Open(const std::string& path, int kind) {
    information_.clear();
    content_ = {0, 0};
    scroll_ = {0, 0};
    OpenOutcome outcome = Read(path, kind);
    // Has to follow Read, which is where the content size becomes known.
    UpdateScrollBars();
    Repaint();
    return outcome;
}

// The content size is left as it was, so a view whose size depends on the font has to measure
// again itself.
void OwnView::ApplyFont(const LOGFONTA& font) {
    viewFont_ = font;
    UpdateScrollBars();
    Repaint();
}

int OwnView::Find(const std::string&, bool) { return zt::VFIND_NOTFOUND; }

void OwnView::CopyText(const std::string& text) {
    // The clipboard takes only movable global memory; the extra byte holds the terminating zero
    // that CF_TEXT needs.
    rt::ScopedGlobal block(GlobalAlloc(GMEM_MOVEABLE, text.size() + 1));
    if (!block.Get()) {
        Services().ReportError(zt::VERR_NOMEMORY, "Out of memory");
        return;
    }
    {
        // The inner scope unlocks the block before it is handed to the clipboard.
        rt::ScopedGlobalLock lock(block.Get());
        if (!lock.Get()) return;
        std::memcpy(lock.Get(), text.c_str(), text.size() + 1);
    }
    rt::ScopedClipboard clipboard(hwnd_);
    if (!clipboard.Open() || !EmptyClipboard() || !SetClipboardData(CF_TEXT, block.Get())) {
        Services().ReportError(zt::VERR_CLIPBOARD, "The clipboard cannot take the text.");
        return;
    }
    // After a successful SetClipboardData the system frees the block, so the wrapper must let go
    // or it would be freed twice. On the failure paths above the wrapper still owns and frees it.
    block.Release();  // the clipboard owns it now
}

void OwnView::SetInformation(std::string text) {
    information_ = std::move(text);
    if (hwnd_) InvalidateRect(hwnd_, nullptr, FALSE);
}

// Only stores the size, with negatives turned to 0. The scroll bars follow at the next
// UpdateScrollBars, which Open calls after Read.
void OwnView::SetContentSize(int width, int height) { content_ = {std::max(0, width), std::max(0, height)}; }

void OwnView::Repaint() {
    if (hwnd_) InvalidateRect(hwnd_, nullptr, FALSE);
}

int OwnView::InformationHeight() const {
    // Measured with the same stock font that PaintInformation draws with; the two must stay alike
    // or the text would not fit its strip. A font 13 pixels high gives a line of 17.
    rt::ScopedReleaseDC dc(hwnd_);
    rt::ScopedSelectObject font(dc.Get(), GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc.Get(), &tm);
    return tm.tmHeight + 4;
}

RECT OwnView::ContentArea() const {
    RECT rc = ClientOf(hwnd_);
    // In a window lower than the information line the area becomes empty, never negative in
    // height.
    rc.bottom = std::max(rc.top, rc.bottom - InformationHeight());
    return rc;
}

// Zoomed wins even for views that may not scale. Otherwise content is only ever shrunk, by the
// tighter side: 800 x 600 in an area of 400 x 400 gives min(0.5, 0.67) = 0.5. Empty content or an
// empty area gives 1.0, which avoids a division by zero.
double OwnView::Scale() const {
    if (placing_ == Placing::Zoomed || !MayScale()) return placing_ == Placing::Zoomed ? zoom_ : 1.0;
    RECT area = ContentArea();
    const int w = area.right - area.left, h = area.bottom - area.top;
    if (content_.cx <= 0 || content_.cy <= 0 || w <= 0 || h <= 0) return 1.0;
    if (content_.cx <= w && content_.cy <= h) return 1.0;
    return std::min(static_cast<double>(w) / content_.cx, static_cast<double>(h) / content_.cy);
}

RECT OwnView::ContentPlace() const {
    RECT area = ContentArea();
    const double s = Scale();
    const int w = static_cast<int>(std::lround(content_.cx * s)), h = static_cast<int>(std::lround(content_.cy * s));
    // Content smaller than the area stands in its middle; larger content scrolls.
    const int left = w < area.right - area.left ? area.left + (area.right - area.left - w) / 2 : area.left - scroll_.x;
    // Each axis is decided by itself, so content may be centred across and scrolled down. Content
    // 100 high in an area of 300 starts 100 below the area's top; content 500 high scrolled by 120
    // starts 120 above it.
    const int top = h < area.bottom - area.top ? area.top + (area.bottom - area.top - h) / 2 : area.top - scroll_.y;
    return {left, top, left + w, top + h};
}

void OwnView::UpdateScrollBars() {
    if (!hwnd_) return;
    RECT area = ContentArea();
    const double s = Scale();
    const int w = static_cast<int>(std::lround(content_.cx * s)), h = static_cast<int>(std::lround(content_.cy * s));
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;  // a bar goes when the content fits
    // The range is inclusive, hence the minus 1. Content 500 wide in an area of 300 gets the range
    // 0 to 499 with page 300, so the last position is 200, the same limit the clamp below applies.
    si.nMax = std::max(0, w - 1);
    si.nPage = static_cast<UINT>(std::max<LONG>(1, area.right - area.left));
    scroll_.x = std::clamp<int>(scroll_.x, 0, std::max<int>(0, w - (area.right - area.left)));
    si.nPos = scroll_.x;
    SetScrollInfo(hwnd_, SB_HORZ, &si, TRUE);
    si.nMax = std::max(0, h - 1);
    si.nPage = static_cast<UINT>(std::max<LONG>(1, area.bottom - area.top));
    scroll_.y = std::clamp<int>(scroll_.y, 0, std::max<int>(0, h - (area.bottom - area.top)));
    si.nPos = scroll_.y;
    SetScrollInfo(hwnd_, SB_VERT, &si, TRUE);
}

// Callers may pass any position, negative or past the end: UpdateScrollBars clamps it before the
// repaint.
void OwnView::ScrollTo(int x, int y) {
    scroll_ = {x, y};
    UpdateScrollBars();
    Repaint();
}

void OwnView::OnScroll(int bar, int code) {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    GetScrollInfo(hwnd_, bar, &si);
    int pos = bar == SB_HORZ ? scroll_.x : scroll_.y;
    const int page = static_cast<int>(si.nPage);
    switch (code) {
        case SB_LINEUP: pos -= kLineStep; break;
        case SB_LINEDOWN: pos += kLineStep; break;
        case SB_PAGEUP: pos -= page; break;
        case SB_PAGEDOWN: pos += page; break;
        case SB_THUMBTRACK:
        // Taken from the scroll info because the message itself carries only 16 bits of the thumb
        // position.
        case SB_THUMBPOSITION: pos = si.nTrackPos; break;
        case SB_TOP: pos = 0; break;
        // Lies beyond the last reachable position; the clamp brings it back to the true end.
        case SB_BOTTOM: pos = si.nMax; break;
        default: return;
    }
    if (bar == SB_HORZ) ScrollTo(pos, scroll_.y);
    else ScrollTo(scroll_.x, pos);
}

void OwnView::OnKeyDown(WPARAM key) {
    RECT area = ContentArea();
    switch (key) {
        case VK_UP: ScrollTo(scroll_.x, scroll_.y - kLineStep); break;
        case VK_DOWN: ScrollTo(scroll_.x, scroll_.y + kLineStep); break;
        case VK_LEFT: ScrollTo(scroll_.x - kLineStep, scroll_.y); break;
        case VK_RIGHT: ScrollTo(scroll_.x + kLineStep, scroll_.y); break;
        case VK_PRIOR: ScrollTo(scroll_.x, scroll_.y - (area.bottom - area.top)); break;
        case VK_NEXT: ScrollTo(scroll_.x, scroll_.y + (area.bottom - area.top)); break;
        case VK_HOME: ScrollTo(0, 0); break;
        // Deliberately at or past the end: unless zoomed, zoom_ is 1 and the scale at most 1, so
        // this is never less than the drawn height, and the clamp does the rest.
        case VK_END: ScrollTo(0, content_.cy * zoom_); break;
        default: break;
    }
}

void OwnView::PaintInformation(HDC dc, const RECT& client) {
    RECT line{client.left, std::max(client.top, client.bottom - InformationHeight()), client.right, client.bottom};
    // A system colour index plus 1 is the Win32 way to pass a system colour as a brush; nothing
    // has to be freed.
    FillRect(dc, &line, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    line.left += 4;
    rt::ScopedSelectObject font(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawTextA(dc, information_.c_str(), static_cast<int>(information_.size()), &line,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void OwnView::Paint(HDC target) {
    RECT client = ClientOf(hwnd_);
    if (client.right <= 0 || client.bottom <= 0) return;
    // Drawn off screen first, so that a large picture does not flicker while it scrolls.
    rt::ScopedGdiObj<HBITMAP> bitmap(CreateCompatibleBitmap(target, client.right, client.bottom));
    rt::ScopedDeleteDC memory(CreateCompatibleDC(target));
    HDC dc = bitmap.Get() && memory.Get() ? memory.Get() : target;
    std::optional<rt::ScopedSelectObject> selected;
    // Declared after the bitmap and the memory context so that it is destroyed first: the bitmap
    // must be out of the context before either is deleted. If one of them could not be made,
    // drawing goes straight to the target.
    if (dc == memory.Get()) selected.emplace(dc, bitmap.Get());
    rt::ScopedGdiObj<HBRUSH> back(CreateSolidBrush(services_->BackColor()));
    FillRect(dc, &client, back.Get());
    RECT area = ContentArea();
    // Clipping keeps scrolled content off the information line. Restoring the context afterwards
    // lifts the clip, so the line can be painted, and undoes whatever DrawContent selected or set.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    RECT place = ContentPlace();
    SetTextColor(dc, services_->TextColor());
    SetBkColor(dc, services_->BackColor());
    DrawContent(dc, {place.left, place.top}, Scale());
    RestoreDC(dc, saved);
    PaintInformation(dc, client);
    if (dc != target) BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
}

// Takes over the printer context and deletes it at the end, so the caller must not use it
// afterwards.
void OwnView::Print(HDC printer) {
    if (!printer) return;
    DOCINFOA doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = information_.c_str();
    if (StartDocA(printer, &doc) > 0 && StartPage(printer) > 0) {
        const int pageW = GetDeviceCaps(printer, HORZRES), pageH = GetDeviceCaps(printer, VERTRES);
        const int dpi = GetDeviceCaps(printer, LOGPIXELSY);
        LOGFONTA lf{};
        // A negative height asks for the character height without internal leading: 10 points at
        // 300 dots to the inch give -42.
        lf.lfHeight = -MulDiv(10, dpi, 72);
        std::strcpy(lf.lfFaceName, "Arial");
        rt::ScopedGdiObj<HFONT> font(CreateFontIndirectA(&lf));
        int lineH = 0;
        {
            rt::ScopedSelectObject use(printer, font.Get());
            TEXTMETRICA tm{};
            GetTextMetricsA(printer, &tm);
            // Twice the text height leaves a blank line between the heading and the content.
            lineH = tm.tmHeight * 2;
            TextOutA(printer, 0, 0, information_.c_str(), static_cast<int>(information_.size()));
        }
        // The content at its size on the screen, in the printer's pixels, shrunk to the page.
        rt::ScopedReleaseDC screen(nullptr);
        // A 300 dpi printer and a 96 dpi screen give 3.125, so content 1000 wide would need 3125
        // dots; on a page 2400 wide the factor drops to 2.4. The height is limited likewise, less
        // the heading.
        double s = static_cast<double>(GetDeviceCaps(printer, LOGPIXELSX)) / GetDeviceCaps(screen.Get(), LOGPIXELSX);
        if (content_.cx > 0 && content_.cy > 0)
            s = std::min({s, static_cast<double>(pageW) / content_.cx,
                          static_cast<double>(std::max(1, pageH - lineH)) / content_.cy});
        SetTextColor(printer, RGB(0, 0, 0));
        SetBkColor(printer, RGB(255, 255, 255));
        DrawContent(printer, {0, lineH}, s);
        EndPage(printer);
        EndDoc(printer);
    }
    DeleteDC(printer);
}

LRESULT CALLBACK OwnView::WndProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return rt::InstanceWindowProc<OwnView, &OwnView::hwnd_, &OwnView::HandleMessage>(w, m, wp, lp);
}

LRESULT OwnView::HandleMessage(UINT m, WPARAM wp, LPARAM lp) {
    if (!services_) return DefWindowProcA(hwnd_, m, wp, lp);
    // The derived view comes first and its answer ends the handling, so it can replace any
    // behaviour below, painting included.
    if (auto answer = ViewMessage(m, wp, lp)) return *answer;
    HWND control = services_->ControlWindow();
    // No return here: the frame still handles the message below, such as taking the focus on a
    // click.
    if (zt::IsHandedBackMouseMessage(m)) zt::HandMouseBack(hwnd_, control, control, m, wp, lp);
    switch (m) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd_, &ps);
            Paint(dc);
            EndPaint(hwnd_, &ps);
            return 0;
        }
        case WM_PRINTCLIENT: Paint(reinterpret_cast<HDC>(wp)); return 0;
        // Paint fills the whole client area itself, so erasing first would only cause flicker.
        case WM_ERASEBKGND: return 1;
        case WM_SIZE:
            UpdateScrollBars();
            InvalidateRect(hwnd_, nullptr, FALSE);
            return 0;
        case WM_HSCROLL: OnScroll(SB_HORZ, LOWORD(wp)); return 0;
        case WM_VSCROLL: OnScroll(SB_VERT, LOWORD(wp)); return 0;
        case WM_MOUSEWHEEL: {
            // Used as it stands if the system setting cannot be read.
            UINT lines = 3;
            SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
            RECT area = ContentArea();
            const int n = zt::WheelLines(GET_WHEEL_DELTA_WPARAM(wp), lines,
                                         std::max<int>(1, (area.bottom - area.top) / kLineStep), wheelPending_);
            // A count of 3 moves the content by 48 pixels.
            ScrollTo(scroll_.x, scroll_.y + n * kLineStep);
            return 0;
        }
        case WM_KEYDOWN: OnKeyDown(wp); return 0;
        case WM_GETDLGCODE: return DLGC_WANTARROWS;
        case WM_LBUTTONDOWN: SetFocus(hwnd_); return 0;
        case zt::VWM_ZOOM: {
            const int factor = zt::ZoomFactor(static_cast<int>(wp));
            // A factor of 0 means no fixed zoom and returns to fitting; zoom_ then goes back to 1,
            // which the End key relies on.
            placing_ = factor ? Placing::Zoomed : Placing::FitWhenLarger;
            zoom_ = factor ? factor : 1;
            scroll_ = {0, 0};
            UpdateScrollBars();
            Repaint();
            return 0;
        }
        case WM_GETTEXTLENGTH: return static_cast<LRESULT>(information_.size());
        case WM_GETTEXT: {
            if (wp == 0 || lp == 0) return 0;
            // The buffer size in wp includes the terminating zero: a 40-character line asked for
            // with 10 gives 9 characters and the zero, and returns 9.
            const std::size_t n = std::min<std::size_t>(information_.size(), wp - 1);
            std::memcpy(reinterpret_cast<char*>(lp), information_.data(), n);
            reinterpret_cast<char*>(lp)[n] = 0;
            return static_cast<LRESULT>(n);
        }
        // Reports success but changes nothing; the text of the window is set only through
        // SetInformation.
        case WM_SETTEXT: return TRUE;
        case OWNM_GETCONTENTPLACE:
            if (lp) *reinterpret_cast<RECT*>(lp) = ContentPlace();
            return 1;
        default: return DefWindowProcA(hwnd_, m, wp, lp);
    }
}

}  // namespace ztview
