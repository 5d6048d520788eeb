// Every Ami Pro document of the corpus read to its end under the sanitizers.
// No converter reads Ami Pro, so the words are checked against the same
// document saved by WordPerfect where there is one, and against their first
// words and the absence of markup otherwise.
#include <gtest/gtest.h>

#include <cstdio>

#include "modules/document/amipro/amipro_format.h"
#include "modules/document/reader_common/testing/reader_harness.h"

namespace {

using namespace readertest;

std::string ReadAmiPro(const std::vector<std::uint8_t>& bytes) {
    Doc d(bytes);
    auto text = amipro::LocateText(bytes);
    if (!text) return "(refused)";
    amipro::ApplyText(*d.ctx, *text);
    EXPECT_TRUE(amipro::FirstPage(d.w));
    return d.Text(&amipro::NextChar);
}

TEST(AmiProCorpus, EveryFileReadsToItsEndWithoutMarkup) {
    auto files = CorpusFiles("sam");
    ASSERT_FALSE(files.empty());
    for (const std::string& f : files) {
        std::string text = ReadAmiPro(ReadCorpusFile(f));
        for (const char* markup : {"<:", "<+", "@Normal@", "@Body Text@", "[Embedded]", "[edoc]", "[ver]"})
            EXPECT_EQ(text.find(markup), std::string::npos) << f << " shows " << markup;
    }
}

TEST(AmiProCorpus, FirstWords) {
    struct Case {
        const char* file;
        const char* words;
    };
    const Case cases[] = {
        {"sam/opf-testAmiPro30.sam", "Sluwe Sjaantje sloeg de slome slager Sluwe Sjaantje"},
        {"sam/synthetic-basic.sam", "NATIVE SMOKE DOCUMENT INVENTED CONTENT ONLY"},
        {"sam/HexEdit2-README.SAM", "H E X E D I T 2 Version 1 04 An OS 2 Presentation Manager binary file editor"},
    };
    for (const Case& c : cases) {
        auto got = Words(FromAnsi(ReadAmiPro(ReadCorpusFile(c.file))));
        auto want = Words(FromAnsi(c.words));
        ASSERT_GE(got.size(), want.size()) << c.file;
        EXPECT_TRUE(std::equal(want.begin(), want.end(), got.begin())) << c.file;
    }
}

TEST(AmiProCorpus, MatchesTheSameDocumentSavedByWordPerfect) {
    std::string text = ReadAmiPro(ReadCorpusFile("sam/opf-testAmiPro30.sam"));
    WordMatch m = MatchWords(text, ExpectedText("wp6/opf-testWordPerfect_6_61.wpd", "wpd2text"));
    std::printf("sam/opf-testAmiPro30.sam: %zu of %zu words in order, %zu shown\n", m.common, m.expected, m.got);
    EXPECT_EQ(m.common, m.expected);
    EXPECT_EQ(m.got, m.expected);
}

}  // namespace
