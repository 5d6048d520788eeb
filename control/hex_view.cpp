#include "control/hex_view.h"

#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "control/hex_dump.h"
#include "modules/common/allow_other_processing.h"
#include "modules/common/mouse_handback.h"
#include "modules/common/view_class.h"
#include "platform/instance_window_proc.h"
#include "platform/win_handles.h"

namespace ztview {

namespace {

constexpr int kMargin = 2;
constexpr int kScrollMax = 0x3FFFFFFF;  // scroll-bar positions for files of more rows are scaled

int TrackPosition(HWND w, int bar) {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_TRACKPOS;
    GetScrollInfo(w, bar, &si);
    return std::max(0, si.nTrackPos);
}

}  // namespace

bool RegisterHexViewClass(HINSTANCE module) {
    return zt::RegisterGlobalViewClass(module, kHexViewClassName, HexView::WndProc, CS_DBLCLKS);
}

void UnregisterHexViewClass(HINSTANCE module) { zt::UnregisterGlobalViewClass(module, kHexViewClassName); }

std::unique_ptr<HexView> HexView::Create(ControlServices& services) {
    std::unique_ptr<HexView> view(new HexView(services));
    HWND control = services.ControlWindow();
    RECT rc{};
    GetClientRect(control, &rc);
    HWND w = CreateWindowExA(0, kHexViewClassName, "", WS_CHILD | WS_VSCROLL | WS_HSCROLL, 0, 0,
                             rc.right, rc.bottom, control, nullptr,
                             reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(control, GWLP_HINSTANCE)), view.get());
    if (!w) return nullptr;
    view->ApplyFont(services.ViewFont());
    return view;
}

HexView::~HexView() {
    if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
    if (font_) DeleteObject(font_);
}

OpenOutcome HexView::Open(const std::string& path, int) {
    auto probe = std::make_unique<DiskFileProbe>(path);
    if (!probe->ok()) return {false, 259};
    file_ = std::move(probe);
    topRow_ = 0;
    leftColumn_ = 0;
    hasSelection_ = false;
    findText_.clear();
    foundAt_.reset();
    UpdateScrollBars();
    InvalidateRect(hwnd_, nullptr, TRUE);
    return {true, 0};
}

