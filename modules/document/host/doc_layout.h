// Laying out the document as screen pages of lines (portable part of the
// word-processor view). The view never keeps the laid-out text: it keeps the
// file offset of each screen page (PageStarts) and lays the lines out again
// from there through the reader's entries, whenever it paints, counts,
// scrolls to a position or searches.
#pragma once

#include <cstdint>

#include "modules/document/doc_context/doc_context.h"
#include "modules/document/doc_context/reader_codes.h"
#include "modules/document/reader_common/char_run.h"
#include "modules/document/reader_common/doc_window.h"

namespace wp {

inline constexpr int kMaxLineChars = 500;       // characters in one laid-out line
inline constexpr int kMaxCountedLines = 0x7FFF; // lines counted at most
inline constexpr std::uint16_t kLinesNotCounted = 0xFFFF;

// The reader bound to a view window, as the layout calls it. ReadAt (of
// DocIo) fills the host's own buffer moves through the reader's ReadBuf.
class ReaderCalls : public doc::DocIo {
public:
    virtual std::uint16_t NextChar() = 0;
    // A run of NextChar's answers on the record `c` (char_run.h); a reader
    // with a NextChars entry answers the run in one call.
    virtual int NextChars(DocContext& c, const doc::CharRun& run) {
        return doc::TakeCharRun(c, run, [this] { return NextChar(); });
    }
    virtual int WordWrap(int* count) = 0;
    virtual int LineLength(int character, int mode) = 0;
    virtual bool FirstPage() = 0;
};

struct LaidOutLine {
    char text[kMaxLineChars + 1];
    int count = 0;
    // Indexes of the characters at FoundStart and FoundEnd (-1 when not on
    // this line): the found text covers [foundStart, foundEnd).
    int foundStart = -1;
    int foundEnd = -1;
};

// The record, its buffer and its reader.
struct Layout {
    DocContext& ctx;
    std::uint8_t* buffer;
    ReaderCalls& reader;
    // Printing wraps at its own width, leaving the record's wrap settings to the screen.
    int printWrapWidth = 0;  // > 0: wrap at this width whatever WordWrapOn says

    doc::DocWindow Window() { return doc::DocWindow{ctx, buffer, reader}; }
    std::uint32_t FilePos() const {
        return ctx.BufferOffset + static_cast<std::uint32_t>(static_cast<std::int32_t>(ctx.BufPos));
    }
    int LinesPerScreen() const { return ctx.LinesPerScreen > 0 ? ctx.LinesPerScreen : 1; }
};

// Lays out one line from the reading position (drawing is the caller's). The
// line ends at a line break (passed), at the end of the text (not passed), at
// 500 characters, or where WordWrap breaks it when wrapping is on. A line
// always moves the reading position on unless the text has ended: a line cut
// at 500 characters or by a wrap without a break character keeps its last
// character and the next line starts after it. Answers false only when the
// line ended at the end of the text.
bool LayOutLine(Layout& l, LaidOutLine* line);

// Moves the buffer so that it holds `offset`, and puts the reading position
// there. Offsets before the buffer reload it from that offset; offsets a
// little past it move the window forward; far ones reload it there.
void PositionBuffer(Layout& l, std::uint32_t offset);

// The counting pass: fills PageStarts from the text start (clearing the
// rest), and answers the scroll range, the number of full lines minus one
// screen (0 at least). Leaves ScrollLine and FindActive as they were and the
// reading state at the text start. The page table is never written past its
// end: counting stops at 32,767 lines or when the table is full.
int CountLines(Layout& l);

// The same count made in steps: where it stands between two of them. A count
// in steps fills the same page table and ends with the same range as one
// made in one go.
struct LineCountState {
    int lines = 0;           // full lines laid out so far
    int linesPerScreen = 1;  // the screen the pages are counted in
    int limit = 0;           // lines counted at most
    std::uint32_t next = 0;  // file offset of the next line to lay out
    bool ended = false;
    int range = 0;  // the scroll range, once ended
};

// Starts a count at the text start (the reader's FirstPage; the page table
// cleared past its first entry), in screens of LinesPerScreen lines now.
LineCountState StartCounting(Layout& l);
// Lays out up to `lines` more lines from where the count stands (the reading
// position is moved there first; LineLength must have been initialised on
// the device context); answers whether the count has ended.
bool CountOn(Layout& l, LineCountState& count, int lines);
// The scroll range as far as the lines are counted: the final range once the
// count has ended, else the lines counted so far less one screen, which the
// final range never falls below.
int CountedRange(const LineCountState& count);

// Puts the reading position on the first line shown (TopPage, PageLine),
// laying out from the nearest earlier page that has an entry; moves TopPage
// and PageLine back when the text ends before them.
void SeekTopLine(Layout& l);

// Rows painted for one screen: LinesPerScreen + 2, limited so that the end
// mark still fits in LineStarts.
int PaintedRows(const DocContext& ctx);

// Scrolling to a line: clamps it to 0..maxLine; answers false when it equals
// ScrollLine (nothing to do). Else sets ScrollLine and TopPage/PageLine (the
// text start through FirstPage for 0, FindActive kept).
bool ScrollToLine(Layout& l, int line, int maxLine);

// The index of the laid-out line that holds the file offset `offset` (the
// last line when the text ends before it), laying out from the text start;
// at most 32,767 lines are laid out. Leaves the reading state at the text
// start and FindActive as it was.
int LineHolding(Layout& l, std::uint32_t offset);

// Scrolling so that `offset` shows in the middle of the screen (finding).
// Answers the new ScrollLine. Lays out at most 32,767 lines from the start.
int ScrollToOffset(Layout& l, std::uint32_t offset, int maxLine);

}  // namespace wp
