/*
 * Finds where the text of a Works document lies and reads it character by character through the
 * buffer window. A header gives a byte range in the file itself, while a chunked stream is first
 * turned into plain ANSI bytes that are then read as a document starting at 0. ApplyWorksLayout
 * must store the range in the record before WorksFirstPage loads the window, since reading and
 * wrapping rely on the limits and position kept there.
 */
#include "modules/document/works/works_reader.h"

#include <algorithm>
#include <cstring>

#include "modules/document/reader_common/first_page.h"
#include "modules/document/reader_common/word_wrap.h"
#include "modules/document/word/ansi_charset.h"

namespace doc {
namespace {

constexpr std::uint32_t kTextStart = 256;
constexpr std::uint32_t kOffsetTextEnd = 38;
constexpr int kForwardAbove = 7991;

constexpr std::size_t kChunkHeaderSize = 32;  // "CHNK", the kind, counts, next index
constexpr std::size_t kChunkEntrySize = 24;   // size, name, ..., offset at 16, length at 20
constexpr std::size_t kOffsetEntryCount = 26;
// (512 - 32) / 24 gives 20 entries.
constexpr std::size_t kMaxEntries = (0x200 - kChunkHeaderSize) / kChunkEntrySize;

bool IsTextChunk(Bytes entry) {
    // The caller passes a full 24-byte entry, so the compare stays inside it.
    return std::memcmp(entry.data() + 2, "TEXT", 4) == 0;
}

}  // namespace

std::optional<WorksLayout> WorksHeaderLayout(Bytes head, std::uint32_t dataSize) {
    auto end = U32At(head, kOffsetTextEnd);
    // A present end field means at least 42 bytes, so the reads at 0, 1 and 17 are in bounds.
    if (!end || head.size() < 18 || head[1] != 0xFE) return std::nullopt;
    const bool dos = head[0] == 0x01 && head[17] == 0x1B;
    const bool mn0 = head[0] == 0x04 || head[0] == 0x06;
    if (!dos && !mn0) return std::nullopt;
    WorksLayout layout{kTextStart, std::min(*end, dataSize)};
    if (layout.textEnd < layout.textStart) layout.textEnd = layout.textStart;
    return layout;
}

std::optional<std::vector<std::uint8_t>> WorksContentsText(Bytes contents) {
    if (contents.size() < kChunkHeaderSize || std::memcmp(contents.data(), "CHNK", 4) != 0) return std::nullopt;
    // The size check above guarantees the two bytes at 26, so the dereference always has a value.
    const std::size_t entries = std::min<std::size_t>(*U16At(contents, kOffsetEntryCount), kMaxEntries);
    std::vector<std::uint8_t> text;
    bool found = false;
    for (std::size_t i = 0; i < entries; ++i) {
        Bytes entry = SliceAt(contents, kChunkHeaderSize + i * kChunkEntrySize, kChunkEntrySize);
        if (entry.empty()) break;
        if (!IsTextChunk(entry)) continue;
        const std::uint32_t offset = *U32At(entry, 16);
        const std::uint32_t length = *U32At(entry, 20);
        if (offset >= contents.size()) continue;
        // Set even for a length of 0: an empty TEXT chunk gives an empty document, not a refusal.
        found = true;
        AppendUtf16AsAnsi(contents.subspan(offset, std::min<std::size_t>(length, contents.size() - offset)), text);
    }
    if (!found) return std::nullopt;
    // WorksNextChar steps over CR, so without this the paragraphs would run together.
    std::replace(text.begin(), text.end(), std::uint8_t{13}, std::uint8_t{10});
    return text;
}

void ApplyWorksLayout(DocContext& c, const WorksLayout& layout, std::uint32_t dataEnd) {
    c.TextStart = layout.textStart;
    c.TextEnd = layout.textEnd;
    c.DataEnd = dataEnd;
    c.BufferOffset = layout.textStart;
    c.BufPos = 0;
    c.TopPage = 0;
    c.PageStarts[0] = 0;
}

bool WorksFirstPage(DocWindow& w) {
    return ResetToTextStart(w, FirstPageClears{.scrollLine = false, .findActive = true});
}

std::uint16_t WorksNextChar(DocWindow& w) {
    for (;;) {
        // Tested on every pass, because stepping over control bytes can reach the end of the text.
        if (w.FilePos() >= w.ctx.TextEnd) return NEXTCHAR_END;
        while (w.Pos() > kForwardAbove) {
            w.ctx.FindActive = 0;
            ShiftForward(w);
        }
        if (w.Pos() < 0) {
            // Not a position this reader leaves; start again at the text.
            if (!WorksFirstPage(w)) return NEXTCHAR_END;
            continue;
        }
        const std::uint8_t b = w.Current();
        if (b == 10) return NEXTCHAR_NEWLINE;
        // The position stays on the returned byte; the caller moves past it.
        if (b == 9 || b >= 0x20) return b;
        w.SetPos(w.Pos() + 1);  // CR and the other control bytes
    }
}

int WorksWordWrap(DocWindow& w, int* count) {
    const std::uint32_t offset = w.ctx.BufferOffset;
    const int moved = CommonWordWrap(w, count, " \t");
    if (w.ctx.BufferOffset != offset) w.ctx.FindActive = 0;  // the window moved back
    return moved;
}

}  // namespace doc
