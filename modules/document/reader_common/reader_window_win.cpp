/*
 * Serves reads at any offset through a ReadBuf entry by lending it a temporary BufferOffset.
 */
#include "modules/document/reader_common/reader_window_win.h"

namespace doc {

bool ReadBufIo::ReadAt(std::uint32_t offset, std::uint8_t* dst, std::uint32_t count) {
    ReadBufProc read = throughRecord_ && c_.pReadBuf.value ? c_.pReadBuf.value : own_;
    if (!read) return false;
    const std::uint32_t saved = c_.BufferOffset;
    c_.BufferOffset = offset;
    int ok = read(&c_, dst, static_cast<int>(count));
    // Restored even when the read failed, since ShiftForward adds its 4096 to the old value
    // afterwards.
    c_.BufferOffset = saved;
    return ok != 0;
}

void ReadBufIo::InvalidateView() {
    if (c_.ViewWnd.value) InvalidateRect(c_.ViewWnd.value, nullptr, TRUE);
}

}  // namespace doc
