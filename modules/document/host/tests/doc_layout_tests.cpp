#include "modules/document/host/doc_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/document/host/text_doc_fixture.h"

namespace wp {
namespace {

std::string Lines(int n, bool lastBreak = true) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        s += "line " + std::to_string(i);
        if (i + 1 < n || lastBreak) s += "\r\n";
    }
    return s;
}

std::vector<std::string> LayOutAll(TextDoc& d, int limit = 100000) {
    std::vector<std::string> out;
    LaidOutLine line;
    for (int i = 0; i < limit; ++i) {
        bool more = LayOutLine(d.layout, &line);
        out.emplace_back(line.text, line.count);
        if (!more) break;
    }
    return out;
}

TEST(CountLines, ScrollRangeIsFullLinesMinusOneScreen) {
    struct Case { const char* name; std::string text; int lps; int want; };
    const std::vector<Case> cases = {
        {"ShorterThanOneScreen", Lines(3), 10, 0},
        {"Empty", "", 10, 0},
        {"ExactlyTwoScreensWithLastBreak", Lines(20), 10, 10},
        {"ExactlyTwoScreensWithoutLastBreak", Lines(20, false), 10, 9},
        {"TwoScreensAndOneLine", Lines(21), 10, 11},
    };
    for (const Case& t : cases) {
        TextDoc d(t.text, t.lps);
        EXPECT_EQ(CountLines(d.layout), t.want) << t.name;
        EXPECT_EQ(d.ctx->PageStarts[0], 0u) << t.name;
    }
}

TEST(CountLines, PageStartsHoldEachScreensFirstLine) {
    TextDoc d(Lines(25), 10);
    CountLines(d.layout);
    const std::string text = Lines(25);
    EXPECT_EQ(d.ctx->PageStarts[1], text.find("line 10"));
    EXPECT_EQ(d.ctx->PageStarts[2], text.find("line 20"));
    EXPECT_EQ(d.ctx->PageStarts[3], 0u);
}

TEST(CountLines, KeepsScrollLineAndFindFlagAndEndsAtTheStart) {
    TextDoc d(Lines(50), 10);
    d.ctx->ScrollLine = 7;
    d.ctx->FindActive = 1;
    CountLines(d.layout);
    EXPECT_EQ(d.ctx->FindActive, 1);
    EXPECT_EQ(d.ctx->BufferOffset, 0u);
    EXPECT_EQ(d.ctx->BufPos, 0);
}

TEST(CountLines, NeverWritesPastThePageTable) {
    // One line per screen and more lines than the table has pages.
    TextDoc d(std::string(20000, '\n'), 1);
    d.ctx->TextColor = 0xABCDEF;  // a field laid out after the table
    const int count = CountLines(d.layout);
    EXPECT_EQ(count, static_cast<int>(kPageStartCount));
    EXPECT_EQ(d.ctx->DataEnd, 20000u);
    EXPECT_EQ(d.ctx->TextColor, 0xABCDEFu);
    EXPECT_EQ(d.ctx->PageStarts[kPageStartCount - 1], kPageStartCount - 1);
}

TEST(CountLines, StopsAt32767Lines) {
    TextDoc d(std::string(40000, '\n'), 10);
    EXPECT_EQ(CountLines(d.layout), kMaxCountedLines);
}

// A count in steps of `step` lines, the reading position moved elsewhere
// between two steps (as a paint does), against the count in one go: the same
// range and the same page table, and a range that only grows on the way and
// never passes the final one.
TEST(CountInSteps, EndsWithTheRangeAndPagesOfOneCount) {
    std::string words;
    for (int i = 0; i < 3000; ++i) words += "word" + std::to_string(i % 17) + (i % 11 == 0 ? "\r\n" : " ");
    struct Case { const char* name; std::string text; int lps; int wrap; };
    const std::vector<Case> cases = {
        {"Empty", "", 10, 0},
        {"ShorterThanOneScreen", Lines(3), 10, 0},
        {"ExactlyTwoScreens", Lines(20), 10, 0},
        {"WithoutLastBreak", Lines(2001, false), 10, 0},
        {"WrappedWords", words, 12, 160},
        {"PastTheLineLimit", Lines(40000), 37, 0},
        {"PageTableFull", std::string(20000, '\n'), 1, 0},
    };
    for (const Case& t : cases) {
        TextDoc whole(t.text, t.lps, t.wrap);
        const int want = CountLines(whole.layout);
        const std::vector<std::uint32_t> wantPages(whole.ctx->PageStarts, whole.ctx->PageStarts + kPageStartCount);
        for (const int step : {1, 7, 1000}) {
            TextDoc d(t.text, t.lps, t.wrap);
            LineCountState count = StartCounting(d.layout);
            int last = 0;
            while (!CountOn(d.layout, count, step)) {
                const int range = CountedRange(count);
                EXPECT_GE(range, last) << t.name << " step " << step;
                EXPECT_LE(range, want) << t.name << " step " << step;
                last = range;
                PositionBuffer(d.layout, 0);
                d.reader.LineLength(0, LINELEN_INIT);
            }
            EXPECT_EQ(CountedRange(count), want) << t.name << " step " << step;
            const std::vector<std::uint32_t> pages(d.ctx->PageStarts, d.ctx->PageStarts + kPageStartCount);
            EXPECT_EQ(pages, wantPages) << t.name << " step " << step;
        }
    }
}

TEST(LayOutLine, A700CharacterLineIs500ThenTheRest) {
    TextDoc d(std::string(700, 'x'));
    auto lines = LayOutAll(d);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), 500u);
    EXPECT_EQ(lines[1].size(), 200u);
}

