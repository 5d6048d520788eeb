/*
 * Works out from bytes already in memory where a document's text starts and ends and which
 * character rules apply; nothing here reads the file. Old Word and Write headers give the range
 * directly, while a compound file is searched for an information block. A caller must pick the
 * path by IsCompoundFile, as LayoutOfFileBytes does. A returned range has been checked against the
 * file's size, and a failed check gives no layout.
 */
#include "modules/document/word/word_layout.h"

#include <algorithm>
#include <array>

namespace doc {
namespace {

constexpr std::uint32_t kWriteTextStart = 128;
constexpr std::uint32_t kOldWordTextStart = 384;
constexpr std::uint32_t kOffsetWriteTextEnd = 14;
constexpr std::uint32_t kOffsetWritePageCount = 96;
constexpr std::uint32_t kOffsetFibFlags = 0x0A;
constexpr std::uint32_t kOffsetFibTextStart = 0x18;  // fcMin
constexpr std::uint32_t kOffsetFibTextChars = 0x34;  // ccpText
constexpr std::uint32_t kOffsetFibTextEnd = 0x1C;    // fcMac

bool StartsWith(Bytes b, std::initializer_list<std::uint8_t> sig) {
    if (b.size() < sig.size()) return false;
    return std::equal(sig.begin(), sig.end(), b.begin());
}

bool IsOldWordHeader(Bytes head) {
    return StartsWith(head, {0x9B, 0xA5, 0x21, 0x00}) || StartsWith(head, {0xDB, 0xA5, 0x2D, 0x00}) ||
           StartsWith(head, {0x94, 0xA6, 0x2E, 0x00});
}

// Write 3.0 and Word for DOS share this header; Word for DOS leaves the page
// count at 96 empty.
bool IsDosWordHeader(Bytes head) {
    return StartsWith(head, {0x31, 0xBE, 0x00, 0x00, 0x00, 0xAB}) && U16At(head, kOffsetWritePageCount) == 0;
}

// Tab, line feed, carriage return and everything from 0x14 up count as text; zero bytes and the
// other low controls do not.
bool TextLike(std::uint8_t b) {
    return b == 10 || b == 13 || b == 9 || b >= 0x14;
}

}  // namespace

bool IsOldWordFile(Bytes head) { return IsOldWordHeader(head); }

bool IsCompoundFile(Bytes head) {
    return StartsWith(head, {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1});
}

std::optional<WordLayout> DirectFileLayout(Bytes head, std::uint32_t fileSize) {
    WordLayout layout;
    std::uint64_t end = 0;
    if (IsOldWordHeader(head)) {
        auto flags = U16At(head, kOffsetFibFlags);
        auto chars = U32At(head, kOffsetFibTextChars);
        auto fcMac = U32At(head, kOffsetFibTextEnd);
        if (!flags || !chars || !fcMac || (*flags & kFibEncrypted) != 0) return std::nullopt;
        layout.textStart = kOldWordTextStart;
        // The sum is made in 64 bits so that a huge count cannot wrap round and pass the size
        // check below. A count of 1000 gives an end of 1384.
        end = (*flags & kFibComplex) != 0 ? std::max<std::uint64_t>(*fcMac, kOldWordTextStart)
                                           : std::uint64_t{kOldWordTextStart} + *chars;
    } else {
        auto fcMac = U32At(head, kOffsetWriteTextEnd);
        // An end below 128 would lie before the start. The 128 bytes required also ensure that the
        // page count at 96 can be read.
        if (!fcMac || head.size() < kWriteTextStart || *fcMac < kWriteTextStart) return std::nullopt;
        layout.textStart = kWriteTextStart;
        layout.family = IsDosWordHeader(head) ? WordFamily::DosWord : WordFamily::Write;
        end = *fcMac;
    }
    if (end > fileSize) return std::nullopt;
    layout.textEnd = static_cast<std::uint32_t>(end);
    return layout;
}

std::optional<WordLayout> FindFibInRawFile(Bytes file) {
    for (std::size_t f = 0; f + 3 <= file.size(); ++f) {
        if (file[f] != 0xDC || file[f + 1] != 0xA5 || (file[f + 2] != 0x65 && file[f + 2] != 0x68)) continue;
        Bytes fib = file.subspan(f);
        auto fcMin = U32At(fib, kOffsetFibTextStart);
        auto chars = U32At(fib, kOffsetFibTextChars);
        auto flags = U16At(fib, kOffsetFibFlags);
        // Later matches would have even fewer bytes after them, so a block cut short ends the
        // search.
        if (!fcMin || !chars || !flags) return std::nullopt;
        // The text offset counts from the block, not the file: a block at 512 with offset 768 puts
        // the text at 1280.
        std::uint64_t start = std::uint64_t{f} + *fcMin;
        Bytes probe = SliceAt(file, start + 3, 5);
        if (probe.empty() || std::count_if(probe.begin(), probe.end(), TextLike) < 3) continue;
        // Tested only after the probe, so that a chance match of the three signature bytes does
        // not end the search.
        if ((*flags & (kFibComplex | kFibEncrypted)) != 0) return std::nullopt;
        std::uint64_t end = start + *chars;
        if (end > file.size()) return std::nullopt;
        return WordLayout{static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end), WordFamily::Word};
    }
    return std::nullopt;
}

std::optional<WordLayout> LayoutOfFileBytes(Bytes file, std::uint32_t fileSize) {
    if (IsCompoundFile(file)) return FindFibInRawFile(file);
    return DirectFileLayout(file, fileSize);
}

}  // namespace doc
