// The Word reader's portable decoding: headers and text ranges, the text of
// compound documents, and the character rules, on small fixtures.
#include <gtest/gtest.h>

#include "modules/document/word/ansi_charset.h"
#include "modules/document/word/tests/read_all_text.h"
#include "modules/document/word/tests/word_fixtures.h"
#include "modules/document/word/word_reader.h"
#include "modules/document/word/word_text_assembly.h"

namespace {

using doc::test::ByteVec;
using namespace std::string_literals;

// The text a file yields through the layout found in its header.
std::string TextOf(const ByteVec& file, bool* opened = nullptr) {
    auto layout = doc::LayoutOfFileBytes(file, static_cast<std::uint32_t>(file.size()));
    if (opened) *opened = layout.has_value();
    if (!layout) return "<refused>";
    doc::test::MemoryDoc d(file);
    doc::ApplyWordLayout(*d.ctx, *layout, static_cast<std::uint32_t>(file.size()));
    EXPECT_TRUE(doc::WordFirstPage(d.window));
    const doc::WordReadState state = doc::WordStateOf(*d.ctx);
    bool hung = false;
    std::string text = doc::test::ReadAllText(
        d.window, [&](doc::DocWindow& w) { return doc::WordNextChar(w, state); }, 200000, &hung);
    EXPECT_FALSE(hung);
    return text;
}

// The text of Word text laid out as the temporary file of a compound document.
std::string WordTextOf(std::string_view bytes) {
    ByteVec text(bytes.begin(), bytes.end());
    doc::test::MemoryDoc d(text);
    doc::ApplyWordLayout(*d.ctx, {0, static_cast<std::uint32_t>(text.size()), doc::WordFamily::Word},
                         static_cast<std::uint32_t>(text.size()));
    doc::WordFirstPage(d.window);
    const doc::WordReadState state = doc::WordStateOf(*d.ctx);
    return doc::test::ReadAllText(d.window, [&](doc::DocWindow& w) { return doc::WordNextChar(w, state); }, 200000);
}

struct CharCase {
    const char* name;
    std::string input;
    std::string expected;
};

TEST(WordCharacters, WordTextRules) {
    const CharCase cases[] = {
        {"cells are tabs, the row mark ends the line", "a\x07" "b\x07\x07" "c", "a\tb\nc"},
        {"CR LF is one line break, a lone CR another", "a\r\nb\rc", "a\nb\nc"},
        {"line, page, column breaks", "a\x0B" "b\x0C" "c\x0E" "d", "a\nb\nc\nd"},
        {"a field shows its result only", "x\x13 HYPERLINK \"u\" \x14shown\x15y", "xshowny"},
        {"a field without result shows nothing", "x\x13 PAGE \x15y", "xy"},
        {"a field inside the instructions belongs to them",
         "a\x13 TOC \x13 PAGEREF t \x14" "9\x15 \\h \x14" "Contents\x15z", "aContentsz"},
        {"fields nested in a result show their results", "\x13 A \x14r\x13 B \x14s\x15t\x15", "rst"},
        {"curly quotes become straight", "\x91q\x92 \x93q\x94", "'q' \"q\""},
        {"accented letters and y with diaeresis are characters", "\xE4\xE9\xFF\xEE", "\xE4\xE9\xFF\xEE"},
        {"NUL and other control bytes are stepped over", "a\x00\x01\x02\x08" "b"s, "ab"},
        {"tab", "a\tb", "a\tb"},
    };
    for (const auto& c : cases) EXPECT_EQ(WordTextOf(c.input), c.expected) << c.name;
}

TEST(WordCharacters, WriteTextRules) {
    // An embedded object: mark 0x00E4, header of 40 bytes with the data size
    // at 16 and the header length at 30, then the data.
    std::string object(40, '\0');
    object[0] = '\xE4';
    object[16] = 5;   // data size
    object[30] = 40;  // header length
    object += "DATA!";
    const CharCase cases[] = {
        {"0xE4 inside a paragraph is the letter", "K\xE4se\r\n", "K\xE4se\n"},
        {"0xE4 starting a paragraph but not an object is the letter", "\xE4rger\r\n", "\xE4rger\n"},
        {"an object paragraph is skipped", "a\r\n" + object + "\r\nb", "a\n\nb"},
        {"an object at the text start is skipped", object + "b", "b"},
        {"the cell mark is stepped over in Write", "a\x07" "b", "ab"},
        {"quotes and accents", "\x93\xE9t\xE9\x94", "\"\xE9t\xE9\""},
    };
    for (const auto& c : cases) EXPECT_EQ(TextOf(doc::test::WriteFile(c.input)), c.expected) << c.name;

    std::string pastEnd(40, '\0');
    pastEnd[0] = '\xE4';
    pastEnd[16] = '\x7F';
    pastEnd[19] = '\x7F';  // data size far past the text
    pastEnd[30] = 40;
    EXPECT_EQ(TextOf(doc::test::WriteFile("a\r\n" + pastEnd + "tail")), "a\n");
}

TEST(WordCharacters, DosWordTextIsOem) {
    // 0x82 e acute, 0x91 ae, 0x94 o diaeresis, 0xC4 a box line.
    EXPECT_EQ(TextOf(doc::test::DosWordFile("caf\x82 \x91 \x94 \xC4\xC4")), "caf\xE9 \xE6 \xF6 --");
    EXPECT_EQ(doc::OemToAnsi(0x81), 0xFC);
    EXPECT_EQ(doc::OemToAnsi(0xE1), 0xDF);
    EXPECT_EQ(doc::OemToAnsi(0x41), 0x41);
}

TEST(WordCharacters, CharacterSetTables) {
    struct Case {
        std::uint16_t from;
        std::uint8_t to;
    };
    // UTF-16 to Windows ANSI: ASCII and Latin-1 as they are, the ANSI
    // punctuation of 0x80..0x9F by its code point, others '?'.
    for (auto c : {Case{'A', 'A'}, Case{0xE9, 0xE9}, Case{0xA0, 0xA0}, Case{0x20AC, 0x80}, Case{0x2018, 0x91},
                   Case{0x201D, 0x94}, Case{0x2013, 0x96}, Case{0x0153, 0x9C}, Case{0x0178, 0x9F},
                   Case{0x0085, '?'}, Case{0x4E2D, '?'}, Case{0xF020, '?'}}) {
        EXPECT_EQ(doc::UnicodeToAnsi(c.from), c.to) << std::hex << c.from;
    }
    // DOS code page 437 to ANSI: letters to their ANSI letters, box drawing to
    // plain signs.
    for (auto c : {Case{0x80, 0xC7}, Case{0x84, 0xE4}, Case{0x8E, 0xC4}, Case{0x99, 0xD6}, Case{0x9C, 0xA3},
                   Case{0xA4, 0xF1}, Case{0xB3, '|'}, Case{0xC4, '-'}, Case{0xDA, '+'}, Case{0xB1, '#'},
                   Case{0xF8, 0xB0}, Case{0xFF, 0xA0}}) {
        EXPECT_EQ(doc::OemToAnsi(static_cast<std::uint8_t>(c.from)), c.to) << std::hex << c.from;
    }
    std::vector<std::uint8_t> out;
    const std::uint8_t pair[] = {0x3D, 0xD8, 0x00, 0xDE, 'x', 0};  // a surrogate pair, then "x"
    doc::AppendUtf16AsAnsi(pair, out);
    EXPECT_EQ(std::string(out.begin(), out.end()), "?x");
}

TEST(WordLayouts, TextRangesFromTheHeaders) {
    bool opened = false;
    // Write: from 128 to the offset at 14; the formatting pages after it do not show.
    EXPECT_EQ(TextOf(doc::test::WriteFile("Hello\r\n", "\x01\x02 PAGES"), &opened), "Hello\n");
    EXPECT_TRUE(opened);
    // Older Word: the main text only, not the headers and footers after it.
    EXPECT_EQ(TextOf(doc::test::OldWordFile("Body\r", "Header text\r")), "Body\n");
    // Fast-saved older Word read directly (its pieces not followed) shows the
    // range its header gives, from 384 to the offset at 28.
    EXPECT_EQ(TextOf(doc::test::OldWordFile("Body\r", "more\r", 0x0004), &opened), "Body\nmore\n");
    EXPECT_TRUE(opened);
    // A Write text end past the file is refused.
    ByteVec longEnd = doc::test::WriteFile("abc");
    doc::test::PutU32(longEnd, 14, 5000);
    TextOf(longEnd, &opened);
    EXPECT_FALSE(opened);
    // Files shorter than their header are refused.
    TextOf(ByteVec{0x31, 0xBE, 0, 0, 0, 0xAB}, &opened);
    EXPECT_FALSE(opened);
    ByteVec shortOld = doc::test::OldWordFile("x");
    shortOld.resize(40);
    TextOf(shortOld, &opened);
    EXPECT_FALSE(opened);
}

TEST(WordLayouts, RawCompoundFileUsesFcMin) {
    // A compound file the storage services cannot read: the FIB is found in
    // the raw bytes and the text starts at FIB + fcMin (here 900, not 768).
    ByteVec file = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    file.resize(1536, 0);
    ByteVec stream = doc::test::Word6Stream("Real text here\r", 900);
    doc::test::PutBytes(stream, 768, "WRONG PLACE....");
    const std::size_t fib = file.size();
    file.insert(file.end(), stream.begin(), stream.end());
    auto layout = doc::FindFibInRawFile(file);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->textStart, fib + 900);
    EXPECT_EQ(TextOf(file), "Real text here\n");

