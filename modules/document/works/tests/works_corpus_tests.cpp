// Every Works file of the corpus through the reader's portable path: none may
// fail to end, and each readable one matches a converter's words in order.
#include <gtest/gtest.h>

#include <cstdio>

#include "modules/document/word/tests/compound_file_test_reader.h"
#include "modules/document/word/tests/read_all_text.h"
#include "modules/document/word/tests/word_compare.h"
#include "modules/document/word/word_layout.h"
#include "modules/document/works/works_reader.h"

namespace {

const std::string kCorpus = std::string(TARVEL_CORPUS_DIR) + "/";

// What reading one file gave. A refused file leaves opened false and the text empty; hung is set
// by ReadAllText when the reading does not come to its end.
struct WorksText {
    bool opened = false;
    bool hung = false;
    std::string text;
};

WorksText ReadWorks(const std::vector<std::uint8_t>& file) {
    WorksText out;
    // Holds the bytes the layout refers to: the file itself, or the stream or text that replaces
    // it for a compound file.
    std::vector<std::uint8_t> data = file;
    std::optional<doc::WorksLayout> layout;
    if (doc::IsCompoundFile(file)) {
        if (auto mn0 = doc::test::ReadCompoundStream(file, "MN0")) {
            data = *mn0;
            layout = doc::WorksHeaderLayout(data, static_cast<std::uint32_t>(data.size()));
        } else if (auto contents = doc::test::ReadCompoundStream(file, "CONTENTS")) {
            if (auto text = doc::WorksContentsText(*contents)) {
                data = *text;
                // WorksContentsText has already taken the text out of its stream, so the layout is
                // the whole buffer from 0, with no header to step over.
                layout = doc::WorksLayout{0, static_cast<std::uint32_t>(data.size())};
            }
        }
    } else {
        layout = doc::WorksHeaderLayout(data, static_cast<std::uint32_t>(data.size()));
    }
    if (!layout) return out;
    out.opened = true;
    doc::test::MemoryDoc d(data);
    doc::ApplyWorksLayout(*d.ctx, *layout, static_cast<std::uint32_t>(data.size()));
    doc::WorksFirstPage(d.window);
    // The limit grows with the input so that a reader that stops advancing is caught: 500 bytes
    // allow 2000 steps.
    out.text = doc::test::ReadAllText(d.window, &doc::WorksNextChar, data.size() * 2 + 1000, &out.hung);
    return out;
}

}  // namespace

TEST(WorksCorpus, EveryFileEndsAndReadableFilesMatchAConverter) {
    auto rows = doc::test::CorpusRows(kCorpus, {"wps"});
    ASSERT_FALSE(rows.empty()) << "no corpus files listed in " << kCorpus;
    int matched = 0, compared = 0;
    for (const auto& row : rows) {
        auto result = ReadWorks(doc::test::ReadWholeFile((kCorpus + row.path).c_str()));
        EXPECT_FALSE(result.hung) << row.path;
        // A malformed file only has to come to an end; whether it opens and what it shows are left
        // open.
        if (row.path.find("/malformed/") != std::string::npos) continue;
        EXPECT_TRUE(result.opened) << row.path;
        auto best = doc::test::BestConverterMatch(kCorpus, row.path, result.text);
        // A negative score means there was nothing to compare with, so such a file is not counted
        // in compared.
        if (best.score < 0) {
            // The converters find no words (an empty document): neither may we.
            EXPECT_EQ(doc::test::AnsiWords(result.text).size(), 0u) << row.path;
            continue;
        }
        ++compared;
        if (best.score >= 0.95) ++matched;
        // An expectation and not an assertion, so that one poor match does not stop the loop and
        // the totals printed at the end cover the whole corpus.
        EXPECT_GE(best.score, 0.95) << row.path << " best converter " << best.converter;
        // Set this environment variable to get a line of recall and precision for a compared
        // document, passing ones included.
        if (getenv("WORD_CORPUS_REPORT")) {
            std::printf("%-45s %-17s %-11s recall %.3f precision %.3f\n", row.path.c_str(), row.format.c_str(),
                        best.converter.c_str(), best.match.Recall(), best.match.Precision());
        }
    }
    std::printf("Works corpus: %d of %d compared documents match a converter's words\n", matched, compared);
}
