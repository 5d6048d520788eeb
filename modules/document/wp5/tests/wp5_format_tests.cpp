/*
 * Checks the WordPerfect 5 decoding on small files built in memory, from the header's text start
 * to the characters shown and the line breaks chosen. Each document has its header applied and its
 * first page loaded before it is read, the order the reader itself depends on. Reading tests
 * compare the full list of answers up to the end mark. Wrap tests put the position on the
 * character that overflows and check where the next line starts, how many characters stay and how
 * many bytes the position moved.
 */
#include "modules/document/wp5/wp5_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/document/reader_common/testing/reader_harness.h"

namespace {

using namespace std::string_literals;
using readertest::Bytes;
using readertest::Join;
using readertest::Doc;
constexpr std::uint16_t NL = NEXTCHAR_NEWLINE;
constexpr std::uint16_t END = NEXTCHAR_END;

// A WordPerfect 5 file: FF "WPC", the text start 16, the rest of the header, then `body`.
std::vector<std::uint8_t> Wp5File(std::string_view body) {
    // The explicit length keeps the NUL bytes; body therefore starts at file offset 16, the base
    // of the positions expected in the tests below.
    std::string f("\xFFWPC\x10\x00\x00\x00\x01\x0A\x00\x00\x00\x00\x00\x00", 16);
    f += body;
    return Bytes(f);
}

// A variable-length function: code, subfunction, u16 length, the bytes, then
// the trailer (length, subfunction, code) that the length counts.
std::string VariableFunction(char code, char sub, std::string_view inner) {
    // The 4 is the trailer: two length bytes, the subfunction and the code. Two spaces inside give
    // 6, stored as 06 00 both before and after them.
    std::size_t n = inner.size() + 4;
    std::string len{static_cast<char>(n & 0xFF), static_cast<char>(n >> 8)};
    return std::string{code, sub} + len + std::string(inner) + len + std::string{sub, code};
}

// The base class takes the bytes first, because ApplyHeader reads them from data. After
// construction the position is on the first text byte.
struct Wp5Doc : Doc {
    explicit Wp5Doc(std::vector<std::uint8_t> bytes) : Doc(std::move(bytes)) {
        wp5::ApplyHeader(*ctx, data, static_cast<std::uint32_t>(data.size()));
        EXPECT_TRUE(wp5::FirstPage(w));
    }
    // Reads on from the current position, not from the start of the text.
    std::vector<std::uint16_t> Read() { return ReadAll(&wp5::NextChar); }
};

// The answers are 16-bit because the list also holds the line break and end marks.
struct Case {
    const char* name;
    std::string body;
    std::vector<std::uint16_t> expected;
};

// Three kinds of hidden code end in different ways. A 0xC0 character has a fixed four bytes, so in
// C0 'b' 'c' 'd' the fourth is not C0 and only the first byte is passed. A variable-length
// function is skipped by its stored length; 0x7FFF runs past the end and ends the text. A
// delimited code runs to the next byte equal to its own. In C0 1F 01 C0 the character is 1F of set
// 1, shown as E4.
TEST(Wp5NextChar, CodeClasses) {
    const std::vector<Case> cases = {
        {"line ends, hard page break among them", std::string("a\x0A" "b\x0D" "c\x0B" "d\x0C" "e"),
         {'a', NL, 'b', NL, 'c', NL, 'd', NL, 'e', END}},
        {"hard hyphen", "x\xA9y", {'x', '-', 'y', END}},
        {"NUL, control bytes and single-byte codes show nothing",
         std::string("a\0\x01\x09\x80\x90\xA8\xAA\xBF" "b", 11), {'a', 'b', END}},
        {"extended character of the multinational set", "\xC0\x1F\x01\xC0", {0xE4, END}},
        {"extended characters of the typographic set", "\xC0\x06\x04\xC0\xC0\x1C\x04\xC0", {0xA7, 0x92, END}},
        {"a set without ANSI characters shows '?'", "\xC0\x01\x08\xC0", {'?', END}},
        {"an extended character never shows its inner bytes", "\xC0\x41\x00\xC0z"s, {'A', 'z', END}},
        {"a 0xC0 without its closing byte is passed alone", "\xC0" "bcd", {'b', 'c', 'd', END}},
        {"tab and indent functions show a tab", "a\xC1\xE0\x0A\x00\x61\x13\x17\x00\xC1" "b\xC2xy\xC2"s,
         {'a', 9, 'b', 9, END}},
        {"attribute codes are hidden", "\xC3\x0C\xC3on\xC4\x0C\xC4", {'o', 'n', END}},
        {"a variable-length function is hidden whole, line ends inside it too",
         Join({"a", VariableFunction('\xD1', '\x01', std::string("\x0A\x0D xyz\xC0", 7)), "b"}), {'a', 'b', END}},
        {"a variable-length function running past the end ends the text", std::string("a\xD0\x01\xFF\x7F" "bc"),
         {'a', END}},
        {"a delimited code without its closing byte ends the text", "a\xC5xyz", {'a', END}},
    };
    for (const Case& c : cases) {
        Wp5Doc d(Wp5File(c.body));
        EXPECT_EQ(d.Read(), c.expected) << c.name;
    }
}

// The extended character fills offsets 16 to 19 and leaves the position on 19, so the caller's
// single step lands on the 'b' at 20. Stopping on its first byte would make that step enter the
// code.
TEST(Wp5NextChar, AnswerLeavesThePositionOnTheCharactersLastByte) {
    Wp5Doc d(Wp5File("\xC0\x1F\x01\xC0" "b"));
    std::vector<std::uint32_t> at;
    d.ReadAll(&wp5::NextChar, &at);
    EXPECT_EQ(at, (std::vector<std::uint32_t>{16 + 3, 16 + 4}));
}

// The letters end at offset 4105 and the function after them takes 20008 bytes, so its end has to
// be found across several window moves. Both hidden codes are filled with line-end bytes, so any
// inner byte that leaked would show as a line break.
TEST(Wp5NextChar, FunctionsLongerThanTheBufferAndAcrossItsHalves) {
    std::string body(4090, 'a');
    body += VariableFunction('\xD1', '\x02', std::string(20000, '\x0A'));  // spans many halves
    body += "b\xC3";
    body += std::string(9000, '\x0D');  // a delimited code 9000 bytes long
    body += "\xC3" "c";
    Wp5Doc d(Wp5File(body));
    EXPECT_EQ(d.Text(&wp5::NextChar), std::string(4090, 'a') + "bc");
}

// A start beyond the file is cut to the file size: 0x1000 in an 11-byte file gives 11, which
// leaves no text. The stale 777 matches none of the expected values, so it shows up whenever
// ApplyHeader fails to set the start, also where 0 is expected.
TEST(Wp5Header, TextStart) {
    struct HeaderCase {
        const char* name;
        std::string file;
        std::uint32_t start;
    };
    const std::vector<HeaderCase> cases = {
        {"the u32 at offset 4", std::string("\xFFWPC\x20\x00\x00\x00", 8) + std::string(40, 'x'), 0x20},
        {"past the end of the file: empty", std::string("\xFFWPC\x00\x10\x00\x00", 8) + "abc", 11},
        {"a header cut short: empty", std::string("\xFFWPC\x10", 5), 5},
        {"no signature: a WordPerfect 4 text from offset 0", "\xCB\x0A\x01\xF6\x01\xCB" "abc", 0},
        {"an empty file", "", 0},
    };
    for (const HeaderCase& c : cases) {
        auto ctx = std::make_unique<DocContext>();
        ctx->TextStart = 777;  // left by the previous document
        auto bytes = Bytes(c.file);
        wp5::ApplyHeader(*ctx, bytes, static_cast<std::uint32_t>(bytes.size()));
        EXPECT_EQ(ctx->TextStart, c.start) << c.name;
        EXPECT_EQ(ctx->DataEnd, bytes.size()) << c.name;
    }
}

// Read by the WordPerfect 5 rules, the bytes 6C 42 after D0 42 would be a length of 17004, and the
// text would end after "ab". Getting the 'c' and the line break shows that the code was closed by
// its own byte instead.
TEST(Wp5NextChar, WordPerfect4CodesAreDelimitedByTheirOwnByte) {
    // No header: 0xC0 is a margin code there, and 0xD0 no variable-length one.
    Wp5Doc d(Bytes("\xC0\x0A\x4A\x09\x4A\xC0" "ab\xD0\x42\x6C\x42\x70\xD0" "c\x0A"));
    EXPECT_EQ(d.Read(), (std::vector<std::uint16_t>{'a', 'b', 'c', NL, END}));
}

// The stored start of 16 is cut to the file's 8 bytes, so the first answer is already the end
// mark.
TEST(Wp5NextChar, HeaderOnlyFileIsEmpty) {
    Wp5Doc d(Bytes(std::string("\xFFWPC\x10\x00\x00\x00", 8)));
    EXPECT_EQ(d.Read(), std::vector<std::uint16_t>{END});
}

// The fields are first set to the opposite of what is expected, because the constructor has
// already run FirstPage once. The first page start is a file offset, 16, not an offset into the
// text.
TEST(Wp5FirstPage, ClearsScrollLineAndFindActive) {
    Wp5Doc d(Wp5File("abc"));
    d.ctx->ScrollLine = 9;
    d.ctx->FindActive = 1;
    d.ctx->DocReady = 0;
    EXPECT_TRUE(wp5::FirstPage(d.w));
    EXPECT_EQ(d.ctx->ScrollLine, 0);
    EXPECT_EQ(d.ctx->FindActive, 0);
    EXPECT_EQ(d.ctx->DocReady, 1);
    EXPECT_EQ(d.ctx->BufferOffset, 16u);
    EXPECT_EQ(d.ctx->PageStarts[0], 16u);
}

readertest::WrapResult Wrap(Wp5Doc& d, std::uint32_t at, int count) { return readertest::WrapAt(d, &wp5::WordWrap, at, count); }

TEST(Wp5WordWrap, BreaksAfterTheLastSpaceOverCodes) {
    // "hello world" then an attribute code, "xyz": overflow at 'z'.
    Wp5Doc d(Wp5File("hello world\xC3\x0C\xC3xyz"));
    // This gives 32. Going back to the 'w' at 22 moves ten bytes but only eight characters, since
    // the three code bytes are not counted; the count goes from 14 to 6.
    const std::uint32_t z = 16 + 11 + 3 + 2;
    readertest::WrapResult r = Wrap(d, z, 14);
    EXPECT_EQ(r.pos, 16u + 6);  // on the 'w'
    EXPECT_EQ(r.count, 6);      // "hello "
    EXPECT_EQ(r.moved, -static_cast<int>(z - (16 + 6)));
}

// The count of 7 covers only the letters, none of the function's ten bytes. With no break found,
// position and count must both stay as they were.
TEST(Wp5WordWrap, NeverBreaksInsideAFunction) {
    // The spaces inside the hidden function are no break: the line stays whole.
    Wp5Doc d(Wp5File(Join({"abc", VariableFunction('\xD1', '\x01', "  "), "defg"})));
    const std::uint32_t g = static_cast<std::uint32_t>(d.data.size()) - 1;
    readertest::WrapResult r = Wrap(d, g, 7);
    EXPECT_EQ(r.moved, 0);
    EXPECT_EQ(r.count, 7);
    EXPECT_EQ(r.pos, g);
}

TEST(Wp5WordWrap, ATabFunctionIsABreak) {
    Wp5Doc d(Wp5File("ab\xC1\x01\x02\xC1" "cd"));
    const std::uint32_t dPos = static_cast<std::uint32_t>(d.data.size()) - 1;
    // The four-byte function counts as one character and stays on the first line, so taking off
    // 'c' and 'd' leaves 5 - 2 = 3.
    readertest::WrapResult r = Wrap(d, dPos, 5);  // a b tab c d
    EXPECT_EQ(r.pos, dPos - 1);       // on the 'c'
    EXPECT_EQ(r.count, 3);
}

// Going back passes nine bytes but only three characters, so the count drops from 5 to 2. Counting
// each byte would use up the count before the space is reached.
TEST(Wp5WordWrap, ExtendedCharacterCountsAsOne) {
    // "a " then two extended characters and "b": the count reaches the space.
    Wp5Doc d(Wp5File("a \xC0\x1F\x01\xC0\xC0\x1F\x01\xC0" "b"));
    const std::uint32_t b = static_cast<std::uint32_t>(d.data.size()) - 1;
    readertest::WrapResult r = Wrap(d, b, 5);
    EXPECT_EQ(r.pos, 16u + 2);
    EXPECT_EQ(r.count, 2);
}

// The space after "x" belongs to the line before. The count of 6 ends the search at the 'a'; with
// 40 the line end has to stop it.
TEST(Wp5WordWrap, NoBreakBeforeTheLineStartKeepsTheLine) {
    Wp5Doc d(Wp5File("x y\x0A" "abcdef"));
    const std::uint32_t f = static_cast<std::uint32_t>(d.data.size()) - 1;
    readertest::WrapResult r = Wrap(d, f, 6);
    EXPECT_EQ(r.moved, 0);
    EXPECT_EQ(r.pos, f);
    // Even with a count that runs past the line start, the break before it is not taken.
    r = Wrap(d, f, 40);
    EXPECT_EQ(r.moved, 0);
    EXPECT_EQ(r.count, 40);
}

TEST(Wp5WordWrap, StepsBackAcrossBufferHalves) {
    std::string body(3000, 'x');
    body += ' ';
    body += std::string(5000, 'a');
    Wp5Doc d(Wp5File(body));
    const std::uint32_t last = static_cast<std::uint32_t>(d.data.size()) - 1;
    // The count of 5001 covers the space and the letters after it. The search runs from offset
    // 8016 back to the space at 3016, and only the space stays on the line.
    readertest::WrapResult r = Wrap(d, last, 5001);
    EXPECT_EQ(r.pos, 16u + 3001);
    EXPECT_EQ(r.count, 1);
    EXPECT_TRUE(doc::DocWindow::InBuffer(d.ctx->BufPos));
    // Reading on from the new position shows that the buffer holds the right bytes after the move
    // back, not just that the offsets add up.
    EXPECT_EQ(d.Text(&wp5::NextChar), std::string(5000, 'a'));
}

}  // namespace
