#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/document/host/doc_find.h"
#include "modules/document/host/doc_print.h"
#include "modules/document/host/doc_text.h"
#include "modules/document/host/text_doc_fixture.h"

namespace wp {
namespace {

// Every hit of `what` from the start, each search going on from the previous hit's end.
std::vector<std::uint32_t> AllHits(const std::string& text, const std::string& what, bool matchCase = false) {
    TextDoc d(text);
    std::vector<std::uint32_t> hits;
    std::uint32_t from = 0;
    for (int guard = 0; guard < 100; ++guard) {
        auto hit = SearchForward(d.layout, what, matchCase, from);
        if (!hit) break;
        hits.push_back(hit->start);
        EXPECT_GT(hit->end, hit->start);
        from = hit->end;
    }
    return hits;
}

TEST(SearchForward, FindsEveryHit) {
    struct Case { const char* name; std::string text, what; bool matchCase; std::vector<std::uint32_t> want; };
    const std::vector<Case> cases = {
        {"TwoCats", "cat dog cat", "cat", false, {0, 8}},
        {"AdjacentHits", "hello", "l", false, {2, 3}},
        {"PartialMatchRetried", "hello", "lo", false, {3}},
        {"PartialMatchRetriedAab", "aab", "ab", false, {1}},
        {"AaabFindsAab", "aaab", "aab", false, {1}},
        {"CaseIgnored", "Cat cAT", "CAT", false, {0, 4}},
        {"CaseMatched", "Cat cAT cat", "cat", true, {8}},
        {"AcrossALineBreak", "the cat\r\ndog", "cat dog", false, {4}},
        {"TabMatchesSpace", "a\tb", "a b", false, {0}},
        {"NotThere", "abc", "abd", false, {}},
        {"HighBytes", "caf\xE9 caf\xE9", "caf\xE9", true, {0, 5}},
    };
    for (const Case& t : cases) EXPECT_EQ(AllHits(t.text, t.what, t.matchCase), t.want) << t.name;
}

TEST(SearchForward, EndsAtTheEndOfALongText) {
    std::string text(200000, 'a');
    TextDoc d(text);
    EXPECT_FALSE(SearchForward(d.layout, "ab", false, 0));
    text += "b";
    TextDoc e(text);
    auto hit = SearchForward(e.layout, "ab", false, 0);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->start, 199999u);
    EXPECT_EQ(hit->end, 200001u);
}

TEST(SearchForward, StartsFromAPageBeforeTheOffset) {
    std::string text;
    for (int i = 0; i < 100; ++i) text += "row " + std::to_string(i) + " x\r\n";
    TextDoc d(text, 10);
    CountLines(d.layout);
    const std::uint32_t from = static_cast<std::uint32_t>(text.find("row 55"));
    auto hit = SearchForward(d.layout, "x", false, from);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->start, text.find("x", from));
}

TEST(TextBetween, CopiesLineBreaksAsCrLfAndKeepsTheLastCharacter) {
    TextDoc d("ab\ncd");
    EXPECT_EQ(TextBetween(d.layout, 0, 5), "ab\r\ncd");
    TextDoc e("ab\r\ncd");
    EXPECT_EQ(TextBetween(e.layout, 0, 6), "ab\r\ncd");
    EXPECT_EQ(TextBetween(e.layout, 1, 5), "b\r\nc");
    TextDoc f("Hello");
    EXPECT_EQ(TextBetween(f.layout, 0, 5), "Hello");
    EXPECT_EQ(TextBetween(f.layout, 0, 500), "Hello");
    EXPECT_EQ(TextBetween(f.layout, 3, 3), "");
    // Many blank lines need more than one and a half bytes per byte.
    TextDoc g(std::string(1000, '\n'));
    EXPECT_EQ(TextBetween(g.layout, 0, 1000).size(), 2000u);
}

TEST(OffsetOfIndex, StepsOverTheLineCharacters) {
    TextDoc d("ab\r\ncdef\r\n");
    EXPECT_EQ(OffsetOfIndex(d.layout, 0, 0), 0u);
    EXPECT_EQ(OffsetOfIndex(d.layout, 0, 2), 3u);   // the line end (LF, the CR skipped)
    EXPECT_EQ(OffsetOfIndex(d.layout, 0, 9), 3u);
    EXPECT_EQ(OffsetOfIndex(d.layout, 4, 3), 7u);
}

