/*
 * Shows an archive's listing as a table in a window, with line selection, copying and text search.
 * Read parses the file, builds table_ and has Measure turn it into pixel positions; DrawContent,
 * LineAt and ShowLine all depend on those. Mouse, keyboard and search change the selection through
 * Select, which repaints and tells the host. The selection is a range of table lines, heading
 * included, and an empty table_.heads means nothing is loaded.
 */
#include "control/archive_view/archive_view.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "control/archive_view/archive_directory.h"
#include "control/file_probe_win.h"
#include "modules/common/file_types.h"
#include "modules/common/view_messages.h"

namespace ztview {

namespace {

constexpr int kMargin = 4;

// The name in the code page the view draws in; control characters as '?'.
std::string ShownName(const ArchiveEntry& e) {
    std::string name = e.name;
    // ASCII names read the same in these code pages and skip the conversion. An empty name counts
    // as plain too, so the conversion is never asked for zero characters, which Windows treats as
    // an error.
    const bool plain = std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!plain) {
        const UINT from = e.spelling == NameSpelling::Utf8 ? CP_UTF8 : CP_OEMCP;
        // Goes through UTF-16, each step first asking for the length and then filling the buffer.
        // If a step fails, the name keeps its original bytes.
        const int n = MultiByteToWideChar(from, 0, name.data(), static_cast<int>(name.size()), nullptr, 0);
        if (n > 0) {
            std::wstring wide(static_cast<std::size_t>(n), L'\0');
            MultiByteToWideChar(from, 0, name.data(), static_cast<int>(name.size()), wide.data(), n);
            // Characters the ANSI code page lacks become '?', so different names can look alike in
            // the view.
            const int m = WideCharToMultiByte(CP_ACP, 0, wide.data(), n, nullptr, 0, "?", nullptr);
            if (m > 0) {
                name.assign(static_cast<std::size_t>(m), '\0');
                WideCharToMultiByte(CP_ACP, 0, wide.data(), n, name.data(), m, "?", nullptr);
            }
        }
    }
    // Keeps a line break in a name from splitting its row when copied. The cast stops bytes from
    // 0x80 up from counting as negative and being replaced.
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return name;
}

std::string Lower(std::string s) {
    if (!s.empty()) CharLowerBuffA(s.data(), static_cast<DWORD>(s.size()));
    return s;
}

}  // namespace

ArchiveView::~ArchiveView() = default;

OpenOutcome ArchiveView::Read(const std::string& path, int kind) {
    // Everything tied to the previous file is reset before anything can fail. After a failed read
    // the table is empty, and the other methods test for that.
    table_ = {};
    hasSelection_ = false;
    tracking_ = false;
    findText_.clear();
    foundAt_.reset();
    DiskFileProbe probe(path);
    if (!probe.ok()) return {false, 259};
    // The kind came from the name when no signature told it: the other format is tried too.
    std::optional<ArchiveDirectory> dir = kind == zt::ztLzh ? ReadLzhDirectory(probe) : ReadZipDirectory(probe);
    // Each reader returns nullopt when the file is not its format, which is what makes this second
    // attempt possible. A damaged archive that was recognised does not get here.
    if (!dir) dir = kind == zt::ztLzh ? ReadZipDirectory(probe) : ReadLzhDirectory(probe);
    if (!dir) return {false, 0};
    table_ = ArchiveTable(*dir, ShownName);
    SetInformation(ArchiveInformation(*dir));
    // Has to come after table_ is filled, as the column positions come from its cells.
    Measure(ViewFont());
    return {true, 0};
}

void ArchiveView::ApplyFont(const LOGFONTA& font) {
    // Measures with the font passed in, before the base class handles the change, so that the
    // layout is already up to date by then.
    Measure(font);
    OwnView::ApplyFont(font);
}

