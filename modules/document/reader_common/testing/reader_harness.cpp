#include "modules/document/reader_common/testing/reader_harness.h"

#include <algorithm>

namespace readertest {

std::u32string FromAnsi(const std::string& s) {
    // 0x80..0x9F of code page 1252; 0 where it has no character.
    static constexpr char32_t k80[32] = {
        0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
        0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
    };
    std::u32string out;
    for (unsigned char c : s) out += (c >= 0x80 && c < 0xA0) ? k80[c - 0x80] : static_cast<char32_t>(c);
    return out;
}

std::u32string FromUtf8(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += static_cast<std::size_t>(n);
        if (cp != 0xFEFF) out += cp;
    }
    return out;
}

std::vector<std::u32string> Words(const std::u32string& s) {
    auto isWordChar = [](char32_t c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
               (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
    };
    std::vector<std::u32string> words;
    std::u32string cur;
    for (char32_t c : s) {
        if (isWordChar(c)) {
            cur += c;
        } else if (!cur.empty()) {
            words.push_back(cur);
            cur.clear();
        }
    }
    if (!cur.empty()) words.push_back(cur);
    return words;
}

std::size_t CommonWords(const std::vector<std::u32string>& a, const std::vector<std::u32string>& b) {
    std::vector<std::size_t> prev(b.size() + 1, 0), row(b.size() + 1, 0);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j)
            row[j] = a[i - 1] == b[j - 1] ? prev[j - 1] + 1 : std::max(prev[j], row[j - 1]);
        std::swap(prev, row);
    }
    return prev[b.size()];
}

}  // namespace readertest

#include <filesystem>

namespace readertest {

std::string CorpusDir() { return TARVEL_CORPUS_DIR; }

std::vector<std::string> CorpusFiles(const std::string& sub) {
    std::vector<std::string> files;
    const std::string root = CorpusDir();
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root + "/" + sub, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file()) files.push_back(std::filesystem::relative(it->path(), root).generic_string());
    }
    std::sort(files.begin(), files.end());
    if (files.empty()) ADD_FAILURE() << "no corpus files in " << root << "/" << sub;
    return files;
}

std::vector<std::uint8_t> ReadCorpusFile(const std::string& relPath) {
    const std::string path = CorpusDir() + "/" + relPath;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) ADD_FAILURE() << "corpus file missing: " << path;
    return ReadFileBytes(path);
}

std::string ExpectedText(const std::string& relPath, const std::string& oracle) {
    auto bytes = ReadFileBytes(CorpusDir() + "/expected/" + relPath + "." + oracle + ".txt");
    return {bytes.begin(), bytes.end()};
}

WordMatch MatchWords(const std::string& ansiText, const std::string& utf8Expected) {
    auto got = Words(FromAnsi(ansiText));
    auto want = Words(FromUtf8(utf8Expected));
    return {want.size(), got.size(), CommonWords(want, got)};
}

}  // namespace readertest

#include "modules/document/reader_common/testing/byte_mutator.h"

namespace readertest {

void ExerciseReader(Doc& d, NextCharFn next, WordWrapFn wrap, std::uint64_t seed) {
    std::vector<std::uint32_t> at;
    d.ReadAll(next, &at);
    if (at.empty()) return;
    ByteMutator pick(seed);
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t from = at[pick.Below(at.size())];
        const int count = 1 + static_cast<int>(pick.Below(300));
        d.PlaceAt(from);
        int n = count;
        int moved = wrap(d.w, &n);
        ASSERT_TRUE(doc::DocWindow::InBuffer(d.ctx->BufPos)) << "BufPos " << d.ctx->BufPos;
        ASSERT_LE(moved, 0);
        ASSERT_LE(n, count);
        ASSERT_GE(n, 1);
        ASSERT_EQ(static_cast<std::int64_t>(d.FilePos()), static_cast<std::int64_t>(from) + moved);
        // Reading on from the wrap point still reaches the end.
        for (std::size_t guard = 0; guard <= d.data.size() + 2; ++guard) {
            std::uint16_t ch = next(d.w);
            ASSERT_TRUE(doc::DocWindow::InBuffer(d.ctx->BufPos));
            if (ch == NEXTCHAR_END) break;
            d.ctx->BufPos = static_cast<std::int16_t>(d.ctx->BufPos + 1);
        }
    }
}

std::vector<std::uint8_t> ShortenedWpSeed(const std::vector<std::uint8_t>& file, std::size_t textBytes) {
    if (file.size() < 16) return file;
    std::uint32_t start = file[4] | (file[5] << 8) | (file[6] << 16) | (static_cast<std::uint32_t>(file[7]) << 24);
    if (start < 16 || start >= file.size()) return file;
    std::vector<std::uint8_t> seed(file.begin(), file.begin() + 16);
    seed[4] = 16;
    seed[5] = seed[6] = seed[7] = 0;
    std::size_t n = std::min(textBytes, file.size() - start);
    seed.insert(seed.end(), file.begin() + start, file.begin() + static_cast<std::ptrdiff_t>(start + n));
    return seed;
}

}  // namespace readertest