    ByteVec fast = file;
    doc::test::PutU16(fast, fib + 0x0A, 0x0004);
    EXPECT_FALSE(doc::FindFibInRawFile(fast));
    ByteVec noFib(file.begin(), file.begin() + 1536);
    EXPECT_FALSE(doc::FindFibInRawFile(noFib));
}

TEST(WordAssembly, TextOfCompoundStreams) {
    auto plain = doc::AssembleWordText({doc::test::Word6Stream("Plain\r", 800), {}, {}});
    ASSERT_TRUE(plain);
    EXPECT_EQ(std::string(plain->begin(), plain->end()), "Plain\r");

    // Fast-saved: pieces in the stream as "world", "Hello ", read in order 1, 0.
    auto fast = doc::AssembleWordText({doc::test::Word6FastSavedStream({"world\r", "Hello "}, {1, 0}), {}, {}});
    ASSERT_TRUE(fast);
    EXPECT_EQ(std::string(fast->begin(), fast->end()), "Hello world\r");

    auto w97 = doc::test::Word97Document("Caf\xE9 ", u"na\u00EFve \u201Cq\u201D \u4E2D\r");
    auto text97 = doc::AssembleWordText({w97.wordDocument, {}, w97.table});
    ASSERT_TRUE(text97);
    EXPECT_EQ(std::string(text97->begin(), text97->end()), "Caf\xE9 na\xEFve \x93q\x94 ?\r");
    // The table stream the flags name must be there.
    EXPECT_FALSE(doc::AssembleWordText({w97.wordDocument, w97.table, {}}));
}

