// What the worksheet grid shows, cell by cell: a worksheet read by its module
// (worksheet_cells.h) or a database table read a window of records at a time
// (table_cells.h). The grid draws, selects, copies, finds and prints only
// through this interface. Portable.
#pragma once

#include <string>
#include <vector>

namespace ztview {

class GridCells {
public:
    virtual ~GridCells() = default;
    // False when the cells cannot be read at all (a module without its exports).
    virtual bool Usable() const { return true; }
    // Reads the file; false when it holds nothing to show.
    virtual bool Open(const std::string& path) = 0;
    // The LoadError code of a failed Open; 0 when the reasons came otherwise
    // (a module reports its own) or the file is simply of another kind.
    virtual int OpenError() const { return 0; }
    virtual void Close() = 0;
    virtual bool Loaded() const = 0;
    // Lets go of the file if the cells keep it open between reads (a
    // worksheet module does); the next read opens it again by its name.
    virtual void ReleaseFile() {}

    // Rows 0..RowCount()-1 and columns 0..LastColumn() are shown.
    virtual int RowCount() const = 0;
    virtual int LastColumn() const = 0;
    // A column's width in characters; 0 for a hidden column.
    virtual int ColumnChars(int column) const = 0;
    virtual std::string ColumnHead(int column) const = 0;

    // The cell's text as shown and its CELL_ alignment; `isNumber` (when
    // given) whether it is a formatted number. False for an empty cell.
    virtual bool ShownText(int row, int column, std::string& text, int& alignment, bool* isNumber = nullptr) = 0;
    // The columns of the row that hold a cell, ascending.
    virtual std::vector<int> FilledColumns(int row) = 0;
    // A row drawn as marked (a deleted record).
    virtual bool RowMarked(int) { return false; }
    // The information line for the current cell.
    virtual std::string CellInfo(int row, int column) = 0;

    // Worksheets with sheets of their own (shown as tabs).
    virtual int SheetCount() const { return 1; }
    virtual bool OpenSheet(int) { return false; }

    // A table's cells stay inside their columns and a copy of whole records
    // starts with the column heads; a worksheet's labels run on over empty
    // neighbours, as the worksheet programs show them.
    virtual bool IsTable() const { return false; }
};

}  // namespace ztview
