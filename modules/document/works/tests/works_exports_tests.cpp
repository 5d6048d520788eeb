// ZtWps32 through its six exports under Wine: Works 3/4 and Works 5 compound
// files written with StgCreateDocfile, Works for DOS files read directly, and
// every corpus document.
#include <gtest/gtest.h>

#include "modules/common/testing/recording_host.h"
#include "modules/common/view_messages.h"
#include "modules/document/word/tests/compound_file_builder.h"
#include "modules/document/word/tests/compound_file_test_reader.h"
#include "modules/document/word/tests/reader_dll_testing.h"
#include "modules/document/word/tests/word_compare.h"
#include "modules/document/works/tests/works_fixtures.h"

namespace {

using doc::test::ByteVec;
constexpr int kWorks = 20;

// The trailing bytes lie past the text end given in the header. A reader that ran on would show
// them, and the text comparisons would fail.
ByteVec WorksStream(std::uint8_t kind, std::string_view text) {
    return doc::test::WorksFile(kind, text, "\x01\x02 after the text");
}

TEST(WorksExports, AllSixAreBoundByName) {
    doc::test::ReaderDll r("ZtWps32.dll");
    ASSERT_TRUE(r.module);
    EXPECT_TRUE(r.Complete());
}

TEST(WorksExports, CompoundDocumentsReadTheirTextStream) {
    doc::test::ReaderDll r("ZtWps32.dll");
    ASSERT_TRUE(r.Complete());
    const std::string mn0 = doc::test::TempPath("zt-works4.wps");
    // The text mixes bytes above 0x7F, which must come back unchanged, with CR LF pairs, which
    // must each be read as one newline.
    ASSERT_TRUE(doc::test::WriteCompoundFile(
        mn0, {{L"MM", ByteVec(14, 0)}, {L"MN0", WorksStream(0x06, "Works na\xEEve text\r\n\x96 two\r\n")}}));
    doc::test::Record rec(mn0, kWorks);
    auto [opened, text] = doc::test::OpenAndRead(r, rec);
    ASSERT_EQ(opened, 1);
    EXPECT_EQ(text, "Works na\xEEve text\n\x96 two\n");
    // Kept before the record is used again, since the check after the second open needs the first
    // document's name.
    const std::string temp = rec.TempFile();
    EXPECT_TRUE(doc::test::FileExists(temp));

    // A Works 5 CONTENTS stream with a TEXT chunk.
    ByteVec contents(512, 0);
    doc::test::PutBytes(contents, 0, "CHNKWKS ");
    // The chunk entry built here names TEXT, gives 512 as its place, which is where the stream
    // ends so far, and then its length in bytes: the 10 characters below make 20.
    doc::test::PutU16(contents, 26, 1);
    doc::test::PutBytes(contents, 34, "TEXT");
    doc::test::PutU32(contents, 48, 512);
    const std::u16string chunk = u"Caf\u00E9\rdone\r";
    doc::test::PutU32(contents, 52, static_cast<std::uint32_t>(chunk.size() * 2));
    // Writing at contents.size() makes the stream grow by one character a turn, so the text starts
    // exactly at 512.
    for (char16_t u : chunk) doc::test::PutU16(contents, contents.size(), static_cast<std::uint16_t>(u));
    const std::string w5 = doc::test::TempPath("zt-works5.wps");
    ASSERT_TRUE(doc::test::WriteCompoundFile(w5, {{L"CONTENTS", contents}}));
    // The same record is pointed at the second file without being reset, so this open also has to
    // deal with what the first one left behind.
    lstrcpynA(rec.ctx->Path, w5.c_str(), sizeof rec.ctx->Path);
    auto five = doc::test::OpenAndRead(r, rec);
    EXPECT_EQ(five.first, 1);
    EXPECT_EQ(five.second, "Caf\xE9\ndone\n");
    EXPECT_FALSE(doc::test::FileExists(temp));  // the first document's temporary file is gone

    // A compound file with neither stream is refused.
    const std::string none = doc::test::TempPath("zt-works-none.wps");
    ASSERT_TRUE(doc::test::WriteCompoundFile(none, {{L"Other", ByteVec(10, 1)}}));
    doc::test::Record refused(none, kWorks);
    EXPECT_EQ(doc::test::OpenAndRead(r, refused).first, 0);
    // The second document's temporary file is still there, as nothing opens after it in this
    // record.
    DeleteFileA(rec.TempFile().c_str());
    DeleteFileA(mn0.c_str());
    DeleteFileA(w5.c_str());
    DeleteFileA(none.c_str());
}

// A Works 4 document written by the tests' own compound-file writer, with
// enough streams that its directory takes three sectors.
std::vector<std::uint8_t> BuiltWorksFile() {
    std::vector<doc::test::CompoundStream> streams = {
        {u"MN0", WorksStream(0x06, std::string(1500, 'k') + "\r\n")}, {u"MM", ByteVec(14, 0)}};
    // Nine extra streams with the two above and the root entry make 12 directory entries of 128
    // bytes: 1536 bytes, or three sectors of 512.
    for (int i = 0; i < 9; ++i) streams.push_back({u"Extra" + std::u16string(1, char16_t(u'A' + i)), ByteVec(70, 1)});
    return doc::test::BuildCompoundFile(streams);
}

TEST(WorksExports, CompoundFilesCutAnywhereOpenOrAreRefusedWithoutHanging) {
    // A file written by the storage services, and a Works 4 document whose
    // directory a cut leaves part-way through a sector.
    const std::string works4 = "Z:" + std::string(TARVEL_SOURCE_DIR) + "/modules/document/works/tests/data/" +
                               "tika-testWORKSWordProcessor4.0.wps";
    const std::vector<std::uint8_t> works4Bytes = doc::test::ReadWholeFile(works4.c_str());
    ASSERT_FALSE(works4Bytes.empty()) << works4;
    // The files differ in how their sectors are laid out, so a cut of the same length takes away
    // different structures in each.
    const std::vector<std::vector<doc::test::CutOpen>> files = {
        doc::test::OpenEveryCut("ZtWps32.dll", kWorks,
                                {{L"MN0", WorksStream(0x06, std::string(1500, 'k') + "\r\n")}}),
        doc::test::OpenEveryCut("ZtWps32.dll", kWorks, works4Bytes),
        // Its directory first in the file, spread over several sectors.
        doc::test::OpenEveryCut("ZtWps32.dll", kWorks, BuiltWorksFile()),
    };
    for (const auto& opens : files) {
        // Guards the loop below, which would pass without checking a thing if no cuts had been
        // made.
        ASSERT_GT(opens.size(), 20u);
        EXPECT_EQ(opens[0].opened, 1) << "the whole file";
        for (const auto& o : opens) {
            SCOPED_TRACE("cut at " + std::to_string(o.cut));
            // A cut may open or be refused, but a refusal must report exactly one error, that the
            // file cannot be opened. Cuts under 512 bytes, shorter than a compound file's header,
            // are not held to this.
            if (o.opened == 0 && o.cut >= 512) {
                EXPECT_EQ(o.errors, std::vector<int>{zt::VERR_CANTOPEN});
            }
        }
    }
}

TEST(WorksExports, DosFilesAndFailures) {
    doc::test::ReaderDll r("ZtWps32.dll");
    ASSERT_TRUE(r.Complete());
    zt::testing::RecordingHost host;
    const std::string dos = doc::test::TempPath("zt-works-dos.wps");
    doc::test::WriteBytes(dos, WorksStream(0x01, "Dos works\r\n"));
    doc::test::Record rec(dos, kWorks, host.Child());
    auto [opened, text] = doc::test::OpenAndRead(r, rec);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(text, "Dos works\n");
    // The 256-byte header, 11 bytes of text and the 17 bytes after it: DataEnd is the end of the
    // whole file, not of the text.
    EXPECT_EQ(rec.ctx->DataEnd, 256u + 11 + 17);

    doc::test::Record missing(doc::test::TempPath("zt-no-such.wps"), kWorks, host.Child());
    // Starts from a value that is not zero, so that the check below proves the failed open cleared
    // it.
    missing.ctx->DataEnd = 99;
    EXPECT_EQ(doc::test::OpenAndRead(r, missing).first, 0);
    EXPECT_EQ(missing.ctx->DataEnd, 0u);
    // Both records report to this host, so a single error also shows that the DOS file opened
    // without one.
    EXPECT_EQ(host.errors, std::vector<int>{zt::VERR_CANTOPEN});
    DeleteFileA(dos.c_str());
}

TEST(WorksExports, EveryCorpusDocumentOpensAndMatches) {
    const std::string corpus = std::string(TARVEL_CORPUS_DIR) + "/";
    auto rows = doc::test::CorpusRows(corpus, {"wps"});
    ASSERT_FALSE(rows.empty()) << "no corpus files listed in " << corpus;
    doc::test::ReaderDll r("ZtWps32.dll");
    ASSERT_TRUE(r.Complete());
    for (const auto& row : rows) {
        std::string path = corpus + row.path;
        // The DLL is given a Windows path, while the corpus list uses forward slashes.
        for (char& ch : path) ch = ch == '/' ? '\\' : ch;
        doc::test::Record rec("Z:" + path, kWorks);
        auto [opened, text] = doc::test::OpenAndRead(r, rec);
        // Comes before the malformed files are skipped, so that their temporary files are removed
        // too.
        if (!rec.TempFile().empty()) DeleteFileA(rec.TempFile().c_str());
        // For these it is enough that opening and reading returned.
        if (row.path.find("/malformed/") != std::string::npos) continue;
        EXPECT_EQ(opened, 1) << row.path;
        auto best = doc::test::BestConverterMatch(corpus, row.path, text);
        if (best.score < 0) continue;  // the converters find no words (an empty document)
        EXPECT_GE(best.score, 0.95) << row.path;
    }
}

}  // namespace
