#include "platform/controls/file_list_box.h"

#include "platform/controls/dir_list.h"
#include "platform/controls/ui_font.h"
#include "platform/text.h"
#include "platform/win_handles.h"

namespace rt {

FileListBox::~FileListBox() {
    if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

HWND FileListBox::Create(HWND parent, int id, bool visible) {
    DWORD style = WS_CHILD | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | (visible ? WS_VISIBLE : 0);
    hwnd_ = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "", style, 0, 0, 100, 100, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    if (!hwnd_) return nullptr;
    ApplyFont(hwnd_, DesignFont());
    return hwnd_;
}

void FileListBox::SetPath(const std::string& path) {
    std::string resolved = ResolveDirectory(path);  // 68 or 76, and the list stays as it was
    bool changed = !EqualsNoCase(resolved, path_);
    path_ = resolved;
    Fill();
    if (changed && PathChange) PathChange();
}

void FileListBox::SetPattern(const std::string& pattern) {
    pattern_ = pattern.empty() ? std::string("*.*") : pattern;
    if (!path_.empty()) Fill();
}

void FileListBox::Refresh() {
    if (!path_.empty()) Fill();
}

void FileListBox::Fill() {
    names_.clear();
    std::string search = path_;
    if (search.empty() || search.back() != '\\') search += '\\';
    search += pattern_;
    WIN32_FIND_DATAA fd{};
    ScopedFindHandle find(FindFirstFileA(search.c_str(), &fd));
    if (find.Valid()) {
        do {
            if (FileListShows(fd.dwFileAttributes, Filter)) names_.push_back(fd.cFileName);
        } while (FindNextFileA(find.Get(), &fd));
    }
    SortFileNames(names_);
    if (!hwnd_) return;
    SendMessageA(hwnd_, WM_SETREDRAW, FALSE, 0);
    SendMessageA(hwnd_, LB_RESETCONTENT, 0, 0);
    for (const std::string& name : names_) SendMessageA(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    SendMessageA(hwnd_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

}  // namespace rt
