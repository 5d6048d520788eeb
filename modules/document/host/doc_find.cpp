#include "modules/document/host/doc_find.h"

#include <cctype>
#include <vector>

namespace wp {

namespace {

unsigned char Fold(unsigned code, bool matchCase) {
    unsigned char b = code == NEXTCHAR_NEWLINE || code == 10 || code == 9 ? ' ' : static_cast<unsigned char>(code);
    return matchCase ? b : static_cast<unsigned char>(std::toupper(b));
}

// The page start at or before `offset` (entry 0 when none is).
std::uint32_t ScanStart(const DocContext& c, std::uint32_t offset) {
    std::uint32_t best = c.PageStarts[0];
    for (std::size_t k = 1; k < kPageStartCount; ++k) {
        const std::uint32_t p = c.PageStarts[k];
        if (p == 0) break;
        if (p > offset) break;
        best = p;
    }
    return best <= offset ? best : c.TextStart;
}

}  // namespace

std::optional<FoundText> SearchForward(Layout& l, std::string_view text, bool matchCase, std::uint32_t from) {
    DocContext& c = l.ctx;
    if (text.empty()) return std::nullopt;
    const std::size_t m = text.size();
    std::vector<unsigned char> pattern(m);
    for (std::size_t i = 0; i < m; ++i) pattern[i] = Fold(static_cast<unsigned char>(text[i]), matchCase);
    // Failure table: a mismatch after j matched characters goes on from fail[j-1].
    std::vector<std::size_t> fail(m, 0);
    for (std::size_t i = 1, k = 0; i < m; ++i) {
        while (k > 0 && pattern[i] != pattern[k]) k = fail[k - 1];
        if (pattern[i] == pattern[k]) ++k;
        fail[i] = k;
    }

    std::vector<std::uint32_t> positions(m);  // file offsets of the last m characters
    std::size_t matched = 0;
    std::size_t seen = 0;
    PositionBuffer(l, ScanStart(c, from));
    for (;;) {
        const std::uint16_t ch = l.reader.NextChar();
        if (ch == NEXTCHAR_END) return std::nullopt;
        const std::uint32_t p = l.FilePos();
        if (p >= c.DataEnd && c.DataEnd != 0) return std::nullopt;
        l.ctx.BufPos = static_cast<std::int16_t>(l.ctx.BufPos + 1);
        if (p < from) continue;
        const unsigned char b = Fold(ch, matchCase);
        while (matched > 0 && b != pattern[matched]) matched = fail[matched - 1];
        if (b == pattern[matched]) ++matched;
        positions[seen % m] = p;
        ++seen;
        if (matched == m) return FoundText{positions[(seen - m) % m], p + 1};
    }
}

}  // namespace wp
