#include "platform/listview/list_view.h"

#include <commctrl.h>

#include <algorithm>
#include <string_view>

#include "platform/listview/text_sort_key.h"

namespace rt {

namespace {
const std::string kEmpty;
}  // namespace

bool ListView::Create(HWND parent, int id, const RECT& r) {
    static bool initialised = [] {
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES};
        return InitCommonControlsEx(&icc) != FALSE;
    }();
    (void)initialised;
    hwnd_ = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_EDITLABELS |
                                LVS_SHOWSELALWAYS,
                            r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    if (!hwnd_) return false;
    ListView_SetExtendedListViewStyle(hwnd_, LVS_EX_FULLROWSELECT);
    AttachReflectTarget(hwnd_, this);
    return true;
}

ListView::~ListView() {
    if (hwnd_) DetachReflectTarget(hwnd_);
}

bool ListView::OnReflect(UINT msg, WPARAM, LPARAM lParam, LRESULT& result) {
    if (msg != WM_NOTIFY) return false;
    return HandleNotify(reinterpret_cast<const NMHDR*>(lParam), result);
}

int ListView::AddColumn(const std::string& caption, int widthPixels, bool rightAligned) {
    LVCOLUMNA col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    col.fmt = rightAligned ? LVCFMT_RIGHT : LVCFMT_LEFT;
    col.cx = widthPixels;
    col.pszText = const_cast<char*>(caption.c_str());
    int index = static_cast<int>(captions_.size());
    col.iSubItem = index;
    captions_.push_back(caption);
    SendMessageA(hwnd_, LVM_INSERTCOLUMNA, index, reinterpret_cast<LPARAM>(&col));
    // The first column of a report view is always left-aligned; set the format again for the rest.
    return index;
}

void ListView::SetColumnWidth(int column, int widthPixels) {
    SendMessageA(hwnd_, LVM_SETCOLUMNWIDTH, column, MAKELPARAM(widthPixels, 0));
}

int ListView::ColumnWidth(int column) const {
    return static_cast<int>(SendMessageA(hwnd_, LVM_GETCOLUMNWIDTH, column, 0));
}

void ListView::Clear() {
    rows_.clear();
    shownCount_ = 0;
    TellRowCount(0, 0);
}

