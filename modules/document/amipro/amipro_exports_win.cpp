// The six exports of ZtAmi32, the Ami Pro reader.
#include <windows.h>

#include "modules/common/view_messages.h"
#include "modules/document/amipro/amipro_format.h"
#include "modules/document/reader_common/doc_file_win.h"
#include "modules/document/reader_common/reader_exports_win.h"

namespace {

// A read-only view of the whole file, unmapped when it goes out of scope.
class MappedView {
public:
    explicit MappedView(HANDLE mapping)
        : p_(mapping ? static_cast<const std::uint8_t*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0)) : nullptr) {}
    ~MappedView() {
        if (p_) UnmapViewOfFile(p_);
    }
    MappedView(const MappedView&) = delete;
    MappedView& operator=(const MappedView&) = delete;
    const std::uint8_t* Get() const { return p_; }

private:
    const std::uint8_t* p_;
};

// Where the text lies, found once per open over the whole file.
// nullopt: the file cannot be read, or is refused.
std::optional<amipro::TextRange> FindDocText(const DocContext& c) {
    rt::AutoCloseHandle file = doc::OpenDocFile(c, zt::VERR_CANTOPEN);
    if (!file.Valid()) return std::nullopt;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart > 0x7FFFFFFFLL) return std::nullopt;
    if (size.QuadPart == 0) return amipro::LocateText({});
    rt::AutoCloseHandle mapping(CreateFileMappingA(file.Get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
    MappedView view(mapping.Get());
    if (!view.Get()) {
        doc::ReportDocError(c, zt::VERR_CANTOPEN);
        return std::nullopt;
    }
    return amipro::LocateText({view.Get(), static_cast<std::size_t>(size.QuadPart)});
}

struct AmiProReading {
    static constexpr bool kReadThroughRecord = false;
    static constexpr doc::ViewRepaint kRepaint = doc::ViewRepaint::KeepBackground;

    static int ReadBuf(DocContext& c, void* buffer, std::uint32_t count) {
        return doc::ReadDocFile(c, c.BufferOffset, buffer, count, nullptr, zt::VERR_CANTOPEN) ? 1 : 0;
    }
    // Finds the text and reads its first buffer.
    static int ReadHeader(DocContext& c) {
        if (!c.Buffer.value) return 0;
        std::optional<amipro::TextRange> text = FindDocText(c);
        if (!text) return 0;
        amipro::ApplyText(c, *text);
        return ReadBuf(c, c.Buffer.value, kDocBufferSize);
    }
    static bool FirstPage(doc::DocWindow& w) { return amipro::FirstPage(w); }
    static std::uint16_t NextChar(doc::DocWindow& w) { return amipro::NextChar(w); }
    static int WordWrap(doc::DocWindow& w, int* count) { return amipro::WordWrap(w, count); }
};

}  // namespace

DOC_READER_EXPORTS(AmiProReading)

