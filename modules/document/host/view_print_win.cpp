// Printing the document on the printer device context that VWM_PRINT hands over.
#include <algorithm>
#include <cstdlib>

#include "modules/common/allow_other_processing.h"
#include "modules/common/view_messages.h"
#include "modules/document/host/doc_print.h"
#include "modules/document/host/view_busy_win.h"
#include "modules/document/host/view_host_win.h"
#include "platform/win_handles.h"

namespace wp {

namespace {

// The printer's pages, in the printer font and its own tab stops.
class PrinterSink : public PageSink {
public:
    PrinterSink(DocContext& c, HDC dc, HFONT font) : c_(c), dc_(dc), font_(font) {
        HGDIOBJ old = SelectObject(dc_, font_);
        TEXTMETRICA tm{};
        GetTextMetricsA(dc_, &tm);
        SIZE space{};
        GetTextExtentPoint32A(dc_, " ", 1, &space);
        SelectObject(dc_, old);
        lineHeight_ = std::max<int>(space.cy, 1);
        margin_ = space.cx;
        for (int i = 0; i < kTabStopCount; ++i) tabs_[i] = 8 * tm.tmAveCharWidth * i;
        width_ = GetDeviceCaps(dc_, HORZRES);
        height_ = GetDeviceCaps(dc_, VERTRES);
    }
    int PageWidth() const override { return width_; }
    int PageHeight() const override { return height_; }
    int LineHeight() const override { return lineHeight_; }
    int Margin() const override { return margin_; }
    int Measure(const char* text, int n) override {
        if (n <= 0) return 0;
        HGDIOBJ old = SelectObject(dc_, font_);
        const int w = LOWORD(GetTabbedTextExtentA(dc_, text, n, kTabStopCount, tabs_));
        SelectObject(dc_, old);
        return w;
    }
    bool StartPage() override {
        if (::StartPage(dc_) <= 0) return false;
        SelectObject(dc_, font_);
        return true;
    }
    bool EndPage() override { return ::EndPage(dc_) > 0; }
    void DrawLine(int y, const char* text, int n) override {
        TabbedTextOutA(dc_, 0, y, text, n, kTabStopCount, tabs_, 0);
    }
    bool Continue() override {
        zt::AllowOtherProcessing(dc_, 0);
        return c_.Printing != 0 && !DestroyPending(c_.ViewWnd.value);
    }

private:
    DocContext& c_;
    HDC dc_;
    HFONT font_;
    INT tabs_[kTabStopCount] = {};
    int lineHeight_ = 1, margin_ = 0, width_ = 0, height_ = 0;
};

// The view font at the printer's resolution.
HFONT CreatePrinterFont(HDC printer) {
    LOGFONTA lf = ModuleLogFont();
    rt::ScopedReleaseDC screen(nullptr);
    const int screenDpi = std::max(GetDeviceCaps(screen.Get(), LOGPIXELSY), 1);
    lf.lfHeight = -MulDiv(std::abs(lf.lfHeight), GetDeviceCaps(printer, LOGPIXELSY), screenDpi);
    lf.lfWidth = 0;
    HFONT font = CreateFontIndirectA(&lf);
    return font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FIXED_FONT));
}

// The printer device context of a PRINTDLG (its hDC at byte 16); null when unreadable.
HDC PrinterDcOf(LPARAM printDlg) {
    auto* pd = reinterpret_cast<const PRINTDLGA*>(printDlg);
    if (!pd || IsBadReadPtr(pd, sizeof(PRINTDLGA))) return nullptr;
    static_assert(offsetof(PRINTDLGA, hDC) == 16);
    return pd->hDC;
}

}  // namespace

void PrintDocument(DocContext& c, LPARAM printDlg) {
    HDC printer = PrinterDcOf(printDlg);
    if (!printer) return;
    HWND view = c.ViewWnd.value;
    if (!DocumentReady(c) || IsBusy(view)) {
        DeleteDC(printer);  // the job is refused; the device context is still ours to delete
        return;
    }
    BusyScope busy(view, RecordHandleOf(view), &c);
    EnableWindow(view, FALSE);
    c.Printing = 1;
    const std::uint32_t keepOffset = c.BufferOffset;
    const std::int16_t keepPos = c.BufPos;

    HFONT font = CreatePrinterFont(printer);
    SetAbortProc(printer, zt::AllowOtherProcessing);
    DOCINFOA info{};
    info.cbSize = sizeof info;
    if (StartDocA(printer, &info) > 0) {
        PrinterSink sink(c, printer, font);
        {
            BoundLayout bound(c, nullptr);
            PrintRange(bound.layout, sink, c.TextStart, c.TextEnd);
        }
        if (c.Printing && !DestroyPending(view)) {
            EndDoc(printer);
        } else {
            AbortDoc(printer);
        }
    } else {
        SendMessageA(ControlOf(c), zt::VWM_ERROR, zt::VERR_REFUSED, 0);
    }
    if (!DestroyPending(view)) {
        BoundLayout bound(c, nullptr);
        PositionBuffer(bound.layout, keepOffset);
        c.BufPos = keepPos;
        EnableWindow(view, TRUE);
    }
    c.Printing = 0;
    if (font != GetStockObject(SYSTEM_FIXED_FONT)) DeleteObject(font);
    DeleteDC(printer);
}

}  // namespace wp
