// The grid's side of a worksheet module: the six exports bound by name (and
// ReleaseFile where the module has it), and the context block and read buffer
// that the control owns and hands to them.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "modules/common/worksheet_context.h"

namespace ztview {

class WorksheetModule {
public:
    // Binds the exports of a loaded ZtWk32.dll or ZtWk332.dll; Bound() tells whether all six are there.
    explicit WorksheetModule(HMODULE module);
    ~WorksheetModule();
    WorksheetModule(const WorksheetModule&) = delete;
    WorksheetModule& operator=(const WorksheetModule&) = delete;

    bool Bound() const;
    zt::WorksheetContext& Context() { return *ctx_; }
    const zt::WorksheetContext& Context() const { return *ctx_; }

    // Fills the context for path, sheet and viewer window, then Initialize, GetFormat and
    // FillCells; false when the module finds no cells (it has reported why itself).
    bool Load(const std::string& path, int sheet, HWND viewer);
    // Frees the module's index (Initialize).
    void Close();
    bool Loaded() const { return loaded_; }
    // The last column that holds a cell, or the worksheet's own last column when that is further.
    int LastColumn() const { return lastColumn_; }

    // The head node of a row; nullptr outside the index.
    const zt::CellNode* Row(int row) const;
    // Text and alignment of the cell as the grid shows it; false when the cell
    // is empty. `isNumber` (when given) tells whether the module formatted a
    // number (its number routines build the text in WorkText; labels write
    // OutText alone).
    bool ShownText(int row, int column, std::string& text, int& alignment, bool* isNumber = nullptr);
    // The status line of a cell (DispCellInfo).
    std::string CellInfo(int row, int column);

    // Lets the module go of the file it keeps open between calls (its
    // ReleaseFile export; nothing for a module without it).
    void ReleaseFile();

private:
    using ContextFn = int(WINAPI*)(zt::WorksheetContext*);
    using ReleaseFileFn = void(WINAPI*)(zt::WorksheetContext*);
    using GetFormattedCellsFn = int(WINAPI*)(int, zt::WorksheetContext*, zt::CellNode*, int*, int*);
    using GetCellFn = int(WINAPI*)(zt::WorksheetContext*, unsigned, int, int);

    ContextFn initialize_ = nullptr;
    ContextFn getFormat_ = nullptr;
    GetFormattedCellsFn getFormattedCells_ = nullptr;
    GetCellFn getCell_ = nullptr;
    ContextFn fillCells_ = nullptr;
    ContextFn dispCellInfo_ = nullptr;
    ReleaseFileFn releaseFile_ = nullptr;  // optional

    std::unique_ptr<zt::WorksheetContext> ctx_;
    std::vector<std::uint8_t> buffer_;
    bool loaded_ = false;
    int lastColumn_ = 0;
};

}  // namespace ztview
