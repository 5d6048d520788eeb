// ZtAmi32 through its six exports, bound by name, on real files.
#include <windows.h>

#include <gtest/gtest.h>

#include "modules/common/testing/recording_host.h"
#include "modules/common/view_messages.h"
#include "modules/document/amipro/amipro_format.h"
#include "modules/document/reader_common/testing/reader_dll.h"
#include "modules/document/reader_common/testing/reader_harness.h"

namespace {

using namespace readertest;

// Complete() is checked apart from the module handle, so a DLL that loads but lacks an export
// fails here by itself.
TEST(AmiProExports, AllSixAreBoundByName) {
    ReaderDll r("ZtAmi32.dll");
    ASSERT_TRUE(r.module);
    EXPECT_TRUE(r.Complete());
}

// The DLL's answers are held against the portable functions run on the same bytes in memory, so a
// difference points to the export layer: file access, window reads or the ends it stores.
TEST(AmiProExports, EveryCorpusFileShowsTheTextOfThePortableReading) {
    ReaderDll r("ZtAmi32.dll");
    ASSERT_TRUE(r.Complete());
    auto files = CorpusFiles("sam");
    ASSERT_FALSE(files.empty());
    for (const std::string& f : files) {
        const std::string path = CorpusDir() + "/" + f;
        Record rec(WindowsPath(path));
        std::string shown;
        ASSERT_TRUE(OpenAndRead(r, rec, &shown)) << f;
        EXPECT_EQ(rec.ctx->TextEnd, rec.ctx->DataEnd);

        Doc d(ReadFileBytes(path));
        auto text = amipro::LocateText(d.data);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(rec.ctx->TextStart, text->start) << f;
        EXPECT_EQ(rec.ctx->DataEnd, text->end) << f;
        amipro::ApplyText(*d.ctx, *text);
        ASSERT_TRUE(amipro::FirstPage(d.w));
        EXPECT_EQ(shown, d.Text(&amipro::NextChar)) << f;
    }
}

// The text starts at byte 19 and ends at byte 28, where the line [Embedded] opens, well before the
// end of the file. The empty line after Hello gives the one newline shown.
TEST(AmiProExports, TheTextEndIsFoundOnceAndReadsDoNotMoveIt) {
    ReaderDll r("ZtAmi32.dll");
    ASSERT_TRUE(r.Complete());
    Record rec(WriteTempFile("ami_exports_1.sam", "[ver]\r\n\t4\r\n[edoc]\r\nHello\r\n\r\n[Embedded]\r\n0042\r\n"));
    std::string shown;
    ASSERT_TRUE(OpenAndRead(r, rec, &shown));
    EXPECT_EQ(shown, "Hello\n");
    const std::uint32_t end = rec.ctx->DataEnd;
    // Reading the first window again brings the bytes past the text into the buffer too; the ends
    // must stay as found at opening and not become the file's size.
    rec.ctx->BufferOffset = 0;
    EXPECT_EQ(r.readBuf(rec.ctx.get(), rec.ctx->Buffer.value, kDocBufferSize), 1);
    EXPECT_EQ(rec.ctx->DataEnd, end);
    EXPECT_EQ(rec.ctx->TextEnd, end);
}

TEST(AmiProExports, RefusedAndMissingFiles) {
    ReaderDll r("ZtAmi32.dll");
    ASSERT_TRUE(r.Complete());
    zt::testing::RecordingHost host;
    // "[ver]" makes this a file of sections, so the lack of "[edoc]" is a refusal; without "[ver]"
    // it would be read as text from byte 0.
    Record rec(WriteTempFile("ami_exports_2.sam", "[ver]\r\n\t4\r\n[sty]\r\n"));
    rec.ctx->ViewWnd.value = host.Child();
    EXPECT_EQ(r.readHeader(rec.ctx.get()), 0);  // no text section: refused, without a message
    EXPECT_TRUE(host.errors.empty());
    rec.SetPath(TempPath("ami_no_such_file.sam"));
    // Removes a file that an earlier run may have left under this name, as the open has to fail.
    DeleteFileA(rec.ctx->Path);
    EXPECT_EQ(r.readHeader(rec.ctx.get()), 0);
    EXPECT_EQ(host.errors, std::vector<int>{zt::VERR_CANTOPEN});
    rec.SetPath(WriteTempFile("ami_exports_3.sam", ""));
    // Starts non-empty, so the check below shows that it was replaced.
    std::string shown = "stale";
    ASSERT_TRUE(OpenAndRead(r, rec, &shown));  // an empty file is an empty text
    EXPECT_EQ(shown, "");
}

TEST(AmiProExports, WithoutABufferTheExportsDoNothing) {
    ReaderDll r("ZtAmi32.dll");
    ASSERT_TRUE(r.Complete());
    ExpectSafeWithoutBuffer(r);
}

}  // namespace
