#include "modules/document/amipro/amipro_format.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "modules/document/reader_common/first_page.h"
#include "modules/document/reader_common/window_cursor.h"

namespace amipro {
namespace {

constexpr std::string_view kVersionSection = "[ver]";
constexpr std::string_view kTextSection = "[edoc]";
// An "@style@" name is at most this far from its opening "@".
constexpr std::uint32_t kMaxStyleName = 50;
// How far back WordWrap looks for the start of the line in the file.
constexpr std::uint32_t kMaxWrapLookBack = 4096;

bool StartsWith(std::span<const std::uint8_t> s, std::size_t at, std::string_view text) {
    if (at > s.size() || s.size() - at < text.size()) return false;
    return std::equal(text.begin(), text.end(), s.begin() + static_cast<std::ptrdiff_t>(at),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

// Whether the line at `at` is a section name alone: "[name]" and a line end
// (or the end of the file).
bool IsSectionLine(std::span<const std::uint8_t> s, std::size_t at) {
    if (at >= s.size() || s[at] != '[') return false;
    std::size_t i = at + 1;
    while (i < s.size() && ((s[i] >= 'A' && s[i] <= 'Z') || (s[i] >= 'a' && s[i] <= 'z') ||
                            (s[i] >= '0' && s[i] <= '9')))
        ++i;
    if (i == at + 1 || i >= s.size() || s[i] != ']') return false;
    ++i;
    return i == s.size() || s[i] == '\r' || s[i] == '\n';
}

}  // namespace

std::optional<TextRange> LocateText(std::span<const std::uint8_t> file) {
    std::size_t nul = std::find(file.begin(), file.end(), 0) - file.begin();
    std::span<const std::uint8_t> s = file.first(nul);
    TextRange r;
    if (StartsWith(s, 0, kVersionSection)) {
        auto it = std::search(s.begin(), s.end(), kTextSection.begin(), kTextSection.end(),
                              [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); });
        if (it == s.end()) return std::nullopt;
        std::size_t at = static_cast<std::size_t>(it - s.begin()) + kTextSection.size();
        if (StartsWith(s, at, "\r\n"))
            at += 2;
        else if (StartsWith(s, at, "\n"))
            at += 1;
        r.start = static_cast<std::uint32_t>(at);
    }
    r.end = static_cast<std::uint32_t>(s.size());
    for (std::size_t i = r.start; i < s.size(); ++i) {
        if (s[i] == '\n' && IsSectionLine(s, i + 1)) {
            r.end = static_cast<std::uint32_t>(i + 1);
            break;
        }
    }
    return r;
}

namespace {

std::uint16_t Answer(doc::WindowCursor& c, std::uint32_t at, std::uint16_t ch) {
    c.Place(at);
    return ch;
}

// Whether the LF at `p` ends a paragraph: an empty line follows it. Any other
// line end is where the file's lines were cut, anywhere in a paragraph (even
// inside a word), and shows nothing.
bool EndsParagraph(doc::WindowCursor& c, std::uint32_t p) {
    std::uint32_t q = p + 1;
    if (c.ByteAt(q) == '\r') ++q;
    return c.ByteAt(q) == '\n';
}

// The offset just past the tag that opens at `p`, or the end mark. Tags nest
// ("<:p<* >>"): the tag ends at the ">" that closes its own "<".
std::uint32_t TagEnd(doc::WindowCursor& c, std::uint32_t p) {
    int depth = 0;
    for (std::uint32_t q = p;; ++q) {
        int t = c.ByteAt(q);
        if (t < 0) return c.End();
        if (t == '<') ++depth;
        if (t == '>' && --depth == 0) return q + 1;
    }
}

// The decoding of NextChar from file offset `p`; the answer's position is
// left in BufPos.
std::uint16_t Decode(doc::WindowCursor& c, std::uint32_t p) {
    for (;;) {
        int b = c.ByteAt(p);
        if (b < 0) return Answer(c, std::min(p, c.End()), NEXTCHAR_END);
        switch (b) {
            case 0: return Answer(c, p, ' ');
            case '\n':
                if (EndsParagraph(c, p)) return Answer(c, p, NEXTCHAR_NEWLINE);
                ++p;
                continue;
            case '\t': return Answer(c, p, '\t');
            case '<': {
                int n = c.ByteAt(p + 1);
                if (n == '\\') {
                    int x = c.ByteAt(p + 2);
                    if (x < 0) return Answer(c, c.End(), NEXTCHAR_END);
                    // The character with its top bit flipped; the closing ">"
                    // is passed by the caller's step.
                    return Answer(c, p + 3, static_cast<std::uint16_t>((x + 128) & 0xFF));
                }
                if (n == '<') return Answer(c, p + 1, '<');
                if (n == '>') {
                    p += 2;
                    continue;
                }
                if (n == '*' && c.ByteAt(p + 2) == '*' && c.ByteAt(p + 3) == '>')
                    return Answer(c, p + 3, NEXTCHAR_NEWLINE);
                p = TagEnd(c, p);
                continue;
            }
            case '>':
                if (c.ByteAt(p + 1) == '>') return Answer(c, p + 1, '>');
                p += 2;
                continue;
            case '@': {
                // "@name@" (a paragraph style) on one line and at most 50
                // bytes long shows nothing; a lone "@" is text.
                std::uint32_t q = p + 1;
                int t = -1;
                for (; q <= p + kMaxStyleName; ++q) {
                    t = c.ByteAt(q);
                    if (t < 0 || t == '@' || t == '\r' || t == '\n') break;
                }
                if (t != '@') return Answer(c, p, '@');
                p = q + 1;
                continue;
            }
            default:
                if (b < 32 || b == 255) {
                    ++p;
                    continue;
                }
                return Answer(c, p, static_cast<std::uint16_t>(b));
        }
    }
}

bool IsBreakChar(std::uint16_t ch) { return ch == ' ' || ch == '-' || ch == '.' || ch == '\t'; }

}  // namespace

void ApplyText(DocContext& c, TextRange text) {
    c.TextStart = text.start;
    c.TextEnd = text.end;
    c.DataEnd = text.end;
    c.TopPage = 0;
    c.BufferOffset = text.start;
    c.BufPos = 0;
    c.HorzOffset = 0;
    c.FindActive = 0;
    c.PageStarts[0] = text.start;
    c.PageLine = 0;
}

bool FirstPage(doc::DocWindow& w) { return doc::ResetToTextStart(w, {.findActive = true}); }

std::uint16_t NextChar(doc::DocWindow& w) {
    doc::WindowCursor c(w, w.ctx.DataEnd, true);
    return Decode(c, c.Pos());
}

namespace {

// Where to read a line again from: the start of its paragraph (after an empty
// line), else the nearest line start in the file, else `low`.
std::uint32_t ReadAgainFrom(doc::WindowCursor& c, std::uint32_t start, std::uint32_t low) {
    std::uint32_t from = low;
    bool lineStartSeen = false;
    for (std::uint32_t q = start; q > low; --q) {
        if (c.ByteAt(q - 1) != '\n') continue;
        if (!lineStartSeen) from = q;
        lineStartSeen = true;
        std::uint32_t before = q - 1;
        if (before > low && c.ByteAt(before - 1) == '\r') --before;
        if (before > low && c.ByteAt(before - 1) == '\n') return q;
    }
    return from;
}

struct Shown {
    std::uint32_t at;  // file offset of the character's last byte
    bool isBreak;
};

// The characters shown from `from` up to (not including) the one at `start`,
// since the last line break. false when reading from `from` does not land on
// `start` (the start was not one of the line's characters).
bool ShownBefore(doc::WindowCursor& c, std::uint32_t from, std::uint32_t start, std::vector<Shown>* line) {
    for (std::uint32_t p = from; p <= start;) {
        std::uint16_t ch = Decode(c, p);
        std::uint32_t at = c.Pos();
        if (ch == NEXTCHAR_END || at > start) return false;
        if (at == start) return true;
        if (ch == NEXTCHAR_NEWLINE)
            line->clear();
        else
            line->push_back({at, IsBreakChar(ch)});
        p = at + 1;
    }
    return false;
}

}  // namespace

int WordWrap(doc::DocWindow& w, int* count) {
    doc::WindowCursor c(w, w.ctx.DataEnd, true);
    const std::uint32_t start = c.Pos();
    const std::uint32_t textStart = w.ctx.TextStart;
    if (start <= textStart || *count <= 1) return 0;

    const std::uint32_t low = start - textStart > kMaxWrapLookBack ? start - kMaxWrapLookBack : textStart;
    std::vector<Shown> line;
    if (ShownBefore(c, ReadAgainFrom(c, start, low), start, &line)) {
        // The line holds *count characters, the last being the one at start.
        const std::size_t before = static_cast<std::size_t>(*count - 1);
        const std::size_t first = line.size() > before ? line.size() - before : 0;
        for (std::size_t i = line.size(); i > first; --i) {
            if (!line[i - 1].isBreak) continue;
            const std::uint32_t to = line[i - 1].at + 1;
            c.Place(to);
            *count = static_cast<int>(before - (line.size() - i));
            return static_cast<int>(static_cast<std::int64_t>(to) - start);
        }
    }
    c.Place(start);
    return 0;
}

}  // namespace amipro
