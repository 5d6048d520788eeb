// The six exports of ZtWd32, the Word and Write reader. A compound document's
// text is taken from its "WordDocument" stream (and, for Word 97 and later,
// its table stream) through structured storage and written to a temporary
// file, which the reader then reads as the document.
#include <windows.h>

#include <algorithm>

#include "modules/common/view_messages.h"
#include "modules/document/reader_common/doc_file_win.h"
#include "modules/document/reader_common/line_length_win.h"
#include "modules/document/reader_common/reader_window_win.h"
#include "modules/document/word/storage_win.h"
#include "modules/document/word/word_reader.h"
#include "modules/document/word/word_text_assembly.h"

namespace {

constexpr int kKindWord = 5;
constexpr int kKindWrite = 27;

// The compound document's text written to the temporary file: its layout, or
// nothing when the file is no readable storage with a "WordDocument" stream
// (`*handled` false), or when the stream's text cannot be read (`*handled`
// true, the open fails).
std::optional<doc::WordLayout> OpenFromStorage(DocContext& c, bool* handled) {
    *handled = false;
    doc::StorageFile storage;
    if (!storage.Open(doc::RecordPath(c).c_str())) return std::nullopt;
    auto wordDocument = storage.ReadStream(L"WordDocument");
    if (!wordDocument) return std::nullopt;
    *handled = true;
    auto table0 = storage.ReadStream(L"0Table");
    auto table1 = storage.ReadStream(L"1Table");
    doc::WordStreams streams{*wordDocument, table0 ? doc::Bytes(*table0) : doc::Bytes(),
                             table1 ? doc::Bytes(*table1) : doc::Bytes()};
    auto text = doc::AssembleWordText(streams);
    if (!text) return std::nullopt;
    if (!doc::WriteReaderTempFile(c, "wd6", *text)) {
        doc::ReportDocError(c, zt::VERR_CANTOPEN);
        return std::nullopt;
    }
    return doc::WordLayout{0, static_cast<std::uint32_t>(text->size()), doc::WordFamily::Word};
}

// The document file read directly: its first 8 KB, or all of a compound file
// that has to be scanned for its file information block.
std::optional<doc::WordLayout> OpenDirectly(DocContext& c, std::uint32_t* size) {
    std::vector<std::uint8_t> head(kDocBufferSize);
    if (!doc::ReadDocFile(c, 0, head.data(), kDocBufferSize, size, zt::VERR_CANTOPEN)) return std::nullopt;
    head.resize(std::min<std::uint32_t>(*size, kDocBufferSize));
    if (!doc::IsCompoundFile(head)) return doc::DirectFileLayout(head, *size);
    if (*size > doc::kMaxStreamSize) return std::nullopt;
    std::vector<std::uint8_t> whole(*size);
    if (!doc::ReadDocFile(c, 0, whole.data(), *size, nullptr, zt::VERR_CANTOPEN)) return std::nullopt;
    return doc::FindFibInRawFile(whole);
}

int ReadHeaderChecked(DocContext& c) {
    doc::DeleteReaderTempFile(c);
    bool handled = false;
    std::optional<doc::WordLayout> layout = OpenFromStorage(c, &handled);
    std::uint32_t size = 0;
    if (layout) {
        // The temporary file must open as the document now is.
        if (!doc::ReadDocFile(c, 0, nullptr, 0, &size, zt::VERR_CANTOPEN)) return 0;
        layout->textEnd = std::min(layout->textEnd, size);
    } else {
        if (handled || (c.FileKind != kKindWord && c.FileKind != kKindWrite)) return 0;
        layout = OpenDirectly(c, &size);
        if (!layout) return 0;
    }
    doc::ApplyWordLayout(c, *layout, size);
    return 1;
}

}  // namespace

extern "C" {

int DOC_STDCALL ReadBuf(DocContext* c, void* buffer, int count) {
    if (!c || !buffer) return 0;
    const auto n = static_cast<std::uint32_t>(std::clamp(count, 0, kDocBufferSize));
    return doc::ReadDocFile(*c, c->BufferOffset, buffer, n, nullptr, 0) ? 1 : 0;
}

int DOC_STDCALL ReadHeader(DocContext* c) {
    return c ? doc::ReadHeaderGuarded(*c, &ReadHeaderChecked) : 0;
}

int DOC_STDCALL FirstPage(DocContext* c) {
    if (!doc::UsableRecord(c)) return 0;
    doc::ReadBufIo io(*c, &ReadBuf);
    doc::DocWindow w{*c, c->Buffer.value, io};
    return doc::WordFirstPage(w) ? 1 : 0;
}

unsigned short DOC_STDCALL NextChar(DocContext* c) {
    if (!doc::UsableRecord(c)) return NEXTCHAR_END;
    doc::ReadBufIo io(*c, &ReadBuf);
    doc::DocWindow w{*c, c->Buffer.value, io};
    return doc::WordNextChar(w, doc::WordStateOf(*c));
}

int DOC_STDCALL WordWrap(DocContext* c, int* count) {
    if (!doc::UsableRecord(c) || !count) return 0;
    doc::ReadBufIo io(*c, &ReadBuf);
    doc::DocWindow w{*c, c->Buffer.value, io};
    return doc::WordWordWrap(w, count);
}

int DOC_STDCALL LineLength(HDC dc, int character, int mode) {
    return doc::SharedLineLength(dc, character, mode);
}

}  // extern "C"
