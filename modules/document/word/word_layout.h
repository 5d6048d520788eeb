// Where the text of a Word or Write document lies when the file itself is
// read (no structured storage): older Word for Windows files, Write and
// Word for DOS files, and compound files that the storage services could not
// open (scanned for the file information block).
#pragma once

#include <cstdint>
#include <optional>

#include "modules/document/word/le_bytes.h"

namespace doc {

// Which character rules apply to the text.
enum class WordFamily {
    Word,     // Word for Windows text (tables, fields, quotes)
    Write,    // Windows Write text (embedded objects)
    DosWord,  // Word for DOS text: Write rules, DOS (OEM) character set
};

struct WordLayout {
    std::uint32_t textStart = 0;
    std::uint32_t textEnd = 0;  // just past the text
    WordFamily family = WordFamily::Word;
};

// File information block flags.
inline constexpr std::uint16_t kFibComplex = 0x0004;    // fast-saved: text in pieces
inline constexpr std::uint16_t kFibEncrypted = 0x0100;

// The compound-file signature (its first six bytes are enough).
bool IsCompoundFile(Bytes head);

// One of the older Word for Windows headers (bytes 0 to 3: 9B A5 21 00,
// DB A5 2D 00 or 94 A6 2E 00).
bool IsOldWordFile(Bytes head);

// A file read directly: older Word for Windows (text from 384 for the main
// text's character count; for a fast-saved one, whose text lies in pieces,
// the range the header gives, from 384 to the offset at 28), otherwise Write
// (text from 128 to the offset at 14), Word for DOS being the Write header
// without a page count. `head` holds the file's first bytes (8 KB or all of a
// shorter file). Nothing when the header is short, the file is encrypted or
// the text end lies past the file.
std::optional<WordLayout> DirectFileLayout(Bytes head, std::uint32_t fileSize);

// A compound file read as raw bytes: the first Word 6/95 file information
// block with text-like bytes at its text start. Nothing when none is found, or
// the document is fast-saved or encrypted (its text is not in one run).
std::optional<WordLayout> FindFibInRawFile(Bytes file);

// A file read directly, whole (a compound file is scanned) or its first 8 KB.
std::optional<WordLayout> LayoutOfFileBytes(Bytes file, std::uint32_t fileSize);

}  // namespace doc
