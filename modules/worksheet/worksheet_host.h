// What the worksheet reading code needs from its surroundings: the context's
// file, memory for the row index, and the control's window for messages. The
// modules implement it over Win32 (win32_worksheet_host.cpp); the native
// tests over plain files and a message log.
//
// The host also keeps, per context and between the export calls, the column
// index of the context's row lists (cell_index.h).
#pragma once

#include <cstdint>
#include <map>
#include <mutex>

#include "modules/common/worksheet_context.h"
#include "modules/worksheet/cell_index.h"

namespace zt {

class WorksheetHost {
public:
    virtual ~WorksheetHost() = default;

    // The size of the context's file (FileName); false when it cannot be opened.
    virtual bool FileSize(const WorksheetContext& ctx, std::uint32_t& size) = 0;
    // Reads up to count bytes at offset of the context's file into dest. Answers
    // the bytes read, or -1 when the file cannot be opened.
    virtual long ReadAt(const WorksheetContext& ctx, std::uint32_t offset, std::uint8_t* dest,
                        std::uint32_t count) = 0;
    // Lets go of the context's file, if the host keeps it open between reads:
    // the next read opens it again by its name.
    virtual void ReleaseFile(const WorksheetContext& ctx) = 0;

    // The RowIndex block: bytes of fixed memory; handle receives its handle. nullptr on failure.
    virtual void* AllocRowIndexBlock(std::uint32_t bytes, std::uint32_t& handle) = 0;
    virtual void FreeRowIndexBlock(std::uint32_t handle) = 0;
    // One 18-byte node from the module's heap; nullptr when no memory is left.
    virtual CellNode* AllocNode() = 0;
    virtual void FreeNode(CellNode* node) = 0;

    // SendMessage to the parent of the context's ViewerWnd; answers its result.
    virtual long SendToControl(const WorksheetContext& ctx, unsigned message, std::uintptr_t wParam,
                               std::intptr_t lParam) = 0;

    // The column index kept for the context (made when there is none);
    // nullptr when no memory is left for it.
    RowColumnIndex* ColumnIndexOf(const WorksheetContext& ctx);
    // The context's column index when there is one made for the RowIndex block
    // the context now holds, else nullptr.
    RowColumnIndex* ColumnIndexInUse(const WorksheetContext& ctx);
    void DropColumnIndex(const WorksheetContext& ctx);

private:
    std::mutex columnIndexesLock_;  // contexts may be served on different threads
    std::map<const WorksheetContext*, RowColumnIndex> columnIndexes_;
};

}  // namespace zt
