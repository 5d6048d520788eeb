// The file list's list view: a comctl32 report view run as a virtual
// (owner-data) list over rows kept here, so that thousands of files are
// listed without one window message per cell. Offers what the viewer window
// uses: columns, rows with sub-items and a tag text, hidden key columns,
// one-shot sorts by a column, label editing, multi-select and the selected row.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/controls/control_window.h"

namespace rt {

class ListView : public ReflectTarget {
public:
    ListView() = default;
    ~ListView() override;
    ListView(const ListView&) = delete;
    ListView& operator=(const ListView&) = delete;

    // Creates the list as a child of parent (report view, column headers, label editing).
    bool Create(HWND parent, int id, const RECT& place);
    HWND Hwnd() const { return hwnd_; }

    int AddColumn(const std::string& caption, int widthPixels, bool rightAligned);
    void SetColumnWidth(int column, int widthPixels);
    int ColumnWidth(int column) const;
    int ColumnCount() const { return static_cast<int>(captions_.size()); }
    const std::string& ColumnCaption(int column) const { return captions_.at(column); }

    // Rows. Adding rows does not touch the window until Refresh (or Sort) runs.
    void Clear();
    int AddItem(std::string text);
    void SetSubItem(int item, int column, std::string text);
    const std::string& ItemText(int item, int column = 0) const;
    void SetItemText(int item, const std::string& text) { SetSubItem(item, 0, text); }
    // A text kept with a row and never shown; it moves with the row when the list sorts.
    const std::string& ItemTag(int item) const;
    void SetItemTag(int item, std::string tag);
    int Count() const { return static_cast<int>(rows_.size()); }
    int FindItem(const std::string& text) const;  // case ignored; -1 when none
    void Refresh();

    // Sorts the rows once by a column's text, letter case ignored, in the order
    // of CompareStringA (text_sort_key.h); equal texts keep their order. The rows
    // that were selected stay selected, the focused row keeps the focus and
    // is scrolled into view.
    void Sort(int column, bool descending);
    int SortKey() const { return sortKey_; }
    bool SortDescending() const { return sortDescending_; }
    void SetSortKey(int column) { sortKey_ = column; }
    void SetSortDescending(bool descending) { sortDescending_ = descending; }

    void ClearSelection();
    void Select(int item, bool focus = true);
    void Deselect(int item);
    bool IsSelected(int item) const;
    int SelectedItem() const;  // -1 when none
    int FocusedItem() const;   // -1 when none
    std::vector<int> SelectedItems() const;
    void SetMultiSelect(bool on);
    void EnsureVisible(int item);
    void StartLabelEdit(int item);
    void Enable(bool on) { EnableWindow(hwnd_, on); }

    // The list's notices reach it through the parent's ReflectToChild (or a
    // parent may hand WM_NOTIFY here itself); true when the notice was the list's.
    bool HandleNotify(const NMHDR* header, LRESULT& result);
    bool OnReflect(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    std::function<void(int column)> OnColumnClick;
    std::function<void(int item)> OnItemClick;
    std::function<void(int item)> OnItemDoubleClick;
    // Return false to refuse the edit.
    std::function<bool(int item)> OnBeforeLabelEdit;
    // Return true to keep the new text.
    std::function<bool(int item, const std::string& newText)> OnAfterLabelEdit;

private:
    void TellRowCount(int count, DWORD flags);

    HWND hwnd_ = nullptr;
    std::vector<std::string> captions_;
    struct Row {
        std::vector<std::string> cells;
        std::string tag;
    };
    std::vector<Row> rows_;
    int shownCount_ = 0;  // the row count the control was last given
    int sortKey_ = 0;
    bool sortDescending_ = false;
};

}  // namespace rt
