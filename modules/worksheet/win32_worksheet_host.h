// The worksheet modules' host over Win32: the context's file on a handle kept
// per context, the RowIndex as fixed global memory, the nodes from the process
// heap; messages to the parent of the context's ViewerWnd.
//
// The handle is opened by the first read after the module let go of the file
// (sharing read, write and delete, so that other programs can still change,
// rename or delete it), and reopened when the context names another file. It
// is closed when the context's worksheet is opened again (GetFormat) or
// dropped (Initialize), by the ReleaseFile export, which the control calls at
// the end of every message so that the next one reads the file as it then is,
// and when the module is unloaded.
#pragma once

#include <windows.h>

#include <map>
#include <mutex>
#include <string>

#include "modules/worksheet/worksheet_host.h"
#include "platform/win_handles.h"

namespace zt {

class Win32WorksheetHost final : public WorksheetHost {
public:
    bool FileSize(const WorksheetContext& ctx, std::uint32_t& size) override;
    long ReadAt(const WorksheetContext& ctx, std::uint32_t offset, std::uint8_t* dest, std::uint32_t count) override;
    void ReleaseFile(const WorksheetContext& ctx) override;
    void* AllocRowIndexBlock(std::uint32_t bytes, std::uint32_t& handle) override;
    void FreeRowIndexBlock(std::uint32_t handle) override;
    CellNode* AllocNode() override;
    void FreeNode(CellNode* node) override;
    long SendToControl(const WorksheetContext& ctx, unsigned message, std::uintptr_t wParam,
                       std::intptr_t lParam) override;

private:
    struct KeptFile {
        std::string name;
        rt::AutoCloseHandle file;
    };
    // The context's handle on its file, opened when there is none or the name
    // changed; nullptr when the file cannot be opened.
    HANDLE FileOf(const WorksheetContext& ctx);

    std::mutex keptLock_;
    std::map<const WorksheetContext*, KeptFile> kept_;
};

// The one host of a module.
WorksheetHost& ModuleHost();

}  // namespace zt
