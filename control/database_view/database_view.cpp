#include "control/database_view/database_view.h"

#include <algorithm>
#include <cmath>

#include "control/file_probe_win.h"

namespace ztview {

namespace {

constexpr int kMargin = 4;
constexpr std::size_t kRecordsPerRead = 256;
// The most text one copy gathers.
constexpr std::size_t kMostCopiedBytes = 8u << 20;

}  // namespace

DatabaseView::~DatabaseView() = default;

OpenOutcome DatabaseView::Read(const std::string& path, int kind) {
    source_.reset();
    allSelected_ = false;
    path_ = path;
    DiskFileProbe probe(path);
    if (!probe.ok()) return {false, 259};
    source_ = OpenTableSource(probe, kind);
    if (!source_) return {false, 0};
    SetInformation(source_->Description());
    Measure(ViewFont());
    return {true, 0};
}

void DatabaseView::ApplyFont(const LOGFONTA& font) {
    Measure(font);
    OwnView::ApplyFont(font);
}

void DatabaseView::Measure(const LOGFONTA& font) {
    const FontMeasure measure(Window(), font);
    lineHeight_ = measure.lineHeight;
    const int charWidth = measure.charWidth;
    columnLeft_.assign(1, kMargin);
    if (!source_) return;
    for (const TableColumn& column : source_->Columns())
        columnLeft_.push_back(columnLeft_.back() + (column.widthChars + 2) * charWidth);
    const long long height = static_cast<long long>(source_->RowCount() + 1) * lineHeight_ + 2 * kMargin;
    SetContentSize(columnLeft_.back(), static_cast<int>(std::min<long long>(height, 0x7FFFFFFF)));
}

void DatabaseView::DrawContent(HDC dc, POINT at, double scale) {
    if (!source_ || source_->Columns().empty() || columnLeft_.size() != source_->Columns().size() + 1) return;
    const std::vector<TableColumn>& columns = source_->Columns();
    LOGFONTA font = ViewFont();
    font.lfHeight = static_cast<LONG>(std::lround(font.lfHeight * scale));
    rt::ScopedGdiObj<HFONT> f(CreateFontIndirectA(&font));
    rt::ScopedSelectObject use(dc, f.Get());
    RECT clip{};
    GetClipBox(dc, &clip);
    const double lineH = lineHeight_ * scale;
    const double top = at.y + kMargin * scale;
    const long long lines = static_cast<long long>(source_->RowCount()) + 1;
    const long long first = std::max(0LL, static_cast<long long>((clip.top - top) / lineH));
    const long long last = std::min(lines - 1, static_cast<long long>((clip.bottom - top) / lineH) + 1);
    if (first > last) return;
    // Only the records on the screen are read.
    std::vector<TableRow> records;
    if (last >= 1) {
        DiskFileProbe probe(path_);
        const std::uint64_t from = static_cast<std::uint64_t>(std::max(1LL, first) - 1);
        records = source_->ReadRows(probe, from, static_cast<std::size_t>(last - std::max(1LL, first) + 1));
    }
    const COLORREF text = GetTextColor(dc), back = GetBkColor(dc);
    const int right = at.x + static_cast<int>(std::lround(columnLeft_.back() * scale));
    SetBkMode(dc, TRANSPARENT);
    for (long long line = first; line <= last; ++line) {
        const int y = static_cast<int>(std::lround(top + line * lineH));
        const int bottom = static_cast<int>(std::lround(top + (line + 1) * lineH));
        const TableRow* record = nullptr;
        if (line >= 1) {
            const auto index = static_cast<std::size_t>(line - std::max(1LL, first));
            if (index >= records.size()) break;  // the file changed under the view
            record = &records[index];
        }
        if (allSelected_) {
            RECT row{std::min<LONG>(clip.left, at.x), y, std::max<LONG>(clip.right, right), bottom};
            SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
            ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &row, nullptr, 0, nullptr);
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        } else if (!record || record->deleted) {
            SetTextColor(dc, record ? GetSysColor(COLOR_GRAYTEXT) : text);
        }
        for (std::size_t c = 0; c < columns.size(); ++c) {
            static const std::string kNone;
            const std::string& cell = record ? (c < record->cells.size() ? record->cells[c] : kNone) : columns[c].name;
            const int left = at.x + static_cast<int>(std::lround(columnLeft_[c] * scale));
            const int end = at.x + static_cast<int>(std::lround(columnLeft_[c + 1] * scale)) -
                            static_cast<int>(std::lround(8 * scale));
            RECT box{left, y, end, bottom};
            const bool toRight = record && columns[c].rightAligned;
            DrawTextA(dc, cell.c_str(), static_cast<int>(cell.size()), &box,
                      DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | (toRight ? DT_RIGHT : DT_LEFT));
        }
        SetTextColor(dc, text);
        SetBkColor(dc, back);
    }
    SetBkMode(dc, OPAQUE);
}

void DatabaseView::SelectAll() {
    if (!source_ || source_->Columns().empty()) return;
    allSelected_ = true;
    Repaint();
    Services().SelectionChanged(true);
}

void DatabaseView::Copy() {
    if (!allSelected_ || !source_ || source_->Columns().empty()) return;
    std::string text;
    const std::vector<TableColumn>& columns = source_->Columns();
    for (std::size_t c = 0; c < columns.size(); ++c) text += (c ? "\t" : "") + columns[c].name;
    text += "\r\n";
    DiskFileProbe probe(path_);
    for (std::uint64_t from = 0; from < source_->RowCount() && text.size() < kMostCopiedBytes;) {
        const auto records = source_->ReadRows(probe, from, kRecordsPerRead);
        if (records.empty()) break;
        for (const TableRow& r : records) {
            for (std::size_t c = 0; c < r.cells.size(); ++c) text += (c ? "\t" : "") + r.cells[c];
            text += "\r\n";
        }
        from += records.size();
    }
    if (text.size() >= kMostCopiedBytes) {
        Services().ReportError(7, "The table is too large to copy; at most 8 MB of text is copied.");
        return;
    }
    CopyText(text);
}

}  // namespace ztview
