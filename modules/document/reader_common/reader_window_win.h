// The Windows side of the reading skeleton: a DocIo that reads through a
// ReadBuf entry, on which the exports (reader_exports_win.h) build their
// DocWindow.
#pragma once

#include <windows.h>

#include "modules/document/reader_common/doc_window.h"

namespace doc {

// Whether the record and its buffer are there (an export called without them
// answers its safe value: the end of the text, 0).
inline bool UsableRecord(const DocContext* c) { return c && c->Buffer.value; }

// Reads through a ReadBuf entry: the record's pReadBuf when the host has bound
// it and `throughRecord` is set, else the reader's own ReadBuf (`own`).
// ReadBuf reads at BufferOffset, so BufferOffset is set to the wanted offset
// for the call and put back afterwards. InvalidateView invalidates ViewWnd
// with its background erased.
class ReadBufIo : public DocIo {
public:
    ReadBufIo(DocContext& c, ReadBufProc own, bool throughRecord = true)
        : c_(c), own_(own), throughRecord_(throughRecord) {}
    bool ReadAt(std::uint32_t offset, std::uint8_t* dst, std::uint32_t count) override;
    void InvalidateView() override;

private:
    DocContext& c_;
    ReadBufProc own_;
    bool throughRecord_;
};

}  // namespace doc
