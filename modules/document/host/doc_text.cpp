#include "modules/document/host/doc_text.h"

#include <algorithm>

namespace wp {

namespace {
void Advance(Layout& l) { l.ctx.BufPos = static_cast<std::int16_t>(l.ctx.BufPos + 1); }
constexpr std::uint32_t kReserveAtMost = 64u << 20;
}  // namespace

std::string TextBetween(Layout& l, std::uint32_t from, std::uint32_t to) {
    std::string out;
    if (to <= from) return out;
    // About one character a byte; line breaks add a little.
    out.reserve(std::min<std::uint32_t>(to - from, kReserveAtMost) + 2);
    PositionBuffer(l, from);
    for (;;) {
        const std::uint16_t ch = l.reader.NextChar();
        if (ch == NEXTCHAR_END || l.FilePos() >= to) break;
        if (ch == NEXTCHAR_NEWLINE) {
            out += "\r\n";
        } else {
            out += static_cast<char>(ch & 0xFF);
        }
        Advance(l);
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
