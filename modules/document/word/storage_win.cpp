#include "modules/document/word/storage_win.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "modules/common/view_messages.h"
#include "modules/document/reader_common/doc_file_win.h"
#include "modules/document/word/compound_check.h"
#include "modules/document/word/mapped_lock_bytes_win.h"
#include "platform/win_handles.h"

namespace doc {

StorageFile::~StorageFile() {
    if (storage_) storage_->Release();
}

namespace {

// A file up to this size is mapped whole and its storage opened on the view:
// the storage services then take each 512-byte sector with a copy instead of
// a file read (an 8 MB document makes about 16,000). Larger files are opened
// as files.
constexpr std::uint64_t kMapAtMost = 256u << 20;

// The bounded check, reading the file through its own handle.
bool CompoundFileSoundOnDisk(const char* path, std::initializer_list<std::u16string_view> streams) {
    rt::AutoCloseHandle file(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) return false;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0) return false;
    ReadFileBytes read = [&file](std::uint64_t offset, std::uint8_t* dst, std::uint32_t count) {
        LARGE_INTEGER at{};
        at.QuadPart = static_cast<LONGLONG>(offset);
        DWORD got = 0;
        return SetFilePointerEx(file.Get(), at, nullptr, FILE_BEGIN) &&
               ReadFile(file.Get(), dst, count, &got, nullptr) && got == count;
    };
    return CompoundFileSound(static_cast<std::uint64_t>(size.QuadPart), read, streams);
}

}  // namespace

StorageOpen StorageFile::Open(const char* path, std::initializer_list<std::u16string_view> streams) {
    wchar_t wide[kDocPathSize];
    if (MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, path, -1, wide, static_cast<int>(kDocPathSize)) == 0) {
        return StorageOpen::NotStorage;
    }
    if (StgIsStorageFile(wide) != S_OK) return StorageOpen::NotStorage;
    StorageOpen mapped = StorageOpen::NotStorage;
    if (OpenMapped(path, streams, &mapped)) return mapped;
    if (!CompoundFileSoundOnDisk(path, streams)) return StorageOpen::Damaged;
    IStorage* storage = nullptr;
    if (FAILED(StgOpenStorage(wide, nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, &storage)) ||
        !storage) {
        return StorageOpen::NotStorage;
    }
    storage_ = storage;
    return StorageOpen::Opened;
}

bool StorageFile::OpenMapped(const char* path, std::initializer_list<std::u16string_view> streams,
                             StorageOpen* result) {
    MappedFileBytes mapped = MapFileBytes(path, kMapAtMost);
    if (!mapped.lockBytes) return false;
    struct Release {
        ILockBytes* p;
        ~Release() { p->Release(); }  // the storage keeps its own reference
    } release{mapped.lockBytes};
    const std::span<const std::uint8_t> bytes = mapped.bytes;
    ReadFileBytes read = [bytes](std::uint64_t offset, std::uint8_t* dst, std::uint32_t count) {
        if (offset > bytes.size() || count > bytes.size() - offset) return false;
        std::memcpy(dst, bytes.data() + offset, count);
        return true;
    };
    if (!CompoundFileSound(bytes.size(), read, streams)) {
        *result = StorageOpen::Damaged;
        return true;
    }
    IStorage* storage = nullptr;
    if (FAILED(StgOpenStorageOnILockBytes(mapped.lockBytes, nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0,
                                          &storage)) ||
        !storage) {
        return false;
    }
    storage_ = storage;
    *result = StorageOpen::Opened;
    return true;
}

std::optional<std::vector<std::uint8_t>> StorageFile::ReadStream(const wchar_t* name) const {
    if (!storage_) return std::nullopt;
    IStream* raw = nullptr;
    if (FAILED(storage_->OpenStream(name, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &raw)) || !raw) {
        return std::nullopt;
    }
    struct Release {
        IStream* s;
        ~Release() { s->Release(); }
    } release{raw};
    STATSTG stat{};
    if (FAILED(raw->Stat(&stat, STATFLAG_NONAME)) || stat.cbSize.QuadPart > kMaxStreamSize) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stat.cbSize.QuadPart));
    LARGE_INTEGER zero{};
    if (FAILED(raw->Seek(zero, STREAM_SEEK_SET, nullptr))) return std::nullopt;
    std::size_t done = 0;
    while (done < bytes.size()) {
        ULONG got = 0;
        HRESULT hr = raw->Read(bytes.data() + done, static_cast<ULONG>(bytes.size() - done), &got);
        if (FAILED(hr) || got == 0) break;
        done += got;
    }
    bytes.resize(done);  // a stream shorter than its stated size keeps what it has
    return bytes;
}

bool WriteReaderTempFile(DocContext& c, const char* prefix, const std::function<bool(const PutBytes& put)>& write) {
    char dir[MAX_PATH + 1];
    DWORD n = GetTempPathA(sizeof dir, dir);
    if (n == 0 || n > MAX_PATH) return false;
    char name[MAX_PATH + 1];
    if (GetTempFileNameA(dir, prefix, 0, name) == 0) return false;
    bool written = false;
    {
        rt::AutoCloseHandle file(
            CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr));
        if (file.Valid()) {
            // (memory lacking while the parts are made: the file goes, the caller hears of it)
            struct DeleteUnlessDone {
                rt::AutoCloseHandle& file;
                const char* name;
                bool done = false;
                ~DeleteUnlessDone() {
                    if (done) return;
                    file.Reset();
                    DeleteFileA(name);
                }
            } guard{file, name};
            written = write([&file](Bytes data) {
                std::size_t done = 0;
                while (done < data.size()) {
                    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(data.size() - done, 1u << 20));
                    DWORD put = 0;
                    if (!WriteFile(file.Get(), data.data() + done, chunk, &put, nullptr) || put != chunk) return false;
                    done += put;
                }
                return true;
            });
            guard.done = true;
        }
    }
    if (!written || std::strlen(name) >= kDocPathSize) {
        DeleteFileA(name);
        return false;
    }
    std::memset(c.TempFile, 0, kDocPathSize);
    std::memcpy(c.TempFile, name, std::strlen(name));
    std::memset(c.Path, 0, kDocPathSize);
    std::memcpy(c.Path, name, std::strlen(name));
    return true;
}

bool WriteReaderTempFile(DocContext& c, const char* prefix, Bytes data) {
    return WriteReaderTempFile(c, prefix, [data](const PutBytes& put) { return put(data); });
}

void DeleteReaderTempFile(DocContext& c) {
    c.TempFile[kDocPathSize - 1] = '\0';
    if (c.TempFile[0] != '\0' && GetFileAttributesA(c.TempFile) != INVALID_FILE_ATTRIBUTES) {
        DeleteFileA(c.TempFile);
    }
    std::memset(c.TempFile, 0, kDocPathSize);
}

int ReadHeaderGuarded(DocContext& c, int (*readHeader)(DocContext&)) {
    try {
        return readHeader(c);
    } catch (const std::bad_alloc&) {
        ReportDocError(c, zt::VERR_CANTOPEN);
        return 0;
    }
}

std::string RecordPath(const DocContext& c) {
    return std::string(c.Path, strnlen(c.Path, kDocPathSize));
}

}  // namespace doc
