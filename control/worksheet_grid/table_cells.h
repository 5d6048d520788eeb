// A database table as the grid's cells: the fields as the columns under
// their names, the records as the rows, read from the file a block of rows at
// a time around what is asked for (the file opened for each read), so a table
// of any size opens and scrolls in the time of one block. Portable.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "control/database_view/table_source.h"
#include "control/worksheet_grid/grid_cells.h"

namespace ztview {

class TableCells : public GridCells {
public:
    // Opens the file by name for one read; nullptr when it cannot be opened.
    using FileOpener = std::function<std::unique_ptr<FileProbe>(const std::string& path)>;
    // Spells a text stored in the code page given in the code page the grid
    // draws in; given only for tables that name their code page.
    using TextRecoder = std::function<std::string(const std::string& text, unsigned codePage)>;
    // Rows read in one block.
    static constexpr std::size_t kBlockRows = 256;
    // The LoadError code for a file that cannot be opened.
    static constexpr int kCannotOpen = 259;

    TableCells(int kind, FileOpener open, TextRecoder recode = nullptr);

    bool Open(const std::string& path) override;
    int OpenError() const override { return openError_; }
    void Close() override;
    bool Loaded() const override { return source_ != nullptr; }

    int RowCount() const override;
    int LastColumn() const override;
    int ColumnChars(int column) const override;
    std::string ColumnHead(int column) const override;
    bool ShownText(int row, int column, std::string& text, int& alignment, bool* isNumber = nullptr) override;
    std::vector<int> FilledColumns(int row) override;
    bool RowMarked(int row) override;
    std::string CellInfo(int row, int column) override;
    bool IsTable() const override { return true; }

    // The record of a row through the block kept; nullptr outside the table
    // or past where the file now ends.
    const TableRow* Row(int row);
    // How many blocks were read since Open.
    std::size_t BlockReads() const { return blockReads_; }

private:
    // Reads the block from `first`; false when the file cannot be opened now.
    bool ReadBlock(std::uint64_t first);

    int kind_;
    FileOpener open_;
    TextRecoder recode_;
    std::vector<std::string> heads_;  // the field names, as drawn
    std::string path_;
    std::unique_ptr<TableSource> source_;
    int openError_ = 0;
    std::uint64_t blockFirst_ = 0;
    std::vector<TableRow> block_;
    // Rows from here on are gone from the file (it was cut since it was opened).
    std::uint64_t readEnd_ = UINT64_MAX;
    std::size_t blockReads_ = 0;
};

}  // namespace ztview
