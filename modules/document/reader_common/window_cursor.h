// Reading the document by file offset through the 8 KB buffer window.
//
// The format readers skip function codes that can be longer than the buffer
// and look a few bytes ahead or behind; this addresses the document by file
// offset and moves the window (forward or back by 4 KB halves) so that it
// holds the byte asked for. Every read is checked against the end mark and
// the buffer, so no length taken from a file can reach outside either.
#pragma once

#include <cstdint>

#include "modules/document/reader_common/doc_window.h"

namespace doc {

class WindowCursor {
public:
    // `end`: file offset at which the text ends (DataEnd or TextEnd).
    // `clearFindOnMove`: a move of the window ends the found text's highlight
    // (FindActive = 0), as some readers do.
    WindowCursor(DocWindow& w, std::uint32_t end, bool clearFindOnMove = false)
        : w_(w), end_(end), clearFindOnMove_(clearFindOnMove) {}

    std::uint32_t End() const { return end_; }
    // File offset of the reading position (BufferOffset + BufPos).
    std::uint32_t Pos() const { return w_.FilePos(); }

    // The byte at file offset `off`; -1 at or past the end, or when the
    // window cannot be moved there. Moves the window, not the reading position.
    int ByteAt(std::uint32_t off) {
        // Asked for every byte of the text: a byte the window holds is answered here.
        if (off < end_ && Holds(off) && DocWindow::InBuffer(w_.ctx.BufPos)) return w_.buffer[off - w_.ctx.BufferOffset];
        return ByteMovingTo(off);
    }
    // The u16 (little-endian) at `off`; -1 when either byte is missing.
    int U16At(std::uint32_t off);

    // Puts the reading position on `off` (moving the window to hold it).
    // false when the window cannot get there (before offset 0).
    bool Place(std::uint32_t off) {
        if (!Holds(off) && !Hold(off)) return false;
        w_.ctx.BufPos = static_cast<std::int16_t>(off - w_.ctx.BufferOffset);
        return true;
    }

private:
    bool Holds(std::uint32_t off) const {
        return off >= w_.ctx.BufferOffset && off - w_.ctx.BufferOffset < static_cast<std::uint32_t>(kDocBufferSize);
    }
    // Moves the window so that it holds `off`; false when it cannot.
    bool Hold(std::uint32_t off);
    int ByteMovingTo(std::uint32_t off);

    DocWindow& w_;
    std::uint32_t end_;
    bool clearFindOnMove_;
};

}  // namespace doc
