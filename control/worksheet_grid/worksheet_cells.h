// A worksheet as the grid's cells: read by a worksheet module (ZtWk32.dll,
// ZtWk332.dll) through its exports, column letters as heads, the file's
// column widths, each cell formatted by the module, and the module's cell
// line as the information line.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "control/worksheet_grid/grid_cells.h"
#include "control/worksheet_grid/worksheet_grid_module.h"

namespace ztview {

class WorksheetCells : public GridCells {
public:
    // `viewer` gives the window the module reports to when a file is read.
    WorksheetCells(HMODULE worksheetModule, int kind, std::function<HWND()> viewer);

    bool Usable() const override { return module_.Bound(); }
    bool Open(const std::string& path) override;
    void Close() override { module_.Close(); }
    void ReleaseFile() override { module_.ReleaseFile(); }
    bool Loaded() const override { return module_.Loaded(); }

    int RowCount() const override;
    int LastColumn() const override { return module_.Loaded() ? module_.LastColumn() : 0; }
    int ColumnChars(int column) const override;
    std::string ColumnHead(int column) const override;
    bool ShownText(int row, int column, std::string& text, int& alignment, bool* isNumber = nullptr) override {
        return module_.ShownText(row, column, text, alignment, isNumber);
    }
    std::vector<int> FilledColumns(int row) override;
    std::string CellInfo(int row, int column) override { return module_.CellInfo(row, column); }

    int SheetCount() const override;
    bool OpenSheet(int sheet) override { return module_.Load(path_, sheet, viewer_()); }

private:
    WorksheetModule module_;
    int kind_;
    std::function<HWND()> viewer_;
    std::string path_;
};

}  // namespace ztview
