/*
 * Checks, on documents held in memory, where the text of an Ami Pro file lies, what its markup
 * leaves to show, and where a line may break. The reading tests share a fixture that locates the
 * text, applies it to the record and goes to the first page, after which NextChar is called up to
 * its end code. LocateText and ApplyText also have tests that call them directly. The wrap tests
 * give a file position and a count of shown characters and check both afterwards.
 */
#include "modules/document/amipro/amipro_format.h"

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

// 28 bytes long with the text right behind it, so its size is the text start from which the wrap
// tests count their positions.
const std::string kHeader = "[ver]\r\n\t4\r\n[sty]\r\n\r\n[edoc]\r\n";

// FirstPage comes last because it goes back to the text start that ApplyText stores. EXPECT lets
// the constructor run on after a failure, hence the separate test before the range is
// dereferenced.
struct AmiDoc : Doc {
    explicit AmiDoc(const std::string& file) : Doc(Bytes(file)) {
        auto text = amipro::LocateText(data);
        EXPECT_TRUE(text.has_value());
        if (text) amipro::ApplyText(*ctx, *text);
        EXPECT_TRUE(amipro::FirstPage(w));
    }
    std::vector<std::uint16_t> Read() { return ReadAll(&amipro::NextChar); }
};

struct Case {
    const char* name;
    std::string text;
    std::vector<std::uint16_t> expected;
};

TEST(AmiProNextChar, Markup) {
    // The backslash escape turns 'i' (0x69) into 0x69 ^ 0x80 = 0xE9. The literal holding 0xFF is
    // split because the 'c' after it would otherwise be taken as one more hex digit.
    const std::vector<Case> cases = {
        {"plain text", "Ab c", {'A', 'b', ' ', 'c', END}},
        {"two '<' show one, two '>' show one", "a<<b>>c", {'a', '<', 'b', '>', 'c', END}},
        {"'<' backslash x: x with its top bit flipped", "caf<\\i>s", {'c', 'a', 'f', 0xE9, 's', END}},
        {"a tag shows nothing", "a<:f240,1Roman 10cpi,0,0,0>b<+B>c", {'a', 'b', 'c', END}},
        {"nested tags show nothing", "a<:p<* >>b<:h<*.>\r\nhead\r\n\r\n>c", {'a', 'b', 'c', END}},
        {"'<>' shows nothing", "a<>b", {'a', 'b', END}},
        {"'<**>' breaks the line", "B::Ware<**>Dedham", {'B', ':', ':', 'W', 'a', 'r', 'e', NL, 'D', 'e', 'd', 'h', 'a', 'm', END}},
        {"a stray '>' is passed with the byte after it", "a>xb", {'a', 'b', END}},
        {"a style name shows nothing", "@Body Text@Hi", {'H', 'i', END}},
        {"a lone '@' is text", "bcb@bware.com", {'b', 'c', 'b', '@', 'b', 'w', 'a', 'r', 'e', '.', 'c', 'o', 'm', END}},
        {"the style search stops at a line end", "a@b\r\nc@d", {'a', '@', 'b', 'c', '@', 'd', END}},
        {"'@' pairs further apart than 50 bytes are text", Join({"@", std::string(51, 'x'), "@"}),
         [] {
             // 51 bytes lie between the signs, one over the limit, so both signs and all between
             // them show.
             std::vector<std::uint16_t> v{'@'};
             v.insert(v.end(), 51, 'x');
             v.push_back('@');
             v.push_back(END);
             return v;
         }()},
        {"an empty line ends the paragraph", "one\r\n\r\ntwo\n\nthree", {'o', 'n', 'e', NL, 't', 'w', 'o', NL, 't', 'h', 'r', 'e', 'e', END}},
        {"a single line end is the file's wrapping, even inside a word", "that t\r\nheir", {'t', 'h', 'a', 't', ' ', 't', 'h', 'e', 'i', 'r', END}},
        {"tab, control bytes and 0xFF", "a\tb\x01\x1F\xFF" "c", {'a', '\t', 'b', 'c', END}},
        {"Windows ANSI letters pass", "\xE4\xE9\xFC", {0xE4, 0xE9, 0xFC, END}},
        {"a tag without its end ends the text", "a<:f240", {'a', END}},
        {"an escape cut off at the end", "a<\\", {'a', END}},
    };
    for (const Case& c : cases) {
        AmiDoc d(kHeader + c.text);
        EXPECT_EQ(d.Read(), c.expected) << c.name;
    }
}

