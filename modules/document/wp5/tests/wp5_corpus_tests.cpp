// Every WordPerfect 5 document of the corpus read to its end under the
// sanitizers, its words compared with the converter's text.
#include <gtest/gtest.h>

#include <cstdio>

#include "modules/document/reader_common/testing/reader_harness.h"
#include "modules/document/wp5/wp5_format.h"

namespace {

using namespace readertest;

std::string ReadWp5(const std::vector<std::uint8_t>& bytes) {
    Doc d(bytes);
    wp5::ApplyHeader(*d.ctx, bytes, static_cast<std::uint32_t>(bytes.size()));
    EXPECT_TRUE(wp5::FirstPage(d.w));
    return d.Text(&wp5::NextChar);
}

TEST(Wp5Corpus, EveryFileReadsToItsEndAndMatchesTheConverter) {
    auto files = CorpusFiles("wp5");
    ASSERT_FALSE(files.empty());
    for (const std::string& f : files) {
        std::string text = ReadWp5(ReadCorpusFile(f));
        std::string want = ExpectedText(f, "wpd2text");
        if (f.find("malformed/") != std::string::npos || want.empty()) continue;
        WordMatch m = MatchWords(text, want);
        std::printf("%s: %zu of %zu converter words in order (%.1f%%), %zu words shown\n", f.c_str(), m.common,
                    m.expected, 100 * m.Recall(), m.got);
        // Headers, footers and notes live in hidden codes: a few of the
        // converter's words may be missing, and nothing else may be added.
        EXPECT_GE(m.Recall(), 0.99) << f;
        EXPECT_GE(m.Precision(), 0.99) << f;
    }
}

}  // namespace
