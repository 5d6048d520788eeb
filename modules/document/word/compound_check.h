// A bounded check of a compound file (structured storage) before the
// platform's storage services see it. Those services trust the file's sector
// numbers: a directory sector cut short by a truncated copy, or a chain that
// points back into itself, can make them loop for ever. The check reads only
// the header, the allocation tables, the directory and the chains of the
// streams a reader will open, each walk bounded by the file's size.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>

namespace doc {

// Reads `count` bytes at `offset` of the file; false when they cannot be read.
using ReadFileBytes = std::function<bool(std::uint64_t offset, std::uint8_t* dst, std::uint32_t count)>;

// Whether the compound file of `fileSize` bytes can be handed to the storage
// services: its header is sound, its allocation and directory sectors lie
// whole inside the file, its directory chain and tree end, and the bytes of
// each root-level stream named in `streams` that is present lie inside the
// file. A stream that is absent is no damage (the reader finds it missing).
bool CompoundFileSound(std::uint64_t fileSize, const ReadFileBytes& read,
                       std::initializer_list<std::u16string_view> streams);

}  // namespace doc
