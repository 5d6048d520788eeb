/*
 * Scores a reader's text against the text files that converters left in the corpus. Both texts are
 * turned into code points, one from ANSI bytes and one from UTF-8, and then split by the same
 * rules into lower-case words. CompareWords counts the words they share in order, and
 * BestConverterMatch keeps the converter with the highest score. Files that can't be read count as
 * empty text, so a missing manifest gives no rows and a missing converter text is passed over.
 */
#include "modules/document/word/tests/word_compare.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "modules/document/word/ansi_charset.h"

namespace doc::test {
namespace {

// 0xD7 and 0xF7 are the multiplication and division signs among the Latin-1 letters. The last line
// lists the Windows ANSI letters that lie outside Latin-1. An apostrophe is no word character, so
// "don't" gives "don" and "t".
bool IsWordChar(char32_t c) {
    if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (c >= 0xC0 && c <= 0xFF) return c != 0xD7 && c != 0xF7;
    return c == 0x160 || c == 0x161 || c == 0x152 || c == 0x153 || c == 0x17D || c == 0x17E || c == 0x178;
}

char32_t Lower(char32_t c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
    return c;
}

std::vector<std::u32string> Split(const std::u32string& text) {
    std::vector<std::u32string> words;
    std::u32string cur;
    for (char32_t c : text) {
        if (IsWordChar(c)) {
            cur.push_back(Lower(c));
        } else if (!cur.empty()) {
            words.push_back(cur);
            cur.clear();
        }
    }
    if (!cur.empty()) words.push_back(cur);
    return words;
}

// Bytes 0x80 to 0x9F differ from Latin-1, so their entries are found by running UnicodeToAnsi
// backwards over 0x100 to 0x21FF. A byte that nothing maps to stays 0xFFFD, which ends a word.
char32_t AnsiToUnicode(unsigned char b) {
    static const std::vector<char32_t> table = [] {
        std::vector<char32_t> t(256);
        for (char32_t i = 0; i < 256; ++i) t[i] = (i < 0x80 || i >= 0xA0) ? i : 0xFFFD;
        for (char32_t u = 0x100; u < 0x2200; ++u) {
            std::uint8_t a = UnicodeToAnsi(static_cast<std::uint16_t>(u));
            if (a >= 0x80 && a < 0xA0) t[a] = u;
        }
        return t;
    }();
    return table[b];
}

}  // namespace

std::vector<std::u32string> AnsiWords(std::string_view ansi) {
    std::u32string text;
    for (unsigned char b : ansi) text.push_back(AnsiToUnicode(b));
    return Split(text);
}

std::vector<std::u32string> Utf8Words(std::string_view s) {
    std::u32string text;
    for (std::size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        // The leading bits give the length; a stray or invalid byte counts as one character. For
        // C3 A9, n is 2, the mask 0x1F leaves 3, and 3 * 64 + 0x29 gives 0xE9. A sequence cut off
        // by the end of the text keeps the bits read so far.
        int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
        char32_t c = n == 1 ? b : b & (0x7F >> n);
        for (int k = 1; k < n && i + k < s.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        if (c != 0xFEFF) text.push_back(c);
        i += static_cast<std::size_t>(n);
    }
    return Split(text);
}

WordMatch CompareWords(const std::vector<std::u32string>& ours, const std::vector<std::u32string>& theirs,
                       std::size_t limit) {
    const std::size_t n = std::min(ours.size(), limit);
    const std::size_t m = std::min(theirs.size(), limit);
    // Two rows are enough, as each cell needs only the row above and the cell to its left. For a b
    // c against a c d the result is 2, so recall and precision are both 2/3.
    std::vector<std::size_t> prev(m + 1, 0), cur(m + 1, 0);
    for (std::size_t i = 1; i <= n; ++i) {
        for (std::size_t j = 1; j <= m; ++j) {
            cur[j] = ours[i - 1] == theirs[j - 1] ? prev[j - 1] + 1 : std::max(prev[j], cur[j - 1]);
        }
        std::swap(prev, cur);
    }
    // The swap leaves the last finished row in prev. The sizes returned are the cut ones, so the
    // shares refer to the words compared.
    return WordMatch{prev[m], n, m};
}

std::string ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<CorpusRow> CorpusRows(const std::string& corpus, const std::vector<std::string>& dirs) {
    std::vector<CorpusRow> rows;
    std::istringstream in(ReadTextFile(corpus + "MANIFEST.tsv"));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        CorpusRow row;
        std::getline(fields, row.path, '\t');
        std::getline(fields, row.format, '\t');
        for (const auto& d : dirs) {
            // The added slash keeps "doc" from also taking paths under a directory such as "docx".
            if (row.path.rfind(d + "/", 0) == 0) rows.push_back(row);
        }
    }
    return rows;
}

ConverterMatch BestConverterMatch(const std::string& corpus, const std::string& path, std::string_view ansiText) {
    ConverterMatch best;
    const auto ours = AnsiWords(ansiText);
    for (const char* converter : {"antiword", "catdoc", "wvtext", "libreoffice", "wps2text"}) {
        auto theirs = Utf8Words(ReadTextFile(corpus + "expected/" + path + "." + converter + ".txt"));
        if (theirs.size() < 3) continue;
        WordMatch m = CompareWords(ours, theirs, 2500);
        // The smaller share counts, so neither lost words nor extra ones can hide behind the
        // other. On a tie the earlier converter stays.
        double score = std::min(m.Recall(), m.Precision());
        if (score > best.score) best = {score, converter, m};
    }
    return best;
}

}  // namespace doc::test
