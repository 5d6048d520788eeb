#include "control/worksheet_grid/table_cells.h"

#include <algorithm>

#include "modules/common/worksheet_context.h"

namespace ztview {

TableCells::TableCells(int kind, FileOpener open, TextRecoder recode)
    : kind_(kind), open_(std::move(open)), recode_(std::move(recode)) {}

bool TableCells::Open(const std::string& path) {
    Close();
    path_ = path;
    const std::unique_ptr<FileProbe> file = open_(path);
    if (!file) {
        openError_ = kCannotOpen;
        return false;
    }
    source_ = OpenTableSource(*file, kind_);
    if (!source_) return false;
    for (const TableColumn& column : source_->Columns())
        heads_.push_back(recode_ && source_->CodePage() ? recode_(column.name, source_->CodePage()) : column.name);
    return true;
}

void TableCells::Close() {
    source_.reset();
    heads_.clear();
    openError_ = 0;
    block_.clear();
    blockFirst_ = 0;
    readEnd_ = UINT64_MAX;
    blockReads_ = 0;
}

int TableCells::RowCount() const {
    // The grid counts rows in an int and steps by screens past them: a table
    // of more records shows the first of them.
    constexpr std::uint64_t kMostRows = 1u << 30;
    return source_ ? static_cast<int>(std::min<std::uint64_t>(source_->RowCount(), kMostRows)) : 0;
}

int TableCells::LastColumn() const {
    return source_ && !source_->Columns().empty() ? static_cast<int>(source_->Columns().size()) - 1 : 0;
}

int TableCells::ColumnChars(int column) const {
    if (!source_ || column < 0 || column > LastColumn() || source_->Columns().empty()) return 0;
    // A character more than the field holds, so its text never touches the next.
    return std::max(1, source_->Columns()[static_cast<std::size_t>(column)].widthChars) + 1;
}

std::string TableCells::ColumnHead(int column) const {
    if (!source_ || column < 0 || static_cast<std::size_t>(column) >= heads_.size()) return {};
    return heads_[static_cast<std::size_t>(column)];
}

bool TableCells::ReadBlock(std::uint64_t first) {
    block_.clear();
    blockFirst_ = first;
    const std::unique_ptr<FileProbe> file = open_(path_);
    if (!file) return false;
    ++blockReads_;
    block_ = source_->ReadRows(*file, first, kBlockRows);
    if (recode_ && source_->CodePage())
        for (TableRow& row : block_)
            for (std::string& cell : row.cells)
                if (std::any_of(cell.begin(), cell.end(), [](char c) { return (c & 0x80) != 0; }))
                    cell = recode_(cell, source_->CodePage());
    return true;
}

const TableRow* TableCells::Row(int row) {
    if (!source_ || row < 0 || row >= RowCount()) return nullptr;
    const auto r = static_cast<std::uint64_t>(row);
    auto held = [&] { return r >= blockFirst_ && r < blockFirst_ + block_.size(); };
    if (!held()) {
        if (r >= readEnd_) return nullptr;
        // The block lies around the row, so moving either way finds its neighbours held.
        if (!ReadBlock(r >= kBlockRows / 2 ? r - kBlockRows / 2 : 0)) return nullptr;
        // A source may read fewer rows at once than asked; then from the row itself.
        if (!held()) {
            if (!ReadBlock(r)) return nullptr;
            if (block_.empty()) {
                readEnd_ = r;  // the file was cut since it was opened
                return nullptr;
            }
        }
    }
    return &block_[static_cast<std::size_t>(r - blockFirst_)];
}

bool TableCells::ShownText(int row, int column, std::string& text, int& alignment, bool* isNumber) {
    const TableRow* record = Row(row);
    if (!record || column < 0 || static_cast<std::size_t>(column) >= record->cells.size() ||
        static_cast<std::size_t>(column) >= source_->Columns().size())
        return false;
    text = record->cells[static_cast<std::size_t>(column)];
    alignment = source_->Columns()[static_cast<std::size_t>(column)].rightAligned ? zt::CELL_RIGHT : zt::CELL_LEFT;
    if (isNumber) *isNumber = false;
    return !text.empty();
}

std::vector<int> TableCells::FilledColumns(int row) {
    std::vector<int> filled;
    const TableRow* record = Row(row);
    if (!record) return filled;
    const std::size_t n = std::min(record->cells.size(), source_->Columns().size());
    for (std::size_t c = 0; c < n; ++c)
        if (!record->cells[c].empty()) filled.push_back(static_cast<int>(c));
    return filled;
}

bool TableCells::RowMarked(int row) {
    const TableRow* record = Row(row);
    return record && record->deleted;
}

std::string TableCells::CellInfo(int row, int column) {
    if (!source_) return {};
    std::string line = source_->Description();
    const TableRow* record = Row(row);
    if (!record || column < 0 || column > LastColumn() || source_->Columns().empty()) return line;
    line += line.empty() || line.back() == '.' ? " " : ". ";
    line += "Record " + std::to_string(row + 1) + (record->deleted ? " (deleted), " : ", ") + ColumnHead(column);
    std::string text;
    int alignment = 0;
    if (ShownText(row, column, text, alignment)) line += ": " + text;
    return line;
}

}  // namespace ztview
