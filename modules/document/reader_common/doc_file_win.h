// Reading the document file by name, as every reader's ReadBuf does: the file
// is opened for each read and closed again, never kept open between calls.
#pragma once

#include <windows.h>

#include <cstdint>

#include "modules/document/doc_context/doc_context.h"
#include "platform/win_handles.h"

namespace doc {

// Sends VWM_ERROR with `code` to the control (the parent of ViewWnd).
void ReportDocError(const DocContext& c, int code);

// Opens `Path` for reading (sharing read and write; the file must exist). On
// failure sends VWM_ERROR with `errorCode` (none when 0) and answers an
// invalid handle.
rt::AutoCloseHandle OpenDocFile(const DocContext& c, int errorCode);

// Reads up to `count` bytes at `offset` of an open file into `dst`; `fileSize`
// (when given) receives the file's size (clamped to 32 bits). A short read at
// the end is not an error.
void ReadOpenDocFile(HANDLE file, std::uint32_t offset, void* dst, std::uint32_t count, std::uint32_t* fileSize);

// Opens `Path`, reads up to `count` bytes at `offset` into `dst` and closes the
// file. `fileSize` (when given) receives the file's size (clamped to 32 bits).
// A short read at the end is not an error. false when the file cannot be
// opened (after VWM_ERROR with `errorCode`, none when 0).
bool ReadDocFile(const DocContext& c, std::uint32_t offset, void* dst, std::uint32_t count,
                 std::uint32_t* fileSize, int errorCode);

}  // namespace doc
