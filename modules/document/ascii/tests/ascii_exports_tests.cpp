// ZtAsci32 through its six exports, bound by name, with a zeroed record.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "modules/common/testing/recording_host.h"
#include "modules/common/view_messages.h"
#include "modules/document/doc_context/doc_context.h"
#include "modules/document/doc_context/reader_codes.h"
#include "modules/document/reader_common/testing/reader_dll.h"
#include "platform/win_handles.h"

namespace {

// ZtAsci32 of the products' directory.
struct Reader : readertest::ReaderDll {
    Reader() : ReaderDll("ZtAsci32.dll") {}
};

using readertest::Record;
using readertest::TempPath;

std::string WriteFile(const char* name, std::string_view bytes) {
    return readertest::WriteTempFile(name, std::string(bytes));
}

// Reads as a host does: nextChar leaves BufPos on the character it answered, so the caller has to
// step over it or would get the same one again. The end code is kept as the last element, and the
// guard stops a reader that does not advance.
std::vector<unsigned> ReadAll(Reader& r, DocContext* c) {
    std::vector<unsigned> out;
    for (int guard = 0; guard < 100000; ++guard) {
        unsigned ch = r.nextChar(c);
        out.push_back(ch);
        if (ch == NEXTCHAR_END) break;
        c->BufPos = static_cast<std::int16_t>(c->BufPos + 1);
    }
    return out;
}

TEST(AsciiExports, AllSixAreBoundByName) {
    Reader r;
    ASSERT_TRUE(r.module);
    EXPECT_TRUE(r.Complete());
}

TEST(AsciiExports, ReadsLineEndsNulAndTheEndMark) {
    Reader r;
    ASSERT_TRUE(r.Complete());
    // The length is given because the text contains a NUL. The literal is split after \x1A since
    // the 'd' would otherwise be read as a further hex digit.
    Record rec(WriteFile("asci_t1.txt", std::string_view("a\r\nb\rc\x1A" "d\0", 9)));
    EXPECT_EQ(r.readHeader(rec.ctx.get()), 1);
    EXPECT_NE(r.firstPage(rec.ctx.get()), 0);
    EXPECT_EQ(rec.ctx->DocReady, 1);
    // The ends give the file's size, 9, although the end mark at offset 6 stops the reading
    // sooner.
    EXPECT_EQ(rec.ctx->DataEnd, 9u);
    EXPECT_EQ(rec.ctx->TextEnd, 9u);
    EXPECT_EQ(ReadAll(r, rec.ctx.get()),
              (std::vector<unsigned>{'a', NEXTCHAR_NEWLINE, 'b', 'c', NEXTCHAR_END}));

    Record nul(WriteFile("asci_t2.txt", std::string_view("p\0q", 3)));
    ASSERT_NE(r.firstPage(nul.ctx.get()), 0);
    EXPECT_EQ(ReadAll(r, nul.ctx.get()), (std::vector<unsigned>{'p', ' ', 'q', NEXTCHAR_END}));
}

TEST(AsciiExports, WordWrapGivesExactPositionAndCount) {
    Reader r;
    ASSERT_TRUE(r.Complete());
    Record rec(WriteFile("asci_t3.txt", "hello world"));
    ASSERT_NE(r.firstPage(rec.ctx.get()), 0);
    // Position 8 is the 'r', the ninth character. Stepping back over 'r', 'o' and 'w' takes the
    // count from 9 to 6, the space at 5 is the break, and the position ends after it at 6, which
    // is 2 less than at the start.
    rec.ctx->BufPos = 8;
    int count = 9;
    EXPECT_EQ(r.wordWrap(rec.ctx.get(), &count), -2);
    EXPECT_EQ(rec.ctx->BufPos, 6);
    EXPECT_EQ(count, 6);

    rec.ctx->BufPos = 4;  // one word, no break: the line keeps all it has
    count = 5;
    EXPECT_EQ(r.wordWrap(rec.ctx.get(), &count), 0);
    EXPECT_EQ(rec.ctx->BufPos, 4);
    EXPECT_EQ(count, 5);
}

TEST(AsciiExports, TabStopsAreEightWidthsOfN) {
    Reader r;
    ASSERT_TRUE(r.Complete());
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_TRUE(dc);
    rt::ScopedGdiObj<HFONT> font(CreateFontA(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                                             FIXED_PITCH, "Courier New"));
    HGDIOBJ old = SelectObject(dc, font);
    SIZE n{};
    GetTextExtentPoint32A(dc, "N", 1, &n);
    INT wa = 0;
    GetCharWidth32A(dc, 'a', 'a', &wa);
    // lineLength keeps a running width between calls: LINELEN_INIT and LINELEN_NEWLINE set it to
    // 0, and LINELEN_ADDCHAR answers the width including the new character.
    EXPECT_EQ(r.lineLength(dc, 0, LINELEN_INIT), 0);
    EXPECT_EQ(r.lineLength(dc, 'a', LINELEN_ADDCHAR), wa);
    // The tab moves to the next stop and does not add a full 8 widths to the 'a' before it, so the
    // answer is 8 widths of "N" and the following tab reaches 16.
    EXPECT_EQ(r.lineLength(dc, '\t', LINELEN_ADDCHAR), 8 * n.cx);
    EXPECT_EQ(r.lineLength(dc, '\t', LINELEN_ADDCHAR), 16 * n.cx);
    EXPECT_EQ(r.lineLength(dc, 0, LINELEN_NEWLINE), 0);
    EXPECT_EQ(r.lineLength(dc, 'a', LINELEN_ADDCHAR), wa);
    // The font has to leave the device context before the scoped object deletes it at the end of
    // the test.
    SelectObject(dc, old);
    DeleteDC(dc);
}

TEST(AsciiExports, AMissingFileReportsCantOpen) {
    Reader r;
    ASSERT_TRUE(r.Complete());
    zt::testing::RecordingHost host;
    Record rec(TempPath("asci_no_such_file.txt"));
    DeleteFileA(rec.ctx->Path);
    rec.ctx->ViewWnd.value = host.Child();
    // The header call succeeds even without a file because plain text has no header; the failure
    // and its single message come from the first read, in firstPage.
    EXPECT_EQ(r.readHeader(rec.ctx.get()), 1);
    EXPECT_EQ(r.firstPage(rec.ctx.get()), 0);
    EXPECT_EQ(rec.ctx->DocReady, 0);
    EXPECT_EQ(host.errors, std::vector<int>{zt::VERR_CANTOPEN});
}

TEST(AsciiExports, WithoutABufferTheExportsDoNothing) {
    Reader r;
    ASSERT_TRUE(r.Complete());
    // This record has had no buffer attached, so each export has to give its failure or end value
    // without reading, and wordWrap must report no movement.
    auto ctx = std::make_unique<DocContext>();
    EXPECT_EQ(r.firstPage(ctx.get()), 0);
    EXPECT_EQ(r.nextChar(ctx.get()), NEXTCHAR_END);
    int count = 3;
    EXPECT_EQ(r.wordWrap(ctx.get(), &count), 0);
    EXPECT_EQ(r.nextChar(nullptr), NEXTCHAR_END);
}

}  // namespace

