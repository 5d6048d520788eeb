// The six exports of ZtWps32, the Works reader. A Works 3 or 4 compound file
// keeps its text in the "MN0" stream, Works 5 and later in the "CONTENTS"
// stream; either is taken through structured storage into a temporary file,
// which the reader then reads as the document.
#include <windows.h>

#include <algorithm>

#include "modules/common/view_messages.h"
#include "modules/document/reader_common/doc_file_win.h"
#include "modules/document/reader_common/line_length_win.h"
#include "modules/document/reader_common/reader_window_win.h"
#include "modules/document/word/storage_win.h"
#include "modules/document/word/word_layout.h"
#include "modules/document/works/works_reader.h"

namespace {

// Window moves read with the reader's own ReadBuf; FirstPage invalidates the
// view without erasing its background.
class WorksIo : public doc::ReadBufIo {
public:
    explicit WorksIo(DocContext& c);
    void InvalidateView() override {
        if (c_.ViewWnd.value) InvalidateRect(c_.ViewWnd.value, nullptr, FALSE);
    }

private:
    DocContext& c_;
};

// The text of a compound Works document written to the temporary file.
std::optional<doc::WorksLayout> OpenFromStorage(DocContext& c) {
    doc::StorageFile storage;
    if (!storage.Open(doc::RecordPath(c).c_str())) return std::nullopt;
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

}  // namespace

extern "C" int DOC_STDCALL ReadBuf(DocContext* c, void* buffer, int count);

WorksIo::WorksIo(DocContext& c) : doc::ReadBufIo(c, &ReadBuf, false), c_(c) {}

extern "C" {

int DOC_STDCALL ReadBuf(DocContext* c, void* buffer, int count) {
    if (!c || !buffer) return 0;
    std::uint32_t size = 0;
    const auto n = static_cast<std::uint32_t>(std::clamp(count, 0, kDocBufferSize));
    if (!doc::ReadDocFile(*c, c->BufferOffset, buffer, n, &size, zt::VERR_CANTOPEN)) {
        c->DataEnd = 0;
        return 0;
    }
    c->DataEnd = size;
    return 1;
}

int DOC_STDCALL ReadHeader(DocContext* c) {
    return c ? doc::ReadHeaderGuarded(*c, &ReadHeaderChecked) : 0;
}

int DOC_STDCALL FirstPage(DocContext* c) {
    if (!doc::UsableRecord(c)) return 0;
    WorksIo io(*c);
    doc::DocWindow w{*c, c->Buffer.value, io};
    return doc::WorksFirstPage(w) ? 1 : 0;
}

unsigned short DOC_STDCALL NextChar(DocContext* c) {
    if (!doc::UsableRecord(c)) return NEXTCHAR_END;
    WorksIo io(*c);
    doc::DocWindow w{*c, c->Buffer.value, io};
    return doc::WorksNextChar(w);
}

int DOC_STDCALL WordWrap(DocContext* c, int* count) {
    if (!doc::UsableRecord(c) || !count) return 0;
    WorksIo io(*c);
    doc::DocWindow w{*c, c->Buffer.value, io};
    return doc::WorksWordWrap(w, count);
}

int DOC_STDCALL LineLength(HDC dc, int character, int mode) {
    return doc::SharedLineLength(dc, character, mode);
}

}  // extern "C"
