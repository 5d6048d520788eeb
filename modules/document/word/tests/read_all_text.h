// Runs a reader over a whole document the way the view counts its lines:
// FirstPage, then NextChar and a step past each character until the end.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "modules/document/reader_common/memory_doc_io.h"

namespace doc::test {

// A zeroed record with its own 8 KB buffer over a document in memory.
struct MemoryDoc {
    explicit MemoryDoc(std::vector<std::uint8_t> bytes)
        : ctx(std::make_unique<DocContext>()), buffer(kDocBufferSize, 0), io(std::move(bytes)),
          window{*ctx, buffer.data(), io} {}
    std::unique_ptr<DocContext> ctx;
    std::vector<std::uint8_t> buffer;
    MemoryDocIo io;
    DocWindow window;
};

// The text as the reader yields it: characters as bytes, '\n' for a line
// break. Stops (and sets `hung`) after `limit` calls without reaching the end.
inline std::string ReadAllText(DocWindow& w, const std::function<std::uint16_t(DocWindow&)>& next,
                               std::size_t limit, bool* hung = nullptr) {
    std::string out;
    if (hung) *hung = false;
    for (std::size_t i = 0; i < limit; ++i) {
        std::uint16_t c = next(w);
        if (c == NEXTCHAR_END) return out;
        out.push_back(c == NEXTCHAR_NEWLINE ? '\n' : static_cast<char>(c));
        w.SetPos(w.Pos() + 1);
    }
    if (hung) *hung = true;
    return out;
}

}  // namespace doc::test