class RecordingSink : public PageSink {
public:
    int PageWidth() const override { return 400; }
    int PageHeight() const override { return 100; }  // 10 lines of 10
    int LineHeight() const override { return 10; }
    int Margin() const override { return 8; }
    int Measure(const char*, int n) override { return 8 * n; }
    bool StartPage() override {
        pages.emplace_back();
        return true;
    }
    bool EndPage() override {
        ++ended;
        return true;
    }
    void DrawLine(int y, const char* text, int n) override {
        pages.back().push_back(std::to_string(y) + ":" + std::string(text, static_cast<std::size_t>(n)));
    }
    bool Continue() override {
        if (disturb) {
            // What a repaint of the view between two lines does.
            disturb->ctx.WrapWidth = 5;
            disturb->ctx.WordWrapOn = 1;
            PositionBuffer(*disturb, 3);
            LaidOutLine line;
            LayOutLine(*disturb, &line);
        }
        return cancelAfterLines < 0 || Lines() < cancelAfterLines;
    }
    Layout* disturb = nullptr;
    int Lines() const {
        int n = 0;
        for (auto& p : pages) n += static_cast<int>(p.size());
        return n;
    }
    std::vector<std::vector<std::string>> pages;
    int ended = 0;
    int cancelAfterLines = -1;
};

TEST(PrintRange, ThreePagesWithTheLinesInOrder) {
    std::string text;
    for (int i = 0; i < 25; ++i) text += "line " + std::to_string(i) + "\r\n";
    TextDoc d(text, 10);
    RecordingSink sink;
    EXPECT_EQ(PrintRange(d.layout, sink, 0, static_cast<std::uint32_t>(text.size())), 3);
    ASSERT_EQ(sink.pages.size(), 3u);
    EXPECT_EQ(sink.ended, 3);
    EXPECT_EQ(sink.pages[0].size(), 10u);
    EXPECT_EQ(sink.pages[2].size(), 5u);
    EXPECT_EQ(sink.pages[0][0], "0:line 0");
    EXPECT_EQ(sink.pages[1][0], "0:line 10");
    EXPECT_EQ(sink.pages[2][4], "40:line 24");
}

TEST(PrintRange, RepaintsBetweenLinesDoNotDisturbIt) {
    std::string text;
    for (int i = 0; i < 25; ++i) text += "line " + std::to_string(i) + " " + std::string(3000 * (i % 3 == 0), 'x') + "\r\n";
    TextDoc quiet(text, 10);
    RecordingSink want;
    PrintRange(quiet.layout, want, 0, static_cast<std::uint32_t>(text.size()));
    TextDoc d(text, 10);
    RecordingSink sink;
    sink.disturb = &d.layout;
    PrintRange(d.layout, sink, 0, static_cast<std::uint32_t>(text.size()));
    EXPECT_EQ(sink.pages, want.pages);
    EXPECT_GT(want.pages.size(), 3u);
}

TEST(PrintRange, KeepsTheLastCharacterAndWrapsAtThePrintableWidth) {
    TextDoc d(std::string(60, 'a') + " Hello");
    RecordingSink sink;
    PrintRange(d.layout, sink, 0, 66);
    ASSERT_EQ(sink.pages.size(), 1u);
    ASSERT_GE(sink.pages[0].size(), 2u);
    EXPECT_EQ(sink.pages[0].back().substr(sink.pages[0].back().size() - 5), "Hello");
    for (auto& l : sink.pages[0]) EXPECT_LE(8 * (l.size() - l.find(':') - 1), 400u) << l;
}

TEST(PrintRange, ACancelledJobStopsAndDoesNotEndThePage) {
    std::string text;
    for (int i = 0; i < 25; ++i) text += "line\r\n";
    TextDoc d(text, 10);
    RecordingSink sink;
    sink.cancelAfterLines = 4;
    PrintRange(d.layout, sink, 0, static_cast<std::uint32_t>(text.size()));
    EXPECT_EQ(sink.Lines(), 4);
    EXPECT_EQ(sink.ended, 0);
    EXPECT_EQ(d.ctx->WordWrapOn, 0);  // the record's wrap settings are left alone
}

}  // namespace
}  // namespace wp
