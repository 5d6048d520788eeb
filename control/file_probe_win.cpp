#include "control/file_probe_win.h"

#include <windows.h>

#include <algorithm>

#include "platform/win_handles.h"

namespace ztview {

namespace {

HANDLE OpenForReading(const std::string& path) {
    return CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

DiskFileProbe::DiskFileProbe(std::string path) : path_(std::move(path)) {
    rt::AutoCloseHandle file(OpenForReading(path_));
    LARGE_INTEGER size{};
    if (file.Valid() && GetFileSizeEx(file.Get(), &size)) {
        size_ = static_cast<std::uint64_t>(size.QuadPart);
        ok_ = true;
    }
}

std::size_t DiskFileProbe::ReadAt(std::uint64_t offset, std::span<std::byte> out) const {
    if (!ok_ || offset >= size_ || out.empty()) return 0;
    rt::AutoCloseHandle file(OpenForReading(path_));
    if (!file.Valid()) return 0;
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(offset);
    if (!SetFilePointerEx(file.Get(), at, nullptr, FILE_BEGIN)) return 0;
    std::size_t total = 0;
    std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(out.size(), size_ - offset));
    while (total < want) {
        DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(want - total, 1u << 24));
        DWORD got = 0;
        if (!ReadFile(file.Get(), out.data() + total, chunk, &got, nullptr) || got == 0) break;
        total += got;
    }
    bytesRead_ += total;
    return total;
}

}  // namespace ztview
