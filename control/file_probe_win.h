// A FileProbe over a file on disk that opens the file by name for every read
// and closes it again, so the control never holds a shown file open.
#pragma once

#include <string>

#include "control/file_kind_detection.h"

namespace ztview {

class DiskFileProbe : public FileProbe {
public:
    // Takes the file's size now; `ok()` is false when the file cannot be opened.
    explicit DiskFileProbe(std::string path);
    bool ok() const { return ok_; }
    std::uint64_t Size() const override { return size_; }
    std::size_t ReadAt(std::uint64_t offset, std::span<std::byte> out) const override;
    // Bytes read so far through this probe.
    std::uint64_t BytesRead() const { return bytesRead_; }
private:
    std::string path_;
    std::uint64_t size_ = 0;
    bool ok_ = false;
    mutable std::uint64_t bytesRead_ = 0;
};

}  // namespace ztview
