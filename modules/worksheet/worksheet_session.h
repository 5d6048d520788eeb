// One call of a worksheet export: the context, the host, and the operations
// that both worksheet modules share: the sliding reading window over the file,
// the checked record reader, the row index, and the error message.
#pragma once

#include <cstdint>

#include "modules/worksheet/byte_view.h"
#include "modules/common/worksheet_context.h"
#include "modules/worksheet/worksheet_host.h"

namespace zt {

// One record of the file: its frame and the bytes of its data that the window holds
// (all of them unless the record is longer than half the window).
struct Record {
    std::uint16_t Type = 0;
    std::uint16_t Length = 0;
    std::uint32_t FilePos = 0;  // offset of its type field
    ByteView Data;

    std::uint32_t NextPos() const { return FilePos + 4u + Length; }
};

// Failed: the file could not be opened again to place the window over the
// record; NoSlide: the window could not slide forward over the record's end.
enum class ReadResult { Ok, EndOfFile, Failed, NoSlide };
inline bool ReadFailed(ReadResult r) { return r == ReadResult::Failed || r == ReadResult::NoSlide; }

class WorksheetSession {
public:
    WorksheetSession(WorksheetContext& ctx, WorksheetHost& host) : ctx_(ctx), host_(host) {}

    WorksheetContext& Context() { return ctx_; }
    WorksheetHost& Host() { return host_; }

    // Reading window. Load reads the window at WindowOffset again; Slide moves it on by
    // half, changing nothing when the file cannot be opened.
    bool Load();
    bool Slide();
    // Reads the record whose type field lies at file offset pos, moving the window over it.
    ReadResult ReadRecord(std::uint32_t pos, Record& record);
    // Keeps ReadPos in step with a file position inside (or at the end of) the window.
    void SetReadPos(std::uint32_t pos);
    std::uint32_t FilePos() const { return ctx_.WindowOffset + ctx_.ReadPos; }

    // Sends VWM_ERROR with code, Busy 1 while it is handled.
    void SendError(int code);
    long SendCellsFilled(std::uintptr_t wParam, std::intptr_t lParam);

    // Lets go of the file the host may keep open: the next read opens it by
    // name (a new worksheet is read, or the old one dropped).
    void ReleaseFile() { host_.ReleaseFile(ctx_); }

    // Row index.
    bool AllocRowIndex(std::int32_t lastRow);  // LastRow + 1 heads
    void FreeRowIndex();                       // every node, then the block
    CellNode* Head(std::int64_t row);          // nullptr outside the index
    static CellNode* Next(const CellNode* node) { return FromAddress<CellNode>(node->Next); }
    // Puts a cell into its row list in column order (column 0 in the head itself),
    // after any cells of its column already there.
    void InsertCell(std::int32_t row, int column, std::uint32_t offset);
    // Points the row's first node of column at another record (the text of a formula);
    // inserts the cell when the row has none there.
    void ReplaceCell(std::int32_t row, int column, std::uint32_t offset);
    // The (first) node of column in row, nullptr when none holds a cell.
    CellNode* FindCell(std::int64_t row, int column);

private:
    std::uint8_t* Buffer() const { return FromAddress<std::uint8_t>(ctx_.ReadBuffer); }
    std::uint32_t ValidBytes() const;
    bool LoadAt(std::uint32_t windowOffset);
    ReadResult Bring(std::uint32_t pos, std::uint32_t need);

    WorksheetContext& ctx_;
    WorksheetHost& host_;
};

}  // namespace zt
