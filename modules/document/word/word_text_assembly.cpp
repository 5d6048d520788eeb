/*
 * Takes the main text out of a Word file's streams in reading order. WordTextRuns checks the
 * header and answers with runs, either one stretch from the text start or one per piece of the
 * piece table, and PutTextRuns walks such runs, converting the wide ones on the way.
 * AssembleWordText chains the two and gathers the text in memory. AssembleOldWordText goes the
 * same way for the older headers, but first asks that the piece table hold together. A header or
 * table that cannot be used gives nothing, while a run that overhangs the stream is only cut
 * short.
 */
#include "modules/document/word/word_text_assembly.h"

#include <algorithm>

#include "modules/document/word/ansi_charset.h"
#include "modules/document/word/word_layout.h"

namespace doc {
namespace {

constexpr std::uint16_t kIdentWord6 = 0xA5DC;
constexpr std::uint16_t kIdentWord6FarEast = 0xA697;
constexpr std::uint16_t kIdentWord6FarEastOther = 0xA699;
constexpr std::uint16_t kFibExtChar = 0x1000;  // Far East editions: two bytes a character
constexpr std::uint16_t kIdentWord97 = 0xA5EC;
constexpr std::uint16_t kFibWhichTable = 0x0200;  // Word 97: the piece table is in "1Table"

constexpr std::uint32_t kOffsetFlags = 0x0A;
constexpr std::uint32_t kOffsetTextStart = 0x18;     // fcMin
constexpr std::uint32_t kOffsetWord6Chars = 0x34;    // ccpText
constexpr std::uint32_t kOffsetWord6Clx = 0x160;     // fcClx, lcbClx
constexpr std::uint32_t kOffsetWord97Chars = 0x4C;
constexpr std::uint32_t kOffsetWord97Clx = 0x1A2;
constexpr std::uint32_t kOffsetOldWordClx = 0x11E;  // fcClx (u32), cbClx (u16)

constexpr std::uint32_t kCompressedPiece = 0x40000000;  // Word 97: 8-bit text at fc / 2

struct Piece {
    std::uint32_t cpStart;
    std::uint32_t cpEnd;
    std::uint32_t fc;
};

// The piece descriptors of a complex part ("clx"): property groups (type 1)
// come first, then the piece table (type 2).
std::optional<std::vector<Piece>> ReadPieces(Bytes clx) {
    std::size_t pos = 0;
    while (pos < clx.size()) {
        if (clx[pos] == 1) {
            auto cb = U16At(clx, pos + 1);
            if (!cb) return std::nullopt;
            // The type byte and the 16-bit length take 3 bytes, so a group of 10 bytes at position
            // 0 puts the next part at 13. The step is at least 3 even for an empty group, so the
            // loop ends.
            pos += 3 + std::size_t{*cb};
            continue;
        }
        if (clx[pos] != 2) return std::nullopt;
        auto lcb = U32At(clx, pos + 1);
        if (!lcb) return std::nullopt;
        Bytes plc = SliceAt(clx, pos + 5, *lcb);
        // n pieces take n + 1 character positions of 4 bytes and n descriptors of 8, which is 4 +
        // 12n bytes: 28 bytes hold 2 pieces, and 16 is the least, for one. This check keeps the
        // reads below inside the table, which is why their results are used without a test.
        if (plc.empty() || plc.size() < 16 || (plc.size() - 4) % 12 != 0) return std::nullopt;
        std::size_t n = (plc.size() - 4) / 12;
        std::vector<Piece> pieces;
        pieces.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            std::uint32_t start = *U32At(plc, i * 4);
            std::uint32_t end = *U32At(plc, (i + 1) * 4);
            // The descriptors follow the n + 1 positions, and fc lies 2 bytes into its descriptor:
            // with 2 pieces it is read at 14 and 22.
            std::uint32_t fc = *U32At(plc, (n + 1) * 4 + i * 8 + 2);
            pieces.push_back({start, end, fc});
        }
        return pieces;
    }
    // Reached when the data ran out before a piece table, as with property groups alone or a group
    // whose length leads past the end.
    return std::nullopt;
}

// How the pieces keep their characters.
enum class PieceText {
    Bytes,   // one byte a character at fc
    Wide,    // two bytes a character at fc (Word 6 Far East)
    Word97,  // the compressed flag chooses bytes at fc / 2 or two bytes at fc
};

// The run of the characters [from, to) of `piece` (character positions) in
// the stream that holds the text; what lies past the stream is left out
// (nothing when all of it does).
std::optional<TextRun> RunOf(Bytes text, const Piece& piece, std::uint32_t from, std::uint32_t to, PieceText kind) {
    // Needs cpStart <= from <= to, because both differences are unsigned and would wrap to huge
    // values otherwise.
    std::uint64_t count = to - from;
    std::uint64_t skip = from - piece.cpStart;
    const bool word97 = kind == PieceText::Word97;
    if (kind == PieceText::Bytes || (word97 && (piece.fc & kCompressedPiece) != 0)) {
        // The flag is taken off before halving: 0x40000800 becomes 0x800 and then byte offset
        // 0x400.
        std::uint64_t fc = word97 ? (piece.fc & ~kCompressedPiece) / 2 : piece.fc;
        if (fc + skip >= text.size()) return std::nullopt;
        count = std::min<std::uint64_t>(count, text.size() - (fc + skip));
        return TextRun{static_cast<std::uint32_t>(fc + skip), static_cast<std::uint32_t>(count), false};
    }
    // Worked out in 64 bits so that a large fc from a damaged table cannot wrap round to an offset
    // inside the stream.
    std::uint64_t at = std::uint64_t{piece.fc} + skip * 2;
    if (at >= text.size()) return std::nullopt;
    // From here count is in bytes, as TextRun::size is: 10 characters give 20, or less when the
    // stream ends sooner.
    count = std::min<std::uint64_t>(count * 2, text.size() - at);
    return TextRun{static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(count), true};
}

std::optional<std::vector<TextRun>> PieceRuns(Bytes clx, Bytes text, std::uint32_t chars, PieceText kind) {
    auto pieces = ReadPieces(clx);
    if (!pieces) return std::nullopt;
    chars = std::min(chars, kMaxWordText);
    std::vector<TextRun> runs;
    for (const Piece& piece : *pieces) {
        // Stopping here, not skipping, relies on the pieces standing in ascending order.
        if (piece.cpStart >= chars) break;
        // An empty or backward piece has no characters, and a backward one would break RunOf's
        // precondition.
        if (piece.cpEnd <= piece.cpStart) continue;
        // The last piece is clipped to the main text: with 100 characters, a piece from 80 to 130
        // gives only 20.
        if (auto run = RunOf(text, piece, piece.cpStart, std::min(piece.cpEnd, chars), kind)) runs.push_back(*run);
    }
    return runs;
}

std::vector<std::uint8_t> Joined(Bytes text, const std::vector<TextRun>& runs, const Utf16Converter& toCodePage) {
    std::vector<std::uint8_t> out;
    // The callback answers true throughout, so the result of PutTextRuns tells nothing here and is
    // dropped.
    PutTextRuns(text, runs, toCodePage, [&out](Bytes part) {
        out.insert(out.end(), part.begin(), part.end());
        return true;
    });
    return out;
}

std::optional<std::vector<std::uint8_t>> FollowPieces(Bytes clx, Bytes text, std::uint32_t chars, PieceText kind) {
    auto runs = PieceRuns(clx, text, chars, kind);
    if (!runs) return std::nullopt;
    // No converter is passed on: the one caller asks for PieceText::Bytes, which makes no wide
    // runs.
    return Joined(text, *runs, nullptr);
}

// Whether the pieces read in order from character 0, and each lies inside
// the file: a table that fails this is not the document's.
bool PiecesSound(Bytes clx, Bytes file) {
    auto pieces = ReadPieces(clx);
    if (!pieces || pieces->empty() || pieces->front().cpStart != 0) return false;
    std::uint32_t cp = 0;
    for (const Piece& p : *pieces) {
        // Pieces must join without gap or overlap. An empty piece passes and leaves cp where it
        // was.
        if (p.cpStart != cp || p.cpEnd < p.cpStart) return false;
        if (std::uint64_t{p.fc} + (p.cpEnd - p.cpStart) > file.size()) return false;
        cp = p.cpEnd;
    }
    return true;
}

}  // namespace

