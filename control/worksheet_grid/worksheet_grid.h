// The worksheet grid of the viewer control: column heads and row numbers, the
// column widths of the file, each cell's text with its alignment, scrolling,
// the sheets of a WK3 file as tabs, a cell selection copied as text, and the
// information line of the current cell at the bottom. It shows a worksheet
// read by its module (window class "ZTVSPRED32") or a database table, the
// field names as heads and the records as rows (class "ZTVDBASE32"); what it
// shows comes through GridCells (grid_cells.h).
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "control/worksheet_grid/cell_text_fit.h"
#include "control/worksheet_grid/grid_cells.h"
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

    // A worksheet read by a loaded ZtWk32.dll or ZtWk332.dll, in a "ZTVSPRED32" window.
    WorksheetGrid(HMODULE worksheetModule, int kind, Listener* listener);
    // Other cells, in a window of the class `className`.
    WorksheetGrid(std::unique_ptr<GridCells> cells, std::string className, Listener* listener);
    ~WorksheetGrid();
    WorksheetGrid(const WorksheetGrid&) = delete;
    WorksheetGrid& operator=(const WorksheetGrid&) = delete;

    // A visible child of parent; the worksheet module reports to parent.
    HWND Create(HWND parent, const RECT& place);
    HWND Window() const { return hwnd_; }
    // False when the module lacks one of the six exports.
    bool Usable() const { return cells_->Usable(); }

    // Loads the file (its first sheet); false when there are no cells to show.
    bool Open(const std::string& path);
    // The LoadError code of a failed Open (0: told otherwise).
    int OpenError() const { return cells_->OpenError(); }
    // Shows another sheet of the file; false when there is none.
    bool ShowSheet(int sheet);
    int Sheet() const { return sheet_; }
    int SheetCount() const;

    void SetFont(const LOGFONTA& font);
    void SetColors(COLORREF text, COLORREF back);
    void SelectAll();
    enum class CopyOutcome { Copied, Nothing, TooLarge, NoClipboard };
    // The most text one copy gathers.
    static constexpr std::size_t kMostCopiedBytes = 8u << 20;
    // The selection as text (tabs between cells, CR LF between rows; a table's
    // whole records under their field names) to the clipboard.
    CopyOutcome CopySelection();
    bool Copy() { return CopySelection() == CopyOutcome::Copied; }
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

    bool RegisterGridClass() const;
    static LRESULT CALLBACK WndProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnSize();
    void OnScroll(int bar, int code);
    void OnKeyDown(WPARAM key);
    void OnMouseDown(int x, int y, bool extend);
    void OnMouseMove(int x, int y);

    int LastRow() const;
    int LastColumn() const;
    // Characters for the row numbers: at least `least`, and one more than the last row's number.
    int RowNumberChars(int least) const;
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
    // The selection's text; false (and `out` cut short) when it is longer than `most` bytes.
    bool GatherSelection(std::size_t most, std::string& out);
    void DrawCells(HDC dc, const RECT& area, int firstRow, int firstColumn, const Metrics& m, bool screen);
    // The cell's text fitted to `cellWidth` pixels of the font selected into
    // `dc`; false for an empty cell.
    bool FittedCell(HDC dc, int row, int column, int cellWidth, FittedCellText* out);

    std::unique_ptr<GridCells> cells_;
    std::string className_;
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
