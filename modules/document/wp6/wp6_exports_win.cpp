// The six exports of ZtWp632, the WordPerfect 6 reader.
#include <windows.h>

#include <algorithm>

#include "modules/common/view_messages.h"
#include "modules/document/reader_common/doc_file_win.h"
#include "modules/document/reader_common/line_length_win.h"
#include "modules/document/wp5/no_erase_io_win.h"
#include "modules/document/wp6/wp6_format.h"

extern "C" {

int DOC_STDCALL ReadBuf(DocContext* c, void* buffer, int count) {
    if (!c) return 0;
    const auto n = static_cast<std::uint32_t>(std::clamp(count, 0, kDocBufferSize));
    return doc::ReadDocFile(*c, c->BufferOffset, buffer, n, nullptr, zt::VERR_CANTOPEN) ? 1 : 0;
}

int DOC_STDCALL ReadHeader(DocContext* c) {
    if (!c) return 0;
    std::uint8_t head[wp6::kHeaderBytes] = {};
    std::uint32_t size = 0;
    if (!doc::ReadDocFile(*c, 0, head, sizeof head, &size, zt::VERR_CANTOPEN)) return 0;
    wp6::ApplyHeader(*c, std::span<const std::uint8_t>(head, std::min<std::uint32_t>(size, sizeof head)), size);
    return 1;
}

// Window moves read through the record's ReadBuf entry.
int DOC_STDCALL FirstPage(DocContext* c) {
    return doc::WithReaderWindow(c, &ReadBuf, true, 0, [](doc::DocWindow& w) { return wp6::FirstPage(w) ? 1 : 0; });
}

unsigned short DOC_STDCALL NextChar(DocContext* c) {
    return doc::WithReaderWindow(c, &ReadBuf, true, NEXTCHAR_END, [](doc::DocWindow& w) { return wp6::NextChar(w); });
}

int DOC_STDCALL WordWrap(DocContext* c, int* count) {
    if (!count) return 0;
    return doc::WithReaderWindow(c, &ReadBuf, true, 0, [count](doc::DocWindow& w) { return wp6::WordWrap(w, count); });
}

int DOC_STDCALL LineLength(HDC dc, int character, int mode) {
    return doc::SharedLineLength(dc, character, mode);
}

}  // extern "C"