TEST(WordAssembly, TextRunsLieInTheStreamAndArePutInReadingOrder) {
    auto w97 = doc::test::Word97Document("Caf\xE9 ", u"na\u00EFve\r");
    const doc::WordStreams streams{w97.wordDocument, {}, w97.table};
    auto runs = doc::WordTextRuns(streams);
    ASSERT_TRUE(runs);
    ASSERT_EQ(runs->size(), 2u);
    EXPECT_FALSE((*runs)[0].wide);
    EXPECT_EQ((*runs)[0].size, 5u);
    EXPECT_TRUE((*runs)[1].wide);
    EXPECT_EQ((*runs)[1].size, 12u);
    std::vector<std::string> parts;
    EXPECT_TRUE(doc::PutTextRuns(streams.wordDocument, *runs, nullptr, [&](doc::Bytes part) {
        parts.emplace_back(part.begin(), part.end());
        return true;
    }));
    EXPECT_EQ(parts, (std::vector<std::string>{"Caf\xE9 ", "na\xEFve\r"}));

    // A put that refuses ends the putting.
    int calls = 0;
    EXPECT_FALSE(doc::PutTextRuns(streams.wordDocument, *runs, nullptr, [&](doc::Bytes) { return ++calls > 5; }));
    EXPECT_EQ(calls, 1);
    // Runs that name bytes past the stream put only what is there.
    parts.clear();
    const std::vector<doc::TextRun> past{{static_cast<std::uint32_t>(w97.wordDocument.size()) - 2, 10, false},
                                         {0xFFFFFF00u, 10, false}};
    EXPECT_TRUE(doc::PutTextRuns(streams.wordDocument, past, nullptr, [&](doc::Bytes part) {
        parts.emplace_back(part.begin(), part.end());
        return true;
    }));
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].size(), 2u);
}

