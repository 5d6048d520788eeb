#include "control/worksheet_grid/worksheet_cells.h"

#include <algorithm>

#include "modules/common/column_letters.h"
#include "modules/common/file_types.h"

namespace ztview {

WorksheetCells::WorksheetCells(HMODULE worksheetModule, int kind, std::function<HWND()> viewer)
    : module_(worksheetModule), kind_(kind), viewer_(std::move(viewer)) {}

bool WorksheetCells::Open(const std::string& path) {
    path_ = path;
    return module_.Load(path, 0, viewer_());
}

int WorksheetCells::RowCount() const {
    return module_.Loaded() ? std::max(0, module_.Context().LastRow) + 1 : 0;
}

int WorksheetCells::ColumnChars(int column) const {
    // The module's width entries count 4 more than the characters; the default is 9 characters.
    const int entry = column >= 0 && column < zt::kColumnWidthCount ? module_.Context().ColumnWidths[column] : 13;
    return std::max(0, entry - 4);
}

std::string WorksheetCells::ColumnHead(int column) const { return zt::ColumnLetters(column); }

std::vector<int> WorksheetCells::FilledColumns(int row) {
    std::vector<int> filled;
    for (const zt::CellNode* n = module_.Row(row); n; n = zt::FromAddress<zt::CellNode>(n->Next))
        if (n->Offset != zt::kNoCell && (filled.empty() || filled.back() != n->Column)) filled.push_back(n->Column);
    return filled;
}

int WorksheetCells::SheetCount() const {
    return kind_ == zt::ztLotusWk3 && module_.Loaded() ? std::max(1, module_.Context().SheetCount) : 1;
}

}  // namespace ztview
