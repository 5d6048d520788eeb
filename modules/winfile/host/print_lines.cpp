// Printing the line list on the printer's device context that the control
// hands over; the device context is deleted when the job ends.
#include <cstddef>

#include "modules/winfile/host/string_list.h"
#include "modules/winfile/host/view_window.h"
#include "modules/winfile/print/page_printer.h"

namespace winfile {
namespace {

// The hDC field follows four 4-byte fields, so this holds only in a 32-bit build; 8-byte handles
// would stop compilation here.
static_assert(offsetof(PRINTDLGA, hDC) == 16, "the control's print record carries the printer at byte 16");

// Maps the page printer's steps onto GDI calls. It borrows the device context, which PrintLines
// deletes.
class PrinterPageTarget : public PageTarget {
public:
    explicit PrinterPageTarget(HDC dc) : dc_(dc) {}
    void StartDocument() override {
        DOCINFOA document{};
        document.cbSize = sizeof document;
        StartDocA(dc_, &document);
    }
    // The leading :: is needed because the plain name would find this method, which takes no
    // argument.
    void StartPage() override { ::StartPage(dc_); }
    void DrawLine(int y, const std::string& text, int tabWidth) override {
        const INT tabStop = tabWidth;
        const int length = static_cast<int>(std::min<std::size_t>(text.size(), kMaxDrawnLength));
        // With a single tab stop given, GDI repeats it at equal distances: a tabWidth of 80 puts
        // stops at 80, 160, 240 and so on.
        TabbedTextOutA(dc_, 0, y, text.c_str(), length, 1, &tabStop, 0);
    }
    void EndPage() override { ::EndPage(dc_); }
    void EndDocument() override { EndDoc(dc_); }

private:
    HDC dc_;
};
static_assert(sizeof(DOCINFOA) == 20);

}  // namespace

void PrintLines(HWND, WinFileContext& context, HDC printer) {
    if (!printer) return;
    context.Printing = 1;
    TEXTMETRICA metrics{};
    GetTextMetricsA(printer, &metrics);
    // Page height and character sizes both come from the printer's own context, so they share its
    // units.
    const PageMetrics page{GetDeviceCaps(printer, VERTRES), static_cast<int>(metrics.tmHeight),
                           static_cast<int>(metrics.tmAveCharWidth)};
    PrinterPageTarget target(printer);
    PrintLinePages(target, page, context.LineCount, [&context](int line) { return LineText(context, line); },
                   context.Printing);
    context.Printing = 0;
    DeleteDC(printer);
}

}  // namespace winfile
