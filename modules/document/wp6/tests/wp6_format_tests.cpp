/*
 * Checks the WordPerfect 6 decoding, header reading and line wrapping on small documents built in
 * memory. Wp6File puts a fixed header before a body, while Function and Undo build the codes
 * inside it. Wp6Doc then applies the header and goes to the first page, after which a test either
 * reads to the end or wraps from a chosen offset. The wrapping tests count on the body starting at
 * offset 16.
 */
#include "modules/document/wp6/wp6_format.h"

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

// A WordPerfect 6 file: FF "WPC", the text start 16, the rest of the header, then `body`.
std::vector<std::uint8_t> Wp6File(const std::string& body) {
    // The explicit 16 keeps the NUL bytes of the header. The u32 at offset 4 is 0x10, so the
    // body's first byte is at offset 16; a longer header would need that value changed too.
    std::string f("\xFFWPC\x10\x00\x00\x00\x01\x0A\x02\x01\x00\x00\x00\x02", 16);
    return Bytes(f + body);
}

// A variable-length function: code, subgroup, u16 length of the whole
// function, the bytes, the length again and the code.
std::string Function(char code, char sub, const std::string& inner) {
    // The 7 is code, subgroup, two length bytes, the two repeated and the closing code. Two inner
    // bytes give 9, stored low byte first as 09 00. The length must fit in 16 bits.
    std::size_t n = inner.size() + 7;
    std::string len{static_cast<char>(n & 0xFF), static_cast<char>(n >> 8)};
    return std::string{code, sub} + len + inner + len + std::string{code};
}
// The s suffix keeps the NUL inside the literal; without it the closing F1 would be lost. In the
// cases below kind 0 starts hidden text and kind 1 ends it, while 2 and 3 do neither.
std::string Undo(char kind) { return "\xF1"s + kind + "\x18\x00\xF1"s; }

// The size is taken from data because bytes has already been moved into the base. The header goes
// first, since it sets the text start.
struct Wp6Doc : Doc {
    explicit Wp6Doc(std::vector<std::uint8_t> bytes) : Doc(std::move(bytes)) {
        wp6::ApplyHeader(*ctx, data, static_cast<std::uint32_t>(data.size()));
        EXPECT_TRUE(wp6::FirstPage(w));
    }
    std::vector<std::uint16_t> Read() { return ReadAll(&wp6::NextChar); }
};

// The expected list includes the closing END, so a reader that stops early or runs on also fails.
struct Case {
    const char* name;
    std::string body;
    std::vector<std::uint16_t> expected;
};

// Byte 0x20 is a letter here (0xDF), and spaces are written 0x80 or 0x81. Literals are split after
// an escape because "\x80b" would be taken as one hex number. In the short-length cases the head
// is four bytes: with D4 at offset 17, reading resumes at 21, on the 'b', although a length of 1
// would point back inside the head.
TEST(Wp6NextChar, CodeClasses) {
    const std::vector<Case> cases = {
        {"ASCII", "Ab~", {'A', 'b', '~', END}},
        {"international letters", "\x01\x05\x07\x08\x09\x0F\x1C\x20", {0xE5, 0xE4, 0xE1, 0xE0, 0xE2, 0xE9, 0xFC, 0xDF, END}},
        {"NUL is skipped", "a\0b"s, {'a', 'b', END}},
        {"soft and hard spaces, hard hyphen", "a\x80" "b\x81" "c\x84" "d", {'a', ' ', 'b', ' ', 'c', '-', 'd', END}},
        {"single-byte codes that show nothing", "a\x82\x83\x85\x86\x8A\xB3\xC6" "b", {'a', 'b', END}},
        {"line-end bytes", "a\x87" "b\xCC" "c\xCF" "d\xB4" "e", {'a', NL, 'b', NL, 'c', NL, 'd', NL, 'e', END}},
        {"a word hyphenated at a soft line end stays whole", "inter\x85\xBCpolatie", {'i', 'n', 't', 'e', 'r', 'p', 'o', 'l', 'a', 't', 'i', 'e', END}},
        {"an end-of-line function ends the line", Join({"a", Function('\xD0', '\x04', "\x0A\x0B"), "b"}), {'a', NL, 'b', END}},
        {"a hyphenation end-of-line function does not", Join({"po", Function('\xD0', '\x14', "\x20\x20"), "ly"}), {'p', 'o', 'l', 'y', END}},
        {"a tab function shows a tab", Join({"a", Function('\xE0', '\x30', "\xF1\x0A\xF1"), "b"}), {'a', 9, 'b', END}},
        {"other functions are hidden whole", Join({"a", Function('\xD4', '\x1A', "xy \xCC"), "b"}), {'a', 'b', END}},
        {"extended characters", "\xF0\x1F\x01\xF0\xF0\x1D\x04\xF0" "A\xF0\x1C\x04\xF0", {0xE4, 0x91, 'A', 0x92, END}},
        {"attribute codes are hidden", "\xF2\x0C\xF2on\xF3\x0C\xF3", {'o', 'n', END}},
        {"deleted text kept for undo is hidden", Join({"test", Undo('\x00'), "gone", Undo('\x02'), "too", Undo('\x03'), Undo('\x01'), "."}),
         {'t', 'e', 's', 't', '.', END}},
        {"other undo records keep their text", Join({Undo('\x02'), "kept", Undo('\x03')}), {'k', 'e', 'p', 't', END}},
        {"deleted text without its end hides the rest", Join({"a", Undo('\x00'), "bc"}), {'a', END}},
        {"a length below 4 passes the head only, never a step back", "a\xD4\x00\x01\x00" "b"s, {'a', 'b', END}},
        {"a length of 0 passes the head only", "a\xD4\x00\x00\x00" "b"s, {'a', 'b', END}},
        {"a function running past the end ends the text", "a\xD4\x00\xFF\x7F" "bc", {'a', END}},
        {"a code cut off at the end", "a\xD4", {'a', END}},
    };
    for (const Case& c : cases) {
        Wp6Doc d(Wp6File(c.body));
        EXPECT_EQ(d.Read(), c.expected) << c.name;
    }
}