void ListView::TellRowCount(int count, DWORD flags) {
    if (!hwnd_) return;
    // The control updates both scroll bars for every count it is told, and
    // Wine draws each at once (a copy of the whole top-level window to the
    // screen each time). With the window's drawing held, the count and the
    // scroll bars are drawn together at the list's next paint.
    const bool shown = (GetWindowLongPtrA(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0;
    if (shown) DefWindowProcA(hwnd_, WM_SETREDRAW, FALSE, 0);
    ListView_SetItemCountEx(hwnd_, count, flags);
    if (!shown) return;
    DefWindowProcA(hwnd_, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

int ListView::AddItem(std::string text) {
    Row& row = rows_.emplace_back();
    row.cells.reserve(std::max<size_t>(captions_.size(), 1));
    row.cells.push_back(std::move(text));
    return static_cast<int>(rows_.size()) - 1;
}

void ListView::SetSubItem(int item, int column, std::string text) {
    if (item < 0 || item >= Count() || column < 0) return;
    auto& cells = rows_[item].cells;
    if (cells.size() <= static_cast<size_t>(column)) cells.resize(column + 1);
    cells[column] = std::move(text);
    // Rows added since the control last heard the count are not on screen yet.
    if (hwnd_ && item < shownCount_) ListView_RedrawItems(hwnd_, item, item);
}

const std::string& ListView::ItemText(int item, int column) const {
    if (item < 0 || item >= Count() || column < 0) return kEmpty;
    const auto& cells = rows_[item].cells;
    return static_cast<size_t>(column) < cells.size() ? cells[column] : kEmpty;
}

const std::string& ListView::ItemTag(int item) const {
    return item >= 0 && item < Count() ? rows_[item].tag : kEmpty;
}

void ListView::SetItemTag(int item, std::string tag) {
    if (item >= 0 && item < Count()) rows_[item].tag = std::move(tag);
}

int ListView::FindItem(const std::string& text) const {
    for (int i = 0; i < Count(); ++i)
        if (lstrcmpiA(rows_[i].cells[0].c_str(), text.c_str()) == 0) return i;
    return -1;
}

void ListView::Refresh() {
    shownCount_ = Count();
    TellRowCount(Count(), LVSICF_NOSCROLL);
}

void ListView::Sort(int column, bool descending) {
    sortKey_ = column;
    sortDescending_ = descending;
    // The list control keeps selection and focus by position: note which rows
    // hold them, reorder, then give them back at the rows' new positions.
    const std::vector<int> selected = SelectedItems();
    const int focused = FocusedItem();
    // Each row's key is taken once, all into one buffer; comparing keys orders
    // the rows as comparing their texts with CompareStringA would, ties keeping their order.
    std::string keys;
    std::vector<std::pair<size_t, size_t>> spans;  // where each row's key lies in keys
    spans.reserve(rows_.size());
    for (const Row& row : rows_) {
        const size_t start = keys.size();
        AppendNoCaseSortKey(static_cast<size_t>(column) < row.cells.size() ? std::string_view(row.cells[column])
                                                                           : std::string_view(),
                            keys);
        spans.emplace_back(start, keys.size() - start);
    }
    auto key = [&](int row) { return std::string_view(keys).substr(spans[row].first, spans[row].second); };
    std::vector<int> order(rows_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return descending ? key(b) < key(a) : key(a) < key(b); });
    std::vector<Row> sorted;
    sorted.reserve(rows_.size());
    std::vector<int> newPlace(rows_.size());
    for (size_t i = 0; i < order.size(); ++i) {
        newPlace[order[i]] = static_cast<int>(i);
        sorted.push_back(std::move(rows_[order[i]]));
    }
    rows_ = std::move(sorted);
    ClearSelection();
    Refresh();
    if (!hwnd_) return;
    for (int row : selected)
        if (row < Count()) ListView_SetItemState(hwnd_, newPlace[row], LVIS_SELECTED, LVIS_SELECTED);
    if (focused >= 0 && focused < Count()) {
        ListView_SetItemState(hwnd_, newPlace[focused], LVIS_FOCUSED, LVIS_FOCUSED);
        EnsureVisible(newPlace[focused]);
    } else if (!selected.empty() && selected.front() < Count()) {
        EnsureVisible(newPlace[selected.front()]);
    }
}

void ListView::ClearSelection() {
    if (hwnd_) ListView_SetItemState(hwnd_, -1, 0, LVIS_SELECTED);
}

void ListView::Select(int item, bool focus) {
    if (item < 0 || item >= Count()) return;
    UINT state = LVIS_SELECTED | (focus ? LVIS_FOCUSED : 0);
    ListView_SetItemState(hwnd_, item, state, state);
}

void ListView::Deselect(int item) {
    if (item >= 0 && item < Count()) ListView_SetItemState(hwnd_, item, 0, LVIS_SELECTED);
}

bool ListView::IsSelected(int item) const {
    return hwnd_ && (ListView_GetItemState(hwnd_, item, LVIS_SELECTED) & LVIS_SELECTED) != 0;
}

int ListView::SelectedItem() const {
    return hwnd_ ? ListView_GetNextItem(hwnd_, -1, LVNI_SELECTED) : -1;
}

int ListView::FocusedItem() const {
    return hwnd_ ? ListView_GetNextItem(hwnd_, -1, LVNI_FOCUSED) : -1;
}

std::vector<int> ListView::SelectedItems() const {
    std::vector<int> items;
    int i = -1;
    while (hwnd_ && (i = ListView_GetNextItem(hwnd_, i, LVNI_SELECTED)) != -1) items.push_back(i);
    return items;
}

void ListView::SetMultiSelect(bool on) {
    LONG_PTR style = GetWindowLongPtrA(hwnd_, GWL_STYLE);
    style = on ? (style & ~LVS_SINGLESEL) : (style | LVS_SINGLESEL);
    SetWindowLongPtrA(hwnd_, GWL_STYLE, style);
}

void ListView::EnsureVisible(int item) { ListView_EnsureVisible(hwnd_, item, FALSE); }

void ListView::StartLabelEdit(int item) {
    if (item < 0 || item >= Count()) return;
    SetFocus(hwnd_);
    ListView_EditLabel(hwnd_, item);
}

bool ListView::HandleNotify(const NMHDR* header, LRESULT& result) {
    if (!header || header->hwndFrom != hwnd_) return false;
    result = 0;
    switch (header->code) {
        case LVN_GETDISPINFOA: {
            auto* info = reinterpret_cast<NMLVDISPINFOA*>(const_cast<NMHDR*>(header));
            if (info->item.mask & LVIF_TEXT) {
                const std::string& text = ItemText(info->item.iItem, info->item.iSubItem);
                lstrcpynA(info->item.pszText, text.c_str(), info->item.cchTextMax);
            }
            return true;
        }
        case LVN_COLUMNCLICK:
            if (OnColumnClick) OnColumnClick(reinterpret_cast<const NMLISTVIEW*>(header)->iSubItem);
            return true;
        case NM_CLICK:
            if (OnItemClick) {
                int item = reinterpret_cast<const NMITEMACTIVATE*>(header)->iItem;
                if (item >= 0) OnItemClick(item);
            }
            return true;
        case NM_DBLCLK:
            if (OnItemDoubleClick) {
                int item = reinterpret_cast<const NMITEMACTIVATE*>(header)->iItem;
                if (item >= 0) OnItemDoubleClick(item);
            }
            return true;
        case LVN_BEGINLABELEDITA: {
            int item = reinterpret_cast<const NMLVDISPINFOA*>(header)->item.iItem;
            result = (OnBeforeLabelEdit && !OnBeforeLabelEdit(item)) ? TRUE : FALSE;
            return true;
        }
        case LVN_ENDLABELEDITA: {
            const auto* info = reinterpret_cast<const NMLVDISPINFOA*>(header);
            if (!info->item.pszText) return true;  // cancelled: the name stays
            std::string text = info->item.pszText;
            int item = info->item.iItem;
            if (OnAfterLabelEdit && !OnAfterLabelEdit(item, text)) return true;
            SetItemText(item, text);
            result = TRUE;
            return true;
        }
        default:
            return false;
    }
}

}  // namespace rt