TEST(LayOutLine, WrapsAtSpacesWithinTheWidth) {
    // 10 characters of 8 px fit in 80 px.
    TextDoc d("the quick brown fox jumps", 10, 80);
    EXPECT_EQ(LayOutAll(d), (std::vector<std::string>{"the quick ", "brown fox ", "jumps"}));
}

TEST(LayOutLine, AWordWiderThanTheWindowStaysWholeAndMovesOn) {
    TextDoc d("abcdefghijklmnop qr", 10, 40);
    auto lines = LayOutAll(d);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "abcdef");
    std::string joined;
    for (auto& l : lines) joined += l;
    EXPECT_EQ(joined, "abcdefghijklmnop qr");
}

TEST(LayOutLine, WindowNarrowerThanOneCharacterStillAdvances) {
    TextDoc d("ab cd", 10, 1);
    auto lines = LayOutAll(d, 100);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", " ", "c", "d", ""}));
}

TEST(LayOutLine, NotesTheFoundTextOnItsLine) {
    TextDoc d("one two three");
    d.ctx->FindActive = 1;
    d.ctx->FoundStart = 4;
    d.ctx->FoundEnd = 7;
    LaidOutLine line;
    LayOutLine(d.layout, &line);
    EXPECT_EQ(line.foundStart, 4);
    EXPECT_EQ(line.foundEnd, 7);
}

TEST(SeekTopLine, StartsAtTheTopPageAndLine) {
    const std::string text = Lines(40);
    TextDoc d(text, 10);
    CountLines(d.layout);
    d.ctx->TopPage = 2;
    d.ctx->PageLine = 3;
    SeekTopLine(d.layout);
    EXPECT_EQ(d.layout.FilePos(), text.find("line 23"));
}

TEST(SeekTopLine, AMissingPageEntryIsLaidOutFromAnEarlierOne) {
    const std::string text = Lines(40);
    TextDoc d(text, 10);
    d.ctx->TopPage = 2;  // not counted: only entry 0 exists
    d.ctx->PageLine = 1;
    SeekTopLine(d.layout);
    EXPECT_EQ(d.layout.FilePos(), text.find("line 21"));
    EXPECT_EQ(d.ctx->PageStarts[2], text.find("line 20"));
}

TEST(SeekTopLine, PastTheEndMovesBackHalfAScreen) {
    const std::string text = Lines(12);
    TextDoc d(text, 10);
    CountLines(d.layout);
    d.ctx->TopPage = 1;
    d.ctx->PageLine = 8;  // only 2 lines on page 1
    SeekTopLine(d.layout);
    EXPECT_EQ(d.ctx->PageLine, 3);
    EXPECT_EQ(d.layout.FilePos(), text.size());  // lines 10 and 11, then the end
}

TEST(ScrollToLine, ClampsAndSplitsIntoPageAndLine) {
    TextDoc d(Lines(100), 10);
    const int max = CountLines(d.layout);
    EXPECT_EQ(max, 90);
    EXPECT_TRUE(ScrollToLine(d.layout, 37, max));
    EXPECT_EQ(d.ctx->TopPage, 3);
    EXPECT_EQ(d.ctx->PageLine, 7);
    EXPECT_FALSE(ScrollToLine(d.layout, 37, max));
    EXPECT_TRUE(ScrollToLine(d.layout, 500, max));
    EXPECT_EQ(d.ctx->ScrollLine, 90);
    EXPECT_TRUE(ScrollToLine(d.layout, 0, max));
    EXPECT_EQ(d.ctx->TopPage, 0);
    EXPECT_EQ(d.ctx->BufferOffset, 0u);
}

TEST(LineHolding, FindsTheLineOfAnOffsetAtAnyWidth) {
    // "line 0\r\n" .. : 8 bytes a line up to line 9, 9 bytes after.
    TextDoc d(Lines(30), 10);
    EXPECT_EQ(LineHolding(d.layout, 0), 0);
    EXPECT_EQ(LineHolding(d.layout, 7), 0);
    EXPECT_EQ(LineHolding(d.layout, 8), 1);
    EXPECT_EQ(LineHolding(d.layout, 80 + 9 * 5 + 3), 15);
    EXPECT_EQ(LineHolding(d.layout, 100000), 30) << "past the end: the last (empty) line";
    EXPECT_EQ(d.ctx->BufferOffset + static_cast<std::uint32_t>(d.ctx->BufPos), 0u) << "back at the start";

    // The same offset wrapped narrower lies on a later line.
    std::string words;
    for (int i = 0; i < 100; ++i) words += "word ";
    TextDoc wide(words, 10, 40 * MemoryTextReader::kCharWidth);
    TextDoc narrow(words, 10, 20 * MemoryTextReader::kCharWidth);
    EXPECT_EQ(LineHolding(wide.layout, 250), 6);
    EXPECT_EQ(LineHolding(narrow.layout, 250), 12);
}

TEST(ScrollToOffset, CentresTheOffsetsLine) {
    const std::string text = Lines(100);
    TextDoc d(text, 10);
    const int max = CountLines(d.layout);
    const int target = ScrollToOffset(d.layout, static_cast<std::uint32_t>(text.find("line 50")), max);
    // The line of the offset shows in the middle of the screen.
    EXPECT_EQ(target, 51 - 5);
    EXPECT_EQ(d.ctx->ScrollLine, target);
    EXPECT_EQ(d.ctx->TopPage * 10 + d.ctx->PageLine, target);
    EXPECT_EQ(ScrollToOffset(d.layout, 0, max), 0);
}

TEST(ScrollToOffset, EndsOnAWindowNarrowerThanOneCharacter) {
    TextDoc d(std::string(3000, 'z'), 10, 1);
    const int target = ScrollToOffset(d.layout, 2500, 3000);
    EXPECT_GT(target, 0);
}

}  // namespace
}  // namespace wp