void HexView::ApplyFont(const LOGFONTA& font) {
    logFont_ = font;
    MeasureFont();
    UpdateScrollBars();
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void HexView::MeasureFont() {
    if (font_) DeleteObject(font_);
    font_ = CreateFontIndirectA(&logFont_);
    rt::ScopedReleaseDC dc(hwnd_);
    TEXTMETRICA tm{};
    {
        rt::ScopedSelectObject sel(dc.Get(), font_ ? font_ : GetStockObject(SYSTEM_FIXED_FONT));
        GetTextMetricsA(dc.Get(), &tm);
    }
    // The dump needs a fixed pitch (the bit set means a variable pitch).
    if (!font_ || (tm.tmPitchAndFamily & TMPF_FIXED_PITCH)) {
        LOGFONTA fixed = logFont_;
        std::strcpy(fixed.lfFaceName, "Courier New");
        fixed.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
        if (font_) DeleteObject(font_);
        font_ = CreateFontIndirectA(&fixed);
        rt::ScopedSelectObject sel(dc.Get(), font_ ? font_ : GetStockObject(SYSTEM_FIXED_FONT));
        GetTextMetricsA(dc.Get(), &tm);
    }
    charWidth_ = std::max<int>(1, tm.tmAveCharWidth);
    lineHeight_ = std::max<int>(1, tm.tmHeight + tm.tmExternalLeading);
}

std::uint64_t HexView::RowCount() const { return file_ ? HexRowCount(file_->Size()) : 0; }

int HexView::RowsOnScreen() const {
    RECT rc{};
    GetClientRect(hwnd_, &rc);
    return std::max(1, static_cast<int>(rc.bottom - kMargin) / lineHeight_);
}

std::uint64_t HexView::MaxTopRow() const {
    std::uint64_t rows = RowCount();
    std::uint64_t screen = static_cast<std::uint64_t>(RowsOnScreen());
    return rows > screen ? rows - screen : 0;
}

void HexView::UpdateScrollBars() {
    if (!hwnd_) return;
    std::uint64_t maxTop = MaxTopRow();
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    if (maxTop <= static_cast<std::uint64_t>(kScrollMax)) {
        si.nMax = static_cast<int>(maxTop) + RowsOnScreen() - 1;
        si.nPage = static_cast<UINT>(RowsOnScreen());
        si.nPos = static_cast<int>(topRow_);
    } else {
        si.nMax = kScrollMax;
        si.nPage = 1;
        si.nPos = static_cast<int>(static_cast<long double>(topRow_) * kScrollMax / static_cast<long double>(maxTop));
    }
    SetScrollInfo(hwnd_, SB_VERT, &si, TRUE);

    int widthChars = OffsetDigits(file_ ? file_->Size() : 0) + 2 + 3 * kHexBytesPerRow + 1 + kHexBytesPerRow;
    RECT rc{};
    GetClientRect(hwnd_, &rc);
    SCROLLINFO hi{};
    hi.cbSize = sizeof hi;
    hi.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    hi.nMax = widthChars;
    hi.nPage = static_cast<UINT>(std::max<LONG>(1, (rc.right - kMargin) / charWidth_));
    leftColumn_ = std::clamp(leftColumn_, 0, std::max(0, widthChars + 1 - static_cast<int>(hi.nPage)));
    hi.nPos = leftColumn_;
    SetScrollInfo(hwnd_, SB_HORZ, &hi, TRUE);
}

void HexView::ScrollTo(std::uint64_t row) {
    row = std::min(row, MaxTopRow());
    if (row == topRow_) return;
    topRow_ = row;
    UpdateScrollBars();
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void HexView::ScrollBy(long long rows) {
    if (rows < 0) {
        std::uint64_t up = static_cast<std::uint64_t>(-rows);
        ScrollTo(topRow_ > up ? topRow_ - up : 0);
    } else {
        ScrollTo(topRow_ + static_cast<std::uint64_t>(rows));
    }
}

void HexView::OnVScroll(int code) {
    int page = RowsOnScreen();
    switch (code) {
        case SB_LINEUP: ScrollBy(-1); break;
        case SB_LINEDOWN: ScrollBy(1); break;
        case SB_PAGEUP: ScrollBy(-page); break;
        case SB_PAGEDOWN: ScrollBy(page); break;
        case SB_TOP: ScrollTo(0); break;
        case SB_BOTTOM: ScrollTo(MaxTopRow()); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            int pos = TrackPosition(hwnd_, SB_VERT);
            std::uint64_t maxTop = MaxTopRow();
            if (maxTop <= static_cast<std::uint64_t>(kScrollMax)) {
                ScrollTo(static_cast<std::uint64_t>(pos));
            } else {
                ScrollTo(static_cast<std::uint64_t>(static_cast<long double>(pos) * static_cast<long double>(maxTop) /
                                                    kScrollMax));
            }
            break;
        }
        default: break;
    }
}

void HexView::OnHScroll(int code) {
    int old = leftColumn_;
    switch (code) {
        case SB_LINELEFT: --leftColumn_; break;
        case SB_LINERIGHT: ++leftColumn_; break;
        case SB_PAGELEFT: leftColumn_ -= 8; break;
        case SB_PAGERIGHT: leftColumn_ += 8; break;
        case SB_LEFT: leftColumn_ = 0; break;
        case SB_RIGHT: leftColumn_ = 1 << 20; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: leftColumn_ = TrackPosition(hwnd_, SB_HORZ); break;
        default: break;
    }
    UpdateScrollBars();
    if (leftColumn_ != old) InvalidateRect(hwnd_, nullptr, FALSE);
}

void HexView::OnKeyDown(WPARAM key) {
    switch (key) {
        case VK_UP: ScrollBy(-1); break;
        case VK_DOWN: ScrollBy(1); break;
        case VK_PRIOR: ScrollBy(-RowsOnScreen()); break;
        case VK_NEXT: ScrollBy(RowsOnScreen()); break;
        case VK_HOME: ScrollTo(0); break;
        case VK_END: ScrollTo(MaxTopRow()); break;
        case VK_LEFT: OnHScroll(SB_LINELEFT); break;
        case VK_RIGHT: OnHScroll(SB_LINERIGHT); break;
        default: break;
    }
}

std::uint64_t HexView::RowAt(int y) const {
    long long r = static_cast<long long>(topRow_) + std::max(0, y - kMargin) / lineHeight_;
    std::uint64_t rows = RowCount();
    return rows == 0 ? 0 : std::min<std::uint64_t>(static_cast<std::uint64_t>(r), rows - 1);
}

void HexView::OnButtonDown(int y) {
    SetFocus(hwnd_);
    if (!file_ || RowCount() == 0) return;
    anchorRow_ = RowAt(y);
    tracking_ = true;
    SetCapture(hwnd_);
    SetSelection(anchorRow_ * kHexBytesPerRow, (anchorRow_ + 1) * kHexBytesPerRow);
}

void HexView::OnMouseMove(int y) {
    if (!tracking_) return;
    if (y < 0) ScrollBy(-1);
    RECT rc{};
    GetClientRect(hwnd_, &rc);
    if (y > rc.bottom) ScrollBy(1);
    std::uint64_t row = RowAt(y);
    std::uint64_t a = std::min(anchorRow_, row), b = std::max(anchorRow_, row);
    hasSelection_ = true;
    selStart_ = a * kHexBytesPerRow;
    selEnd_ = std::min((b + 1) * kHexBytesPerRow, file_->Size());
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void HexView::OnButtonUp() {
    if (!tracking_) return;
    tracking_ = false;
    ReleaseCapture();
    services_.SelectionChanged(hasSelection_);
}

void HexView::SetSelection(std::uint64_t start, std::uint64_t end) {
    std::uint64_t size = file_ ? file_->Size() : 0;
    end = std::min(end, size);
    bool had = hasSelection_;
    hasSelection_ = start < end;
    selStart_ = start;
    selEnd_ = end;
    InvalidateRect(hwnd_, nullptr, FALSE);
    if (had || hasSelection_) services_.SelectionChanged(hasSelection_);
}

void HexView::PaintContent(HDC dc, const RECT& rc) {
    COLORREF back = services_.BackColor();
    COLORREF text = services_.TextColor();
    rt::ScopedGdiObj<HBRUSH> backBrush(CreateSolidBrush(back));
    FillRect(dc, &rc, backBrush);
    if (!file_) return;
    rt::ScopedSelectObject sel(dc, font_ ? font_ : GetStockObject(SYSTEM_FIXED_FONT));
    SetBkMode(dc, OPAQUE);
    int rows = RowsOnScreen() + 1;
    std::uint64_t size = file_->Size();
    std::uint64_t first = topRow_;
    std::uint64_t total = RowCount();
    if (first >= total) return;
    std::uint64_t count = std::min<std::uint64_t>(static_cast<std::uint64_t>(rows), total - first);
    // Only the rows on the screen are read.
    std::vector<std::byte> bytes(static_cast<std::size_t>(count) * kHexBytesPerRow);
    std::size_t got = file_->ReadAt(first * kHexBytesPerRow, bytes);
    int digits = OffsetDigits(size);
    for (std::uint64_t i = 0; i < count; ++i) {
        std::size_t at = static_cast<std::size_t>(i) * kHexBytesPerRow;
        if (at >= got && got < bytes.size()) break;
        std::size_t n = std::min<std::size_t>(kHexBytesPerRow, got - at);
        std::uint64_t offset = (first + i) * kHexBytesPerRow;
        std::string row = FormatHexRow(offset, std::span(bytes).subspan(at, n), digits);
        bool selected = hasSelection_ && offset < selEnd_ && offset + n > selStart_;
        SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text);
        SetBkColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHT) : back);
        int y = kMargin + static_cast<int>(i) * lineHeight_;
        int x = kMargin - leftColumn_ * charWidth_;
        RECT line{rc.left, y, rc.right, y + lineHeight_};
        ExtTextOutA(dc, x, y, ETO_OPAQUE, &line, row.c_str(), static_cast<UINT>(row.size()), nullptr);
    }
}