TEST(AmiProText, WhereTheTextLies) {
    struct TextCase {
        const char* name;
        std::string file;
        std::uint32_t start, end;
    };
    // Stops before the line end so that each case brings its own. With h = 17, the next-section
    // case starts at 19 and its "ab" and two CR LF take 6 bytes, so it ends at 25, on the opening
    // bracket.
    const std::string head = "[ver]\r\n\t4\r\n[edoc]";
    const auto h = static_cast<std::uint32_t>(head.size());
    const std::vector<TextCase> cases = {
        {"after [edoc] and its CR LF", head + "\r\nabc", h + 2, h + 5},
        {"after [edoc] and its LF only", head + "\nabc", h + 1, h + 4},
        {"a second line end is text", head + "\r\n\r\nabc", h + 2, h + 7},
        {"the text ends at the next section line", head + "\r\nab\r\n\r\n[Embedded]\r\n0042\r\n", h + 2, h + 8},
        {"a bracket inside a line is text", head + "\r\nsee [1] here\r\n[not a section\r\n", h + 2, h + 32},
        {"the first NUL byte ends the text", head + "\r\nab\0cd"s, h + 2, h + 4},
        {"no [ver]: the file from its start", "plain\r\ntext", 0, 11},
        {"an empty file", "", 0, 0},
    };
    for (const TextCase& c : cases) {
        auto bytes = Bytes(c.file);
        auto r = amipro::LocateText(bytes);
        ASSERT_TRUE(r.has_value()) << c.name;
        EXPECT_EQ(r->start, c.start) << c.name;
        EXPECT_EQ(r->end, c.end) << c.name;
    }
    EXPECT_FALSE(amipro::LocateText(Bytes("[ver]\r\n\t4\r\n[sty]\r\n")).has_value()) << "no [edoc]: refused";
    // The s suffix keeps the bytes behind the NUL in the string; a plain literal would be cut
    // there and hold no "[edoc]" at all.
    EXPECT_FALSE(amipro::LocateText(Bytes("[ver]\r\n\0[edoc]\r\nx"s)).has_value()) << "[edoc] after the first NUL";
}

TEST(AmiProText, ApplyTextSetsTheReadingStateAndForgetsThePreviousDocument) {
    auto ctx = std::make_unique<DocContext>();
    // These stand for what an earlier document left behind; applying a new range, even an empty
    // one, has to clear them.
    ctx->TextStart = 999;
    ctx->TopPage = 3;
    ctx->HorzOffset = -40;
    ctx->FindActive = 1;
    amipro::ApplyText(*ctx, {0, 0});
    EXPECT_EQ(ctx->TextStart, 0u);
    EXPECT_EQ(ctx->DataEnd, 0u);
    EXPECT_EQ(ctx->TopPage, 0);
    EXPECT_EQ(ctx->HorzOffset, 0);
    EXPECT_EQ(ctx->FindActive, 0);
}

TEST(AmiProNextChar, LongTagsAcrossTheBufferHalves) {
    std::string text(4000, 'a');
    // The tag fills file offsets 4028 to 13033, so the window has to move while the reader is
    // still looking for the closing '>'.
    text += "<:R1," + std::string(9000, '7') + ">b";
    AmiDoc d(kHeader + text);
    EXPECT_EQ(d.Text(&amipro::NextChar), std::string(4000, 'a') + "b");
}

readertest::WrapResult Wrap(AmiDoc& d, std::uint32_t at, int count) { return readertest::WrapAt(d, &amipro::WordWrap, at, count); }

TEST(AmiProWordWrap, BreaksOnlyAtCharactersThatShow) {
    // The spaces and dots inside the tag and the style name are no breaks.
    AmiDoc d(kHeader + "@Body Text@ab.cd<:f240,1Roman 10cpi,0,0,0>efgh");
    const auto h = static_cast<std::uint32_t>(kHeader.size());
    const std::uint32_t last = static_cast<std::uint32_t>(d.data.size()) - 1;
    // The position goes back 31 bytes, from 73 to 42, but the count drops by only 6, for the
    // characters c to h: tag bytes move the position without being counted.
    readertest::WrapResult r = Wrap(d, last, 9);  // a b . c d e f g h
    EXPECT_EQ(r.pos, h + 14);         // after the '.'
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.moved, static_cast<int>(h + 14) - static_cast<int>(last));
}

TEST(AmiProWordWrap, ReadsTheLineFromItsParagraphAcrossFileLines) {
    AmiDoc d(kHeader + "first\r\n\r\nab cd\r\nefgh");
    const std::uint32_t last = static_cast<std::uint32_t>(d.data.size()) - 1;
    const auto h = static_cast<std::uint32_t>(kHeader.size());
    // The CR LF between 'd' and 'e' shows nothing and is not counted, so the 9 characters reach
    // back exactly to the 'a' that opens the paragraph.
    readertest::WrapResult r = Wrap(d, last, 9);  // a b space c d e f g h
    EXPECT_EQ(r.pos, h + 12);         // on the 'c'
    EXPECT_EQ(r.count, 3);
    // A count that reaches back past the paragraph start takes no break before it.
    AmiDoc e(kHeader + "x y\r\n\r\nabcdef");
    const std::uint32_t f = static_cast<std::uint32_t>(e.data.size()) - 1;
    // The paragraph has only 6 characters and no break; the space in "x y" lies before its start,
    // so position and count come back unchanged.
    r = Wrap(e, f, 30);
    EXPECT_EQ(r.moved, 0);
    EXPECT_EQ(r.count, 30);
    EXPECT_EQ(r.pos, f);
}

}  // namespace