// Measures every cell, so the cost grows with the listing; drawing and hit testing then use the
// stored results.
void ArchiveView::Measure(const LOGFONTA& font) {
    FontMeasure dc(Window(), font);
    lineHeight_ = dc.lineHeight;
    gap_ = 2 * dc.charWidth;
    std::vector<int> widest(table_.heads.size(), 0);
    for (std::size_t line = 0; line < table_.LineCount(); ++line) {
        const auto& cells = table_.Cells(line);
        for (std::size_t c = 0; c < cells.size() && c < widest.size(); ++c) {
            SIZE size{};
            GetTextExtentPoint32A(dc.Get(), cells[c].c_str(), static_cast<int>(cells[c].size()), &size);
            widest[c] = std::max<int>(widest[c], size.cx);
        }
    }
    columnLeft_.assign(1, kMargin);
    // Leaves one more position than there are columns; the last is the right edge of the content.
    // With widths 100 and 50 and a gap of 16 the positions are 4, 120 and 186.
    for (std::size_t c = 0; c < widest.size(); ++c) columnLeft_.push_back(columnLeft_.back() + widest[c] + gap_);
    // Computed in 64 bits and then clamped, as a long listing times the line height could overflow
    // an int.
    const long long height = static_cast<long long>(table_.LineCount()) * lineHeight_ + 2 * kMargin;
    SetContentSize(columnLeft_.back(), static_cast<int>(std::min<long long>(height, 0x7FFFFFFF)));
}

// Positions are stored unscaled and multiplied by scale here, so one layout serves any scale. at
// is the content's top left corner in dc.
void ArchiveView::DrawContent(HDC dc, POINT at, double scale) {
    if (table_.heads.empty() || columnLeft_.size() < 2) return;
    LOGFONTA font = ViewFont();
    font.lfHeight = static_cast<LONG>(std::lround(font.lfHeight * scale));
    rt::ScopedGdiObj<HFONT> f(CreateFontIndirectA(&font));
    // Declared after f and therefore destroyed before it: a font must not be deleted while it is
    // selected into a DC.
    rt::ScopedSelectObject use(dc, f.Get());
    const double lineH = lineHeight_ * scale;
    RECT clip{};
    GetClipBox(dc, &clip);
    const double top = at.y + kMargin * scale;
    const std::size_t count = table_.LineCount();
    const long long first = std::max(0LL, static_cast<long long>((clip.top - top) / lineH));
    const long long last = std::min<long long>(static_cast<long long>(count) - 1,
                                               static_cast<long long>((clip.bottom - top) / lineH) + 1);
    const COLORREF text = GetTextColor(dc), back = GetBkColor(dc);
    const int right = at.x + static_cast<int>(std::lround(columnLeft_.back() * scale));
    for (long long line = first; line <= last; ++line) {
        const auto n = static_cast<std::size_t>(line);
        // Both edges are rounded from the line's index, not added up, so one line's bottom is
        // exactly the next one's top and highlights join without gaps.
        const int y = static_cast<int>(std::lround(top + line * lineH));
        const int bottom = static_cast<int>(std::lround(top + (line + 1) * lineH));
        const bool selected = hasSelection_ && n >= selFirst_ && n <= selLast_;
        if (selected) {
            RECT row{std::min<LONG>(clip.left, at.x), y, std::max<LONG>(clip.right, right), bottom};
            SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
            // Draws no text: ETO_OPAQUE fills the rectangle with the background colour just set.
            // The bar spans the whole clip width, not just the columns.
            ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &row, nullptr, 0, nullptr);
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        }
        // Keeps the text from painting its own background over the highlight.
        SetBkMode(dc, TRANSPARENT);
        const auto& cells = table_.Cells(n);
        for (std::size_t c = 0; c < cells.size() && c + 1 < columnLeft_.size(); ++c) {
            const int left = at.x + static_cast<int>(std::lround(columnLeft_[c] * scale));
            // A cell ends where the gap before the next column begins.
            const int end = at.x + static_cast<int>(std::lround((columnLeft_[c + 1] - gap_) * scale));
            RECT cell{left, y, end, bottom};
            DrawTextA(dc, cells[c].c_str(), static_cast<int>(cells[c].size()), &cell,
                      DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP | (table_.rightAligned[c] ? DT_RIGHT : DT_LEFT));
        }
        SetBkMode(dc, OPAQUE);
        SetTextColor(dc, text);
        SetBkColor(dc, back);
    }
}

std::size_t ArchiveView::LineAt(int y) const {
    const RECT place = ContentPlace();
    const int offset = y - place.top - kMargin;
    if (offset < 0) return 0;
    return std::min<std::size_t>(static_cast<std::size_t>(offset / lineHeight_), table_.LineCount() - 1);
}

