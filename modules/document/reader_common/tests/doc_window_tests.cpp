#include "modules/document/reader_common/doc_window.h"

#include <gtest/gtest.h>

#include <memory>

#include "modules/document/reader_common/first_page.h"
#include "modules/document/reader_common/memory_doc_io.h"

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
