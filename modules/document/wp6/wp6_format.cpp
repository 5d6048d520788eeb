#include "modules/document/wp6/wp6_format.h"

#include <algorithm>

#include "modules/document/reader_common/first_page.h"
#include "modules/document/reader_common/window_cursor.h"
#include "modules/document/reader_common/wp_charsets.h"

namespace wp6 {
namespace {

constexpr std::uint8_t kEndOfLineGroup = 0xD0;  // every function of this group ends the line
constexpr std::uint8_t kTabGroup = 0xE0;
constexpr std::uint8_t kExtendedChar = 0xF0;    // F0 index set F0
constexpr std::uint8_t kUndo = 0xF1;            // F1 kind level(u16) F1
constexpr std::uint8_t kUndoDeletedStart = 0;   // deleted text kept for undo follows
constexpr std::uint8_t kUndoDeletedEnd = 1;
constexpr std::uint8_t kSoftSpace = 0x80;
constexpr std::uint8_t kHardSpace = 0x81;
constexpr std::uint8_t kHardHyphen = 0x84;

// How far WordWrap may step back over codes that show nothing.
constexpr std::uint32_t kMaxWrapStepBack = 64 * 1024;
// How far back the opening byte of a fixed-length function is sought.
constexpr std::uint32_t kMaxFixedFunction = 256;

// ANSI letters of the bytes 0x01..0x20.
constexpr std::uint8_t kInternational[32] = {
    0xE5, 0xC5, 0xE6, 0xC6, 0xE4, 0xC4, 0xE1, 0xE0, 0xE2, 0xE3, 0xC3, 0xE7, 0xC7, 0xEB, 0xE9, 0xC9,
    0xE8, 0xEA, 0xED, 0xF1, 0xD1, 0xF8, 0xD8, 0xF5, 0xD5, 0xF6, 0xD6, 0xFC, 0xDC, 0xFA, 0xF9, 0xDF,
};

// The soft line ends that WordPerfect puts where it hyphenated a word: the
// word goes on after them, so they show nothing (a line break there would
// cut the word in two and drop its hyphen).
bool IsHyphenationLineEnd(int b) { return (b >= 0xBA && b <= 0xBC) || (b >= 0xC3 && b <= 0xC5); }

// The same within the end-of-line group: its subgroups 0x14..0x16.
bool IsHyphenationLineEndGroup(int subgroup) { return subgroup >= 0x14 && subgroup <= 0x16; }

bool IsLineEnd(int b) {
    return !IsHyphenationLineEnd(b) &&
           ((b >= 0x87 && b <= 0x89) || (b >= 0xB4 && b <= 0xC5) || (b >= 0xC7 && b <= 0xCF));
}
bool IsVariable(int b) { return b >= 0xD0 && b <= 0xEF; }
bool IsFixed(int b) { return b >= 0xF0; }

// Where a function ends: its closing byte, or the end mark when it runs past it.
struct Function {
    std::uint32_t last = 0;
};

Function FunctionAt(doc::WindowCursor& c, std::uint32_t p, int code) {
    Function f;
    if (IsVariable(code)) {
        // code, subgroup, u16 length of the whole function, ..., code.
        int n = c.U16At(p + 2);
        if (n < 0) {
            f.last = c.End();
        } else {
            // A length below 4 cannot hold the function's own head: only the
            // head is passed, so reading never stands still or steps back.
            std::uint64_t e = static_cast<std::uint64_t>(p) + std::max<std::uint32_t>(static_cast<std::uint32_t>(n), 4) - 1;
            f.last = e >= c.End() ? c.End() : static_cast<std::uint32_t>(e);
        }
        return f;
    }
    // Fixed length: ends at the next byte equal to the code, from the second byte on.
    f.last = c.End();
    for (std::uint32_t q = p + 2; q < c.End(); ++q) {
        if (c.ByteAt(q) == code) {
            f.last = q;
            break;
        }
    }
    return f;
}

// The offset just past the deleted text that starts at `p` (after the undo
// code that opens it): past the undo code that closes it, or the end mark.
std::uint32_t SkipDeletedText(doc::WindowCursor& c, std::uint32_t p) {
    while (p < c.End()) {
        int b = c.ByteAt(p);
        if (b < 0) break;
        if (IsVariable(b) || IsFixed(b)) {
            Function f = FunctionAt(c, p, b);
            if (f.last >= c.End()) break;
            if (b == kUndo && c.ByteAt(p + 1) == kUndoDeletedEnd) return f.last + 1;
            p = f.last + 1;
            continue;
        }
        ++p;
    }
    return c.End();
}

}  // namespace

std::uint32_t TextStartFromHeader(std::span<const std::uint8_t> head, std::uint32_t fileSize) {
    if (head.size() < 8) return fileSize;
    std::uint32_t start = static_cast<std::uint32_t>(head[4]) | (static_cast<std::uint32_t>(head[5]) << 8) |
                          (static_cast<std::uint32_t>(head[6]) << 16) |
                          (static_cast<std::uint32_t>(head[7]) << 24);
    return std::min(start, fileSize);
}

bool ReadableHeader(std::span<const std::uint8_t> head, std::uint32_t fileSize) {
    constexpr std::uint8_t kSignature[4] = {0xFF, 'W', 'P', 'C'};
    constexpr std::uint8_t kProductWordPerfect = 1, kFileDocument = 10, kMajorVersion = 2;
    if (head.size() < kHeaderBytes || !std::equal(kSignature, kSignature + 4, head.begin())) return false;
    if (head[8] != kProductWordPerfect || head[9] != kFileDocument || head[10] != kMajorVersion) return false;
    const std::uint32_t start = TextStartFromHeader(head, fileSize);
    return start >= kHeaderBytes && start < fileSize;
}

void ApplyHeader(DocContext& c, std::span<const std::uint8_t> head, std::uint32_t fileSize) {
    c.DataEnd = fileSize;
    c.TextEnd = fileSize;
    c.TextStart = TextStartFromHeader(head, fileSize);
}

bool FirstPage(doc::DocWindow& w) { return doc::ResetToTextStart(w, {.scrollLine = true}); }

std::uint8_t InternationalLetter(std::uint8_t b) {
    return b >= 0x01 && b <= 0x20 ? kInternational[b - 1] : 0;
}

std::uint16_t NextChar(doc::DocWindow& w) {
    doc::WindowCursor c(w, w.ctx.DataEnd);
    std::uint32_t p = c.Pos();
    for (;;) {
        int b = c.ByteAt(p);
        if (b < 0) {
            c.Place(std::min(p, c.End()));
            return NEXTCHAR_END;
        }
        if (b >= 0x01 && b <= 0x20) {
            c.Place(p);
            return InternationalLetter(static_cast<std::uint8_t>(b));
        }
        if (b >= 0x21 && b <= 0x7F) {
            c.Place(p);
            return static_cast<std::uint16_t>(b);
        }
        if (b == kSoftSpace || b == kHardSpace) {
            c.Place(p);
            return ' ';
        }
        if (b == kHardHyphen) {
            c.Place(p);
            return '-';
        }
        if (IsLineEnd(b)) {
            c.Place(p);
            return NEXTCHAR_NEWLINE;
        }
        if (IsVariable(b) || IsFixed(b)) {
            Function f = FunctionAt(c, p, b);
            if (f.last >= c.End()) {
                p = c.End();
                continue;
            }
            if (b == kEndOfLineGroup && !IsHyphenationLineEndGroup(c.ByteAt(p + 1))) {
                c.Place(f.last);
                return NEXTCHAR_NEWLINE;
            }
            if (b == kTabGroup) {
                c.Place(f.last);
                return 9;
            }
            if (b == kExtendedChar && f.last == p + 3) {
                int index = c.ByteAt(p + 1);
                int set = c.ByteAt(p + 2);
                c.Place(f.last);
                return wp::ExtendedCharToAnsi(static_cast<std::uint8_t>(set), static_cast<std::uint8_t>(index));
            }
            if (b == kUndo && c.ByteAt(p + 1) == kUndoDeletedStart) {
                p = SkipDeletedText(c, f.last + 1);
                continue;
            }
            p = f.last + 1;
            continue;
        }
        ++p;  // NUL and the single-byte codes that show nothing
    }
}

namespace {

struct Unit {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    bool shown = false;
    bool isBreak = false;
    bool lineEnd = false;
    bool deletedEnd = false;   // the undo code that closes deleted text
    bool deletedStart = false; // the undo code that opens it
};

// The character or function that ends at s - 1.
Unit UnitBefore(doc::WindowCursor& c, std::uint32_t s, std::uint32_t textStart) {
    Unit u;
    const std::uint32_t e = s - 1;
    u.first = u.last = e;
    const int b = c.ByteAt(e);
    if (b < 0 || IsLineEnd(b)) {
        u.lineEnd = true;
        return u;
    }
    if ((b >= 0x01 && b <= 0x7F) || b == kSoftSpace || b == kHardSpace || b == kHardHyphen) {
        u.shown = true;
        u.isBreak = b == ' ' || b == '-' || b == kSoftSpace || b == kHardSpace || b == kHardHyphen;
        return u;
    }
    if (IsVariable(b)) {
        // The length is repeated just before the closing code.
        int n = e >= 2 ? c.U16At(e - 2) : -1;
        if (n >= 4 && e + 1 >= textStart + static_cast<std::uint32_t>(n)) {
            std::uint32_t st = e + 1 - static_cast<std::uint32_t>(n);
            if (c.ByteAt(st) == b && c.U16At(st + 2) == n) {
                u.first = st;
                u.lineEnd = b == kEndOfLineGroup && !IsHyphenationLineEndGroup(c.ByteAt(st + 1));
                u.shown = b == kTabGroup;
            }
        }
        return u;
    }
    if (IsFixed(b)) {
        std::uint32_t low = e > textStart + kMaxFixedFunction ? e - kMaxFixedFunction : textStart;
        for (std::uint32_t k = e >= 2 ? e - 1 : 0; k > low;) {
            --k;
            if (c.ByteAt(k) == b) {
                u.first = k;
                break;
            }
        }
        if (u.first != e) {
            u.shown = b == kExtendedChar && u.first + 3 == e;
            int kind = c.ByteAt(u.first + 1);
            u.deletedEnd = b == kUndo && kind == kUndoDeletedEnd;
            u.deletedStart = b == kUndo && kind == kUndoDeletedStart;
        }
        return u;
    }
    return u;  // a byte that shows nothing
}

}  // namespace

int WordWrap(doc::DocWindow& w, int* count) {
    doc::WindowCursor c(w, w.ctx.DataEnd);
    const std::uint32_t textStart = w.ctx.TextStart;
    const std::uint32_t start = c.Pos();
    int n = *count;
    std::uint32_t s = start;
    while (--n > 0) {
        // Back to the previous character that shows, over codes that do not
        // and over deleted text (from its closing undo code to its opening one).
        Unit u;
        bool inDeleted = false;
        do {
            if (s <= textStart || start - s > kMaxWrapStepBack) {
                u.lineEnd = true;
                break;
            }
            u = UnitBefore(c, s, textStart);
            if (u.lineEnd && !inDeleted) break;
            s = u.first;
            if (u.deletedEnd) inDeleted = true;
            if (u.deletedStart) inDeleted = false;
        } while (inDeleted || !u.shown);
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

}  // namespace wp6
