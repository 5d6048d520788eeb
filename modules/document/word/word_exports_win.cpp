// The six exports of ZtWd32, the Word and Write reader. A compound document's
// text is taken from its "WordDocument" stream (and, for Word 97 and later,
// its table stream) through structured storage and written to a temporary
// file, which the reader then reads as the document.
#include <windows.h>

#include <algorithm>

#include "modules/common/view_messages.h"
#include "modules/document/reader_common/doc_file_win.h"
#include "modules/document/reader_common/reader_exports_win.h"
#include "modules/document/word/storage_win.h"
#include "modules/document/word/word_reader.h"
#include "modules/document/word/word_text_assembly.h"

namespace {

constexpr int kKindWord = 5;
constexpr int kKindWrite = 27;

// UTF-16 text in the system's code page, "?" for what it lacks, so that a
// document shows as written on a system of its language.
void AppendInSystemCodePage(doc::Bytes utf16le, std::vector<std::uint8_t>& out) {
    const int units = static_cast<int>(utf16le.size() / 2);
    if (units == 0) return;
    std::vector<wchar_t> wide(static_cast<std::size_t>(units));
    for (int i = 0; i < units; ++i) {
        wide[static_cast<std::size_t>(i)] = static_cast<wchar_t>(utf16le[2 * i] | (utf16le[2 * i + 1] << 8));
    }
    const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), units, nullptr, 0, "?", nullptr);
    if (n <= 0) return;
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(n));
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), units, reinterpret_cast<char*>(out.data() + at), n,
                        "?", nullptr);
}

// The compound document's text written to the temporary file: its layout, or
// nothing when the file is no readable storage with a "WordDocument" stream
// (`*handled` false; `*damaged` when it is a compound file that fails the
// bounded check), or when the stream's text cannot be read (`*handled` true,
// the open fails).
std::optional<doc::WordLayout> OpenFromStorage(DocContext& c, bool* handled, bool* damaged) {
    *handled = false;
    *damaged = false;
    doc::StorageFile storage;
    switch (storage.Open(doc::RecordPath(c).c_str(), {u"WordDocument", u"0Table", u"1Table"})) {
    case doc::StorageOpen::NotStorage:
        return std::nullopt;
    case doc::StorageOpen::Damaged:
        // Never handed to the storage services; read as raw bytes instead.
        *damaged = true;
        return std::nullopt;
    case doc::StorageOpen::Opened:
        break;
    }
    auto wordDocument = storage.ReadStream(L"WordDocument");
    if (!wordDocument) return std::nullopt;
    *handled = true;
    auto table0 = storage.ReadStream(L"0Table");
    auto table1 = storage.ReadStream(L"1Table");
    doc::WordStreams streams{*wordDocument, table0 ? doc::Bytes(*table0) : doc::Bytes(),
                             table1 ? doc::Bytes(*table1) : doc::Bytes(), &AppendInSystemCodePage};
    auto runs = doc::WordTextRuns(streams);
    if (!runs) return std::nullopt;
    // The text goes to the file run by run, straight from the stream.
    std::uint64_t size = 0;
    const bool written = doc::WriteReaderTempFile(c, "wd6", [&](const doc::PutBytes& put) {
        return doc::PutTextRuns(streams.wordDocument, *runs, streams.toCodePage, [&](doc::Bytes part) {
            size += part.size();
            return put(part);
        });
    });
    if (!written) {
        doc::ReportDocError(c, zt::VERR_CANTOPEN);
        return std::nullopt;
    }
    return doc::WordLayout{0, static_cast<std::uint32_t>(size), doc::WordFamily::Word};
}

