#include "platform/controls/drive_list.h"

#include <cctype>

#include "platform/controls/ui_font.h"
#include "platform/runtime_error.h"

namespace rt {

std::string DriveEntryText(char letter) {
    char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    std::string root = {static_cast<char>(std::toupper(static_cast<unsigned char>(letter))), ':', '\\'};
    std::string text = {lower, ':'};
    UINT type = GetDriveTypeA(root.c_str());
    if (type == DRIVE_REMOTE) {
        char remote[MAX_PATH] = {};
        DWORD size = MAX_PATH;
        std::string local = {letter, ':'};
        if (WNetGetConnectionA(local.c_str(), remote, &size) == NO_ERROR && remote[0]) return text + " [" + remote + "]";
        return text;
    }
    if (type == DRIVE_FIXED || type == DRIVE_RAMDISK) {
        // Removable drives are not asked: an empty floppy drive would keep the list waiting.
        char label[MAX_PATH] = {};
        UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS);
        BOOL ok = GetVolumeInformationA(root.c_str(), label, MAX_PATH, nullptr, nullptr, nullptr, nullptr, 0);
        SetErrorMode(oldMode);
        if (ok && label[0]) return text + " [" + label + "]";
    }
    return text;
}

DriveList::~DriveList() {
    if (hwnd_ && IsWindow(hwnd_)) {
        DetachReflectTarget(hwnd_);
        DestroyWindow(hwnd_);
    }
}

HWND DriveList::Create(HWND parent, int id, bool visible) {
    DWORD style = WS_CHILD | WS_TABSTOP | WS_VSCROLL | WS_CLIPSIBLINGS | CBS_DROPDOWNLIST | (visible ? WS_VISIBLE : 0);
    hwnd_ = CreateWindowExA(0, "COMBOBOX", "", style, 0, 0, 100, 200, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    if (!hwnd_) return nullptr;
    ApplyFont(hwnd_, DesignFont());
    AttachReflectTarget(hwnd_, this);
    Refresh();
    // The list starts on the current directory's drive, as the run time's did.
    char dir[MAX_PATH] = {};
    if (GetCurrentDirectoryA(MAX_PATH, dir) && std::isalpha(static_cast<unsigned char>(dir[0])) && dir[1] == ':')
        Select(IndexOfLetter(dir[0]));
    if (current_ < 0 && !entries_.empty()) Select(0);
    return hwnd_;
}

void DriveList::Refresh() {
    char keep = current_ >= 0 ? entries_[static_cast<size_t>(current_)][0] : 0;
    entries_.clear();
    DWORD drives = SystemDrives();
    for (int i = 0; i < 26; ++i) {
        if (drives & (1u << i)) entries_.push_back(DriveEntryText(static_cast<char>('A' + i)));
    }
    if (!hwnd_) return;
    SendMessageA(hwnd_, CB_RESETCONTENT, 0, 0);
    for (const std::string& e : entries_) SendMessageA(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.c_str()));
    current_ = -1;
    if (keep) Select(IndexOfLetter(keep));
}

int DriveList::IndexOfLetter(char letter) const {
    char wanted = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i][0] == wanted) return static_cast<int>(i);
    }
    return -1;
}

void DriveList::Select(int index) {
    current_ = index;
    if (hwnd_) SendMessageA(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

std::string DriveList::Drive() const {
    return current_ >= 0 ? entries_[static_cast<size_t>(current_)] : std::string();
}

void DriveList::SetDrive(const std::string& text) {
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) Raise(errDeviceUnavailable);
    int index = IndexOfLetter(text[0]);
    if (index < 0) {
        Refresh();  // a drive may have come since the list was read
        index = IndexOfLetter(text[0]);
    }
    if (index < 0) Raise(errDeviceUnavailable);
    if (index == current_) return;
    Select(index);
    if (Change) Change();
}

bool DriveList::OnReflect(UINT msg, WPARAM wParam, LPARAM, LRESULT& result) {
    if (msg != WM_COMMAND || HIWORD(wParam) != CBN_SELCHANGE) return false;
    int index = static_cast<int>(SendMessageA(hwnd_, CB_GETCURSEL, 0, 0));
    result = 0;
    if (index < 0 || index == current_) return true;
    current_ = index;
    if (Change) Change();
    return true;
}

}  // namespace rt
