#include "platform/controls/dir_list.h"

#include <shellapi.h>

#include <algorithm>
#include <cctype>

#include "platform/ansi_names.h"
#include "platform/controls/dir_path_model.h"
#include "platform/controls/ui_font.h"
#include "platform/runtime_error.h"
#include "platform/text.h"
#include "platform/win_handles.h"

namespace rt {

namespace {

constexpr int kIndentPixels = 8;
constexpr int kIconPixels = 16;

// The shell's own pictures of a closed and an open folder, in its resources.
constexpr int kShellClosedFolderIcon = 4;
constexpr int kShellOpenFolderIcon = 5;

// The shell's small picture of a closed or an open folder. It is read from the
// shell's resources: asking the shell for a folder's picture builds its whole
// icon cache first (about a tenth of a second under Wine), for these same two.
HICON FolderIcon(bool open) {
    static HICON icons[2] = {nullptr, nullptr};
    HICON& icon = icons[open ? 1 : 0];
    if (!icon) {
        if (HMODULE shell = GetModuleHandleA("shell32.dll"))
            icon = static_cast<HICON>(LoadImageA(shell,
                                                 MAKEINTRESOURCEA(open ? kShellOpenFolderIcon : kShellClosedFolderIcon),
                                                 IMAGE_ICON, kIconPixels, kIconPixels, LR_SHARED));
    }
    if (!icon) {
        SHFILEINFOA info{};
        UINT flags = SHGFI_ICON | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES | (open ? SHGFI_OPENICON : 0);
        if (SHGetFileInfoA("folder", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof info, flags)) icon = info.hIcon;
    }
    return icon;
}

bool DriveExists(char letter) {
    int i = std::toupper(static_cast<unsigned char>(letter)) - 'A';
    return i >= 0 && i < 26 && (GetLogicalDrives() & (1u << i)) != 0;
}

struct Listed {
    std::string shown, name;
};

std::vector<Listed> SubDirectories(const std::string& path) {
    std::vector<Listed> names;
    std::string pattern = path;
    if (pattern.empty() || pattern.back() != '\\') pattern += '\\';
    pattern += '*';
    WIN32_FIND_DATAW fd{};
    rt::ScopedFindHandle find(FindFirstFileW(WideFromAnsi(pattern).c_str(), &fd));
    if (!find.Valid()) return names;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
        bool spelt = true, shortSpelt = true;
        std::string name = AnsiSpelling(fd.cFileName, spelt);
        if (name == "." || name == "..") continue;
        std::string shortName = AnsiSpelling(fd.cAlternateFileName, shortSpelt);
        // Without a usable short name the listed spelling is all there is; opening it fails as before.
        names.push_back({name, spelt || shortName.empty() || !shortSpelt ? name : shortName});
    } while (FindNextFileW(find.Get(), &fd));
    std::sort(names.begin(), names.end(), [](const Listed& a, const Listed& b) {
        return lstrcmpiA(a.shown.c_str(), b.shown.c_str()) < 0;
    });
    return names;
}

}  // namespace

std::string ResolveDirectory(const std::string& path) {
    std::string wanted = Trim(path);
    if (wanted.size() >= 2 && wanted[1] == ':' && std::isalpha(static_cast<unsigned char>(wanted[0]))) {
        if (!DriveExists(wanted[0])) Raise(errDeviceUnavailable);
        if (IsDriveOnly(wanted)) wanted = wanted.substr(0, 2);  // that drive's current directory
    }
    if (wanted.empty()) Raise(errPathNotFound);
    char full[MAX_PATH] = {};
    DWORD n = GetFullPathNameA(wanted.c_str(), MAX_PATH, full, nullptr);
    if (n == 0 || n >= MAX_PATH) Raise(errPathNotFound);
    std::string normal = NormalDirectoryPath(full);
    UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS);
    DWORD attributes = GetFileAttributesA(normal.c_str());
    SetErrorMode(oldMode);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        DWORD error = GetLastError();
        if (error == ERROR_NOT_READY) Raise(errDeviceUnavailable);
        Raise(errPathNotFound);
    }
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) Raise(errPathNotFound);
    return normal;
}

DirList::~DirList() {
    if (hwnd_ && IsWindow(hwnd_)) {
        DetachReflectTarget(hwnd_);
        DestroyWindow(hwnd_);
    }
}