std::optional<std::vector<TextRun>> WordTextRuns(const WordStreams& streams) {
    Bytes doc = streams.wordDocument;
    auto ident = U16At(doc, 0);
    auto flags = U16At(doc, kOffsetFlags);
    if (!ident || !flags || (*flags & kFibEncrypted) != 0) return std::nullopt;

    if (*ident == kIdentWord97) {
        auto chars = U32At(doc, kOffsetWord97Chars);
        auto fcClx = U32At(doc, kOffsetWord97Clx);
        auto lcbClx = U32At(doc, kOffsetWord97Clx + 4);
        if (!chars || !fcClx || !lcbClx) return std::nullopt;
        // The two table streams can both be present, so the header flag decides. The wrong one
        // would give offsets into unrelated data.
        Bytes table = (*flags & kFibWhichTable) != 0 ? streams.table1 : streams.table0;
        Bytes clx = SliceAt(table, *fcClx, *lcbClx);
        if (clx.empty()) return std::nullopt;
        return PieceRuns(clx, doc, *chars, PieceText::Word97);
    }
    if (*ident != kIdentWord6 && *ident != kIdentWord6FarEast && *ident != kIdentWord6FarEastOther) {
        return std::nullopt;
    }
    // The extended-character flag counts only with a Far East ident. With the plain Word 6 ident
    // the text stays one byte a character, whatever the flag says.
    const PieceText kind =
        *ident != kIdentWord6 && (*flags & kFibExtChar) != 0 ? PieceText::Wide : PieceText::Bytes;

    auto fcMin = U32At(doc, kOffsetTextStart);
    auto chars = U32At(doc, kOffsetWord6Chars);
    if (!fcMin || !chars) return std::nullopt;
    if ((*flags & kFibComplex) != 0) {
        auto fcClx = U32At(doc, kOffsetWord6Clx);
        auto lcbClx = U32At(doc, kOffsetWord6Clx + 4);
        if (!fcClx || !lcbClx) return std::nullopt;
        Bytes clx = SliceAt(doc, *fcClx, *lcbClx);
        if (clx.empty()) return std::nullopt;
        return PieceRuns(clx, doc, *chars, kind);
    }
    if (*fcMin > doc.size()) return std::nullopt;
    const std::uint32_t length = std::min(*chars, kMaxWordText);
    std::vector<TextRun> runs;
    // The plain text is treated as one piece starting at character 0, so RunOf does the clipping:
    // 500 characters from offset 768 in a stream of 1000 bytes give 232.
    if (auto run = RunOf(doc, Piece{0, length, *fcMin}, 0, length, kind)) runs.push_back(*run);
    return runs;
}

