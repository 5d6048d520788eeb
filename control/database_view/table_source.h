// A table of records that the control shows (dBASE, Paradox): its columns,
// its record count, and its records read a window at a time from the file
// handed to each call, so a view never holds the file open between paints
// and never reads more of a large table than it shows. Portable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "control/file_kind_detection.h"

namespace ztview {

struct TableColumn {
    std::string name;           // the field's name, the column's head
    bool rightAligned = false;  // numbers: their cells are drawn to the right
    int widthChars = 10;        // how many characters the column shows
};

struct TableRow {
    bool deleted = false;            // marked deleted in the file, still stored
    std::vector<std::string> cells;  // one per column, as shown
};

class TableSource {
public:
    virtual ~TableSource() = default;
    virtual const std::vector<TableColumn>& Columns() const = 0;
    // The records the file holds whole (never more than it can hold).
    virtual std::uint64_t RowCount() const = 0;
    // Records first..first+count-1 read from `file` (the table's own file,
    // opened afresh by the caller); fewer when the table (or the file, changed
    // since it was opened) ends sooner. A source may read fewer at once than
    // asked (a bounded read); callers ask again from where it stopped.
    virtual std::vector<TableRow> ReadRows(const FileProbe& file, std::uint64_t first, std::size_t count) = 0;
    // The information line: what the table is and holds, and what is wrong
    // with the file when the header and the file disagree.
    virtual std::string Description() const = 0;
    // The Windows code page the names and cells are stored in (437, 850,
    // 1250, ...); 0 when the file does not say, and its bytes are shown as
    // they are.
    virtual unsigned CodePage() const { return 0; }
};

// Whether a table source serves `kind` (the kinds listed in table_source.cpp).
bool ServesTableKind(int kind);

// The table in `file` read as `kind` (zt::ztDbase, zt::ztParadox); nullptr
// when the file is no table of that kind or no source serves the kind.
std::unique_ptr<TableSource> OpenTableSource(const FileProbe& file, int kind);

}  // namespace ztview
