// The archive view's listing as a table of text: a heading line and one line
// per entry (name, size, packed size, method, date, time), the columns padded
// to their widest cell so that copied lines stand in columns too. Portable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "control/archive_view/archive_directory.h"

namespace ztview {

struct ListingTable {
    std::vector<std::string> heads;
    std::vector<bool> rightAligned;  // per column
    std::vector<std::vector<std::string>> rows;
    std::vector<std::size_t> widths;  // per column, in characters

    // Lines: 0 is the heading, 1 + i is rows[i].
    std::size_t LineCount() const { return rows.size() + 1; }
    const std::vector<std::string>& Cells(std::size_t line) const { return line == 0 ? heads : rows[line - 1]; }
};

// `shownName` gives the entry's name as the view shows it (spelt in its code page).
ListingTable ArchiveTable(const ArchiveDirectory& dir,
                          const std::function<std::string(const ArchiveEntry&)>& shownName);

// The lines first..last (inclusive, kept inside the table) padded into columns, each ended by CR LF.
std::string PaddedLines(const ListingTable& table, std::size_t first, std::size_t last);

// The view's information line: the format, the entries and their sizes, and
// why the listing stops early when it does.
std::string ArchiveInformation(const ArchiveDirectory& dir);

}  // namespace ztview
