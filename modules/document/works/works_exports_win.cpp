// The six exports of ZtWps32, the Works reader. A Works 3 or 4 compound file
// keeps its text in the "MN0" stream, Works 5 and later in the "CONTENTS"
// stream; either is taken through structured storage into a temporary file,
// which the reader then reads as the document.
#include <windows.h>

#include <algorithm>

#include "modules/common/view_messages.h"
#include "modules/document/reader_common/doc_file_win.h"
#include "modules/document/reader_common/reader_exports_win.h"
#include "modules/document/word/storage_win.h"
#include "modules/document/word/word_layout.h"
#include "modules/document/works/works_reader.h"

namespace {

// The text of a compound Works document written to the temporary file.
std::optional<doc::WorksLayout> OpenFromStorage(DocContext& c) {
    doc::StorageFile storage;
    switch (storage.Open(doc::RecordPath(c).c_str(), {u"MN0", u"CONTENTS"})) {
    case doc::StorageOpen::NotStorage:
        return std::nullopt;
    case doc::StorageOpen::Damaged:
        doc::ReportDocError(c, zt::VERR_CANTOPEN);
        return std::nullopt;
    case doc::StorageOpen::Opened:
        break;
    }
    std::optional<doc::WorksLayout> layout;
    std::vector<std::uint8_t> data;
    if (auto mn0 = storage.ReadStream(L"MN0")) {
        layout = doc::WorksHeaderLayout(*mn0, static_cast<std::uint32_t>(mn0->size()));
        data = std::move(*mn0);
    } else if (auto contents = storage.ReadStream(L"CONTENTS")) {
        if (auto text = doc::WorksContentsText(*contents)) {
            data = std::move(*text);
            layout = doc::WorksLayout{0, static_cast<std::uint32_t>(data.size())};
        }
    }
    if (!layout) return std::nullopt;
    if (!doc::WriteReaderTempFile(c, "wps", data)) {
        doc::ReportDocError(c, zt::VERR_CANTOPEN);
        return std::nullopt;
    }
    return layout;
}

int ReadHeaderChecked(DocContext& c) {
    doc::DeleteReaderTempFile(c);
    c.TopPage = 0;
    c.PageStarts[0] = 0;
    c.BufferOffset = 0;
    std::vector<std::uint8_t> head(kDocBufferSize);
    std::uint32_t size = 0;
    if (!doc::ReadDocFile(c, 0, head.data(), kDocBufferSize, &size, zt::VERR_CANTOPEN)) {
        c.DataEnd = 0;
        return 0;
    }
    c.DataEnd = size;
    head.resize(std::min<std::uint32_t>(size, kDocBufferSize));
    std::optional<doc::WorksLayout> layout;
    if (doc::IsCompoundFile(head)) {
        layout = OpenFromStorage(c);
        if (layout && !doc::ReadDocFile(c, 0, nullptr, 0, &size, zt::VERR_CANTOPEN)) return 0;
    } else {
        layout = doc::WorksHeaderLayout(head, size);
    }
    if (!layout) return 0;
    doc::ApplyWorksLayout(c, *layout, size);
    return 1;
}

// Window moves read with the reader's own ReadBuf; FirstPage repaints the
// view without erasing its background.
struct WorksReading {
    static constexpr bool kReadThroughRecord = false;
    static constexpr doc::ViewRepaint kRepaint = doc::ViewRepaint::KeepBackground;

    static int ReadBuf(DocContext& c, void* buffer, std::uint32_t count) {
        if (!buffer) return 0;
        std::uint32_t size = 0;
        if (!doc::ReadDocFile(c, c.BufferOffset, buffer, count, &size, zt::VERR_CANTOPEN)) {
            c.DataEnd = 0;
            return 0;
        }
        c.DataEnd = size;
        return 1;
    }
    static int ReadHeader(DocContext& c) { return doc::ReadHeaderGuarded(c, &ReadHeaderChecked); }
    static bool FirstPage(doc::DocWindow& w) { return doc::WorksFirstPage(w); }
    static std::uint16_t NextChar(doc::DocWindow& w) { return doc::WorksNextChar(w); }
    static int WordWrap(doc::DocWindow& w, int* count) { return doc::WorksWordWrap(w, count); }
};

}  // namespace

DOC_READER_EXPORTS(WorksReading)

