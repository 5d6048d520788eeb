#include "modules/document/host/doc_text.h"

#include <algorithm>
#include <array>

namespace wp {

namespace {
void Advance(Layout& l) { l.ctx.BufPos = static_cast<std::int16_t>(l.ctx.BufPos + 1); }
constexpr std::uint32_t kReserveAtMost = 64u << 20;
constexpr int kRunSize = 4096;  // characters asked of the reader per call
}  // namespace

bool WriteTextBetween(Layout& l, std::uint32_t from, std::uint32_t to, TextSink& out) {
    if (to <= from) return true;
    PositionBuffer(l, from);
    std::array<std::uint16_t, kRunSize> run;
    for (;;) {
        const int n = l.reader.NextChars(l.ctx, doc::CharRun{run.data(), kRunSize, to});
        // Each character a byte, a line break two (CR LF).
        char* const room = out.Room(2 * static_cast<std::size_t>(n));
        if (!room) return false;
        char* put = room;
        for (int i = 0; i < n; ++i) {
            if (run[i] == NEXTCHAR_NEWLINE) {
                *put++ = '\r';
                *put++ = '\n';
            } else {
                *put++ = static_cast<char>(run[i] & 0xFF);
            }
        }
        out.Wrote(static_cast<std::size_t>(put - room));
        if (n < kRunSize) return true;
    }
}

std::string TextBetween(Layout& l, std::uint32_t from, std::uint32_t to) {
    class StringOut : public TextSink {
    public:
        explicit StringOut(std::string& s) : s_(s) {}
        char* Room(std::size_t n) override {
            used_ = s_.size();
            s_.resize(used_ + n);
            return s_.data() + used_;
        }
        void Wrote(std::size_t n) override { s_.resize(used_ + n); }

    private:
        std::string& s_;
        std::size_t used_ = 0;
    };
    std::string text;
    // About one character a byte; line breaks add a little, and each run is
    // given room for two bytes a character before it is cut to size.
    if (to > from) text.reserve(std::min<std::uint32_t>(to - from, kReserveAtMost) + 2 * kRunSize);
    StringOut out(text);
    WriteTextBetween(l, from, to, out);
    return text;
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
