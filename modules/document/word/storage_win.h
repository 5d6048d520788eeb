// The Win32 edge of the Word and Works readers: root-level streams of a
// compound file read through OLE structured storage, and the temporary file
// into which a reader writes what it took from them. The host deletes the
// file named in the record's TempFile at the next open and when the view
// window is destroyed; a reader also deletes a leftover one before it opens.
#pragma once

#include <windows.h>
#include <objbase.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modules/document/doc_context/doc_context.h"
#include "modules/document/word/le_bytes.h"

namespace doc {

// Limit on a stream read into memory.
inline constexpr std::uint32_t kMaxStreamSize = 128u << 20;

// What opening a file as structured storage found.
enum class StorageOpen {
    NotStorage,  // no compound file (or it cannot be opened as one)
    Damaged,     // a compound file that fails the bounded check: not opened
    Opened,
};

class StorageFile {
public:
    StorageFile() = default;
    ~StorageFile();
    StorageFile(const StorageFile&) = delete;
    StorageFile& operator=(const StorageFile&) = delete;

    // Opens the file (ANSI path) as structured storage, read-only and
    // denying writers, after checking (compound_check.h) that its header,
    // directory and the root-level `streams` the reader will read lie inside
    // the file: the storage services loop for ever on some damaged files.
    StorageOpen Open(const char* path, std::initializer_list<std::u16string_view> streams);

    // The whole stream `name` at the storage's root; nothing when it is
    // missing, unreadable or larger than kMaxStreamSize. Throws
    // std::bad_alloc when memory is lacking.
    std::optional<std::vector<std::uint8_t>> ReadStream(const wchar_t* name) const;

private:
    // Opens the storage on the whole file mapped (when it is not too large):
    // true with `*result` once decided, false to open it as a file.
    bool OpenMapped(const char* path, std::initializer_list<std::u16string_view> streams, StorageOpen* result);

    IStorage* storage_ = nullptr;
};

// Writes to a new temporary file (prefix `prefix`, in the temporary
// directory) what `write` hands the put it is given, part by part, and names
// the file in the record's TempFile and Path. false when the file cannot be
// made or written in full, or `write` answers false (a part-written file is
// deleted).
using PutBytes = std::function<bool(Bytes data)>;
bool WriteReaderTempFile(DocContext& c, const char* prefix, const std::function<bool(const PutBytes& put)>& write);
// The same for bytes in one piece.
bool WriteReaderTempFile(DocContext& c, const char* prefix, Bytes data);

// Deletes the file named in TempFile, when there is one, and empties TempFile.
void DeleteReaderTempFile(DocContext& c);

// Runs a reader's ReadHeader; memory lacking for the streams or the text
// fails the open with VERR_CANTOPEN (nothing throws across the export).
int ReadHeaderGuarded(DocContext& c, int (*readHeader)(DocContext&));

// The record's Path up to its terminator.
std::string RecordPath(const DocContext& c);

}  // namespace doc
