#include "modules/document/host/doc_text.h"

#include <algorithm>
#include <array>

namespace wp {

namespace {
void Advance(Layout& l) { l.ctx.BufPos = static_cast<std::int16_t>(l.ctx.BufPos + 1); }
constexpr std::uint32_t kReserveAtMost = 64u << 20;
constexpr int kRunSize = 4096;  // characters asked of the reader per call
}  // namespace

std::string TextBetween(Layout& l, std::uint32_t from, std::uint32_t to) {
    std::string out;
    if (to <= from) return out;
    // About one character a byte; line breaks add a little, and each run is
    // written into room for two bytes a character before it is cut to size.
    out.reserve(std::min<std::uint32_t>(to - from, kReserveAtMost) + 2 * kRunSize);
    PositionBuffer(l, from);
    std::array<std::uint16_t, kRunSize> run;
    for (;;) {
        const int n = l.reader.NextChars(l.ctx, doc::CharRun{run.data(), kRunSize, to});
        // Each character a byte, a line break two (CR LF): written in place.
        const std::size_t at = out.size();
        out.resize(at + 2 * static_cast<std::size_t>(n));
        char* put = out.data() + at;
        for (int i = 0; i < n; ++i) {
            if (run[i] == NEXTCHAR_NEWLINE) {
                *put++ = '\r';
                *put++ = '\n';
            } else {
                *put++ = static_cast<char>(run[i] & 0xFF);
            }
        }
        out.resize(static_cast<std::size_t>(put - out.data()));
        if (n < kRunSize) break;
    }
    return out;
}

std::uint32_t OffsetOfIndex(Layout& l, std::uint32_t lineStart, int index) {
    PositionBuffer(l, lineStart);
    for (int i = 0; i < index; ++i) {
        const std::uint16_t ch = l.reader.NextChar();
        if (ch == NEXTCHAR_END || ch == NEXTCHAR_NEWLINE) return l.FilePos();
        Advance(l);
    }
    l.reader.NextChar();  // onto the character itself, past what the format hides
    return l.FilePos();
}

void LineAt(Layout& l, std::uint32_t lineStart, LaidOutLine* line) {
    PositionBuffer(l, lineStart);
    l.reader.LineLength(0, LINELEN_INIT);
    LayOutLine(l, line);
}

}  // namespace wp
