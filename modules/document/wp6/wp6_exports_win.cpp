// The six exports of ZtWp632, the WordPerfect 6 reader.
#include <windows.h>

#include "modules/common/view_messages.h"
#include "modules/document/reader_common/doc_file_win.h"
#include "modules/document/reader_common/reader_exports_win.h"
#include "modules/document/wp6/wp6_format.h"

namespace {

// Window moves read through the record's ReadBuf entry.
struct Wp6Reading {
    static constexpr bool kReadThroughRecord = true;
    static constexpr doc::ViewRepaint kRepaint = doc::ViewRepaint::KeepBackground;

    static int ReadBuf(DocContext& c, void* buffer, std::uint32_t count) {
        return doc::ReadDocFile(c, c.BufferOffset, buffer, count, nullptr, zt::VERR_CANTOPEN) ? 1 : 0;
    }
    static int ReadHeader(DocContext& c) {
        std::uint8_t head[wp6::kHeaderBytes] = {};
        std::uint32_t size = 0;
        if (!doc::ReadDocFile(c, 0, head, sizeof head, &size, zt::VERR_CANTOPEN)) return 0;
        const std::span<const std::uint8_t> read(head, std::min<std::uint32_t>(size, sizeof head));
        if (!wp6::ReadableHeader(read, size)) {
            // Shown, it would be an empty view: the file cannot be opened here.
            doc::ReportDocError(c, zt::VERR_CANTOPEN);
            return 0;
        }
        wp6::ApplyHeader(c, read, size);
        return 1;
    }
    static bool FirstPage(doc::DocWindow& w) { return wp6::FirstPage(w); }
    static std::uint16_t NextChar(doc::DocWindow& w) { return wp6::NextChar(w); }
    static int WordWrap(doc::DocWindow& w, int* count) { return wp6::WordWrap(w, count); }
};

}  // namespace

DOC_READER_EXPORTS(Wp6Reading)
