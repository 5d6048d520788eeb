// The six exports of ZtAsci32, the plain-text reader.
#include <windows.h>

#include "modules/common/view_messages.h"
#include "modules/document/ascii/ascii_reader.h"
#include "modules/document/reader_common/doc_file_win.h"
#include "modules/document/reader_common/reader_exports_win.h"

namespace {

// Supplies the reading functions from which the export macro below builds the DLL's entry points.
struct AsciiReading {
    static constexpr bool kReadThroughRecord = true;
    static constexpr doc::ViewRepaint kRepaint = doc::ViewRepaint::EraseBackground;

    // The text is the whole file.
    static int ReadBuf(DocContext& c, void* buffer, std::uint32_t count) {
        std::uint32_t size = 0;
        // On failure both ends keep their former values; on success each read sets them anew from
        // the size reported, so they follow a file that changes length.
        if (!doc::ReadDocFile(c, c.BufferOffset, buffer, count, &size, zt::VERR_CANTOPEN)) return 0;
        c.DataEnd = size;
        c.TextEnd = size;
        return 1;
    }
    // There is no header to check, so a missing file first shows when FirstPage reads.
    static int ReadHeader(DocContext&) { return 1; }
    static bool FirstPage(doc::DocWindow& w) { return doc::AsciiFirstPage(w); }
    static std::uint16_t NextChar(doc::DocWindow& w) { return doc::AsciiNextChar(w); }
    static int WordWrap(doc::DocWindow& w, int* count) { return doc::AsciiWordWrap(w, count); }
};

}  // namespace

DOC_READER_EXPORTS(AsciiReading)
