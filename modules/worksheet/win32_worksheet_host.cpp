#include "modules/worksheet/win32_worksheet_host.h"

#include <windows.h>

#include <cstring>
#include <string>

namespace zt {
namespace {

// A file opened by _lopen, closed when it goes out of scope.
class LFile {
public:
    explicit LFile(const char* fileName) : file_(_lopen(fileName, OF_READ | OF_SHARE_DENY_NONE)) {}
    ~LFile() {
        if (file_ != HFILE_ERROR) _lclose(file_);
    }
    LFile(const LFile&) = delete;
    LFile& operator=(const LFile&) = delete;
    bool ok() const { return file_ != HFILE_ERROR; }
    HFILE get() const { return file_; }

private:
    HFILE file_;
};

// FileName is a fixed field: never read past it for want of a NUL.
std::string NameOf(const char* fileName) {
    return std::string(fileName, strnlen(fileName, sizeof(WorksheetContext::FileName)));
}

}  // namespace

bool Win32WorksheetHost::FileSize(const char* fileName, std::uint32_t& size) {
    LFile file(NameOf(fileName).c_str());
    if (!file.ok()) return false;
    const LONG end = _llseek(file.get(), 0, FILE_END);
    if (end == HFILE_ERROR) return false;
    size = static_cast<std::uint32_t>(end);
    return true;
}

long Win32WorksheetHost::ReadAt(const char* fileName, std::uint32_t offset, std::uint8_t* dest,
                                std::uint32_t count) {
    LFile file(NameOf(fileName).c_str());
    if (!file.ok()) return -1;
    if (_llseek(file.get(), static_cast<LONG>(offset), FILE_BEGIN) == HFILE_ERROR) return 0;
    const UINT got = _lread(file.get(), dest, count);
    if (got == static_cast<UINT>(HFILE_ERROR)) return 0;
    return static_cast<long>(got);
}

void* Win32WorksheetHost::AllocRowIndexBlock(std::uint32_t bytes, std::uint32_t& handle) {
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, bytes);
    if (block == nullptr) return nullptr;
    void* p = GlobalLock(block);
    if (p == nullptr) {
        GlobalFree(block);
        return nullptr;
    }
    handle = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(block));
    return p;
}

void Win32WorksheetHost::FreeRowIndexBlock(std::uint32_t handle) {
    HGLOBAL block = reinterpret_cast<HGLOBAL>(static_cast<std::uintptr_t>(handle));
    GlobalUnlock(block);
    GlobalFree(block);
}

CellNode* Win32WorksheetHost::AllocNode() {
    return static_cast<CellNode*>(HeapAlloc(GetProcessHeap(), 0, sizeof(CellNode)));
}

void Win32WorksheetHost::FreeNode(CellNode* node) { HeapFree(GetProcessHeap(), 0, node); }

long Win32WorksheetHost::SendToControl(const WorksheetContext& ctx, unsigned message, std::uintptr_t wParam,
                                       std::intptr_t lParam) {
    HWND viewer = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(ctx.ViewerWnd));
    HWND control = viewer != nullptr ? GetParent(viewer) : nullptr;
    if (control == nullptr) return 0;
    return static_cast<long>(SendMessageA(control, message, static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam)));
}

WorksheetHost& ModuleHost() {
    static Win32WorksheetHost host;
    return host;
}

}  // namespace zt