TEST(WordAssembly, FastSavedWordForWindows2FollowsItsPieces) {
    const ByteVec file = doc::test::OldWordFastSavedFile({"second\r", "First ", "and "}, {1, 2, 0});
    auto text = doc::AssembleOldWordText(file);
    ASSERT_TRUE(text);
    EXPECT_EQ(std::string(text->begin(), text->end()), "First and second\r");
    // Not fast-saved, or not an older Word file: nothing to assemble.
    EXPECT_FALSE(doc::AssembleOldWordText(doc::test::OldWordFile("Body\r")));
    EXPECT_FALSE(doc::AssembleOldWordText(doc::test::WriteFile("Body\r")));

    // A piece table that cannot be the document's: the header's range instead.
    struct Damage {
        const char* name;
        std::size_t at;
        std::uint32_t value;
    };
    const std::size_t clx = *doc::U32At(file, 0x11E);
    const std::size_t plc = clx + 10;
    for (const Damage& d : {Damage{"table past the file", 0x11E, 900000}, Damage{"first piece not at 0", plc, 3},
                            Damage{"a piece past the file", plc + 16 + 8 + 2, 0x7FFFFFF0}}) {
        SCOPED_TRACE(d.name);
        ByteVec bad = file;
        doc::test::PutU32(bad, d.at, d.value);
        EXPECT_FALSE(doc::AssembleOldWordText(bad));
        auto layout = doc::DirectFileLayout(bad, static_cast<std::uint32_t>(bad.size()));
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->textStart, 384u);
        EXPECT_EQ(layout->textEnd, bad.size());
    }
}

TEST(WordAssembly, FarEastWord6TextIsTwoBytesACharacter) {
    for (std::uint16_t ident : {0xA697, 0xA699}) {
        SCOPED_TRACE(ident);
        const ByteVec stream = doc::test::Word6FarEastStream(u"Ab \u65E5\u672C\r", ident);
        // Without the system's conversion: Windows ANSI, "?" for what it lacks.
        auto text = doc::AssembleWordText({stream, {}, {}});
        ASSERT_TRUE(text);
        EXPECT_EQ(std::string(text->begin(), text->end()), "Ab ??\r");
        // Through the system's code page (here a stand-in that spells units).
        doc::WordStreams streams{stream, {}, {}, [](doc::Bytes utf16, std::vector<std::uint8_t>& out) {
                                     for (std::size_t i = 0; i + 1 < utf16.size(); i += 2)
                                         out.push_back(utf16[i + 1] ? '#' : utf16[i]);
                                 }};
        auto converted = doc::AssembleWordText(streams);
        ASSERT_TRUE(converted);
        EXPECT_EQ(std::string(converted->begin(), converted->end()), "Ab ##\r");
    }
    // The extended-character flag of a Western Word 6 file changes nothing.
    auto western = doc::AssembleWordText({doc::test::Word6Stream("Plain\r", 768, 0x1000), {}, {}});
    ASSERT_TRUE(western);
    EXPECT_EQ(std::string(western->begin(), western->end()), "Plain\r");
}

