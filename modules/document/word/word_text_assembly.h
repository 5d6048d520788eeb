// The main text of a Word 6, Word 95 or Word 97-and-later document, taken from
// the streams of its compound file and laid out in reading order as Windows
// ANSI bytes (Word's own control characters for paragraphs, cells and fields
// kept), ready to be shown by the Word character rules.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "modules/document/word/le_bytes.h"

namespace doc {

// Appends a little-endian UTF-16 text as bytes of the code page the view
// shows (AppendUtf16AsAnsi unless the caller knows the system's).
using Utf16Converter = std::function<void(Bytes utf16le, std::vector<std::uint8_t>& out)>;

struct WordStreams {
    Bytes wordDocument;  // the "WordDocument" stream
    Bytes table0;        // "0Table" (Word 97 and later), empty when absent
    Bytes table1;        // "1Table"
    Utf16Converter toCodePage = nullptr;
};

// Limit on the text taken from one document.
inline constexpr std::uint32_t kMaxWordText = 64u << 20;

// Nothing when the stream holds no Word 6/95/97 file information block, the
// document is encrypted, or its piece table is damaged. A plain Word 6/95
// document gives its text from fcMin on for the main text's character count;
// a fast-saved one and every Word 97 document follow the piece table. Word
// 6/95 documents of the Far East editions (idents A697 and A699) with the
// extended-character flag keep two bytes a character: their text is
// converted through `toCodePage`.
std::optional<std::vector<std::uint8_t>> AssembleWordText(const WordStreams& streams);

// The same text as the runs of the "WordDocument" stream it is made of, in
// reading order, each inside the stream: one byte a character, or two
// (little-endian UTF-16, converted through `toCodePage`).
struct TextRun {
    std::uint32_t at = 0;
    std::uint32_t size = 0;  // bytes
    bool wide = false;
};
std::optional<std::vector<TextRun>> WordTextRuns(const WordStreams& streams);

// Hands the text of `runs` in `wordDocument` to `put` a run at a time (a
// byte run as the stream's own bytes, a wide one converted), as
// AssembleWordText puts them together, up to kMaxWordText. false when `put`
// answered false (it is not called again).
using TextPut = std::function<bool(Bytes text)>;
bool PutTextRuns(Bytes wordDocument, const std::vector<TextRun>& runs, const Utf16Converter& toCodePage,
                 const TextPut& put);

// The main text of a fast-saved Word for Windows 1.x or 2.x file (one of the
// older Word headers with the complex flag) in reading order, from its piece
// table. Nothing when the file is not such a file or its piece table cannot
// be read (the caller then shows the range the header gives).
std::optional<std::vector<std::uint8_t>> AssembleOldWordText(Bytes file);

}  // namespace doc
