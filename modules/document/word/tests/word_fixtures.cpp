/*
 * Builds small word-processor documents in memory, writing just the header fields these fixtures
 * need over zeroed bytes. The Put functions store values low byte first and grow the vector as
 * needed, so a put at b.size() appends. Offsets and sizes that depend on appended bytes are filled
 * in afterwards. The fast-saved and Far East builders start from a plain document with empty text,
 * then append their own text and overwrite the fields that describe it.
 */
#include "modules/document/word/tests/word_fixtures.h"

namespace doc::test {

void PutU16(ByteVec& b, std::size_t at, std::uint16_t v) {
    // Growing fills any gap before `at` with zeros; bytes already there are overwritten in place.
    if (b.size() < at + 2) b.resize(at + 2);
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void PutU32(ByteVec& b, std::size_t at, std::uint32_t v) {
    PutU16(b, at, static_cast<std::uint16_t>(v));
    PutU16(b, at + 2, static_cast<std::uint16_t>(v >> 16));
}

void PutBytes(ByteVec& b, std::size_t at, std::string_view bytes) {
    if (b.size() < at + bytes.size()) b.resize(at + bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) b[at + i] = static_cast<std::uint8_t>(bytes[i]);
}

namespace {

ByteVec WriteHeader(std::string_view text, std::uint16_t pages) {
    ByteVec b(128, 0);
    // The length is given because the signature holds NULs; a bare literal would stop after two
    // bytes.
    PutBytes(b, 0, std::string_view("\x31\xBE\x00\x00\x00\xAB", 6));
    PutU32(b, 14, static_cast<std::uint32_t>(128 + text.size()));
    PutU16(b, 96, pages);
    PutBytes(b, 128, text);
    return b;
}

}  // namespace

ByteVec WriteFile(std::string_view text, std::string_view trailing) {
    // The text end at 14 is fixed here, before `trailing` is added, so those bytes fall outside
    // the text.
    ByteVec b = WriteHeader(text, 1);
    PutBytes(b, b.size(), trailing);
    return b;
}

ByteVec DosWordFile(std::string_view text) {
    return WriteHeader(text, 0);
}

ByteVec OldWordFile(std::string_view text, std::string_view after, std::uint16_t flags) {
    ByteVec b(384, 0);
    PutBytes(b, 0, std::string_view("\xDB\xA5\x2D\x00", 4));
    PutU16(b, 0x0A, flags);
    PutU32(b, 0x18, 384);
    // The end at 0x1C takes in `after`, the count at 0x34 does not: "Body\r" with "more\r" gives
    // 394 and 5.
    PutU32(b, 0x1C, static_cast<std::uint32_t>(384 + text.size() + after.size()));
    PutU32(b, 0x34, static_cast<std::uint32_t>(text.size()));
    PutBytes(b, 384, text);
    PutBytes(b, b.size(), after);
    return b;
}

ByteVec Word6Stream(std::string_view text, std::uint32_t fcMin, std::uint16_t flags) {
    // `fcMin` is also the header's size, so it must be at least 0x38 or the text would overwrite
    // the fields.
    ByteVec b(fcMin, 0);
    PutU16(b, 0, 0xA5DC);
    PutU16(b, 2, 101);
    PutU16(b, 0x0A, flags);
    PutU32(b, 0x18, fcMin);
    PutU32(b, 0x1C, static_cast<std::uint32_t>(fcMin + text.size()));
    PutU32(b, 0x34, static_cast<std::uint32_t>(text.size()));
    PutBytes(b, fcMin, text);
    return b;
}

namespace {

// Appends the pieces to `b`, then a clx (a property group, then the piece
// table in reading order `order`), and writes the clx's place at `clxField`
// with its size after it (32 bits, or 16 when `shortSize`). Answers the
// number of characters.
std::uint32_t AppendPiecesAndClx(ByteVec& b, const std::vector<std::string>& pieces, const std::vector<int>& order,
                                 std::size_t clxField, bool shortSize) {
    std::vector<std::uint32_t> fcs;
    for (const auto& p : pieces) {
        fcs.push_back(static_cast<std::uint32_t>(b.size()));
        PutBytes(b, b.size(), p);
    }
    const std::size_t clx = b.size();
    // A reader has to step over this group, a 16-bit size of 2 and two bytes, to reach the piece
    // table.
    PutBytes(b, clx, std::string_view("\x01\x02\x00\xAA\xBB", 5));
    const std::size_t n = order.size();
    // Five bytes of property group, then 0x02 and its 32-bit size.
    const std::size_t plc = clx + 5 + 5;
    b.push_back(0x02);
    PutU32(b, clx + 6, static_cast<std::uint32_t>(4 * (n + 1) + 8 * n));
    std::uint32_t cp = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Pieces of 7, 6 and 4 characters in order 1, 2, 0 start at 0, 6 and 10; the closing
        // position is 17.
        PutU32(b, plc + 4 * i, cp);
        cp += static_cast<std::uint32_t>(pieces[static_cast<std::size_t>(order[i])].size());
    }
    PutU32(b, plc + 4 * n, cp);
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t pcd = plc + 4 * (n + 1) + 8 * i;
        PutU16(b, pcd, 0);
        PutU32(b, pcd + 2, fcs[static_cast<std::size_t>(order[i])]);
        // This also brings the last entry to its full 8 bytes, which the size below counts.
        PutU16(b, pcd + 6, 0);
    }
    PutU32(b, clxField, static_cast<std::uint32_t>(clx));
    if (shortSize) {
        // Holds only while the clx is under 65536 bytes.
        PutU16(b, clxField + 4, static_cast<std::uint16_t>(b.size() - clx));
    } else {
        PutU32(b, clxField + 4, static_cast<std::uint32_t>(b.size() - clx));
    }
    return cp;
}

}  // namespace

