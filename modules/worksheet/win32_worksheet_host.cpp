#include "modules/worksheet/win32_worksheet_host.h"

#include <windows.h>

#include <cstring>
#include <new>
#include <string>

namespace zt {
namespace {

// FileName is a fixed field: never read past it for want of a NUL.
std::string NameOf(const WorksheetContext& ctx) {
    return std::string(ctx.FileName, strnlen(ctx.FileName, sizeof ctx.FileName));
}

}  // namespace

HANDLE Win32WorksheetHost::FileOf(const WorksheetContext& ctx) {
    try {
        std::string name = NameOf(ctx);
        KeptFile& kept = kept_[&ctx];
        if (!kept.file.Valid() || kept.name != name) {
            kept.file.Reset(CreateFileA(name.c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
            kept.name = std::move(name);
        }
        if (kept.file.Valid()) return kept.file.Get();
    } catch (const std::bad_alloc&) {
    }
    kept_.erase(&ctx);
    return nullptr;
}

bool Win32WorksheetHost::FileSize(const WorksheetContext& ctx, std::uint32_t& size) {
    std::lock_guard<std::mutex> hold(keptLock_);
    HANDLE file = FileOf(ctx);
    LARGE_INTEGER bytes{};
    if (file == nullptr || !GetFileSizeEx(file, &bytes)) return false;
    size = bytes.QuadPart > 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<std::uint32_t>(bytes.QuadPart);
    return true;
}

long Win32WorksheetHost::ReadAt(const WorksheetContext& ctx, std::uint32_t offset, std::uint8_t* dest,
                                std::uint32_t count) {
    std::lock_guard<std::mutex> hold(keptLock_);
    HANDLE file = FileOf(ctx);
    if (file == nullptr) return -1;
    LARGE_INTEGER to{};
    to.QuadPart = offset;
    DWORD got = 0;
    if (!SetFilePointerEx(file, to, nullptr, FILE_BEGIN) || !ReadFile(file, dest, count, &got, nullptr)) return 0;
    return static_cast<long>(got);
}

void Win32WorksheetHost::ReleaseFile(const WorksheetContext& ctx) {
    std::lock_guard<std::mutex> hold(keptLock_);
    kept_.erase(&ctx);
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
