#include "modules/document/reader_common/window_cursor.h"

namespace doc {

bool WindowCursor::Hold(std::uint32_t off) {
    DocContext& c = w_.ctx;
    if (Holds(off)) return true;
    if (clearFindOnMove_) c.FindActive = 0;
    // Far ahead: move by whole halves in one read instead of one per half.
    if (off >= c.BufferOffset && off - c.BufferOffset >= 2u * kDocBufferSize) {
        std::uint32_t halves = (off - c.BufferOffset) / kDocHalfSize - 1;
        c.BufferOffset += halves * kDocHalfSize;
        c.BufPos = 0;
        ReloadBuffer(w_);
    }
    while (off >= c.BufferOffset && off - c.BufferOffset >= static_cast<std::uint32_t>(kDocBufferSize)) {
        c.BufPos = kDocHalfSize;  // keeps BufPos in range; Place sets the real one
        ShiftForward(w_);
    }
    while (off < c.BufferOffset) {
        c.BufPos = 0;
        if (!ShiftBackward(w_)) return false;
    }
    return true;
}

int WindowCursor::ByteMovingTo(std::uint32_t off) {
    if (off >= end_) return -1;
    std::uint32_t keep = Pos();
    if (!Hold(off)) return -1;
    // Moving the window must not lose the reading position's meaning: it is
    // kept as a file offset and put back relative to the new window when it
    // still lies inside it (Place is called before answering anyway).
    std::int64_t rel = static_cast<std::int64_t>(keep) - w_.ctx.BufferOffset;
    w_.ctx.BufPos = static_cast<std::int16_t>(rel >= 0 && rel < kDocBufferSize ? rel : 0);
    return w_.buffer[off - w_.ctx.BufferOffset];
}

int WindowCursor::U16At(std::uint32_t off) {
    if (off == UINT32_MAX) return -1;
    int lo = ByteAt(off);
    int hi = ByteAt(off + 1);
    if (lo < 0 || hi < 0) return -1;
    return lo | (hi << 8);
}

}  // namespace doc
