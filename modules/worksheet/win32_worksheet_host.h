// The worksheet modules' host over Win32: the file by name through _lopen,
// _llseek, _lread and _lclose; the RowIndex as fixed global memory, the nodes
// from the process heap; messages to the parent of the context's ViewerWnd.
#pragma once

#include "modules/worksheet/worksheet_host.h"

namespace zt {

class Win32WorksheetHost final : public WorksheetHost {
public:
    bool FileSize(const char* fileName, std::uint32_t& size) override;
    long ReadAt(const char* fileName, std::uint32_t offset, std::uint8_t* dest, std::uint32_t count) override;
    void* AllocRowIndexBlock(std::uint32_t bytes, std::uint32_t& handle) override;
    void FreeRowIndexBlock(std::uint32_t handle) override;
    CellNode* AllocNode() override;
    void FreeNode(CellNode* node) override;
    long SendToControl(const WorksheetContext& ctx, unsigned message, std::uintptr_t wParam,
                       std::intptr_t lParam) override;
};

// The one host of a module.
WorksheetHost& ModuleHost();

}  // namespace zt
