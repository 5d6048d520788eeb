/*
 * Takes a document from its file bytes to plain text without a DLL or a window. OpenWordDocument
 * tries the bytes as a compound file first and otherwise looks for a layout in the file itself.
 * WordDocumentText then puts the result in a MemoryDoc, applies the layout, and reads from the
 * first page to the end.
 */
#include "modules/document/word/tests/word_document_text.h"

#include "modules/document/word/tests/compound_file_test_reader.h"
#include "modules/document/word/tests/read_all_text.h"
#include "modules/document/word/word_reader.h"
#include "modules/document/word/word_text_assembly.h"

namespace doc::test {

std::optional<OpenedWordDocument> OpenWordDocument(const std::vector<std::uint8_t>& file) {
    if (auto stream = ReadCompoundStream(file, "WordDocument")) {
        auto table0 = ReadCompoundStream(file, "0Table");
        auto table1 = ReadCompoundStream(file, "1Table");
        // A missing table stream is no refusal here: it goes in empty, and AssembleWordText
        // decides.
        WordStreams streams{*stream, table0 ? Bytes(*table0) : Bytes(), table1 ? Bytes(*table1) : Bytes()};
        auto text = AssembleWordText(streams);
        if (!text) return std::nullopt;
        const auto size = static_cast<std::uint32_t>(text->size());
        return OpenedWordDocument{std::move(*text), WordLayout{0, size, WordFamily::Word}};
    }
    auto layout = LayoutOfFileBytes(file, static_cast<std::uint32_t>(file.size()));
    if (!layout) return std::nullopt;
    return OpenedWordDocument{file, *layout};
}

DocumentText WordDocumentText(const std::vector<std::uint8_t>& file) {
    DocumentText result;
    auto opened = OpenWordDocument(file);
    if (!opened) return result;
    result.opened = true;
    // Taken before the bytes are moved away, since both the layout and the limit need it.
    const std::size_t size = opened->bytes.size();
    MemoryDoc doc(std::move(opened->bytes));
    ApplyWordLayout(*doc.ctx, opened->layout, static_cast<std::uint32_t>(size));
    WordFirstPage(doc.window);
    const WordReadState state = WordStateOf(*doc.ctx);
    // The limit grows with the document: 500 bytes allow 2000 calls, and a reader that needs more
    // is reported as hung.
    result.text = ReadAllText(
        doc.window, [&](DocWindow& w) { return WordNextChar(w, state); }, size * 2 + 1000, &result.hung);
    return result;
}

}  // namespace doc::test
