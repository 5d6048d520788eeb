// Test harness shared by the WordPerfect and Ami Pro reader tests: a document
// in memory behind a zeroed record, read to its end as the host reads it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "modules/document/reader_common/memory_doc_io.h"

namespace readertest {

using NextCharFn = std::uint16_t (*)(doc::DocWindow&);
using WordWrapFn = int (*)(doc::DocWindow&, int*);

inline std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// Pieces of a fixture, one after the other.
inline std::string Join(std::initializer_list<std::string> parts) {
    std::string s;
    for (const std::string& p : parts) s.append(p);
    return s;
}

inline std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Doc {
    explicit Doc(std::vector<std::uint8_t> bytes) : data(bytes), io(std::move(bytes)) {}

    // Every code NextChar answers until the end, passing each as the host
    // does. Checks that each answer lies past the one before (so reading
    // always moves on) and inside the buffer.
    std::vector<std::uint16_t> ReadAll(NextCharFn next, std::vector<std::uint32_t>* at = nullptr) {
        std::vector<std::uint16_t> out;
        std::int64_t last = -1;
        for (std::size_t guard = 0; guard <= data.size() + 2; ++guard) {
            std::uint16_t ch = next(w);
            EXPECT_TRUE(doc::DocWindow::InBuffer(ctx->BufPos)) << "BufPos " << ctx->BufPos;
            out.push_back(ch);
            if (ch == NEXTCHAR_END) return out;
            std::int64_t pos = static_cast<std::int64_t>(ctx->BufferOffset) + ctx->BufPos;
            EXPECT_GT(pos, last) << "reading did not move on";
            if (pos <= last) return out;
            last = pos;
            if (at) at->push_back(static_cast<std::uint32_t>(pos));
            ctx->BufPos = static_cast<std::int16_t>(ctx->BufPos + 1);
        }
        ADD_FAILURE() << "NextChar never answered the end";
        return out;
    }

    // The text as the view shows it: characters as bytes, line breaks as "\n".
    std::string Text(NextCharFn next) {
        std::string s;
        for (std::uint16_t ch : ReadAll(next)) {
            if (ch == NEXTCHAR_NEWLINE)
                s += '\n';
            else if (ch < 256)
                s += static_cast<char>(ch);
        }
        return s;
    }

    // Puts the reading position on file offset `pos` (the window at the
    // 4 KB half that holds it, as the host positions it).
    void PlaceAt(std::uint32_t pos) {
        ctx->BufferOffset = pos >= 4096 ? (pos - 4096) / 4096 * 4096 : 0;
        ctx->BufPos = static_cast<std::int16_t>(pos - ctx->BufferOffset);
        doc::ReloadBuffer(w);
    }
    std::uint32_t FilePos() const { return ctx->BufferOffset + static_cast<std::uint32_t>(ctx->BufPos); }

    std::vector<std::uint8_t> data;
    std::unique_ptr<DocContext> ctx = std::make_unique<DocContext>();
    std::uint8_t buffer[kDocBufferSize] = {};
    doc::MemoryDocIo io;
    doc::DocWindow w{*ctx, buffer, io};
};

// WordWrap from the character at file offset `at` with `count` characters
// on the line: what it answered, the count it left and the new position.
struct WrapResult {
    int moved;
    int count;
    std::uint32_t pos;
};
inline WrapResult WrapAt(Doc& d, WordWrapFn wrap, std::uint32_t at, int count) {
    d.PlaceAt(at);
    int moved = wrap(d.w, &count);
    return {moved, count, d.FilePos()};
}

// Code points of a text in Windows ANSI (code page 1252).
std::u32string FromAnsi(const std::string& s);
// Code points of a UTF-8 text (a byte order mark is dropped).
std::u32string FromUtf8(const std::string& s);
// The words of a text: runs of letters and digits, in order.
std::vector<std::u32string> Words(const std::u32string& s);
// The length of the longest common subsequence of two word lists.
std::size_t CommonWords(const std::vector<std::u32string>& a, const std::vector<std::u32string>& b);

}  // namespace readertest

namespace readertest {

// The corpus of real documents (tests/corpus in the source tree).
std::string CorpusDir();
// Every file under `CorpusDir()/sub` (malformed/ included), sorted, as paths
// relative to CorpusDir(); none is a failure of the calling test.
std::vector<std::string> CorpusFiles(const std::string& sub);
// The bytes of the corpus file at `relPath`; a missing one is a failure of the calling test.
std::vector<std::uint8_t> ReadCorpusFile(const std::string& relPath);
// The converter's text for a corpus file ("" when none): expected/<path>.<oracle>.txt.
std::string ExpectedText(const std::string& relPath, const std::string& oracle);

// How well a reader's text matches a converter's: the words both have in the
// same order, as a share of the converter's words and of the reader's.
struct WordMatch {
    std::size_t expected = 0, got = 0, common = 0;
    double Recall() const { return expected ? double(common) / double(expected) : 1.0; }
    double Precision() const { return got ? double(common) / double(got) : 1.0; }
};
WordMatch MatchWords(const std::string& ansiText, const std::string& utf8Expected);

}  // namespace readertest

namespace readertest {

// Reads a damaged document as the host does: to its end, then WordWrap from
// a few positions with a few counts. Fails the test on a reading position
// outside the buffer, a wrap that moves forward or grows its count, or a
// reading that does not move on.
void ExerciseReader(Doc& d, NextCharFn next, WordWrapFn wrap, std::uint64_t seed);

// A seed from a large WordPerfect document: its 16-byte header pointing to a
// text that is the first `textBytes` of the original text.
std::vector<std::uint8_t> ShortenedWpSeed(const std::vector<std::uint8_t>& file, std::size_t textBytes);

}  // namespace readertest
