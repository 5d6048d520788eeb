#include "modules/document/word/tests/word_document_text.h"

#include "modules/document/word/tests/compound_file_test_reader.h"
#include "modules/document/word/tests/read_all_text.h"
#include "modules/document/word/word_reader.h"
#include "modules/document/word/word_text_assembly.h"

namespace doc::test {

DocumentText WordDocumentText(const std::vector<std::uint8_t>& file) {
    DocumentText result;
    std::vector<std::uint8_t> bytes = file;
    std::optional<WordLayout> layout;
    if (auto stream = ReadCompoundStream(file, "WordDocument")) {
        auto table0 = ReadCompoundStream(file, "0Table");
        auto table1 = ReadCompoundStream(file, "1Table");
        WordStreams streams{*stream, table0 ? Bytes(*table0) : Bytes(), table1 ? Bytes(*table1) : Bytes()};
        auto text = AssembleWordText(streams);
        if (!text) return result;
        bytes = std::move(*text);
        layout = WordLayout{0, static_cast<std::uint32_t>(bytes.size()), WordFamily::Word};
    } else {
        layout = LayoutOfFileBytes(bytes, static_cast<std::uint32_t>(bytes.size()));
    }
    if (!layout) return result;
    result.opened = true;
    MemoryDoc doc(bytes);
    ApplyWordLayout(*doc.ctx, *layout, static_cast<std::uint32_t>(bytes.size()));
    WordFirstPage(doc.window);
    const WordReadState state = WordStateOf(*doc.ctx);
    result.text = ReadAllText(
        doc.window, [&](DocWindow& w) { return WordNextChar(w, state); }, bytes.size() * 2 + 1000, &result.hung);
    return result;
}

}  // namespace doc::test
