// Painting one screen of the document into the pane.
#include <algorithm>

#include "modules/document/host/view_host_win.h"
#include "platform/win_handles.h"

namespace wp {

int TabbedWidth(HDC dc, const char* text, int n) {
    if (n <= 0) return 0;
    return LOWORD(GetTabbedTextExtentA(dc, text, n, kTabStopCount, ModuleTabStops()));
}

int CharIndexAt(HDC dc, const LaidOutLine& line, int x) {
    int previous = 0;
    for (int i = 0; i < line.count && i < kMaxLineChars; ++i) {
        const int w = TabbedWidth(dc, line.text, i + 1);
        if (x <= w) return x >= previous + (w - previous) / 2 ? i + 1 : i;
        previous = w;
    }
    return line.count;
}

namespace {

struct RowPainter {
    DocContext& c;
    HDC dc;
    RECT pane;
    HBRUSH back;
    HBRUSH highlight;

    // Draws characters [from, to) at their place; answers the x after them.
    int Run(const LaidOutLine& line, int y, int from, int to, bool highlighted) {
        const int x = c.HorzOffset + TabbedWidth(dc, line.text, from);
        if (to <= from) return x;
        if (highlighted) {
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
        }
        TabbedTextOutA(dc, x, y, line.text + from, to - from, kTabStopCount, ModuleTabStops(),
                       c.HorzOffset);
        if (highlighted) {
            SetTextColor(dc, c.TextColor);
            SetBkColor(dc, c.BackColor);
        }
        return c.HorzOffset + TabbedWidth(dc, line.text, to);
    }

    void FillRest(int x, int y, HBRUSH brush) {
        RECT r{std::max<int>(x, pane.left), y, pane.right, y + c.LineHeight};
        if (r.left < r.right) FillRect(dc, &r, brush);
    }

    void Draw(int row, LaidOutLine& line) {
        const int y = row * c.LineHeight;
        const std::uint32_t start = c.LineStarts[row];
        SelMark* first = &c.SelAnchor;
        SelMark* last = &c.SelEnd;
        if (first->LineStart > last->LineStart) std::swap(first, last);
        const bool selected = c.SelActive && start >= first->LineStart && start <= last->LineStart;
        if (!selected) {
            FillRest(Run(line, y, 0, line.count, false), y, back);
        } else if (first->LineStart == start && last->LineStart == start) {
            SelMark* left = first->PixelX <= last->PixelX ? first : last;
            SelMark* right = left == first ? last : first;
            const int i1 = CharIndexAt(dc, line, left->PixelX);
            const int i2 = std::max(CharIndexAt(dc, line, right->PixelX), i1);
            left->Index = static_cast<std::uint16_t>(i1);
            right->Index = static_cast<std::uint16_t>(i2);
            Run(line, y, 0, i1, false);
            Run(line, y, i1, i2, true);
            FillRest(Run(line, y, i2, line.count, false), y, back);
        } else if (first->LineStart == start) {
            const int i = CharIndexAt(dc, line, first->PixelX);
            first->Index = static_cast<std::uint16_t>(i);
            Run(line, y, 0, i, false);
            FillRest(Run(line, y, i, line.count, true), y, highlight);
        } else if (last->LineStart == start) {
            const int i = CharIndexAt(dc, line, last->PixelX);
            last->Index = static_cast<std::uint16_t>(i);
            FillRest(Run(line, y, i, line.count, false), y, back);
            Run(line, y, 0, i, true);
        } else {
            FillRest(Run(line, y, 0, line.count, true), y, highlight);
        }
        InvertFound(line, y);
    }

    void InvertFound(const LaidOutLine& line, int y) {
        if (!c.FindActive || (line.foundStart < 0 && line.foundEnd < 0)) return;
        int left = pane.left;
        if (line.foundStart == 0) {
            left = c.HorzOffset;
        } else if (line.foundStart > 0) {
            left = c.HorzOffset + 1 + TabbedWidth(dc, line.text, line.foundStart);
        }
        int right = pane.right;
        if (line.foundEnd >= 0) right = c.HorzOffset + TabbedWidth(dc, line.text, line.foundEnd);
        const int textRight = c.HorzOffset + TabbedWidth(dc, line.text, line.count);
        if (left >= textRight && line.foundStart >= 0) return;
        RECT r{left, y, right, y + c.LineHeight};
        if (r.left < r.right) InvertRect(dc, &r);
    }
};

}  // namespace

void PaintPage(DocContext& c, HDC dc) {
    if (!DocumentReady(c)) return;
    ViewFontSelection font(c, dc);
    RECT pane{};
    GetClientRect(c.PaneWnd.value, &pane);
    rt::ScopedGdiObj<HRGN> clip(CreateRectRgnIndirect(&pane));
    SelectClipRgn(dc, clip);
    rt::ScopedGdiObj<HBRUSH> back(CreateSolidBrush(c.BackColor));
    rt::ScopedGdiObj<HBRUSH> highlight(CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT)));
    RowPainter painter{c, dc, pane, back, highlight};

    BoundLayout bound(c, dc);
    SeekTopLine(bound.layout);
    const int rows = PaintedRows(c);
    LaidOutLine line;
    for (int row = 0; row < rows; ++row) {
        c.LineStarts[row] = bound.layout.FilePos();
        LayOutLine(bound.layout, &line);
        painter.Draw(row, line);
    }
    c.LineStarts[rows] = 0;
    SelectClipRgn(dc, nullptr);
}

}  // namespace wp
