#include "control/worksheet_grid/worksheet_grid.h"

#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

#include "control/worksheet_grid/cell_text_fit.h"
#include "control/worksheet_grid/worksheet_cells.h"
#include "modules/common/column_letters.h"
#include "modules/common/file_types.h"
#include "modules/common/view_messages.h"
#include "modules/common/worksheet_context.h"

namespace ztview {
namespace {

HINSTANCE ThisModule() {
    HMODULE m = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&ThisModule), &m);
    return m;
}

// The pixels a text takes in the font selected into `dc`.
std::function<int(std::string_view)> TextWidthOn(HDC dc) {
    return [dc](std::string_view text) {
        SIZE size{};
        GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
        return static_cast<int>(size.cx);
    };
}

// Lets the cells go of their file when the scope ends: held over each message
// and each call from the control, so that the next one reads the file by its
// name afresh, as it then is.
class ReleaseFileAtEnd {
public:
    explicit ReleaseFileAtEnd(GridCells& cells) : cells_(cells) {}
    ~ReleaseFileAtEnd() { cells_.ReleaseFile(); }
    ReleaseFileAtEnd(const ReleaseFileAtEnd&) = delete;
    ReleaseFileAtEnd& operator=(const ReleaseFileAtEnd&) = delete;

private:
    GridCells& cells_;
};

}  // namespace

bool WorksheetGrid::RegisterGridClass() const {
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &WorksheetGrid::WndProc;
    wc.hInstance = ThisModule();
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = className_.c_str();
    WNDCLASSA existing{};
    if (GetClassInfoA(wc.hInstance, wc.lpszClassName, &existing)) return true;
    return RegisterClassA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

namespace {

std::string SheetName(int sheet) {
    std::string s = zt::ColumnLetters(sheet);
    return s;
}

bool ContainsText(const std::string& hay, const std::string& needle, bool matchCase) {
    if (matchCase) return hay.find(needle) != std::string::npos;
    auto lower = [](std::string s) {
        CharLowerBuffA(s.data(), static_cast<DWORD>(s.size()));
        return s;
    };
    return lower(hay).find(lower(needle)) != std::string::npos;
}

}  // namespace

WorksheetGrid::WorksheetGrid(HMODULE worksheetModule, int kind, Listener* listener)
    : WorksheetGrid(std::make_unique<WorksheetCells>(worksheetModule, kind, [this] { return hwnd_; }), kClassName,
                    listener) {}

WorksheetGrid::WorksheetGrid(std::unique_ptr<GridCells> cells, std::string className, Listener* listener)
    : cells_(std::move(cells)), className_(std::move(className)), listener_(listener) {
    NONCLIENTMETRICSA ncm{};
    ncm.cbSize = sizeof ncm;
    std::strcpy(logFont_.lfFaceName, "Courier New");
    logFont_.lfHeight = -13;
    if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0)) logFont_ = ncm.lfMessageFont;
}

