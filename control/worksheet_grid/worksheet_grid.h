// The worksheet grid of the viewer control (window class "ZTVSPRED32"): column
// letters and row numbers, the column widths of the file, each cell's text
// with its alignment as the worksheet module formats it, scrolling, the sheets
// of a WK3 file as tabs, a cell selection copied as text, and the module's
// cell information line at the bottom.
#pragma once

#include <windows.h>

#include <string>

#include "control/worksheet_grid/cell_text_fit.h"
#include "control/worksheet_grid/worksheet_grid_module.h"
#include "platform/win_handles.h"

namespace ztview {

class WorksheetGrid {
public:
    // Told of selection changes (the control raises them as its own).
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void SelectionChanged(bool hasSelection) = 0;
    };

    static constexpr const char* kClassName = "ZTVSPRED32";

    WorksheetGrid(HMODULE worksheetModule, int kind, Listener* listener);
    ~WorksheetGrid();
    WorksheetGrid(const WorksheetGrid&) = delete;
    WorksheetGrid& operator=(const WorksheetGrid&) = delete;

    // A visible child of parent; the worksheet module reports to parent.
    HWND Create(HWND parent, const RECT& place);
    HWND Window() const { return hwnd_; }
    // False when the module lacks one of the six exports.
    bool Usable() const { return module_.Bound(); }

    // Loads the file (its first sheet); false when the module finds no cells.
    bool Open(const std::string& path);
    // Shows another sheet of the file; false when there is none.
    bool ShowSheet(int sheet);
    int Sheet() const { return sheet_; }
    int SheetCount() const;

    void SetFont(const LOGFONTA& font);
    void SetColors(COLORREF text, COLORREF back);
    void SelectAll();
    // The selection as text (tabs between cells, CR LF between rows) to the clipboard.
    bool Copy();
    // Finds text in the cells after the current one; a VFIND_ code.
    int Find(const std::string& text, bool matchCase);
    // Prints the sheet on printer and deletes the device context.
    void Print(HDC printer);
    // The answer to the module's VWM_CELLSFILLED.
    LRESULT CellsFilled(WPARAM sheets, LPARAM sheet);

    // What the grid shows, for its users and tests.
    int CurrentRow() const { return curRow_; }
    int CurrentColumn() const { return curCol_; }
    int TopRow() const { return topRow_; }
    int LeftColumn() const { return leftCol_; }
    bool HasSelection() const { return selected_; }
    std::string InfoLine() const { return info_; }
    // The text drawn in a cell on the screen ("" for an empty cell): a number
    // too wide for its column shows as asterisks.
    std::string DrawnCellText(int row, int column);
    std::string SelectionText();
    void PaintContent(HDC dc, const RECT& client);

private:
    struct Metrics {
        int charWidth = 8;
        int rowHeight = 16;
        int rowHeaderWidth = 48;
        int tabsHeight = 0;
        int infoHeight = 18;
    };

    static bool RegisterGridClass();
    static LRESULT CALLBACK WndProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnSize();
    void OnScroll(int bar, int code);
    void OnKeyDown(WPARAM key);
    void OnMouseDown(int x, int y, bool extend);
    void OnMouseMove(int x, int y);

    int LastRow() const;
    int LastColumn() const;
    int ColumnPixels(int column) const;
    int ColumnPixels(int column, int charWidth) const;
    RECT CellArea(const RECT& client) const;
    int VisibleRows() const;
    int VisibleColumns() const;
    bool HitCell(int x, int y, int& row, int& column) const;
    int HitTab(int x, int y) const;
    void MoveCursor(int row, int column, bool extend);
    void EnsureVisible();
    void UpdateScrollBars();
    void UpdateInfo();
    void Changed();
    void MeasureFont();
    void DrawCells(HDC dc, const RECT& area, int firstRow, int firstColumn, const Metrics& m, bool screen);
    // The cell's text fitted to `cellWidth` pixels of the font selected into
    // `dc`; false for an empty cell.
    bool FittedCell(HDC dc, int row, int column, int cellWidth, FittedCellText* out);

    WorksheetModule module_;
    int kind_;
    Listener* listener_;
    HWND hwnd_ = nullptr;
    std::string path_;
    int sheet_ = 0;
    rt::ScopedGdiObj<HFONT> font_;
    LOGFONTA logFont_{};
    COLORREF textColor_ = RGB(0, 0, 0);
    COLORREF backColor_ = RGB(255, 255, 255);
    Metrics m_;
    int topRow_ = 0, leftCol_ = 0;
    int curRow_ = 0, curCol_ = 0;
    int anchorRow_ = 0, anchorCol_ = 0;
    bool selected_ = false;
    bool dragging_ = false;
    std::string info_;
    std::string lastFind_;
};

}  // namespace ztview
