// The six exports of ZtAsci32, the plain-text reader.
#include <windows.h>

#include <algorithm>

#include "modules/common/view_messages.h"
#include "modules/document/ascii/ascii_reader.h"
#include "modules/document/reader_common/doc_file_win.h"
#include "modules/document/reader_common/line_length_win.h"
#include "modules/document/reader_common/reader_window_win.h"

extern "C" {

int DOC_STDCALL ReadBuf(DocContext* c, void* buffer, int count) {
    if (!c) return 0;
    std::uint32_t size = 0;
    const auto n = static_cast<std::uint32_t>(std::clamp(count, 0, kDocBufferSize));
    if (!doc::ReadDocFile(*c, c->BufferOffset, buffer, n, &size, zt::VERR_CANTOPEN)) return 0;
    c->DataEnd = size;
    c->TextEnd = size;
    return 1;
}

int DOC_STDCALL ReadHeader(DocContext* c) { return c ? 1 : 0; }

int DOC_STDCALL FirstPage(DocContext* c) {
    if (!doc::UsableRecord(c)) return 0;
    doc::ReadBufIo io(*c, &ReadBuf);
    doc::DocWindow w{*c, c->Buffer.value, io};
    return doc::AsciiFirstPage(w) ? 1 : 0;
}

unsigned short DOC_STDCALL NextChar(DocContext* c) {
    if (!doc::UsableRecord(c)) return NEXTCHAR_END;
    doc::ReadBufIo io(*c, &ReadBuf);
    doc::DocWindow w{*c, c->Buffer.value, io};
    return doc::AsciiNextChar(w);
}

int DOC_STDCALL WordWrap(DocContext* c, int* count) {
    if (!doc::UsableRecord(c) || !count) return 0;
    doc::ReadBufIo io(*c, &ReadBuf);
    doc::DocWindow w{*c, c->Buffer.value, io};
    return doc::AsciiWordWrap(w, count);
}

int DOC_STDCALL LineLength(HDC dc, int character, int mode) {
    return doc::SharedLineLength(dc, character, mode);
}

}  // extern "C"
