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

OpenOutcome DatabaseView::Read(const std::string& path, int) {
    table_ = {};
    allSelected_ = false;
    path_ = path;
    DiskFileProbe probe(path);
    if (!probe.ok()) return {false, 259};
    auto table = ReadDbaseTable(probe);
    if (!table) return {false, 0};
    table_ = std::move(*table);
    std::string line = "dBASE table, " + std::to_string(table_.records) +
                       (table_.records == 1 ? " record, " : " records, ") + std::to_string(table_.fields.size()) +
                       (table_.fields.size() == 1 ? " field" : " fields");
    if (!table_.trouble.empty()) line += ". " + table_.trouble;
    SetInformation(line);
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
    // A column is as wide as its field's length or its name, whichever is longer, capped at 60 characters.
    columnLeft_.assign(1, kMargin);
    for (const DbaseField& field : table_.fields) {
        const std::size_t chars = std::min<std::size_t>(60, std::max(field.length, field.name.size()));
        columnLeft_.push_back(columnLeft_.back() + static_cast<int>(chars + 2) * charWidth);
    }
    const long long height = static_cast<long long>(table_.records + 1) * lineHeight_ + 2 * kMargin;
    SetContentSize(columnLeft_.back(), static_cast<int>(std::min<long long>(height, 0x7FFFFFFF)));
}

void DatabaseView::DrawContent(HDC dc, POINT at, double scale) {
    if (table_.fields.empty() || columnLeft_.size() != table_.fields.size() + 1) return;
    LOGFONTA font = ViewFont();
    font.lfHeight = static_cast<LONG>(std::lround(font.lfHeight * scale));
    rt::ScopedGdiObj<HFONT> f(CreateFontIndirectA(&font));
    rt::ScopedSelectObject use(dc, f.Get());
    RECT clip{};
    GetClipBox(dc, &clip);
    const double lineH = lineHeight_ * scale;
    const double top = at.y + kMargin * scale;
    const long long lines = static_cast<long long>(table_.records) + 1;
    const long long first = std::max(0LL, static_cast<long long>((clip.top - top) / lineH));
    const long long last = std::min(lines - 1, static_cast<long long>((clip.bottom - top) / lineH) + 1);
    if (first > last) return;
    // Only the records on the screen are read.
    std::vector<DbaseRecord> records;
    if (last >= 1) {
        DiskFileProbe probe(path_);
        const std::uint64_t from = static_cast<std::uint64_t>(std::max(1LL, first) - 1);
        records = ReadDbaseRecords(probe, table_, from, static_cast<std::size_t>(last - std::max(1LL, first) + 1));
    }
    const COLORREF text = GetTextColor(dc), back = GetBkColor(dc);
    const int right = at.x + static_cast<int>(std::lround(columnLeft_.back() * scale));
    SetBkMode(dc, TRANSPARENT);
    for (long long line = first; line <= last; ++line) {
        const int y = static_cast<int>(std::lround(top + line * lineH));
        const int bottom = static_cast<int>(std::lround(top + (line + 1) * lineH));
        const DbaseRecord* record = nullptr;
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
        for (std::size_t c = 0; c < table_.fields.size(); ++c) {
            const std::string& cell = record ? record->cells[c] : table_.fields[c].name;
            const int left = at.x + static_cast<int>(std::lround(columnLeft_[c] * scale));
            const int end = at.x + static_cast<int>(std::lround(columnLeft_[c + 1] * scale)) -
                            static_cast<int>(std::lround(8 * scale));
            RECT box{left, y, end, bottom};
            const bool toRight = record && table_.fields[c].RightAligned();
            DrawTextA(dc, cell.c_str(), static_cast<int>(cell.size()), &box,
                      DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | (toRight ? DT_RIGHT : DT_LEFT));
        }
        SetTextColor(dc, text);
        SetBkColor(dc, back);
    }
    SetBkMode(dc, OPAQUE);
}

void DatabaseView::SelectAll() {
    if (table_.fields.empty()) return;
    allSelected_ = true;
    Repaint();
    Services().SelectionChanged(true);
}

void DatabaseView::Copy() {
    if (!allSelected_ || table_.fields.empty()) return;
    std::string text;
    for (std::size_t c = 0; c < table_.fields.size(); ++c) text += (c ? "\t" : "") + table_.fields[c].name;
    text += "\r\n";
    DiskFileProbe probe(path_);
    for (std::uint64_t from = 0; from < table_.records && text.size() < kMostCopiedBytes;) {
        const auto records = ReadDbaseRecords(probe, table_, from, kRecordsPerRead);
        if (records.empty()) break;
        for (const DbaseRecord& r : records) {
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
