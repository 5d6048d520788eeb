/*
 * Slides the 8 KB window over the document by up to 4 KB, changing BufferOffset and BufPos by
 * opposite amounts so that the file position, their sum, stays the same.
 */
#include "modules/document/reader_common/doc_window.h"

#include <algorithm>
#include <cstring>

namespace doc {

bool ShiftForward(DocWindow& w) {
    std::memmove(w.buffer, w.buffer + kDocHalfSize, kDocHalfSize);
    bool ok = w.io.ReadAt(w.ctx.BufferOffset + kDocBufferSize, w.buffer + kDocHalfSize, kDocHalfSize);
    w.ctx.BufferOffset += kDocHalfSize;
    w.SetPos(w.Pos() - kDocHalfSize);
    return ok;
}

bool ShiftBackward(DocWindow& w) {
    std::uint32_t move = std::min<std::uint32_t>(kDocHalfSize, w.ctx.BufferOffset);
    if (move == 0) return false;
    // With BufferOffset 1000, move is 1000: 7192 bytes slide up and the gap is filled from offset
    // 0.
    std::memmove(w.buffer + move, w.buffer, kDocBufferSize - move);
    w.ctx.BufferOffset -= move;
    bool ok = w.io.ReadAt(w.ctx.BufferOffset, w.buffer, move);
    w.SetPos(w.Pos() + static_cast<int>(move));
    return ok;
}

bool PositionOutsideText(const DocWindow& w) {
    // Signed 64-bit, because BufPos can be negative.
    std::int64_t pos = static_cast<std::int64_t>(w.ctx.BufferOffset) + w.ctx.BufPos;
    return pos < w.ctx.TextStart || pos > w.ctx.DataEnd;
}

bool ReloadBuffer(DocWindow& w) {
    return w.io.ReadAt(w.ctx.BufferOffset, w.buffer, kDocBufferSize);
}

}  // namespace doc