std::string HexView::ScreenText() const {
    if (!file_) return {};
    return HexRowsText(*file_, topRow_, static_cast<std::uint64_t>(RowsOnScreen()));
}

void HexView::SelectAll() {
    if (file_) SetSelection(0, file_->Size());
}

void HexView::Copy() {
    if (!file_ || !hasSelection_) return;
    if (selEnd_ - selStart_ > kHexCopyLimit) {
        services_.ReportError(7, "The selection is too large to copy; select at most 8 MB.");
        return;
    }
    std::uint64_t firstRow = selStart_ / kHexBytesPerRow;
    std::uint64_t lastRow = (selEnd_ - 1) / kHexBytesPerRow;
    std::string text = HexRowsText(*file_, firstRow, lastRow - firstRow + 1);
    rt::ScopedGlobal block(GlobalAlloc(GMEM_MOVEABLE, text.size() + 1));
    if (!block.Get()) {
        services_.ReportError(7, "Out of memory");
        return;
    }
    {
        rt::ScopedGlobalLock lock(block.Get());
        if (!lock.Get()) return;
        std::memcpy(lock.Get(), text.c_str(), text.size() + 1);
    }
    rt::ScopedClipboard clipboard(hwnd_);
    if (!clipboard.Open() || !EmptyClipboard() || !SetClipboardData(CF_TEXT, block.Get())) {
        services_.ReportError(zt::VERR_CLIPBOARD, "The clipboard cannot take the text.");
        return;
    }
    block.Release();  // the clipboard owns it now
}

