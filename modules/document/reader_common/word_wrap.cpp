#include "modules/document/reader_common/word_wrap.h"

namespace doc {

bool IsBreakChar(std::string_view breakSet, std::uint8_t byte) {
    return byte == 0 || breakSet.find(static_cast<char>(byte)) != std::string_view::npos;
}

int CommonWordWrap(DocWindow& w, int* count, std::string_view breakSet, StepBackHook hook) {
    const std::uint32_t startFilePos = w.FilePos();
    const int startCount = *count;
    bool found = false;
    for (;;) {
        *count -= 1;
        if (*count <= 0) break;
        w.SetPos(w.Pos() - 1);
        if (w.Pos() <= 0) {
            if (w.ctx.BufferOffset <= w.ctx.TextStart || !ShiftBackward(w)) {
                // The text start: the line began here, so only a break
                // character at this very position counts.
                w.SetPos(0);
                found = IsBreakChar(breakSet, w.Current());
                break;
            }
        }
        if (hook) hook(w);
        if (IsBreakChar(breakSet, w.Current())) {
            found = true;
            break;
        }
    }
    if (!found) {
        *count = startCount;
        // Stepping back over long hidden text can have moved the window far
        // back: move it forward again until it holds the starting position.
        while (startFilePos - w.ctx.BufferOffset >= static_cast<std::uint32_t>(kDocBufferSize)) ShiftForward(w);
        w.SetPos(static_cast<int>(startFilePos - w.ctx.BufferOffset));
        return 0;
    }
    w.SetPos(w.Pos() + 1);
    return static_cast<int>(w.FilePos() - startFilePos);
}

}  // namespace doc
