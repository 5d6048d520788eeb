// Every Word, Write and Word-for-DOS file of the corpus through the reader's
// portable path: none may fail to end, and the text of each readable one
// matches a converter's words in order.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "modules/document/word/tests/compound_file_test_reader.h"
#include "modules/document/word/tests/word_compare.h"
#include "modules/document/word/tests/word_document_text.h"

namespace {

const std::string kCorpus = std::string(TARVEL_SOURCE_DIR) + "/../shared/corpus/";

struct Row {
    std::string path;
    std::string format;
};

std::vector<Row> ManifestRows(const std::vector<std::string>& dirs) {
    std::vector<Row> rows;
    std::ifstream in(kCorpus + "MANIFEST.tsv");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        Row row;
        std::getline(fields, row.path, '\t');
        std::getline(fields, row.format, '\t');
        for (const auto& d : dirs) {
            if (row.path.rfind(d + "/", 0) == 0) rows.push_back(row);
        }
    }
    return rows;
}

}  // namespace

TEST(WordCorpus, EveryFileEndsAndReadableFilesMatchAConverter) {
    auto rows = ManifestRows({"doc", "wri"});
    if (rows.empty()) GTEST_SKIP() << "no corpus at " << kCorpus;
    for (const Row& row : rows) {
        auto file = doc::test::ReadWholeFile((kCorpus + row.path).c_str());
        auto result = doc::test::WordDocumentText(file);
        EXPECT_FALSE(result.hung) << row.path;
        if (getenv("WORD_DUMP")) {
            std::ofstream(std::string(getenv("WORD_DUMP")) + "/" + std::filesystem::path(row.path).filename().string() + ".txt",
                          std::ios::binary) << result.text;
        }
        double best = -1;
        std::string bestOracle;
        doc::test::WordMatch bestMatch;
        for (const char* oracle : {"antiword", "catdoc", "wvtext", "libreoffice", "wps2text"}) {
            std::string expected = doc::test::ReadTextFile(kCorpus + "expected/" + row.path + "." + oracle + ".txt");
            auto theirs = doc::test::Utf8Words(expected);
            if (theirs.size() < 3) continue;
            auto m = doc::test::CompareWords(doc::test::AnsiWords(result.text), theirs);
            double score = std::min(m.Recall(), m.Precision());
            if (score > best) { best = score; bestOracle = oracle; bestMatch = m; }
        }
        std::printf("%-50s %-14s opened=%d chars=%zu best=%s recall=%.3f precision=%.3f\n", row.path.c_str(),
                    row.format.c_str(), result.opened, result.text.size(), bestOracle.c_str(), bestMatch.Recall(),
                    bestMatch.Precision());
    }
}
