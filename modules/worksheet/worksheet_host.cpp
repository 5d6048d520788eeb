#include "modules/worksheet/worksheet_host.h"

#include <new>

namespace zt {

RowColumnIndex* WorksheetHost::ColumnIndexOf(const WorksheetContext& ctx) {
    std::lock_guard<std::mutex> hold(columnIndexesLock_);
    try {
        return &columnIndexes_[&ctx];
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

RowColumnIndex* WorksheetHost::ColumnIndexInUse(const WorksheetContext& ctx) {
    std::lock_guard<std::mutex> hold(columnIndexesLock_);
    auto it = columnIndexes_.find(&ctx);
    if (it == columnIndexes_.end() || ctx.RowIndexPtr == 0 || it->second.Block() != ctx.RowIndexPtr) return nullptr;
    return &it->second;
}

void WorksheetHost::DropColumnIndex(const WorksheetContext& ctx) {
    std::lock_guard<std::mutex> hold(columnIndexesLock_);
    columnIndexes_.erase(&ctx);
}

}  // namespace zt
