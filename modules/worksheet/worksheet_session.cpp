#include "modules/worksheet/worksheet_session.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "modules/common/view_messages.h"

namespace zt {

std::uint32_t WorksheetSession::ValidBytes() const {
    if (ctx_.WindowOffset >= ctx_.FileLength) return 0;
    return std::min<std::uint32_t>(kReadBufferSize, ctx_.FileLength - ctx_.WindowOffset);
}

bool WorksheetSession::LoadAt(std::uint32_t windowOffset) {
    std::uint8_t* buffer = Buffer();
    if (buffer == nullptr) return false;
    const long got = host_.ReadAt(ctx_, windowOffset, buffer, kReadBufferSize);
    if (got < 0) return false;
    // A file that shrank since GetFormat leaves no stale bytes behind.
    std::memset(buffer + got, 0, kReadBufferSize - static_cast<std::uint32_t>(got));
    ctx_.WindowOffset = windowOffset;
    return true;
}

bool WorksheetSession::Load() { return LoadAt(ctx_.WindowOffset); }

bool WorksheetSession::Slide() {
    std::uint8_t* buffer = Buffer();
    if (buffer == nullptr) return false;
    std::vector<std::uint8_t> next(kReadHalfSize, 0);
    const long got = host_.ReadAt(ctx_, ctx_.WindowOffset + kReadBufferSize, next.data(),
                                  kReadHalfSize);
    if (got < 0) return false;
    std::memmove(buffer, buffer + kReadHalfSize, kReadHalfSize);
    std::memcpy(buffer + kReadHalfSize, next.data(), kReadHalfSize);
    ctx_.WindowOffset += kReadHalfSize;
    ctx_.ReadPos = ctx_.ReadPos >= kReadHalfSize ? ctx_.ReadPos - kReadHalfSize : 0;
    return true;
}

// Makes the bytes [pos, pos + need) (as far as the file reaches) lie in the window.
ReadResult WorksheetSession::Bring(std::uint32_t pos, std::uint32_t need) {
    if (pos < ctx_.WindowOffset) {
        const std::uint32_t back = pos - pos % kReadHalfSize;
        if (!LoadAt(back)) return ReadResult::Failed;
    }
    std::uint64_t end = static_cast<std::uint64_t>(pos) + std::min(need, kReadHalfSize);
    end = std::min<std::uint64_t>(end, ctx_.FileLength);
    while (end > static_cast<std::uint64_t>(ctx_.WindowOffset) + kReadBufferSize) {
        if (pos - ctx_.WindowOffset >= kReadBufferSize) {
            // Wholly past the window: read it afresh where the record starts.
            if (!LoadAt(pos - pos % kReadHalfSize)) return ReadResult::Failed;
        } else if (!Slide()) {
            return ReadResult::NoSlide;
        }
    }
    return ReadResult::Ok;
}

ReadResult WorksheetSession::ReadRecord(std::uint32_t pos, Record& record) {
    if (static_cast<std::uint64_t>(pos) + 4 > ctx_.FileLength) return ReadResult::EndOfFile;
    if (ReadResult placed = Bring(pos, 4); placed != ReadResult::Ok) return placed;
    const std::uint8_t* head = Buffer() + (pos - ctx_.WindowOffset);
    record.Type = static_cast<std::uint16_t>(head[0] | (head[1] << 8));
    record.Length = static_cast<std::uint16_t>(head[2] | (head[3] << 8));
    record.FilePos = pos;
    if (ReadResult whole = Bring(pos, 4u + record.Length); whole != ReadResult::Ok) return whole;
    const std::uint32_t start = pos + 4 - ctx_.WindowOffset;
    const std::uint32_t valid = ValidBytes();
    const std::uint32_t held = start >= valid ? 0 : std::min<std::uint32_t>(record.Length, valid - start);
    record.Data = ByteView(Buffer() + std::min(start, kReadBufferSize), held);
    SetReadPos(pos);
    return ReadResult::Ok;
}

void WorksheetSession::SetReadPos(std::uint32_t pos) {
    const std::uint32_t rel = pos >= ctx_.WindowOffset ? pos - ctx_.WindowOffset : 0;
    ctx_.ReadPos = std::min(rel, kReadBufferSize);
}

void WorksheetSession::SendError(int code) {
    ctx_.Busy = 1;
    host_.SendToControl(ctx_, VWM_ERROR, static_cast<std::uintptr_t>(code), 0);
    ctx_.Busy = 0;
}

long WorksheetSession::SendCellsFilled(std::uintptr_t wParam, std::intptr_t lParam) {
    return host_.SendToControl(ctx_, VWM_CELLSFILLED, wParam, lParam);
}

bool WorksheetSession::AllocRowIndex(std::int32_t lastRow) {
    if (lastRow < 0) return false;
    const std::uint32_t heads = static_cast<std::uint32_t>(lastRow) + 1;
    std::uint32_t handle = 0;
    auto* block = static_cast<CellNode*>(host_.AllocRowIndexBlock(heads * sizeof(CellNode), handle));
    if (block == nullptr) return false;
    for (std::uint32_t r = 0; r < heads; ++r) {
        CellNode& head = block[r];
        std::memset(&head, 0, sizeof head);
        head.Row = static_cast<std::int32_t>(r);
        head.Offset = kNoCell;
    }
    ctx_.LastRow = lastRow;
    ctx_.RowIndexHandle = handle;
    ctx_.RowIndexPtr = ToAddress(block);
    // Without memory for the column index the rows are walked.
    if (RowColumnIndex* index = host_.ColumnIndexOf(ctx_)) index->Reset(ctx_.RowIndexPtr);
    return true;
}

void WorksheetSession::FreeRowIndex() {
    host_.DropColumnIndex(ctx_);
    auto* block = FromAddress<CellNode>(ctx_.RowIndexPtr);
    if (block != nullptr && ctx_.LastRow >= 0) {
        for (std::int64_t r = 0; r <= ctx_.LastRow; ++r) {
            CellNode* node = Next(&block[r]);
            while (node != nullptr) {
                CellNode* next = Next(node);
                host_.FreeNode(node);
                node = next;
            }
        }
    }
    if (ctx_.RowIndexHandle != 0) host_.FreeRowIndexBlock(ctx_.RowIndexHandle);
    ctx_.RowIndexHandle = 0;
    ctx_.RowIndexPtr = 0;
}

CellNode* WorksheetSession::Head(std::int64_t row) {
    auto* block = FromAddress<CellNode>(ctx_.RowIndexPtr);
    if (block == nullptr || row < 0 || row > ctx_.LastRow) return nullptr;
    return &block[row];
}

void WorksheetSession::InsertCell(std::int32_t row, int column, std::uint32_t offset) {
    CellNode* head = Head(row);
    if (head == nullptr || column < 0 || column > 255) return;
    if (column == 0) {
        head->Offset = offset;
        head->Row = row;
        head->Column = 0;
        return;
    }
    CellNode* node = host_.AllocNode();
    if (node == nullptr) return;  // that one cell is lost
    std::memset(node, 0, sizeof *node);
    node->Row = row;
    node->Offset = offset;
    node->Column = static_cast<std::uint8_t>(column);
    if (RowColumnIndex* index = host_.ColumnIndexInUse(ctx_)) {
        index->Link(static_cast<std::size_t>(row), head, node);
    } else {
        LinkByWalk(head, node);
    }
}

CellNode* WorksheetSession::FindCell(std::int64_t row, int column) {
    CellNode* head = Head(row);
    if (head == nullptr || column < 0 || column > 255) return nullptr;
    // The head stands for column 0 whether or not it holds a cell.
    if (column == 0) return head->Offset != kNoCell ? head : nullptr;
    if (const RowColumnIndex* index = host_.ColumnIndexInUse(ctx_))
        return index->First(static_cast<std::size_t>(row), head, column);
    return FirstByWalk(head, column);
}

void WorksheetSession::ReplaceCell(std::int32_t row, int column, std::uint32_t offset) {
    if (CellNode* node = FindCell(row, column)) {
        node->Offset = offset;
    } else {
        InsertCell(row, column, offset);
    }
}

}  // namespace zt
