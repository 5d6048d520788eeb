// ZtWp632 through its six exports, bound by name, on real files.
#include <windows.h>

#include <gtest/gtest.h>

#include "modules/common/testing/recording_host.h"
#include "modules/common/view_messages.h"
#include "modules/document/reader_common/testing/reader_dll.h"
#include "modules/document/reader_common/testing/reader_harness.h"
#include "modules/document/wp6/wp6_format.h"

namespace {

using namespace readertest;

// Loads ZtWp632.dll and drives it as a viewer would, from a record holding a path to the text it
// shows. The corpus test uses the wp6 functions called directly as the yardstick for the DLL.
// Where errors matter, a recording host stands in for the view window, so both the codes and how
// often they are sent can be compared. Each test checks that the exports were bound before calling
// them.
TEST(Wp6Exports, AllSixAreBoundByName) {
    ReaderDll r("ZtWp632.dll");
    ASSERT_TRUE(r.module);
    EXPECT_TRUE(r.Complete());
}

TEST(Wp6Exports, EveryCorpusFileShowsTheTextOfThePortableReading) {
    ReaderDll r("ZtWp632.dll");
    ASSERT_TRUE(r.Complete());
    auto files = CorpusFiles("wp6");
    ASSERT_FALSE(files.empty());
    for (const std::string& f : files) {
        const std::string path = CorpusDir() + "/" + f;
        Record rec(WindowsPath(path));
        std::string shown;
        const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
        // ReadableHeader sorts the files. One it refuses must lie under malformed/ and must be
        // refused by the DLL too. A malformed file whose header passes is still compared like the
        // others.
        if (!wp6::ReadableHeader(bytes, static_cast<std::uint32_t>(bytes.size()))) {
            EXPECT_NE(f.find("malformed/"), std::string::npos) << f << ": a real document is refused";
            EXPECT_FALSE(OpenAndRead(r, rec, &shown)) << f;
            continue;
        }
        ASSERT_TRUE(OpenAndRead(r, rec, &shown)) << f;

        // The expected text comes from the same bytes held in memory, so a difference points at
        // the DLL's file reading or buffering rather than at the decoding.
        Doc d(ReadFileBytes(path));
        wp6::ApplyHeader(*d.ctx, d.data, static_cast<std::uint32_t>(d.data.size()));
        ASSERT_TRUE(wp6::FirstPage(d.w));
        EXPECT_EQ(shown, d.Text(&wp6::NextChar)) << f;
    }
}

TEST(Wp6Exports, FirstWordsOfTheReport) {
    ReaderDll r("ZtWp632.dll");
    ASSERT_TRUE(r.Complete());
    Record rec(WindowsPath(CorpusDir() + "/wp6/opf-TOPOPREC.WPD"));
    std::string shown;
    ASSERT_TRUE(OpenAndRead(r, rec, &shown));
    auto got = Words(FromAnsi(shown));
    auto want = Words(FromUtf8(ExpectedText("wp6/opf-TOPOPREC.WPD", "wpd2text")));
    // Both sizes are asserted first because std::equal below reads 20 words from each list without
    // checking their ends.
    ASSERT_GE(got.size(), 20u);
    ASSERT_GE(want.size(), 20u);
    EXPECT_TRUE(std::equal(want.begin(), want.begin() + 20, got.begin()));
}

TEST(Wp6Exports, AMissingFileReportsCantOpen) {
    ReaderDll r("ZtWp632.dll");
    ASSERT_TRUE(r.Complete());
    zt::testing::RecordingHost host;
    Record rec(TempPath("wp6_no_such_file.wpd"));
    // Removes a file left under this name, so that the open really fails. The result is ignored,
    // since normally there is nothing to delete.
    DeleteFileA(rec.ctx->Path);
    rec.ctx->ViewWnd.value = host.Child();
    EXPECT_EQ(r.readHeader(rec.ctx.get()), 0);
    EXPECT_EQ(r.firstPage(rec.ctx.get()), 0);
    EXPECT_EQ(rec.ctx->DocReady, 0);
    // One error per call: firstPage tries again and reports again after readHeader has failed.
    EXPECT_EQ(host.errors, (std::vector<int>{zt::VERR_CANTOPEN, zt::VERR_CANTOPEN}));
}

TEST(Wp6Exports, AFileThisReaderCannotReadIsRefusedWithItsLoadError) {
    ReaderDll r("ZtWp632.dll");
    ASSERT_TRUE(r.Complete());
    zt::testing::RecordingHost host;
    // The length is given because the header holds NUL bytes, which would otherwise end the string
    // early: 16 header bytes and 9 of text make 25.
    const std::string pc("\xFFWPC\x10\x00\x00\x00\x01\x0A\x02\x01\x00\x00\x00\x02Textword!", 25);
    struct Case {
        const char* name;
        std::size_t at;
        char value;
    };
    // Each case changes a single byte of the readable file. Writing 0x40 at offset 5 turns the
    // text start from 0x10 into 0x4010, or 16400, far past the 25 bytes.
    for (const Case& c : {Case{"another product (Macintosh)", 8, 2}, Case{"another file type", 9, 0x2C},
                          Case{"an older major version", 10, 0}, Case{"no signature", 1, 'X'},
                          Case{"a text start past the end", 5, 0x40}}) {
        SCOPED_TRACE(c.name);
        std::string file = pc;
        file[c.at] = c.value;
        Record rec(WriteTempFile("wp6_refused.wpd", file));
        rec.ctx->ViewWnd.value = host.Child();
        // The host is shared by all cases, so its list is emptied to let each one prove exactly
        // one error.
        host.errors.clear();
        std::string shown;
        EXPECT_FALSE(OpenAndRead(r, rec, &shown));
        EXPECT_EQ(host.errors, std::vector<int>{zt::VERR_CANTOPEN});
    }
    // The unchanged bytes must open, which shows that the refusals above come from the one altered
    // byte.
    Record good(WriteTempFile("wp6_readable.wpd", pc));
    std::string shown;
    EXPECT_TRUE(OpenAndRead(r, good, &shown));
    EXPECT_EQ(shown, "Textword!");
}

TEST(Wp6Exports, WithoutABufferTheExportsDoNothing) {
    ReaderDll r("ZtWp632.dll");
    ASSERT_TRUE(r.Complete());
    ExpectSafeWithoutBuffer(r);
}

}  // namespace
