#include "modules/document/reader_common/doc_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "modules/document/reader_common/first_page.h"
#include "modules/document/reader_common/memory_doc_io.h"
#include "modules/document/reader_common/window_cursor.h"

namespace {

// A document whose byte at offset i is i % 251, so any misplaced half shows.
std::vector<std::uint8_t> Pattern(std::size_t n) {
    std::vector<std::uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<std::uint8_t>(i % 251);
    return v;
}

struct Fixture {
    explicit Fixture(std::vector<std::uint8_t> bytes) : io(std::move(bytes)) {}
    std::unique_ptr<DocContext> ctx = std::make_unique<DocContext>();
    std::uint8_t buffer[kDocBufferSize] = {};
    doc::MemoryDocIo io;
    doc::DocWindow w{*ctx, buffer, io};

    bool BufferMatchesFile() const {
        for (int i = 0; i < kDocBufferSize; ++i) {
            std::uint32_t off = ctx->BufferOffset + static_cast<std::uint32_t>(i);
            if (off < io.Size() && buffer[i] != off % 251) return false;
        }
        return true;
    }
};

TEST(DocWindow, ShiftsKeepBufferInStepWithTheFile) {
    Fixture f(Pattern(40000));
    ASSERT_TRUE(doc::ResetToTextStart(f.w, {}));
    f.ctx->BufPos = 8192;
    ASSERT_TRUE(doc::ShiftForward(f.w));
    EXPECT_EQ(f.ctx->BufferOffset, 4096u);
    EXPECT_EQ(f.ctx->BufPos, 4096);
    EXPECT_TRUE(f.BufferMatchesFile());
    ASSERT_TRUE(doc::ShiftForward(f.w));
    EXPECT_EQ(f.ctx->BufferOffset, 8192u);
    EXPECT_EQ(f.w.FilePos(), 8192u);
    ASSERT_TRUE(doc::ShiftBackward(f.w));
    EXPECT_EQ(f.ctx->BufferOffset, 4096u);
    EXPECT_EQ(f.ctx->BufPos, 4096);
    EXPECT_TRUE(f.BufferMatchesFile());
}

TEST(DocWindow, BackwardMoveNeverStartsBeforeOffsetZero) {
    Fixture f(Pattern(20000));
    f.ctx->BufferOffset = 1000;
    ASSERT_TRUE(doc::ReloadBuffer(f.w));
    f.ctx->BufPos = 5;
    ASSERT_TRUE(doc::ShiftBackward(f.w));
    EXPECT_EQ(f.ctx->BufferOffset, 0u);
    EXPECT_EQ(f.ctx->BufPos, 1005);
    EXPECT_TRUE(f.BufferMatchesFile());
    EXPECT_FALSE(doc::ShiftBackward(f.w));
    EXPECT_EQ(f.ctx->BufPos, 1005);
}

TEST(DocWindow, ShortReadAtTheEndLeavesTheRestOfTheHalf) {
    Fixture f(Pattern(9000));
    ASSERT_TRUE(doc::ReloadBuffer(f.w));
    f.buffer[8191] = 0xEE;
    f.ctx->BufPos = 8192;
    doc::ShiftForward(f.w);
    // 9000 - 8192 = 808 new bytes; the old high half's copy is left beyond them.
    EXPECT_EQ(f.buffer[4096 + 807], (8192 + 807) % 251);
    EXPECT_EQ(f.buffer[4095], 0xEE);
}

TEST(DocWindow, CheckedReadsOutsideTheBufferAnswerZero) {
    Fixture f(Pattern(100));
    ASSERT_TRUE(doc::ReloadBuffer(f.w));
    EXPECT_EQ(f.w.At(-1), 0);
    EXPECT_EQ(f.w.At(kDocBufferSize), 0);
    EXPECT_EQ(f.w.At(7), 7);
}

TEST(WindowCursor, AnswersEveryByteByOffsetAndKeepsTheReadingPosition) {
    // Steps within the window, across its halves, far ahead, far back and
    // past the end, in a fixed random order.
    const std::uint32_t size = 100000, end = 90000;
    Fixture f(Pattern(size));
    ASSERT_TRUE(doc::ResetToTextStart(f.w, {}));
    doc::WindowCursor cursor(f.w, end);
    std::mt19937 random(5);
    std::uint32_t pos = 0;
    for (int step = 0; step < 2000; ++step) {
        const std::uint32_t off = step % 7 == 0 ? random() % (size + 100) : (pos + random() % 9000) % (size + 100);
        const std::uint32_t before = f.w.FilePos();
        const int b = cursor.ByteAt(off);
        if (off >= end) {
            ASSERT_EQ(b, -1) << off;
            continue;
        }
        ASSERT_EQ(b, static_cast<int>(off % 251)) << off;
        ASSERT_TRUE(f.BufferMatchesFile());
        // The reading position stays where it was while the window still holds it.
        if (before >= f.ctx->BufferOffset && before - f.ctx->BufferOffset < kDocBufferSize) {
            ASSERT_EQ(f.w.FilePos(), before) << off;
        } else {
            ASSERT_EQ(f.ctx->BufPos, 0) << off;
        }
        if (step % 3 == 0) {
            ASSERT_TRUE(cursor.Place(off));
            ASSERT_EQ(f.w.FilePos(), off);
            pos = off;
        }
    }
}

TEST(WindowCursor, AReadingPositionOutsideTheBufferIsPutAtItsStart) {
    Fixture f(Pattern(20000));
    ASSERT_TRUE(doc::ResetToTextStart(f.w, {}));
    doc::WindowCursor cursor(f.w, 20000);
    f.ctx->BufPos = -3;
    EXPECT_EQ(cursor.ByteAt(100), 100);
    EXPECT_EQ(f.ctx->BufPos, 0);
    f.ctx->BufPos = kDocBufferSize + 5;
    EXPECT_EQ(cursor.ByteAt(200), 200 % 251);
    EXPECT_EQ(f.ctx->BufPos, 0);
}

TEST(FirstPage, ResetsTheReadingStateAndReportsAFailedRead) {
    Fixture f(Pattern(100));
    f.ctx->TextStart = 16;
    f.ctx->TopPage = 3;
    f.ctx->PageLine = 2;
    f.ctx->HorzOffset = -40;
    f.ctx->ScrollLine = 9;
    f.ctx->FindActive = 1;
    ASSERT_TRUE(doc::ResetToTextStart(f.w, {.scrollLine = true, .findActive = false}));
    EXPECT_EQ(f.ctx->TopPage, 0);
    EXPECT_EQ(f.ctx->PageLine, 0);
    EXPECT_EQ(f.ctx->HorzOffset, 0);
    EXPECT_EQ(f.ctx->ScrollLine, 0);
    EXPECT_EQ(f.ctx->FindActive, 1);
    EXPECT_EQ(f.ctx->BufferOffset, 16u);
    EXPECT_EQ(f.ctx->PageStarts[0], 16u);
    EXPECT_EQ(f.ctx->DocReady, 1);
    EXPECT_EQ(f.buffer[0], 16);
    EXPECT_EQ(f.io.invalidations, 1);

    Fixture g(Pattern(100));
    g.io.failReads = true;
    EXPECT_FALSE(doc::ResetToTextStart(g.w, {}));
    EXPECT_EQ(g.ctx->DocReady, 0);
}

}  // namespace