// The first function starts at 16 + 4093 = 4109 and takes 30007 bytes, so 'b' is at 34116. Filling
// it with 'z' and the deleted text with 'q' makes a skip that ends too early show up in the
// result.
TEST(Wp6NextChar, FunctionsLongerThanTheBufferAndAcrossItsHalves) {
    std::string body(4093, 'a');
    body += Function('\xD4', '\x01', std::string(30000, 'z'));
    body += "b";
    body += Undo('\x00') + std::string(10000, 'q') + Undo('\x01');
    body += "c";
    Wp6Doc d(Wp6File(body));
    EXPECT_EQ(d.Text(&wp6::NextChar), std::string(4093, 'a') + "bc");
}

TEST(Wp6Header, TextStart) {
    struct HeaderCase {
        const char* name;
        std::string file;
        std::uint32_t start;
    };
    // In the second case the start is 0x1000, or 4096, and is cut to the file size of 12. An empty
    // text is thus one whose start equals the end of the data.
    const std::vector<HeaderCase> cases = {
        {"the u32 at offset 4", "\xFFWPC\x20\x00\x00\x00\x01"s + std::string(40, 'x'), 0x20},
        {"past the end of the file: empty", "\xFFWPC\x00\x10\x00\x00\x01"s + "abc", 12},
        {"a header cut short: empty", "\xFFWPC\x10"s, 5},
        {"an empty file", "", 0},
    };
    for (const HeaderCase& c : cases) {
        auto ctx = std::make_unique<DocContext>();
        ctx->TextStart = 777;  // left by the previous document
        auto bytes = Bytes(c.file);
        wp6::ApplyHeader(*ctx, bytes, static_cast<std::uint32_t>(bytes.size()));
        EXPECT_EQ(ctx->TextStart, c.start) << c.name;
        EXPECT_EQ(ctx->DataEnd, bytes.size()) << c.name;
    }
}

readertest::WrapResult Wrap(Wp6Doc& d, std::uint32_t at, int count) { return readertest::WrapAt(d, &wp6::WordWrap, at, count); }
std::uint32_t Last(const Doc& d) { return static_cast<std::uint32_t>(d.data.size()) - 1; }

// The 'f' is at 34 and the count is 7. Stepping back over e, d, c and the space lowers it to 3,
// passing the attribute code and the nine-byte function without counting them. The position
// becomes 19 and the move is 19 - 34 = -15.
TEST(Wp6WordWrap, BreaksAfterASoftSpaceOverFunctions) {
    Wp6Doc d(Wp6File(Join({"ab\x80" "cd", Function('\xD4', '\x1A', "  "), "\xF2\x0C\xF2" "ef"})));
    readertest::WrapResult r = Wrap(d, Last(d), 7);  // a b space c d e f
    EXPECT_EQ(r.pos, 16u + 3);           // on the 'c'
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.moved, static_cast<int>(16 + 3) - static_cast<int>(Last(d)));
}

// Before the 'g' only f, e, d, c, b and a count, which uses up the 7 without a break. A failed
// search must leave both count and position as they were.
TEST(Wp6WordWrap, NeverBreaksInsideAFunctionOrDeletedText) {
    Wp6Doc d(Wp6File(Join({"abc", Function('\xD4', '\x1A', "  "), "de", Undo('\x00'), "x y", Undo('\x01'), "fg"})));
    readertest::WrapResult r = Wrap(d, Last(d), 7);
    EXPECT_EQ(r.moved, 0);
    EXPECT_EQ(r.count, 7);
    EXPECT_EQ(r.pos, Last(d));
}

TEST(Wp6WordWrap, HardHyphenIsABreakAndTheLineStartStopsTheSearch) {
    Wp6Doc d(Wp6File("x y\xCC" "ab\x84" "cd"));
    readertest::WrapResult r = Wrap(d, Last(d), 5);
    EXPECT_EQ(r.pos, Last(d) - 1);
    EXPECT_EQ(r.count, 3);
    r = Wrap(d, Last(d), 40);  // the count runs past the line start
    EXPECT_EQ(r.pos, Last(d) - 1);
    // An end-of-line function with nothing inside (7 bytes) must stop the search just as a single
    // line-end byte does.
    Wp6Doc e(Wp6File(Join({"x y", Function('\xD0', '\x04', ""), "abcd"})));
    r = Wrap(e, Last(e), 40);
    EXPECT_EQ(r.moved, 0);
}

}  // namespace
