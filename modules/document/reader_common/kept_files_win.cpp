// The document handles kept per view record (doc_file_win.h).
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "modules/document/reader_common/doc_file_win.h"

namespace doc {
namespace {

struct KeptFile {
    // Only an identity: entries are matched by this address and the record is not read through it.
    const DocContext* record;
    std::string path;
    rt::AutoCloseHandle file;
};

// One entry per record that has read; a module serves at most a few views.
struct KeptFiles {
    // Held through lookup, open and read, so ReleaseDocFile on another thread cannot close a
    // handle while it is being read.
    std::mutex lock;
    std::vector<std::unique_ptr<KeptFile>> files;
};

KeptFiles& Kept() {
    static KeptFiles kept;  // closed with the module
    return kept;
}

// The length stops at kDocPathSize, so a Path that fills its array without a terminator is not
// overrun.
std::string_view RecordPath(const DocContext& c) { return std::string_view(c.Path, strnlen(c.Path, kDocPathSize)); }

}  // namespace

bool ReadDocFile(const DocContext& c, std::uint32_t offset, void* dst, std::uint32_t count,
                 std::uint32_t* fileSize, int errorCode) {
    KeptFiles& kept = Kept();
    std::lock_guard<std::mutex> hold(kept.lock);
    KeptFile* entry = nullptr;
    for (auto& f : kept.files)
        if (f->record == &c) entry = f.get();
    const std::string_view path = RecordPath(c);
    // Besides a first read, this reopens after Path changed or after a failed open left the entry
    // without a handle.
    if (!entry || entry->path != path || !entry->file.Valid()) {
        const std::string name(path);
        rt::AutoCloseHandle file(CreateFileA(name.c_str(), GENERIC_READ,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.Valid()) {
            // The entry keeps its old path but loses its handle, so the next read tries to open
            // again, even if Path has gone back to the old name.
            if (entry) entry->file.Reset();
            if (errorCode != 0) ReportDocError(c, errorCode);
            return false;
        }
        if (!entry) {
            kept.files.push_back(std::make_unique<KeptFile>(KeptFile{&c, name, {}}));
            entry = kept.files.back().get();
        }
        // Path and handle change together, and only after a successful open, so a valid handle
        // belongs to the stored path.
        entry->path = name;
        entry->file = std::move(file);
    }
    ReadOpenDocFile(entry->file.Get(), offset, dst, count, fileSize);
    return true;
}

void ReleaseDocFile(const DocContext& c) {
    KeptFiles& kept = Kept();
    std::lock_guard<std::mutex> hold(kept.lock);
    // Destroying the entry closes its handle; a record that has no entry is left alone.
    std::erase_if(kept.files, [&c](const std::unique_ptr<KeptFile>& f) { return f->record == &c; });
}

}  // namespace doc
