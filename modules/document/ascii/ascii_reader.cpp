/*
 * Turns the bytes of a plain-text file into characters and finds where an overlong line can be
 * broken. Both work on a window of the file held in the buffer, moving it forward while reading
 * and backward while looking for a break. AsciiFirstPage has to run first, as it sets the text
 * start and the reading state.
 */
#include "modules/document/ascii/ascii_reader.h"

#include "modules/document/reader_common/first_page.h"

namespace doc {

namespace {

constexpr std::uint8_t kLf = 10;
constexpr std::uint8_t kCr = 13;
constexpr std::uint8_t kEndOfFileMark = 26;

bool IsAsciiBreak(std::uint8_t b) { return b == ' ' || b == '-' || b == '\t' || b == 0; }

}  // namespace

std::uint16_t AsciiNextChar(DocWindow& w) {
    for (;;) {
        // A negative position is ruled out before the buffer is indexed with it.
        if (w.Pos() < 0 || w.FilePos() >= w.ctx.DataEnd) return NEXTCHAR_END;
        while (w.Pos() > kDocBufferSize - 1) {
            if (!ShiftForward(w)) return NEXTCHAR_END;
        }
        const std::uint8_t b = w.Current();
        if (b == kLf) return NEXTCHAR_NEWLINE;
        if (b == kCr) {
            // Going round the loop tests the end and the window again, as the byte after a CR may
            // lie past either.
            w.SetPos(w.Pos() + 1);
            continue;
        }
        if (b == kEndOfFileMark) return NEXTCHAR_END;
        if (b == 0) return ' ';
        return b;
    }
}

bool AsciiFirstPage(DocWindow& w) {
    w.ctx.TextStart = 0;
    return ResetToTextStart(w, {.scrollLine = true, .findActive = true});
}

int AsciiWordWrap(DocWindow& w, int* count) {
    const std::uint32_t startFilePos = w.FilePos();
    const int startCount = *count;
    bool found = false;
    do {
        while (w.Pos() > 0 && (w.Current() == kCr || w.Current() == kLf)) w.SetPos(w.Pos() - 1);
        if (w.Pos() <= 0 && w.ctx.BufferOffset > 0) {
            ShiftBackward(w);
            if (PositionOutsideText(w)) {
                // AsciiFirstPage clears FindActive, but a wrap must not end a search.
                const std::int32_t keepFind = w.ctx.FindActive;
                AsciiFirstPage(w);
                w.ctx.FindActive = keepFind;
                break;
            }
        }
        if (w.Pos() < 0) break;
        if (IsAsciiBreak(w.Current())) {
            found = true;
            break;
        }
        w.SetPos(w.Pos() - 1);
        *count -= 1;
    } while (*count > 0);

    if (!found) {
        *count = startCount;
        // Worked out from the file position because the window may have moved since the start.
        w.SetPos(static_cast<int>(startFilePos - w.ctx.BufferOffset));
        return 0;
    }
    // Stands just after the break, so a line that overflows on the space itself returns 1.
    w.SetPos(w.Pos() + 1);
    return static_cast<int>(w.FilePos() - startFilePos);
}

}  // namespace doc
