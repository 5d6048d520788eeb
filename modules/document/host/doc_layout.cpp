#include "modules/document/host/doc_layout.h"

#include <algorithm>
#include <cstring>

namespace wp {

namespace {

void Advance(Layout& l) { l.ctx.BufPos = static_cast<std::int16_t>(l.ctx.BufPos + 1); }

void SetFilePos(Layout& l, std::uint32_t pos) {
    l.ctx.BufPos = static_cast<std::int16_t>(static_cast<std::int32_t>(pos - l.ctx.BufferOffset));
}

void ResetToStartKeepingFind(Layout& l) {
    const std::int32_t keep = l.ctx.FindActive;
    l.reader.FirstPage();
    l.ctx.FindActive = keep;
}

}  // namespace

bool LayOutLine(Layout& l, LaidOutLine* line) {
    DocContext& c = l.ctx;
    std::memset(line->text, ' ', kMaxLineChars);
    line->text[kMaxLineChars] = '\0';
    line->count = 0;
    line->foundStart = line->foundEnd = -1;
    l.reader.LineLength(0, LINELEN_NEWLINE);
    const std::uint32_t lineStart = l.FilePos();
    for (;;) {
        const std::uint16_t ch = l.reader.NextChar();
        if (ch == NEXTCHAR_END) return false;
        if (ch == NEXTCHAR_NEWLINE) {
            Advance(l);
            return true;
        }
        line->text[line->count++] = static_cast<char>(ch & 0xFF);
        if (line->count >= kMaxLineChars) {
            Advance(l);
            return true;
        }
        const int width = l.reader.LineLength(ch, LINELEN_ADDCHAR);
        const bool wrapOn = l.printWrapWidth > 0 || c.WordWrapOn;
        const int wrapWidth = l.printWrapWidth > 0 ? l.printWrapWidth : c.WrapWidth;
        if (wrapOn && width > wrapWidth) {
            const std::uint32_t here = l.FilePos();
            const int before = line->count;
            int count = before;
            l.reader.WordWrap(&count);
            const std::uint32_t after = l.FilePos();
            const bool noBreak = after == here && count == before;
            if (noBreak || after <= lineStart || after > here + 1 || count < 1 || count > before) {
                // No break: the line keeps its characters and the next starts
                // after the one that overflowed, so that wrapping always
                // moves on, even in a window narrower than one character.
                line->count = before;
                SetFilePos(l, here + 1);
            } else {
                line->count = count;
            }
            return true;
        }
        if (c.FindActive) {
            const std::uint32_t pos = l.FilePos();
            if (pos == c.FoundStart) line->foundStart = line->count - 1;
            if (pos == c.FoundEnd) line->foundEnd = line->count - 1;
        }
        Advance(l);
    }
}

void PositionBuffer(Layout& l, std::uint32_t offset) {
    DocContext& c = l.ctx;
    constexpr std::uint32_t kFarAhead = 4 * kDocBufferSize;
    if (offset < c.BufferOffset || offset - c.BufferOffset > kFarAhead) {
        c.BufferOffset = offset;
        doc::DocWindow w = l.Window();
        doc::ReloadBuffer(w);
    } else {
        doc::DocWindow w = l.Window();
        while (offset - c.BufferOffset > static_cast<std::uint32_t>(kDocBufferSize)) {
            c.BufPos = 0;
            doc::ShiftForward(w);
        }
    }
    SetFilePos(l, offset);
}

LineCountState StartCounting(Layout& l) {
    DocContext& c = l.ctx;
    LineCountState count;
    count.linesPerScreen = l.LinesPerScreen();
    count.limit = std::min<int>(kMaxCountedLines, static_cast<int>(kPageStartCount) * count.linesPerScreen);
    l.reader.LineLength(0, LINELEN_INIT);
    if (!l.reader.FirstPage()) {
        count.ended = true;
        return count;
    }
    std::memset(c.PageStarts + 1, 0, sizeof c.PageStarts - sizeof c.PageStarts[0]);
    count.next = l.FilePos();
    return count;
}

bool CountOn(Layout& l, LineCountState& count, int lines) {
    if (count.ended) return true;
    DocContext& c = l.ctx;
    const int lps = count.linesPerScreen;
    auto end = [&count](int range) {
        count.ended = true;
        count.range = std::max(range, 0);
        return true;
    };
    PositionBuffer(l, count.next);
    LaidOutLine line;
    for (int n = 0; n < lines; ++n) {
        if (count.lines % lps == 0) {
            const std::size_t page = static_cast<std::size_t>(count.lines / lps);
            const std::uint32_t p = l.FilePos();
            if (p >= c.DataEnd) {
                c.PageStarts[page] = c.DataEnd > 0 ? c.DataEnd - 1 : 0;
                return end(count.lines - lps);
            }
            c.PageStarts[page] = p;
        }
        if (!LayOutLine(l, &line)) return end(count.lines - lps);
        if (++count.lines >= count.limit) return end(count.lines);
    }
    count.next = l.FilePos();
    return false;
}

int CountedRange(const LineCountState& count) {
    return count.ended ? count.range : std::max(count.lines - count.linesPerScreen, 0);
}

int CountLines(Layout& l) {
    DocContext& c = l.ctx;
    const std::int32_t keepFind = c.FindActive;
    const std::uint16_t keepScroll = c.ScrollLine;
    LineCountState count = StartCounting(l);
    while (!CountOn(l, count, kMaxCountedLines)) {
    }
    c.ScrollLine = keepScroll;
    l.reader.FirstPage();
    c.FindActive = keepFind;
    return count.range;
}

int PaintedRows(const DocContext& ctx) {
    const int lps = ctx.LinesPerScreen > 0 ? ctx.LinesPerScreen : 1;
    return std::min<int>(lps + 2, static_cast<int>(kLineStartCount) - 1);
}

void SeekTopLine(Layout& l) {
    DocContext& c = l.ctx;
    const int lps = l.LinesPerScreen();
    if (c.TopPage >= kPageStartCount) c.TopPage = kPageStartCount - 1;
    std::size_t p = c.TopPage;
    while (p > 0 && c.PageStarts[p] == 0) --p;
    PositionBuffer(l, c.PageStarts[p]);
    l.reader.LineLength(0, LINELEN_INIT);

    LaidOutLine line;
    while (p < c.TopPage) {
        bool more = true;
        for (int i = 0; i < lps && more; ++i) more = LayOutLine(l, &line);
        if (!more) {
            c.TopPage = static_cast<std::uint16_t>(p);
            PositionBuffer(l, c.PageStarts[p]);
            break;
        }
        ++p;
        c.PageStarts[p] = l.FilePos();  // the entry learnt on the way
    }

    auto layOut = [&](int lines) {
        for (int i = 0; i < lines; ++i)
            if (!LayOutLine(l, &line)) return false;
        return true;
    };
    if (c.PageLine > 0 && !layOut(c.PageLine)) {
        c.PageLine -= lps / 2;
        if (c.PageLine < 0 && c.TopPage > 0) {
            c.TopPage = static_cast<std::uint16_t>(c.TopPage - 1);
            c.PageLine += lps - 1;
        }
        // On page 0 a text shorter than PageLine shows from its start.
        if (c.PageLine < 0) c.PageLine = 0;
        PositionBuffer(l, c.PageStarts[c.TopPage]);
        layOut(c.PageLine);
    }
}

bool ScrollToLine(Layout& l, int line, int maxLine) {
    DocContext& c = l.ctx;
    line = std::clamp(line, 0, std::max(maxLine, 0));
    if (line == c.ScrollLine) return false;
    c.ScrollLine = static_cast<std::uint16_t>(line);
    if (line == 0) {
        ResetToStartKeepingFind(l);
        c.ScrollLine = 0;
    } else {
        const int lps = l.LinesPerScreen();
        c.TopPage = static_cast<std::uint16_t>(line / lps);
        c.PageLine = line % lps;
    }
    return true;
}

int LineHolding(Layout& l, std::uint32_t offset) {
    l.reader.LineLength(0, LINELEN_INIT);
    ResetToStartKeepingFind(l);
    LaidOutLine line;
    int index = 0;
    while (index < kMaxCountedLines) {
        const bool more = LayOutLine(l, &line);
        if (!more || l.FilePos() > offset) break;
        ++index;
    }
    ResetToStartKeepingFind(l);
    return index;
}

int ScrollToOffset(Layout& l, std::uint32_t offset, int maxLine) {
    DocContext& c = l.ctx;
    const int lps = l.LinesPerScreen();
    if (offset > c.TextEnd) {
        const std::uint32_t back = static_cast<std::uint32_t>(std::max(maxLine, 0) / lps);
        offset = c.TextEnd > back ? c.TextEnd - back : 0;
    }
    if (offset < c.TextStart) offset = c.TextStart;
    if (offset == c.TextStart) {
        ResetToStartKeepingFind(l);
        c.ScrollLine = 0;
        return 0;
    }

    l.reader.LineLength(0, LINELEN_INIT);
    int page = 0;
    int pageLine = 0;
    ResetToStartKeepingFind(l);
    LaidOutLine line;
    bool ended = false;
    for (int lines = 0; l.FilePos() <= offset; ++lines) {
        if (lines >= kMaxCountedLines || !LayOutLine(l, &line)) {
            ended = true;
            break;
        }
        if (++pageLine == lps) {
            ++page;
            pageLine = 0;
        }
    }
    if (ended) {
        pageLine -= lps / 2;
        if (pageLine < 0) {
            --page;
            pageLine += lps;
        }
    }
    int target = page * lps + pageLine - lps / 2;
    target = std::clamp(target, 0, std::max(maxLine, 0));
    c.ScrollLine = static_cast<std::uint16_t>(target);
    if (target == 0) {
        ResetToStartKeepingFind(l);
        c.ScrollLine = 0;
    } else {
        c.TopPage = static_cast<std::uint16_t>(target / lps);
        c.PageLine = target % lps;
    }
    return target;
}

}  // namespace wp
