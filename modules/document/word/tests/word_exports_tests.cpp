// ZtWd32 through its six exports under Wine: compound documents written with
// StgCreateDocfile go through structured storage into a "wd6" temporary
// file; Write and older Word files are read directly; every corpus document
// opens and yields a converter's words.
#include <gtest/gtest.h>

#include "modules/common/testing/recording_host.h"
#include "modules/common/view_messages.h"
#include "modules/document/word/tests/compound_file_test_reader.h"
#include "modules/document/word/tests/reader_dll_testing.h"
#include "modules/document/word/tests/word_compare.h"
#include "modules/document/word/tests/word_fixtures.h"

namespace {

using doc::test::ByteVec;
// The document kinds a Record carries. DirectFilesAndFailures also passes 6, a kind that is
// neither, to see the same Write file refused.
constexpr int kWord = 5;
constexpr int kWrite = 27;

TEST(WordExports, AllSixAreBoundByName) {
    doc::test::ReaderDll r("ZtWd32.dll");
    ASSERT_TRUE(r.module);
    EXPECT_TRUE(r.Complete());
}

TEST(WordExports, CompoundDocumentGoesThroughATemporaryFile) {
    doc::test::ReaderDll r("ZtWd32.dll");
    ASSERT_TRUE(r.Complete());
    const std::string path = doc::test::TempPath("zt-word6.doc");
    // The literal is split before "cell" because a hex escape takes every hex digit that follows
    // it: the c and e would otherwise be read as part of \x07.
    ASSERT_TRUE(doc::test::WriteCompoundFile(
        path, {{L"WordDocument", doc::test::Word6Stream("Hello \x93world\x94\x07" "cell\x07\x07\r", 800)}}));
    doc::test::Record rec(path, kWord);
    auto [opened, text] = doc::test::OpenAndRead(r, rec);
    ASSERT_EQ(opened, 1);
    // 0x93 and 0x94 become straight quotes, the single 0x07 ends a cell and gives a tab, the pair
    // ends the row and gives the first line break, and \r gives the second.
    EXPECT_EQ(text, "Hello \"world\"\tcell\n\n");
    // Copied before the second open, after which rec.TempFile() names a different file and this
    // one must be gone.
    const std::string temp = rec.TempFile();
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    // rfind with position 0 can match only at the start, so this is a starts-with test.
    // GetTempPathA ends the directory with a backslash, so the prefix follows it directly.
    ASSERT_EQ(temp.rfind(std::string(dir) + "wd6", 0), 0u) << temp;
    EXPECT_TRUE(doc::test::FileExists(temp));
    // Opening swaps the record's path for the temporary file's, so the document's own path has to
    // be put back before the next open.
    EXPECT_EQ(std::string(rec.ctx->Path), temp);

    // Opening again (the host puts the document's path back) deletes the
    // leftover temporary file first and makes a new one.
    lstrcpynA(rec.ctx->Path, path.c_str(), sizeof rec.ctx->Path);
    auto again = doc::test::OpenAndRead(r, rec);
    EXPECT_EQ(again.second, text);
    EXPECT_FALSE(doc::test::FileExists(temp));
    EXPECT_TRUE(doc::test::FileExists(rec.TempFile()));
    // Reading leaves the newest temporary file on disk, so the test has to delete it.
    DeleteFileA(rec.TempFile().c_str());
    DeleteFileA(path.c_str());
}

TEST(WordExports, FastSavedAndWord97DocumentsFollowTheirPieces) {
    doc::test::ReaderDll r("ZtWd32.dll");
    ASSERT_TRUE(r.Complete());
    const std::string fast = doc::test::TempPath("zt-fast.doc");
    // The stream holds "second\r" first, at index 0; reading order 1, 2, 0 puts it last.
    ASSERT_TRUE(doc::test::WriteCompoundFile(
        fast, {{L"WordDocument", doc::test::Word6FastSavedStream({"second\r", "First ", "and "}, {1, 2, 0})}}));
    doc::test::Record rec(fast, kWord);
    EXPECT_EQ(doc::test::OpenAndRead(r, rec).second, "First and second\n");
    DeleteFileA(rec.TempFile().c_str());

    const std::string w97 = doc::test::TempPath("zt-word97.doc");
    auto f = doc::test::Word97Document("Na\xEFve ", u"caf\u00E9\r");
    // Word97Document sets the 0x0200 flag, so its piece table has to be stored under the name
    // 1Table.
    ASSERT_TRUE(doc::test::WriteCompoundFile(w97, {{L"WordDocument", f.wordDocument}, {L"1Table", f.table}}));
    doc::test::Record rec97(w97, kWord);
    EXPECT_EQ(doc::test::OpenAndRead(r, rec97).second, "Na\xEFve caf\xE9\n");
    DeleteFileA(rec97.TempFile().c_str());
    DeleteFileA(fast.c_str());
    DeleteFileA(w97.c_str());
}

TEST(WordExports, FastSavedWord2AndFarEastWord6DocumentsOpen) {
    doc::test::ReaderDll r("ZtWd32.dll");
    ASSERT_TRUE(r.Complete());
    const std::string word2 = doc::test::TempPath("zt-fast-word2.doc");
    // This file is no compound document, yet its text also goes into a temporary file, because its
    // pieces are stored out of reading order.
    doc::test::WriteBytes(word2, doc::test::OldWordFastSavedFile({"second\r", "First ", "and "}, {1, 2, 0}));
    doc::test::Record rec(word2, kWord);
    auto [opened, text] = doc::test::OpenAndRead(r, rec);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(text, "First and second\n");
    EXPECT_TRUE(doc::test::FileExists(rec.TempFile())) << "the text in reading order";
    DeleteFileA(rec.TempFile().c_str());

    // Far East Word 6: in the system's code page, "?" for what it lacks.
    const std::string farEast = doc::test::TempPath("zt-fareast.doc");
    ASSERT_TRUE(doc::test::WriteCompoundFile(
        farEast, {{L"WordDocument", doc::test::Word6FarEastStream(u"Caf\u00E9 \u65E5\u0101\r", 0xA697)}}));
    doc::test::Record fe(farEast, kWord);
    auto shown = doc::test::OpenAndRead(r, fe);
    EXPECT_EQ(shown.first, 1);
    // The expected bytes depend on the machine's code page. In 1252 U+00E9 is 0xE9, while U+65E5
    // and U+0101 both become "?"; a best-fit conversion would turn U+0101 into a plain "a".
    // Elsewhere only the ASCII start is checked.
    if (GetACP() == 1252) {
        EXPECT_EQ(shown.second, "Caf\xE9 ??\n") << "no nearest letter in place of one the code page lacks";
    } else {
        EXPECT_EQ(shown.second.rfind("Caf", 0), 0u) << shown.second;
    }
    DeleteFileA(fe.TempFile().c_str());
    DeleteFileA(word2.c_str());
    DeleteFileA(farEast.c_str());
}

TEST(WordExports, CompoundFileTheStorageCannotOpenIsScannedForItsFib) {
    doc::test::ReaderDll r("ZtWd32.dll");
    ASSERT_TRUE(r.Complete());
    // The compound signature with a broken header, a Word 6 FIB inside with
    // its text at FIB + fcMin.
    ByteVec file(1536, 0xFF);
    // Only these eight bytes are valid; the rest of the first 1536 stays 0xFF.
    doc::test::PutBytes(file, 0, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
    const ByteVec stream = doc::test::Word6Stream("Raw text found\r", 900);
    file.resize(file.size() + stream.size());
    // The stream fills the tail, so its FIB starts at 1536 and its text at 1536 + 900 = 2436. The
    // iterators must be taken after the resize, which may move the bytes.
    std::copy(stream.begin(), stream.end(), file.end() - static_cast<std::ptrdiff_t>(stream.size()));
    const std::string path = doc::test::TempPath("zt-raw.doc");
    doc::test::WriteBytes(path, file);
    doc::test::Record rec(path, kWord);
    auto [opened, text] = doc::test::OpenAndRead(r, rec);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(text, "Raw text found\n");
    // An empty name shows that the text came from the document itself and not from a copy.
    EXPECT_EQ(rec.TempFile(), "");
    DeleteFileA(path.c_str());
}

TEST(WordExports, CompoundDocumentOpenForWritingElsewhereIsScannedAsRawBytes) {
    doc::test::ReaderDll r("ZtWd32.dll");
    ASSERT_TRUE(r.Complete());
    const std::string path = doc::test::TempPath("zt-writing.doc");
    ASSERT_TRUE(doc::test::WriteCompoundFile(path, {{L"WordDocument", doc::test::Word6Stream("Being written\r", 800)}}));
    {
        // Another program holds it open for writing: the storage, which denies
        // writers, cannot be opened, and the file's own bytes are read.
        rt::AutoCloseHandle writer(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
        // Without this handle the storage would open normally and the test would take the wrong
        // route.
        ASSERT_TRUE(writer.Valid());
        doc::test::Record rec(path, kWord);
        auto [opened, text] = doc::test::OpenAndRead(r, rec);
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(text, "Being written\n");
        EXPECT_EQ(rec.TempFile(), "");
    }
    // The end of the block closed the writer, so the same document now opens through storage. Both
    // routes give the same text; only the temporary file's name tells them apart.
    doc::test::Record rec(path, kWord);
    auto [opened, text] = doc::test::OpenAndRead(r, rec);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(text, "Being written\n");
    EXPECT_NE(rec.TempFile(), "");
    DeleteFileA(rec.TempFile().c_str());
    DeleteFileA(path.c_str());
}

TEST(WordExports, CompoundFilesCutAnywhereOpenOrAreRefusedWithoutHanging) {
    const ByteVec text = doc::test::Word6Stream(std::string(6000, 'w') + "\r", 800);
    const auto opens = doc::test::OpenEveryCut("ZtWd32.dll", kWord, {{L"WordDocument", text}});
    // Guards opens[0] below and keeps the loop from passing on a handful of cuts.
    ASSERT_GT(opens.size(), 40u);
    EXPECT_EQ(opens[0].opened, 1) << "the whole file";
    for (const auto& o : opens) {
        SCOPED_TRACE("cut at " + std::to_string(o.cut));
        // A cut file is scanned as raw bytes; when no text is found there
        // the control hears that the file cannot be opened.
        if (o.opened == 0 && o.cut >= 512) {
            // Exactly one error, neither none nor a repeat. Failed cuts below 512 bytes are not
            // held to this.
            EXPECT_EQ(o.errors, std::vector<int>{zt::VERR_CANTOPEN});
        }
    }
}

TEST(WordExports, DirectFilesAndFailures) {
    doc::test::ReaderDll r("ZtWd32.dll");
    ASSERT_TRUE(r.Complete());
    // One host serves the three records made here, so its error list gathers what they all report.
    zt::testing::RecordingHost host;

    const std::string write = doc::test::TempPath("zt-write.wri");
    // 0xFF is a letter in the ANSI set and must not end the text. The trailing bytes lie past the
    // text end named in the header, so they must not show.
    doc::test::WriteBytes(write, doc::test::WriteFile("K\xE4se und \xFF\r\n", "\x01\x02 formatting"));
    doc::test::Record rec(write, kWrite, host.Child());
    auto [opened, text] = doc::test::OpenAndRead(r, rec);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(text, "K\xE4se und \xFF\n");
    EXPECT_EQ(rec.TempFile(), "");

    // A file of another kind that is no storage is not read.
    doc::test::Record other(write, 6, host.Child());
    EXPECT_EQ(doc::test::OpenAndRead(r, other).first, 0);

    // A missing file: VERR_CANTOPEN to the control.
    doc::test::Record missing(doc::test::TempPath("zt-no-such-file.doc"), kWord, host.Child());
    EXPECT_EQ(doc::test::OpenAndRead(r, missing).first, 0);
    // The exact list also shows that neither the Write document nor the refused kind 6 reported an
    // error before this one.
    EXPECT_EQ(host.errors, std::vector<int>{zt::VERR_CANTOPEN});

    // A file shorter than its header takes nothing from the previous
    // document left in the buffer.
    const std::string stub = doc::test::TempPath("zt-stub.wri");
    doc::test::WriteBytes(stub, {0x31, 0xBE, 0x00, 0x00, 0x00, 0xAB});
    // Reusing rec matters here: a fresh Record would have no earlier document behind it.
    lstrcpynA(rec.ctx->Path, stub.c_str(), sizeof rec.ctx->Path);
    EXPECT_EQ(doc::test::OpenAndRead(r, rec).first, 0);
    DeleteFileA(write.c_str());
    DeleteFileA(stub.c_str());
}

TEST(WordExports, EveryCorpusDocumentOpensAndMatches) {
    const std::string corpus = std::string(TARVEL_CORPUS_DIR) + "/";
    auto rows = doc::test::CorpusRows(corpus, {"doc", "wri"});
    // An empty list would let the loop pass without opening anything.
    ASSERT_FALSE(rows.empty()) << "no corpus files listed in " << corpus;
    doc::test::ReaderDll r("ZtWd32.dll");
    ASSERT_TRUE(r.Complete());
    for (const auto& row : rows) {
        // Wine maps drive Z: to the Unix root by default, so /a/b.doc becomes Z:\a\b.doc.
        std::string path = corpus + row.path;
        for (char& ch : path) ch = ch == '/' ? '\\' : ch;
        path = "Z:" + path;
        const int kind = row.path.rfind("wri/", 0) == 0 ? kWrite : kWord;
        doc::test::Record rec(path, kind);
        auto [opened, text] = doc::test::OpenAndRead(r, rec);
        // Done before the checks, since three branches below leave the round early and would leave
        // the file behind.
        if (!rec.TempFile().empty()) DeleteFileA(rec.TempFile().c_str());
        // A malformed document only has to come through opening and reading; either result is
        // accepted.
        if (row.path.find("/malformed/") != std::string::npos) continue;
        if (row.path.find("protected") != std::string::npos) {
            EXPECT_EQ(opened, 0) << row.path;
            continue;
        }
        EXPECT_EQ(opened, 1) << row.path;
        if (row.path.find("LargeOLEDoc") != std::string::npos) continue;
        auto best = doc::test::BestConverterMatch(corpus, row.path, text);
        EXPECT_GE(best.score, row.path.find("test13") != std::string::npos ? 0.70 : 0.95) << row.path;
    }
}

}  // namespace