TEST(WordAssembly, DamagedOrEncryptedStreamsAreRefused) {
    auto encrypted = doc::test::Word6Stream("secret", 768, 0x0100);
    EXPECT_FALSE(doc::AssembleWordText({encrypted, {}, {}}));
    EXPECT_FALSE(doc::AssembleWordText({ByteVec{0xDC, 0xA5}, {}, {}}));
    EXPECT_FALSE(doc::AssembleWordText({ByteVec(2000, 0x41), {}, {}}));

    auto w97 = doc::test::Word97Document("abc", u"def");
    doc::test::PutU32(w97.wordDocument, 0x1A6, 100000);  // clx past the table
    EXPECT_FALSE(doc::AssembleWordText({w97.wordDocument, {}, w97.table}));

    // A piece that points past the stream gives what is there, no more.
    auto fast = doc::test::Word6FastSavedStream({"abc", "def"}, {0, 1});
    const std::size_t n = fast.size();
    doc::test::PutU32(fast, n - 8 + 2, 0x7FFFFFF0);  // second piece's fc
    auto text = doc::AssembleWordText({fast, {}, {}});
    ASSERT_TRUE(text);
    EXPECT_EQ(std::string(text->begin(), text->end()), "abc");
    // A text start past the stream.
    auto bad = doc::test::Word6Stream("x");
    doc::test::PutU32(bad, 0x18, 1u << 30);
    EXPECT_FALSE(doc::AssembleWordText({bad, {}, {}}));
}

TEST(WordReading, LongTextReadsTheSameAfterGoingBackToTheStart) {
    std::string body, expected;
    for (int i = 0; i < 3000; ++i) {
        body += "word" + std::to_string(i) + (i % 10 == 9 ? "\r\n" : " ");
        expected += "word" + std::to_string(i) + (i % 10 == 9 ? "\n" : " ");
    }
    ByteVec file = doc::test::WriteFile(body);
    doc::test::MemoryDoc d(file);
    auto layout = doc::LayoutOfFileBytes(file, static_cast<std::uint32_t>(file.size()));
    ASSERT_TRUE(layout);
    doc::ApplyWordLayout(*d.ctx, *layout, static_cast<std::uint32_t>(file.size()));
    auto next = [&](doc::DocWindow& w) { return doc::WordNextChar(w, doc::WordStateOf(*d.ctx)); };
    doc::WordFirstPage(d.window);
    std::string first = doc::test::ReadAllText(d.window, next, 1000000);
    doc::WordFirstPage(d.window);
    std::string second = doc::test::ReadAllText(d.window, next, 1000000);
    EXPECT_GT(first.size(), 20000u);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, expected);
}

TEST(WordReading, WrapNeverBreaksInsideFieldInstructions) {
    // Wrapping on "result" steps back over the field separator to the field
    // start, so the "." inside the instructions (or inside a field nested in
    // them) is never the break: the line breaks after "see ".
    struct Case {
        const char* name;
        std::string text;
        int count;     // characters on the line, including the overflowing one
        int expected;  // the count the common wrap leaves
    } cases[] = {
        {"plain field", "see \x13 REF x.y \x14result", 9, 3},
        {"field nested in the instructions", "see \x13 TOC \x13 P x.y \x14" "9\x15 a.b \x14result", 9, 3},
    };
    for (const auto& c : cases) {
        ByteVec file(c.text.begin(), c.text.end());
        doc::test::MemoryDoc d(file);
        doc::ApplyWordLayout(*d.ctx, {0, static_cast<std::uint32_t>(file.size()), doc::WordFamily::Word},
                             static_cast<std::uint32_t>(file.size()));
        doc::WordFirstPage(d.window);
        const int start = static_cast<int>(c.text.size() - 2);  // on "l" of "result"
        d.ctx->BufPos = static_cast<std::int16_t>(start);
        int count = c.count;
        int moved = doc::WordWordWrap(d.window, &count);
        EXPECT_EQ(d.ctx->BufPos, 4) << c.name;  // just after "see "
        EXPECT_EQ(moved, 4 - start) << c.name;
        EXPECT_EQ(count, c.expected) << c.name;  // one per byte stepped onto, the separator's too
    }
}

}  // namespace
