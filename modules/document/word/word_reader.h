// The Word and Write reader's reading over the buffer window (portable part
// of ZtWd32): the character rules of Word, Write and Word for DOS text, the
// window moves that keep the byte before the reading position in the buffer,
// wrapping that never breaks inside hidden field instructions, and FirstPage.
#pragma once

#include <cstdint>

#include "modules/document/reader_common/char_run.h"
#include "modules/document/reader_common/doc_window.h"
#include "modules/document/word/word_layout.h"

namespace doc {

// What a document's ReadHeader decided that NextChar needs beyond the record.
struct WordReadState {
    WordFamily family = WordFamily::Word;
};

// The state of the document open in the record (one per record; a record that
// has not been opened reads as Word text).
WordReadState& WordStateOf(const DocContext& c);

// The next character from the reading position, NEXTCHAR_NEWLINE, or
// NEXTCHAR_END at TextEnd.
std::uint16_t WordNextChar(DocWindow& w, const WordReadState& state);

// A run of WordNextChar's answers (char_run.h): the same characters and the
// same record at its end, the plain bytes of the buffer taken without a call each.
int WordNextChars(DocWindow& w, const WordReadState& state, const CharRun& run);

// The common WordWrap with the break set space, "-", "." and tab; a step back
// onto a field separator (20) goes on back to the field's start (19).
int WordWordWrap(DocWindow& w, int* count);

// FirstPage: back to TextStart (ScrollLine cleared too).
bool WordFirstPage(DocWindow& w);

// Sets the record for a document whose text lies at `layout` in a file of
// `dataEnd` bytes and records its character rules.
void ApplyWordLayout(DocContext& c, const WordLayout& layout, std::uint32_t dataEnd);

}  // namespace doc
