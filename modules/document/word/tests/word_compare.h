// Comparing a reader's text with a converter's text by words, formatting
// aside: words are runs of letters and digits (Latin-1 letters included), in
// order, without regard to case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace doc::test {

// Words of Windows ANSI text (the reader's output).
std::vector<std::u32string> AnsiWords(std::string_view ansi);
// Words of UTF-8 text (a converter's output; a byte-order mark is ignored).
std::vector<std::u32string> Utf8Words(std::string_view utf8);

struct WordMatch {
    std::size_t common = 0;    // words in common, in order
    std::size_t ours = 0;      // words of the reader (as compared)
    std::size_t theirs = 0;    // words of the converter (as compared)
    double Recall() const { return theirs ? double(common) / double(theirs) : 1.0; }
    double Precision() const { return ours ? double(common) / double(ours) : 1.0; }
};

// The longest common subsequence of the two word lists, each cut to its
// first `limit` words.
WordMatch CompareWords(const std::vector<std::u32string>& ours, const std::vector<std::u32string>& theirs,
                       std::size_t limit = 4000);

std::string ReadTextFile(const std::string& path);

// The corpus of real documents: its rows for some directories, and the best
// match of a text with the converters' texts of one file.
struct CorpusRow {
    std::string path;    // relative to the corpus
    std::string format;  // the manifest's finer format name
};
std::vector<CorpusRow> CorpusRows(const std::string& corpus, const std::vector<std::string>& dirs);

struct ConverterMatch {
    double score = -1;  // the smaller of recall and precision; -1 when no converter has text
    std::string converter;
    WordMatch match;
};
ConverterMatch BestConverterMatch(const std::string& corpus, const std::string& path, std::string_view ansiText);

}  // namespace doc::test
