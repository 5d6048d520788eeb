// The reading skeleton that every document reader is built on (portable part).
//
// How a reader module is built on it:
//   1. Write the format's reading in plain C++ over a `DocWindow` (this file):
//      NextChar, WordWrap and whatever ReadHeader needs, using ShiftForward /
//      ShiftBackward to move the 8 KB buffer window, CommonWordWrap (word_wrap.h)
//      and ResetToTextStart (first_page.h). Test it natively with MemoryDocIo
//      (memory_doc_io.h) and a zeroed DocContext.
//   2. Write the six exports in one small Windows-only file: a struct that
//      names the reading (ReadBuf, usually over ReadDocFile of doc_file_win.h,
//      ReadHeader and the three portable calls) and DOC_READER_EXPORTS of
//      reader_exports_win.h, which stamps out the exports over it.
//   3. In the reader's CMakeLists.txt:
//        tarvel_doc_reader(ztfoo OUTPUT ZtFoo32.dll SOURCES foo_reader.cpp foo_exports.cpp)
//      which links doc_reader_common and exports the six entries by plain name
//      through reader_exports.def (stdcall, bound by name by the host).
#pragma once

#include <cstdint>

#include "modules/document/doc_context/doc_context.h"
#include "modules/document/doc_context/reader_codes.h"

namespace doc {

// Where the buffer window's bytes come from: the reader's ReadBuf (a file
// reopened by name) in the modules, a byte vector in tests.
class DocIo {
public:
    virtual ~DocIo() = default;
    // Reads up to `count` bytes of the document at file offset `offset` into
    // `dst`. A short read at the end leaves the rest of `dst` as it was.
    // false: the document cannot be opened (the reader has reported it).
    virtual bool ReadAt(std::uint32_t offset, std::uint8_t* dst, std::uint32_t count) = 0;
    // The view window is to be repainted (FirstPage does this).
    virtual void InvalidateView() {}
};

// The record, its 8 KB buffer and where to read from. Portable code never
// takes the buffer's address from the record (it does not fit in a 64-bit
// build); the module glue passes `Buffer` here.
struct DocWindow {
    DocContext& ctx;
    std::uint8_t* buffer;  // kDocBufferSize bytes
    DocIo& io;

    int Pos() const { return ctx.BufPos; }
    void SetPos(int pos) { ctx.BufPos = static_cast<std::int16_t>(pos); }
    // File offset of the reading position.
    std::uint32_t FilePos() const {
        return ctx.BufferOffset + static_cast<std::uint32_t>(static_cast<std::int32_t>(ctx.BufPos));
    }
    static bool InBuffer(int pos) { return pos >= 0 && pos < kDocBufferSize; }
    // The buffer byte at `pos`; 0 outside the buffer (a checked read).
    std::uint8_t At(int pos) const { return InBuffer(pos) ? buffer[pos] : 0; }
    std::uint8_t Current() const { return At(Pos()); }
};

// Moves the window forward by one half: the high half becomes the low half and
// the 4 KB after the old window are read into the high half; BufferOffset +=
// 4096, BufPos -= 4096. Answers the read's result (the move happens anyway).
bool ShiftForward(DocWindow& w);

// Moves the window backward by one half (4096 bytes, or only what lies before
// BufferOffset when that is less, so the window never starts before offset 0):
// the low half moves up, the bytes before the old window are read into the low
// part; BufPos grows by the same amount. false when the window already starts
// at offset 0 (nothing moves) or the read fails.
bool ShiftBackward(DocWindow& w);

// Whether the reading position lies outside TextStart .. DataEnd (some readers
// go back to the first page after a backward move that lands there).
bool PositionOutsideText(const DocWindow& w);

// Reads the whole buffer (8192 bytes) at BufferOffset.
bool ReloadBuffer(DocWindow& w);

}  // namespace doc
