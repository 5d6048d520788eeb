/*
 * Tests the portable plain-text reading and wrapping without the DLL, on text served from memory.
 * The fixture ties a record, a buffer and a memory-backed file into one window and goes to the
 * first page, so each test starts at offset 0. Reading tests compare the full list of codes, and
 * wrap tests set BufPos themselves and check the result, the position and the count together.
 */
#include "modules/document/ascii/ascii_reader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "modules/document/reader_common/memory_doc_io.h"

namespace {

struct AsciiDoc {
    explicit AsciiDoc(std::string_view text) : io(text) {
        // Has to come before AsciiFirstPage: the reader takes the end of the text from DataEnd,
        // which here the memory file sets on the record.
        io.setsDataEndOn = ctx.get();
        EXPECT_TRUE(doc::AsciiFirstPage(w));
    }
    // Every code NextChar answers until the end (passing each as the host does).
    std::vector<std::uint16_t> ReadAll() {
        std::vector<std::uint16_t> out;
        for (int guard = 0; guard < 1000000; ++guard) {
            std::uint16_t ch = doc::AsciiNextChar(w);
            out.push_back(ch);
            if (ch == NEXTCHAR_END) break;
            ctx->BufPos = static_cast<std::int16_t>(ctx->BufPos + 1);
        }
        return out;
    }
    std::unique_ptr<DocContext> ctx = std::make_unique<DocContext>();
    std::uint8_t buffer[kDocBufferSize] = {};
    doc::MemoryDocIo io;
    // Declared last because it refers to the record, the buffer and the file, and members are
    // initialized in the order of declaration.
    doc::DocWindow w{*ctx, buffer, io};
};

TEST(AsciiNextChar, LineEndsAndTheEndOfFileMark) {
    AsciiDoc d(std::string_view("a\r\nb\rc\x1A" "d", 8));
    EXPECT_EQ(d.ReadAll(), (std::vector<std::uint16_t>{'a', NEXTCHAR_NEWLINE, 'b', 'c', NEXTCHAR_END}));
}

TEST(AsciiNextChar, NulShowsAsASpaceAndHighBytesPassThrough) {
    AsciiDoc d(std::string_view("x\0\xE9\t", 4));
    EXPECT_EQ(d.ReadAll(), (std::vector<std::uint16_t>{'x', ' ', 0xE9, '\t', NEXTCHAR_END}));
}

TEST(AsciiNextChar, EmptyFileEndsAtOnce) {
    AsciiDoc d("");
    EXPECT_EQ(d.ctx->DataEnd, 0u);
    EXPECT_EQ(d.ReadAll(), std::vector<std::uint16_t>{NEXTCHAR_END});
}

TEST(AsciiNextChar, ReadsAcrossManyWindowMoves) {
    std::string text;
    for (int i = 0; i < 30000; ++i) text += static_cast<char>('a' + i % 26);
    AsciiDoc d(text);
    auto got = d.ReadAll();
    ASSERT_EQ(got.size(), text.size() + 1);
    for (std::size_t i = 0; i < text.size(); ++i) ASSERT_EQ(got[i], static_cast<std::uint8_t>(text[i])) << i;
    // The window moves in steps of 4096 bytes, and six of them, 24576, bring the last of the 30000
    // characters into the buffer.
    EXPECT_EQ(d.ctx->BufferOffset, 24576u);
}

// A position before the buffer has to end the text at once instead of indexing the buffer with -5.
TEST(AsciiNextChar, ACorruptPositionEndsTheText) {
    AsciiDoc d("abc");
    d.ctx->BufPos = -5;
    EXPECT_EQ(doc::AsciiNextChar(d.w), NEXTCHAR_END);
}

struct WrapCase {
    const char* name;
    std::string text;
    int pos, count;
    int wantResult, wantPos, wantCount;
};

class AsciiWordWrapTest : public ::testing::TestWithParam<WrapCase> {};

// Where no break is found, the wanted result is 0 with position and count as given. In
// StepsOverCrLf the two 'z' use up the count of 2 before the space is reached, so that line stays
// whole too.
TEST_P(AsciiWordWrapTest, KeepsPositionAndCountExact) {
    const WrapCase& t = GetParam();
    AsciiDoc d(t.text);
    d.ctx->BufPos = static_cast<std::int16_t>(t.pos);
    int count = t.count;
    EXPECT_EQ(doc::AsciiWordWrap(d.w, &count), t.wantResult);
    EXPECT_EQ(d.ctx->BufPos, t.wantPos);
    EXPECT_EQ(count, t.wantCount);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AsciiWordWrapTest,
    ::testing::Values(
        WrapCase{"BreakAtEarlierSpace", "hello world", 8, 9, -2, 6, 6},
        // The overflowing character itself is tested first.
        WrapCase{"OverflowOnSpaceBreaksAfterIt", "hello world", 5, 6, 1, 6, 6},
        WrapCase{"HyphenAndTab", "ab\tcd-efgh", 8, 9, -2, 6, 6},
        WrapCase{"OneWordStaysWhole", "abcdefghij", 7, 8, 0, 7, 8},
        WrapCase{"NarrowerThanOneCharacter", "abc", 0, 1, 0, 0, 1},
        // Line ends are stepped over without counting.
        WrapCase{"StepsOverCrLf", "x y\r\nzzzz", 6, 2, 0, 6, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AsciiWordWrap, MovesTheWindowBackToFindTheBreak) {
    std::string text(20000, 'a');
    text[8190] = ' ';
    AsciiDoc d(text);
    d.ctx->BufPos = 8192;
    doc::ShiftForward(d.w);  // window at 4096, position 8192
    d.ctx->BufPos = 8192 - 4096;
    doc::ShiftForward(d.w);  // window at 8192, position 8192 (BufPos 0)
    d.ctx->BufPos = 3;       // 8195
    int count = 10;
    // From 8195 back to 8191 five characters are passed, taking the count from 10 to 5, and the
    // space at 8190 is the break. It lies before the window at 8192, so the window has to move
    // back, and the position ends at 8191, 4 less than at the start.
    EXPECT_EQ(doc::AsciiWordWrap(d.w, &count), -4);
    EXPECT_EQ(d.w.FilePos(), 8191u);
    EXPECT_EQ(count, 5);
}

}  // namespace
