// A document held in memory, for the readers' native tests and benchmarks.
#pragma once

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "modules/document/reader_common/doc_window.h"

namespace doc {

class MemoryDocIo : public DocIo {
public:
    explicit MemoryDocIo(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    explicit MemoryDocIo(std::string_view text) : bytes_(text.begin(), text.end()) {}

    bool ReadAt(std::uint32_t offset, std::uint8_t* dst, std::uint32_t count) override {
        ++reads;
        if (failReads) return false;
        if (setsDataEndOn) setsDataEndOn->DataEnd = setsDataEndOn->TextEnd = Size();
        if (offset < bytes_.size()) {
            std::size_t n = std::min<std::size_t>(count, bytes_.size() - offset);
            std::memcpy(dst, bytes_.data() + offset, n);
        }
        return true;
    }
    void InvalidateView() override { ++invalidations; }

    std::uint32_t Size() const { return static_cast<std::uint32_t>(bytes_.size()); }

    // Like the plain-text reader's ReadBuf, every read sets DataEnd and
    // TextEnd of this record to the document's size.
    DocContext* setsDataEndOn = nullptr;
    bool failReads = false;
    int reads = 0;
    int invalidations = 0;

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace doc