namespace {

// Whether another program could open the file with no sharing at all (no
// handle is open on it).
bool NobodyHoldsIt(const std::string& path) {
    // A share mode of 0 makes the open fail while any other handle is open on the file. It fails
    // for a missing file as well, so the file has to exist under this name when the answer is read
    // as "held".
    rt::AutoCloseHandle h(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    return h.Valid();
}

TEST(AsciiExports, TheRecordKeepsOneSharedHandleUntilReleaseFileOrTheNextOpen) {
    Reader r;
    ASSERT_TRUE(r.Complete());
    ASSERT_NE(r.releaseFile, nullptr);
    // Longer than the buffer, so reading to the end has to go back to the file for more windows.
    const std::string path = WriteFile("asci_kept.txt", std::string(20000, 'k'));
    Record rec(path);
    rec.ctx->pReadBuf.value = r.readBuf;
    ASSERT_EQ(r.readHeader(rec.ctx.get()), 1);
    ASSERT_EQ(r.firstPage(rec.ctx.get()), 1);
    EXPECT_FALSE(NobodyHoldsIt(path));
    {
        // Others may still write to it, and rename it.
        rt::AutoCloseHandle writer(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                               nullptr, OPEN_EXISTING, 0, nullptr));
        // The writer's handle closes at the end of this block; left open, it would make the later
        // checks with NobodyHoldsIt fail.
        EXPECT_TRUE(writer.Valid());
    }
    const std::string moved = TempPath("asci_kept_moved.txt");
    // MoveFileA fails when the target exists, so a leftover from an earlier run is removed first.
    DeleteFileA(moved.c_str());
    // Renaming a file that is open works only if the open handle shares delete access, so this
    // checks the share mode of the handle the record keeps.
    EXPECT_TRUE(MoveFileA(path.c_str(), moved.c_str()));
    // The old name is needed again, because the reader reopens the file by the path in the record.
    EXPECT_TRUE(MoveFileA(moved.c_str(), path.c_str()));

    r.releaseFile(rec.ctx.get());
    EXPECT_TRUE(NobodyHoldsIt(path));
    // The next read opens it again by its name, and the next open lets go of the old handle.
    EXPECT_EQ(ReadAll(r, rec.ctx.get()).size(), 20001u);
    EXPECT_FALSE(NobodyHoldsIt(path));
    const std::string other = WriteFile("asci_kept_other.txt", "other");
    rec.SetPath(other);
    // Opening another document is enough to drop the old handle; nobody calls releaseFile for the
    // first path here.
    ASSERT_EQ(r.readHeader(rec.ctx.get()), 1);
    EXPECT_TRUE(NobodyHoldsIt(path));
    r.releaseFile(rec.ctx.get());
    EXPECT_TRUE(DeleteFileA(path.c_str()));
    EXPECT_TRUE(DeleteFileA(other.c_str()));
}

}  // namespace
