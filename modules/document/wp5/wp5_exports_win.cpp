// The six exports of ZtWp32, the WordPerfect 5 reader.
#include <windows.h>

#include <cstring>

#include "modules/common/view_messages.h"
#include "modules/document/reader_common/doc_file_win.h"
#include "modules/document/reader_common/reader_exports_win.h"
#include "modules/document/wp5/wp5_format.h"

namespace {

// This reader opens the document sharing it for reading only: a document that
// another program holds open for writing cannot be opened (VWM_ERROR with
// VERR_OPENFAILED). The reads afterwards go through the record's kept handle.
bool Wp5FileOpens(const DocContext& c) {
    char path[kDocPathSize];
    std::memcpy(path, c.Path, kDocPathSize);
    path[kDocPathSize - 1] = '\0';
    rt::AutoCloseHandle file(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL | FILE_ATTRIBUTE_ARCHIVE, nullptr));
    if (!file.Valid()) doc::ReportDocError(c, zt::VERR_OPENFAILED);
    return file.Valid();
}

// Reads up to `count` bytes at `offset`; `fileSize` receives the size. false
// (after VWM_ERROR with VERR_OPENFAILED) when the file cannot be opened.
bool ReadWp5File(const DocContext& c, std::uint32_t offset, void* dst, std::uint32_t count,
                 std::uint32_t* fileSize) {
    return doc::ReadDocFile(c, offset, dst, count, fileSize, zt::VERR_OPENFAILED);
}

struct Wp5Reading {
    static constexpr bool kReadThroughRecord = false;
    static constexpr doc::ViewRepaint kRepaint = doc::ViewRepaint::KeepBackground;

    static int ReadBuf(DocContext& c, void* buffer, std::uint32_t count) {
        return ReadWp5File(c, c.BufferOffset, buffer, count, nullptr) ? 1 : 0;
    }
    static int ReadHeader(DocContext& c) {
        std::uint8_t head[wp5::kHeaderBytes] = {};
        std::uint32_t size = 0;
        if (!Wp5FileOpens(c) || !ReadWp5File(c, 0, head, sizeof head, &size)) return 0;
        wp5::ApplyHeader(c, std::span<const std::uint8_t>(head, std::min<std::uint32_t>(size, sizeof head)), size);
        return 1;
    }
    static bool FirstPage(doc::DocWindow& w) { return wp5::FirstPage(w); }
    static std::uint16_t NextChar(doc::DocWindow& w) { return wp5::NextChar(w); }
    static int WordWrap(doc::DocWindow& w, int* count) { return wp5::WordWrap(w, count); }
};

}  // namespace

DOC_READER_EXPORTS(Wp5Reading)

