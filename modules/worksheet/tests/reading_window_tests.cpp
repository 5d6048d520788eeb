#include <gtest/gtest.h>

#include <cstring>

#include "modules/worksheet/tests/readers.h"
#include "modules/worksheet/tests/sheet_builder.h"
#include "modules/worksheet/tests/sheet_fixture.h"

namespace zt::testing {
namespace {

using Wk1Sheet = Sheet<Wk1Calls>;

// A WK1 file whose cell record starts `before` bytes before the window's slide point
// (a multiple of 0x6800), with cells before and after it.
std::vector<std::uint8_t> StraddlingFile(std::uint32_t slidePoint, std::uint32_t before) {
    Wk1Builder b;
    b.Bof().Range(5, 9).Number(0, 0, 1);
    while (b.Size() + 4 + 0xFFF0 < slidePoint - before) b.Filler(0xFFF0 + 4);
    const std::size_t gap = slidePoint - before - b.Size();
    if (gap >= 4) b.Filler(gap);
    b.Number(1, 1, 2.5).Label(2, 2, "'after").Number(3, 3, 4).Eof();
    return b.Bytes();
}

TEST(ReadingWindow, RecordsStraddlingTheSlidePointReadWhateverTheWindow) {
    for (std::uint32_t slidePoint : {kReadBufferSize, kReadBufferSize + kReadHalfSize, 4 * kReadHalfSize}) {
        for (std::uint32_t before : {1u, 2u, 3u, 4u, 5u, 8u, 13u}) {
            const auto bytes = StraddlingFile(slidePoint, before);
            if (bytes.size() < slidePoint) continue;
            Wk1Sheet s(bytes);
            ASSERT_EQ(s.Open(), 1) << slidePoint << " " << before;
            // Row by row, then backwards, so that the window moves both ways.
            for (int pass = 0; pass < 2; ++pass) {
                EXPECT_EQ(s.Text(3, 3), "4") << before;
                EXPECT_EQ(s.Text(0, 0), "1") << before;
                EXPECT_EQ(s.Text(1, 1), "2.5") << slidePoint << " " << before;
                EXPECT_EQ(s.Text(2, 2), "after") << before;
                EXPECT_EQ(s.ctx().WindowOffset % kReadHalfSize, 0u);
            }
        }
    }
}

TEST(ReadingWindow, CraftedLengthsNeitherEscapeNorStall) {
    // Records that claim more bytes than the file or the window holds.
    const std::vector<std::vector<std::uint8_t>> files = {
        Wk1Builder().Bof().Raw(14, {0xFF, 0, 0, 0, 0}, 0xFFFF).Bytes(),
        Wk1Builder().Bof().Number(0, 0, 1).Raw(15, {0xFF, 1, 0, 0, 0, '\''}, 0xFFFF).Bytes(),
        Wk1Builder().Bof().Number(0, 0, 1).Raw(14, {0xFF, 1, 0}, 3).Raw(15, {0xFF, 2, 0, 0, 0}).Eof().Bytes(),
        Wk1Builder().Bof().Range(3, 3).Raw(7, {1}).Raw(8, {1}).Raw(6, {0}).Number(0, 0, 1).Bytes(),
        std::vector<std::uint8_t>{0, 0, 2},
        {},
    };
    for (const auto& bytes : files) {
        Wk1Sheet s(bytes.empty() ? std::vector<std::uint8_t>{0} : bytes);
        if (s.Open() == 1) {
            for (const auto& c : s.Cells()) (void)c;
            for (int r = 0; r <= std::min(s.ctx().LastRow, 5); ++r)
                for (unsigned c = 0; c < 5; ++c) {
                    s.GetCell(c, r, GETCELL_DISPLAY);
                    s.GetCell(c, r, GETCELL_RAW);
                }
        }
        EXPECT_LE(s.ctx().ReadPos, kReadBufferSize);
    }
}

TEST(ReadingWindow, ALongFileIsReadToItsEnd) {
    Wk1Builder b;
    b.Bof().Range(10, 8000);
    for (int r = 0; r <= 8000; ++r) b.Number(r % 11, r, r);
    Wk1Sheet s(b.Eof().Bytes());
    ASSERT_EQ(s.Open(), 1);
    EXPECT_EQ(s.Text(8000, 8000 % 11), "8000");
    EXPECT_EQ(s.Text(0, 0), "0");
    EXPECT_EQ(s.Text(4321, 4321 % 11), "4321");
}

TEST(ReadingWindow, AnEarlyAnswerLeavesTheWindowMatchingItsBuffer) {
    Wk1Builder b;
    b.Bof().Range(9, 4000);
    for (int r = 0; r <= 4000; ++r) b.Number(5, r, r);
    Wk1Sheet s(b.Eof().Bytes());
    ASSERT_EQ(s.Open(), 1);
    // A cell at the file's start, asked for beyond the visible width: nothing is formatted,
    // but the window has moved, and what it holds is that part of the file.
    s.ctx().VisibleWidth = 20;
    int column = 0, x = 0;
    auto session = s.Session();
    std::strcpy(s.ctx().OutText, "kept");
    EXPECT_EQ(wk1::GetFormattedCells(session, s.Head(0), &column, &x), CELL_LEFT);
    EXPECT_STREQ(s.ctx().OutText, "kept");
    EXPECT_EQ(s.ctx().WindowOffset, 0u);
    s.host.OpensLeft = 0;  // no further reads: the buffer must already hold row 1
    EXPECT_EQ(s.GetCell(5, 1, GETCELL_DISPLAY), 1);
    EXPECT_STREQ(s.ctx().WorkText, "1");
}

TEST(ReadingWindow, AFileThatCanNoLongerBeOpenedStopsTheCalls) {
    Wk1Builder b;
    b.Bof().Range(3, 4000);
    for (int r = 0; r <= 4000; ++r) b.Number(0, r, r);
    Wk1Sheet s(b.Eof().Bytes());
    s.Initialize();
    ASSERT_EQ(s.GetFormat(), 1);
    s.host.OpensLeft = 0;
    EXPECT_EQ(s.FillCells(), 0);       // the window cannot slide
    EXPECT_TRUE(s.host.Sent.empty());
    EXPECT_EQ(s.ctx().CellsFilled, 0);
    s.host.OpensLeft = -1;
    ASSERT_EQ(s.FillCells(), 1);
    s.host.OpensLeft = 0;
    EXPECT_EQ(s.Text(4000, 0), "4000");  // still in the window
    const std::uint32_t windowOffset = s.ctx().WindowOffset;
    EXPECT_EQ(s.Text(0, 0), "");         // the window cannot move back
    EXPECT_EQ(s.GetCell(0, 0, GETCELL_DISPLAY), 3);
    EXPECT_EQ(s.ctx().WindowOffset, windowOffset);
    EXPECT_EQ(s.Text(4000, 0), "4000");  // and still agrees with the buffer
    s.host.OpensLeft = -1;
    EXPECT_EQ(s.Text(0, 0), "0");
}

TEST(ReadingWindow, AWindowThatCannotSlideAnswersZeroAndTheStatusLineIsNotWritten) {
    Wk1Builder b;
    b.Bof().Range(0, 4000);
    for (int r = 0; r <= 4000; ++r) b.Number(0, r, r);
    Wk1Sheet s(b.Eof().Bytes());
    ASSERT_EQ(s.Open(), 1);
    // A cell whose record starts inside the window at the file's start and ends past it.
    int row = -1;
    for (int r = 0; r <= 4000 && row < 0; ++r) {
        const CellNode* node = s.Session().FindCell(r, 0);
        if (node && node->Offset < kReadBufferSize && node->Offset + 4 + 13 > kReadBufferSize) row = r;
    }
    ASSERT_GE(row, 0);
    ASSERT_EQ(s.Text(0, 0), "0");
    ASSERT_EQ(s.ctx().WindowOffset, 0u);
    s.host.OpensLeft = 0;  // the file is gone
    EXPECT_EQ(s.GetCell(0, row, GETCELL_RAW), 0);
    s.ctx().CurrentRow = row;
    s.ctx().CurrentColumn = 0;
    std::strcpy(s.ctx().OutText, "kept");
    EXPECT_EQ(s.DispCellInfo(), 0);
    EXPECT_STREQ(s.ctx().OutText, "kept");
    // A cell behind the window needs the file opened again: 3, and the line holds its blanks.
    s.host.OpensLeft = -1;
    ASSERT_EQ(s.Text(4000, 0), "4000");
    s.host.OpensLeft = 0;
    EXPECT_EQ(s.GetCell(0, 0, GETCELL_RAW), 3);
    s.ctx().CurrentRow = 0;
    const int n = s.DispCellInfo();
    EXPECT_GT(n, 250);
    EXPECT_EQ(std::string(s.ctx().OutText, 4), "A1: ");
    EXPECT_EQ(std::string(s.ctx().OutText).find_first_not_of(' ', 4), std::string::npos);
}

}  // namespace
}  // namespace zt::testing
