// Every reader's NextChars export against its NextChar called once a
// character, as the host called it to copy: the same characters, and the
// record left on the same place, for every corpus document of the reader's
// kinds (malformed ones too), cut copies of some, with runs of several sizes
// stopped at the end or in the middle of the text.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "modules/document/reader_common/testing/corpus_kinds.h"
#include "modules/document/reader_common/testing/reader_dll.h"

namespace {

using readertest::ReaderDll;
using readertest::Record;

constexpr std::uint32_t kNoStop = 0xFFFFFFFFu;
constexpr std::size_t kCallsAtMost = 1u << 23;

using readertest::CorpusFilesOf;
using readertest::KindFolder;

// The characters taken and where the record was left.
struct Taken {
    bool opened = false;
    std::vector<std::uint16_t> chars;
    std::uint32_t bufferOffset = 0;
    std::int16_t bufPos = 0;
    bool operator==(const Taken&) const = default;
};

// Opens `path` in a new record as the host does (ReadHeader, FirstPage) and
// reads up to the end or the first character at or past `stopAt`: one by one
// through NextChar (`runSize` 0) or in runs of `runSize` through NextChars.
Taken Read(ReaderDll& r, const std::string& path, int kind, int runSize, std::uint32_t stopAt) {
    Record rec(path);
    DocContext* c = rec.ctx.get();
    c->FileKind = kind;
    c->pReadBuf.value = r.readBuf;
    Taken t;
    t.opened = r.readHeader(c) != 0;
    if (t.opened) {
        r.firstPage(c);
        std::vector<std::uint16_t> run(static_cast<std::size_t>(runSize > 0 ? runSize : 1));
        for (std::size_t calls = 0; calls < kCallsAtMost; ++calls) {
            if (runSize == 0) {
                const std::uint16_t ch = r.nextChar(c);
                if (ch == NEXTCHAR_END || c->BufferOffset + static_cast<std::uint32_t>(c->BufPos) >= stopAt) break;
                t.chars.push_back(ch);
                c->BufPos = static_cast<std::int16_t>(c->BufPos + 1);
            } else {
                const int n = r.nextChars(c, run.data(), runSize, stopAt);
                EXPECT_GE(n, 0);
                EXPECT_LE(n, runSize);
                t.chars.insert(t.chars.end(), run.begin(), run.begin() + n);
                if (n < runSize) break;
            }
        }
        t.bufferOffset = c->BufferOffset;
        t.bufPos = c->BufPos;
    }
    if (r.releaseFile) r.releaseFile(c);
    if (c->TempFile[0]) DeleteFileA(c->TempFile);
    return t;
}

// Runs of several sizes, stopped nowhere, in the middle and near the start,
// against one by one.
void ExpectRunsAsOneByOne(ReaderDll& r, const std::string& path, int kind) {
    SCOPED_TRACE(path);
    const Taken whole = Read(r, path, kind, 0, kNoStop);
    const std::uint32_t middle = whole.chars.empty() ? 0 : whole.bufferOffset / 2;
    for (std::uint32_t stopAt : {kNoStop, middle, 5000u}) {
        const Taken expected = stopAt == kNoStop ? whole : Read(r, path, kind, 0, stopAt);
        for (int runSize : {1, 7, 4096}) {
            EXPECT_TRUE(Read(r, path, kind, runSize, stopAt) == expected)
                << "runs of " << runSize << ", stop at " << stopAt << ": " << expected.chars.size()
                << " characters one by one";
        }
    }
}

std::string ReadBytes(const std::string& path) {
    std::string bytes;
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return bytes;
    bytes.resize(GetFileSize(h, nullptr));
    DWORD got = 0;
    ReadFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
    bytes.resize(got);
    CloseHandle(h);
    return bytes;
}

}  // namespace

TEST(ReaderRuns, EveryReaderGivesWhatNextCharGivesOnEveryCorpusDocument) {
    const std::string corpus = TARVEL_CORPUS_DIR_WIN;
    ASSERT_NE(GetFileAttributesA(corpus.c_str()), INVALID_FILE_ATTRIBUTES) << "no corpus at " << corpus;
    int opened = 0;
    for (const KindFolder& k : readertest::kCorpusKinds) {
        ReaderDll r(k.reader);
        ASSERT_TRUE(r.Complete()) << k.reader;
        ASSERT_TRUE(r.nextChars) << k.reader << " has no NextChars";
        const std::vector<std::string> files = CorpusFilesOf(corpus + "\\" + k.folder);
        EXPECT_FALSE(files.empty()) << k.folder;
        for (const std::string& path : files) {
            ExpectRunsAsOneByOne(r, path, k.kind);
            opened += Read(r, path, k.kind, 4096, kNoStop).opened ? 1 : 0;
        }
    }
    EXPECT_GT(opened, 30);
}

TEST(ReaderRuns, CutDocumentsGiveWhatNextCharGives) {
    // Large documents cut at a third and two thirds: compound files whose
    // streams run past their end (scanned as raw bytes, or refused), a Write
    // file whose text runs past it (refused).
    const std::string corpus = TARVEL_CORPUS_DIR_WIN;
    struct Cut {
        const char* file;
        int kind;
        const char* reader;
    };
    const Cut cuts[] = {
        {"\\doc\\word97-nwe-bigfile-01.doc", zt::ztWord, "ZtWd32.dll"},
        {"\\doc\\word97-tika-testControlCharacters.doc", zt::ztWord, "ZtWd32.dll"},
        {"\\wri\\poi-MSWriteOld.wri", zt::ztWrite, "ZtWd32.dll"},
    };
    for (const Cut& cut : cuts) {
        const std::string bytes = ReadBytes(corpus + cut.file);
        ASSERT_GT(bytes.size(), 3000u) << cut.file;
        ReaderDll r(cut.reader);
        ASSERT_TRUE(r.nextChars);
        for (std::size_t at : {bytes.size() / 3, 2 * bytes.size() / 3}) {
            const std::string path = readertest::WriteTempFile("zt-runs-cut.doc", bytes.substr(0, at));
            ExpectRunsAsOneByOne(r, path, cut.kind);
            DeleteFileA(path.c_str());
        }
    }
}

TEST(ReaderRuns, WithoutARecordOrRoomNothingIsTaken) {
    ReaderDll r("ZtWd32.dll");
    ASSERT_TRUE(r.nextChars);
    std::uint16_t slot = 0xABCD;
    EXPECT_EQ(r.nextChars(nullptr, &slot, 1, kNoStop), 0);
    auto bare = std::make_unique<DocContext>();  // no buffer
    EXPECT_EQ(r.nextChars(bare.get(), &slot, 1, kNoStop), 0);
    Record rec("Z:\\no\\such\\file.doc");
    EXPECT_EQ(r.nextChars(rec.ctx.get(), nullptr, 10, kNoStop), 0);
    EXPECT_EQ(r.nextChars(rec.ctx.get(), &slot, 0, kNoStop), 0);
    EXPECT_EQ(slot, 0xABCD);
}
