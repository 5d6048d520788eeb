#include "modules/document/wp5/wp5_format.h"

#include <algorithm>

#include "modules/document/reader_common/first_page.h"
#include "modules/document/reader_common/window_cursor.h"
#include "modules/document/reader_common/wp_charsets.h"

namespace wp5 {
namespace {

constexpr std::uint8_t kExtendedChar = 0xC0;  // C0 index set C0
constexpr std::uint8_t kHardHyphen = 0xA9;

// How far WordWrap may step back over codes that show nothing.
constexpr std::uint32_t kMaxWrapStepBack = 64 * 1024;
// How far back the opening byte of a code delimited by its own byte is sought.
constexpr std::uint32_t kMaxDelimitedCode = 1024;

bool IsLineEnd(int b) { return b == 10 || b == 11 || b == 12 || b == 13; }
bool IsVariableCode(int b, bool wp4) { return !wp4 && b >= 0xD0 && b <= 0xDF; }
bool IsTabCode(int b) { return b == 0xC1 || b == 0xC2; }

// The file offset of the closing byte of the function that starts at `p`
// with `code`, or the end mark when it runs past it.
std::uint32_t FunctionEnd(doc::WindowCursor& c, std::uint32_t p, int code, bool wp4) {
    if (IsVariableCode(code, wp4)) {
        // code, subfunction, u16 length n, then n bytes ending with the code.
        int n = c.U16At(p + 2);
        if (n < 0) return c.End();
        std::uint64_t e = static_cast<std::uint64_t>(p) + 3 + static_cast<std::uint32_t>(n);
        return e >= c.End() ? c.End() : static_cast<std::uint32_t>(e);
    }
    for (std::uint32_t q = p + 1; q < c.End(); ++q) {
        if (c.ByteAt(q) == code) return q;
    }
    return c.End();
}

}  // namespace

std::uint32_t TextStartFromHeader(std::span<const std::uint8_t> head, std::uint32_t fileSize) {
    const bool signed_ = head.size() >= 4 && head[0] == 0xFF && head[1] == 'W' && head[2] == 'P' &&
                         head[3] == 'C';
    if (!signed_) return 0;
    if (head.size() < 8) return fileSize;
    std::uint32_t start = static_cast<std::uint32_t>(head[4]) | (static_cast<std::uint32_t>(head[5]) << 8) |
                          (static_cast<std::uint32_t>(head[6]) << 16) |
                          (static_cast<std::uint32_t>(head[7]) << 24);
    // Offset 0 would read as a WordPerfect 4 text; a signed file's text never starts there.
    if (start == 0) start = std::min<std::uint32_t>(kHeaderBytes, fileSize);
    return std::min(start, fileSize);
}

void ApplyHeader(DocContext& c, std::span<const std::uint8_t> head, std::uint32_t fileSize) {
    c.DataEnd = fileSize;
    c.TextEnd = fileSize;
    c.TextStart = TextStartFromHeader(head, fileSize);
}

bool FirstPage(doc::DocWindow& w) {
    return doc::ResetToTextStart(w, {.scrollLine = true, .findActive = true});
}

std::uint16_t NextChar(doc::DocWindow& w) {
    doc::WindowCursor c(w, w.ctx.DataEnd, true);
    const bool wp4 = IsWp4Text(w.ctx.TextStart);
    std::uint32_t p = c.Pos();
    for (;;) {
        int b = c.ByteAt(p);
        if (b < 0) {
            c.Place(std::min(p, c.End()));
            return NEXTCHAR_END;
        }
        if (IsLineEnd(b)) {
            c.Place(p);
            return NEXTCHAR_NEWLINE;
        }
        if (b >= 0x20 && b <= 0x7F) {
            c.Place(p);
            return static_cast<std::uint16_t>(b);
        }
        if (b == kHardHyphen) {
            c.Place(p);
            return '-';
        }
        if (b == kExtendedChar && !wp4) {
            int index = c.ByteAt(p + 1);
            int set = c.ByteAt(p + 2);
            if (index >= 0 && set >= 0 && c.ByteAt(p + 3) == kExtendedChar) {
                c.Place(p + 3);
                return wp::ExtendedCharToAnsi(static_cast<std::uint8_t>(set),
                                              static_cast<std::uint8_t>(index));
            }
            ++p;  // a stray code byte
            continue;
        }
        if (b >= 0xC0) {
            std::uint32_t e = FunctionEnd(c, p, b, wp4);
            if (e >= c.End()) {
                p = c.End();
                continue;
            }
            if (IsTabCode(b)) {
                c.Place(e);
                return 9;
            }
            p = e + 1;
            continue;
        }
        ++p;  // NUL, control bytes and the single-byte codes 0x80..0xBF
    }
}

namespace {

// One step back from the unit that starts at `s`: the character or code that
// ends at s - 1.
struct Unit {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    bool shown = false;     // answers a character
    bool isBreak = false;   // a break character of WordWrap
    bool lineEnd = false;   // a line break: the line starts after it
};

Unit UnitBefore(doc::WindowCursor& c, std::uint32_t s, std::uint32_t textStart, bool wp4) {
    Unit u;
    const std::uint32_t e = s - 1;
    u.first = u.last = e;
    const int b = c.ByteAt(e);
    if (b < 0 || IsLineEnd(b)) {
        u.lineEnd = true;
        return u;
    }
    if ((b >= 0x20 && b <= 0x7F) || b == kHardHyphen) {
        u.shown = true;
        u.isBreak = b == ' ' || b == '-';
        return u;
    }
    if (b == kExtendedChar && !wp4) {
        if (e >= textStart + 3 && c.ByteAt(e - 3) == kExtendedChar) {
            u.first = e - 3;
            u.shown = true;
        }
        return u;
    }
    if (IsVariableCode(b, wp4)) {
        // ... u16 length, subfunction, code: the length is repeated at the end.
        int n = e >= 3 ? c.U16At(e - 3) : -1;
        if (n >= 0 && e >= textStart + 3 + static_cast<std::uint32_t>(n)) {
            std::uint32_t st = e - 3 - static_cast<std::uint32_t>(n);
            if (c.ByteAt(st) == b && c.U16At(st + 2) == n && c.ByteAt(st + 1) == c.ByteAt(e - 1)) {
                u.first = st;
            }
        }
        return u;
    }
    if (b >= 0xC0) {
        std::uint32_t low = e > textStart + kMaxDelimitedCode ? e - kMaxDelimitedCode : textStart;
        for (std::uint32_t k = e; k > low;) {
            --k;
            if (c.ByteAt(k) == b) {
                u.first = k;
                u.shown = u.isBreak = IsTabCode(b);
                break;
            }
        }
        return u;
    }
    return u;  // a byte that shows nothing
}

}  // namespace

int WordWrap(doc::DocWindow& w, int* count) {
    doc::WindowCursor c(w, w.ctx.DataEnd, true);
    const bool wp4 = IsWp4Text(w.ctx.TextStart);
    const std::uint32_t textStart = w.ctx.TextStart;
    const std::uint32_t start = c.Pos();
    int n = *count;
    std::uint32_t s = start;
    while (--n > 0) {
        // Back to the previous character that shows, over codes that do not.
        Unit u;
        do {
            if (s <= textStart || start - s > kMaxWrapStepBack) {
                u.lineEnd = true;
                break;
            }
            u = UnitBefore(c, s, textStart, wp4);
            if (!u.lineEnd) s = u.first;
        } while (!u.lineEnd && !u.shown);
        if (u.lineEnd) break;
        if (u.isBreak) {
            c.Place(u.last + 1);
            *count = n;
            return static_cast<int>(static_cast<std::int64_t>(u.last + 1) - start);
        }
    }
    c.Place(start);
    return 0;
}

}  // namespace wp5
