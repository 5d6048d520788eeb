// The whole path of the Word reader's ReadHeader and NextChar over a document
// held in memory, with the test compound-file reader standing in for the
// platform's storage services.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "modules/document/word/word_layout.h"

namespace doc::test {

// What ReadHeader would read: the bytes NextChar reads (the assembled text of
// a compound file, else the file itself) and where the text lies in them.
struct OpenedWordDocument {
    std::vector<std::uint8_t> bytes;
    WordLayout layout;
};

// Nothing when ReadHeader would refuse the file.
std::optional<OpenedWordDocument> OpenWordDocument(const std::vector<std::uint8_t>& file);

struct DocumentText {
    bool opened = false;  // ReadHeader would answer 1
    bool hung = false;    // NextChar did not reach the end
    std::string text;     // '\n' for line breaks
};

DocumentText WordDocumentText(const std::vector<std::uint8_t>& file);

}  // namespace doc::test
