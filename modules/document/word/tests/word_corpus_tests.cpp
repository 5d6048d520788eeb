// Every Word, Write and Word-for-DOS file of the corpus through the reader's
// portable path: none may fail to end, and the text of each readable one
// matches a converter's words in order.
#include <gtest/gtest.h>

#include <cstdio>

#include "modules/document/word/tests/compound_file_test_reader.h"
#include "modules/document/word/tests/word_compare.h"
#include "modules/document/word/tests/word_document_text.h"

namespace {

const std::string kCorpus = std::string(TARVEL_CORPUS_DIR) + "/";

// Words in common with the best converter, as a share of both texts.
// Default for a readable document: 0.95. Exceptions, each for a stated reason.
struct Tolerance {
    const char* path;
    double minScore;  // below 0: not compared
    bool opens;
    const char* why;
};
const Tolerance kTolerances[] = {
    {"doc/word97-nwe-test13.doc", 0.70, true, "converters print footnote marks as numbers"},
    {"doc/word97-tika-testLargeOLEDoc.doc", -1, true, "the main text is an embedded object"},
    {"doc/word97-tika-testWORD_protected_passtika.doc", -1, false, "encrypted: refused"},
};

const Tolerance* ToleranceOf(const std::string& path) {
    for (const auto& t : kTolerances) {
        if (path == t.path) return &t;
    }
    return nullptr;
}

}  // namespace

TEST(WordCorpus, EveryFileEndsAndReadableFilesMatchAConverter) {
    auto rows = doc::test::CorpusRows(kCorpus, {"doc", "wri"});
    ASSERT_FALSE(rows.empty()) << "no corpus files listed in " << kCorpus;
    int matched = 0, compared = 0;
    for (const auto& row : rows) {
        auto file = doc::test::ReadWholeFile((kCorpus + row.path).c_str());
        auto result = doc::test::WordDocumentText(file);
        EXPECT_FALSE(result.hung) << row.path;
        if (row.path.find("/malformed/") != std::string::npos) continue;
        const Tolerance* tol = ToleranceOf(row.path);
        EXPECT_EQ(result.opened, tol ? tol->opens : true) << row.path;
        double minScore = tol ? tol->minScore : 0.95;
        if (minScore < 0) continue;
        auto best = doc::test::BestConverterMatch(kCorpus, row.path, result.text);
        ++compared;
        if (best.score >= minScore) ++matched;
        EXPECT_GE(best.score, minScore) << row.path << " best converter " << best.converter;
        if (getenv("WORD_CORPUS_REPORT")) {
            std::printf("%-50s %-13s %-11s recall %.3f precision %.3f\n", row.path.c_str(), row.format.c_str(),
                        best.converter.c_str(), best.match.Recall(), best.match.Precision());
        }
    }
    std::printf("Word and Write corpus: %d of %d compared documents match a converter's words\n", matched, compared);
}