HWND DirList::Create(HWND parent, int id, bool visible) {
    DWORD style = WS_CHILD | WS_TABSTOP | WS_VSCROLL | WS_BORDER | WS_CLIPSIBLINGS | LBS_NOTIFY | LBS_OWNERDRAWFIXED |
                  LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | (visible ? WS_VISIBLE : 0);
    hwnd_ = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "", style, 0, 0, 100, 100, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    if (!hwnd_) return nullptr;
    ApplyFont(hwnd_, DesignFont());
    SendMessageA(hwnd_, LB_SETITEMHEIGHT, 0, kIconPixels + 1);
    AttachReflectTarget(hwnd_, this);
    // The list starts on the process's current directory, as the run time's did.
    char dir[MAX_PATH] = {};
    if (GetCurrentDirectoryA(MAX_PATH, dir)) path_ = NormalDirectoryPath(dir);
    Fill();
    return hwnd_;
}

void DirList::SetPath(const std::string& path) {
    std::string resolved = ResolveDirectory(path);
    if (EqualsNoCase(resolved, path_)) return;
    path_ = resolved;
    Fill();
    if (Change) Change();
}

void DirList::Refresh() { Fill(); }

void DirList::Fill() {
    levels_ = DirectoryLevels(path_);
    subdirs_.clear();
    if (!path_.empty())
        for (Listed& l : SubDirectories(path_)) subdirs_.push_back({std::move(l.shown), std::move(l.name)});
    entries_.clear();
    for (size_t i = 0; i < levels_.size(); ++i) {
        std::string text = levels_[i];
        if (i == 0) text = LCase(text);
        entries_.push_back({text, static_cast<int>(i), true});
    }
    for (const SubDirectory& s : subdirs_) entries_.push_back({s.Shown, static_cast<int>(levels_.size()), false});
    if (!hwnd_) return;
    SendMessageA(hwnd_, WM_SETREDRAW, FALSE, 0);
    SendMessageA(hwnd_, LB_RESETCONTENT, 0, 0);
    for (const Entry& e : entries_) SendMessageA(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.Text.c_str()));
    if (!levels_.empty()) SendMessageA(hwnd_, LB_SETCURSEL, levels_.size() - 1, 0);
    SendMessageA(hwnd_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

std::string DirList::EntryPath(int index) const {
    if (index < 0 || index >= EntryCount()) return path_;
    size_t i = static_cast<size_t>(index);
    if (i < levels_.size()) return PathOfLevels(levels_, i + 1);
    std::string p = path_;
    if (p.empty() || p.back() != '\\') p += '\\';
    return p + subdirs_[i - levels_.size()].Name;
}

void DirList::DrawEntry(const DRAWITEMSTRUCT& item) {
    if (item.itemID == static_cast<UINT>(-1) || item.itemID >= entries_.size()) return;
    const Entry& e = entries_[item.itemID];
    HDC dc = item.hDC;
    bool selected = (item.itemState & ODS_SELECTED) != 0;
    ScopedGdiObj<HBRUSH> back(CreateSolidBrush(GetSysColor(COLOR_WINDOW)));
    FillRect(dc, &item.rcItem, back);
    int x = item.rcItem.left + 2 + e.Indent * kIndentPixels;
    int y = item.rcItem.top + (item.rcItem.bottom - item.rcItem.top - kIconPixels) / 2;
    if (HICON icon = FolderIcon(e.Open)) DrawIconEx(dc, x, y, icon, kIconPixels, kIconPixels, 0, nullptr, DI_NORMAL);
    RECT text = item.rcItem;
    text.left = x + kIconPixels + 3;
    SIZE extent{};
    GetTextExtentPoint32A(dc, e.Text.c_str(), static_cast<int>(e.Text.size()), &extent);
    text.right = std::min<LONG>(item.rcItem.right, text.left + extent.cx + 4);
    if (selected) {
        ScopedGdiObj<HBRUSH> high(CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT)));
        FillRect(dc, &text, high);
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    }
    SetBkMode(dc, TRANSPARENT);
    RECT inner = text;
    inner.left += 2;
    DrawTextA(dc, e.Text.c_str(), -1, &inner, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &text);
}

bool DirList::OnReflect(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (msg == WM_DRAWITEM) {
        DrawEntry(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        result = TRUE;
        return true;
    }
    if (msg == WM_COMMAND && HIWORD(wParam) == LBN_DBLCLK) {
        int index = static_cast<int>(SendMessageA(hwnd_, LB_GETCURSEL, 0, 0));
        try {
            SetPath(EntryPath(index));
        } catch (const RuntimeError&) {
            Fill();  // the directory went away meanwhile: show what is there now
        }
        result = 0;
        return true;
    }
    return false;
}

}  // namespace rt