// A fast-saved Word for Windows 1.x or 2.x file: its text in reading order
// written to the temporary file (`*size` its size). Nothing when the file is
// no such file or its pieces cannot be read.
std::optional<doc::WordLayout> OpenFastSaved(DocContext& c, doc::Bytes head, std::uint32_t* size) {
    auto flags = doc::U16At(head, 0x0A);
    if (!doc::IsOldWordFile(head) || !flags || (*flags & doc::kFibComplex) == 0) return std::nullopt;
    if (*size > doc::kMaxStreamSize) return std::nullopt;
    std::vector<std::uint8_t> whole(*size);
    if (!doc::ReadDocFile(c, 0, whole.data(), *size, nullptr, zt::VERR_CANTOPEN)) return std::nullopt;
    auto text = doc::AssembleOldWordText(whole);
    if (!text || !doc::WriteReaderTempFile(c, "wd6", *text)) return std::nullopt;
    *size = static_cast<std::uint32_t>(text->size());
    return doc::WordLayout{0, *size, doc::WordFamily::Word};
}

// The document file read directly: its first 8 KB, or all of a compound file
// that has to be scanned for its file information block.
std::optional<doc::WordLayout> OpenDirectly(DocContext& c, std::uint32_t* size) {
    std::vector<std::uint8_t> head(kDocBufferSize);
    if (!doc::ReadDocFile(c, 0, head.data(), kDocBufferSize, size, zt::VERR_CANTOPEN)) return std::nullopt;
    head.resize(std::min<std::uint32_t>(*size, kDocBufferSize));
    if (!doc::IsCompoundFile(head)) {
        if (auto fast = OpenFastSaved(c, head, size)) return fast;
        return doc::DirectFileLayout(head, *size);
    }
    if (*size > doc::kMaxStreamSize) return std::nullopt;
    std::vector<std::uint8_t> whole(*size);
    if (!doc::ReadDocFile(c, 0, whole.data(), *size, nullptr, zt::VERR_CANTOPEN)) return std::nullopt;
    return doc::FindFibInRawFile(whole);
}

int ReadHeaderChecked(DocContext& c) {
    doc::DeleteReaderTempFile(c);
    bool handled = false;
    bool damaged = false;
    std::optional<doc::WordLayout> layout = OpenFromStorage(c, &handled, &damaged);
    std::uint32_t size = 0;
    if (layout) {
        // The temporary file must open as the document now is.
        if (!doc::ReadDocFile(c, 0, nullptr, 0, &size, zt::VERR_CANTOPEN)) return 0;
        layout->textEnd = std::min(layout->textEnd, size);
    } else {
        if (handled || (c.FileKind != kKindWord && c.FileKind != kKindWrite)) return 0;
        layout = OpenDirectly(c, &size);
        if (!layout) {
            // A damaged compound file without a readable text is a file
            // that cannot be opened.
            if (damaged && size > 0) doc::ReportDocError(c, zt::VERR_CANTOPEN);
            return 0;
        }
    }
    doc::ApplyWordLayout(c, *layout, size);
    return 1;
}

struct WordReading {
    static constexpr bool kReadThroughRecord = true;
    static constexpr doc::ViewRepaint kRepaint = doc::ViewRepaint::EraseBackground;

    static int ReadBuf(DocContext& c, void* buffer, std::uint32_t count) {
        if (!buffer) return 0;
        return doc::ReadDocFile(c, c.BufferOffset, buffer, count, nullptr, 0) ? 1 : 0;
    }
    static int ReadHeader(DocContext& c) { return doc::ReadHeaderGuarded(c, &ReadHeaderChecked); }
    static bool FirstPage(doc::DocWindow& w) { return doc::WordFirstPage(w); }
    static std::uint16_t NextChar(doc::DocWindow& w) { return doc::WordNextChar(w, doc::WordStateOf(w.ctx)); }
    static int NextChars(doc::DocWindow& w, const doc::CharRun& run) {
        return doc::WordNextChars(w, doc::WordStateOf(w.ctx), run);
    }
    static int WordWrap(doc::DocWindow& w, int* count) { return doc::WordWordWrap(w, count); }
};

}  // namespace

DOC_READER_EXPORTS(WordReading)