int HexView::Find(const std::string& text, bool matchCase) {
    if (!file_) return zt::VFIND_NOTFOUND;
    if (text.empty()) {
        findText_.clear();
        foundAt_.reset();
        return zt::VFIND_CLEARED;
    }
    bool again = text == findText_ && foundAt_;
    std::uint64_t from = again ? *foundAt_ + 1 : 0;
    findText_ = text;
    auto at = FindInFile(*file_, from, text, matchCase);
    if (!at) {
        foundAt_.reset();
        if (again) {
            findText_.clear();
            SetSelection(0, 0);
            return zt::VFIND_NOMORE;
        }
        return zt::VFIND_NOTFOUND;
    }
    foundAt_ = at;
    std::uint64_t row = *at / kHexBytesPerRow;
    std::uint64_t half = static_cast<std::uint64_t>(RowsOnScreen() / 2);
    ScrollTo(row > half ? row - half : 0);
    SetSelection(*at, *at + text.size());
    return zt::VFIND_FOUND;
}

void HexView::Print(HDC printer) {
    if (!printer) return;
    if (file_) {
        LOGFONTA lf = logFont_;
        lf.lfHeight = -MulDiv(10, GetDeviceCaps(printer, LOGPIXELSY), 72);
        lf.lfWidth = 0;
        std::strcpy(lf.lfFaceName, "Courier New");
        rt::ScopedGdiObj<HFONT> font(CreateFontIndirectA(&lf));
        SetAbortProc(printer, zt::AllowOtherProcessing);
        DOCINFOA doc{};
        doc.cbSize = sizeof doc;
        doc.lpszDocName = "Hex dump";
        if (StartDocA(printer, &doc) > 0) {
            rt::ScopedSelectObject sel(printer, font.Get());
            TEXTMETRICA tm{};
            GetTextMetricsA(printer, &tm);
            int line = std::max<int>(1, tm.tmHeight + tm.tmExternalLeading);
            int perPage = std::max(1, GetDeviceCaps(printer, VERTRES) / line);
            std::uint64_t rows = RowCount();
            bool ok = true;
            for (std::uint64_t row = 0; ok && row < rows; row += static_cast<std::uint64_t>(perPage)) {
                if (StartPage(printer) <= 0) break;
                std::string text = HexRowsText(*file_, row, static_cast<std::uint64_t>(perPage));
                int y = 0;
                for (std::size_t pos = 0; pos < text.size();) {
                    std::size_t eol = text.find("\r\n", pos);
                    if (eol == std::string::npos) eol = text.size();
                    TextOutA(printer, 0, y, text.c_str() + pos, static_cast<int>(eol - pos));
                    y += line;
                    pos = eol + 2;
                }
                ok = EndPage(printer) > 0;
            }
            EndDoc(printer);
        }
    }
    DeleteDC(printer);
}

