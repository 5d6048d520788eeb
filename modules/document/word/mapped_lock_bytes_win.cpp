#include "modules/document/word/mapped_lock_bytes_win.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <utility>

#include "platform/win_handles.h"

namespace doc {
namespace {

class MappedLockBytes final : public ILockBytes {
public:
    MappedLockBytes(rt::AutoCloseHandle file, rt::AutoCloseHandle mapping, const std::uint8_t* view,
                    std::uint32_t size)
        : file_(std::move(file)), mapping_(std::move(mapping)), view_(view), size_(size) {}
    MappedLockBytes(const MappedLockBytes&) = delete;
    MappedLockBytes& operator=(const MappedLockBytes&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_ILockBytes)) {
            *out = static_cast<ILockBytes*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --refs_;
        if (left == 0) delete this;
        return left;
    }

    HRESULT STDMETHODCALLTYPE ReadAt(ULARGE_INTEGER offset, void* dst, ULONG count, ULONG* read) override {
        if (read) *read = 0;
        if (!dst) return STG_E_INVALIDPOINTER;
        if (offset.QuadPart >= size_) return S_OK;  // nothing past the end
        const ULONG n = static_cast<ULONG>(std::min<ULONGLONG>(count, size_ - offset.QuadPart));
        std::memcpy(dst, view_ + offset.QuadPart, n);
        if (read) *read = n;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE WriteAt(ULARGE_INTEGER, const void*, ULONG, ULONG* written) override {
        if (written) *written = 0;
        return STG_E_ACCESSDENIED;
    }
    HRESULT STDMETHODCALLTYPE Flush() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override { return STG_E_ACCESSDENIED; }
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
        return STG_E_INVALIDFUNCTION;
    }
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
        return STG_E_INVALIDFUNCTION;
    }
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD) override {
        if (!stat) return STG_E_INVALIDPOINTER;
        std::memset(stat, 0, sizeof *stat);
        stat->type = STGTY_LOCKBYTES;
        stat->cbSize.QuadPart = size_;
        stat->grfMode = STGM_READ | STGM_SHARE_DENY_WRITE;
        return S_OK;
    }

private:
    ~MappedLockBytes() { UnmapViewOfFile(view_); }

    rt::AutoCloseHandle file_;     // held open: writers stay denied
    rt::AutoCloseHandle mapping_;
    const std::uint8_t* view_;
    std::uint32_t size_;
    std::atomic<ULONG> refs_{1};
};

}  // namespace

MappedFileBytes MapFileBytes(const char* path, std::uint64_t atMost) {
    rt::AutoCloseHandle file(
        CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!file.Valid() || !GetFileSizeEx(file.Get(), &size) || size.QuadPart <= 0 ||
        static_cast<std::uint64_t>(size.QuadPart) > atMost || size.HighPart != 0) {
        return {};
    }
    rt::AutoCloseHandle mapping(CreateFileMappingA(file.Get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
    if (!mapping.Valid()) return {};
    const auto* view = static_cast<const std::uint8_t*>(MapViewOfFile(mapping.Get(), FILE_MAP_READ, 0, 0, 0));
    if (!view) return {};
    auto* bytes = new (std::nothrow) MappedLockBytes(std::move(file), std::move(mapping), view, size.LowPart);
    if (!bytes) {
        UnmapViewOfFile(view);
        return {};
    }
    return {bytes, std::span<const std::uint8_t>(view, size.LowPart)};
}

}  // namespace doc
