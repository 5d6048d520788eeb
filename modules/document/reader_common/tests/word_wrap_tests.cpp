#include "modules/document/reader_common/word_wrap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "modules/document/reader_common/first_page.h"
#include "modules/document/reader_common/memory_doc_io.h"

namespace {

struct WrapCase {
    const char* name;
    std::string text;
    int pos;         // BufPos of the overflowing character
    int count;       // characters on the line including it
    int wantResult;
    int wantPos;
    int wantCount;
};

class CommonWordWrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(CommonWordWrapTest, BreaksAfterTheLastBreakCharacter) {
    const WrapCase& t = GetParam();
    auto ctx = std::make_unique<DocContext>();
    std::uint8_t buffer[kDocBufferSize] = {};
    doc::MemoryDocIo io(t.text);
    doc::DocWindow w{*ctx, buffer, io};
    ASSERT_TRUE(doc::ResetToTextStart(w, {}));
    ctx->BufPos = static_cast<std::int16_t>(t.pos);
    int count = t.count;
    EXPECT_EQ(doc::CommonWordWrap(w, &count, " -\t"), t.wantResult);
    EXPECT_EQ(ctx->BufPos, t.wantPos);
    EXPECT_EQ(count, t.wantCount);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommonWordWrapTest,
    ::testing::Values(
        // "hello wor|ld": 'r' at 8 overflows, the break is the space at 5.
        WrapCase{"SpaceBeforeWord", "hello world", 8, 9, -2, 6, 6},
        WrapCase{"HyphenBreaks", "well-known", 7, 8, -2, 5, 5},
        // The overflowing character itself is never the break.
        WrapCase{"OverflowOnSpaceIsNotTheBreak", "ab cd ef", 5, 6, -2, 3, 3},
        // One long word from the text start: the line is not cut after its
        // first character, it keeps everything.
        WrapCase{"FirstLineWithoutBreakStaysWhole", "abcdefghij", 6, 7, 0, 6, 7},
        WrapCase{"BreakAtTheTextStartCounts", " bcdefghij", 6, 7, -5, 1, 1},
        // A line starting later: the count limits the search to this line.
        WrapCase{"WordWiderThanWindowLaterLine", "xx abcdefgh", 8, 6, 0, 8, 6},
        // A window narrower than one character.
        WrapCase{"SingleCharacterLine", "abc", 1, 1, 0, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommonWordWrap, StepsBackAcrossTheWindow) {
    // 4090 letters, a space at 4090, letters after; the window starts at 4096.
    std::string text(12000, 'a');
    text[4090] = ' ';
    auto ctx = std::make_unique<DocContext>();
    std::uint8_t buffer[kDocBufferSize] = {};
    doc::MemoryDocIo io(text);
    doc::DocWindow w{*ctx, buffer, io};
    ASSERT_TRUE(doc::ResetToTextStart(w, {}));
    ctx->BufPos = 8192;
    doc::ShiftForward(w);  // BufferOffset 4096, BufPos 4096
    ctx->BufPos = 4;       // file position 4100
    int count = 20;        // the line started at 4081
    EXPECT_EQ(doc::CommonWordWrap(w, &count, " "), -9);
    EXPECT_EQ(w.FilePos(), 4091u);
    EXPECT_EQ(count, 10);
}

TEST(CommonWordWrap, NulCountsAsABreak) {
    EXPECT_TRUE(doc::IsBreakChar(" ", 0));
    EXPECT_TRUE(doc::IsBreakChar(" -", '-'));
    EXPECT_FALSE(doc::IsBreakChar(" -", '.'));
}

}  // namespace
