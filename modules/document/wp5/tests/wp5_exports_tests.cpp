// ZtWp32 through its six exports, bound by name, on real files.
#include <windows.h>

#include <gtest/gtest.h>

#include "modules/common/testing/recording_host.h"
#include "modules/common/view_messages.h"
#include "modules/document/reader_common/testing/reader_dll.h"
#include "modules/document/reader_common/testing/reader_harness.h"
#include "modules/document/wp5/wp5_format.h"

namespace {

using namespace readertest;

// The length is given because the header holds NUL bytes. The value 0x10 at offset 4 puts the text
// start at 16, right after these bytes.
const std::string kHead("\xFFWPC\x10\x00\x00\x00\x01\x0A\x00\x00\x00\x00\x00\x00", 16);

TEST(Wp5Exports, AllSixAreBoundByName) {
    ReaderDll r("ZtWp32.dll");
    ASSERT_TRUE(r.module);
    EXPECT_TRUE(r.Complete());
}

// Each file is read twice, through the DLL with its own file access and through the portable code
// on bytes in memory. Equal text shows that the export layer changes nothing; the check for
// non-empty text keeps two empty readings from passing as equal.
TEST(Wp5Exports, EveryCorpusFileShowsTheTextOfThePortableReading) {
    ReaderDll r("ZtWp32.dll");
    ASSERT_TRUE(r.Complete());
    auto files = CorpusFiles("wp5");
    ASSERT_FALSE(files.empty());
    for (const std::string& f : files) {
        const std::string path = CorpusDir() + "/" + f;
        Record rec(WindowsPath(path));
        std::string shown;
        ASSERT_TRUE(OpenAndRead(r, rec, &shown)) << f;
        EXPECT_EQ(rec.ctx->DocReady, 1);

        Doc d(ReadFileBytes(path));
        wp5::ApplyHeader(*d.ctx, d.data, static_cast<std::uint32_t>(d.data.size()));
        ASSERT_TRUE(wp5::FirstPage(d.w));
        EXPECT_EQ(shown, d.Text(&wp5::NextChar)) << f;
        EXPECT_FALSE(shown.empty()) << f;
    }
}

TEST(Wp5Exports, ReadsAcrossTheBufferAndWrapsThroughTheExports) {
    ReaderDll r("ZtWp32.dll");
    ASSERT_TRUE(r.Complete());
    std::string body(5000, 'x');
    body += "\xC3\x0C\xC3";
    body += " hello world";
    // The file is 16 + 5000 + 3 + 12 + 9000 = 14031 bytes, so it cannot be read from one buffer
    // load.
    Record rec(WriteTempFile("wp5_exports_1.wp", kHead + body + std::string(9000, 'y')));
    std::string shown;
    ASSERT_TRUE(OpenAndRead(r, rec, &shown));
    EXPECT_EQ(shown, std::string(5000, 'x') + " hello world" + std::string(9000, 'y'));

    // Overflow at the 'd' of "world": the line breaks after "hello ".
    const std::uint32_t d = 16 + 5000 + 3 + 11;
    ASSERT_NE(r.firstPage(rec.ctx.get()), 0);
    // The window is placed by hand. The buffer must be loaded again after BufferOffset changes, or
    // the wrap would look at bytes from another part of the file. The 'd' at 5030 then has BufPos
    // 934.
    rec.ctx->BufferOffset = 4096;
    rec.ctx->pReadBuf.value(rec.ctx.get(), rec.ctx->Buffer.value, kDocBufferSize);
    rec.ctx->BufPos = static_cast<std::int16_t>(d - 4096);
    int count = 12;  // " hello world"
    EXPECT_EQ(r.wordWrap(rec.ctx.get(), &count), -4);
    EXPECT_EQ(rec.ctx->BufferOffset + rec.ctx->BufPos, d - 4);  // on the "w"
    // The seven characters left are " hello " with both spaces; the attribute code before them is
    // not counted.
    EXPECT_EQ(count, 7);
}

// The same record serves both files. The second is only a signature, so its start becomes its
// size, 4, and the text is empty; a start of 0x40 would be left over from the first file.
TEST(Wp5Exports, AShortFileTakesNothingFromThePreviousDocument) {
    ReaderDll r("ZtWp32.dll");
    ASSERT_TRUE(r.Complete());
    Record rec(WriteTempFile("wp5_exports_2.wp", std::string("\xFFWPC\x40\x00\x00\x00", 8) + std::string(100, 'z')));
    ASSERT_EQ(r.readHeader(rec.ctx.get()), 1);
    EXPECT_EQ(rec.ctx->TextStart, 0x40u);
    rec.SetPath(WriteTempFile("wp5_exports_3.wp", std::string("\xFFWPC", 4)));
    std::string shown = "stale";
    ASSERT_TRUE(OpenAndRead(r, rec, &shown));
    EXPECT_EQ(rec.ctx->TextStart, 4u);
    EXPECT_EQ(shown, "");
}

TEST(Wp5Exports, OpenFailuresReportOpenFailed) {
    ReaderDll r("ZtWp32.dll");
    ASSERT_TRUE(r.Complete());
    zt::testing::RecordingHost host;
    Record rec(TempPath("wp5_no_such_file.wp"));
    // Removes a file that an earlier run may have left under this name.
    DeleteFileA(rec.ctx->Path);
    // Errors go to the view window, so it must belong to the recording host for the list to fill.
    rec.ctx->ViewWnd.value = host.Child();
    EXPECT_EQ(r.readHeader(rec.ctx.get()), 0);
    EXPECT_EQ(host.errors, std::vector<int>{zt::VERR_OPENFAILED});

    // A document another program holds open for writing cannot be opened.
    std::string path = WriteTempFile("wp5_exports_4.wp", kHead + "abc");
    // This handle shares both reading and writing, so the refusal comes from the reader's own
    // open, which does not accept another writer.
    rt::AutoCloseHandle writer(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(writer.Valid());
    rec.SetPath(path);
    EXPECT_EQ(r.readHeader(rec.ctx.get()), 0);
    // The list is not cleared between the two attempts, so it holds one error from each.
    EXPECT_EQ(host.errors, (std::vector<int>{zt::VERR_OPENFAILED, zt::VERR_OPENFAILED}));
}

TEST(Wp5Exports, WithoutABufferTheExportsDoNothing) {
    ReaderDll r("ZtWp32.dll");
    ASSERT_TRUE(r.Complete());
    ExpectSafeWithoutBuffer(r);
}

}  // namespace