// Accepts the ends in either order and stores them sorted. anchor_ is left alone, so the callers
// must set it when a new selection begins.
void ArchiveView::Select(std::size_t from, std::size_t to) {
    selFirst_ = std::min(from, to);
    selLast_ = std::max(from, to);
    hasSelection_ = true;
    Repaint();
    Services().SelectionChanged(true);
}

void ArchiveView::ShowLine(std::size_t line) {
    const RECT area = ContentArea();
    const int y = kMargin + static_cast<int>(line) * lineHeight_;
    const POINT scroll = ContentScroll();
    if (y < scroll.y) ScrollContentTo(scroll.x, y);
    else if (y + lineHeight_ > scroll.y + (area.bottom - area.top))
        ScrollContentTo(scroll.x, y + lineHeight_ - (area.bottom - area.top));
}

void ArchiveView::SelectAll() {
    if (table_.heads.empty()) return;
    // The anchor goes to the heading, so a later Shift-click extends from there.
    anchor_ = 0;
    Select(0, table_.LineCount() - 1);
}

void ArchiveView::Copy() {
    if (!hasSelection_ || table_.heads.empty()) return;
    CopyText(PaddedLines(table_, selFirst_, selLast_));
}

int ArchiveView::Find(const std::string& text, bool matchCase) {
    if (text.empty()) {
        findText_.clear();
        foundAt_.reset();
        return zt::VFIND_CLEARED;
    }
    if (table_.heads.empty()) return zt::VFIND_NOTFOUND;
    // Must be worked out before findText_ is overwritten. The same text after a hit continues the
    // search; a change of matchCase alone does not restart it.
    const bool again = text == findText_ && foundAt_;
    findText_ = text;
    const std::string wanted = matchCase ? text : Lower(text);
    for (std::size_t line = again ? *foundAt_ + 1 : 1; line < table_.LineCount(); ++line) {
        // Searches the row as it would be copied, padding included, so a match may run across
        // columns.
        std::string row = PaddedLines(table_, line, line);
        if (!matchCase) row = Lower(std::move(row));
        if (row.find(wanted) == std::string::npos) continue;
        foundAt_ = line;
        anchor_ = line;
        Select(line, line);
        ShowLine(line);
        return zt::VFIND_FOUND;
    }
    foundAt_.reset();
    if (again) {
        // Forgetting the text after the last hit makes the next search for it start from the top
        // again.
        findText_.clear();
        return zt::VFIND_NOMORE;
    }
    return zt::VFIND_NOTFOUND;
}

std::optional<LRESULT> ArchiveView::ViewMessage(UINT m, WPARAM wp, LPARAM lp) {
    if (table_.heads.empty()) return std::nullopt;
    switch (m) {
        case WM_LBUTTONDOWN: {
            SetFocus(Window());
            const std::size_t line = LineAt(GET_Y_LPARAM(lp));
            // Shift extends from the existing anchor; a plain click, or a Shift-click with nothing
            // selected, starts afresh at this line.
            if (!(wp & MK_SHIFT) || !hasSelection_) anchor_ = line;
            Select(anchor_, line);
            tracking_ = true;
            // With the mouse captured, moves and the button's release arrive even when the pointer
            // has left the window.
            SetCapture(Window());
            return 0;
        }
        case WM_MOUSEMOVE:
            if (tracking_) {
                const std::size_t line = LineAt(GET_Y_LPARAM(lp));
                // Selects again only when the range differs, so that small moves within a line
                // cause no repaints or notifications.
                if (std::min(anchor_, line) != selFirst_ || std::max(anchor_, line) != selLast_) Select(anchor_, line);
            }
            return std::nullopt;
        case WM_LBUTTONUP:
        case WM_CAPTURECHANGED:
            if (tracking_) {
                // Cleared first because ReleaseCapture sends WM_CAPTURECHANGED back here before it
                // returns. When that message comes because the capture was lost, there is nothing
                // to release.
                tracking_ = false;
                if (m == WM_LBUTTONUP) ReleaseCapture();
            }
            return std::nullopt;
        case WM_KEYDOWN:
            // A negative GetKeyState means the key is down. Ctrl+Insert copies just as Ctrl+C
            // does.
            if (GetKeyState(VK_CONTROL) < 0 && (wp == 'A' || wp == 'C' || wp == VK_INSERT)) {
                if (wp == 'A') SelectAll();
                else Copy();
                return 0;
            }
            return std::nullopt;
        default: return std::nullopt;
    }
}

}  // namespace ztview