ByteVec Word6FastSavedStream(const std::vector<std::string>& pieces, const std::vector<int>& order) {
    ByteVec b = Word6Stream("", 768, 0x0004);
    // 0x1C still says 768, an empty range, so the text can be found only through the pieces.
    PutU32(b, 0x34, AppendPiecesAndClx(b, pieces, order, 0x160, false));
    return b;
}

ByteVec OldWordFastSavedFile(const std::vector<std::string>& pieces, const std::vector<int>& order) {
    ByteVec b = OldWordFile("", "", 0x0004);
    PutU32(b, 0x34, AppendPiecesAndClx(b, pieces, order, 0x11E, true));
    // Gives the header a range reaching the end of the file, which a direct read uses when the
    // piece table is unusable.
    PutU32(b, 0x1C, static_cast<std::uint32_t>(b.size()));
    return b;
}

ByteVec Word6FarEastStream(std::u16string_view text, std::uint16_t ident) {
    ByteVec b = Word6Stream("", 768, 0x1000);
    PutU16(b, 0, ident);
    for (char16_t u : text) PutU16(b, b.size(), static_cast<std::uint16_t>(u));
    PutU32(b, 0x1C, static_cast<std::uint32_t>(b.size()));
    // Characters, not bytes: six UTF-16 units take 12 bytes, so 0x1C is 780 and this is 6.
    PutU32(b, 0x34, static_cast<std::uint32_t>(text.size()));
    return b;
}

Word97Fixture Word97Document(std::string_view ansiPiece, std::u16string_view unicodePiece) {
    Word97Fixture f;
    ByteVec& d = f.wordDocument;
    d.assign(1024, 0);
    PutU16(d, 0, 0xA5EC);
    PutU16(d, 2, 193);
    PutU16(d, 0x0A, 0x0200 | 0x0004);
    const auto ansiChars = static_cast<std::uint32_t>(ansiPiece.size());
    const auto uniChars = static_cast<std::uint32_t>(unicodePiece.size());
    PutU32(d, 0x4C, ansiChars + uniChars);
    const std::uint32_t ansiFc = 1024;
    PutBytes(d, ansiFc, ansiPiece);
    const auto uniFc = static_cast<std::uint32_t>(d.size());
    for (char16_t u : unicodePiece) PutU16(d, d.size(), static_cast<std::uint16_t>(u));

    ByteVec& t = f.table;
    t.assign(16, 0xEE);  // something before the clx
    const std::size_t clx = t.size();
    t.push_back(0x02);
    // Three character positions and two 8-byte entries, 28 bytes.
    PutU32(t, clx + 1, 4 * 3 + 8 * 2);
    const std::size_t plc = clx + 5;
    PutU32(t, plc, 0);
    PutU32(t, plc + 4, ansiChars);
    PutU32(t, plc + 8, ansiChars + uniChars);
    PutU16(t, plc + 12, 0);
    // An 8-bit piece is marked by bit 30 and its offset is doubled: 1024 is stored as 0x40000800.
    // The UTF-16 piece below keeps its plain byte offset.
    PutU32(t, plc + 14, (ansiFc * 2) | 0x40000000);
    PutU16(t, plc + 18, 0);
    PutU16(t, plc + 20, 0);
    PutU32(t, plc + 22, uniFc);
    PutU16(t, plc + 26, 0);
    PutU32(d, 0x1A2, static_cast<std::uint32_t>(clx));
    PutU32(d, 0x1A6, static_cast<std::uint32_t>(t.size() - clx));
    return f;
}

}  // namespace doc::test
