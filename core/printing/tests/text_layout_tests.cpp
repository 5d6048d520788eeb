// Breaking printed text into lines.
#include <gtest/gtest.h>

#include "core/printing/text_layout.h"

namespace {

using core::CharWidths;
using Lines = std::vector<std::string>;

// Gives every character the same width, so a test can count how many fit: at 10 wide, a width of
// 100 holds ten characters.
CharWidths Even(long w) {
    CharWidths widths{};
    widths.fill(w);
    return widths;
}

TEST(WrapText, LineEndsTabsAndBreaks) {
    struct Case {
        const char* what;
        std::string text;
        long width;  // characters are 10 wide
        Lines lines;
    };
    // "the quick " fills 100 exactly and the b no longer fits, so the break goes back to the blank
    // before it. In "aaaa     bbbb" the scan stops on a blank, and the whole run of blanks around
    // it is dropped.
    const Case cases[] = {
        {"one short line", "hello", 100, {"hello"}},
        {"an empty text is one empty line", "", 100, {""}},
        {"CR LF, LF and CR each end a line", "a\r\nb\nc\rd", 100, {"a", "b", "c", "d"}},
        {"a trailing line end adds no line", "a\r\n", 100, {"a"}},
        {"empty lines in between stay", "a\r\n\r\nb", 100, {"a", "", "b"}},
        {"breaks after the last blank that fits", "the quick brown fox", 100, {"the quick", "brown fox"}},
        {"blanks at a break are dropped", "aaaa     bbbb", 50, {"aaaa", "bbbb"}},
        {"a word wider than the line breaks inside", "abcdefghijkl", 50, {"abcde", "fghij", "kl"}},
        {"a line exactly as wide fits", "abcde", 50, {"abcde"}},
        {"tabs go to multiples of eight", "a\tb", 1000, {"a       b"}},
        {"a page narrower than one character still prints it", "ab", 5, {"a", "b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(core::WrapText(c.text, Even(10), c.width), c.lines) << c.what;
}

TEST(WrapText, WidthsComeFromTheFontPerCharacter) {
    CharWidths widths = Even(10);
    widths[static_cast<unsigned char>('W')] = 30;
    // 30 + 10 + 30 gives 70. In the wrap below two W fill 60, and the rest needs 30 + 10 + 20,
    // which fits exactly.
    EXPECT_EQ(core::TextWidth("WiW", widths), 70);
    EXPECT_EQ(core::WrapText("WWW ii", widths, 60), (Lines{"WW", "W ii"}));
}

TEST(WrapText, HighBytesAreMeasuredAsCharacters) {
    CharWidths widths = Even(10);
    // 0xE9 is negative where char is signed, so it must be turned into an unsigned index. Three
    // letters and this one make 30 + 40 = 70, and the blank after them falls at the break.
    widths[0xE9] = 40;
    EXPECT_EQ(core::WrapText("caf\xE9 x", widths, 70), (Lines{"caf\xE9", "x"}));
}

TEST(WrapText, ALongTextIsLaidOutWhole) {
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "word" + std::to_string(i % 10) + (i % 7 == 6 ? "\r\n" : " ");
    Lines lines = core::WrapText(text, Even(10), 300);
    std::string joined;
    size_t words = 0;
    for (const std::string& line : lines) {
        EXPECT_LE(core::TextWidth(line, Even(10)), 300);
        // Counting whole words over all lines shows that no break lost, doubled or split one.
        for (size_t at = line.find("word"); at != std::string::npos; at = line.find("word", at + 1)) ++words;
    }
    EXPECT_EQ(words, 20000u);
}

}  // namespace
