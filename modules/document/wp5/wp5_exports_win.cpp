// The six exports of ZtWp32, the WordPerfect 5 reader.
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "modules/common/view_messages.h"
#include "modules/document/reader_common/doc_file_win.h"
#include "modules/document/reader_common/line_length_win.h"
#include "modules/document/wp5/no_erase_io_win.h"
#include "modules/document/wp5/wp5_format.h"

namespace {

// This reader opens the document sharing it for reading only: a document that
// another program holds open for writing cannot be opened. Reads up to
// `count` bytes at `offset`; `fileSize` receives the size. false (after
// VWM_ERROR with VERR_OPENFAILED) when the file cannot be opened.
bool ReadWp5File(const DocContext& c, std::uint32_t offset, void* dst, std::uint32_t count,
                 std::uint32_t* fileSize) {
    char path[kDocPathSize];
    std::memcpy(path, c.Path, kDocPathSize);
    path[kDocPathSize - 1] = '\0';
    rt::AutoCloseHandle file(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL | FILE_ATTRIBUTE_ARCHIVE, nullptr));
    if (!file.Valid()) {
        doc::ReportDocError(c, zt::VERR_OPENFAILED);
        return false;
    }
    doc::ReadOpenDocFile(file.Get(), offset, dst, count, fileSize);
    return true;
}

}  // namespace

extern "C" {

int DOC_STDCALL ReadBuf(DocContext* c, void* buffer, int count) {
    if (!c) return 0;
    const auto n = static_cast<std::uint32_t>(std::clamp(count, 0, kDocBufferSize));
    return ReadWp5File(*c, c->BufferOffset, buffer, n, nullptr) ? 1 : 0;
}

int DOC_STDCALL ReadHeader(DocContext* c) {
    if (!c) return 0;
    std::uint8_t head[wp5::kHeaderBytes] = {};
    std::uint32_t size = 0;
    if (!ReadWp5File(*c, 0, head, sizeof head, &size)) return 0;
    wp5::ApplyHeader(*c, std::span<const std::uint8_t>(head, std::min<std::uint32_t>(size, sizeof head)), size);
    return 1;
}

int DOC_STDCALL FirstPage(DocContext* c) {
    return doc::WithReaderWindow(c, &ReadBuf, false, 0, [](doc::DocWindow& w) { return wp5::FirstPage(w) ? 1 : 0; });
}

unsigned short DOC_STDCALL NextChar(DocContext* c) {
    return doc::WithReaderWindow(c, &ReadBuf, false, NEXTCHAR_END, [](doc::DocWindow& w) { return wp5::NextChar(w); });
}

int DOC_STDCALL WordWrap(DocContext* c, int* count) {
    if (!count) return 0;
    return doc::WithReaderWindow(c, &ReadBuf, false, 0, [count](doc::DocWindow& w) { return wp5::WordWrap(w, count); });
}

int DOC_STDCALL LineLength(HDC dc, int character, int mode) {
    return doc::SharedLineLength(dc, character, mode);
}

}  // extern "C"
