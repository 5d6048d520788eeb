// Every WordPerfect 6 document of the corpus read to its end under the
// sanitizers, its words compared with the converter's text.
#include <gtest/gtest.h>

#include <cstdio>

#include "modules/document/reader_common/testing/reader_harness.h"
#include "modules/document/wp6/wp6_format.h"

namespace {

using namespace readertest;

std::string ReadWp6(const std::vector<std::uint8_t>& bytes) {
    Doc d(bytes);
    wp6::ApplyHeader(*d.ctx, bytes, static_cast<std::uint32_t>(bytes.size()));
    EXPECT_TRUE(wp6::FirstPage(d.w));
    return d.Text(&wp6::NextChar);
}

TEST(Wp6Corpus, EveryFileReadsToItsEndAndMatchesTheConverter) {
    auto files = CorpusFiles("wp6");
    ASSERT_FALSE(files.empty());
    for (const std::string& f : files) {
        std::string text = ReadWp6(ReadCorpusFile(f));
        std::string want = ExpectedText(f, "wpd2text");
        if (f.find("malformed/") != std::string::npos || want.empty()) continue;
        WordMatch m = MatchWords(text, want);
        std::printf("%s: %zu of %zu converter words in order (%.1f%%), %zu words shown\n", f.c_str(), m.common,
                    m.expected, 100 * m.Recall(), m.got);
        // Footnotes, headers and footers are kept in the document's prefix and
        // are not shown (3% of the long report's words); a word written with a
        // hard or soft hyphen may count as one word or two. Nothing may be added.
        EXPECT_GE(m.Recall(), 0.96) << f;
        EXPECT_GE(m.Precision(), 0.99) << f;
    }
}

}  // namespace
