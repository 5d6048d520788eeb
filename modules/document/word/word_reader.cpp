#include "modules/document/word/word_reader.h"

#include <algorithm>
#include <array>
#include <map>

#include "modules/document/reader_common/first_page.h"
#include "modules/document/reader_common/word_wrap.h"
#include "modules/document/word/ansi_charset.h"
#include "modules/document/word/le_bytes.h"

namespace doc {
namespace {

constexpr int kForwardAt = 8187;       // move forward while BufPos is at least this
constexpr int kFieldForwardAt = 7991;  // inside hidden field instructions
constexpr std::uint8_t kCellMark = 7;
constexpr std::uint8_t kFieldStart = 19;
constexpr std::uint8_t kFieldSeparator = 20;
constexpr std::uint8_t kFieldEnd = 21;
constexpr std::uint8_t kWriteObject = 0xE4;
constexpr int kObjectHeaderSize = 40;  // header of an embedded object paragraph

void MoveBackward(DocWindow& w) {
    ShiftBackward(w);
    if (PositionOutsideText(w)) WordFirstPage(w);
}

// Whether the file position `pos` lies inside the text.
bool InText(const DocWindow& w, std::uint64_t pos) {
    return pos >= w.ctx.TextStart && pos < w.ctx.TextEnd;
}

// The byte at the file position `pos` when it is inside the text and the
// buffer; else 0.
std::uint8_t TextByteAt(const DocWindow& w, std::uint64_t pos) {
    if (!InText(w, pos) || pos < w.ctx.BufferOffset) return 0;
    return w.At(static_cast<int>(pos - w.ctx.BufferOffset));
}

bool AtParagraphStart(const DocWindow& w) {
    std::uint32_t pos = w.FilePos();
    if (pos == w.ctx.TextStart) return true;
    std::uint8_t before = TextByteAt(w, std::uint64_t{pos} - 1);
    return before == 10 || before == 13;
}

// Steps over a field's instructions: on to its separator or end (or the
// text end), and past it. A field nested inside the instructions belongs to
// them, separator and end included.
void SkipFieldInstructions(DocWindow& w) {
    w.SetPos(w.Pos() + 1);
    int depth = 0;
    while (w.FilePos() < w.ctx.TextEnd) {
        if (w.Pos() > kFieldForwardAt) ShiftForward(w);
        std::uint8_t b = w.Current();
        w.SetPos(w.Pos() + 1);
        if (b == kFieldStart) {
            ++depth;
        } else if (b == kFieldEnd && depth > 0) {
            --depth;
        } else if ((b == kFieldSeparator || b == kFieldEnd) && depth == 0) {
            break;
        }
    }
}

// A Write paragraph that starts with the object mark 0x00E4 and an object
// header of 40 bytes holds an embedded object: reading resumes after its
// header and data. Anything else there is ordinary text (0xE4 the letter).
enum class ObjectSkip { NotObject, Skipped, PastEnd };

ObjectSkip SkipWriteObject(DocWindow& w) {
    if (!AtParagraphStart(w)) return ObjectSkip::NotObject;
    const std::uint64_t p = w.FilePos();
    if (p + kObjectHeaderSize > w.ctx.TextEnd) return ObjectSkip::NotObject;
    while (w.Pos() + kObjectHeaderSize > kDocBufferSize) ShiftForward(w);
    Bytes header(w.buffer + w.Pos(), kObjectHeaderSize);
    if (header[1] != 0 || U16At(header, 30) != kObjectHeaderSize) return ObjectSkip::NotObject;
    const std::uint64_t resume = p + kObjectHeaderSize + *U32At(header, 16);
    if (resume >= w.ctx.TextEnd) return ObjectSkip::PastEnd;
    w.ctx.BufferOffset = static_cast<std::uint32_t>(resume);
    w.SetPos(0);
    ReloadBuffer(w);
    return ObjectSkip::Skipped;
}

// On a field separator: back to its field's start (fields nested in the
// instructions are stepped over whole).
void StepBackOverField(DocWindow& w) {
    if (w.Current() != kFieldSeparator) return;
    int depth = 0;
    while (w.FilePos() > w.ctx.TextStart) {
        w.SetPos(w.Pos() - 1);
        if (w.Pos() <= 0 && w.ctx.BufferOffset > 0) ShiftBackward(w);
        if (w.Pos() < 0) {
            w.SetPos(0);
            break;
        }
        const std::uint8_t b = w.Current();
        if (b == kFieldEnd) {
            ++depth;
        } else if (b == kFieldStart) {
            if (depth == 0) break;
            --depth;
        }
    }
}

// A printable byte of Word or Write text as the view shows it: the curly
// quotes as straight ones.
constexpr std::uint8_t ShownTextByte(std::uint8_t b) {
    if (b == 145 || b == 146) return '\'';
    if (b == 147 || b == 148) return '"';
    return b;
}

// What WordNextChar answers for each byte that it answers at once, without a
// look around it or a step over it; 0 for the others (control bytes, and the
// object mark of Write). Word for DOS's text has its own set and takes the
// ordinary way.
using PlainBytes = std::array<std::uint8_t, 256>;

constexpr PlainBytes MakePlainBytes(bool word) {
    PlainBytes plain{};
    for (int b = 0x20; b < 0x100; ++b) plain[b] = ShownTextByte(static_cast<std::uint8_t>(b));
    plain[9] = 9;
    if (!word) plain[kWriteObject] = 0;
    return plain;
}

constexpr PlainBytes kWordPlain = MakePlainBytes(true);
constexpr PlainBytes kWritePlain = MakePlainBytes(false);

// Takes the plain bytes from the reading position on, while WordNextChar would
// answer each of them at once: no window move is due (the position lies from 1,
// or 0 at the file's start, to below the forward threshold) and each lies
// before `limit` (the text end, or the run's stop when that is earlier).
// Answers how many it stored; BufPos is moved past them.
int TakePlainBytes(DocWindow& w, const PlainBytes& plain, std::uint64_t limit, std::uint16_t* out, int max) {
    const int from = w.Pos();
    if (from < 0 || from >= kForwardAt || (from < 1 && w.ctx.BufferOffset > 0)) return 0;
    if (limit <= w.FilePos()) return 0;
    const std::uint64_t room = std::min<std::uint64_t>(limit - w.FilePos(), static_cast<std::uint64_t>(max));
    const int end = static_cast<int>(std::min<std::uint64_t>(kForwardAt, from + room));
    int pos = from;
    while (pos < end) {
        const std::uint8_t answer = plain[w.buffer[pos]];
        if (answer == 0) break;
        out[pos - from] = answer;
        ++pos;
    }
    w.SetPos(pos);
    return pos - from;
}

}  // namespace

WordReadState& WordStateOf(const DocContext& c) {
    // Asked for every character: the record asked last is kept at hand (the
    // map's entries stay where they are; none is ever removed).
    static std::map<const DocContext*, WordReadState> states;
    static const DocContext* lastRecord = nullptr;
    static WordReadState* lastState = nullptr;
    if (lastRecord != &c || lastState == nullptr) {
        lastState = &states[&c];
        lastRecord = &c;
    }
    return *lastState;
}

void ApplyWordLayout(DocContext& c, const WordLayout& layout, std::uint32_t dataEnd) {
    c.TextStart = layout.textStart;
    c.TextEnd = layout.textEnd;
    c.DataEnd = dataEnd;
    c.BufferOffset = 0;
    c.BufPos = 0;
    c.TopPage = 0;
    c.PageStarts[0] = layout.textStart;
    WordStateOf(c).family = layout.family;
}

bool WordFirstPage(DocWindow& w) {
    return ResetToTextStart(w, FirstPageClears{.scrollLine = true, .findActive = false});
}

std::uint16_t WordNextChar(DocWindow& w, const WordReadState& state) {
    const bool word = state.family == WordFamily::Word;
    for (;;) {
        if (w.FilePos() >= w.ctx.TextEnd) return NEXTCHAR_END;
        while (w.Pos() >= kForwardAt) ShiftForward(w);
        while (w.Pos() < 1 && w.ctx.BufferOffset > 0) MoveBackward(w);
        if (!DocWindow::InBuffer(w.Pos())) {
            WordFirstPage(w);
            if (!DocWindow::InBuffer(w.Pos())) return NEXTCHAR_END;
            continue;
        }
        const std::uint64_t pos = w.FilePos();
        const std::uint8_t b = w.Current();
        switch (b) {
        case 9:
            return 9;
        case 10:
        case 11:
        case 12:
        case 14:
            return NEXTCHAR_NEWLINE;
        case 13:
            if (TextByteAt(w, pos + 1) == 10) break;
            return NEXTCHAR_NEWLINE;
        case kCellMark:
            if (!word) break;
            if (pos > w.ctx.TextStart && TextByteAt(w, pos - 1) == kCellMark) return NEXTCHAR_NEWLINE;
            if (TextByteAt(w, pos + 1) == kCellMark) break;
            return 9;
        case kFieldStart:
            SkipFieldInstructions(w);
            continue;
        default:
            if (b < 0x20) break;
            if (state.family == WordFamily::DosWord) return OemToAnsi(b);
            if (b == kWriteObject && !word) {
                ObjectSkip skip = SkipWriteObject(w);
                if (skip == ObjectSkip::PastEnd) return NEXTCHAR_END;
                if (skip == ObjectSkip::Skipped) continue;
            }
            return ShownTextByte(b);
        }
        w.SetPos(w.Pos() + 1);
    }
}

int WordNextChars(DocWindow& w, const WordReadState& state, const CharRun& run) {
    if (state.family == WordFamily::DosWord) return TakeCharRun(w.ctx, run, [&] { return WordNextChar(w, state); });
    const PlainBytes& plain = state.family == WordFamily::Word ? kWordPlain : kWritePlain;
    const std::uint64_t limit = std::min(w.ctx.TextEnd, run.stopAt);
    int n = 0;
    while (n < run.max) {
        n += TakePlainBytes(w, plain, limit, run.out + n, run.max - n);
        if (n == run.max) break;
        // One character the ordinary way: a window move, the end, or a byte
        // that needs a look around it.
        const CharRun one{run.out + n, 1, run.stopAt};
        if (TakeCharRun(w.ctx, one, [&] { return WordNextChar(w, state); }) == 0) break;
        ++n;
    }
    return n;
}

int WordWordWrap(DocWindow& w, int* count) {
    return CommonWordWrap(w, count, " -.\t", &StepBackOverField);
}

}  // namespace doc
