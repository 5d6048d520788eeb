// The Word reader's runs of characters (NextChars) against NextChar called
// once a character: the same characters and the record left the same, for
// every corpus Word, Write and Word-for-DOS file (the malformed ones too) and
// for built documents whose control bytes fall on the buffer window's moves,
// whatever the run's size and wherever it is told to stop.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "modules/document/word/tests/compound_file_test_reader.h"
#include "modules/document/word/tests/read_all_text.h"
#include "modules/document/word/tests/word_compare.h"
#include "modules/document/word/tests/word_document_text.h"
#include "modules/document/word/tests/word_fixtures.h"
#include "modules/document/word/word_reader.h"

namespace {

using doc::test::ByteVec;
using doc::test::OpenedWordDocument;

const std::string kCorpus = std::string(TARVEL_CORPUS_DIR) + "/";
constexpr std::uint32_t kNoStop = 0xFFFFFFFFu;
constexpr std::size_t kCallsAtMost = 1u << 24;

// The characters taken and the record as they were left.
struct Taken {
    std::vector<std::uint16_t> chars;
    std::uint32_t bufferOffset = 0;
    std::int16_t bufPos = 0;
    ByteVec buffer;
    bool operator==(const Taken&) const = default;
};

// The document opened as the view opens it: its layout applied, FirstPage.
struct OpenDoc {
    explicit OpenDoc(const OpenedWordDocument& d) : doc(d.bytes) {
        doc::ApplyWordLayout(*doc.ctx, d.layout, static_cast<std::uint32_t>(d.bytes.size()));
        doc::WordFirstPage(doc.window);
    }
    Taken Left(std::vector<std::uint16_t> chars) const {
        return Taken{std::move(chars), doc.ctx->BufferOffset, doc.ctx->BufPos, doc.buffer};
    }
    doc::test::MemoryDoc doc;
};

// NextChar and a step past each character, as the copy did it: up to the end
// or the first character at or past `stopAt`.
Taken OneByOne(const OpenedWordDocument& d, std::uint32_t stopAt) {
    OpenDoc o(d);
    DocContext& c = *o.doc.ctx;
    const doc::WordReadState state = doc::WordStateOf(c);
    std::vector<std::uint16_t> chars;
    for (std::size_t i = 0; i < kCallsAtMost; ++i) {
        const std::uint16_t ch = doc::WordNextChar(o.doc.window, state);
        if (ch == NEXTCHAR_END || o.doc.window.FilePos() >= stopAt) break;
        chars.push_back(ch);
        c.BufPos = static_cast<std::int16_t>(c.BufPos + 1);
    }
    return o.Left(std::move(chars));
}

// The same through runs of `runSize` until a run comes back short.
Taken InRuns(const OpenedWordDocument& d, int runSize, std::uint32_t stopAt) {
    OpenDoc o(d);
    const doc::WordReadState state = doc::WordStateOf(*o.doc.ctx);
    std::vector<std::uint16_t> chars;
    std::vector<std::uint16_t> run(static_cast<std::size_t>(runSize));
    for (std::size_t calls = 0; calls < kCallsAtMost; ++calls) {
        const int n = doc::WordNextChars(o.doc.window, state, doc::CharRun{run.data(), runSize, stopAt});
        EXPECT_GE(n, 0);
        EXPECT_LE(n, runSize);
        chars.insert(chars.end(), run.begin(), run.begin() + n);
        if (n < runSize) break;
    }
    return o.Left(std::move(chars));
}

// Every run size and stop against one by one; `what` names the document.
void ExpectRunsAsOneByOne(const OpenedWordDocument& d, const std::string& what) {
    const std::uint32_t start = d.layout.textStart;
    const std::uint32_t end = d.layout.textEnd;
    const std::uint32_t stops[] = {kNoStop,     end,         start + (end - start) / 2, start + 8187,
                                   start + 4096, start + 1, start};
    for (std::uint32_t stopAt : stops) {
        const Taken expected = OneByOne(d, stopAt);
        for (int runSize : {1, 3, 4096, 1 << 20}) {
            EXPECT_TRUE(InRuns(d, runSize, stopAt) == expected)
                << what << ": runs of " << runSize << ", stop at " << stopAt << " (" << expected.chars.size()
                << " characters one by one)";
        }
    }
}

// `unit` repeated to at least `size` bytes.
std::string Repeated(const std::string& unit, std::size_t size) {
    std::string text;
    while (text.size() < size) text += unit;
    return text;
}

}  // namespace

TEST(WordNextChars, CorpusFilesGiveWhatNextCharGives) {
    auto rows = doc::test::CorpusRows(kCorpus, {"doc", "wri"});
    ASSERT_FALSE(rows.empty()) << "no corpus files listed in " << kCorpus;
    int compared = 0;
    for (const auto& row : rows) {
        auto opened = doc::test::OpenWordDocument(doc::test::ReadWholeFile((kCorpus + row.path).c_str()));
        if (!opened) continue;
        ExpectRunsAsOneByOne(*opened, row.path);
        ++compared;
    }
    EXPECT_GT(compared, 10);
}

TEST(WordNextChars, ControlBytesOnTheWindowMovesGiveWhatNextCharGives) {
    // Units whose lengths do not divide 4096, so that over 40 KB every control
    // byte (line ends, table marks, fields, quotes, object marks) meets the
    // forward threshold, the buffer's end and a window's first byte somewhere.
    const std::string word = "plain text \x93q\x94 \x91s\x92\r\ncell\x07 cell\x07\x07 \x13 FIELD x \x14result\x15\rend\x0B\x0C";
    // An embedded object paragraph: its 40-byte header names `length` data bytes.
    const auto object = [](std::uint32_t length) {
        std::string o(40, '\0');
        o[0] = '\xE4';
        for (int i = 0; i < 4; ++i) o[16 + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
        o[30] = 40;
        return o + std::string(length < 100 ? length : 0, '\x01');
    };
    const std::string write = "ab \xE4 \xFF\x01\x1F\t\r\n" + object(3) + "after\r\n\r" + std::string(1, '\0') + "tail\x0E";
    const std::string dos = "DOS \x80\xB3\xC4\xDB text\r\n";
    struct Case {
        const char* what;
        ByteVec file;
    };
    const Case cases[] = {
        {"Word 2", doc::test::OldWordFile(Repeated(word, 40000))},
        {"Write", doc::test::WriteFile(Repeated(write, 40000))},
        {"Word for DOS", doc::test::DosWordFile(Repeated(dos, 40000))},
        {"Write, an object running past the end", doc::test::WriteFile(Repeated(write, 20000) + "\r\n" + object(0x7FFFFFF0))},
    };
    for (const auto& c : cases) {
        auto opened = doc::test::OpenWordDocument(c.file);
        ASSERT_TRUE(opened) << c.what;
        ExpectRunsAsOneByOne(*opened, c.what);
    }
}

TEST(WordNextChars, ARunOfNothingTakesNothing) {
    auto opened = doc::test::OpenWordDocument(doc::test::WriteFile("some text"));
    ASSERT_TRUE(opened);
    OpenDoc o(*opened);
    std::uint16_t slot = 0xABCD;
    const doc::WordReadState state = doc::WordStateOf(*o.doc.ctx);
    EXPECT_EQ(doc::WordNextChars(o.doc.window, state, doc::CharRun{&slot, 0, kNoStop}), 0);
    EXPECT_EQ(slot, 0xABCD);
    EXPECT_EQ(o.doc.window.FilePos(), opened->layout.textStart);
}
