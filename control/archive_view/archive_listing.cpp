#include "control/archive_view/archive_listing.h"

#include <algorithm>
#include <cstdio>

namespace ztview {

namespace {

std::string TwoDigits(int n) {
    char s[8];
    std::snprintf(s, sizeof s, "%02d", n);
    return s;
}

std::string DateText(const ArchiveTime& t) {
    char s[16];
    std::snprintf(s, sizeof s, "%04d-%02d-%02d", t.year, t.month, t.day);
    return s;
}

std::string TimeText(const ArchiveTime& t) {
    return TwoDigits(t.hour) + ":" + TwoDigits(t.minute) + ":" + TwoDigits(t.second);
}

}  // namespace

ListingTable ArchiveTable(const ArchiveDirectory& dir,
                          const std::function<std::string(const ArchiveEntry&)>& shownName) {
    ListingTable t;
    t.heads = {"Name", "Size", "Packed", "Method", "Date", "Time"};
    t.rightAligned = {false, true, true, false, false, false};
    t.rows.reserve(dir.entries.size());
    for (const ArchiveEntry& e : dir.entries) {
        std::string method = e.method;
        if (e.encrypted) method += ", encrypted";
        // An entry without a valid time gets empty date and time cells, so each row still has six
        // cells to match the headings.
        t.rows.push_back({shownName(e), std::to_string(e.size), std::to_string(e.packed), std::move(method),
                          e.time ? DateText(*e.time) : "", e.time ? TimeText(*e.time) : ""});
    }
    // Runs after the rows are complete and takes in the heading. Widths are counted in bytes of
    // the shown text, not in pixels.
    t.widths.assign(t.heads.size(), 0);
    for (std::size_t line = 0; line < t.LineCount(); ++line) {
        const auto& cells = t.Cells(line);
        for (std::size_t c = 0; c < cells.size(); ++c) t.widths[c] = std::max(t.widths[c], cells[c].size());
    }
    return t;
}

std::string PaddedLines(const ListingTable& table, std::size_t first, std::size_t last) {
    std::string text;
    // There is always a heading, so LineCount() - 1 cannot wrap. If first lies beyond last, the
    // result is empty.
    last = std::min(last, table.LineCount() - 1);
    for (std::size_t line = first; line <= last; ++line) {
        const auto& cells = table.Cells(line);
        std::string row;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (c) row += "  ";
            // No cell is wider than its column's width, or this subtraction would wrap; changing a
            // cell means measuring again. In a right-aligned column of width 6, "42" gets four
            // spaces in front. Trailing spaces are then trimmed from the row.
            const std::string pad(table.widths[c] - cells[c].size(), ' ');
            row += table.rightAligned[c] ? pad + cells[c] : cells[c] + pad;
        }
        while (!row.empty() && row.back() == ' ') row.pop_back();
        text += row;
        text += "\r\n";
    }
    return text;
}

std::string ArchiveInformation(const ArchiveDirectory& dir) {
    std::uint64_t size = 0, packed = 0;
    // Only listed entries are summed, so for a directory that stopped early the totals are
    // partial.
    for (const ArchiveEntry& e : dir.entries) {
        size += e.size;
        packed += e.packed;
    }
    std::string line = dir.format == ArchiveFormat::Zip ? "ZIP archive" : "LZH archive";
    const std::size_t n = dir.entries.size();
    line += ", " + std::to_string(n) + (n == 1 ? " entry" : " entries");
    if (n) line += ", " + std::to_string(size) + " bytes packed into " + std::to_string(packed);
    if (!dir.trouble.empty()) line += ". " + dir.trouble;
    return line;
}

}  // namespace ztview
