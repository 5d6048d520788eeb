// What the worksheet reading code needs from its surroundings: the file by
// name, memory for the row index, and the control's window for messages.
// The modules implement it over Win32 (win32_worksheet_host.cpp); the native
// tests over plain files and a message log.
#pragma once

#include <cstdint>

#include "modules/common/worksheet_context.h"

namespace zt {

class WorksheetHost {
public:
    virtual ~WorksheetHost() = default;

    // Opens the file by name, takes its size and closes it; false when it cannot be opened.
    virtual bool FileSize(const char* fileName, std::uint32_t& size) = 0;
    // Opens the file by name, reads up to count bytes at offset into dest and closes it.
    // Answers the bytes read, or -1 when the file cannot be opened.
    virtual long ReadAt(const char* fileName, std::uint32_t offset, std::uint8_t* dest,
                        std::uint32_t count) = 0;

    // The RowIndex block: bytes of fixed memory; handle receives its handle. nullptr on failure.
    virtual void* AllocRowIndexBlock(std::uint32_t bytes, std::uint32_t& handle) = 0;
    virtual void FreeRowIndexBlock(std::uint32_t handle) = 0;
    // One 18-byte node from the module's heap; nullptr when no memory is left.
    virtual CellNode* AllocNode() = 0;
    virtual void FreeNode(CellNode* node) = 0;

    // SendMessage to the parent of the context's ViewerWnd; answers its result.
    virtual long SendToControl(const WorksheetContext& ctx, unsigned message, std::uintptr_t wParam,
                               std::intptr_t lParam) = 0;
};

}  // namespace zt