WorksheetGrid::~WorksheetGrid() {
    cells_->Close();
    if (hwnd_) {
        SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

HWND WorksheetGrid::Create(HWND parent, const RECT& place) {
    if (!RegisterGridClass()) return nullptr;
    hwnd_ = CreateWindowExA(0, className_.c_str(), "", WS_CHILD | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP,
                            place.left, place.top, place.right - place.left, place.bottom - place.top, parent,
                            nullptr, ThisModule(), this);
    if (!hwnd_) return nullptr;
    font_.Reset(CreateFontIndirectA(&logFont_));
    MeasureFont();
    OnSize();
    return hwnd_;
}

bool WorksheetGrid::Open(const std::string& path) {
    ReleaseFileAtEnd releaseFile(*cells_);
    path_ = path;
    sheet_ = 0;
    topRow_ = leftCol_ = curRow_ = curCol_ = anchorRow_ = anchorCol_ = 0;
    selected_ = false;
    const bool ok = cells_->Open(path);
    Changed();
    return ok;
}

bool WorksheetGrid::ShowSheet(int sheet) {
    ReleaseFileAtEnd releaseFile(*cells_);
    if (!cells_->Loaded() || sheet < 0 || sheet >= SheetCount() || sheet == sheet_) return false;
    if (!cells_->OpenSheet(sheet)) return false;
    sheet_ = sheet;
    topRow_ = leftCol_ = curRow_ = curCol_ = anchorRow_ = anchorCol_ = 0;
    selected_ = false;
    Changed();
    return true;
}

int WorksheetGrid::SheetCount() const { return cells_->SheetCount(); }

LRESULT WorksheetGrid::CellsFilled(WPARAM, LPARAM) { return 1; }

void WorksheetGrid::SetFont(const LOGFONTA& font) {
    logFont_ = font;
    font_.Reset(CreateFontIndirectA(&logFont_));
    MeasureFont();
    Changed();
}

void WorksheetGrid::SetColors(COLORREF text, COLORREF back) {
    textColor_ = text;
    backColor_ = back;
    if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
}

void WorksheetGrid::MeasureFont() {
    if (!hwnd_) return;
    rt::ScopedReleaseDC dc(hwnd_);
    rt::ScopedSelectObject use(dc.Get(), font_.Get() ? font_.Get() : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc.Get(), &tm);
    m_.charWidth = std::max<int>(1, tm.tmAveCharWidth);
    m_.rowHeight = std::max<int>(1, tm.tmHeight + 2);
    m_.rowHeaderWidth = m_.charWidth * RowNumberChars(6) + 6;
    m_.infoHeight = m_.rowHeight + 2;
}

int WorksheetGrid::LastRow() const { return cells_->Loaded() ? std::max(0, cells_->RowCount() - 1) : 0; }

int WorksheetGrid::LastColumn() const { return cells_->Loaded() ? cells_->LastColumn() : 0; }

int WorksheetGrid::RowNumberChars(int least) const {
    return std::max(least, static_cast<int>(std::to_string(LastRow() + 1).size()) + 1);
}

int WorksheetGrid::ColumnPixels(int column) const { return ColumnPixels(column, m_.charWidth); }

int WorksheetGrid::ColumnPixels(int column, int charWidth) const {
    const int chars = cells_->ColumnChars(column);
    return chars <= 0 ? 0 : chars * charWidth + 4;
}

RECT WorksheetGrid::CellArea(const RECT& client) const {
    return {client.left + m_.rowHeaderWidth, client.top + m_.tabsHeight + m_.rowHeight, client.right,
            std::max(client.top + m_.tabsHeight + m_.rowHeight, client.bottom - m_.infoHeight)};
}

int WorksheetGrid::VisibleRows() const {
    RECT client{};
    GetClientRect(hwnd_, &client);
    const RECT area = CellArea(client);
    return std::max(1, static_cast<int>((area.bottom - area.top) / m_.rowHeight));
}

int WorksheetGrid::VisibleColumns() const {
    RECT client{};
    GetClientRect(hwnd_, &client);
    const RECT area = CellArea(client);
    int n = 0;
    for (int x = area.left, c = leftCol_; c <= LastColumn() && x + ColumnPixels(c) <= area.right; ++c, ++n)
        x += ColumnPixels(c);
    return std::max(1, n);
}

bool WorksheetGrid::HitCell(int x, int y, int& row, int& column) const {
    RECT client{};
    GetClientRect(hwnd_, &client);
    const RECT area = CellArea(client);
    if (x < area.left || y < area.top || y >= area.bottom) return false;
    row = topRow_ + (y - area.top) / m_.rowHeight;
    int left = area.left;
    for (int c = leftCol_; c <= LastColumn(); ++c) {
        const int w = ColumnPixels(c);
        if (x < left + w) {
            column = c;
            return row <= LastRow();
        }
        left += w;
    }
    return false;
}

int WorksheetGrid::HitTab(int x, int y) const {
    if (m_.tabsHeight == 0 || y < 0 || y >= m_.tabsHeight || x < m_.rowHeaderWidth) return -1;
    const int tab = (x - m_.rowHeaderWidth) / (m_.charWidth * 5);
    return tab < SheetCount() ? tab : -1;
}

void WorksheetGrid::Changed() {
    m_.tabsHeight = SheetCount() > 1 ? m_.rowHeight + 4 : 0;
    m_.rowHeaderWidth = m_.charWidth * RowNumberChars(6) + 6;
    UpdateScrollBars();
    UpdateInfo();
    if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
}

void WorksheetGrid::UpdateInfo() {
    info_ = cells_->Loaded() ? cells_->CellInfo(curRow_, curCol_) : std::string();
}

void WorksheetGrid::UpdateScrollBars() {
    if (!hwnd_) return;
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    si.nMin = 0;
    si.nMax = LastRow();
    si.nPage = static_cast<UINT>(VisibleRows());
    si.nPos = topRow_;
    SetScrollInfo(hwnd_, SB_VERT, &si, TRUE);
    si.nMax = LastColumn();
    si.nPage = static_cast<UINT>(VisibleColumns());
    si.nPos = leftCol_;
    SetScrollInfo(hwnd_, SB_HORZ, &si, TRUE);
}

void WorksheetGrid::OnSize() { Changed(); }

void WorksheetGrid::OnScroll(int bar, int code) {
    const bool vertical = bar == SB_VERT;
    int& pos = vertical ? topRow_ : leftCol_;
    const int page = vertical ? VisibleRows() : VisibleColumns();
    const int last = vertical ? LastRow() : LastColumn();
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_TRACKPOS;
    GetScrollInfo(hwnd_, bar, &si);
    switch (code) {
        case SB_LINEUP: --pos; break;
        case SB_LINEDOWN: ++pos; break;
        case SB_PAGEUP: pos -= page; break;
        case SB_PAGEDOWN: pos += page; break;
        case SB_THUMBTRACK: case SB_THUMBPOSITION: pos = si.nTrackPos; break;
        case SB_TOP: pos = 0; break;
        case SB_BOTTOM: pos = last; break;
        default: return;
    }
    pos = std::clamp(pos, 0, std::max(0, last - page + 1));
    UpdateScrollBars();
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void WorksheetGrid::EnsureVisible() {
    const int rows = VisibleRows();
    if (curRow_ < topRow_) topRow_ = curRow_;
    if (curRow_ >= topRow_ + rows) topRow_ = curRow_ - rows + 1;
    if (curCol_ < leftCol_) leftCol_ = curCol_;
    while (curCol_ >= leftCol_ + VisibleColumns() && leftCol_ < curCol_) ++leftCol_;
}

void WorksheetGrid::MoveCursor(int row, int column, bool extend) {
    curRow_ = std::clamp(row, 0, LastRow());
    curCol_ = std::clamp(column, 0, LastColumn());
    if (!extend) {
        anchorRow_ = curRow_;
        anchorCol_ = curCol_;
    }
    const bool was = selected_;
    selected_ = true;
    EnsureVisible();
    UpdateScrollBars();
    UpdateInfo();
    InvalidateRect(hwnd_, nullptr, FALSE);
    if (listener_ && !was) listener_->SelectionChanged(true);
}

void WorksheetGrid::OnKeyDown(WPARAM key) {
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    switch (key) {
        case VK_LEFT: MoveCursor(curRow_, curCol_ - 1, shift); break;
        case VK_RIGHT: case VK_TAB: MoveCursor(curRow_, curCol_ + 1, shift); break;
        case VK_UP: MoveCursor(curRow_ - 1, curCol_, shift); break;
        case VK_DOWN: case VK_RETURN: MoveCursor(curRow_ + 1, curCol_, shift); break;
        case VK_PRIOR:
            if (control) ShowSheet(sheet_ - 1);
            else MoveCursor(curRow_ - VisibleRows(), curCol_, shift);
            break;
        case VK_NEXT:
            if (control) ShowSheet(sheet_ + 1);
            else MoveCursor(curRow_ + VisibleRows(), curCol_, shift);
            break;
        case VK_HOME: MoveCursor(control ? 0 : curRow_, 0, shift); break;
        case VK_END: MoveCursor(control ? LastRow() : curRow_, LastColumn(), shift); break;
        case 'A': if (control) SelectAll(); break;
        case 'C': case VK_INSERT: if (control) Copy(); break;
        default: break;
    }
}

void WorksheetGrid::OnMouseDown(int x, int y, bool extend) {
    SetFocus(hwnd_);
    const int tab = HitTab(x, y);
    if (tab >= 0) {
        ShowSheet(tab);
        return;
    }
    int row = 0, column = 0;
    if (!HitCell(x, y, row, column)) return;
    MoveCursor(row, column, extend);
    dragging_ = true;
    SetCapture(hwnd_);
}

void WorksheetGrid::OnMouseMove(int x, int y) {
    if (!dragging_) return;
    int row = 0, column = 0;
    if (HitCell(x, y, row, column) && (row != curRow_ || column != curCol_)) MoveCursor(row, column, true);
}

void WorksheetGrid::SelectAll() {
    ReleaseFileAtEnd releaseFile(*cells_);
    if (!cells_->Loaded()) return;
    anchorRow_ = 0;
    anchorCol_ = 0;
    curRow_ = LastRow();
    curCol_ = LastColumn();
    selected_ = true;
    UpdateInfo();
    if (hwnd_) InvalidateRect(hwnd_, nullptr, FALSE);
    if (listener_) listener_->SelectionChanged(true);
}

std::string WorksheetGrid::SelectionText() {
    ReleaseFileAtEnd releaseFile(*cells_);
    std::string out;
    GatherSelection(SIZE_MAX, out);
    return out;
}

bool WorksheetGrid::GatherSelection(std::size_t most, std::string& out) {
    out.clear();
    if (!cells_->Loaded()) return true;
    const int r0 = std::min(anchorRow_, curRow_), r1 = std::min(std::max(anchorRow_, curRow_), LastRow());
    const int c0 = std::min(anchorCol_, curCol_), c1 = std::max(anchorCol_, curCol_);
    const bool table = cells_->IsTable();
    if (table && c0 == 0 && c1 == LastColumn()) {
        // Whole records: every line ends with CR LF, the field names first.
        for (int c = c0; c <= c1; ++c) {
            if (c > c0) out += '\t';
            out += cells_->ColumnHead(c);
        }
        out += "\r\n";
        for (int r = r0; r <= r1 && r < cells_->RowCount() && out.size() <= most; ++r) {
            for (int c = c0; c <= c1; ++c) {
                std::string text;
                int alignment = 0;
                if (c > c0) out += '\t';
                if (cells_->ShownText(r, c, text, alignment)) out += text;
            }
            out += "\r\n";
        }
        return out.size() <= most;
    }
    for (int r = r0; r <= r1 && out.size() <= most; ++r) {
        std::string line;
        std::size_t kept = 0;  // length up to the last cell with text
        for (int c = c0; c <= c1; ++c) {
            if (c > c0) line += '\t';
            std::string text;
            int alignment = 0;
            if (cells_->ShownText(r, c, text, alignment)) {
                line += text;
                kept = line.size();
            }
        }
        // A table's lines keep their empty cells, so the columns stay in line.
        if (!table) line.resize(kept);
        if (r > r0) out += "\r\n";
        out += line;
    }
    // No empty lines after the last text.
    while (out.size() >= 2 && out.compare(out.size() - 2, 2, "\r\n") == 0) out.resize(out.size() - 2);
    return out.size() <= most;
}

WorksheetGrid::CopyOutcome WorksheetGrid::CopySelection() {
    ReleaseFileAtEnd releaseFile(*cells_);
    std::string text;
    if (!GatherSelection(kMostCopiedBytes, text)) return CopyOutcome::TooLarge;
    if (text.empty()) return CopyOutcome::Nothing;
    rt::ScopedGlobal block(GlobalAlloc(GMEM_MOVEABLE, text.size() + 1));
    if (!block.Get()) return CopyOutcome::NoClipboard;
    {
        rt::ScopedGlobalLock lock(block.Get());
        if (!lock.Get()) return CopyOutcome::NoClipboard;
        std::memcpy(lock.Get(), text.c_str(), text.size() + 1);
    }
    rt::ScopedClipboard clipboard(hwnd_);
    if (!clipboard.Open() || !EmptyClipboard()) return CopyOutcome::NoClipboard;
    if (!SetClipboardData(CF_TEXT, block.Get())) return CopyOutcome::NoClipboard;
    block.Release();  // the clipboard owns it now
    return CopyOutcome::Copied;
}

int WorksheetGrid::Find(const std::string& text, bool matchCase) {
    ReleaseFileAtEnd releaseFile(*cells_);
    if (text.empty()) {
        lastFind_.clear();
        return zt::VFIND_CLEARED;
    }
    const bool again = text == lastFind_;
    lastFind_ = text;
    if (!cells_->Loaded()) return zt::VFIND_NOTFOUND;
    int startColumn = curCol_ + (again || selected_ ? 1 : 0);
    for (int r = curRow_; r <= LastRow() && r < cells_->RowCount(); ++r, startColumn = 0) {
        for (int column : cells_->FilledColumns(r)) {
            if (column < startColumn) continue;
            std::string shown;
            int alignment = 0;
            if (cells_->ShownText(r, column, shown, alignment) && ContainsText(shown, text, matchCase)) {
                MoveCursor(r, column, false);
                return zt::VFIND_FOUND;
            }
        }
    }
    return again ? zt::VFIND_NOMORE : zt::VFIND_NOTFOUND;
}

bool WorksheetGrid::FittedCell(HDC dc, int row, int column, int cellWidth, FittedCellText* out) {
    std::string text;
    int alignment = zt::CELL_LEFT;
    bool isNumber = false;
    if (!cells_->ShownText(row, column, text, alignment, &isNumber)) return false;
    *out = FitCellText(std::move(text), alignment, isNumber, cellWidth, TextWidthOn(dc));
    // A table's cells stay inside their columns.
    if (cells_->IsTable()) out->runsOn = false;
    return true;
}

std::string WorksheetGrid::DrawnCellText(int row, int column) {
    ReleaseFileAtEnd releaseFile(*cells_);
    if (!hwnd_ || !cells_->Loaded()) return {};
    rt::ScopedReleaseDC dc(hwnd_);
    rt::ScopedSelectObject use(dc.Get(), font_.Get() ? font_.Get() : GetStockObject(DEFAULT_GUI_FONT));
    FittedCellText fitted;
    // The cell's text lies 2 pixels inside its left edge and 3 inside its right.
    if (!FittedCell(dc.Get(), row, column, ColumnPixels(column) - 5, &fitted)) return {};
    return fitted.text;
}

void WorksheetGrid::DrawCells(HDC dc, const RECT& area, int firstRow, int firstColumn, const Metrics& m,
                              bool screen) {
    const COLORREF gridLine = RGB(192, 192, 192);
    rt::ScopedGdiObj<HPEN> pen(CreatePen(PS_SOLID, 1, gridLine));
    rt::ScopedGdiObj<HBRUSH> headerBrush(CreateSolidBrush(GetSysColor(COLOR_BTNFACE)));
    rt::ScopedGdiObj<HBRUSH> selectBrush(CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT)));
    rt::ScopedSelectObject usePen(dc, pen.Get());
    SetBkMode(dc, TRANSPARENT);

    const int top = area.top + m.rowHeight;
    const int left = area.left + m.rowHeaderWidth;
    // Column positions of the visible columns.
    std::vector<int> xs;
    std::vector<int> columns;
    for (int c = firstColumn, x = left; c <= LastColumn() && x < area.right; ++c) {
        xs.push_back(x);
        columns.push_back(c);
        x += ColumnPixels(c, m.charWidth);
    }
    if (xs.empty()) return;
    const bool table = cells_->IsTable();
    auto columnRight = [&](std::size_t i) {
        return i + 1 < xs.size() ? xs[i + 1] : xs[i] + ColumnPixels(columns[i], m.charWidth);
    };

    // Headers.
    RECT colHeader{area.left, area.top, area.right, top};
    FillRect(dc, &colHeader, headerBrush.Get());
    RECT rowHeader{area.left, top, left, area.bottom};
    FillRect(dc, &rowHeader, headerBrush.Get());
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    for (std::size_t i = 0; i < xs.size(); ++i) {
        RECT r{xs[i], area.top, columnRight(i), top};
        const std::string head = cells_->ColumnHead(columns[i]);
        DrawTextA(dc, head.c_str(), static_cast<int>(head.size()), &r,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | (table ? DT_END_ELLIPSIS : 0));
        MoveToEx(dc, r.right - 1, area.top, nullptr);
        LineTo(dc, r.right - 1, area.bottom);
    }
    const int r0 = std::min(anchorRow_, curRow_), r1 = std::max(anchorRow_, curRow_);
    const int c0 = std::min(anchorCol_, curCol_), c1 = std::max(anchorCol_, curCol_);
    const int rows = cells_->RowCount();
    for (int row = firstRow, y = top; row <= LastRow() && row < rows && y < area.bottom; ++row, y += m.rowHeight) {
        RECT header{area.left, y, left, y + m.rowHeight};
        // A deleted record is drawn in grey, its number too.
        const bool marked = cells_->RowMarked(row);
        const COLORREF rowText = marked ? GetSysColor(COLOR_GRAYTEXT) : textColor_;
        // Each row's number in the heads' colour, whatever colour the row before left.
        SetTextColor(dc, marked ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(COLOR_BTNTEXT));
        const std::string number = std::to_string(row + 1);
        DrawTextA(dc, number.c_str(), static_cast<int>(number.size()), &header, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        MoveToEx(dc, area.left, y + m.rowHeight - 1, nullptr);
        LineTo(dc, area.right, y + m.rowHeight - 1);

        if (screen && selected_ && row >= r0 && row <= r1) {
            for (std::size_t i = 0; i < xs.size(); ++i) {
                if (columns[i] < c0 || columns[i] > c1) continue;
                RECT cell{xs[i], y, columnRight(i) - 1, y + m.rowHeight - 1};
                FillRect(dc, &cell, selectBrush.Get());
            }
        }
        // The row's cells, each with its alignment; a left-aligned text runs on over empty cells.
        const std::vector<int> filled = cells_->FilledColumns(row);
        for (std::size_t k = 0; k < filled.size(); ++k) {
            const int column = filled[k];
            if (column < firstColumn || column > columns.back()) continue;
            const std::size_t i = static_cast<std::size_t>(column - firstColumn);
            RECT cell{xs[i] + 2, y, columnRight(i) - 3, y + m.rowHeight - 1};
            FittedCellText fitted;
            if (!FittedCell(dc, row, column, static_cast<int>(cell.right - cell.left), &fitted)) continue;
            const std::string& text = fitted.text;
            UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (table ? DT_END_ELLIPSIS : 0);
            if (fitted.alignment == zt::CELL_RIGHT) {
                format |= DT_RIGHT;
            } else if (fitted.alignment == zt::CELL_CENTER) {
                format |= DT_CENTER;
            } else if (fitted.runsOn) {
                const int nextColumn = k + 1 < filled.size() ? filled[k + 1] : LastColumn() + 1;
                const std::size_t j = static_cast<std::size_t>(std::min(nextColumn, columns.back() + 1) - firstColumn);
                cell.right = (j < xs.size() ? xs[j] : area.right) - 3;
            }
            const bool inSelection = screen && selected_ && row >= r0 && row <= r1 && column >= c0 && column <= c1;
            SetTextColor(dc, inSelection ? GetSysColor(COLOR_HIGHLIGHTTEXT) : rowText);
            DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &cell, format);
        }
        if (screen && row == curRow_) {
            for (std::size_t i = 0; i < xs.size(); ++i) {
                if (columns[i] != curCol_) continue;
                RECT cell{xs[i], y, columnRight(i) - 1, y + m.rowHeight - 1};
                FrameRect(dc, &cell, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            }
        }
    }
}

void WorksheetGrid::PaintContent(HDC dc, const RECT& client) {
    rt::ScopedGdiObj<HBRUSH> back(CreateSolidBrush(backColor_));
    FillRect(dc, &client, back.Get());
    if (!cells_->Loaded()) return;
    rt::ScopedSelectObject useFont(dc, font_.Get() ? font_.Get() : GetStockObject(DEFAULT_GUI_FONT));
    RECT cells{client.left, client.top + m_.tabsHeight, client.right, client.bottom - m_.infoHeight};
    {
        // Keep the grid out of the tabs and the information line.
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, cells.left, cells.top, cells.right, cells.bottom);
        DrawCells(dc, cells, topRow_, leftCol_, m_, true);
        RestoreDC(dc, saved);
    }
    SetBkMode(dc, TRANSPARENT);
    if (m_.tabsHeight > 0) {
        RECT strip{client.left, client.top, client.right, client.top + m_.tabsHeight};
        FillRect(dc, &strip, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
        for (int s = 0; s < SheetCount(); ++s) {
            RECT tab{m_.rowHeaderWidth + s * m_.charWidth * 5, client.top + 1,
                     m_.rowHeaderWidth + (s + 1) * m_.charWidth * 5 - 2, client.top + m_.tabsHeight - 1};
            FillRect(dc, &tab, reinterpret_cast<HBRUSH>((s == sheet_ ? COLOR_WINDOW : COLOR_BTNSHADOW) + 1));
            SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
            const std::string name = SheetName(s);
            DrawTextA(dc, name.c_str(), static_cast<int>(name.size()), &tab, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
    }
    RECT line{client.left, client.bottom - m_.infoHeight, client.right, client.bottom};
    FillRect(dc, &line, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    line.left += 4;
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawTextA(dc, info_.c_str(), static_cast<int>(info_.size()), &line, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void WorksheetGrid::Print(HDC printer) {
    ReleaseFileAtEnd releaseFile(*cells_);
    if (printer == nullptr) return;
    if (cells_->Loaded()) {
        DOCINFOA doc{};
        doc.cbSize = sizeof doc;
        doc.lpszDocName = cells_->IsTable() ? "Table" : "Worksheet";
        if (StartDocA(printer, &doc) > 0) {
            LOGFONTA lf = logFont_;
            lf.lfHeight = MulDiv(lf.lfHeight, GetDeviceCaps(printer, LOGPIXELSY), 96);
            rt::ScopedGdiObj<HFONT> font(CreateFontIndirectA(&lf));
            rt::ScopedSelectObject useFont(printer, font.Get());
            TEXTMETRICA tm{};
            GetTextMetricsA(printer, &tm);
            Metrics pm;
            pm.charWidth = std::max<int>(1, tm.tmAveCharWidth);
            pm.rowHeight = std::max<int>(1, tm.tmHeight + tm.tmHeight / 4);
            pm.rowHeaderWidth = pm.charWidth * RowNumberChars(7);
            const int margin = GetDeviceCaps(printer, LOGPIXELSX) / 2;
            const RECT page{margin, margin, GetDeviceCaps(printer, HORZRES) - margin,
                            GetDeviceCaps(printer, VERTRES) - margin};
            const int rowsPerPage = std::max(1, static_cast<int>((page.bottom - page.top) / pm.rowHeight) - 1);
            for (int first = 0; first <= LastRow(); first += rowsPerPage) {
                if (StartPage(printer) <= 0) break;
                DrawCells(printer, page, first, 0, pm, false);
                EndPage(printer);
            }
            EndDoc(printer);
        }
    }
    DeleteDC(printer);
}

LRESULT CALLBACK WorksheetGrid::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        auto* grid = static_cast<WorksheetGrid*>(create->lpCreateParams);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(grid));
        if (grid) grid->hwnd_ = hwnd;
    }
    auto* self = reinterpret_cast<WorksheetGrid*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcA(hwnd, message, wParam, lParam);
    ReleaseFileAtEnd releaseFile(*self->cells_);
    return self->HandleMessage(message, wParam, lParam);
}

LRESULT WorksheetGrid::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd_, &ps);
            RECT client;
            GetClientRect(hwnd_, &client);
            PaintContent(dc, client);
            EndPaint(hwnd_, &ps);
            return 0;
        }
        case WM_PRINTCLIENT: {
            RECT client;
            GetClientRect(hwnd_, &client);
            PaintContent(reinterpret_cast<HDC>(wParam), client);
            return 0;
        }
        case WM_ERASEBKGND: return 1;
        // The window's text is its information line.
        case WM_GETTEXTLENGTH: return static_cast<LRESULT>(info_.size());
        case WM_GETTEXT: {
            if (wParam == 0 || lParam == 0) return 0;
            const std::size_t n = std::min<std::size_t>(info_.size(), wParam - 1);
            std::memcpy(reinterpret_cast<char*>(lParam), info_.data(), n);
            reinterpret_cast<char*>(lParam)[n] = '\0';
            return static_cast<LRESULT>(n);
        }
        case WM_SIZE: OnSize(); return 0;
        case WM_VSCROLL: OnScroll(SB_VERT, LOWORD(wParam)); return 0;
        case WM_HSCROLL: OnScroll(SB_HORZ, LOWORD(wParam)); return 0;
        case WM_MOUSEWHEEL: {
            const int lines = -GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3;
            for (int i = 0; i < std::abs(lines); ++i) OnScroll(SB_VERT, lines > 0 ? SB_LINEDOWN : SB_LINEUP);
            return 0;
        }
        case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
        case WM_KEYDOWN: OnKeyDown(wParam); return 0;
        case WM_LBUTTONDOWN:
            OnMouseDown(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), (wParam & MK_SHIFT) != 0);
            return 0;
        case WM_MOUSEMOVE: OnMouseMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
        case WM_LBUTTONUP:
            if (dragging_) {
                dragging_ = false;
                ReleaseCapture();
            }
            return 0;
        case WM_SETFOCUS: case WM_KILLFOCUS: InvalidateRect(hwnd_, nullptr, FALSE); return 0;
        default: return DefWindowProcA(hwnd_, message, wParam, lParam);
    }
}

}  // namespace ztview
