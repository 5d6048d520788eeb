// The Works reader's decoding on small fixtures: the text ranges of the three
// layouts, the Works 5 text chunks, and the character rules.
#include <gtest/gtest.h>

#include "modules/document/word/tests/read_all_text.h"
#include "modules/document/works/tests/works_fixtures.h"
#include "modules/document/works/works_reader.h"

namespace {

using doc::test::ByteVec;

using doc::test::WorksFile;

// EXPECT_TRUE and EXPECT_FALSE only record failures here, so a caller still gets a string to
// compare. The cap and the hung flag turn a reader that stops advancing into a failed test instead
// of an endless loop.
std::string Read(const ByteVec& data, const doc::WorksLayout& layout) {
    doc::test::MemoryDoc d(data);
    doc::ApplyWorksLayout(*d.ctx, layout, static_cast<std::uint32_t>(data.size()));
    EXPECT_TRUE(doc::WorksFirstPage(d.window));
    bool hung = false;
    std::string text = doc::test::ReadAllText(d.window, &doc::WorksNextChar, 1000000, &hung);
    EXPECT_FALSE(hung);
    return text;
}

// A rejected header gives "<refused>" so that a case can tell it from an accepted document with no
// text, which gives "".
std::string TextOf(const ByteVec& file) {
    auto layout = doc::WorksHeaderLayout(file, static_cast<std::uint32_t>(file.size()));
    return layout ? Read(file, *layout) : "<refused>";
}

// The accepted cases check both ends of the range: bytes after the stored end, such as "trailer",
// must not show, and an end of 0x7FFFFFFF comes down to the data size. An end of 10 is raised to
// 256, which makes the range empty but does not refuse the file. The four-byte file has no field
// at 38 to read, so it is refused in spite of its valid first two bytes.
TEST(WorksLayouts, TextFrom256ToTheOffsetAt38) {
    struct Case {
        const char* name;
        ByteVec file;
        std::string expected;
    } cases[] = {
        {"Works for DOS", WorksFile(0x01, "Dos text\r\n", "trailer"), "Dos text\n"},
        {"Works 3 MN0 stream", WorksFile(0x04, "Works three\r\n", "\x01\x02more"), "Works three\n"},
        {"Works 4 MN0 stream", WorksFile(0x06, "Works four"), "Works four"},
        {"DOS header without its 1B byte", [] { auto f = WorksFile(0x01, "x"); f[17] = 0; return f; }(), "<refused>"},
        {"other header", WorksFile(0x05, "x"), "<refused>"},
        {"header shorter than its text end field", ByteVec{0x04, 0xFE, 0, 0}, "<refused>"},
        {"text end past the data is cut at the end",
         [] { auto f = WorksFile(0x04, "short"); doc::test::PutU32(f, 38, 0x7FFFFFFF); return f; }(), "short"},
        {"text end before the text start gives no text",
         [] { auto f = WorksFile(0x04, "hidden"); doc::test::PutU32(f, 38, 10); return f; }(), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(TextOf(c.file), c.expected) << c.name;
}

// Each text goes through a whole file with a 04 FE header. The control-byte case gives its length,
// 7, because the string holds a NUL that would otherwise cut it short. Bytes from 0x20 up must
// come back unchanged, so the ANSI cases expect their own input.
TEST(WorksCharacters, Rules) {
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    } cases[] = {
        {"CR LF is one line break", "a\r\nb\r\n", "a\nb\n"},
        {"tab kept, other control bytes stepped over", std::string("a\tb\x07\x01\x00" "c", 7), "a\tbc"},
        {"0xEE is the letter i circumflex, not an end mark", "na\xEEve \xEE\x80 end", "na\xEEve \xEE\x80 end"},
        {"Windows ANSI letters and punctuation", "\x96 caf\xE9 \xFC", "\x96 caf\xE9 \xFC"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextOf(WorksFile(0x04, c.text)), c.expected) << c.name;
}

TEST(WorksReading, LongTextReadsTheSameAgainAfterFirstPage) {
    std::string body, expected;
    // The loop makes 26390 bytes, far above the position of 7991 at which WorksNextChar moves the
    // window, so one reading shifts the window several times.
    for (int i = 0; i < 2500; ++i) {
        body += "line " + std::to_string(i) + "\r\n";
        expected += "line " + std::to_string(i) + "\n";
    }
    ByteVec file = WorksFile(0x06, body);
    doc::test::MemoryDoc d(file);
    doc::ApplyWorksLayout(*d.ctx, *doc::WorksHeaderLayout(file, static_cast<std::uint32_t>(file.size())),
                          static_cast<std::uint32_t>(file.size()));
    doc::WorksFirstPage(d.window);
    EXPECT_EQ(doc::test::ReadAllText(d.window, &doc::WorksNextChar, 1000000), expected);
    // Setting the flag first makes the check below meaningful: only WorksFirstPage can have
    // cleared it. The second reading then shows that the window went back from the end of the text
    // to its start.
    d.ctx->FindActive = 1;
    doc::WorksFirstPage(d.window);
    EXPECT_EQ(d.ctx->FindActive, 0);
    EXPECT_EQ(doc::test::ReadAllText(d.window, &doc::WorksNextChar, 1000000), expected);
}

TEST(WorksReading, WrapBreaksAfterASpaceOrTabAndClearsTheFoundTextWhenItMovesBack) {
    // A line that starts in the first half and overflows after the window
    // has moved forward: the wrap moves it back, and the found text goes.
    std::string text(4200, 'x');
    // The only break in the text is at index 4090, which is file offset 256 + 4090, so the next
    // line has to start at 256 + 4091.
    text[4090] = ' ';
    ByteVec file = WorksFile(0x04, text);
    doc::test::MemoryDoc d(file);
    doc::ApplyWorksLayout(*d.ctx, *doc::WorksHeaderLayout(file, static_cast<std::uint32_t>(file.size())),
                          static_cast<std::uint32_t>(file.size()));
    doc::WorksFirstPage(d.window);
    // The window starts at the text, so BufPos equals the index in the text. Indexes 4091 to 4100
    // are ten characters after the space, which takes the count from 50 to 40.
    d.ctx->BufPos = 4100;
    int count = 50;
    doc::WorksWordWrap(d.window, &count);
    EXPECT_EQ(d.window.FilePos(), 256u + 4091);  // just after the space
    EXPECT_EQ(count, 40);
    EXPECT_EQ(d.ctx->FindActive, 0);

    ByteVec moved = WorksFile(0x04, text);
    doc::test::MemoryDoc e(moved);
    doc::ApplyWorksLayout(*e.ctx, *doc::WorksHeaderLayout(moved, static_cast<std::uint32_t>(moved.size())),
                          static_cast<std::uint32_t>(moved.size()));
    doc::WorksFirstPage(e.window);
    // The position is the same as in the first half; the shifts below change BufferOffset and
    // BufPos but not the place in the file, so the expected position is the same too.
    e.ctx->BufPos = 4100;
    while (e.ctx->BufferOffset == 256) doc::ShiftForward(e.window);  // the line now starts before the window
    // The flag is set after the forward shifts, so the 0 expected below can only come from the
    // wrap moving the window back.
    e.ctx->FindActive = 1;
    count = 50;
    doc::WorksWordWrap(e.window, &count);
    EXPECT_EQ(e.window.FilePos(), 256u + 4091);
    EXPECT_EQ(e.ctx->FindActive, 0);
}

// A CONTENTS stream with a chunk index: TEXT chunks in UTF-16.
ByteVec ContentsStream(const std::vector<std::pair<std::string, std::u16string>>& chunks) {
    // The first 512 bytes hold the header and the index, with room for (512 - 32) / 24 = 20
    // entries; chunk data is appended behind them. A longer list would write its entries over the
    // first chunk's data.
    ByteVec b(512, 0);
    doc::test::PutBytes(b, 0, "CHNKWKS ");
    doc::test::PutU16(b, 26, static_cast<std::uint16_t>(chunks.size()));
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        const std::size_t e = 32 + 24 * i;
        doc::test::PutU16(b, e, 0x18);
        // The name is stored twice, at 2 and at 10 in the entry; the reader compares only the one
        // at 2.
        doc::test::PutBytes(b, e + 2, chunks[i].first);
        doc::test::PutBytes(b, e + 10, chunks[i].first);
        // The offset is the stream's current size, so it must be stored before this chunk's data
        // is added.
        doc::test::PutU32(b, e + 16, static_cast<std::uint32_t>(b.size()));
        // The length is in bytes, two for each UTF-16 unit.
        doc::test::PutU32(b, e + 20, static_cast<std::uint32_t>(chunks[i].second.size() * 2));
        const std::size_t at = b.size();
        // The writes begin at the end of the vector and rely on PutU16 to extend it.
        for (std::size_t k = 0; k < chunks[i].second.size(); ++k) {
            doc::test::PutU16(b, at + 2 * k, static_cast<std::uint16_t>(chunks[i].second[k]));
        }
    }
    return b;
}

// The FDPP chunk between the two TEXT chunks must leave no trace, and the texts join in index
// order. U+00E9 becomes E9 and U+2013 becomes 96, the Windows ANSI codes. The second check reads
// the result as a document whose text starts at 0, since the extracted bytes have no 256-byte
// header.
TEST(WorksContents, TextChunksAsAnsiWithLineEnds) {
    auto text = doc::WorksContentsText(
        ContentsStream({{"TEXT", u"Caf\u00E9 \u2013 one\r"}, {"FDPP", u"xx"}, {"TEXT", u"two\r"}}));
    ASSERT_TRUE(text);
    EXPECT_EQ(std::string(text->begin(), text->end()), "Caf\xE9 \x96 one\ntwo\n");
    EXPECT_EQ(Read(*text, {0, static_cast<std::uint32_t>(text->size())}), "Caf\xE9 \x96 one\ntwo\n");

    EXPECT_FALSE(doc::WorksContentsText(ContentsStream({{"FDPP", u"x"}})));
    EXPECT_FALSE(doc::WorksContentsText(ByteVec(100, 0)));
    // A chunk that claims more than the stream holds gives what is there.
    ByteVec cut = ContentsStream({{"TEXT", u"abcdef"}});
    // Offset 32 + 20 is the length field of the first entry. The data starts at 512 in a stream of
    // 524 bytes, so the claimed length is cut to 12 bytes, six characters.
    doc::test::PutU32(cut, 32 + 20, 0x7FFFFFFF);
    auto partial = doc::WorksContentsText(cut);
    ASSERT_TRUE(partial);
    EXPECT_EQ(std::string(partial->begin(), partial->end()), "abcdef");
    // An index that claims more entries than its block holds stops at the block.
    ByteVec many = ContentsStream({{"TEXT", u"ok"}});
    // The count is held to the 20 entries that fit the block. The 19 after the real one are zeros,
    // so their names do not match and they are passed over.
    doc::test::PutU16(many, 26, 0xFFFF);
    EXPECT_TRUE(doc::WorksContentsText(many));
}

}  // namespace