LRESULT CALLBACK HexView::WndProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return rt::InstanceWindowProc<HexView, &HexView::hwnd_, &HexView::HandleMessage>(w, m, wp, lp);
}

LRESULT HexView::HandleMessage(UINT m, WPARAM wp, LPARAM lp) {
    HWND control = services_.ControlWindow();
    if (zt::IsHandedBackMouseMessage(m)) zt::HandMouseBack(hwnd_, control, control, m, wp, lp);
    switch (m) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd_, &ps);
            RECT rc{};
            GetClientRect(hwnd_, &rc);
            PaintContent(dc, rc);
            EndPaint(hwnd_, &ps);
            return 0;
        }
        case WM_PRINTCLIENT: {
            RECT rc{};
            GetClientRect(hwnd_, &rc);
            PaintContent(reinterpret_cast<HDC>(wp), rc);
            return 0;
        }
        case WM_ERASEBKGND: return 1;
        case WM_SIZE:
            UpdateScrollBars();
            ScrollTo(std::min(topRow_, MaxTopRow()));
            InvalidateRect(hwnd_, nullptr, FALSE);
            return 0;
        case WM_VSCROLL: OnVScroll(LOWORD(wp)); return 0;
        case WM_HSCROLL: OnHScroll(LOWORD(wp)); return 0;
        case WM_MOUSEWHEEL: ScrollBy(-3LL * GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA); return 0;
        case WM_KEYDOWN: OnKeyDown(wp); return 0;
        case WM_GETDLGCODE: return DLGC_WANTARROWS;
        case WM_LBUTTONDOWN: OnButtonDown(GET_Y_LPARAM(lp)); return 0;
        case WM_MOUSEMOVE: OnMouseMove(GET_Y_LPARAM(lp)); return 0;
        case WM_LBUTTONUP: OnButtonUp(); return 0;
        case WM_CAPTURECHANGED: tracking_ = false; return 0;
        case WM_GETTEXTLENGTH: return static_cast<LRESULT>(ScreenText().size());
        case WM_GETTEXT: {
            if (wp == 0) return 0;
            std::string text = ScreenText();
            std::size_t n = std::min<std::size_t>(text.size(), wp - 1);
            std::memcpy(reinterpret_cast<char*>(lp), text.data(), n);
            reinterpret_cast<char*>(lp)[n] = 0;
            return static_cast<LRESULT>(n);
        }
        case WM_SETTEXT: return TRUE;
        case HEXM_GETBYTESREAD:
            if (lp) *reinterpret_cast<std::uint64_t*>(lp) = BytesRead();
            return 1;
        default: return DefWindowProcA(hwnd_, m, wp, lp);
    }
}

}  // namespace ztview
