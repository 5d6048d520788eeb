// A file mapped read-only as the byte array (ILockBytes) under a structured
// storage: the storage services take each sector with a copy from the view.
// The file stays open, denying writers, for the object's life, as the
// services themselves deny them when they open a file.
#pragma once

#include <windows.h>
#include <objbase.h>

#include <cstdint>
#include <span>

namespace doc {

// The mapped file as an ILockBytes (one reference, the caller's), and its
// bytes for reading beside it while that reference is held; nothing when the
// file cannot be opened denying writers, is empty or larger than `atMost`, or
// cannot be mapped.
struct MappedFileBytes {
    ILockBytes* lockBytes = nullptr;
    std::span<const std::uint8_t> bytes;
};
MappedFileBytes MapFileBytes(const char* path, std::uint64_t atMost);

}  // namespace doc
