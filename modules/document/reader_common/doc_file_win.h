// Reading the document file, as every reader's ReadBuf does. Each view's
// record keeps one handle on its document, opened at the first read after the
// open (sharing read, write and delete, so that other programs can still
// change, rename or delete the file) and closed at the next open of that
// record, when the host drops the document (ReleaseFile) and when the module
// is unloaded.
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

// Reads up to `count` bytes at `offset` of the record's document (`Path`, on
// the record's kept handle, opened when there is none or `Path` changed) into
// `dst`. `fileSize` (when given) receives the file's size (clamped to 32
// bits). A short read at the end is not an error. false when the file cannot
// be opened (after VWM_ERROR with `errorCode`, none when 0).
bool ReadDocFile(const DocContext& c, std::uint32_t offset, void* dst, std::uint32_t count,
                 std::uint32_t* fileSize, int errorCode);

// Closes the handle the record keeps, if any (the next read opens `Path` again).
void ReleaseDocFile(const DocContext& c);

}  // namespace doc