bool PutTextRuns(Bytes wordDocument, const std::vector<TextRun>& runs, const Utf16Converter& toCodePage,
                 const TextPut& put) {
    std::uint64_t done = 0;
    // Shared by the wide runs, so the bytes handed to put last only until the next one; put must
    // copy what it wants to keep.
    std::vector<std::uint8_t> converted;
    for (const TextRun& run : runs) {
        // The runs come from the caller, and subspan must not be given an offset past the end, so
        // they are checked against this stream again.
        if (run.at >= wordDocument.size()) continue;
        Bytes part = wordDocument.subspan(run.at, std::min<std::size_t>(run.size, wordDocument.size() - run.at));
        if (run.wide) {
            converted.clear();
            if (toCodePage) {
                toCodePage(part, converted);
            } else {
                AppendUtf16AsAnsi(part, converted);
            }
            part = converted;
        }
        if (!put(part)) return false;
        done += part.size();
        // Reaching the limit still answers true; false is kept for a refusal by put.
        if (done >= kMaxWordText) break;
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> AssembleWordText(const WordStreams& streams) {
    auto runs = WordTextRuns(streams);
    if (!runs) return std::nullopt;
    return Joined(streams.wordDocument, *runs, streams.toCodePage);
}

std::optional<std::vector<std::uint8_t>> AssembleOldWordText(Bytes file) {
    if (!IsOldWordFile(file)) return std::nullopt;
    auto flags = U16At(file, kOffsetFlags);
    auto chars = U32At(file, kOffsetWord6Chars);
    auto fcClx = U32At(file, kOffsetOldWordClx);
    auto cbClx = U16At(file, kOffsetOldWordClx + 4);
    if (!flags || !chars || !fcClx || !cbClx) return std::nullopt;
    // Without the complex flag the text is not in pieces, and the caller shows the header's range
    // instead.
    if ((*flags & kFibComplex) == 0 || (*flags & kFibEncrypted) != 0) return std::nullopt;
    Bytes clx = SliceAt(file, *fcClx, *cbClx);
    if (clx.empty() || !PiecesSound(clx, file)) return std::nullopt;
    return FollowPieces(clx, file, *chars, PieceText::Bytes);
}

}  // namespace doc
