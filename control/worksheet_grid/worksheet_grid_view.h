// The worksheet grid as one shown file of the control (a KindView): the grid
// window fills the control, and its selection changes reach the control. It
// shows a worksheet, or a database table (CreateForTable).
//
// The control has loaded the worksheet module (ZtWk32.dll or ZtWk332.dll) from
// its own directory and passes its handle; the grid binds the module's six
// exports by name, makes its "ZTVSPRED32" window a child of
// services.ControlWindow() (so that the module's VWM_ERROR and VWM_CELLSFILLED
// reach the control, which passes the latter on through KindView::CellsFilled)
// and shows the file in Open.
#pragma once

#include <memory>

#include "control/kind_view.h"
#include "control/worksheet_grid/worksheet_grid.h"

namespace ztview {

class WorksheetGridView : public KindView, private WorksheetGrid::Listener {
public:
    // nullptr when the module lacks an export or the window cannot be created.
    static std::unique_ptr<WorksheetGridView> Create(ControlServices& services, HMODULE worksheetModule, int kind);
    // A table of a kind that a TableSource serves (table_source.h), its
    // window of the kind's class ("ZTVDBASE32"); the file is opened by name
    // for each block of records read.
    static std::unique_ptr<WorksheetGridView> CreateForTable(ControlServices& services, int kind);

    HWND Window() const override { return grid_.Window(); }
    OpenOutcome Open(const std::string& path, int kind) override;
    void ApplyFont(const LOGFONTA& font) override;
    void SelectAll() override { grid_.SelectAll(); }
    void Copy() override;
    int Find(const std::string& text, bool matchCase) override { return grid_.Find(text, matchCase); }
    void Print(HDC printer) override { grid_.Print(printer); }
    LRESULT CellsFilled(WPARAM sheets, LPARAM sheet) override { return grid_.CellsFilled(sheets, sheet); }

    WorksheetGrid& Grid() { return grid_; }

private:
    WorksheetGridView(ControlServices& services, HMODULE worksheetModule, int kind)
        : services_(services), grid_(worksheetModule, kind, this) {}
    WorksheetGridView(ControlServices& services, std::unique_ptr<GridCells> cells, const char* className)
        : services_(services), grid_(std::move(cells), className, this) {}
    static std::unique_ptr<WorksheetGridView> Placed(std::unique_ptr<WorksheetGridView> view);
    void SelectionChanged(bool hasSelection) override { services_.SelectionChanged(hasSelection); }

    ControlServices& services_;
    WorksheetGrid grid_;
};

}  // namespace ztview
