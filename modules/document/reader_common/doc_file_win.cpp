#include "modules/document/reader_common/doc_file_win.h"

#include <cstring>

#include "modules/common/view_messages.h"

namespace doc {

void ReportDocError(const DocContext& c, int code) {
    HWND view = c.ViewWnd.value;
    HWND control = view ? GetParent(view) : nullptr;
    if (control) SendMessageA(control, zt::VWM_ERROR, static_cast<WPARAM>(code), 0);
}

rt::AutoCloseHandle OpenDocFile(const DocContext& c, int errorCode) {
    // The path is used only up to its terminator inside the field.
    char path[kDocPathSize];
    std::memcpy(path, c.Path, kDocPathSize);
    path[kDocPathSize - 1] = '\0';
    rt::AutoCloseHandle file(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid() && errorCode != 0) ReportDocError(c, errorCode);
    return file;
}

void ReadOpenDocFile(HANDLE file, std::uint32_t offset, void* dst, std::uint32_t count, std::uint32_t* fileSize) {
    if (fileSize) {
        LARGE_INTEGER size{};
        if (!GetFileSizeEx(file, &size)) size.QuadPart = 0;
        *fileSize = size.QuadPart > 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<std::uint32_t>(size.QuadPart);
        if (static_cast<LONGLONG>(offset) >= size.QuadPart) return;
    }
    // (Without the size, a read at or past the end reads nothing.)
    if (count == 0 || dst == nullptr) return;
    LARGE_INTEGER to{};
    to.QuadPart = offset;
    if (!SetFilePointerEx(file, to, nullptr, FILE_BEGIN)) return;
    DWORD got = 0;
    ReadFile(file, dst, count, &got, nullptr);
}

}  // namespace doc
